#include <gtest/gtest.h>

#include <functional>

#include "core/cards.h"
#include "core/consistency.h"
#include "fakes/fake_platform.h"

using namespace corvella;

namespace {

// A shuffled deal, sound before each case breaks it.
struct Dealt : ::testing::Test {
    fake::TestProgram t;
    GameState& g = t.g();
    Dealt() {
        g.RegularGame = True;
        PrepareDeck(t.p());
        t.deal();
    }
    // Plays the card in `slot` of `player`'s hand as trick play does.
    void play(Player player, int slot) {
        CardTable& h = g.HandCards[player];
        const CardKind kind = KindOf(h[size_t(slot)]);
        --g.KindCounts[player][kind];
        ++g.PlayedKindCounts[kind];
        h[size_t(slot)] = 100;
        SortHand(h);
    }
    void playTrick(int slot) {
        for (Player pl : AllPlayers) play(pl, slot);
        --g.TricksLeft;
    }
};

// Where the deal puts a card: [player, slot] of the card in Deck slot `deckSlot`.
int deckCard(const GameState& g, int deckSlot) { return g.Deck[size_t(deckSlot)]; }

}  // namespace

TEST_F(Dealt, ASoundDealPasses) {
    EXPECT_EQ(CheckConsistency(g), "");
    g.TricksLeft = 20;
    EXPECT_EQ(CheckConsistency(g, HandStage::InPlay), "");
}

TEST_F(Dealt, EachFaultIsNamed) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> breakIt;
        std::string fault;  // a prefix of the description
    };
    const Case cases[] = {
        {"deck slot empty", [](GameState& s) { s.Deck[17] = 0; }, "Deck slot 17 holds 0, not a card"},
        {"deck repeats", [](GameState& s) { s.Deck[30] = s.Deck[3]; }, "Deck slots 3 and 30 both hold "},
        {"slot not a card", [](GameState& s) { s.HandCards[Player2][5] = 81; },
         "Player 2's slot 5 holds 81, neither a card nor 100"},
        {"not ascending", [](GameState& s) { std::swap(s.HandCards[Player3][1], s.HandCards[Player3][2]); },
         "Player 3's slot 2 holds "},
        {"card after a played slot", [](GameState& s) { s.HandCards[Player4][19] = 100; },
         "Player 4's slot 20 holds "},
        {"counts differ", [](GameState& s) { ++s.KindCounts[Player1][KindOf(s.HandCards[Player1][1])]; },
         "Player 1's KindCounts has "},
        {"short hand",
         [](GameState& s) {
             // The count drops together with the card, so KindCounts still agrees with the hand
             // and only its size is wrong.
             --s.KindCounts[Player1][KindOf(s.HandCards[Player1][20])];
             s.HandCards[Player1][20] = 100;
         },
         "Player 1 holds 19 cards after the deal, not 20"},
        {"not the deck's block", [](GameState& s) { std::swap(s.Deck[1], s.Deck[21]); }, "Player 1 holds "},
    };
    const GameState sound = g;
    for (const Case& c : cases) {
        g = sound;
        c.breakIt(g);
        const std::string fault = CheckConsistency(g);
        EXPECT_FALSE(fault.empty()) << c.name;
        EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault) << c.name << ": " << fault;
    }
}

TEST_F(Dealt, DescribesTheFaultInCards) {
    std::swap(g.Deck[1], g.Deck[21]);
    const int moved = deckCard(g, 21);  // dealt to Player 2 now, still in Player 1's hand
    EXPECT_EQ(CheckConsistency(g), "Player 1 holds " + CardName(moved) + " (" + std::to_string(moved) +
                                       "), which Deck slot 21 deals to Player 2");

    std::swap(g.Deck[1], g.Deck[21]);
    // Player 2's KindCounts keeps its old figures, so the expected text also requires the double
    // holding to be reported ahead of a count mismatch. The sort keeps his hand ascending.
    g.HandCards[Player2][1] = g.HandCards[Player1][1];
    SortHand(g.HandCards[Player2]);
    const int twice = g.HandCards[Player1][1];
    const std::string fault = CheckConsistency(g);
    EXPECT_EQ(fault, CardName(twice) + " (" + std::to_string(twice) + ") is held by Player 1 and Player 2");
}

TEST_F(Dealt, PlayedCardsAreAccountedByKind) {
    g.TricksLeft = 20;
    playTrick(7);
    playTrick(1);
    EXPECT_EQ(CheckConsistency(g, HandStage::InPlay), "");
    // Mid-trick: those who have played hold one card fewer.
    play(Player1, 3);
    // Two tricks have left 18 cards a hand, so slot 18 is Player 2's last. He and Player 1 now
    // hold 17 with TricksLeft still 18, which InPlay accepts.
    play(Player2, 18);
    EXPECT_EQ(CheckConsistency(g, HandStage::InPlay), "");
    EXPECT_EQ(CheckConsistency(g), "Player 1 holds 17 cards after the deal, not 20");

    GameState s = g;
    // The hands and the played count of this kind now add up to 3 instead of 4.
    --s.PlayedKindCounts[KindOf(t.g().Deck[1])];
    EXPECT_NE(CheckConsistency(s, HandStage::InPlay).find("together not 4"), std::string::npos);
    s = g;
    s.TricksLeft = 19;
    EXPECT_EQ(CheckConsistency(s, HandStage::InPlay), "Player 1 holds 17 cards with 19 tricks left");
    s = g;  // a card gone from a hand without being played
    --s.KindCounts[Player3][KindOf(s.HandCards[Player3][18])];
    // Holding 17 cards is also right for a player who has already played to this trick, so it is
    // the total of the kind that shows the loss.
    s.HandCards[Player3][18] = 100;
    EXPECT_NE(CheckConsistency(s, HandStage::InPlay).find("together not 4"), std::string::npos);
    s.TricksLeft = 21;
    EXPECT_EQ(CheckConsistency(s, HandStage::InPlay), "TricksLeft is 21, outside 0..20");
}

TEST(Consistency, TheListenerHearsWhereAndWhat) {
    fake::TestProgram t;
    std::vector<std::string> heard;
    t.p().onInconsistency = [&](const std::string& f) { heard.push_back(f); };
    t.setHands("...", "...", "...", "...");
    DealHand(t.g());
    AssertConsistent(t.p(), HandStage::Dealt, "after the deal");
    EXPECT_TRUE(heard.empty());
    t.g().KindCounts[Player4][JackOfDiamonds] = 0;
    AssertConsistent(t.p(), HandStage::Dealt, "after the deal");
    EXPECT_EQ(heard, std::vector<std::string>{"after the deal: Player 4's KindCounts has 0 of JD, his hand holds 4"});
}
