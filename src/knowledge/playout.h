// A hand played out on a position by the rules' strategy at every seat, as fast as a
// decision that plays it out many times needs: no screen, no hand's slots, no log.
#pragma once

#include <optional>

#include "core/seats.h"
#include "tricks/play_position.h"

namespace corvella {

// What the hand is played for: the contract and each side's meld, as everybody saw them.
struct Contract {
    Player bidder = Player1;
    int bid = 50;
    int meld13 = 0, meld24 = 0;
    int setBidMinimum = 20;
};

// `kind` of player p (whose turn it is) put on the trick, with the lead's signal; the trick
// scored when it was its fourth card.
void PlayOn(PlayPosition& s, Player p, CardKind kind, std::optional<i16> leadBack = std::nullopt);
// The rest of the hand, every seat by the rules' strategy with its own Ace cursors.
void PlayOut(PlayPosition& s, PerPlayer<AceCursors>& cursors);
// The rest of the trick in play the same way; its winner (the last trick's, when none is in play).
Player FinishTrick(PlayPosition& s, PerPlayer<AceCursors>& cursors);
// The player whose card the trick in play waits for.
Player PlayerToMove(const PlayPosition& s);

// A side's score for the hand once every trick is played (PlayPoints final).
int SideScore(const PlayPosition& s, const Contract& c, Team side);
// The same from the sides' play points.
int SideScore(int points13, int points24, const Contract& c, Team side);
// What `side` plays for: its score less the other side's.
inline int ScoreLead(const PlayPosition& s, const Contract& c, Team side) {
    return SideScore(s, c, side) - SideScore(s, c, side == Team::P13 ? Team::P24 : Team::P13);
}
// The least and the most ScoreLead can still come to from `s`, whatever the cards left do.
struct ScoreRange {
    int low = 0, high = 0;
};
ScoreRange ScoreLeadRange(const PlayPosition& s, const Contract& c, Team side);

}  // namespace corvella
