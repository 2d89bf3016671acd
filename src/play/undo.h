// Undo on the play screen: Player 1 takes back his last card, and every card played
// after it, within the hand in play. A regular game only; the game goes back to a
// snapshot taken as he played the card, so the computer players answer it the same.
#pragma once

namespace corvella {

class Program;

// As Player 1 plays a card: the state to come back to (nothing in a tournament game).
void TakeUndoPoint(Program& p);
// A hand's play starts or ends: nothing to go back to.
void ForgetUndoPoints(Program& p);
// True while the game waits for Player 1's card and there is a card to take back.
bool UndoPossible(const Program& p);
// Enables "&Undo" exactly while it is possible.
void UpdateUndoMenu(Program& p);
// "&Undo": back to Player 1's previous turn.
void UndoClick(Program& p);

}  // namespace corvella
