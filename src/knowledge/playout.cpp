#include "knowledge/playout.h"

#include <algorithm>

#include "computer/driver.h"
#include "core/cards.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

int Score(int meld, int points, bool bidding, const Contract& c) {
    if (bidding) return BiddingTeamScore(c.bid, meld, points, c.setBidMinimum);
    return points == 0 ? 0 : meld + points;
}

}  // namespace

Player PlayerToMove(const PlayPosition& s) { return Player(s.CurrentPlayer); }

void PlayOn(PlayPosition& s, Player p, CardKind kind, std::optional<i16> leadBack) {
    if (leadBack) s.LeadBackSuit[p] = *leadBack;
    s.CurrentPlayer = p.number();
    s.PlayedCard = kind.firstId();
    if (s.TrickLeader == p) OpenTrick(s);
    RecordPlayedCard(s);
    if (SeatOf(Player(s.TrickLeader), p) == 4) {
        ScoreTrick(s);
        s.TrickCounters = 0;
        --s.TricksLeft;
        s.CurrentPlayer = s.TrickLeader;
    } else {
        s.CurrentPlayer = NextPlayer(p).number();
    }
}

namespace {

void PlayRulesCard(PlayPosition& s, PerPlayer<AceCursors>& cursors) {
    const Player p = PlayerToMove(s);
    const CardDecision d = DecideCard(s, cursors[p], p);
    cursors[p] = d.cursors;
    PlayOn(s, p, d.kind, d.leadBack);
}

}  // namespace

void PlayOut(PlayPosition& s, PerPlayer<AceCursors>& cursors) {
    while (s.TricksLeft > 0) PlayRulesCard(s, cursors);
}

Player FinishTrick(PlayPosition& s, PerPlayer<AceCursors>& cursors) {
    while (s.TricksLeft > 0 && s.CurrentPlayer != s.TrickLeader) PlayRulesCard(s, cursors);
    return Player(s.TrickLeader);
}

int SideScore(const PlayPosition& s, const Contract& c, Team side) {
    return SideScore(s.PlayPoints[Player1] + s.PlayPoints[Player3], s.PlayPoints[Player2] + s.PlayPoints[Player4], c, side);
}

int SideScore(int points13, int points24, const Contract& c, Team side) {
    const bool thirteen = side == Team::P13;
    return Score(thirteen ? c.meld13 : c.meld24, thirteen ? points13 : points24, TeamOf(c.bidder) == side, c);
}

ScoreRange ScoreLeadRange(const PlayPosition& s, const Contract& c, Team side) {
    const Team other = side == Team::P13 ? Team::P24 : Team::P13;
    const bool thirteen = side == Team::P13;
    const int ours = thirteen ? s.PlayPoints[Player1] + s.PlayPoints[Player3] : s.PlayPoints[Player2] + s.PlayPoints[Player4];
    const int theirs = thirteen ? s.PlayPoints[Player2] + s.PlayPoints[Player4] : s.PlayPoints[Player1] + s.PlayPoints[Player3];
    const int left = std::max(0, 50 - ours - theirs);
    const int meldOurs = thirteen ? c.meld13 : c.meld24, meldTheirs = thirteen ? c.meld24 : c.meld13;
    ScoreRange r{1 << 20, -(1 << 20)};
    for (int x = 0; x <= left; ++x) {
        const int lead = Score(meldOurs, ours + x, TeamOf(c.bidder) == side, c) -
                         Score(meldTheirs, theirs + left - x, TeamOf(c.bidder) == other, c);
        r.low = std::min(r.low, lead);
        r.high = std::max(r.high, lead);
    }
    return r;
}

}  // namespace corvella
