// A hand dealt and not yet scored, kept beside the tournament player's file from its deal
// on (and beside a regular game's recovery copy at the session's end): its file reads
// back as it was written and refuses what is not one; a tournament's is kept after every
// action, goes once the player's file holds the hand and with the player; and a hand
// scored that the player's file missed is added to it at the next Start Game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/files.h"
#include "core/game_log.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "fakes/read_only_folder.h"
#include "game/navigation.h"
#include "storage/unfinished_hand.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// A tournament of four hands with Ann at its first deal.
struct TournamentAnn : fake::TestProgram {
    TournamentAnn() {
        EXPECT_TRUE(startUp());
        RunHandler(p(), [this] { ActivateGameScreen(p()); });
        ui::FrmGameScreen& gs = p().frmGameScreen;
        gs.NumberOfHands = 3;
        RunHandler(p(), gs.spinNumberOfHands.onUp);
        RunHandler(p(), gs.cmdCreateTournament.onClick);
        fake::BeginTournamentPlayer(*this, "Tournament.4", "Ann");
    }
    fake::HandDriver d{*this, 6};
    std::string record() { return TournamentHandPath(p(), "Ann.4"); }
    std::string playerFile() const { return folder + "/TournamentPlayers/Ann.4"; }
    std::optional<UnfinishedHand> kept() {
        std::string why;
        std::optional<UnfinishedHand> h = ReadUnfinishedHand(record(), &why);
        EXPECT_TRUE(why.empty()) << why;
        return h;
    }
    // `cards` of Player 1's cards, each the first he may play.
    void playCards(int cards) {
        for (int i = 0; i < cards; ++i) d.click(p().frmPlayScreen.imgObject[d.legalSlots().front()].onClick);
    }
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(UnfinishedHandFile, ReadsBackAsItWasWrittenAndRefusesWhatIsNotOne) {
    TournamentAnn t;
    ASSERT_TRUE(t.d.bid());
    t.d.meld();
    t.playCards(3);
    const UnfinishedHand h = UnfinishedHandOf(t.p());
    ASSERT_GE(h.log.actions.size(), 12u);
    const std::string text = UnfinishedHandText(h);
    EXPECT_EQ(ParseUnfinishedHand(text), h);
    UnfinishedHand scored = h;
    scored.scored = ReadScorePadRow(t.p().frmScorePad.grdScorePad, 1);
    scored.scored->HandNo = "1";
    EXPECT_EQ(ParseUnfinishedHand(UnfinishedHandText(scored)), scored);
    UnfinishedHand replay = h;  // a Replay's play, with its bidding's generators
    replay.replayFrom = 10;
    replay.biddingFairSampler = std::array<uint64_t, 4>{1, 2, 3, 4};
    replay.biddingExpertSampler = std::array<uint64_t, 4>{5, 6, 7, UINT64_MAX};
    EXPECT_EQ(ParseUnfinishedHand(UnfinishedHandText(replay)), replay);

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = text;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const std::string firstCard = "player1=" + std::to_string(h.log.dealt[Player1][1]) + " ";
    const std::string secondCard = std::to_string(h.log.dealt[Player1][2]) + " ";
    const struct {
        const char* damage;
        std::string text;
    } kDamaged[] = {
        {"no dealer", replaced("dealer=" + std::to_string(h.log.dealer) + "\n", "")},
        {"a second hand number", "hand=2\n" + text},
        {"a card twice", replaced(secondCard, std::to_string(h.log.dealt[Player1][1]) + " ")},
        {"nineteen cards", replaced(firstCard, "player1=")},
        {"a card that is none", replaced(firstCard, "player1=81 ")},
        {"an action short", text + "action=5 1 7 0\n"},
        {"an action of no kind", text + "action=40 1 7 0 0 0\n"},
        {"a seat past four", text + "action=5 5 7 0 0 0\n"},
        {"a line of no key", text + "what is this\n"},
        {"a key not ours", text + "colour=red\n"},
        {"a score that is no row", text + "scored=\"1\",\"x\"\n"},
        {"a Replay that keeps more than the log", text + "replay=500\n"},
        {"a Replay of no actions", text + "replay=0\n"},
        {"nothing", ""},
    };
    for (const auto& d : kDamaged) {
        std::string why;
        EXPECT_FALSE(ParseUnfinishedHand(d.text, &why)) << d.damage;
        EXPECT_FALSE(why.empty()) << d.damage;
    }
}

TEST(TournamentHandLeftUnfinished, IsKeptFromItsDealAfterEveryActionUntilThePlayersFileHoldsIt) {
    TournamentAnn t;
    // Dealt: his cards are on the table before he has done anything.
    ASSERT_TRUE(fs::exists(t.record()));
    EXPECT_EQ(t.kept(), UnfinishedHandOf(t.p()));
    EXPECT_EQ(t.kept()->log.handNumber, 1);
    EXPECT_TRUE(t.kept()->log.tournament);
    ASSERT_TRUE(t.d.bid());
    t.d.meld();
    for (int card = 0; card < 5; ++card) {
        t.playCards(1);
        EXPECT_EQ(t.kept(), UnfinishedHandOf(t.p())) << "after card " << card;
    }
    // Hidden from every list of players.
    EXPECT_EQ(ListFiles(t.folder + "/TournamentPlayers", "*.*"), std::vector<std::string>{"Ann.4"});
    ASSERT_TRUE(t.d.play());
    EXPECT_FALSE(fs::exists(t.record()));  // the player's file holds it
    EXPECT_EQ(ReadScorePadFile(t.playerFile(), false).file->rows.size(), 1u);
    ASSERT_TRUE(t.d.nextHand());
    EXPECT_EQ(t.kept()->log.handNumber, 2);
    // A player deleted takes his unfinished hand with him.
    t.d.click(t.p().frmPlayScreen.mnuGameSelection().onClick);
    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    gs.txtPlayersNames.caption = "Ann.4";
    t.dialogs.answers = {platform::AnswerYes};
    t.d.click(gs.cmdDeletePlayer.onClick);
    EXPECT_FALSE(fs::exists(t.playerFile()));
    EXPECT_FALSE(fs::exists(t.record()));
}

// The hand was scored but its save failed (the folder could not be written meanwhile): the
// hand is not dealt again at the next Start Game; its row is added to the player's file.
TEST(TournamentHandLeftUnfinished, ScoredButMissingFromThePlayersFileIsAddedToItAtTheNextStart) {
    TournamentAnn t;
    std::unique_ptr<fake::ReadOnlyFolder> readOnly;
    t.dialogs.onBox = [&](const fake::Box& b) {
        if (b.text == "Saving your Tournament: Ann.4" && !readOnly)
            readOnly = std::make_unique<fake::ReadOnlyFolder>(t.folder + "/TournamentPlayers");
    };
    ASSERT_TRUE(t.d.playHand());
    readOnly.reset();
    t.dialogs.onBox = nullptr;
    EXPECT_NE(t.dialogs.texts().back().find("the next Start Game adds this one"), std::string::npos);
    EXPECT_EQ(slurp(t.playerFile()), "");
    const ScorePadRow row = ReadScorePadRow(t.p().frmScorePad.grdScorePad, 1);
    ASSERT_TRUE(t.kept()->scored);
    EXPECT_EQ(*t.kept()->scored, row);

    t.d.click(t.p().frmPlayScreen.mnuGameSelection().onClick);
    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    gs.txtTournamentName.caption = "Tournament.4";
    gs.txtPlayersNames.caption = "Ann.4";
    t.dialogs.boxes.clear();
    t.d.click(gs.cmdStart.onClick);
    const std::vector<std::string> said = t.dialogs.texts();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "Your hand 1 was played to its end when the program last ended: its score is saved now.");
    EXPECT_EQ(said[1], "Beginning Hand  2 of  4");
    EXPECT_EQ(ReadScorePadFile(t.playerFile(), false).file->rows, std::vector<ScorePadRow>{row});
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(t.kept()->log.handNumber, 2);  // the next deal, kept in its turn
}

namespace {

// Where a hand stands: its log and the table's state of play.
struct Standing {
    std::vector<HandAction> actions;
    PerPlayer<CardTable> hands;
    i16 tricksLeft = 0, trickLeader = 0;
    bool operator==(const Standing&) const = default;
};
Standing standingOf(const Program& p) {
    return {p.log.hand.actions, p.g.HandCards, p.g.TricksLeft, p.g.TrickLeader};
}

// Ann's first hand: bid as the driver's seed has it, then Player 1's first playable card
// each time, `cards` times (all twenty: to the end), in a program of its own.
ScorePadRow straightThrough(Standing* atFive) {
    TournamentAnn t;
    EXPECT_TRUE(t.d.bid());
    t.d.meld();
    t.playCards(5);
    if (atFive) *atFive = standingOf(t.p());
    t.playCards(15);
    EXPECT_EQ(t.g().HandNumber, 1);
    return ReadScorePadRow(t.p().frmScorePad.grdScorePad, 1);
}

}  // namespace

// The window closed in the middle of a tournament hand: at the next Start Game it goes on
// from the card where it was left, and ends as it would have ended played straight through.
TEST(TournamentHandLeftUnfinished, GoesOnAtTheNextStartFromWhereItWasLeftAndEndsAsPlayedStraight) {
    Standing straight;
    const ScorePadRow straightRow = straightThrough(&straight);
    TournamentAnn t;
    ASSERT_TRUE(t.d.bid());
    t.d.meld();
    t.playCards(5);
    const Standing left = standingOf(t.p());
    EXPECT_EQ(left, straight);
    RunHandler(t.p(), [&] { CloseAllScreens(t.p()); });  // nothing asks
    ASSERT_TRUE(t.p().ended);

    fake::TestProgram again;  // the program started again on the same files
    for (const char* folder : {"/Tournaments", "/TournamentPlayers"})
        fs::copy(t.folder + folder, again.folder + folder, fs::copy_options::recursive);
    ASSERT_TRUE(again.startUp());
    ui::FrmGameScreen& gs = again.p().frmGameScreen;
    RunHandler(again.p(), [&] { ActivateGameScreen(again.p()); });
    gs.txtTournamentName.caption = "Tournament.4";
    gs.txtPlayersNames.caption = "Ann.4";
    again.dialogs.boxes.clear();
    RunHandler(again.p(), gs.cmdStart.onClick);
    const std::vector<std::string> said = again.dialogs.texts();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "Beginning Hand  1 of  4");
    EXPECT_EQ(said[1], "Your hand 1 was left unfinished: it goes on from where it was left.");
    EXPECT_EQ(standingOf(again.p()), left);  // not dealt again: the same cards, the same card to play
    EXPECT_TRUE(again.p().frmPlayScreen.visible);
    EXPECT_TRUE(again.p().frmPlayScreen.enabled);
    fake::HandDriver d(again, 6);
    for (int card = 0; card < 15; ++card) d.click(again.p().frmPlayScreen.imgObject[d.legalSlots().front()].onClick);
    ASSERT_EQ(again.g().HandNumber, 1);
    EXPECT_EQ(ReadScorePadRow(again.p().frmScorePad.grdScorePad, 1), straightRow);
    EXPECT_EQ(ReadScorePadFile(again.folder + "/TournamentPlayers/Ann.4", false).file->rows,
              std::vector<ScorePadRow>{straightRow});
    EXPECT_FALSE(fs::exists(TournamentHandPath(again.p(), "Ann.4")));
}
