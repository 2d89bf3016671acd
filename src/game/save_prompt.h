// Nothing lost unasked: before a regular game with hands not yet saved gives way to
// another game, or the program ends, the player is asked whether to save it first.
#pragma once

#include "storage/recovery.h"  // GameHasUnsavedHands

namespace corvella {

class Program;

// The question's own words.
inline constexpr const char* kSaveFirstQuestion = "Save the current game first?";

// "Save the current game first?" with Yes, No and Cancel, when there is something to
// save. Yes runs Save Game and goes on only once the game is saved; No goes on; Cancel
// (or a save dialog cancelled) leaves everything as it was and returns false.
bool OfferToSaveGame(Program& p);
// A hand is in play or being bid: the game screens' Game Selection asks too.
bool HandInProgress(const Program& p);

}  // namespace corvella
