// Files that are not what they seem: a FIFO, a folder or a device in the place of each file
// the program reads is never waited for and gets the file's own fallback; a symbolic link is
// written through; new files follow the umask.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/cards.h"
#include "core/files.h"
#include "core/score_pad_file.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/fifo.h"
#include "history/statistics.h"
#include "options/options.h"
#include "sound/sound.h"
#include "tournament/tournament_files.h"
#include "ui/game_screens.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

bool Said(const fake::TestProgram& t, const std::string& words) {
    for (const fake::Box& b : t.dialogs.boxes)
        if (b.text.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(OddFiles, AFifoInThePlaceOfEachFileTheProgramReadsIsNeverWaitedFor) {
    struct Case {
        const char* what;
        std::string name;  // in the data folder
        std::function<void(fake::TestProgram&, const std::string& path)> check;
    };
    const Case cases[] = {
        {"Options: the defaults", "Options",
         [](fake::TestProgram& t, const std::string&) {
             ASSERT_TRUE(t.startUp());
             EXPECT_EQ(t.g().GameOverPoints, 500);
             EXPECT_TRUE(t.p().frmGameScreen.visible);
         }},
        {"Settings: the defaults, and not written over", "Settings",
         [](fake::TestProgram& t, const std::string& path) {
             LoadSettings(t.p());
             EXPECT_EQ(t.p().settings, Settings{});
             t.p().settings.zoom = 2;
             EXPECT_FALSE(SaveSettings(t.p()));
             EXPECT_TRUE(fake::IsFifo(path));
         }},
        {"Statistics: set aside with a message, and afresh", "Statistics",
         [](fake::TestProgram& t, const std::string& path) {
             EnsureStatisticsLoaded(t.p());
             EXPECT_TRUE(Said(t, "is damaged: it is a FIFO, not a file.\r\n\r\nIt is kept as Statistics.damaged"));
             EXPECT_TRUE(fake::IsFifo(path + ".damaged"));
             EXPECT_EQ(ReadStatisticsFile(path).outcome, StatisticsRead::Outcome::Read);
         }},
        {"a saved game: damaged", "RegularGamePlayers/Ann.CVL",
         [](fake::TestProgram&, const std::string& path) {
             EXPECT_EQ(ReadScorePadFile(path, true).error, "it is a FIFO, not a file");
         }},
        {"a tournament player: damaged", "TournamentPlayers/Ann.10",
         [](fake::TestProgram&, const std::string& path) {
             EXPECT_EQ(ReadScorePadFile(path, false).error, "it is a FIFO, not a file");
         }},
        {"a tournament file: damaged, and no deal from it", "Tournaments/Tournament.10",
         [](fake::TestProgram&, const std::string& path) {
             EXPECT_EQ(CheckTournamentFile(path, 10), "it is a FIFO, not a file");
             std::array<i16, 81> deck{};
             EXPECT_FALSE(ReadTournamentRecord(path, 1, deck));
         }},
        {"a sound file: refused as a folder is", "Sound/cvlnum08.wav",
         [](fake::TestProgram& t, const std::string&) {
             CheckSoundFiles(t.p());
             EXPECT_EQ(t.g().SoundFilesFailed, True);
             EXPECT_TRUE(Said(t, "Error   75"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TestProgram t;
        const std::string path = JoinPath(t.folder, c.name);
        fs::create_directories(fs::path(path).parent_path());
        fs::remove(path);
        ASSERT_TRUE(fake::MakeFifo(path)) << path;
        EXPECT_TRUE(fake::WithinDeadline(path, [&] { c.check(t, path); })) << c.what << ": still waiting on the FIFO";
    }
}

TEST(OddFiles, AFolderOrADeviceInThePlaceOfStatisticsIsSetAsideAndTheFiguresStartAfresh) {
    const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        fake::TestProgram t;
        const std::string path = StatisticsPath(t.p());
        make(path);
        EnsureStatisticsLoaded(t.p());
        EXPECT_TRUE(Said(t, std::string("is damaged: it is ") + kind + ", not a file"));
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".damaged")));
        EXPECT_EQ(ReadStatisticsFile(path).outcome, StatisticsRead::Outcome::Read);
        EXPECT_TRUE(SaveStatistics(t.p()));
    }
}

TEST(OddFiles, ASymbolicLinkIsWrittenThroughToItsTarget) {
    fake::TestProgram t;
    const std::string elsewhere = JoinPath(t.folder, "dotfiles");
    fs::create_directory(elsewhere);
    const std::string path = SettingsPath(t.p()), target = JoinPath(elsewhere, "corvella-settings");
    WriteText(target, "# kept elsewhere\nzoom=1.5\n");
    fs::create_symlink("dotfiles/corvella-settings", path);  // relative, as a player makes it
    LoadSettings(t.p());
    EXPECT_EQ(t.p().settings.zoom, 1.5);
    t.p().settings.guides = false;
    ASSERT_TRUE(SaveSettings(t.p()));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadText(target), "# kept elsewhere\nzoom=1.5\nguides=off\n");
    const std::string figures = JoinPath(elsewhere, "figures");
    fs::create_symlink(figures, StatisticsPath(t.p()));
    EXPECT_TRUE(SaveStatistics(t.p()));
    EXPECT_TRUE(fs::is_symlink(StatisticsPath(t.p())));
    EXPECT_EQ(ReadStatisticsFile(figures).outcome, StatisticsRead::Outcome::Read);

    // A link to nothing yet makes its target; a link to a folder is not written over.
    const std::string dangling = JoinPath(t.folder, "Ann.CVL"), made = JoinPath(elsewhere, "ann");
    fs::create_symlink(made, dangling);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(dangling, "1\r\n", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadText(made), "1\r\n");
    const std::string toFolder = JoinPath(t.folder, "Bob.CVL");
    fs::create_symlink(elsewhere, toFolder);
    EXPECT_FALSE(WriteFileAtomic(toFolder, "1\r\n", &error));
    EXPECT_EQ(error, "cannot replace " + toFolder + ": it is a folder, not a file");
    EXPECT_TRUE(fs::is_symlink(toFolder));
}

TEST(OddFiles, ANewFileFollowsTheUmaskAndARewrittenOneKeepsItsMode) {
    fake::TestProgram t;
    const mode_t saved = ::umask(027);
    const std::string fresh = JoinPath(t.folder, "fresh"), kept = JoinPath(t.folder, "kept");
    const bool wroteFresh = WriteFileAtomic(fresh, "a");
    ::umask(077);
    const bool wroteAgain = WriteFileAtomic(JoinPath(t.folder, "private"), "a");
    ::umask(saved);
    ASSERT_TRUE(wroteFresh && wroteAgain);
    EXPECT_EQ(ModeOf(fresh), 0640u);
    EXPECT_EQ(ModeOf(JoinPath(t.folder, "private")), 0600u);
    WriteText(kept, "a");
    fs::permissions(kept, fs::perms(0604));
    ASSERT_TRUE(WriteFileAtomic(kept, "b"));
    EXPECT_EQ(ModeOf(kept), 0604u);
    EXPECT_EQ(ReadText(kept), "b");
}

TEST(OddFiles, ReadingTellsAMissingFileFromOneThatIsNotAFileOrTooLarge) {
    fake::TestProgram t;
    const std::string file = JoinPath(t.folder, "file");
    WriteText(file, "12345");
    EXPECT_EQ(ReadFileWhole(file).text, "12345");
    const FileRead cut = ReadFileWhole(file, 3);
    EXPECT_EQ(cut.outcome, FileRead::Outcome::TooLarge);
    EXPECT_EQ(cut.text, "123");
    EXPECT_EQ(ReadFileWhole(file, 5).outcome, FileRead::Outcome::Read);
    EXPECT_EQ(ReadFileWhole(JoinPath(t.folder, "none")).outcome, FileRead::Outcome::Missing);
    EXPECT_EQ(ReadFileWhole(JoinPath(file, "below")).outcome, FileRead::Outcome::Missing);
    const FileRead folder = ReadFileWhole(t.folder);
    EXPECT_EQ(folder.outcome, FileRead::Outcome::NotAFile);
    EXPECT_EQ(folder.why, "it is a folder, not a file");
    EXPECT_EQ(ProbeFile("/dev/null").outcome, FileRead::Outcome::NotAFile);
    EXPECT_EQ(ProbeFile(file).outcome, FileRead::Outcome::Read);
}
