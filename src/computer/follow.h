// The computer's card when it follows: the trick is one of 27 situations (what
// seats 2, 3 and 4 can do), and one table row per situation says, for the seat
// to move, which card action answers it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "computer/search.h"
#include "core/computer_memory.h"
#include "tricks/play_position.h"

namespace corvella {

// ---- Situation
// What a follower can do with the lead: follow suit, must trump, neither (discard).
enum class FollowState : uint8_t { F, T, N };
FollowState FollowerState(const PlayPosition& s, Player player);
char StateLetter(FollowState s);
// Situation 1..27 from the states of seats 2, 3 and 4 of the current trick.
i16 ClassifyTrick(const PlayPosition& s);

// ---- Helpers of the responses
struct Prediction {
    i16 seat = 0;  // 1..4; 0 only when nobody holds the lead suit (cannot happen in play)
    i16 rank = 0;  // the rank that seat plays to win
};
// The seat that wins if everybody still to play plays its best card of the lead
// suit. With AggressivePlay the rank is lowered to the weakest that still wins.
Prediction PredictTrickWinner(const PlayPosition& s);
// The weakest rank of `suit` that player p holds and that beats the winning card; 5 when
// none does, when an Ace wins, or when it need not beat.
i16 BeatRank(const PlayPosition& s, Player p, Suit suit);
// A low request (Queen, Jack) turned into a counter of the lead suit: King, else Ten.
i16 SmearRank(const PlayPosition& s, Player p, int r);
// The first trump of seat 2 or 3 when an opponent after it must trump too.
Pick ChooseTrumpCard(const PlayPosition& s, Player p);

// ---- Card actions
enum class CardAction : uint8_t {
    NoAction,  // a table cell that cannot be reached
    LowLed,
    SmearLed,
    BeatLed,
    BeatSmearLed,
    WinLed,
    WinSmearLed,
    RuffKing,
    RuffLow,
    RuffChoose,
    Overtrump,
    DiscardLow,
    DiscardSmear,
};
const char* ActionName(CardAction a);
// The search of the action for player p; none when it found nothing.
Pick PerformAction(const PlayPosition& s, Player p, CardAction a);

// ---- The situation table
struct FollowCell {
    enum class Kind : uint8_t {
        Fixed,       // act[0]
        Predict,     // act[w] for the predicted winner seat w = 1..4
        Compare,     // act[0] when seat 3 played the higher trump than seat 2, else act[1]
        HumanLeads,  // act[0] when player 1 leads, else act[1]
    };
    Kind kind = Kind::Fixed;
    std::array<CardAction, 5> act{};
};

struct FollowRow {
    i16 code;
    const char* states;               // seats 2, 3, 4: "FFT" ...
    std::array<FollowCell, 3> seats;  // seats 2, 3, 4
};

// Rows 1..27 in code order (index code - 1).
const std::array<FollowRow, 27>& FollowTable();

// FollowStats (core/computer_memory.h) counts how often each row, each cell branch
// and each mend fired; these read it.
int MendCount(const FollowStats& s);
// One line per row and per reachable cell branch, with its count.
std::string FollowReport(const FollowStats& s);
// "13 TTF seat 2 w=1 LowLed"-style names of the branches that never fired.
std::vector<std::string> NeverFired(const FollowStats& s);

// The card of a follower and the cell that chose it.
struct FollowChoice {
    Pick kind;        // none only when the player holds no card the rule allows
    int code = 0;     // the situation 1..27
    int seat = 0;     // the follower's seat 2..4
    int branch = 0;   // the cell's branch: the predicted winner's seat for a Predict cell
    CardAction action = CardAction::NoAction;  // the cell's action (an unreachable cell's: low)
    bool mended = false;  // the action's card broke the follow rule and was mended
};
// The card of player p (seat 2..4) for situation `code`. The card always obeys the
// follow rule.
FollowChoice FollowSituation(const PlayPosition& s, Player p, int code);
FollowChoice ChooseFollow(const PlayPosition& s, Player p);
// A follow's row, branch and mend counted in `stats`.
void CountFollow(FollowStats& stats, int code, int seat, int branch, bool mended);

}  // namespace corvella
