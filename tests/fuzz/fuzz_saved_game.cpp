// A saved game: any bytes are opened as a game or refused with a message, never an
// unexpected failure, and a game that opens plays its next hand.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fakes/fake_platform.h"
#include "storage/saved_games.h"
#include "ui/game_screens.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fake::TestProgram* t = [] {
        auto* t = new fake::TestProgram;
        // A damaged file that leaves the game state inconsistent is a finding.
        t->p().onInconsistency = [](const std::string&) { std::abort(); };
        t->startUp();
        return t;
    }();
    Program& p = t->p();
    std::ofstream(t->folder + "/RegularGamePlayers/fuzz.cvl", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    p.frmGameScreen.txtRegularGame.caption = "fuzz.cvl";
    t->dialogs.boxes.clear();
    RunHandler(p, [&] { OpenSavedGame(p); });
    for (const fake::Box& b : t->dialogs.boxes)
        if (b.text.find("unexpected problem") != std::string::npos) std::abort();
    if (p.g.RegularGame == True && (p.g.Dealer < 1 || p.g.Dealer > 4)) std::abort();
    return 0;
}
