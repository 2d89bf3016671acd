// Spoken announcements, bid numbers, card and shuffle sounds, on the one wave device.
#pragma once

#include <string>

#include "core/game_state.h"

namespace corvella {

class Program;

void ProbeSoundDevice(Program& p);
void SpeakBid(Program& p, int amount);
void Announce(Program& p, int player, const std::string& text);
void PlayTrickSound(Program& p, int player, const std::string& text);
void PlayShuffleSound(Program& p);
// Closes the wave-audio device (many moments of the game do this).
void CloseSoundDevice(Program& p);
// After the deal: opens the numbers file for the bidding.
void OpenNumbersFile(Program& p);
// At the start of play: opens the voice file for the tricks.
void OpenVoiceFile(Program& p);
// Start-up checks of the three files and the device; report once, record the failure.
void CheckSoundFiles(Program& p);
void CheckSoundDevice(Program& p);

}  // namespace corvella
