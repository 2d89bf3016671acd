#include "core/files.h"

#include "ui/controls.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace corvella {

static bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder is the root (the program folder of a drive's root has no trailing separator).
    const char sep = char(fs::path::preferred_separator);
    if (!folder.empty() && (folder.back() == sep || folder.back() == '/')) return folder + name;
    return folder + sep + name;
}

std::string ResolveNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    const std::string exact = JoinPath(folder, name);
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder.empty() ? std::string(1, char(fs::path::preferred_separator)) : folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (equalNoCase(it->path().filename().string(), name)) return it->path().string();
    }
    return exact;
}

std::string ResolveNoCase(const std::string& path) {
    fs::path p(path);
    std::string folder = p.parent_path().string();
    if (folder.empty() && !path.empty() && path[0] != char(fs::path::preferred_separator)) folder = ".";
    return ResolveNoCase(folder, p.filename().string());
}

bool FileExistsNoCase(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(ResolveNoCase(path), ec);
}

static bool globMatch(const char* s, const char* p) {
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            for (const char* t = s;; ++t) {
                if (globMatch(t, p + 1)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && std::tolower((unsigned char)*p) != std::tolower((unsigned char)*s)) return false;
    }
    return *s == 0;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // "*.*" means every file, with or without an extension.
    if (pattern == "*.*" || pattern == "*") return true;
    return globMatch(name.c_str(), pattern.c_str());
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        std::string n = it->path().filename().string();
        if (MatchesPattern(n, pattern)) out.push_back(n);
    }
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
    if (list.listIndex >= int(list.items.size())) list.listIndex = -1;
}

}  // namespace corvella
