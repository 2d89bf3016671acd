// The one game-state record every procedure reads and writes.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/seats.h"
#include "core/types.h"

namespace corvella {

using CardTable = std::array<i16, 21>;  // a hand's slots 1..20
using RankOrder = std::array<i16, 6>;   // slots 1..5

// A player's last call in the bidding: nothing yet, or the rules' words "Pass",
// "Inquiry", "Jump", "Meld". Made from a word only if it is one of those (anything
// else throws), so a mistyped status fails at once instead of never matching.
class BidCall {
public:
    enum class Value : uint8_t { None, Pass, Inquiry, Jump, Meld };
    static const BidCall None, Pass, Inquiry, Jump, Meld;
    constexpr BidCall() = default;
    constexpr explicit BidCall(Value v) : v_(v) {}
    BidCall(const char* word);
    BidCall(const std::string& word) : BidCall(word.c_str()) {}
    const char* text() const;
    constexpr Value value() const { return v_; }
    constexpr bool operator==(const BidCall&) const = default;
    bool operator==(const char* word) const { return *this == BidCall(word); }

private:
    Value v_ = Value::None;
};
inline constexpr BidCall BidCall::None{Value::None}, BidCall::Pass{Value::Pass}, BidCall::Inquiry{Value::Inquiry},
    BidCall::Jump{Value::Jump}, BidCall::Meld{Value::Meld};
std::ostream& operator<<(std::ostream& out, const BidCall& c);

// The lead strategy of a player for the hand: the rules' "DEFAULT", "ALGO1", "ALGO2".
enum class LeadStrategy : uint8_t { Default, Algo1, Algo2 };

// One card of the hand as the table saw it fall: who played it and how the trick stood
// just before (what the follow rule asked of him), and his lead-back signal after it.
struct PlayedCardNote {
    enum Flag : uint8_t { Trumped = 1, RankRule = 2 };  // the trick was trumped; the rank rule bound him
    i16 card = 0;
    int8_t player = 0;
    uint8_t flags = 0;
    int8_t winningRank = 0;
    int8_t leadBack = 0;
    bool operator==(const PlayedCardNote&) const = default;
};

// What the wave device can play: nothing, 8-bit or 16-bit sound.
enum class WaveCapability { None, Bit8, Bit16 };
// "None", "8Bit", "16Bit", as the rules name them.
inline const char* SoundCapabilityText(WaveCapability c) {
    return c == WaveCapability::Bit8 ? "8Bit" : c == WaveCapability::Bit16 ? "16Bit" : "None";
}

// The game state, in parts by how long each lives: what Undo or a replay puts back, what
// the fair computer copies and what a new game resets is a part, never a list of fields.
// The rules' field names stay as they are; GameState is the parts together, so `g.Field`
// reads any of them.

// ---- The rules' constant tables: built once, the same in every game, never written.
struct RuleTables {
    // id 1..80 -> kind 1..20
    static constexpr std::array<i16, 81> KindOfCard = [] {
        std::array<i16, 81> t{};
        for (int id = 1; id <= 80; ++id) t[size_t(id)] = i16((id + 3) / 4);
        return t;
    }();
    // The ranks of a suit in the order a search tries them (as the ids of the first suit:
    // 1 Ace, 5 Ten, 9 King, 13 Queen, 17 Jack), slots 1..5.
    static constexpr RankOrder RankOrderKTJQA{0, 9, 5, 17, 13, 1}, RankOrderKJQTA{0, 9, 17, 13, 5, 1},
        RankOrderQJKTA{0, 13, 17, 9, 5, 1}, RankOrderTAJQK{0, 5, 1, 17, 13, 9}, RankOrderKTAJQ{0, 9, 5, 1, 17, 13},
        RankOrderQKTAJ{0, 13, 9, 5, 1, 17}, RankOrderJQKTA{0, 17, 13, 9, 5, 1}, RankOrderAJQKT{0, 1, 17, 13, 9, 5},
        RankOrderKTQJA{0, 9, 5, 13, 17, 1};
    // Rows 1..10, columns 1..3: every (a, b, c) with a <= b < c from 1..4, a ascending, then
    // c descending, then b descending.
    static constexpr std::array<std::array<i16, 4>, 11> TrumpAcePatterns = [] {
        std::array<std::array<i16, 4>, 11> t{};
        int row = 1;
        for (int a = 1; a <= 4; ++a)
            for (int c = 4; c >= 1; --c)
                for (int b = c - 1; b >= a; --b) t[size_t(row++)] = {0, i16(a), i16(b), i16(c)};
        return t;
    }();
    bool operator==(const RuleTables&) const = default;
};

// ---- The environment: what start-up found, for the whole run.
struct Environment {
    std::string AppPath;   // the executable's folder
    std::string SharePath; // what the program ships: the help file, Sound/ (AppPath, or ../share/corvella)
    std::string DataPath;  // what the player makes: data folders, Options, Settings (AppPath, or per user)
    std::string SoundPath;
    DisplayMode ScreenMode;
    i16 FullScreenWidth = 0;
    i16 FullScreenHeight = 0;
    WaveCapability SoundCapability = WaveCapability::None;
    i16 SoundFilesFailed = False;
    i16 SoundDeviceFailed = False;
    bool operator==(const Environment&) const = default;
};

// ---- The options: what the options screen and its file set (see options/), save the three
// that act in play, which are a part of the position (PlayOptions, below).
struct Options {
    i16 AllowPartnerLeadBacks = True;
    i16 SetBidMinimum = 20;
    i16 BidPassSound = True;
    i16 ShufflingSound = True;
    i16 CardSlapSound = True;
    i16 BiddingDealingSound = True;
    i16 ScreenAnnouncements = True;
    i16 TrickWinnerAndLeader = True;
    i16 ShowPointTotals = True;
    i16 LastTrickViewing = True;
    // 32 bits: a game total set near 50000 would overflow 16.
    i32 GameOverPoints = 500;
    // A run without a sound device has the six sound settings off; what the options file
    // held (or the defaults) is kept here for Exit, so one such run loses nothing.
    std::optional<std::array<i16, 6>> KeptSoundSettings;
    bool operator==(const Options&) const = default;
};

// ---- The game in progress: its kind, the dealer, the hands scored and the totals.
struct GameProgress {
    i16 RegularGame = False;
    i16 TournamentGame = False;
    i16 Dealer = 0;
    i16 KeepDealer = False;
    i16 HandNumber = 0;
    // 32 bits, as the game total they are held to.
    i32 GameTotal13 = 0;
    i32 GameTotal24 = 0;
    i16 SavedDealer = 0;
    std::string TournamentName;
    std::string TournamentPlayerFile;
    i32 TournamentHands = 0;
    bool operator==(const GameProgress&) const = default;
};

// ---- What the computer players remember of the hand in play, beside what the position
// holds of it (HandInPlay, below).
struct HandMemory {
    // Every card of the hand so far, trick by trick in seat order (4 x tricks played + seat - 1),
    // written as it is recorded; what every player at the table has seen of the play.
    std::array<PlayedCardNote, 80> PlayLog{};
    // The meld a computer player's "Meld" bid told its partner, read from the amount as
    // Player 1's bid is read (HumanMeldSignal); 0 when its last bid was no meld bid.
    PerPlayer<i16> MeldSignal{};
    bool operator==(const HandMemory&) const = default;
};

// ---- The hand in play: the deal, the bidding, trump and meld, the play points.
struct HandState : HandMemory {
    std::array<i16, 81> Deck{};  // slots 1..80, deal order
    PerPlayer<CardTable> HandCards{};

    i16 HighBid = 0;
    i16 HighBidder = 0;
    PerPlayer<i16> PlayerBid{};
    PerPlayer<BidCall> BidStatus{};
    std::string TrumpName;
    PerPlayer<i16> PlayerMeld{};
    std::string HumanHasMarriage;
    i16 HumanMeldSignal = 0;

    // Computer appraisal, players 2..4
    PerPlayer<std::string> BestSuit{};
    PerPlayer<i16> HandClass{};
    PerPlayer<i16> TrickStrength{};
    PerPlayer<i16> ShowableMeld{};
    PerPlayer<std::string> AcesAround{};
    PerPlayer<i16> BidLimit{};
    bool operator==(const HandState&) const = default;
};

// ---- The trick in play.
struct TrickState {
    i16 LeadBase = 0;
    i16 TrickLeader = 0;
    i16 CurrentPlayer = 0;
    i16 PlayedCard = 0;
    i16 TrickWinner = 0;
    i16 WinningRank = 0;
    i16 TrickTrumped = 0;
    i16 TrickCounters = 0;
    i16 IllegalCard = 0;
    PerPlayer<i16> TopTrumpRank{};
    PerPlayer<i16> LeadSuitRank{};
    PerPlayer<i16> TrumpPlayedRank{};
    bool operator==(const TrickState&) const = default;
};

// ---- The hand in play as the strategies and the rules of a trick read it, beside the trick:
// every hand as copies per kind, trump, the points taken, the memory of the hand and each
// player's lead strategy and preferred suit.
struct HandInPlay {
    PerPlayer<KindTable> KindCounts{};
    i16 TrumpBase = 0;
    // The round while the bidding lasts, then the tricks still to play.
    i16 TricksLeft = 0;
    PerPlayer<i16> PlayPoints{};
    PerSuit<PerPlayer<i16>> TrumpedSuit{};
    PerSuit<PerPlayer<i16>> AcesPlayed{};
    PerPlayer<i16> HasLed{};
    PerSuit<i16> AceOnAceSuit{};
    KindTable PlayedKindCounts{};
    PerPlayer<i16> LeadBackSuit{};
    // As the rules choose them when play starts: kept as values, since every computer
    // decision reads them.
    PerPlayer<LeadStrategy> PlayAlgorithm{};
    PerPlayer<std::optional<Suit>> PreferredSuit{};
    bool operator==(const HandInPlay&) const = default;
};

// ---- The options that act in play.
struct PlayOptions {
    i16 AllowMyLeadBacks = True;
    i16 CardRankPriority = True;
    i16 AggressivePlay = True;
    bool operator==(const PlayOptions&) const = default;
};

// A hand in play as the computer's strategies and the rules of a trick read it: the trick,
// the hand in play and the options that act in it, under the game state's own names, so
// that the rules of a trick are written once for both. Plain and a few hundred bytes, so
// that a decision can play a hand out from it many times; the game state is one (its part),
// which the rules' computer reads as it stands.
struct PlayPosition : TrickState, HandInPlay, PlayOptions {
    bool operator==(const PlayPosition&) const = default;
};

struct GameState : RuleTables, Environment, Options, GameProgress, HandState, PlayPosition {
    bool operator==(const GameState&) const = default;
};

// The dealer; a value outside 1..4 (a damaged saved game) counts as the seat it wraps to,
// so that the turns still come round to an end.
inline Player DealerSeat(const GameState& g) { return PlayerAfter(Player1, g.Dealer - 1); }

// Trump and the suit led, read from their fields: a field that holds no suit throws.
inline Suit TrumpSuit(const GameState& g) { return Suit::OfBase(g.TrumpBase); }
inline Suit LeadSuit(const GameState& g) { return Suit::OfBase(g.LeadBase); }

}  // namespace corvella
