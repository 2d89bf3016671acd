#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "options/options.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {
// Writes CRLF after each line, in binary mode so that nothing is translated. An empty list still
// creates a file, which is a different case from a missing one.
void writeOptions(const std::string& folder, const std::vector<std::string>& lines) {
    std::ofstream out(folder + "/Options", std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

// The 17 lines in file order: the colour, six sound flags, the lowest set bid, the game total, six
// more flags, then the bid and play timers in milliseconds. Flags are -1 for on and 0 for off.
const std::vector<std::string> kCustom = {"16711680", "0", "-1", "0", "-1", "0", "-1", "35", "1200",
                                          "0",        "-1", "0", "0", "-1", "0", "1500", "300"};

// Looks at the game state, the timers and the controls together, so a default that reaches only
// one of them is noticed. Timers are kept in milliseconds and shown in seconds: 500 appears as
// "0.5".
void expectDefaults(fake::TestProgram& t) {
    const GameState& g = t.g();
    for (i16 f : {g.AllowMyLeadBacks, g.AllowPartnerLeadBacks, g.CardRankPriority, g.AggressivePlay,
                  g.BidPassSound, g.ShufflingSound, g.CardSlapSound, g.BiddingDealingSound,
                  g.ScreenAnnouncements, g.TrickWinnerAndLeader, g.ShowPointTotals, g.LastTrickViewing})
        EXPECT_EQ(f, -1);
    EXPECT_EQ(g.SetBidMinimum, 20);
    EXPECT_EQ(g.GameOverPoints, 500);
    EXPECT_EQ(t.p().frmBidScreen.Timer2.interval, 500);
    EXPECT_EQ(t.p().frmPlayScreen.Timer2.interval, 500);
    EXPECT_EQ(t.p().frmOptions.panelBidTimer.caption, "0.5");
    EXPECT_EQ(t.p().frmMeldScreen.backColor, RGB(0, 95, 0));
    EXPECT_EQ(t.p().frmOptions.chkAggressivePlay.value, -1);
}
}  // namespace

TEST(Options, MissingFileGivesTheDefaults) {
    fake::TestProgram t;
    LoadOptions(t.p());
    expectDefaults(t);
}

TEST(Options, DamagedFilesGiveTheDefaults) {
    // Each case but the empty one starts from kCustom and breaks one thing, so a custom value that
    // survives shows up in expectDefaults. The last two edits are within range but off the step of
    // 100: 150 lies between 100 and 50000, and 4950 between 100 and 5000.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"ten lines", {kCustom.begin(), kCustom.begin() + 10}},
        {"not a number", [] { auto v = kCustom; v[4] = "yes"; return v; }()},
        {"timer zero", [] { auto v = kCustom; v[15] = "0"; return v; }()},
        {"timer too long", [] { auto v = kCustom; v[16] = "9000"; return v; }()},
        {"set bid 0", [] { auto v = kCustom; v[7] = "0"; return v; }()},
        {"game total huge", [] { auto v = kCustom; v[8] = "99999999"; return v; }()},
        {"flag 5", [] { auto v = kCustom; v[2] = "5"; return v; }()},
        {"game total off its step", [] { auto v = kCustom; v[8] = "150"; return v; }()},
        {"timer off its step", [] { auto v = kCustom; v[16] = "4950"; return v; }()},
        {"empty", {}},
    };
    for (const auto& [name, lines] : cases) {
        SCOPED_TRACE(name);
        // A new program for each case, so that no state is carried over from the one before.
        fake::TestProgram t;
        writeOptions(t.folder, lines);
        LoadOptions(t.p());
        expectDefaults(t);
    }
}

TEST(Options, FileRoundTripsExactly) {
    fake::TestProgram t;
    auto lines = kCustom;
    lines[7] = "  35 ";  // blanks around a number are skipped
    writeOptions(t.folder, lines);
    LoadOptions(t.p());
    // Blue is the third byte of the number: 255 * 65536 = 16711680, the first line of kCustom.
    EXPECT_EQ(t.p().frmPlayScreen.backColor, RGB(0, 0, 255));
    EXPECT_EQ(t.g().BiddingDealingSound, 0);
    EXPECT_EQ(t.g().ScreenAnnouncements, -1);
    EXPECT_EQ(t.g().SetBidMinimum, 35);
    EXPECT_EQ(t.g().GameOverPoints, 1200);
    EXPECT_EQ(t.g().AggressivePlay, 0);
    EXPECT_EQ(t.g().LastTrickViewing, 0);
    EXPECT_EQ(t.p().frmOptions.panelBidTimer.caption, "1.5");
    EXPECT_EQ(t.p().frmOptions.panelPlayTimer.caption, "0.3");
    EXPECT_EQ(t.p().frmGameScreen.panelGameOver.caption, "1200");
    EXPECT_EQ(t.p().frmOptions.chkBidPassSoundOption.value, -1);
    // Compared with kCustom and not with the lines read: the padded "  35 " must come out as plain
    // "35".
    EXPECT_EQ(OptionsFileLines(t.p()), kCustom);
    ASSERT_TRUE(SaveOptions(t.p()));
    std::ifstream in(t.folder + "/Options", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::string expected;
    for (const auto& l : kCustom) expected += l + "\r\n";
    // Compares raw bytes, so the CRLF after the last line is checked too.
    EXPECT_EQ(all, expected);
}

TEST(Options, SpinsStopAtTheirBounds) {
    fake::TestProgram t;
    ui::FrmOptions& o = t.p().frmOptions;
    RestoreOptions(t.p());
    // The state is set directly and the caption left stale. The spin must count from the state:
    // down stays at 1, and up then gives "2".
    t.g().SetBidMinimum = 1;
    o.spinSetBid.onDown();
    EXPECT_EQ(t.g().SetBidMinimum, 1);
    o.spinSetBid.onUp();
    EXPECT_EQ(o.panelSetBid.caption, "2");
    t.g().SetBidMinimum = 40;
    o.spinSetBid.onUp();
    EXPECT_EQ(t.g().SetBidMinimum, 40);

    // The timer spins work on the interval itself, in steps of 100 ms between 100 and 5000. Up
    // from 100 gives 200, shown as "0.2".
    t.p().frmBidScreen.Timer2.interval = 5000;
    o.spinBidTimer.onUp();
    EXPECT_EQ(t.p().frmBidScreen.Timer2.interval, 5000);
    EXPECT_EQ(o.panelBidTimer.caption, "5");
    t.p().frmPlayScreen.Timer2.interval = 100;
    o.spinPlayTimer.onDown();
    EXPECT_EQ(t.p().frmPlayScreen.Timer2.interval, 100);
    o.spinPlayTimer.onUp();
    EXPECT_EQ(o.panelPlayTimer.caption, "0.2");

    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    // The game total runs from 100 to 50000 in steps of 100, so one step down from the top shows
    // "49900".
    t.g().GameOverPoints = 100;
    gs.spinGameOver.onDown();
    EXPECT_EQ(t.g().GameOverPoints, 100);
    t.g().GameOverPoints = 50000;
    gs.spinGameOver.onUp();
    EXPECT_EQ(t.g().GameOverPoints, 50000);
    gs.spinGameOver.onDown();
    EXPECT_EQ(gs.panelGameOver.caption, "49900");
}

TEST(Options, CheckBoxesColoursAndRestore) {
    fake::TestProgram t;
    ui::FrmOptions& o = t.p().frmOptions;
    RestoreOptions(t.p());
    o.chkCardRankPriority.value = 0;  // the view toggles, then calls the handler
    o.chkCardRankPriority.onClick();
    EXPECT_EQ(t.g().CardRankPriority, 0);

    // Used up in order: the first dialog is cancelled, the second returns a colour.
    t.dialogs.colours = {std::nullopt, RGB(10, 20, 30)};
    o.findMenu("mnuColors")->onClick();
    EXPECT_EQ(t.p().frmBidScreen.backColor, RGB(0, 95, 0));  // cancelled
    o.findMenu("mnuColors")->onClick();
    // Both dialogs open on the current colour, so the cancelled one must not have changed it.
    EXPECT_EQ(t.dialogs.colourPreselections, (std::vector<uint32_t>{RGB(0, 95, 0), RGB(0, 95, 0)}));
    EXPECT_EQ(t.p().frmPlayScreen.backColor, RGB(10, 20, 30));

    t.g().SetBidMinimum = 33;
    o.cmdRestoreOptions.onClick();
    EXPECT_EQ(t.g().CardRankPriority, -1);
    EXPECT_EQ(o.chkCardRankPriority.value, -1);
    EXPECT_EQ(t.g().SetBidMinimum, 20);
    EXPECT_EQ(t.p().frmMeldScreen.backColor, RGB(0, 95, 0));
}

// Ours, on the same screen: kept in our settings file at once, never in the options file.
TEST(Options, TheTrickResultPauseStepsByHalfSecondsIntoOurSettings) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    ui::FrmOptions& o = t.p().frmOptions;
    t.p().frmOptions.onActivate();
    EXPECT_EQ(o.panelTrickPause.caption, "1.5");
    // Taken before any spin, to show later that the pause never enters the options file.
    const std::vector<std::string> options = OptionsFileLines(t.p());
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        o.spinTrickPause.onUp();
        shown.push_back(o.panelTrickPause.caption);
    }
    // From 1.5 seconds, seven steps reach 5 and the eighth is held there.
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "2.5", "3", "3.5", "4", "4.5", "5", "5"}));
    EXPECT_EQ(ReadSettingsFile(SettingsPath(t.p())).trickPause, 5000);
    // Ten steps of 500 lead from 5000 to 0; the two extra ones test the lower bound.
    for (int i = 0; i < 12; ++i) o.spinTrickPause.onDown();
    EXPECT_EQ(t.p().settings.trickPause, 0);
    EXPECT_EQ(o.panelTrickPause.caption, "0");
    EXPECT_EQ(ReadSettingsFile(SettingsPath(t.p())).trickPause, 0);
    EXPECT_EQ(OptionsFileLines(t.p()), options);
    // Restore Options puts it back; a damaged options file, restored as well, does not.
    o.cmdRestoreOptions.onClick();
    EXPECT_EQ(t.p().settings.trickPause, DefaultTrickPause);
    EXPECT_EQ(ReadSettingsFile(SettingsPath(t.p())).trickPause, DefaultTrickPause);
    // Moves the pause off its default, 1500 - 500 = 1000, so that a reset by LoadOptions would be
    // visible below.
    o.spinTrickPause.onDown();
    std::ofstream(t.folder + "/Options") << "damaged\r\n";
    LoadOptions(t.p());
    EXPECT_EQ(t.p().settings.trickPause, 1000);
}

// Ours as well: the rules' computers by default, the choice kept at once; Restore Options
// puts them back.
TEST(Options, TheComputerPlayersAreKeptInOurSettings) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    Program& p = t.p();
    ui::FrmOptions& o = p.frmOptions;
    const ComputerKind R = ComputerKind::Rules, F = ComputerKind::Fair, E = ComputerKind::Expert;
    auto shown = [&o] {
        std::vector<bool> v;
        for (ui::OptionButton* b : o.computerButtons()) v.push_back(b->value);
        return v;
    };
    o.onActivate();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(p.computerKind, PerPlayer<ComputerKind>{});
    const std::vector<std::string> options = OptionsFileLines(p);
    for (const ComputerKind kind : {E, F}) {
        ui::OptionButton& button = *o.computerButtons()[size_t(kind)];
        button.choose();
        button.onClick();
        EXPECT_EQ(p.computerKind, (PerPlayer<ComputerKind>{{R, kind, kind, kind}}));
        EXPECT_EQ(ReadSettingsFile(SettingsPath(p)).computers, kind);
    }
    EXPECT_EQ(OptionsFileLines(p), options);
    o.optRulesComputers.choose();
    o.onActivate();  // the buttons show the setting
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    o.cmdRestoreOptions.onClick();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(p.computerKind, PerPlayer<ComputerKind>{});
    EXPECT_EQ(ReadSettingsFile(SettingsPath(p)).computers, R);
}

TEST(Options, ActivateLeavesDisabledSoundBoxesCleared) {
    fake::TestProgram t;
    // Must come before startUp, which clears and disables the sound boxes when no device is found.
    t.wave.formats = std::nullopt;
    ASSERT_TRUE(t.startUp());
    // The state now says on, but a disabled box must stay cleared instead of following it.
    t.g().BidPassSound = -1;  // e.g. after Restore Options
    t.p().frmOptions.onActivate();
    EXPECT_EQ(t.p().frmOptions.chkBidPassSoundOption.value, 0);
    EXPECT_FALSE(t.p().frmOptions.chkBidPassSoundOption.enabled);
}

TEST(Options, ExitSavesAndANewStartShowsTheSameSettings) {
    std::string folder;
    {
        fake::TestProgram t;
        ASSERT_TRUE(t.startUp());
        t.p().frmOptions.spinSetBid.onUp();
        t.p().frmGameScreen.spinGameOver.onUp();
        t.p().frmOptions.chkAggressivePlay.value = 0;
        t.p().frmOptions.chkAggressivePlay.onClick();
        // ExitProgram asks before it quits, so the Yes has to be waiting.
        t.dialogs.answers = {platform::AnswerYes};
        ExitProgram(t.p());
        ASSERT_TRUE(t.p().ended);
        // Each program has its own folder, so the saved file is copied across before startUp reads
        // it.
        fake::TestProgram again;
        std::filesystem::copy_file(t.folder + "/Options", again.folder + "/Options");
        ASSERT_TRUE(again.startUp());
        // One step up from each default: 20 + 1 = 21, and 500 + 100 = 600 below.
        EXPECT_EQ(again.g().SetBidMinimum, 21);
        EXPECT_EQ(again.g().GameOverPoints, 600);
        EXPECT_EQ(again.g().AggressivePlay, 0);
        EXPECT_EQ(again.p().frmOptions.chkAggressivePlay.value, 0);
    }
}

// Without a device the sound settings are off for the run, yet the file written at exit must hold
// the values loaded or restored. Copying the running state into the file would lose them.
TEST(Options, ARunWithoutASoundDeviceKeepsTheSoundSettingsForExit) {
    // Lines 2..7 of the file are the six sound settings.
    const std::vector<std::string> customSound(kCustom.begin() + 1, kCustom.begin() + 7);
    const std::vector<std::string> allOn(6, "-1");
    struct Case {
        const char* name;
        bool file;
        bool restore;  // "Restore Options" clicked during the run
        std::vector<std::string> written;
    };
    const std::vector<Case> cases = {
        {"the file's values", true, false, customSound},
        {"no file: the defaults", false, false, allOn},
        {"restored during the run", true, true, allOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::TestProgram t;
        if (c.file) writeOptions(t.folder, kCustom);
        t.wave.formats = std::nullopt;
        ASSERT_TRUE(t.startUp());
        for (ui::CheckBox* b : t.p().frmOptions.soundBoxes()) {
            EXPECT_EQ(b->value, 0) << b->name;
            EXPECT_FALSE(b->enabled) << b->name;
        }
        // This flag is -1 in kCustom and in the defaults alike, so the 0 can only come from the
        // missing device.
        EXPECT_EQ(t.g().ScreenAnnouncements, 0);
        if (c.restore) t.p().frmOptions.cmdRestoreOptions.onClick();
        t.dialogs.answers = {platform::AnswerYes};
        ExitProgram(t.p());
        ASSERT_TRUE(t.p().ended);
        std::ifstream in(t.folder + "/Options", std::ios::binary);
        std::vector<std::string> lines;
        // getline stops at the line feed and leaves the carriage return, which substr cuts off.
        for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
        // Guards the iterator range below, which needs at least seven lines.
        ASSERT_EQ(lines.size(), 17u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 7), c.written);
        // With no restore the whole file must come back unchanged, not just its sound lines.
        if (c.file && !c.restore) {
            EXPECT_EQ(lines, kCustom);
        }
    }
}
