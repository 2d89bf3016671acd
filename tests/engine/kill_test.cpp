// The program killed (SIGKILL) at random moments of a Save Game, of a tournament hand's
// save and of a tournament's creation, a few hundred times each: the file is then the
// old one or the new one, whole, and a program started afterwards opens it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "core/files.h"
#include "core/score_pad_file.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "storage/saved_games.h"
#include "tournament/tournament_files.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 300;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// How long one `work` takes here, so the kills fall inside it in any build.
template <class Work>
int MicrosecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    return std::max(200, int(us.count()));
}

// Runs `work` over and over in a child process and kills it at a random moment of about
// the first two runs.
template <class Work>
void KillDuring(std::mt19937& random, int microseconds, Work&& work) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (;;) work();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2 * microseconds)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// A program played to the score pad of its third hand.
struct Played {
    explicit Played(bool tournament) {
        t.startUp();
        if (tournament) {
            fake::CreateTournament(t, "Cup.10");
            fake::BeginTournamentPlayer(t, "Cup.10", "Kim");
        } else {
            RunHandler(t.p(), t.p().frmGameScreen.cmdStartRegularGame.onClick);
        }
        fake::HandDriver d(t, 9);
        for (int hand = 1; hand <= 3; ++hand) {
            d.playHand();
            if (hand < 3) d.nextHand();
        }
    }
    // Save Game with the score pad's first `hands` rows.
    void save(int hands, const std::string& path) {
        t.g().HandNumber = i16(hands);
        t.dialogs.saveNames = {path};
        t.dialogs.boxes.clear();
        RunHandler(t.p(), [&] { SaveGame(t.p()); });
    }
    fake::TestProgram t;
};

// No file a killed writer started is left for the lists to show.
void ExpectListsClean(fake::TestProgram& fresh) {
    fresh.startUp();
    const ui::FrmGameScreen& gs = fresh.p().frmGameScreen;
    for (const ui::FileList* list : {&gs.filRegularGame, &gs.filTournamentName, &gs.filPlayersNames})
        for (const std::string& item : list->items) EXPECT_NE(item.front(), '.') << item;
}

}  // namespace

TEST(KilledWhileSaving, SaveGameLeavesTheOldOrTheNewGame) {
    Played game(false);
    const std::string path = game.t.folder + "/RegularGamePlayers/Kill.cvl";
    game.save(3, path);
    const std::string whole3 = ReadAll(path);
    game.save(2, path);
    const std::string whole2 = ReadAll(path);
    ASSERT_NE(whole2, whole3);
    std::mt19937 random(17);
    const int us = MicrosecondsOf([&] { game.save(2, path); });
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string before = ReadAll(path);
        const int hands = before == whole2 ? 3 : 2;
        KillDuring(random, us, [&] { game.save(hands, path); });
        const std::string after = ReadAll(path);
        ASSERT_TRUE(after == whole2 || after == whole3) << "kill " << kill << ": a file of " << after.size() << " bytes";
    }

    fake::TestProgram fresh;
    fs::create_directories(fresh.folder + "/RegularGamePlayers");
    fs::copy_file(path, fresh.folder + "/RegularGamePlayers/Kill.cvl");
    for (const auto& e : fs::directory_iterator(game.t.folder + "/RegularGamePlayers"))
        fs::copy_file(e.path(), fresh.folder + "/RegularGamePlayers/" + e.path().filename().string(),
                      fs::copy_options::skip_existing);
    ExpectListsClean(fresh);
    fresh.p().frmGameScreen.txtRegularGame.caption = "Kill.cvl";
    RunHandler(fresh.p(), [&] { OpenSavedGame(fresh.p()); });
    EXPECT_EQ(fresh.g().RegularGame, True);
    EXPECT_TRUE(fresh.p().frmBidScreen.visible);  // the next hand is dealt
    for (const std::string& text : fresh.dialogs.texts()) EXPECT_EQ(text.find("saved game"), std::string::npos) << text;
}

TEST(KilledWhileSaving, TournamentHandSaveLeavesTheOldOrTheNewPlayerFile) {
    Played game(true);
    ASSERT_EQ(game.t.g().TournamentGame, True);
    const std::string path = game.t.folder + "/TournamentPlayers/Kim.10";
    game.save(3, path);
    const std::string whole3 = ReadAll(path);
    game.save(2, path);
    const std::string whole2 = ReadAll(path);
    ASSERT_NE(whole2, whole3);
    std::mt19937 random(23);
    const int us = MicrosecondsOf([&] { game.save(2, path); });
    for (int kill = 0; kill < kKills; ++kill) {
        const int hands = ReadAll(path) == whole2 ? 3 : 2;
        KillDuring(random, us, [&] { game.save(hands, path); });
        const std::string after = ReadAll(path);
        ASSERT_TRUE(after == whole2 || after == whole3) << "kill " << kill << ": a file of " << after.size() << " bytes";
    }

    fake::TestProgram fresh;
    for (const char* folder : {"/Tournaments", "/TournamentPlayers"})
        for (fs::create_directories(fresh.folder + folder); const auto& e : fs::directory_iterator(game.t.folder + folder))
            fs::copy_file(e.path(), fresh.folder + folder + "/" + e.path().filename().string());
    ExpectListsClean(fresh);
    ui::FrmGameScreen& gs = fresh.p().frmGameScreen;
    gs.txtTournamentName.caption = "Cup.10";
    gs.txtPlayersNames.caption = "Kim.10";
    RunHandler(fresh.p(), gs.cmdStart.onClick);
    EXPECT_EQ(fresh.g().TournamentGame, True);
    EXPECT_TRUE(fresh.p().frmBidScreen.visible);
}

TEST(KilledWhileSaving, TournamentCreationLeavesNoTournamentOrAWholeOne) {
    fake::TestProgram t;
    t.startUp();
    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    const std::string path = t.folder + "/Tournaments/Open.400";
    std::mt19937 random(29);
    auto create = [&] {
        std::error_code e;
        fs::remove(path, e);
        gs.txtTournamentName.caption = "Open.400";
        RunHandler(t.p(), gs.cmdCreateTournament.onClick);
    };
    const int us = MicrosecondsOf(create);
    int whole = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        std::error_code ec;
        fs::remove(path, ec);
        KillDuring(random, us, create);
        if (!fs::exists(path)) continue;
        ASSERT_EQ(CheckTournamentFile(path, 400), "") << "kill " << kill;
        ++whole;
    }
    // On a slow machine every kill may land before the rename; a whole creation's file
    // must still be one a new program opens.
    if (whole == 0) {
        create();
        ASSERT_EQ(CheckTournamentFile(path, 400), "");
    }

    fake::TestProgram fresh;
    fs::create_directories(fresh.folder + "/Tournaments");
    for (const auto& e : fs::directory_iterator(t.folder + "/Tournaments"))
        fs::copy_file(e.path(), fresh.folder + "/Tournaments/" + e.path().filename().string());
    if (!fs::exists(fresh.folder + "/Tournaments/Open.400")) {
        gs.txtTournamentName.caption = "Open.400";
        RunHandler(t.p(), gs.cmdCreateTournament.onClick);
        fs::copy_file(path, fresh.folder + "/Tournaments/Open.400");
    }
    ExpectListsClean(fresh);
    fake::BeginTournamentPlayer(fresh, "Open.400", "Lee");
    EXPECT_EQ(fresh.g().TournamentGame, True);
    EXPECT_TRUE(fresh.p().frmBidScreen.visible);
}
