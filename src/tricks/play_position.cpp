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
    if (text.size() != 5 || text[0] != 'A' || text[1] != 'L' || text[2] != 'G' || text[3] != 'O') return LeadStrategy::Default;
    return text[4] == '1' ? LeadStrategy::Algo1 : text[4] == '2' ? LeadStrategy::Algo2 : LeadStrategy::Default;
}

}  // namespace corvella
