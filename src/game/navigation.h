// Start-up, moving between the screens, the common menus, Exit and the close boxes.
#pragma once

#include <string>

#include "core/types.h"

namespace corvella {

class Program;
namespace ui {
class Form;
}

// The start-up sequence up to the game selection screen. false when the program
// ended at once (an unsupported screen).
bool Main(Program& p);
// Decision rule of the screen check: kLargeScreen, kSmallScreen or none (unsupported).
DisplayMode ScreenModeFor(int width, int height);

// The rules' confirmation, then the chance to save a game with unsaved hands.
void ExitProgram(Program& p);
// A game screen closed by the user: all screens unloaded without the options saved,
// once the player has had the chance to save a game with unsaved hands.
void CloseAllScreens(Program& p);
// The session may end (the session manager asks for what is unsaved): the game kept for
// the next start and the options saved as Exit saves them, with nothing asked.
void KeepGameForSession(Program& p);
// The session ends (a logout, a shutdown, a hang-up): KeepGameForSession, then the
// program ends as a close box ends it.
void EndWithSession(Program& p);
void ShowGameSelection(Program& p);
void ActivateGameScreen(Program& p);
// The help file at its contents, or at the page of that id.
void OpenHelp(Program& p, const std::string& page = "");
void QuitHelp(Program& p);

void WireScreens(Program& p);

}  // namespace corvella
