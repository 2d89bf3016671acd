// The user's settings, the options screen and the options file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvella {

class Program;

void LoadOptions(Program& p);
// false when the file could not be written.
bool SaveOptions(Program& p);
void RestoreOptions(Program& p);
// No sound device this run: the six sound settings off, their boxes cleared and disabled;
// Exit still writes the values they had.
void SuspendSoundSettings(Program& p);
// The options file's seventeen lines for the current settings.
std::vector<std::string> OptionsFileLines(const Program& p);
// Sets the back colour of the bid, meld and play screens.
void SetScreenColour(Program& p, uint32_t colour);
// Shows the settings on the options screen (its Activate).
void ActivateOptions(Program& p);
void WireOptionsScreen(Program& p);
// The game-total spin of the game selection screen.
void SpinGameOverUp(Program& p);
void SpinGameOverDown(Program& p);
std::string SecondsText(int milliseconds);  // 500 -> "0.5", 5000 -> "5"

}  // namespace corvella
