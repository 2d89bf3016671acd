// Bidding: turn order, the human's turn, the end of the bidding, computer appraisal
// and bidding, and the declaration of trump.
#pragma once

#include <string>

#include "core/game_state.h"

namespace corvella {

class Program;

// ---- Rounds and rules
i16 NextBidValue(int n);
void HumanBidTurn(Program& p);
void RunBidding(Program& p);
i16 CheckBiddingEnd(Program& p);
void RecordBid(Program& p, int player);
// The opening turns of a hand, from the first bidder up to Player 1's turn.
void RunOpeningTurns(Program& p);

// ---- Computer appraisal
void EvaluateComputerHands(Program& p);
void ChooseBestSuit(Program& p, int player);
// Longest suit other than trump (`TrumpBase`): name ("" when none) and length.
void LongestSideSuit(const GameState& g, const CardTable& counts, std::string& suit, i16& length);

// ---- Computer bidding
void ComputerBidFirstRound(Program& p, int player);
void ComputerBidSecondRound(Program& p, int player);
void ComputerBidLaterRound(Program& p, int player);

// ---- Handlers of the bid screen (cmdBid, cmdPass, SpinButton1, the suit buttons)
void WireBidScreen(Program& p);

}  // namespace corvella
