#include "core/files.h"

#include "ui/controls.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace fs = std::filesystem;

namespace corvella {

static bool equalNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many bytes of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder is the root (the program folder of a drive's root has no trailing separator).
    const char sep = char(fs::path::preferred_separator);
    // A forward slash counts as a separator on every platform, so a folder ending in one gets no
    // second.
    if (!folder.empty() && (folder.back() == sep || folder.back() == '/')) return folder + name;
    return folder + sep + name;
}

// Only the last part of the path is matched without regard to case; `folder` must be spelled as it
// is on disk. An exact match wins over one that differs in case. When nothing matches, the exact
// path comes back, so a caller can still create the file or name it in a message.
std::string ResolveNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    const std::string exact = JoinPath(folder, name);
    if (fs::exists(exact, ec)) return exact;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends.
    // If several names differ only in case, the first the system lists is taken.
    for (fs::directory_iterator it(folder.empty() ? std::string(1, char(fs::path::preferred_separator)) : folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (equalNoCase(it->path().filename().string(), name)) return it->path().string();
    }
    return exact;
}

std::string ResolveNoCase(const std::string& path) {
    fs::path p(path);
    // A bare name such as "Ann.25" has no parent, and an empty folder would be read as the root,
    // so the current folder is named explicitly.
    std::string folder = p.parent_path().string();
    // assign, not = ".": GCC 12 warns falsely (-Wrestrict) on the literal here.
    if (folder.empty() && !path.empty() && path[0] != char(fs::path::preferred_separator)) folder.assign(1, '.');
    return ResolveNoCase(folder, p.filename().string());
}

bool FileExistsNoCase(const std::string& path) {
    std::error_code ec;
    // A folder of that name, or an error while asking, counts as no file.
    return fs::is_regular_file(ResolveNoCase(path), ec);
}

bool IsPlainFileName(const std::string& name) {
    // A leading dot would hide the file from ListFiles, and Windows drops a dot or space at the
    // end of a name. These rules and the device names below apply on every platform.
    if (name.empty() || name.size() > kMostFileNameBytes || name[0] == '.' || name.back() == '.' || name.back() == ' ')
        return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || std::string("<>:\"/\\|?*").find(char(c)) != std::string::npos) return false;
    // A device name stays a device whatever extension follows it.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    // Upper case for the comparison: "nul .txt" has been cut to "nul" and becomes NUL, which is
    // refused.
    for (char& c : base) c = char(std::toupper((unsigned char)c));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"})
        if (base == device) return false;
    // Exactly four characters, so COM1 is refused while COM10 and COMET pass.
    if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '0' && base[3] <= '9')
        return false;
    return true;
}

// Looser than IsPlainFileName: a name already on disk may break those rules, but it must be a
// single path part and not hidden.
bool IsListedFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\0' || c == char(fs::path::preferred_separator)) return false;
    return true;
}

static bool globMatch(const char* s, const char* p) {
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            // Tries the rest of the pattern at every tail of the name, the empty one included, so
            // a star can stand for nothing and a closing star matches. For "*.25" and "Ann.25" the
            // first two tries fail and the star ends up covering "Ann".
            for (const char* t = s;; ++t) {
                if (globMatch(t, p + 1)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && std::tolower((unsigned char)*p) != std::tolower((unsigned char)*s)) return false;
    }
    // The pattern is used up, so the name must be too: "Ann" does not match "Anna".
    return *s == 0;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // "*.*" means every file, with or without an extension.
    if (pattern == "*.*" || pattern == "*") return true;
    return globMatch(name.c_str(), pattern.c_str());
}

// A folder that cannot be opened gives an empty list, not an error.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        std::string n = it->path().filename().string();
        // Hidden files are not the user's: among them the half-written copy a save
        // killed before its rename leaves behind (".Ann.25.x1Y2z3"), which is no player.
        if (!n.empty() && n[0] == '.') continue;
        if (MatchesPattern(n, pattern)) out.push_back(n);
    }
    // The system lists entries in no fixed order; sorting without regard to case puts "ann" before
    // "Bob".
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](unsigned char x, unsigned char y) {
                                                return std::tolower(x) < std::tolower(y);
                                            });
    });
    return out;
}

void RefreshFileList(ui::FileList& list) {
    list.items = ListFiles(list.path, list.pattern);
    // The selection is kept by position, not by name, so after a change on disk it may stand on
    // another file; -1 means nothing is selected.
    if (list.listIndex >= int(list.items.size())) list.listIndex = -1;
}

}  // namespace corvella

namespace corvella {

namespace {

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// message.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

#if defined(__unix__) || defined(__APPLE__)
bool writeAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        // write may take only part of the data, so each turn goes on from what is done. A call
        // interrupted by a signal is repeated; a result of 0 counts as failure, since repeating it
        // could loop for ever.
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}
#endif

}  // namespace

#if defined(__unix__) || defined(__APPLE__)
namespace {

std::string notAFile(mode_t mode) {
    const char* kind = S_ISFIFO(mode) ? "a FIFO" : S_ISDIR(mode) ? "a folder" : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                           ? "a socket"
                                                                : "something else";
    return std::string("it is ") + kind + ", not a file";
}

// A descriptor of the regular file at `path`, or -1 with `r` saying why. Nothing but a
// regular file is opened, and the open itself cannot wait (a FIFO put there meanwhile).
int openRegular(const std::string& path, FileRead& r) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        r.outcome = errno == ENOENT || errno == ENOTDIR ? FileRead::Outcome::Missing : FileRead::Outcome::Unreadable;
        r.why = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        r.outcome = FileRead::Outcome::NotAFile;
        r.why = notAFile(st.st_mode);
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.outcome = FileRead::Outcome::Unreadable;
        r.why = std::strerror(errno);
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.outcome = FileRead::Outcome::NotAFile;
        r.why = notAFile(st.st_mode);
        return -1;
    }
    return fd;
}

}  // namespace

FileRead ReadFileWhole(const std::string& path, size_t most) {
    FileRead r;
    const int fd = openRegular(path, r);
    if (fd < 0) return r;
    r.outcome = FileRead::Outcome::Read;
    char buf[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r = {FileRead::Outcome::Unreadable, "", std::strerror(errno)};
            break;
        }
        if (n == 0) break;
        const size_t room = most - r.text.size();
        r.text.append(buf, std::min(size_t(n), room));
        if (size_t(n) > room) {
            r.outcome = FileRead::Outcome::TooLarge;
            r.why = "it is larger than " + std::to_string(most) + " bytes";
            break;
        }
    }
    ::close(fd);
    return r;
}

FileRead ProbeFile(const std::string& path) {
    FileRead r;
    const int fd = openRegular(path, r);
    if (fd < 0) return r;
    ::close(fd);
    r.outcome = FileRead::Outcome::Read;
    return r;
}
#else
FileRead ReadFileWhole(const std::string& path, size_t most) {
    FileRead r;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return {FileRead::Outcome::Missing, "", "No such file or directory"};
    if (!fs::is_regular_file(st)) return {FileRead::Outcome::NotAFile, "", "it is not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {FileRead::Outcome::Unreadable, "", "it cannot be read"};
    r.outcome = FileRead::Outcome::Read;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        const size_t n = size_t(in.gcount()), room = most - r.text.size();
        r.text.append(buf, std::min(n, room));
        if (n > room) return {FileRead::Outcome::TooLarge, std::move(r.text), "it is larger than " + std::to_string(most) + " bytes"};
    }
    return r;
}

FileRead ProbeFile(const std::string& path) {
    FileRead r = ReadFileWhole(path, 0);
    if (r.outcome == FileRead::Outcome::TooLarge) r = {FileRead::Outcome::Read, "", ""};
    return r;
}
#endif

// The name of the temporary copy: hidden, with `suffix`, and within the 255 bytes a name
// may have however long the file's own is (a game copied in from elsewhere).
static std::string temporaryName(const fs::path& target, const std::string& suffix) {
    constexpr size_t kMostNameBytes = 255;
    std::string name = target.filename().string();
    if (name.size() + suffix.size() + 1 > kMostNameBytes) name.resize(kMostNameBytes - suffix.size() - 1);
    return "." + name + suffix;
}

#if defined(__unix__) || defined(__APPLE__)
namespace {

// Where a write to `path` lands: through every symbolic link to the file it names, so the
// link stays (a player's Settings kept elsewhere); the mode the new file takes: an existing
// file's own, or what the umask leaves of 0666. false, with `why`, when the target is not a
// regular file, which is never replaced.
bool writeTarget(const std::string& path, std::string& target, mode_t& mode, std::string& why) {
    target = path;
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
            return true;
        }
        if (S_ISREG(st.st_mode)) {
            mode = st.st_mode & 07777;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            why = notAFile(st.st_mode);
            return false;
        }
        std::error_code ec;
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        target = (to.is_absolute() ? to : fs::path(target).parent_path() / to).string();
    }
    why = std::strerror(ELOOP);
    return false;
}

}  // namespace
#endif

bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error,
                     [[maybe_unused]] bool syncToDisk) {
#if defined(__unix__) || defined(__APPLE__)
    std::string to, why;
    mode_t mode = 0;
    if (!writeTarget(path, to, mode, why)) return fail(error, "cannot replace " + path + ": " + why);
    const fs::path target(to);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / temporaryName(target, ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(error, "cannot create a file in " + folder.string() + ": " + std::strerror(errno));
    // mkstemp makes the file private; the new one is as the file it replaces or the umask says.
    ::fchmod(fd, mode);
    const bool written = writeAll(fd, contents);
    const int writeErrno = errno;
    const bool synced = written && (!syncToDisk || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) {
        ::unlink(temp.c_str());
        return fail(error, "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno));
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail(error, "cannot replace " + path + ": " + std::strerror(e));
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = syncToDisk ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
#else
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path temp = folder / temporaryName(target, ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail(error, "cannot create a file in " + folder.string());
        out.write(contents.data(), std::streamsize(contents.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return fail(error, "cannot write " + path);
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ec2;
        fs::remove(temp, ec2);
        return fail(error, "cannot replace " + path + ": " + ec.message());
    }
    return true;
#endif
}

namespace {

// Renames without replacing: true when done, false with errno EEXIST when `to` is taken.
bool renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system that cannot rename without replacing: look first.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found || (ec && ec != std::errc::no_such_file_or_directory)) {
        errno = EEXIST;
        return false;
    }
    fs::rename(from, to, ec);
    errno = ec.value();
    return !ec;
}

}  // namespace

std::string RenameAside(const std::string& path, const std::string& folder, const std::string& name, std::string* error) {
    constexpr int kMostTries = 10000;
    for (int n = 1; n <= kMostTries; ++n) {
        const std::string taken = n == 1 ? name : name + "." + std::to_string(n);
        if (renameNoReplace(path, JoinPath(folder, taken))) return taken;
        if (errno != EEXIST) {
            fail(error, std::strerror(errno));
            return "";
        }
    }
    fail(error, "every name up to " + name + "." + std::to_string(kMostTries) + " is taken");
    return "";
}

bool RemoveFile(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::remove(path, ec);
    // A file that was not there is no error, so removing it twice succeeds both times.
    return !ec || fail(error, ec.message());
}

namespace {

// The start of this run: a temporary file older than it belongs to no save of ours
// still running.
const fs::file_time_type kRunStarted = fs::file_time_type::clock::now();

// ".NAME." and mkstemp's six letters and digits, or ".NAME.tmp" where there is no mkstemp.
bool isAtomicWritesTemporary(const std::string& n) {
    if (n.size() < 4 || n[0] != '.') return false;
    const size_t dot = n.rfind('.');
    // There must be at least one character between the two dots, so ".tmp" and "..tmp" are not
    // taken for temporaries.
    if (dot <= 1) return false;
    const std::string tail = n.substr(dot + 1);
    return tail == "tmp" || (tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](unsigned char c) {
                                 return std::isalnum(c) != 0;
                             }));
}

}  // namespace

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
    // Names are gathered first and removed afterwards, because whether a running directory
    // iteration notices removals is unspecified.
    std::vector<fs::path> abandoned;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!isAtomicWritesTemporary(it->path().filename().string()) || !it->is_regular_file(e2) ||
            it->is_symlink(e2))
            continue;
        const fs::file_time_type written = fs::last_write_time(it->path(), e2);
        // A file whose time cannot be read is kept, as is one written since the start, which a
        // save may still be using.
        if (!e2 && written < kRunStarted) abandoned.push_back(it->path());
    }
    // A removal that fails is passed over; the file is found again at the next call.
    for (const fs::path& file : abandoned) fs::remove(file, ec);
}

}  // namespace corvella
