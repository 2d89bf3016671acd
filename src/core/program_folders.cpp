#include "core/program_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <system_error>
#include <vector>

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

// HOME, or where it is unset or not absolute (a session started without it, a service),
// the home the password database gives the account.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    std::error_code ec;
    // An account whose home is "/nonexistent" has none.
    if (found && found->pw_dir && fs::path(found->pw_dir).is_absolute() && fs::is_directory(found->pw_dir, ec))
        return found->pw_dir;
    return "";
}

}  // namespace

bool FolderIsWritable(const std::string& folder) {
    const std::string probe = JoinPath(folder, ".corvella-write-test");
    bool writable = false;
    if (std::FILE* out = std::fopen(probe.c_str(), "w")) {
        writable = std::fputc('x', out) != EOF;
        writable = std::fclose(out) == 0 && writable;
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
    if (!holdsTheHelpFile(folder) && !ec && holdsTheHelpFile(installed)) return {installed, user};
    if (FolderIsWritable(folder)) return {folder, folder};
    return {folder, user};
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return JoinPath(xdg, "corvella");
    const std::string home = homeFolder();
    return home.empty() ? "" : JoinPath(JoinPath(JoinPath(home, ".local"), "share"), "corvella");
}

RunFolder MakeRunFolder() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string folder = (temp / "corvella-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return {};
    return {folder, "There is no home folder to keep your games and settings in (HOME is not set, and none is "
                    "known for your account).\r\n\r\nIn this run they are kept in\r\n" +
                        folder + "\r\nwhich the next run will not read."};
}

}  // namespace corvella
