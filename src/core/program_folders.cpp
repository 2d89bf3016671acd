/*
 * Decides which folder the shipped files are read from and which takes the player's data, by
 * looking for the help file and, where that does not settle it, by a trial write. An empty user
 * folder leaves the data in the program folder.
 */
#include "core/program_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files.h"

namespace fs = std::filesystem;

namespace corvella {

namespace {

// The size test keeps a lone "/" as it is and keeps back() off an empty string; "/opt/game//"
// becomes "/opt/game".
std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == char(fs::path::preferred_separator)))
        path.pop_back();
    return path;
}

bool holdsTheHelpFile(const std::string& folder) { return FileExistsNoCase(JoinPath(folder, "Corvelle.Hlp")); }

}  // namespace

bool FolderIsWritable(const std::string& folder) {
    const std::string probe = JoinPath(folder, ".corvella-write-test");
    bool writable = false;
    {
        // The stream closes with this block, before the remove: Windows does not delete an open
        // file.
        std::ofstream out(probe, std::ios::trunc);
        writable = bool(out << "x");
    }
    std::error_code ec;
    fs::remove(probe, ec);
    return writable;
}

ProgramFolders LocateProgramFolders(const std::string& programFolder, const std::string& userDataFolder) {
    const std::string folder = withoutTrailingSeparator(programFolder);
    const std::string user = withoutTrailingSeparator(userDataFolder);
    std::error_code ec;
    const std::string installed =
        fs::weakly_canonical(fs::path(folder) / ".." / "share" / "corvella", ec).string();
    // A help file beside the program wins over an installed one.
    if (!holdsTheHelpFile(folder) && !ec && holdsTheHelpFile(installed))
        return {installed, user.empty() ? folder : user};
    // With no user folder there is no choice to make, so no probe is written.
    if (user.empty() || FolderIsWritable(folder)) return {folder, folder};
    return {folder, user};
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return JoinPath(xdg, "corvella");
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return JoinPath(JoinPath(JoinPath(home, ".local"), "share"), "corvella");
    return "";
}

}  // namespace corvella
