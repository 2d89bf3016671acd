// What the keys that read the table say on the bid, meld and play screens: the trick so
// far seat by seat, the last trick, the bidding so far, the meld each player showed, the
// score against the contract, the game totals and Player 1's hand by suit. Asked by the
// front end through the screen's `onReadKey`; said through the announcer.
#pragma once

#include <string>

namespace corvella {

class Program;

std::string TrickSoFar(const Program& p);
std::string LastTrickWords(const Program& p);
std::string BiddingSoFar(const Program& p);
std::string MeldShown(const Program& p);
std::string ScoreAgainstContract(const Program& p);
std::string GameTotalsWords(const Program& p);
// "Spades: Ace, Ten, Ten, King. Hearts: ..."
std::string HandBySuit(const Program& p);
// The words of one of the reading keys (T, L, B, M, P, G, C), "" for another key.
std::string TableReading(const Program& p, char key);
// Gives the bid, meld and play screens their reading keys.
void WireTableReading(Program& p);

}  // namespace corvella
