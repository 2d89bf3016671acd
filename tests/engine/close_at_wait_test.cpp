// Closing the program at every kind of wait, by Exit (answered Yes), by the close box of
// the game screen in front (the game selection screen during a tournament's creation)
// and by the end of the session (a logout's signal): the waiting code unwinds, nothing
// runs against the unloaded screens, no file is left half-written, and the session's end
// leaves the game's copy for the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/program.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/navigation.h"
#include "options/options.h"
#include "storage/recovery.h"
#include "storage/unfinished_hand.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

enum class Way { Exit, CloseBox, Session };

struct CloseCase {
    const char* wait;
    int nth;  // close at this occurrence of the wait
    Way way;
};

std::string NameOf(const CloseCase& c) {
    std::string s = c.wait;
    for (char& ch : s)
        if (ch == ' ') ch = '_';
    return s + "_" + std::to_string(c.nth) +
           (c.way == Way::Exit ? "_Exit" : c.way == Way::CloseBox ? "_CloseBox" : "_Session");
}
std::string CaseName(const testing::TestParamInfo<CloseCase>& info) { return NameOf(info.param); }
void PrintTo(const CloseCase& c, std::ostream* os) { *os << NameOf(c); }

// The game screen a user would close: the one in front, or the game selection screen
// (the display's close box over the title stands in for it).
ui::Form& FrontGameScreen(Program& p) {
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmPlayScreen), static_cast<ui::Form*>(&p.frmMeldScreen),
                        static_cast<ui::Form*>(&p.frmBidScreen)})
        if (f->visible) return *f;
    return p.frmGameScreen;
}

std::string TimerWait(Program& p, const ui::Timer& timer) {
    if (&timer == &p.frmCVLTitle.Timer1) return "title";
    if (&timer == &p.frmBidScreen.Timer1) return "deal";
    if (&timer == &p.frmBidScreen.Timer2) return "bid pause";
    if (&timer == &p.frmPlayScreen.TimerTrickResult) return "trick result";
    if (&timer == &p.frmPlayScreen.Timer2 && p.frmPlayScreen.visible) {
        int onTable = 0;
        for (int pl = 1; pl <= 4; ++pl) onTable += p.frmPlayScreen.trickCard(pl).visible && p.frmPlayScreen.trickCard(pl).picture.kind != ui::Picture::None;
        return onTable == 4 ? "end of trick" : "play pause";
    }
    return "other timer";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ClosingAtAWait : public testing::TestWithParam<CloseCase> {};

TEST_P(ClosingAtAWait, EndsCleanly) {
    const CloseCase c = GetParam();
    fake::TestProgram t;
    t.random.seed = 99;
    Program& p = t.p();
    int seen = 0;
    bool closed = false;
    std::string optionsAtClose;
    std::vector<ScorePadRow> padAtClose;
    bool unsavedAtClose = false;
    std::optional<UnfinishedHand> handAtClose;
    auto reached = [&](const std::string& wait) {
        if (closed || wait != c.wait || ++seen < c.nth) return;
        closed = true;
        ui::Form& front = FrontGameScreen(p);
        padAtClose = ScorePadRows(p.frmScorePad.grdScorePad, p.g.HandNumber);
        unsavedAtClose = GameHasUnsavedHands(p);
        if (p.g.RegularGame == True && HandUnfinished(p)) handAtClose = UnfinishedHandOf(p);
        if (c.way == Way::CloseBox) RunHandler(p, front.onUserClose);
        else if (c.way == Way::Exit) RunHandler(p, front.findMenu("mnuExit")->onClick);
        else RunHandler(p, [&] { EndWithSession(p); });
        if (c.way != Way::CloseBox) {
            optionsAtClose.clear();
            for (const std::string& l : OptionsFileLines(p)) optionsAtClose += l + "\r\n";
        }
    };
    t.events.duringWait = [&](const ui::Timer& timer) { reached(TimerWait(p, timer)); };
    t.events.duringPause = [&] {
        const ui::FrmGameScreen& gs = p.frmGameScreen;
        reached(gs.visible && !gs.enabled && gs.ProgressBar1.value > 0 ? "tournament creation" : "pause");
    };
    t.wave.duringPlay = [&] { reached("spoken announcement"); };
    t.dialogs.onBox = [&](const fake::Box&) { reached("message box"); };

    RunHandler(p, [&] { Main(p); });
    fake::HandDriver d(t, 5);
    if (!p.ended && std::string(c.wait) == "tournament creation") {
        p.frmGameScreen.txtTournamentName.caption = "Cup.2000";
        d.click(p.frmGameScreen.cmdCreateTournament.onClick);
        EXPECT_TRUE(fs::is_empty(t.folder + "/Tournaments"));  // no tournament, not part of one
    } else if (!p.ended) {
        p.g.GameOverPoints = 100;  // games end often, with their boxes
        d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
        for (int hand = 0; hand < 60 && !p.ended; ++hand)
            if (!d.playHand() || !d.nextHand()) break;
    }

    ASSERT_TRUE(closed) << "the wait was never reached (" << seen << " times)";
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.handlerDepth(), 0);
    for (ui::Form* f : p.forms()) EXPECT_FALSE(f->loaded || f->visible) << f->name << " shown after the end";
    for (const fake::Box& b : t.dialogs.boxes) EXPECT_EQ(b.text.find("unexpected problem"), std::string::npos) << b.text;
    // The close box saves nothing; Exit and the session's end write the settings whole, and
    // nothing else is left behind but, from the session's end, the game to go on with.
    const std::string options = t.folder + "/Options";
    if (c.way != Way::CloseBox) EXPECT_EQ(ReadAll(options), optionsAtClose);
    else EXPECT_FALSE(fs::exists(options));
    const std::string copy = RecoveryCopyPath(p), hand = RecoveryHandPath(p);
    for (const auto& e : fs::recursive_directory_iterator(t.folder)) {
        if (c.way == Way::Session && (e.path() == copy || e.path() == hand)) continue;
        EXPECT_NE(e.path().filename().string().front(), '.') << "temporary file left: " << e.path();
    }
    if (c.way == Way::Session && (unsavedAtClose || handAtClose || fs::exists(copy))) {
        const ScorePadFileRead kept = ReadScorePadFile(copy, true);
        ASSERT_TRUE(kept.file) << kept.error;
        EXPECT_EQ(kept.file->rows, padAtClose);
        // The hand in play, to the action it had come to.
        std::string why;
        EXPECT_EQ(ReadUnfinishedHand(hand, &why), handAtClose) << why;
    }
    // Nothing more happens: a late click is refused at the handler boundary.
    const size_t boxes = t.dialogs.boxes.size();
    d.click(p.frmPlayScreen.imgObject[1].onClick);
    d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_EQ(t.dialogs.boxes.size(), boxes);
    EXPECT_TRUE(p.waitingActions() == 0 || p.ended);
}

const CloseCase kCases[] = {
    {"title", 1, Way::CloseBox},
    {"title", 1, Way::Session},
    {"deal", 1, Way::Exit},
    {"deal", 1, Way::CloseBox},
    {"deal", 1, Way::Session},
    {"deal", 150, Way::Exit},
    {"deal", 150, Way::CloseBox},
    {"deal", 150, Way::Session},
    {"bid pause", 1, Way::Exit},
    {"bid pause", 1, Way::CloseBox},
    {"bid pause", 1, Way::Session},
    {"bid pause", 40, Way::Exit},
    {"bid pause", 40, Way::CloseBox},
    {"bid pause", 40, Way::Session},
    {"play pause", 1, Way::Exit},
    {"play pause", 1, Way::CloseBox},
    {"play pause", 1, Way::Session},
    {"play pause", 90, Way::Exit},
    {"play pause", 90, Way::CloseBox},
    {"play pause", 90, Way::Session},
    {"end of trick", 1, Way::Exit},
    {"end of trick", 1, Way::CloseBox},
    {"end of trick", 1, Way::Session},
    {"end of trick", 20, Way::Exit},  // the last trick of the first hand: the scoring follows
    {"end of trick", 20, Way::CloseBox},
    {"end of trick", 20, Way::Session},
    {"end of trick", 77, Way::Exit},
    {"end of trick", 77, Way::CloseBox},
    {"end of trick", 77, Way::Session},
    {"trick result", 1, Way::Exit},
    {"trick result", 1, Way::CloseBox},
    {"trick result", 1, Way::Session},
    {"trick result", 20, Way::Exit},  // the last trick of the first hand
    {"trick result", 20, Way::CloseBox},
    {"trick result", 20, Way::Session},
    {"pause", 1, Way::Exit},
    {"pause", 1, Way::CloseBox},
    {"pause", 1, Way::Session},
    {"pause", 30, Way::Exit},
    {"pause", 30, Way::CloseBox},
    {"pause", 30, Way::Session},
    {"spoken announcement", 1, Way::Exit},
    {"spoken announcement", 1, Way::CloseBox},
    {"spoken announcement", 1, Way::Session},
    {"spoken announcement", 25, Way::Exit},
    {"spoken announcement", 25, Way::CloseBox},
    {"spoken announcement", 25, Way::Session},
    {"message box", 1, Way::Exit},
    {"message box", 1, Way::CloseBox},
    {"message box", 1, Way::Session},
    {"message box", 2, Way::Exit},
    {"message box", 2, Way::CloseBox},
    {"message box", 2, Way::Session},
    {"tournament creation", 1, Way::Exit},
    {"tournament creation", 1, Way::CloseBox},
    {"tournament creation", 1, Way::Session},
    {"tournament creation", 20, Way::Exit},
    {"tournament creation", 20, Way::CloseBox},
    {"tournament creation", 20, Way::Session},
};

INSTANTIATE_TEST_SUITE_P(EveryWait, ClosingAtAWait, testing::ValuesIn(kCases), CaseName);

}  // namespace
