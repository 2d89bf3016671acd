// Bidding: turn order, the human's turn, the end of the bidding, computer appraisal
// and bidding, and the declaration of trump.
#pragma once

#include <optional>
#include <string>

#include "core/game_state.h"

namespace corvella {

class Program;

// ---- Rounds and rules
// The highest amount Player 1's bid spin reaches.
constexpr int kHighestHumanBid = 195;
i16 NextBidValue(int n);
// MeldSignalOfBid, the meld a first-round bid tells the partner, is in core/types.h.
// The call Player 1's bid of `bid` over `highBid` in `round` (TricksLeft) makes, and the
// meld it tells his partner (0: none): Inquiry; after round 1 a Jump for a raise of more
// than one; in round 1, with a marriage, a Meld for a meld amount, a Jump for 60 over a bid
// below 56, and a Jump above 60.
struct HumanCall {
    BidCall status;
    i16 meldSignal = 0;
};
HumanCall HumanBidCall(int bid, int highBid, int round, bool hasMarriage);
void HumanBidTurn(Program& p);
void RunBidding(Program& p);
i16 CheckBiddingEnd(Program& p);
void RecordBid(Program& p, Player player);
// The opening turns of a hand, from the first bidder up to Player 1's turn.
void RunOpeningTurns(Program& p);

// Player 1's turn as HumanBidTurn, telling whether the hand goes on: false when it
// was thrown in and dealt again, so the interrupted turn sequence must stop.
bool TakeHumanTurn(Program& p);
// What every computer turn ends with: bid `amount` (made legal) or pass (0). Player 1
// has no computer turn: nothing happens for him.
void EndComputerTurn(Program& p, Player player, int amount);
// The four bid-screen players' turn routine for the current round.
void ComputerBidTurn(Program& p, Player player);

// ---- Computer appraisal
// What a computer player makes of a hand once it is dealt.
struct Appraisal {
    std::optional<Suit> bestSuit;  // none: neither a run nor a marriage
    i16 handClass = 4;             // 1 strongest .. 4
    i16 trickStrength = 0;
    i16 meld = 0;          // in bestSuit
    i16 showableMeld = 0;  // without a trump
    std::string acesAround;  // "Single", "Double" or ""
    i16 bidLimit = 5;
    bool operator==(const Appraisal&) const = default;
};
Appraisal AppraiseHand(const KindTable& counts);
void EvaluateComputerHands(Program& p);
// Players 2..4; nothing for Player 1.
void ChooseBestSuit(Program& p, Player player);
// Longest suit other than trump (`TrumpBase`): name ("" when none) and length.
void LongestSideSuit(const GameState& g, const KindTable& counts, std::string& suit, i16& length);
// The same suit, none when every side suit is empty: for the strategies.
std::optional<Suit> LongestSideSuitOf(const GameState& g, const KindTable& counts, i16& length);
std::optional<Suit> LongestSideSuitOf(int trumpBase, const KindTable& counts, i16& length);

// ---- Computer bidding (players 2..4; nothing for Player 1)
// What a computer player's bidding turn reads.
struct BidTurn {
    Player player = Player2;
    int round = 1;  // TricksLeft while the cards are bid
    Player dealer = Player1;
    int highBid = 0;
    PerPlayer<BidCall> status{};
    Appraisal own;        // his appraisal, its limit as his partner's signals raised it so far
    int partnerMeld = 0;  // the meld his partner's "Meld" told him
    bool raisesLimit = true;  // the partner's signals raise the limit (the rules' computers)
};
struct BidDecision {
    int amount = 0;  // 0: pass; else the amount the conventions ask for (made legal by the turn's end)
    BidCall status;  // the call of a bid
    i16 limit = 0;   // his limit after the turn
};
// The conventions' bid for the turn; nothing for Player 1, nor in round 2 on for a player
// who has passed.
BidDecision DecideBid(const BidTurn& turn);
BidTurn BidTurnOf(const Program& p, Player player);
void ComputerBidFirstRound(Program& p, Player player);
void ComputerBidSecondRound(Program& p, Player player);
void ComputerBidLaterRound(Program& p, Player player);

// The player who is to bid or name trump now, none between turns, while the bidding
// is over or the bid screen is not shown.
std::optional<Player> PlayerToBid(const Program& p);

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
// btnClubs .. btnDiamonds.
void SuitButtonClick(Program& p, Suit suit);

}  // namespace corvella
