// Where the program finds what it ships (the help file, the recordings) and where it keeps
// what the player makes (saved games, tournaments, Options, Settings).
#pragma once

#include <string>

namespace corvella {

struct ProgramFolders {
    std::string share;  // the help file and Sound/
    std::string data;   // the data folders, Options and Settings
};

// A program folder (a build's program/, a per-user install) holds its own files and, where it
// can be written, the player's too, as it always has. An install in the standard layout
// (bin/corvella beside share/corvella) reads its files from ../share/corvella and keeps the
// player's in `userDataFolder`, never beside the executable, even for a user who could write
// there; so does a program folder that cannot be written. With no per-user folder known, such
// a program has no `data` (empty): it never keeps the player's files in its own folder.
ProgramFolders LocateProgramFolders(const std::string& programFolder, const std::string& userDataFolder);

// $XDG_DATA_HOME/corvella when that is an absolute path, else HOME/.local/share/corvella,
// HOME from the environment or, unset or relative, from the password database; empty when
// no home is known.
std::string UserDataFolder();

// For a program with no folder for the player's files: a new private folder (0700) under the
// temporary folder that holds them for this run, and the notice that says so; an empty
// folder when none could be made.
struct RunFolder {
    std::string folder;
    std::string notice;
};
RunFolder MakeRunFolder();

// Whether a file can be created in `folder` (which must exist).
bool FolderIsWritable(const std::string& folder);

}  // namespace corvella
