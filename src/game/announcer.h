// What a screen reader is told of the table without being asked: each bid and call, the
// winning bid and trump, each card with its seat, the trick's winner and points, Player
// 1's turn with what was led, the contract after each trick while "Show Point Totals" is
// on, the hand's line, and the game's own words (refusals, next steps, saved files,
// hints). Fed by the table's events (core/table_events.h), said through Program::announce.
#pragma once

#include <string>

#include "core/settings.h"

namespace corvella {

class Program;
struct TableEvent;

// The sentence for one event, "" when there is nothing to say.
std::string SentenceOf(const Program& p, const TableEvent& e);
// Whether a player who chose `speak` hears the event: "mine" leaves out the other seats'
// bids, calls and cards.
bool Heard(Speak speak, const TableEvent& e);
// A caption's words as a listener hears them: its "&&" (a drawn "&") is "and".
std::string SpokenWords(std::string text);
// "the Ace of Spades" for card id 1..80.
std::string SpokenCard(int id);
// Points the announcer at the table's events.
void WireAnnouncer(Program& p);

}  // namespace corvella
