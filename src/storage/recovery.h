// The game that outlives the session. After every scored hand of a regular game, and
// when the session ends, the game is kept in a file of our own in the data folder, in
// the saved-game format (a hand in play beside it); the next start offers to continue it. Every save removes it, as
// do a finished game, a new or an opened one and a No to saving, so a copy that is there
// holds more than any save of its game. The name is hidden: no file list shows it.
#pragma once

#include <string>

#include "core/types.h"

namespace corvella {

class Program;

inline constexpr const char* kRecoveryCopyName = ".Recovery";
inline constexpr const char* kContinueQuestion = "Continue the game you were playing?";

std::string RecoveryCopyPath(const Program& p);

// True when the regular game in progress has a hand scored since it was last saved or
// opened, and the player has not just said No to saving it.
bool GameHasUnsavedHands(const Program& p);

// Writes the score pad with `dealer` as its dealer line, whole or not at all; nothing in
// a tournament or a run with nobody at the table. A failure is told once a run when
// `warn` (not while the program ends).
void KeepRecoveryCopy(Program& p, i16 dealer, bool warn = true);
void DropRecoveryCopy(Program& p);

// At start-up, with the game selection screen up: when a copy is there, "Continue the
// game you were playing?". Yes goes on with it as Open Saved Game would, or with the hand
// that was in play from where it stopped (storage/unfinished_hand.h), still to be saved
// under a name; No deletes it. A copy that cannot be read is told and deleted.
void OfferRecoveredGame(Program& p);

}  // namespace corvella
