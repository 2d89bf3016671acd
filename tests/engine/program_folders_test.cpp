#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/program_folders.h"
#include "fakes/fake_platform.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

struct Layout {
    fake::TestProgram t;  // only for its temporary folder
    std::string at(const std::string& relative) const { return (fs::path(t.folder) / relative).string(); }
    void file(const std::string& relative) const {
        fs::create_directories(fs::path(at(relative)).parent_path());
        std::ofstream(at(relative)) << "x";
    }
};

TEST(ProgramFolders, AProgramFolderKeepsEverythingBesideTheExecutable) {
    Layout l;
    l.file("program/Corvelle.Hlp");
    const ProgramFolders f = LocateProgramFolders(l.at("program") + "/", l.at("home/corvella"));
    EXPECT_EQ(f.share, l.at("program"));
    EXPECT_EQ(f.data, l.at("program"));
}

TEST(ProgramFolders, TheStandardLayoutReadsShareAndKeepsThePlayersFilesPerUser) {
    Layout l;
    l.file("usr/share/corvella/corvelle.hlp");
    l.file("usr/bin/corvella");
    // Even where the user could write to bin/ (root), nothing of the player's goes there.
    const ProgramFolders f = LocateProgramFolders(l.at("usr/bin"), l.at("home/corvella"));
    EXPECT_EQ(f.share, fs::weakly_canonical(l.at("usr/share/corvella")).string());
    EXPECT_EQ(f.data, l.at("home/corvella"));
}

TEST(ProgramFolders, AFolderThatCannotBeWrittenKeepsThePlayersFilesPerUser) {
    Layout l;
    l.file("not-a-folder");  // a "folder" that is a file can be written by nobody, root included
    const ProgramFolders f = LocateProgramFolders(l.at("not-a-folder"), l.at("home/corvella"));
    EXPECT_EQ(f.share, l.at("not-a-folder"));
    EXPECT_EQ(f.data, l.at("home/corvella"));
    // With no per-user folder known, neither it nor an installed program keeps the player's
    // files in its own folder; a program folder that can be written still does.
    EXPECT_EQ(LocateProgramFolders(l.at("not-a-folder"), "").data, "");
    l.file("usr/share/corvella/Corvelle.Hlp");
    l.file("usr/games/corvella");
    EXPECT_EQ(LocateProgramFolders(l.at("usr/games"), "").data, "");
    l.file("program/Corvelle.Hlp");
    EXPECT_EQ(LocateProgramFolders(l.at("program"), "").data, l.at("program"));
}

TEST(ProgramFolders, WithNoHomeTheFilesOfOneRunGoToAPrivateFolderAndTheNoticeSaysSo) {
    const RunFolder run = MakeRunFolder();
    ASSERT_FALSE(run.folder.empty());
    EXPECT_TRUE(fs::is_directory(run.folder));
    EXPECT_EQ(fs::status(run.folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(run.notice.find(run.folder), std::string::npos);
    EXPECT_NE(run.notice.find("HOME is not set"), std::string::npos);
    const RunFolder next = MakeRunFolder();
    EXPECT_NE(next.folder, run.folder);
    fs::remove(run.folder);
    fs::remove(next.folder);
}

struct ScopedEnv {
    std::string name;
    std::optional<std::string> saved;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        if (const char* old = std::getenv(name.c_str())) saved = old;
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }
    ~ScopedEnv() { saved ? setenv(name.c_str(), saved->c_str(), 1) : unsetenv(name.c_str()); }
};

TEST(ProgramFolders, TheUserDataFolderFollowsTheDesktopsConvention) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/u"), home("HOME", "/home/u");
        EXPECT_EQ(UserDataFolder(), "/data/u/corvella");
    }
    {
        // A relative XDG_DATA_HOME is to be ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "rel"), home("HOME", "/home/u");
        EXPECT_EQ(UserDataFolder(), "/home/u/.local/share/corvella");
    }
    // HOME unset or relative: the account's home from the password database.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string fromDatabase = fs::is_directory(account->pw_dir) ? std::string(account->pw_dir) + "/.local/share/corvella" : "";
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr), unset("HOME", home);
        EXPECT_EQ(UserDataFolder(), fromDatabase) << (home ? home : "unset");
    }
}

}  // namespace
