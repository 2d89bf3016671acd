#include "tricks/play_position.h"

#include "core/cards.h"

namespace corvella {

const char* LeadStrategyText(LeadStrategy s) {
    switch (s) {
        case LeadStrategy::Algo1: return "ALGO1";
        case LeadStrategy::Algo2: return "ALGO2";
        default: return "DEFAULT";
    }
}

LeadStrategy LeadStrategyOf(const std::string& text) {
    if (text.size() != 5 || text.compare(0, 4, "ALGO") != 0) return LeadStrategy::Default;
    return text[4] == '1' ? LeadStrategy::Algo1 : text[4] == '2' ? LeadStrategy::Algo2 : LeadStrategy::Default;
}

PlayPosition PositionOf(const GameState& g) {
    PlayPosition s;
    static_cast<TrickState&>(s) = g;
    s.KindCounts = g.KindCounts;
    s.TrumpBase = g.TrumpBase;
    s.TricksLeft = g.TricksLeft;
    s.PlayPoints = g.PlayPoints;
    s.TrumpedSuit = g.TrumpedSuit;
    s.AcesPlayed = g.AcesPlayed;
    s.HasLed = g.HasLed;
    s.AceOnAceSuit = g.AceOnAceSuit;
    s.PlayedKindCounts = g.PlayedKindCounts;
    s.LeadBackSuit = g.LeadBackSuit;
    for (Player p : AllPlayers) {
        s.Strategy[p] = LeadStrategyOf(g.PlayAlgorithm[p]);
        s.Preferred[p] = SuitOfName(g.PreferredSuit[p]);
    }
    s.AllowMyLeadBacks = g.AllowMyLeadBacks;
    s.CardRankPriority = g.CardRankPriority;
    s.AggressivePlay = g.AggressivePlay;
    return s;
}

}  // namespace corvella
