// Tournaments: the number-of-hands spin, creation and its file byte for byte,
// deletion with the players, players and their names, Start Game, damaged files, and
// a tournament played over two runs of the program to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/cards.h"
#include "core/files.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "fakes/read_only_folder.h"
#include "game/navigation.h"
#include "tournament/tournament_files.h"
#include "tournament/tournament_players.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"
#include "ui/tournament_results.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// Each test starts the program in a folder of its own and then activates the game screen, which
// loads the file lists. A test that puts files on disk afterwards and needs them listed must
// activate the screen again.
struct Started : fake::TestProgram {
    Started() {
        EXPECT_TRUE(startUp());
        RunHandler(p(), [this] { ActivateGameScreen(p()); });
    }
    void click(const std::function<void()>& h) {
        ASSERT_TRUE(h);
        RunHandler(p(), h);
    }
    ui::FrmGameScreen& screen() { return p().frmGameScreen; }
    std::string tournaments() const { return folder + "/Tournaments"; }
    std::string players() const { return folder + "/TournamentPlayers"; }
    std::string lastText() const { return dialogs.boxes.empty() ? "" : dialogs.boxes.back().text; }
    // Setting the count one below and spinning up once lets the spin handler write the
    // tournament's name, which the create handler then uses. For 5000 that is one click instead of
    // 5000.
    void create(int hands) {
        screen().NumberOfHands = hands - 1;
        click(screen().spinNumberOfHands.onUp);
        click(screen().cmdCreateTournament.onClick);
    }
    // The captions are set directly, past the file lists, so tests can also name tournaments and
    // players that do not exist. Assigning inputs replaces any answer left from an earlier call.
    void addPlayer(const std::string& tournament, const std::string& name) {
        screen().txtTournamentName.caption = tournament;
        dialogs.inputs = {name};
        click(screen().cmdAddPlayer.onClick);
    }
    void start(const std::string& tournament, const std::string& player) {
        screen().txtTournamentName.caption = tournament;
        screen().txtPlayersNames.caption = player;
        click(screen().cmdStart.onClick);
    }
};

// A file that cannot be opened gives "" just like an empty one, so whether it exists has to be
// checked separately.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Replaces the whole file. The stream reports nothing when the file is read-only, so a tournament
// the program created must be made writable before this can change it.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A record of `deck` as the file stores it.
std::string record(const std::array<i16, 81>& deck) {
    // Slot 0 of a deck is not stored, so a record is 80 cards x 2 bytes = 160 bytes, low byte
    // first. The cast to unsigned comes before the shift so that the high byte does not depend on
    // the sign.
    std::string r;
    for (int i = 1; i <= 80; ++i) r += char(deck[size_t(i)] & 0xFF), r += char(uint16_t(deck[size_t(i)]) >> 8);
    return r;
}

// GameTotal runs on from hand to hand, 280 and 80 more each time, so a resumed game can be checked
// against the last row: after seven hands 1960 and 560.
ScorePadRow hand(int n) {
    ScorePadRow r;
    r.HandNo = std::to_string(n);
    r.team13 = {.TricksWon = "12", .Bid = "300", .Meld = "250", .Points = "30", .SetBid = "", .SubTotal = "280",
        .GameTotal = std::to_string(280 * n)};
    r.team24 = {.TricksWon = "8", .Bid = " ", .Meld = "60", .Points = "20", .SetBid = "", .SubTotal = "80",
        .GameTotal = std::to_string(80 * n)};
    return r;
}

std::string playerFile(int hands) {
    std::vector<ScorePadRow> rows;
    for (int n = 1; n <= hands; ++n) rows.push_back(hand(n));
    return ScorePadFileText(rows, std::nullopt);
}

}  // namespace

// The count starts at 0, which means no name and nothing to create. Spinning down leaves 0 alone,
// but once a count is chosen it stops at 1, and spinning up stops at 5000.
TEST(NumberOfHands, SpinsBetweenOneAndFiveThousandOnItsOwnCount) {
    Started t;
    ui::FrmGameScreen& s = t.screen();
    t.g().TournamentHands = 25;  // a tournament game behind the screen keeps its count
    t.click(s.spinNumberOfHands.onDown);
    EXPECT_EQ(s.panelNumberOfHands.caption, "0");
    EXPECT_EQ(s.txtTournamentName.caption, "");
    t.click(s.cmdCreateTournament.onClick);
    EXPECT_EQ(t.lastText(), "Specify the Number of Hands to\r\ncreate a Tournament Name!");
    t.click(s.spinNumberOfHands.onUp);
    t.click(s.spinNumberOfHands.onUp);
    EXPECT_EQ(s.panelNumberOfHands.caption, "2");
    EXPECT_EQ(s.txtTournamentName.caption, "Tournament.2");
    t.click(s.spinNumberOfHands.onDown);
    t.click(s.spinNumberOfHands.onDown);
    EXPECT_EQ(s.txtTournamentName.caption, "Tournament.1");
    s.NumberOfHands = 4999;
    t.click(s.spinNumberOfHands.onUp);
    t.click(s.spinNumberOfHands.onUp);
    EXPECT_EQ(s.txtTournamentName.caption, "Tournament.5000");
    EXPECT_EQ(t.g().TournamentHands, 25);
}

TEST(CreateTournament, WritesOneLittleEndianDeckPerHandWhoseDealerHoldsAMarriage) {
    Started t;
    t.g().RegularGame = True;  // a game in progress keeps its deck, dealer and count
    t.g().Deck[1] = 77;
    t.g().Dealer = 3;
    t.g().HandNumber = 5;
    std::vector<int> progress;
    // The pause hook runs inside the create handler, the one moment the bar can be seen moving;
    // afterwards it is back at 0.
    t.events.duringPause = [&] { progress.push_back(t.screen().ProgressBar1.value); };
    t.create(12);
    const std::string path = t.tournaments() + "/Tournament.12";
    const std::string bytes = slurp(path);
    ASSERT_EQ(bytes.size(), 12u * 160u);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        std::array<i16, 81> deck{};
        for (int i = 0; i < 80; ++i) {
            // The bytes are put together by hand so that the layout is tested apart from the
            // program's own reader. Record n starts at 160 x (n - 1): the first card of hand 2 is
            // in bytes 160 and 161.
            const unsigned char lo = (unsigned char)bytes[size_t(160 * (n - 1) + 2 * i)];
            const unsigned char hi = (unsigned char)bytes[size_t(160 * (n - 1) + 2 * i + 1)];
            EXPECT_EQ(hi, 0);  // ids 1..80 fit the low byte of a little-endian number
            deck[size_t(i + 1)] = i16(lo | hi << 8);
        }
        EXPECT_TRUE(IsPermutation(deck));
        // The deal goes round the table, so the dealer of hand n is (n - 1) % 4 + 1: hand 1 has
        // player 1, hand 4 player 4, hand 5 player 1 again. The deck has to suit that dealer.
        EXPECT_TRUE(DealerHoldsMarriage(deck, Player((n - 1) % 4 + 1)));
        std::array<i16, 81> read{};
        ASSERT_TRUE(ReadTournamentRecord(path, n, read));
        EXPECT_EQ(read, deck);
    }
    const fs::perms perms = fs::status(path).permissions();
    // The finished file is read-only for everyone, which tests that damage or replace it have to
    // allow for.
    EXPECT_EQ(perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(t.screen().ProgressBar1.value, 0);
    EXPECT_EQ(t.screen().ProgressBar1.max, 12);
    EXPECT_TRUE(t.screen().enabled);
    EXPECT_EQ(t.screen().filTournamentName.items, std::vector<std::string>{"Tournament.12"});
    // Creation shuffles many decks, and none of them may pass through the game that is still open
    // behind the screen.
    EXPECT_EQ(t.g().Deck[1], 77);
    EXPECT_EQ(t.g().Dealer, 3);
    EXPECT_EQ(t.g().HandNumber, 5);
    EXPECT_EQ(t.g().TournamentHands, 0);

    // Twice: refused, the name emptied, the file as it was.
    t.create(12);
    EXPECT_EQ(t.lastText(), "Tournament already exists.");
    EXPECT_EQ(t.screen().txtTournamentName.caption, "");
    EXPECT_EQ(slurp(path), bytes);
}

TEST(CreateTournament, FiveThousandHandsMoveTheBarInSteps) {
    Started t;
    std::vector<int> progress;
    t.events.duringPause = [&] { progress.push_back(t.screen().ProgressBar1.value); };
    t.create(5000);
    EXPECT_EQ(fs::file_size(t.tournaments() + "/Tournament.5000"), 5000u * 160u);
    // Twelve hands gave a pause each; 5000 must give between 20 and 30. The check is an ASSERT
    // because back() below needs a value that is not there in an empty list.
    ASSERT_GE(progress.size(), 20u);
    EXPECT_LE(progress.size(), 30u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 5000);
    EXPECT_EQ(CheckTournamentFile(t.tournaments() + "/Tournament.5000", 5000), "");
}

// Checks the order of refusals first: no name selected, then a name without a file. Only after
// those does the question appear, and No must leave everything in place.
TEST(DeleteTournament, TakesItsPlayersAndOnlyThem) {
    Started t;
    t.click(t.screen().cmdDeleteTournament.onClick);
    EXPECT_EQ(t.lastText(), "Click on a Tournament Name.");
    t.screen().txtTournamentName.caption = "Tournament.3";
    t.click(t.screen().cmdDeleteTournament.onClick);
    EXPECT_EQ(t.lastText(), "Cannot Delete a Tournament\r\nwhich has not been created.");
    t.create(3);
    // Ann.30 begins like a player of Tournament.3 and Ann.4 shares a name with one. Both must
    // survive, so the whole number after the dot has to match.
    for (const char* f : {"Ann.3", "Bob.3", "Ann.4", "Ann.30"}) put(t.players() + "/" + f, "");
    t.dialogs.answers = {platform::AnswerNo};
    t.click(t.screen().cmdDeleteTournament.onClick);
    EXPECT_EQ(t.lastText(),
              "If you delete this Tournament,\r\nall associated Players will\r\nalso be removed.\r\n\nDelete Tournament.3?");
    EXPECT_TRUE(fs::exists(t.tournaments() + "/Tournament.3"));
    t.screen().txtPlayersNames.caption = "Bob.3";
    // The one queued No is used up, and with nothing queued the question counts as answered with
    // Yes.
    t.click(t.screen().cmdDeleteTournament.onClick);
    EXPECT_FALSE(fs::exists(t.tournaments() + "/Tournament.3"));
    EXPECT_EQ(ListFiles(t.players(), "*.*"), (std::vector<std::string>{"Ann.30", "Ann.4"}));
    EXPECT_EQ(t.screen().txtTournamentName.caption, "");
    EXPECT_EQ(t.screen().txtPlayersNames.caption, "");
    EXPECT_EQ(t.screen().filPlayersNames.items, (std::vector<std::string>{"Ann.30", "Ann.4"}));
    EXPECT_TRUE(t.screen().filTournamentName.items.empty());
}

// A player left behind would belong to the next tournament of this number of hands, so
// the players go first and the tournament only once they are gone.
TEST(DeleteTournament, ThatFailsSaysWhatWasLeftAndLeavesNoPlayerWithoutItsTournament) {
    Started t;
    t.create(3);
    for (const char* f : {"Ann.3", "Bob.3", "Ann.4"}) put(t.players() + "/" + f, "");
    t.screen().txtTournamentName.caption = "Tournament.3";
    {
        // On POSIX systems deleting a file needs write permission on its folder, not on the file,
        // so locking the folder makes the deletion fail. The block ends the lock before the next
        // attempt.
        fake::ReadOnlyFolder readOnly(t.players());
        t.click(t.screen().cmdDeleteTournament.onClick);
    }
    EXPECT_EQ(t.lastText(),
              "The tournament Tournament.3 was not deleted, because these of its players could not be:\r\n"
              "Ann.3: Permission denied\r\nBob.3: Permission denied\r\n\r\n"
              "The tournament and these players are still there.");
    EXPECT_TRUE(fs::exists(t.tournaments() + "/Tournament.3"));
    EXPECT_EQ(ListFiles(t.players(), "*.*"), (std::vector<std::string>{"Ann.3", "Ann.4", "Bob.3"}));
    // The name stays selected after a failure, so the next click can try the same tournament
    // again.
    EXPECT_EQ(t.screen().txtTournamentName.caption, "Tournament.3");

    // The players go; the tournament that cannot be deleted stays as it was, read-only.
    {
        // Now the players can go and the tournament cannot. That half-done state is harmless to
        // later tournaments, and the message has to say which part was done.
        fake::ReadOnlyFolder readOnly(t.tournaments());
        t.click(t.screen().cmdDeleteTournament.onClick);
    }
    EXPECT_EQ(t.lastText(),
              "The tournament Tournament.3 could not be deleted:\r\nPermission denied.\r\n\r\nIts players were deleted.");
    EXPECT_EQ(ListFiles(t.players(), "*.*"), std::vector<std::string>{"Ann.4"});
    EXPECT_EQ(t.screen().filPlayersNames.items, std::vector<std::string>{"Ann.4"});
    EXPECT_TRUE(fs::exists(t.tournaments() + "/Tournament.3"));
    // A failed deletion must not leave the file writable, since its decks are meant to stay as
    // created.
    EXPECT_EQ(fs::status(t.tournaments() + "/Tournament.3").permissions() & fs::perms::owner_write, fs::perms::none);
    t.click(t.screen().cmdDeleteTournament.onClick);
    EXPECT_FALSE(fs::exists(t.tournaments() + "/Tournament.3"));

    // A player too.
    t.screen().txtPlayersNames.caption = "Ann.4";
    {
        // The same rule for a single player: when the file cannot be removed, both it and the
        // selected name remain.
        fake::ReadOnlyFolder readOnly(t.players());
        t.click(t.screen().cmdDeletePlayer.onClick);
    }
    EXPECT_EQ(t.lastText(),
              "The player Ann.4 could not be deleted:\r\nPermission denied.\r\n\r\nThe player's file is still there.");
    EXPECT_TRUE(fs::exists(t.players() + "/Ann.4"));
    EXPECT_EQ(t.screen().txtPlayersNames.caption, "Ann.4");
}

TEST(TournamentPlayers, AreAddedByARuledNameOncePerTournament) {
    Started t;
    t.click(t.screen().cmdAddPlayer.onClick);
    EXPECT_EQ(t.lastText(), "First select a Tournament name.");
    t.addPlayer("Tournament.25", "Ann");
    EXPECT_EQ(t.lastText(), "Create a Tournament first,\r\nthen add players.");
    t.create(25);
    t.create(10);
    // The count of boxes is kept because lastText alone cannot show that a click was silent.
    const size_t boxes = t.dialogs.boxes.size();
    t.addPlayer("Tournament.25", "Ann Lee 2");
    EXPECT_EQ(t.dialogs.boxes.size(), boxes);
    EXPECT_EQ(slurp(t.players() + "/Ann Lee 2.25"), "");
    EXPECT_EQ(t.screen().txtPlayersNames.caption, "Ann Lee 2.25");
    EXPECT_EQ(t.screen().filPlayersNames.fileName(), "Ann Lee 2.25");
    t.addPlayer("Tournament.25", "");  // an empty answer or Cancel: nothing, silently
    t.screen().txtTournamentName.caption = "Tournament.25";
    t.click(t.screen().cmdAddPlayer.onClick);
    EXPECT_EQ(t.dialogs.boxes.size(), boxes);
    t.addPlayer("Tournament.25", "Ann");
    // Names differing only in letter case count as the same player of a tournament, while the same
    // name in another tournament is a separate player with a separate file.
    t.addPlayer("Tournament.25", "ANN");
    EXPECT_EQ(t.lastText(), "Tournament Player already exists.");
    t.addPlayer("Tournament.10", "Ann");
    EXPECT_TRUE(fs::exists(t.players() + "/Ann.10"));

    const auto before = ListFiles(t.players(), "*.*");
    // Letters, digits and spaces passed above as "Ann Lee 2". Refused here are dots, hyphens,
    // bytes beyond ASCII, path separators, drive colons, tabs, wildcards, blanks alone, and names
    // that Windows reserves for devices, in any letter case.
    for (const char* bad : {"Ann.Lee", "Zo\xc3\xab", "Ann-Lee", "../Ann", "a/b", "a\\b", "C:x", "CON", "nul",
                                  "Com1", "   ", "tab\tname", "Ann*"}) {
        SCOPED_TRACE(bad);
        t.addPlayer("Tournament.25", bad);
        EXPECT_EQ(t.lastText(), "Invalid Player Name.\r\nRe-enter the Name.");
    }
    // The limit is tested on both sides: 65 letters are refused with a message of their own, 64
    // are accepted. The accepted file is removed again so that the list can be compared with the
    // one taken before.
    t.addPlayer("Tournament.25", std::string(65, 'a'));
    EXPECT_EQ(t.lastText(), "That name is too long: a player's name has at most 64 letters.\r\nRe-enter the Name.");
    t.addPlayer("Tournament.25", std::string(64, 'a'));
    EXPECT_TRUE(fs::exists(t.players() + "/" + std::string(64, 'a') + ".25"));
    fs::remove(t.players() + "/" + std::string(64, 'a') + ".25");
    EXPECT_EQ(ListFiles(t.players(), "*.*"), before);
    // A name such as "../Ann" that got through would have put its file here, one level above the
    // players.
    EXPECT_TRUE(ListFiles(t.folder, "*.*").empty());
}

// The player's tournament does not exist here, and deleting the player does not need it.
TEST(TournamentPlayers, AreDeletedAfterTheQuestion) {
    Started t;
    t.click(t.screen().cmdDeletePlayer.onClick);
    EXPECT_EQ(t.lastText(), "Click on a Players Name.");
    put(t.players() + "/Ann.3", "");
    t.screen().txtPlayersNames.caption = "Ann.3";
    t.dialogs.answers = {platform::AnswerNo, platform::AnswerYes};
    t.click(t.screen().cmdDeletePlayer.onClick);
    EXPECT_EQ(t.lastText(), "Delete Player Ann.3?");
    EXPECT_TRUE(fs::exists(t.players() + "/Ann.3"));
    t.click(t.screen().cmdDeletePlayer.onClick);
    EXPECT_FALSE(fs::exists(t.players() + "/Ann.3"));
    EXPECT_EQ(t.screen().txtPlayersNames.caption, "");
}

// Seven saved hands mean that hand 8 comes next. Its dealer is (8 - 1) % 4 + 1 = 4 and its deck is
// record 8 of the tournament file, so the deals continue exactly where the player stopped.
TEST(StartTournament, ResumesAtTheHandAfterTheLastOneSaved) {
    Started t;
    t.create(25);
    put(t.players() + "/Ann.25", playerFile(7));
    t.click(t.screen().cmdStart.onClick);
    EXPECT_EQ(t.lastText(), "You must select both Tournament\r\nand Player Names.");
    t.start("Tournament.25", "Ann.25");
    const GameState& g = t.g();
    EXPECT_EQ(t.dialogs.boxes.back().text, "Beginning Hand  8 of  25");
    EXPECT_EQ(g.TournamentGame, True);
    EXPECT_EQ(g.RegularGame, False);
    EXPECT_EQ(g.TournamentName, "Tournament.25");
    EXPECT_EQ(g.TournamentPlayerFile, "Ann.25");
    EXPECT_EQ(g.TournamentHands, 25);
    // HandNumber counts finished hands, so it is still 7 while hand 8 is being bid.
    EXPECT_EQ(g.HandNumber, 7);
    EXPECT_EQ(g.GameTotal13, 280 * 7);
    EXPECT_EQ(g.GameTotal24, 80 * 7);
    EXPECT_EQ(g.Dealer, 4);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(ReadScorePadRow(t.p().frmScorePad.grdScorePad, n), hand(n));
    std::array<i16, 81> record8{};
    ASSERT_TRUE(ReadTournamentRecord(t.tournaments() + "/Tournament.25", 8, record8));
    EXPECT_EQ(g.Deck, record8);
    EXPECT_TRUE(t.p().frmBidScreen.visible);
    EXPECT_FALSE(t.screen().visible);
    EXPECT_FALSE(t.p().frmScorePad.findMenu("mnuSaveGame")->enabled);
    EXPECT_FALSE(t.p().frmScorePad.findMenu("mnuViewScorePad")->enabled);
    EXPECT_EQ(t.p().frmBidScreen.statusBar.panels[2], "Player:  Ann");
}

TEST(StartTournament, RefusesAnotherTournamentsPlayerAndACompletedOne) {
    Started t;
    t.create(10);
    put(t.players() + "/Ann.25", "");
    put(t.players() + "/Bob.10", playerFile(10));
    t.start("Tournament.10", "Ann.25");
    EXPECT_EQ(t.lastText(), "Player is not associated with\r\nthe selected Tournament.");
    t.start("Tournament.10", "Bob.10");
    EXPECT_EQ(t.lastText(), "You have already completed\r\nyour Tournament.");
    EXPECT_EQ(t.g().TournamentGame, False);
    EXPECT_EQ(t.g().HandNumber, 0);
    // Bob's ten rows were read to find out that he is done, but a refused start must not leave
    // them on the score pad.
    EXPECT_EQ(t.p().frmScorePad.grdScorePad.cell(1, 0), " ");
    EXPECT_TRUE(t.screen().visible);
}

TEST(StartTournament, DamagedFilesGetAClearMessageAndChangeNothing) {
    std::array<i16, 81> notADeck{};
    // Card 80 is replaced by a second 1. Each id is still between 1 and 80, so checking the range
    // would not notice; only a check for a permutation does.
    for (int i = 1; i <= 80; ++i) notADeck[size_t(i)] = i16(i == 80 ? 1 : i);
    const struct {
        const char* name;
        std::function<void(const std::string& tournament, const std::string& player)> damage;
        const char* says;
    } cases[] = {
        {"tournament one byte short", [](auto& tf, auto&) { fs::resize_file(tf, 4 * 160 - 1); }, "bytes long"},
        {"tournament missing a record", [](auto& tf, auto&) { fs::resize_file(tf, 3 * 160); }, "bytes long"},
        {"record not a permutation",
         [&](auto& tf, auto&) {
             std::string b = slurp(tf);
             // Offset 160 is the start of the second record, hence "hand 2" in the message.
             b.replace(160, 160, record(notADeck));
             put(tf, b);
         },
         "hand 2 is not a deck"},
        {"tournament file gone", [](auto& tf, auto&) { fs::remove(tf); }, "missing"},
        {"player file with more lines than hands", [](auto&, auto& pf) { put(pf, playerFile(5)); }, "more hands"},
        {"player file with a damaged line", [](auto&, auto& pf) { put(pf, playerFile(2) + "\"3\",\"x\"\r\n"); },
         "line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started t;
        t.create(4);
        const std::string tf = t.tournaments() + "/Tournament.4", pf = t.players() + "/Ann.4";
        put(pf, playerFile(1));
        // Created tournaments are read-only, and the cases that rewrite or resize the file would
        // otherwise fail to damage it.
        fs::permissions(tf, fs::perms::owner_write, fs::perm_options::add);
        c.damage(tf, pf);
        // Taken after the damage and before the start, so the comparison at the end shows that a
        // refused start repairs or rewrites nothing.
        const std::string tBytes = fs::exists(tf) ? slurp(tf) : "", pBytes = slurp(pf);
        t.g().RegularGame = True;  // a regular game in progress stays as it was
        t.g().HandNumber = 3;
        t.start("Tournament.4", "Ann.4");
        EXPECT_NE(t.lastText().find(c.says), std::string::npos) << t.lastText();
        EXPECT_EQ(t.g().TournamentGame, False);
        EXPECT_EQ(t.g().RegularGame, True);
        EXPECT_EQ(t.g().HandNumber, 3);
        EXPECT_FALSE(t.p().frmBidScreen.visible);
        EXPECT_EQ(fs::exists(tf) ? slurp(tf) : "", tBytes);
        EXPECT_EQ(slurp(pf), pBytes);
    }
}

// HandNumber 2 proves that the player's file was found and read under the other spelling, not
// merely that the start was allowed.
TEST(StartTournament, AFileNameInOddLetterCaseIsTheSameFile) {
    Started t;
    t.create(6);
    put(t.players() + "/Ann.6", playerFile(2));
    t.start("TOURNAMENT.6", "ann.6");
    EXPECT_EQ(t.g().HandNumber, 2);
    EXPECT_EQ(t.g().TournamentGame, True);
}

// Player files copied in from elsewhere, with names the program would never give: each
// the list shows plays, saves after its hand, counts in the results and deletes.
TEST(TournamentPlayers, EveryNameTheListShowsPlaysSavesAndDeletes) {
    // These names hold wildcards, colons and other characters that Add Player refuses, and the
    // last is 242 characters long, far over its limit of 64. Each file has to be used by its exact
    // name, not as a pattern or a drive.
    for (const std::string& name : std::vector<std::string>{"Ann:1.4", "Bo?.4", "C*.4", "<D>.4", "E|F.4",
                                                            std::string(240, 'g') + ".4"}) {
        SCOPED_TRACE(name);
        Started t;
        t.create(4);
        put(t.players() + "/" + name, playerFile(1));
        // The file was written after the program started, so the screen is activated again to list
        // it.
        RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
        ASSERT_EQ(t.screen().filPlayersNames.items, std::vector<std::string>{name});
        t.start("Tournament.4", name);
        ASSERT_EQ(t.g().HandNumber, 1);
        fake::HandDriver d(t, 6);
        ASSERT_TRUE(d.playHand());
        EXPECT_EQ(t.lastText(), "Saving your Tournament: " + name);
        // The saved file must equal the score pad with both rows, the one restored at the start
        // and the hand just played.
        EXPECT_EQ(slurp(t.players() + "/" + name),
                  ScorePadFileText(ScorePadRows(t.p().frmScorePad.grdScorePad, 2), std::nullopt));
        ui::FrmTournamentResults& r = t.p().frmTournamentResults;
        t.click(t.screen().findMenu("mnuTournamentResults")->onClick);
        r.filTournamentName1.listIndex = 0;
        t.click(r.filTournamentName1.onClick);
        t.click(r.cmdShowResults.onClick);
        EXPECT_EQ(r.Grid1.cell(1, 1), "2");
        t.screen().txtPlayersNames.caption = name;
        t.click(t.screen().cmdDeletePlayer.onClick);
        EXPECT_EQ(t.lastText(), "Delete Player " + name + "?");
        EXPECT_FALSE(fs::exists(t.players() + "/" + name));
    }
}

// A saved result is final: were the deal open to replay, a player could improve it with knowledge
// of the cards. Next Hand is therefore the way on, with Replay and Undo disabled.
TEST(TournamentScenario, ADealCannotBeReplayedOnceItsResultIsSaved) {
    Started t;
    t.create(3);
    t.addPlayer("Tournament.3", "Ann");
    t.start("Tournament.3", "Ann.3");
    fake::HandDriver d(t, 3);
    ASSERT_TRUE(d.playHand());
    ui::FrmPlayScreen& s = t.p().frmPlayScreen;
    EXPECT_TRUE(s.mnuNextHand().enabled);
    EXPECT_FALSE(s.mnuReplay().enabled);
    EXPECT_FALSE(s.mnuUndo().enabled);
    // Not even a click that reaches the handler retakes the deal.
    const std::string saved = slurp(t.players() + "/Ann.3");
    // Enabling the menu by force shows that the handler itself refuses, so the rule does not hang
    // on the menu's state alone.
    s.mnuReplay().enabled = true;
    t.click(s.mnuReplay().onClick);
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(t.g().TricksLeft, 0);
    EXPECT_EQ(slurp(t.players() + "/Ann.3"), saved);
}

TEST(TournamentScenario, TwelveHandsOverTwoRunsOfTheProgram) {
    // The second program works in a new folder, so both files are carried over in these strings,
    // read before the first program is destroyed.
    std::string tournament, ann;
    {
        Started t;
        t.create(12);
        t.addPlayer("Tournament.12", "Ann");
        t.addPlayer("Tournament.12", "Bob");
        ASSERT_TRUE(fs::exists(t.players() + "/Bob.12"));
        t.start("Tournament.12", "Ann.12");
        EXPECT_EQ(t.lastText(), "Beginning Hand  1 of  12");
        fake::HandDriver d(t, 3);
        for (int h = 1; h <= 7; ++h) {
            SCOPED_TRACE(h);
            EXPECT_EQ(t.g().Dealer, (h - 1) % 4 + 1);
            ASSERT_TRUE(d.playHand());
            EXPECT_EQ(t.dialogs.boxes.back().text, "Saving your Tournament: Ann.12");
            const std::string saved = slurp(t.players() + "/Ann.12");
            // After hand h the file must hold exactly h rows, so stopping at any point between
            // hands loses nothing.
            EXPECT_EQ(saved, ScorePadFileText(ScorePadRows(t.p().frmScorePad.grdScorePad, h), std::nullopt));
            // No next hand after the seventh: the first run ends between hands, with seven results
            // saved and hand 8 not yet dealt.
            if (h < 7) {
                ASSERT_TRUE(d.nextHand());
            }
        }
        tournament = slurp(t.tournaments() + "/Tournament.12");
        ann = slurp(t.players() + "/Ann.12");
    }
    Started t;  // quit and started again
    put(t.tournaments() + "/Tournament.12", tournament);
    put(t.players() + "/Ann.12", ann);
    RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
    t.start("Tournament.12", "Ann.12");
    EXPECT_EQ(t.lastText(), "Beginning Hand  8 of  12");
    EXPECT_EQ(t.g().Dealer, 4);
    std::array<i16, 81> record8{};
    ASSERT_TRUE(ReadTournamentRecord(t.tournaments() + "/Tournament.12", 8, record8));
    EXPECT_EQ(t.g().Deck, record8);
    fake::HandDriver d(t, 4);
    // The second run plays hands 8 to 12. After the last one no next hand is asked for, as the
    // tournament is complete and the menu for it must be disabled.
    for (int h = 8; h <= 12; ++h) {
        SCOPED_TRACE(h);
        ASSERT_TRUE(d.playHand());
        if (h < 12) {
            ASSERT_TRUE(d.nextHand());
        }
    }
    EXPECT_EQ(t.dialogs.boxes.back().text, "Your Tournament Game is Complete.");
    EXPECT_FALSE(t.p().frmPlayScreen.findMenu("mnuNextHand")->enabled);
    ScorePadFileRead read = ReadScorePadFile(t.players() + "/Ann.12", false);
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->rows.size(), 12u);
    // Rows count from 0, so index 11 is hand 12. Its game total must agree with the running game,
    // which shows that the totals carried over from the first run went on adding up.
    EXPECT_EQ(read.file->rows[11].HandNo, "12");
    EXPECT_EQ(CellNumber(read.file->rows[11].team13.GameTotal), t.g().GameTotal13);
    t.click(t.p().frmPlayScreen.findMenu("mnuGameSelection")->onClick);
    t.start("Tournament.12", "Ann.12");
    EXPECT_EQ(t.lastText(), "You have already completed\r\nyour Tournament.");
}
