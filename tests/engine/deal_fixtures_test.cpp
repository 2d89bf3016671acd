// Runs every deal fixture in tests/deals (the format is in its README).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "core/messages.h"
#include "fakes/fake_platform.h"
#include "game/hand_cycle.h"
#include "meld/meld.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

const fs::path kFolder = fs::path(CORVELLA_SOURCE_DIR) / "tests" / "deals";

// A carriage return counts as blank, so files with CRLF line ends read the same. An all-blank
// string returns early because substr would throw on a start of npos.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

// An empty list becomes "none", so a fixture can write that word where it expects nothing: its one
// word joins to the same text.
std::string joined(const std::vector<std::string>& w) {
    std::string s;
    for (const std::string& x : w) s += (s.empty() ? "" : " ") + x;
    return s.empty() ? "none" : s;
}

// A fixture's keys; every key must be taken by a check, or the test fails.
class Fixture {
public:
    explicit Fixture(const fs::path& file) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            // The comment is cut off before trimming, so a line holding only a comment becomes
            // empty and is skipped. Without a '#', find gives npos and substr keeps the whole
            // line. Skipped lines still count in n, which keeps the line numbers in the errors
            // true to the file.
            line = trim(line.substr(0, line.find('#')));
            if (line.empty()) continue;
            const size_t colon = line.find(':');
            if (colon == std::string::npos) throw std::runtime_error("line " + std::to_string(n) + ": no \"key:\"");
            const std::string key = trim(line.substr(0, colon));
            if (keys_.count(key)) throw std::runtime_error("line " + std::to_string(n) + ": \"" + key + "\" again");
            keys_[key] = trim(line.substr(colon + 1));
        }
    }
    bool has(const std::string& key) const { return keys_.count(key) > 0; }
    // The value of `key`, which now counts as checked.
    std::string take(const std::string& key) {
        // Taking a key removes it, so a second take of the same key throws and has() turns false.
        // The value is copied out first because erase destroys the stored string.
        auto it = keys_.find(key);
        if (it == keys_.end()) throw std::runtime_error("no \"" + key + "\"");
        std::string v = it->second;
        keys_.erase(it);
        return v;
    }
    std::vector<std::string> left() const {
        std::vector<std::string> k;
        for (const auto& kv : keys_) k.push_back(kv.first);
        return k;
    }

private:
    std::map<std::string, std::string> keys_;
};

int number(const std::string& s, const std::string& what) {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (...) {
        used = 0;
    }
    // stoi stops quietly at the first character it can't use: "12x" gives 12 with used at 2, short
    // of the size 3, and is refused here. A failed conversion leaves used at 0, which would match
    // the size of an empty string, hence the separate test for that.
    if (used != s.size() || s.empty()) throw std::runtime_error(what + ": \"" + s + "\" is not a number");
    return v;
}

int suitBase(const std::string& name) {
    const std::optional<Suit> s = SuitOfName(name);
    if (!s) throw std::runtime_error("\"" + name + "\" is not a suit");
    return s->base();
}

// A program holding the fixture's deal, with the dealer to come seated.
struct Table {
    fake::TestProgram t;
    std::vector<int> messages;
    bool thrownIn = false;

    Table(const std::array<std::string, 4>& hands, int dealer) {
        t.g().Deck = fake::DeckOfHands(hands);
        t.g().RegularGame = t.g().TournamentGame = False;  // deal the fixture, not a shuffle
        t.g().Dealer = i16((dealer + 2) % 4 + 1);           // the hand cycle advances it once
        t.dialogs.onBox = [this](const fake::Box& box) {
            for (Msg n : {Msg::DealerHasNoMarriage, Msg::BidWithoutMarriage, Msg::BidDefaulted})
                if (box.text == MessageText(t.p(), n)) messages.push_back(int(n));
            if (box.text == MessageText(t.p(), Msg::DealerHasNoMarriage)) {
                thrownIn = true;
                t.p().end();  // the same deal would come again: stop at the redeal
            }
        };
    }
    Program& p() { return t.p(); }
    GameState& g() { return t.g(); }
};

std::vector<std::string> bidRow(Program& p, int player) {
    const ui::Grid& grid = p.frmBidScreen.grdTable;
    std::vector<std::string> bids;
    for (int r = 1; r <= 4; ++r) {
        // The row is found by its label in column 0, so the check doesn't depend on the order in
        // which the players are seated in the grid.
        if (grid.cell(r, 0) != "Player " + std::to_string(player)) continue;
        for (int c = 1; c <= 9; ++c)
            if (grid.cell(r, c) != " ") bids.push_back(grid.cell(r, c));
    }
    return bids;
}

// Player 1 bids `amount` with the spin button, or passes.
void humanActs(Program& p, const std::string& action) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (action == "pass") {
        RunHandler(p, [&b] { b.cmdPass.onClick(); });
        return;
    }
    const int amount = number(action, "human");
    // Presses the spin button until the caption shows the amount. The limit of 40 presses ends the
    // loop for an amount that never comes up, and the test below then reports the last offer.
    for (int i = 0; i < 40 && b.SSPanel3.caption != std::to_string(amount); ++i) b.SpinButton1.onUp();
    if (b.SSPanel3.caption != std::to_string(amount))
        throw std::runtime_error("human: " + action + " cannot be bid (offered " + b.SSPanel3.caption + ")");
    RunHandler(p, [&b] { b.cmdBid.onClick(); });
}

void checkMeld(Fixture& f, const std::array<std::string, 4>& hands) {
    for (const char* suit : {"Clubs", "Hearts", "Spades", "Diamonds"}) {
        const std::string key = std::string("meld ") + suit;
        if (!f.has(key)) continue;
        const std::vector<std::string> expected = words(f.take(key));
        // Each suit gets a table of its own, so nothing EvaluateMeld leaves behind under one trump
        // can reach the next. The hand cycle isn't run here, so the dealer passed in has no
        // bearing on the result.
        Table table(hands, 1);
        table.t.deal();
        table.g().TrumpBase = i16(suitBase(suit));
        std::vector<std::string> meld;
        for (Player pl : AllPlayers) {
            i16 m = 0;
            EvaluateMeld(table.p(), m, table.g().KindCounts[pl], 0);
            meld.push_back(std::to_string(m));
        }
        EXPECT_EQ(joined(meld), joined(expected)) << key;
    }
}

void checkAppraisal(Fixture& f, const std::array<std::string, 4>& hands) {
    Table table(hands, 1);
    table.t.deal();
    // One evaluation fills the figures of the computer players, and the loop then only reads them.
    // A fixture may name just some of the figures; those it leaves out aren't compared.
    EvaluateComputerHands(table.p());
    const GameState& g = table.g();
    for (Player pl : ComputerPlayers) {
        const std::string key = "appraisal " + std::to_string(pl.number());
        if (!f.has(key)) continue;
        const Player i = pl;
        const auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
        const std::map<std::string, std::string> actual = {
            {"suit", orDash(g.BestSuit[i])},
            {"class", std::to_string(g.HandClass[i])},
            {"strength", std::to_string(g.TrickStrength[i])},
            {"meld", std::to_string(g.PlayerMeld[i])},
            {"showable", std::to_string(g.ShowableMeld[i])},
            {"aces", orDash(g.AcesAround[i])},
            {"limit", std::to_string(g.BidLimit[i])},
        };
        for (const std::string& item : words(f.take(key))) {
            const size_t eq = item.find('=');
            const std::string name = item.substr(0, eq);
            // The test for npos must come before the value is cut out: npos + 1 wraps to 0, and
            // the whole item would pass for the value.
            if (eq == std::string::npos || !actual.count(name))
                throw std::runtime_error(key + ": \"" + item + "\" is not one of suit= class= strength= meld= "
                                         "showable= aces= limit=");
            EXPECT_EQ(actual.at(name), item.substr(eq + 1)) << key << " " << name;
        }
    }
}

// The play of the hand: Player 1's cards in order, then the tricks per player and
// both partnerships' score pad figures.
int slotOfCard(const GameState& g, const std::string& card) {
    const std::vector<i16> ids = ParseCards(card);
    if (ids.size() != 1) throw std::runtime_error("play: \"" + card + "\" is not a card");
    for (int n = 1; n <= 20; ++n) {
        const int id = g.HandCards[Player1][size_t(n)];
        // Any copy of the kind will do, so the first slot holding one is returned. The range test
        // keeps KindOf away from played slots, which hold 100. Slots start at 1, which leaves 0
        // free to mean that the card isn't in the hand.
        if (id >= 1 && id <= 80 && KindOf(id) == KindOf(ids[0])) return n;
    }
    return 0;
}

// A score pad cell as a fixture writes it: "-" for the empty or cleared cell.
std::string padWord(const std::string& cell) { return cell.empty() || cell == " " ? "-" : cell; }

void checkPlay(Fixture& f, Table& table) {
    if (!f.has("play")) {
        // Results of the play can't be checked without the cards that lead to them, so a fixture
        // giving them alone is rejected with a plain reason, before runFixture would list them as
        // unknown keys.
        for (const char* key : {"tricks", "score 13", "score 24"})
            if (f.has(key)) throw std::runtime_error(std::string(key) + ": needs \"play\"");
        return;
    }
    Program& p = table.p();
    const std::vector<std::string> cards = words(f.take("play"));
    if (p.ended || !p.frmBidScreen.mnuMeldScreen().enabled) throw std::runtime_error("play: the bidding did not end with trump");
    // The hand is taken through the meld screen to the play screen by the same menu handlers a
    // player would use, in that order.
    RunHandler(p, p.frmBidScreen.mnuMeldScreen().onClick);
    RunHandler(p, p.frmMeldScreen.mnuPlayScreen().onClick);
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::string where = "play: card " + std::to_string(i + 1) + " (" + cards[i] + ")";
        // The slot is looked up afresh for each card, because the slots of the remaining cards can
        // change after a play.
        const int slot = slotOfCard(p.g, cards[i]);
        if (slot == 0) throw std::runtime_error(where + " is not in Player 1's hand");
        const int before = p.g.TricksLeft;
        RunHandler(p, p.frmPlayScreen.imgObject[slot].onClick);
        // An accepted card must bring the trick to its end within the one click, lowering
        // TricksLeft by 1. An unchanged count means the card was turned down, and going on would
        // put the later cards into the wrong tricks.
        if (p.g.TricksLeft != before - 1) throw std::runtime_error(where + " was refused");
    }
    if (p.g.TricksLeft != 0) throw std::runtime_error("play: " + std::to_string(cards.size()) + " cards for 20 tricks");
    if (f.has("tricks")) {
        std::vector<std::string> tricks;
        for (Player pl : AllPlayers) {
            const std::string& c = p.frmPlayScreen.Grid1.cell(pl.number(), 2);
            tricks.push_back(c == " " ? "0" : c);
        }
        EXPECT_EQ(joined(tricks), joined(words(f.take("tricks")))) << "tricks";
    }
    // Tricks Won, Bid, Meld, Points, Set Bid, Sub Total, Game Total of each side.
    const ui::Grid& pad = p.frmScorePad.grdScorePad;
    // The pad mirrors the two sides: columns 2 to 8 run left to right for one and 16 down to 10
    // for the other, so both rows come out in the order listed above.
    const std::pair<const char*, std::array<int, 7>> sides[] = {{"score 13", {2, 3, 4, 5, 6, 7, 8}},
                                                               {"score 24", {16, 15, 14, 13, 12, 11, 10}}};
    for (const auto& [key, cols] : sides) {
        if (!f.has(key)) continue;
        std::vector<std::string> row;
        for (int c : cols) row.push_back(padWord(pad.cell(p.g.HandNumber, c)));
        EXPECT_EQ(joined(row), joined(words(f.take(key)))) << key;
    }
}

void checkBidding(Fixture& f, const std::array<std::string, 4>& hands, int dealer) {
    Table table(hands, dealer);
    Program& p = table.p();
    const std::vector<std::string> actions = f.has("human") ? words(f.take("human")) : std::vector<std::string>{};
    const std::string humanTrump = f.has("human trump") ? f.take("human trump") : "";
    RunHandler(p, [&p] { StartNewHand(p); });
    size_t next = 0;
    // An enabled cmdBid means Player 1 is to act. Once the listed actions are used up he passes,
    // and the limit of 50 turns keeps a bidding that never closes from hanging the test.
    for (int turn = 0; turn < 50 && !p.ended && p.frmBidScreen.cmdBid.enabled; ++turn)
        humanActs(p, next < actions.size() ? actions[next++] : "pass");
    // Actions left over mean the bidding ended earlier than the fixture assumes, so its other
    // expectations describe a different course.
    EXPECT_EQ(next, actions.size()) << "human: only " << next << " of his actions had a turn";

    if (f.has("messages")) {
        std::vector<std::string> shown;
        for (int n : table.messages) shown.push_back(std::to_string(n));
        EXPECT_EQ(joined(shown), joined(words(f.take("messages")))) << "messages";
    }
    for (Player pl : AllPlayers) {
        const std::string key = "bids " + std::to_string(pl.number());
        if (f.has(key)) {
            EXPECT_EQ(joined(bidRow(p, pl.number())), joined(words(f.take(key)))) << key;
        }
    }

    ui::FrmBidScreen& b = p.frmBidScreen;
    if (!humanTrump.empty()) {
        if (!b.SSPanel2.visible) throw std::runtime_error("human trump: Player 1 has not won the bid");
        ui::Button* buttons[4] = {&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds};
        // Dividing by 20 turns a suit base into an index, so the array must keep the order of the
        // bases: a base of 40 gives index 2, btnSpades.
        ui::Button* button = buttons[suitBase(humanTrump) / 20];
        RunHandler(p, [button] { button->onClick(); });
        EXPECT_TRUE(b.mnuMeldScreen().enabled) << "human trump: " << humanTrump << " was refused";
    }
    if (f.has("winner")) {
        const std::string expected = f.take("winner");
        std::string actual = "thrown in";
        // Read after the trump button has been pressed, since the text includes the trump suit, as
        // in "2 52 Hearts". A HighBidder outside 1..4 shows a bid of 0 rather than indexing
        // PlayerBid out of range.
        if (!table.thrownIn) {
            const int w = p.g.HighBidder;
            const bool trumpKnown = b.mnuMeldScreen().enabled;
            actual = std::to_string(w) + " " + std::to_string(w >= 1 && w <= 4 ? p.g.PlayerBid[Player(w)] : 0) + " " +
                     (trumpKnown ? SuitName(p.g.TrumpBase) : "(trump not named)");
        }
        EXPECT_EQ(actual, expected) << "winner";
    }
    checkPlay(f, table);
}

void runFixture(const fs::path& file) {
    Fixture f(file);
    const int dealer = number(f.take("dealer"), "dealer");
    if (dealer < 1 || dealer > 4) throw std::runtime_error("dealer: 1..4");
    std::array<std::string, 4> hands;
    // The dealer and the four hands are required: take throws if one is missing. The remaining
    // keys are optional and are taken by the checks that follow, so left() can only be asked after
    // the last of them.
    for (Player pl : AllPlayers) hands[pl.index()] = f.take("hand " + std::to_string(pl.number()));
    checkMeld(f, hands);
    checkAppraisal(f, hands);
    checkBidding(f, hands, dealer);
    for (const std::string& key : f.left()) ADD_FAILURE() << "\"" << key << "\" is not a key the driver checks";
}

std::vector<std::string> fixtureFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception, which matters because the list is built while tests are registered, outside any
    // test. Directory order is unspecified, so the names are sorted.
    for (const auto& e : fs::directory_iterator(kFolder, ec))
        if (e.path().extension() == ".deal") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct DealFixture : ::testing::TestWithParam<std::string> {};

TEST_P(DealFixture, GivesItsExpectedResults) {
    // Errors in reading or driving a fixture are thrown, and here become a failure that names the
    // file. Mismatches found by EXPECT_EQ before the throw are still reported.
    try {
        runFixture(kFolder / (GetParam() + ".deal"));
    } catch (const std::exception& e) {
        FAIL() << GetParam() << ".deal: " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, DealFixture, ::testing::ValuesIn(fixtureFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique: "a-b.deal" and "a_b.deal" would
                             // both become a_b.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A wrong folder would otherwise leave the driver with nothing to run.
TEST(DealFixtures, TheFolderIsFound) { EXPECT_FALSE(fixtureFiles().empty()) << kFolder; }

}  // namespace
