// The options file: any bytes give settings the game can work with, and settings that
// were read are written back as they came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fakes/fake_platform.h"
#include "options/options.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

void check(bool ok) {
    // Aborting makes the fuzzer stop and report the input, and unlike assert it also works in a
    // build with NDEBUG.
    if (!ok) std::abort();
}

bool isFlag(int v) { return v == -1 || v == 0; }

void checkSettings(const Program& p) {
    const GameState& g = p.g;
    for (const ui::Timer* t : {&p.frmBidScreen.Timer2, &p.frmPlayScreen.Timer2})
        check(t->interval >= 100 && t->interval <= 5000 && t->interval % 100 == 0);
    check(g.SetBidMinimum >= 1 && g.SetBidMinimum <= 40);
    check(g.GameOverPoints >= 100 && g.GameOverPoints <= 50000 && g.GameOverPoints % 100 == 0);
    check(p.frmBidScreen.backColor <= 0xFFFFFF);
    for (i16 f : {g.BiddingDealingSound, g.ScreenAnnouncements, g.TrickWinnerAndLeader, g.BidPassSound,
                  g.CardSlapSound, g.ShufflingSound, g.AggressivePlay, g.AllowMyLeadBacks,
                  g.AllowPartnerLeadBacks, g.CardRankPriority, g.ShowPointTotals, g.LastTrickViewing})
        check(isFlag(f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One program serves all inputs, so each file is loaded over the settings the previous input
    // left behind.
    static fake::TestProgram t;
    Program& p = t.p();
    const std::string path = t.folder + "/Options";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before LoadOptions opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    LoadOptions(p);
    checkSettings(p);
    // The input itself may hold values that loading does not take over, so the round trip is
    // compared with the settings after the first load, not with the raw bytes.
    const std::vector<std::string> read = OptionsFileLines(p);
    check(SaveOptions(p));
    LoadOptions(p);
    check(OptionsFileLines(p) == read);
    return 0;
}
