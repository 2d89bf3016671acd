#include "bidding/bidding.h"

#include "core/program.h"

namespace corvella {

i16 NextBidValue(int n) { return i16(n <= 60 ? n : (n + 4) / 5 * 5); }
void HumanBidTurn(Program&) {}
void RunBidding(Program&) {}
i16 CheckBiddingEnd(Program&) { return 0; }
void RecordBid(Program&, int) {}
void RunOpeningTurns(Program&) {}
void EvaluateComputerHands(Program&) {}
void ChooseBestSuit(Program&, int) {}
void LongestSideSuit(const GameState&, const CardTable&, std::string& suit, i16& length) {
    suit.clear();
    length = 0;
}
void ComputerBidFirstRound(Program&, int) {}
void ComputerBidSecondRound(Program&, int) {}
void ComputerBidLaterRound(Program&, int) {}
void WireBidScreen(Program&) {}

}  // namespace corvella
