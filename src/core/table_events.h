// What happens at the table, told as it happens to whoever listens: the screen reader's
// announcer (game/announcer.h). What the hand's log records (the bids and calls, the bid
// won, the cards, the tricks) the announcer hears from the log (Program::onAction); Player
// 1's turns, the hand's line and the game's own words are named here where they happen.
// Nothing is told in a run with nobody at the table.
#pragma once

#include <string>
#include <utility>

#include "core/program.h"

namespace corvella {

struct TableEvent {
    enum class Kind : unsigned char {
        Bid,       // `seat` bids `amount`, or passes at 0
        BidWon,    // `seat` won the bid at `amount`; `words` the trump, or the game's words to Player 1
        Card,      // `seat` played card id `amount`
        TrickWon,  // `seat` took the trick, worth `amount` points
        Turn,      // Player 1 is to bid (`amount` 0) or to play (`amount` 1)
        HandOver,  // the last trick is in: the line on the contract
        Said,      // the game's own words: a refusal, a next step, a saved file, a hint
    };
    Kind kind;
    int seat = 0;
    int amount = 0;
    std::string words;
};

inline void NoteTableEvent(Program& p, TableEvent::Kind kind, int seat, int amount = 0, std::string words = {}) {
    if (p.onTableEvent && !p.headless && !p.replaying) p.onTableEvent(TableEvent{kind, seat, amount, std::move(words)});
}
inline void NoteSaid(Program& p, std::string words) { NoteTableEvent(p, TableEvent::Kind::Said, 0, 0, std::move(words)); }

}  // namespace corvella
