// The end of a hand: scoring it onto the score pad, and whether the game goes on.
#pragma once

#include <optional>
#include <string>

#include "core/hand_log.h"

namespace corvella {

class Program;

// Scores the hand just played for both partnerships: HandNumber + 1, one score pad
// row, both game totals. Tricks come from the play screen's statistics grid. The result,
// from which the row is written, is also the hand log's last entry and the game's record;
// none when the pad is too full to take the hand.
std::optional<HandResult> ScoreHand(Program& p);

// What the game flow still has to do after FinishHand; FinishHand itself never
// starts a hand, saves a game or shows the game selection screen.
enum class HandEnd {
    // Regular game, no side at the game total: Next Hand plays on.
    GameGoesOn,
    // Regular game, both totals equal at or past the game total (message 13 shown):
    // Next Hand plays on and a later hand decides.
    TieGoesOn,
    // Players 1 and 3 won and the user wants the pad saved: run Save Game, then
    // UnloadScorePad and show the game selection screen.
    GameOverSave,
    // The game is over and the user wants another (players 1 and 3 won and no save,
    // or players 2 and 4 won and Yes): UnloadScorePad and show the game selection screen.
    GameOver,
    // Players 2 and 4 won and the user wants no other game: nothing more happens.
    GameOverStay,
    // Tournament hand: save the tournament player's file (Save Game in its tournament
    // form), then call FinishTournamentHand, which says whether the tournament is complete.
    TournamentSave,
};

// Ours, the hand's line on its contract: "Players 2 && 4 bid 65, needed 20, took 36: +87",
// or "..., took 12, set: -65" when the bidders fell short (`score` < 0).
std::string ContractResultText(const std::string& team, int bid, int needed, int took, int score);

// After the twentieth trick, before TricksLeft goes to 0.
HandEnd FinishHand(Program& p);

// The rest of a tournament hand once its player's file is saved: message 14 after
// the tournament's last hand, else the short pause before Next Hand. true when the
// tournament is complete.
bool FinishTournamentHand(Program& p);

}  // namespace corvella
