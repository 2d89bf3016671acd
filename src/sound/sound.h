// Spoken announcements, bid numbers, card and shuffle sounds, on the one wave device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// ---- The recordings, by sample positions
inline constexpr const char* kNumbersFile = "cvlnum08.Wav";
inline constexpr const char* kVoiceFile = "cvlvoc08.Wav";
inline constexpr const char* kShuffleFile = "cvlshu08.Wav";

struct SoundSegment {
    int64_t from = 0;
    int64_t to = 0;
    bool operator==(const SoundSegment&) const = default;
};

// The ranges of the numbers file that say `amount` (0 = pass), in playing order;
// empty for an amount that is not spoken.
std::vector<SoundSegment> BidSegments(int amount);
// A range of the voice file: "Player1".."Player4", "Leads", "Deals", "StartsTheBidding",
// "WinsTheBid", "ClickMeldScreen", "ClickPlayScreen", "ClickNextHand", "Slap1".."Slap4".
std::optional<SoundSegment> VoiceSegment(const std::string& key);
// Every key VoiceSegment knows, in file order.
std::vector<std::string> VoiceSegmentKeys();

}  // namespace corvella
