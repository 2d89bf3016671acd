// Saved games: the file byte for byte, Save, Open, Delete, the players list's Load,
// damaged files and names that would leave their folder; and a game saved, the
// program started again, the game opened and played on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "fakes/read_only_folder.h"
#include "game/navigation.h"
#include "scoring/score_pad.h"
#include "storage/saved_games.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/players_list.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// Starts the program against the fake platform before a test body runs. The constructor uses
// EXPECT because gtest's ASSERT macros return from the function, which a constructor does not
// allow; a failed start is reported and the test goes on.
struct Started : fake::TestProgram {
    Started() { EXPECT_TRUE(startUp()); }
    // Calling an empty std::function would throw, so a control with no handler fails here instead.
    // The ASSERT returns from click alone, and the test that called it carries on.
    void click(const std::function<void()>& h) {
        ASSERT_TRUE(h);
        RunHandler(p(), h);
    }
    void menu(ui::Form& f, const char* name) { click(f.findMenu(name)->onClick); }
    std::string games() const { return folder + "/RegularGamePlayers"; }
    std::string players() const { return folder + "/TournamentPlayers"; }
    ui::Grid& pad() { return p().frmScorePad.grdScorePad; }
    ui::FrmGameScreen& screen() { return p().frmGameScreen; }
};

// Read in binary so that CR LF pairs reach the comparison as they are on disk. A file that cannot
// be opened reads as an empty string, not as a failure.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Binary mode keeps the line endings as given. The stream is a temporary, so the file is flushed
// and closed when the statement ends and the program can read it straight after. The folder must
// already exist.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Lists folders as well as files, at any depth. Directory iteration has no fixed order, hence the
// sort. Equal lists mean that nothing was added or removed, not that no file was rewritten.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Hand n: players 1 and 3 made 300 (their totals 300 n); players 2 and 4 defended,
// kept " " in their Bid cell, and were set (an empty and a "Yes" Set Bid cell).
ScorePadRow hand(int n) {
    ScorePadRow r;
    r.HandNo = std::to_string(n);
    // Meld 250 and points 30 give the subtotal of 280, and the running total is 280 times n, so
    // hand 3 carries 840.
    r.team13 = {.TricksWon = "12", .Bid = "300", .Meld = "250", .Points = "30", .SetBid = "", .SubTotal = "280",
        .GameTotal = std::to_string(280 * n)};
    r.team24 = {.TricksWon = "8", .Bid = " ", .Meld = "60", .Points = "0", .SetBid = "Yes", .SubTotal = "0",
        .GameTotal = "0"};
    return r;
}

// Equality with this text shows agreement with ScorePadFileText; the bytes themselves are spelled
// out in the first test below.
std::string savedGame(int dealer, int hands) {
    std::vector<ScorePadRow> rows;
    for (int n = 1; n <= hands; ++n) rows.push_back(hand(n));
    return ScorePadFileText(rows, dealer);
}

// A regular game with `hands` scored hands on the pad.
void playingRegular(Started& t, int hands, int savedDealer) {
    t.g().RegularGame = True;
    t.g().TournamentGame = False;
    t.g().SavedDealer = i16(savedDealer);
    std::vector<ScorePadRow> rows;
    for (int n = 1; n <= hands; ++n) rows.push_back(hand(n));
    PutScorePadRows(t.p(), rows, false);
}

}  // namespace

// A record runs from the hand number through the first team's cells to its game total, then
// through the second team's cells in reverse, from game total back to tricks won. That is why a
// line ends in 60, a space and 8, and why 560, twice 280, stands eighth in the second record.
TEST(SavedGameFile, IsTheDealerThenOneQuotedRecordPerHandInCrLfLines) {
    Started t;
    playingRegular(t, 2, 3);
    t.dialogs.saveNames = {t.games() + "/Friday"};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(slurp(t.games() + "/Friday.CVL"),
              "3\r\n"
              "\"1\",\"12\",\"300\",\"250\",\"30\",\"\",\"280\",\"280\",\"0\",\"0\",\"Yes\",\"0\",\"60\",\" \",\"8\"\r\n"
              "\"2\",\"12\",\"300\",\"250\",\"30\",\"\",\"280\",\"560\",\"0\",\"0\",\"Yes\",\"0\",\"60\",\" \",\"8\"\r\n");
    // The game screens' status bars say where.
    const ui::StatusBar& status = t.p().frmPlayScreen.statusBar;
    EXPECT_EQ(status.note, "Game saved in " + t.games() + "/Friday.CVL");
    EXPECT_EQ(t.p().frmBidScreen.statusBar.note, status.note);
    // A name that has its extension keeps it, whatever its letter case; a second save replaces the file.
    t.dialogs.saveNames = {"Monday.cvl", "friday.cvl"};
    // Names leave the queue from the front: this save gets Monday.cvl and the next friday.cvl. The
    // next one finds Friday.CVL, which keeps its spelling, so two files remain and not three.
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(ListFiles(t.games(), "*.*"), (std::vector<std::string>{"Friday.CVL", "Monday.cvl"}));
    EXPECT_EQ(status.note, "Game saved in " + t.games() + "/Friday.CVL");
    // Cancelling the dialog writes nothing and says nothing; without a game nothing is asked.
    const auto before = filesIn(t.folder);
    // The name queue is used up, and the fake dialog answers that as a cancel. The id is compared
    // because the same words shown again would leave the note's text equal.
    const unsigned notes = status.noteId;
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(status.noteId, notes);
    t.g().RegularGame = False;
    t.dialogs.saveNames = {"Never"};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(filesIn(t.folder), before);
    // The unused name is still queued, which shows that the dialog was not opened.
    EXPECT_EQ(t.dialogs.saveNames.size(), 1u);
}

TEST(SavedGameFile, ANameThatWouldLeaveItsFolderIsRefusedAndNothingIsWritten) {
    Started t;
    playingRegular(t, 1, 2);
    const std::string outside = t.folder + "/Tournaments/game";
    // Paths to other folders, Windows device names with and without an extension, characters that
    // Windows reserves, a tab, names of dots or starting with one, and one of 300 letters.
    const std::vector<std::string> names = {"../escaped", "sub/game", outside, "/tmp/corvella-escape", "CON",
                                            "nul.CVL", "com1", "a:b", "a*b", "what?", "pipe|d", "tab\there", ".",
                                            "..", ".hidden", ".CVL", "back\\slash", std::string(300, 'x')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto before = filesIn(t.folder);
        const size_t boxes = t.dialogs.boxes.size();
        t.dialogs.saveNames = {name};
        t.menu(t.p().frmScorePad, "mnuSaveGame");
        EXPECT_EQ(filesIn(t.folder), before);
        ASSERT_EQ(t.dialogs.boxes.size(), boxes + 1);
        EXPECT_EQ(t.dialogs.boxes.back().icon, platform::Icon::Exclamation);
    }
    // filesIn looks below the test folder, so the absolute path outside it needs a check of its
    // own.
    EXPECT_FALSE(fs::exists("/tmp/corvella-escape.CVL"));
    EXPECT_FALSE(fs::exists(t.folder + "/escaped.CVL"));
    // The dialog's own folder, named as the dialog names it, is the right place.
    t.dialogs.saveNames = {t.games() + "/./Good Game 2"};
    // The extra /./ step names the same folder, so a plain comparison of the path text would
    // wrongly refuse it.
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_TRUE(fs::exists(t.games() + "/Good Game 2.CVL"));
}

TEST(SavedGameFile, AFailedSaveSaysSoAndLeavesWhatWasThere) {
    Started t;
    playingRegular(t, 1, 2);
    // A folder where the file would go: the writer cannot replace it.
    fs::create_directories(t.games() + "/Old.CVL");
    put(t.games() + "/Old.CVL/keep", "kept");
    t.dialogs.saveNames = {"Old"};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(slurp(t.games() + "/Old.CVL/keep"), "kept");
    EXPECT_NE(t.dialogs.boxes.back().text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(t.p().frmPlayScreen.statusBar.note, "") << "a failed save says so in its box only";
    // The folder Old.CVL is still there, but ListFiles lists files and not folders, so an empty
    // list is right.
    EXPECT_EQ(ListFiles(t.games(), "*.*"), std::vector<std::string>{});  // no temporary file left behind
}

TEST(SavedGameFile, AsksBeforeReplacingAGameWhateverCaseOrExtensionTheNameIsTypedWith) {
    Started t;
    put(t.games() + "/Three.CVL", savedGame(1, 3));
    playingRegular(t, 2, 4);
    // The file has dealer 1 and 3 hands, the game in play dealer 4 and 2 hands, so the text on
    // disk shows whether a replacement took place.
    for (const std::string typed : {"three", "three.cvl", "Three", "THREE.CVL", "Three.CVL"}) {
        SCOPED_TRACE(typed);
        // No: the file stays, and the dialog comes back at the existing game's name.
        t.dialogs.saveNames = {typed};
        t.dialogs.saveInitialNames.clear();
        t.dialogs.answers = {platform::AnswerNo};
        t.menu(t.p().frmScorePad, "mnuSaveGame");
        ASSERT_FALSE(t.dialogs.boxes.empty());
        EXPECT_EQ(t.dialogs.boxes.back().text, "Three.CVL already exists.\r\nDo you want to replace it?");
        EXPECT_EQ(t.dialogs.boxes.back().buttons, platform::Buttons::YesNo);
        // Two entries mean two dialogs, the second after the No. By then no name is queued, so the
        // second dialog counts as cancelled and the save ends.
        EXPECT_EQ(t.dialogs.saveInitialNames, (std::vector<std::string>{"", "Three.CVL"}));
        EXPECT_EQ(slurp(t.games() + "/Three.CVL"), savedGame(1, 3));
    }
    // Asked again with another name, a new game is written without a question.
    const size_t boxes = t.dialogs.boxes.size();
    t.dialogs.saveNames = {"three", "Two"};
    t.dialogs.answers = {platform::AnswerNo};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(t.dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(slurp(t.games() + "/Two.CVL"), savedGame(4, 2));
    // Yes replaces the game under its own name.
    t.dialogs.saveNames = {"three"};
    t.dialogs.answers = {platform::AnswerYes};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(slurp(t.games() + "/Three.CVL"), savedGame(4, 2));
    EXPECT_EQ(ListFiles(t.games(), "*.*"), (std::vector<std::string>{"Three.CVL", "Two.CVL"}));
}

TEST(SavedGameFile, ATooLongNameIsRefusedForItsLength) {
    Started t;
    playingRegular(t, 1, 2);
    t.dialogs.saveNames = {std::string(251, 'a')};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_EQ(t.dialogs.boxes.back().text, "That name is too long for a saved game.\r\nUse a name of at most 196 letters.");
    t.dialogs.saveNames = {std::string(196, 'a')};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    EXPECT_TRUE(fs::exists(t.games() + "/" + std::string(196, 'a') + ".CVL"));
}

TEST(SavedGameFile, TheTournamentFormWritesThePlayersFileWithoutADealerLine) {
    Started t;
    std::vector<ScorePadRow> rows{hand(1), hand(2), hand(3)};
    PutScorePadRows(t.p(), rows, false);
    t.g().TournamentGame = True;
    t.g().TournamentPlayerFile = "Ann.12";
    put(t.players() + "/Ann.12", ScorePadFileText({hand(1), hand(2)}, std::nullopt));
    SaveGame(t.p());
    EXPECT_EQ(slurp(t.players() + "/Ann.12"), ScorePadFileText(rows, std::nullopt));
    EXPECT_EQ(t.dialogs.boxes.back().text, "Saving your Tournament: Ann.12");
    EXPECT_TRUE(t.dialogs.saveNames.empty());
}

// Opening sets Dealer one past the saved dealer, from 2 to 3 here, and keeps the file's number in
// SavedDealer. The total for players 1 and 3 is the last record's game total, 3 times 280 or 840.
TEST(OpenSavedGame, RestoresThePadTheCountTheTotalsAndDealsByTheNextDealer) {
    Started t;
    put(t.games() + "/Three.CVL", savedGame(2, 3));
    RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
    t.click(t.screen().cmdOpenRegularGame.onClick);
    EXPECT_EQ(t.dialogs.boxes.back().text, "Select a Game.");
    t.screen().txtRegularGame.caption = "THREE.cvl";  // letter case is not the file's
    t.click(t.screen().cmdOpenRegularGame.onClick);
    const GameState& g = t.g();
    EXPECT_EQ(g.HandNumber, 3);
    EXPECT_EQ(g.GameTotal13, 840);
    EXPECT_EQ(g.GameTotal24, 0);
    EXPECT_EQ(g.Dealer, 3);
    EXPECT_EQ(g.SavedDealer, 2);
    EXPECT_EQ(g.RegularGame, True);
    EXPECT_EQ(g.TournamentGame, False);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(ReadScorePadRow(t.pad(), n), hand(n));
    EXPECT_EQ(t.pad().cell(4, 0), " ");
    EXPECT_EQ(t.pad().rows(), 20);
    EXPECT_FALSE(t.screen().visible);
    EXPECT_TRUE(t.p().frmBidScreen.visible);
    EXPECT_FALSE(t.p().frmScorePad.findMenu("mnuViewScorePad")->enabled);
    EXPECT_TRUE(t.p().frmScorePad.findMenu("mnuSaveGame")->enabled);
}

TEST(OpenSavedGame, DealerZeroMakesPlayerOneDealAndALongGameGetsItsRows) {
    Started t;
    put(t.games() + "/Long.CVL", savedGame(0, 14));
    t.screen().txtRegularGame.caption = "Long.CVL";
    t.click(t.screen().cmdOpenRegularGame.onClick);
    EXPECT_EQ(t.g().Dealer, 1);
    EXPECT_EQ(t.g().HandNumber, 14);
    // Row 0 holds the headings, so 14 hands would fit in 20 rows, yet the pad grows. The sizes
    // tested, 24 rows for 14 hands, 22 for 12 and 20 for 3 or 2, fit ten rows more than the hands
    // with a floor of 20.
    EXPECT_EQ(t.pad().rows(), 24);
    EXPECT_EQ(ReadScorePadRow(t.pad(), 14), hand(14));
    // Saved again at once, it is the same file.
    t.dialogs.saveNames = {"Long"};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    // SavedDealer is still the file's 0 although Dealer has become 1, and the save writes
    // SavedDealer. Writing Dealer instead would move the deal on by one at each save and
    // reopening.
    EXPECT_EQ(slurp(t.games() + "/Long.CVL"), savedGame(0, 14));
}

// Blank text after the last record, spaces included, is passed over with or without a dealer line.
// An empty line between two hands is different: the damaged-file test expects it to be refused.
TEST(OpenSavedGame, BlankLinesAfterTheLastHandAreNoHands) {
    for (const std::string end : {"\r\n", "\n", "\r\n\r\n", "   \r\n"}) {
        for (const bool dealerLine : {true, false}) {
            const std::string text = dealerLine ? savedGame(2, 3) : ScorePadFileText({hand(1), hand(2), hand(3)}, std::nullopt);
            const ScorePadFileRead r = ParseScorePadFile(text + end, dealerLine);
            ASSERT_TRUE(r.file) << r.error;
            EXPECT_EQ(r.file->rows.size(), 3u);
        }
    }
}

// The hand count is 16 bits: a game goes on from 32766 hands for one hand more, and a
// pad that then holds 32767 keeps them rather than counting on from -32768.
TEST(OpenSavedGame, GoesOnFromAsManyHandsAsItsCountHoldsAndNoFurther) {
    Started t;
    t.g().GameOverPoints = 50000;
    auto game = [](int hands) {
        std::vector<ScorePadRow> rows;
        for (int n = 1; n <= hands; ++n) {
            rows.push_back(hand(n));
            // With the totals hand gives, the last row would hold 280 times the hand count,
            // millions above the 50000 set as the game's end, so the running totals are zero here.
            rows.back().team13.GameTotal = "0";
        }
        return rows;
    };
    put(t.games() + "/Full.CVL", ScorePadFileText(game(32767), 1));
    t.screen().txtRegularGame.caption = "Full.CVL";
    t.click(t.screen().cmdOpenRegularGame.onClick);
    EXPECT_NE(t.dialogs.boxes.back().text.find("the file holds 32767 hands; a game can go on from 32766 at most"),
              std::string::npos)
        << t.dialogs.boxes.back().text;
    EXPECT_EQ(t.g().HandNumber, 0);

    put(t.games() + "/Long.CVL", ScorePadFileText(game(32766), 1));
    t.screen().txtRegularGame.caption = "Long.CVL";
    t.click(t.screen().cmdOpenRegularGame.onClick);
    ASSERT_EQ(t.g().HandNumber, 32766);
    fake::HandDriver d(t, 5);
    ASSERT_TRUE(d.playHand());
    ASSERT_EQ(t.g().HandNumber, 32767);
    EXPECT_EQ(t.pad().cell(32767, 0), "32767");
    const std::vector<ScorePadRow> full = ScorePadRows(t.pad(), 32767);
    ASSERT_TRUE(d.nextHand());
    // The extra hand can still be dealt and played to its end; the refusal comes when it would be
    // scored.
    ASSERT_TRUE(d.playHand());
    EXPECT_EQ(t.dialogs.boxes.back().text,
              "The score pad is full: it holds 32767 hands.\r\nThis hand is not counted. Start a new game to play on.");
    EXPECT_EQ(t.g().HandNumber, 32767);
    EXPECT_EQ(ScorePadRows(t.pad(), 32767), full);
    t.dialogs.saveNames = {"Long"};
    t.menu(t.p().frmScorePad, "mnuSaveGame");
    const ScorePadFileRead saved = ReadScorePadFile(t.games() + "/Long.CVL", true);
    ASSERT_FALSE(saved.file);  // as many hands as the count holds: no game goes on from it
    // The reader gives no rows for this count, so the saved bytes are compared with the text for
    // the full pad.
    EXPECT_EQ(slurp(t.games() + "/Long.CVL"), ScorePadFileText(full, t.g().SavedDealer));
}

TEST(OpenSavedGame, ADamagedFileGetsAClearMessageAndChangesNothing) {
    const std::string good = ScorePadRecord(hand(1));
    const std::string noCrLf = good.substr(0, good.size() - 2);
    ScorePadRow pastThirtyTwoBits = hand(1);
    // 4294967576 is 2 to the power 32 plus 280. Cut to 32 bits it would turn into 280, the right
    // total for hand 1, and the damage would go unseen; the limit of nine digits catches it.
    pastThirtyTwoBits.team13.GameTotal = "4294967576";
    const struct {
        const char* name;
        std::string text;
        std::string says = "";
    } cases[] = {
        {"empty file", ""},
        {"dealer not a number", "x\r\n" + good},
        {"dealer out of range", "7\r\n" + good},
        {"short record", "1\r\n\"1\",\"12\",\"300\"\r\n"},
        {"no closing quote", "1\r\n" + noCrLf.substr(0, noCrLf.size() - 1) + "\r\n"},
        {"non-numeric field", "1\r\n\"1\",\"twelve\"" + good.substr(good.find(",\"300\""))},
        {"fourteen fields", "1\r\n" + noCrLf.substr(0, noCrLf.rfind(',')) + "\r\n"},
        {"sixteen fields", "1\r\n" + noCrLf + ",\"1\"\r\n"},
        {"empty line between hands", "1\r\n" + good + "\r\n" + ScorePadRecord(hand(2))},
        {"binary", std::string("1\r\n\0\x01\x02", 6)},
        {"lines ended by CR alone", "1\r" + noCrLf + "\r" + noCrLf + "\r", "line 1 ends in a CR alone; lines end in CR LF"},
        {"a total past 32 bits", "1\r\n" + ScorePadRecord(pastThirtyTwoBits),
         "line 2: field 8 is a number of more than nine digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started t;
        playingRegular(t, 5, 4);  // a game in progress behind the game selection screen
        t.g().Dealer = 2;
        // A copy taken before the click. For the pad to match it afterwards, a file must be found
        // good before the first cell is written.
        const auto padBefore = t.pad().cells;
        put(t.games() + "/Bad.CVL", c.text);
        t.screen().txtRegularGame.caption = "Bad.CVL";
        t.click(t.screen().cmdOpenRegularGame.onClick);
        ASSERT_FALSE(t.dialogs.boxes.empty());
        EXPECT_NE(t.dialogs.boxes.back().text.find("Bad.CVL cannot be read:\r\n" + c.says), std::string::npos)
            << t.dialogs.boxes.back().text;
        EXPECT_EQ(t.pad().cells, padBefore);
        EXPECT_EQ(t.g().HandNumber, 5);
        EXPECT_EQ(t.g().Dealer, 2);
        EXPECT_FALSE(t.p().frmBidScreen.visible);
        EXPECT_EQ(slurp(t.games() + "/Bad.CVL"), c.text);
    }
}

TEST(DeleteGame, AsksByNameAndDeletesOnlyOnYes) {
    Started t;
    put(t.games() + "/Old.CVL", savedGame(1, 1));
    RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
    t.click(t.screen().cmdDeleteRegularGame.onClick);
    EXPECT_EQ(t.dialogs.boxes.back().text, "Click on a Game.");
    // Setting listIndex marks the row; the list's onClick then puts the file name into
    // txtRegularGame, so both steps are needed.
    t.screen().filRegularGame.listIndex = 0;
    t.click(t.screen().filRegularGame.onClick);
    t.dialogs.answers = {platform::AnswerNo, platform::AnswerYes};
    t.click(t.screen().cmdDeleteRegularGame.onClick);
    EXPECT_EQ(t.dialogs.boxes.back().text, "Delete Old.CVL?");
    EXPECT_TRUE(fs::exists(t.games() + "/Old.CVL"));
    t.click(t.screen().cmdDeleteRegularGame.onClick);
    EXPECT_FALSE(fs::exists(t.games() + "/Old.CVL"));
    EXPECT_EQ(t.screen().txtRegularGame.caption, "");
    EXPECT_TRUE(t.screen().filRegularGame.items.empty());
}

TEST(DeleteGame, ThatFailsSaysWhyAndKeepsTheGameChosen) {
    Started t;
    put(t.games() + "/Old.CVL", savedGame(1, 1));
    RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
    t.screen().filRegularGame.listIndex = 0;
    t.click(t.screen().filRegularGame.onClick);
    {
        // On POSIX systems deleting a file needs write access to its folder, so a read-only folder
        // makes it fail. The braces end readOnly right after the click, before the checks.
        fake::ReadOnlyFolder readOnly(t.games());
        t.click(t.screen().cmdDeleteRegularGame.onClick);
    }
    EXPECT_EQ(t.dialogs.boxes.back().text,
              "The saved game Old.CVL could not be deleted:\r\nPermission denied.\r\n\r\nIt is still there.");
    EXPECT_TRUE(fs::exists(t.games() + "/Old.CVL"));
    EXPECT_EQ(t.screen().txtRegularGame.caption, "Old.CVL");
    EXPECT_EQ(t.screen().filRegularGame.items, std::vector<std::string>{"Old.CVL"});
}

// Names the program would never give a file, copied in from elsewhere: the list shows
// them, and each opens, saves under its own name and deletes.
TEST(SavedGameNames, EveryNameTheListShowsOpensSavesAndDeletes) {
    // Several of these are refused as names for a new game, and the last has 246 letters before
    // its extension against a limit of 196. They pass here because the file already exists: those
    // rules hold for names being created, not for names found in the folder.
    for (const std::string& name : std::vector<std::string>{"a:b.CVL", "what?.CVL", "star*.CVL", "<less.CVL", "more>.CVL", "pipe|d.CVL",
                                                            "CON.CVL", std::string(246, 'x') + ".CVL"}) {
        SCOPED_TRACE(name);
        Started t;
        put(t.games() + "/" + name, savedGame(2, 3));
        RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
        ASSERT_EQ(t.screen().filRegularGame.items, std::vector<std::string>{name});
        t.screen().filRegularGame.listIndex = 0;
        t.click(t.screen().filRegularGame.onClick);
        t.click(t.screen().cmdOpenRegularGame.onClick);
        EXPECT_EQ(t.g().HandNumber, 3);
        EXPECT_TRUE(t.p().frmBidScreen.visible);
        // Changing the dealer from 2 to 4 makes the saved text differ from the file, so the check
        // below shows that it was rewritten.
        t.g().SavedDealer = 4;
        t.dialogs.saveNames = {name};
        t.menu(t.p().frmScorePad, "mnuSaveGame");
        EXPECT_EQ(t.dialogs.boxes.back().text, name + " already exists.\r\nDo you want to replace it?");
        // No answer was queued and the file is replaced, so the fake takes an unanswered question
        // as a yes. The delete below relies on the same.
        EXPECT_EQ(slurp(t.games() + "/" + name), savedGame(4, 3));
        const size_t boxes = t.dialogs.boxes.size();
        t.click(t.screen().cmdDeleteRegularGame.onClick);
        EXPECT_EQ(t.dialogs.boxes.size(), boxes + 1);  // the question only
        EXPECT_FALSE(fs::exists(t.games() + "/" + name));
        EXPECT_TRUE(t.screen().filRegularGame.items.empty());
    }
}

TEST(PlayersList, ViewsASavedOrTournamentPlayersPadAndRefusesWhatItCannotLoad) {
    Started t;
    ui::FrmPlayersList& list = t.p().frmPlayersList;
    put(t.games() + "/Sunday.CVL", savedGame(3, 12));
    put(t.games() + "/notes.txt", "not a game");
    put(t.players() + "/Ann.12", ScorePadFileText({hand(1), hand(2)}, std::nullopt));
    put(t.players() + "/Bob.12", "\"1\",\"2\"\r\n");
    ShowScorePad(t.p());
    const i16 dealer = t.g().Dealer;

    t.menu(t.p().frmScorePad, "mnuRegularGamePlayer");
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(list.lblTitle.caption, "Regular Game Players");
    // The order ignores letter case: by bytes Sunday.CVL would come first, as capitals sort before
    // small letters.
    EXPECT_EQ(list.filPlayersList.items, (std::vector<std::string>{"notes.txt", "Sunday.CVL"}));
    EXPECT_FALSE(t.p().frmScorePad.findMenu("mnuSaveGame")->enabled);
    t.click(list.cmdLoad.onClick);
    EXPECT_EQ(t.dialogs.boxes.back().text,
              "1.  Click on a Players Name,\r\n2.  Click the Load Button.\r\n3.  Click the Print Menu.");
    // The Load button reads listIndex itself, so no click on the list is needed. Row 0 is
    // notes.txt, turned down for its extension and not its contents.
    list.filPlayersList.listIndex = 0;
    t.click(list.cmdLoad.onClick);
    EXPECT_EQ(t.dialogs.boxes.back().text, "Invalid File Extension.");
    list.filPlayersList.listIndex = 1;
    t.click(list.cmdLoad.onClick);
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(t.g().HandNumber, 12);
    EXPECT_EQ(t.pad().rows(), 22);
    EXPECT_EQ(ReadScorePadRow(t.pad(), 12), hand(12));
    EXPECT_EQ(t.g().Dealer, dealer);  // the dealer line is read past, not used
    EXPECT_EQ(t.g().RegularGame, False);

    // A pad that holds a hand is only replaced after the stop-sign question.
    t.menu(t.p().frmScorePad, "mnuTournamentGamePlayer");
    EXPECT_EQ(list.lblTitle.caption, "Tournament Game Players");
    // Bob.12 is listed although it is damaged: a file is read when it is loaded, not when it is
    // listed.
    EXPECT_EQ(list.filPlayersList.items, (std::vector<std::string>{"Ann.12", "Bob.12"}));
    list.filPlayersList.listIndex = 0;
    // One No is queued. The first Load uses it and keeps the 12 hands; the second finds no answer,
    // gets the fake's yes and loads Ann.12.
    t.dialogs.answers = {platform::AnswerNo};
    t.click(list.cmdLoad.onClick);
    EXPECT_EQ(t.dialogs.boxes.back().icon, platform::Icon::Stop);
    EXPECT_EQ(t.g().HandNumber, 12);
    t.click(list.cmdLoad.onClick);
    EXPECT_EQ(t.g().HandNumber, 2);
    // From 12 hands to 2 the pad shrinks back to 20 rows, and row 3 is blank, so the earlier pad's
    // third hand is not left below the new ones.
    EXPECT_EQ(t.pad().rows(), 20);
    EXPECT_EQ(t.pad().cell(3, 0), " ");

    // A damaged player's file says so and leaves the pad as it was.
    t.menu(t.p().frmScorePad, "mnuTournamentGamePlayer");
    list.filPlayersList.listIndex = 1;
    t.click(list.cmdLoad.onClick);
    EXPECT_NE(t.dialogs.boxes.back().text.find("Bob.12 cannot be read"), std::string::npos);
    EXPECT_EQ(t.g().HandNumber, 2);
    EXPECT_TRUE(list.visible);

    // Closing the pad closes the list and gives Save Game back.
    t.click(t.p().frmScorePad.onUserClose);
    EXPECT_FALSE(list.visible);
    EXPECT_TRUE(t.p().frmScorePad.findMenu("mnuSaveGame")->enabled);
    // The loaded pad prints.
    t.menu(t.p().frmScorePad, "mnuPrint");
    EXPECT_EQ(t.printer.documents, 1);
}

TEST(SavedGameScenario, SavedAfterThreeHandsReopenedAfterARestartAndPlayedOn) {
    // Declared outside the inner block to outlive the first program; the file text is what the
    // second one is given to go on from.
    std::string file;
    std::vector<ScorePadRow> rows;
    i32 total13 = 0, total24 = 0;
    int lastDealer = 0;
    {
        Started t;
        t.g().GameOverPoints = 50000;  // three hands never end it
        fake::HandDriver d(t, 7);
        t.click(t.screen().cmdStartRegularGame.onClick);
        for (int h = 1; h <= 3; ++h) {
            ASSERT_TRUE(d.playHand()) << h;
            // After the third hand the deal is not moved on, so Dealer still names who dealt the
            // last hand scored. That is the number the file must start with.
            if (h < 3) {
                ASSERT_TRUE(d.nextHand());
            }
        }
        lastDealer = t.g().Dealer;
        rows = ScorePadRows(t.pad(), 3);
        total13 = t.g().GameTotal13;
        total24 = t.g().GameTotal24;
        t.dialogs.saveNames = {"Three Hands"};
        t.menu(t.p().frmScorePad, "mnuSaveGame");
        file = slurp(t.games() + "/Three Hands.CVL");
    }
    ASSERT_EQ(std::count(file.begin(), file.end(), '\n'), 4);
    EXPECT_EQ(file.substr(0, 3), std::to_string(lastDealer) + "\r\n");

    Started t;  // the program started again
    t.g().GameOverPoints = 50000;
    put(t.games() + "/Three Hands.CVL", file);
    RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
    ASSERT_EQ(t.screen().filRegularGame.items, std::vector<std::string>{"Three Hands.CVL"});
    t.screen().filRegularGame.listIndex = 0;
    t.click(t.screen().filRegularGame.onClick);
    t.click(t.screen().cmdOpenRegularGame.onClick);
    EXPECT_EQ(ScorePadRows(t.pad(), 3), rows);
    EXPECT_EQ(t.g().GameTotal13, total13);
    EXPECT_EQ(t.g().GameTotal24, total24);
    // The deal goes round the four players: after dealer 3 the sum gives 4, and after dealer 4 it
    // gives 1.
    EXPECT_EQ(t.g().Dealer, lastDealer % 4 + 1);
    EXPECT_EQ(t.p().frmBidScreen.playerLabel(lastDealer % 4 + 1).caption,
              "Player " + std::to_string(lastDealer % 4 + 1) + " is Dealer");
    fake::HandDriver d(t, 8);
    ASSERT_TRUE(d.playHand());
    EXPECT_EQ(t.g().HandNumber, 4);
    EXPECT_EQ(t.pad().cell(4, 0), "4");
    // Column 7 is the first team's subtotal and column 8 its game total. Adding hand 4 to the
    // restored total shows that scoring went on from the file's figure and did not start at zero.
    EXPECT_EQ(t.g().GameTotal13, total13 + CellNumber(t.pad().cell(4, 7)));
    EXPECT_EQ(CellNumber(t.pad().cell(4, 8)), t.g().GameTotal13);
}

// Saved in the middle of a Replay, the game holds the hands before the one replayed, and
// opened it deals that hand again by the dealer who dealt it, not by the one after him.
TEST(SavedGameScenario, SavedDuringAReplayReopensWithTheReplayedHandsDealer) {
    std::string file;
    int replayedDealer = 0;
    std::vector<ScorePadRow> rows;
    {
        Started t;
        t.g().GameOverPoints = 50000;
        fake::HandDriver d(t, 3);
        t.click(t.screen().cmdStartRegularGame.onClick);
        ASSERT_TRUE(d.playHand());
        ASSERT_TRUE(d.nextHand());
        ASSERT_TRUE(d.playHand());
        replayedDealer = t.g().Dealer;
        rows = ScorePadRows(t.pad(), 1);
        d.click(t.p().frmPlayScreen.mnuReplay().onClick);
        ASSERT_EQ(t.g().HandNumber, 1);
        ASSERT_EQ(t.g().TricksLeft, 20);  // the replay is in play
        t.dialogs.saveNames = {"Replayed"};
        t.menu(t.p().frmScorePad, "mnuSaveGame");
        file = slurp(t.games() + "/Replayed.CVL");
    }
    ASSERT_EQ(std::count(file.begin(), file.end(), '\n'), 2);

    Started t;
    put(t.games() + "/Replayed.CVL", file);
    RunHandler(t.p(), [&] { ActivateGameScreen(t.p()); });
    t.screen().filRegularGame.listIndex = 0;
    t.click(t.screen().filRegularGame.onClick);
    t.click(t.screen().cmdOpenRegularGame.onClick);
    EXPECT_EQ(ScorePadRows(t.pad(), 1), rows);
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(t.g().Dealer, replayedDealer);
}
