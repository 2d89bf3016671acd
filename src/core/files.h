// File names are matched without regard to letter case, as users of this game expect
// ("cvlvoc08.Wav" and "cvlvoc08.wav" are one file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvella {

// Joins a folder and a name with the native separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// The existing file in `folder` whose name equals `name` ignoring case; the exact
// name wins when both exist. Returns the joined path of `name` when none matches.
std::string ResolveNoCase(const std::string& folder, const std::string& name);
// Same, for a full path.
std::string ResolveNoCase(const std::string& path);

bool FileExistsNoCase(const std::string& path);

// The longest name the program gives a file of its own.
inline constexpr size_t kMostFileNameBytes = 200;

// Whether `name` can only ever be a file of its own folder, on every file system the
// program runs on: not empty, no path separators, no "." or ".." or other leading dot,
// no drive or device name (CON, NUL, COM1, ...), no character a file system refuses
// (control characters, < > : " / \ | ? *), no trailing blank or dot, at most 200 bytes.
// Names the user types go through it before they become files.
bool IsPlainFileName(const std::string& name);
// Whether `name` is one a file list can show (ListFiles): one entry of its folder, not
// hidden. Whatever the list shows can be opened and deleted, so a name from a list is
// held to this and not to IsPlainFileName: a file copied in from another system may
// carry a name the program would never give.
bool IsListedFileName(const std::string& name);

// Case-insensitive glob ("*.CVL", "*.*", "*.12", "Tournament.*"), sorted by name.
bool MatchesPattern(const std::string& name, const std::string& pattern);
// Hidden files (a name starting with ".") are left out.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

namespace ui {
struct FileList;
}
// Fills a file list control from its folder and pattern; a selection past the end is dropped.
void RefreshFileList(ui::FileList& list);

// ---- Reading: a FIFO, a device or a folder in the place of a file is never read from
// (a read could wait for ever, or never end); it is told apart from a missing file.
struct FileRead {
    enum class Outcome { Missing, Read, NotAFile, Unreadable, TooLarge } outcome = Outcome::Missing;
    // Read: the whole file; TooLarge: its first `most` bytes.
    std::string text;
    // Not Read: why, to follow "is damaged: " or "cannot be read: " ("it is a FIFO, not a
    // file", "Permission denied").
    std::string why;
};
// Reads the file at `path` (links followed) whole, or up to `most` bytes.
FileRead ReadFileWhole(const std::string& path, size_t most = SIZE_MAX);
// Opens the file as ReadFileWhole would and reads nothing: Read when it could be read.
FileRead ProbeFile(const std::string& path);

// Replaces the file at `path` with `contents` so that a failure at any moment leaves
// either the old file or the whole new one: a temporary file in the same folder is
// written, flushed to the disk and renamed over the old one. On failure the old file
// is untouched, the temporary file removed, and `error` (when given) says what failed.
// A run that never looks at a file after the machine or the program was cut off
// (self-play, which reads its files back at once: Program::syncsToDisk) passes false for
// `syncToDisk`: the rename still makes a save all or nothing, and the waits for the disk
// would be most of its time.
// A symbolic link at `path` is written through: its target is replaced and the link stays.
// What is not a regular file (a FIFO, a device, a folder) is never replaced. The new file
// is made as the umask allows (0666 less it), an existing one keeps its permissions.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr,
                     bool syncToDisk = true);

// Renames `path` (whatever it is: a file, a link, a FIFO, a folder) to the first of `name`,
// `name`.2, `name`.3 ... in `folder` that is free, never replacing anything there. The name
// taken, or empty with the reason in `error`.
std::string RenameAside(const std::string& path, const std::string& folder, const std::string& name,
                        std::string* error = nullptr);

// Deletes the file at `path`. true when it is gone (also when it was not there); false
// when it is still there, with the reason in `error` ("Permission denied").
bool RemoveFile(const std::string& path, std::string* error = nullptr);

// Deletes from `folder` the half-written copies that WriteFileAtomic leaves when the
// program is killed before its rename (".Ann.25.x1Y2z3"), if they are older than this
// run of the program: a newer one may be another copy of the program saving right now.
void RemoveAbandonedTemporaryFiles(const std::string& folder);

}  // namespace corvella
