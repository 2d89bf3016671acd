// Bidding: turn order, the human's turn, the end of the bidding, computer appraisal
// and bidding, and the declaration of trump.
#pragma once

#include <string>

#include "core/game_state.h"

namespace corvella {

class Program;

// ---- Rounds and rules
// The highest amount Player 1's bid spin reaches.
constexpr int kHighestHumanBid = 195;
i16 NextBidValue(int n);
// The meld a first-round bid of `bid` over `highBid` (0: nothing bid yet) tells the partner:
// 10 for 51 as the first bid, 20, 30 or 40 for two, three or four above (nothing bid reads as
// 50), 116 for 59; 0 for any other amount.
i16 MeldSignalOfBid(int bid, int highBid);
void HumanBidTurn(Program& p);
void RunBidding(Program& p);
i16 CheckBiddingEnd(Program& p);
void RecordBid(Program& p, int player);
// The opening turns of a hand, from the first bidder up to Player 1's turn.
void RunOpeningTurns(Program& p);

// Player 1's turn as HumanBidTurn, telling whether the hand goes on: false when it
// was thrown in and dealt again, so the interrupted turn sequence must stop.
bool TakeHumanTurn(Program& p);
// The dealer's seat 1..4 for the turn order; a value outside 1..4 (a damaged saved
// game) would leave the rounds without an end, so it counts as the seat it wraps to.
int DealerSeat(const GameState& g);
// What every computer turn ends with: bid `amount` (made legal) or pass (0).
void EndComputerTurn(Program& p, int player, int amount);
// The four bid-screen players' turn routine for the current round.
void ComputerBidTurn(Program& p, int player);

// ---- Computer appraisal
void EvaluateComputerHands(Program& p);
void ChooseBestSuit(Program& p, int player);
// Longest suit other than trump (`TrumpBase`): name ("" when none) and length.
void LongestSideSuit(const GameState& g, const CardTable& counts, std::string& suit, i16& length);
// The same suit as its base, -1 when none: for the strategies, which look at it by the lead.
int LongestSideSuitBase(const GameState& g, const CardTable& counts, i16& length);

// ---- Computer bidding
void ComputerBidFirstRound(Program& p, int player);
void ComputerBidSecondRound(Program& p, int player);
void ComputerBidLaterRound(Program& p, int player);

// The player who is to bid or name trump now, 0 for nobody (between turns, while
// the bidding is over or the bid screen is not shown).
int PlayerToBid(const Program& p);

// ---- Handlers of the bid screen (cmdBid, cmdPass, SpinButton1, the suit buttons)
void WireBidScreen(Program& p);
void BidButtonClick(Program& p);
void PassButtonClick(Program& p);
void SpinButtonUp(Program& p);
void SpinButtonDown(Program& p);
// Paging keys of the amount: the arrows' own steps until it has moved by 10 or
// stops at a bound.
void SpinButtonPageUp(Program& p);
void SpinButtonPageDown(Program& p);
// btnClubs .. btnDiamonds: `suitBase` 0, 20, 40 or 60.
void SuitButtonClick(Program& p, int suitBase);

}  // namespace corvella
