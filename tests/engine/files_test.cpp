#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "core/files.h"
#include "fakes/fake_platform.h"
#include "options/options.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" as two bytes, so texts compare byte for byte. A file that cannot be
// opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Files may not grow past `bytes` while it lives, so a write fails halfway as on a full disk.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // SIGXFSZ by default ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error instead, so this comes before the limit drops.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved;
        // Only the soft limit is lowered, so the destructor can raise it again without privileges.
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal's action, so no write meets the low limit with the
        // default action in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

size_t filesIn(const std::string& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

}  // namespace

TEST(AtomicWrite, ReplacesTheFileWhole) {
    fake::TestProgram t;
    const std::string path = JoinPath(t.folder, "game.cvl");
    std::ofstream(path) << "old";
    const size_t before = filesIn(t.folder);
    const std::string text(100000, 'x');
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, text, &error)) << error;
    EXPECT_EQ(readAll(path), text);
    EXPECT_EQ(filesIn(t.folder), before);  // no temporary file left behind
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFile) {
    fake::TestProgram t;
    const std::string path = JoinPath(t.folder, "game.cvl");
    const std::string old = "\"1\",\"5\"\r\n";
    std::ofstream(path, std::ios::binary) << old;
    const size_t before = filesIn(t.folder);
    std::string error;
    {
        // Of the 20000 bytes only 4096 fit, so the failure comes after part of the text could be
        // written.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteFileAtomic(path, std::string(20000, 'y'), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(filesIn(t.folder), before);
    // A folder that does not exist: nothing is written and the caller hears of it.
    EXPECT_FALSE(WriteFileAtomic(JoinPath(JoinPath(t.folder, "missing"), "x"), "text", &error));
}

TEST(AtomicWrite, AFailedOptionsSaveKeepsTheOldSettings) {
    fake::TestProgram t;
    RestoreOptions(t.p());
    ASSERT_TRUE(SaveOptions(t.p()));
    const std::string saved = readAll(JoinPath(t.folder, "Options"));
    // Changes what the next save would write, so a failed save that touched the file would show in
    // the comparison.
    t.g().SetBidMinimum = 33;
    {
        FileSizeLimit limit(10);
        EXPECT_FALSE(SaveOptions(t.p()));
    }
    EXPECT_EQ(readAll(JoinPath(t.folder, "Options")), saved);
    ASSERT_TRUE(SaveOptions(t.p()));
    EXPECT_NE(readAll(JoinPath(t.folder, "Options")).find("\r\n33\r\n"), std::string::npos);
}

TEST(FileLists, LeaveOutTheCopyOfAKilledSave) {
    fake::TestProgram t;
    fs::create_directories(t.folder + "/TournamentPlayers");
    // All three names contain a dot and so fit "*.*"; the leading dot is what must keep the last
    // two out of the list.
    for (const char* name : {"Ann.25", ".Ann.25.x1Y2z3", ".hidden"}) std::ofstream(t.folder + "/TournamentPlayers/" + name);
    EXPECT_EQ(ListFiles(t.folder + "/TournamentPlayers", "*.*"), std::vector<std::string>{"Ann.25"});
}

// A save killed before its rename leaves its hidden copy; the next start removes those
// older than itself, and nothing else.
TEST(StartUp, RemovesTheCopiesKilledSavesLeftAndNothingElse) {
    fake::TestProgram t;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto file = [&](const std::string& path, bool aged) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "half a save";
        if (aged) fs::last_write_time(path, old);
    };
    const std::string games = t.folder + "/RegularGamePlayers/", players = t.folder + "/TournamentPlayers/";
    for (const std::string& gone : {games + ".Three.CVL.a1B2c3", players + ".Ann.25.x1Y2z3",
                                    t.folder + "/Tournaments/.Tournament.4.Zz09aA", t.folder + "/.Options.Q9w8E7",
                                    games + ".Friday.CVL.tmp"})
        file(gone, true);
    const std::vector<std::string> kept = {
        games + "Three.CVL",          games + ".Saving.CVL.d4E5f6",  // newer than this run: another copy saving now
        games + ".notes",             games + ".Three.CVL.a1B2c",    // not a copy of a save
        games + "..a1B2c3",           players + "Ann.25.x1Y2z3",
    };
    // Everything kept is an hour old except the "Saving" copy, so the others must survive by their
    // names and that one by its age.
    for (const std::string& k : kept) file(k, k.find("Saving") == std::string::npos);
    // A folder with an aged copy's name must stay too, since only files are to be removed.
    fs::create_directories(games + ".folder.abcdef");
    fs::last_write_time(games + ".folder.abcdef", old);
    ASSERT_TRUE(t.startUp());
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(t.folder))
        if (e.is_regular_file() && e.path().filename() != "Options" && e.path().parent_path().filename() != "Sound")
            left.push_back(e.path().string());
    // Directory iteration has no fixed order, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
    EXPECT_TRUE(fs::is_directory(games + ".folder.abcdef"));
}

// A run that does not hold the data folder's lock shares it with a copy that does, which
// may be in the middle of a save: it removes nothing, however old the hidden copy looks.
TEST(StartUp, WithoutTheFoldersLockRemovesNoHiddenCopy) {
    fake::TestProgram t;
    t.p().holdsDataFolder = false;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> copies = {t.folder + "/RegularGamePlayers/.Three.CVL.a1B2c3",
                                             t.folder + "/.Statistics.Q9w8E7"};
    for (const std::string& path : copies) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "half a save";
        fs::last_write_time(path, old);
    }
    ASSERT_TRUE(t.startUp());
    for (const std::string& path : copies) EXPECT_TRUE(fs::exists(path)) << path;
}
