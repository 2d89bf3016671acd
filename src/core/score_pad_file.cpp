#include "core/score_pad_file.h"

#include <cstdlib>

#include "core/files.h"

namespace corvella {

namespace {

// Far beyond any real game (a hand is a line of some 60 bytes); a larger file is not
// one of ours and is not read into memory.
constexpr size_t kMaxFileBytes = 16u << 20;
// HandNumber is 16 bits, and the game goes on from the file: its next hand must count too.
constexpr size_t kMaxHands = 32766;

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') + 1 - b);
}

std::optional<i16> dealerOf(const std::string& line) {
    const std::string t = trimmed(line);
    if (t.size() != 1 || t[0] < '0' || t[0] > '4') return std::nullopt;
    return i16(t[0] - '0');
}

}  // namespace

ScorePadFileRead ParseScorePadFile(const std::string& text, bool dealerLine) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A CR that ends no line: the file's lines end in CR alone, as no file of ours does.
        if (line.find('\r') != std::string::npos)
            return {std::nullopt, "line " + std::to_string(lines.size() + 1) +
                                      " ends in a CR alone; lines end in CR LF"};
        lines.push_back(std::move(line));
        start = end + 1;
    }
    // Blank lines after the last hand are no hands (an editor may have added one).
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos) lines.pop_back();
    ScorePadFile file;
    size_t first = 0;
    if (dealerLine) {
        if (lines.empty()) return {std::nullopt, "the file is empty"};
        const std::optional<i16> d = dealerOf(lines[0]);
        if (!d) return {std::nullopt, "line 1 is not a dealer (0 to 4)"};
        file.dealer = *d;
        first = 1;
    }
    if (lines.size() - first > kMaxHands)
        return {std::nullopt, "the file holds " + std::to_string(lines.size() - first) + " hands; a game can go on from " +
                                  std::to_string(kMaxHands) + " at most"};
    for (size_t i = first; i < lines.size(); ++i) {
        const ScorePadRecordRead r = ReadScorePadRecord(lines[i]);
        if (!r.row) return {std::nullopt, "line " + std::to_string(i + 1) + ": " + (lines[i].empty() ? "the line is empty" : r.error)};
        file.rows.push_back(*r.row);
    }
    return {file, ""};
}

ScorePadFileRead ReadScorePadFile(const std::string& path, bool dealerLine) {
    const FileRead file = ReadFileWhole(path, kMaxFileBytes);
    switch (file.outcome) {
        case FileRead::Outcome::Missing: return {std::nullopt, "the file does not exist"};
        case FileRead::Outcome::NotAFile: return {std::nullopt, file.why};
        case FileRead::Outcome::Unreadable: return {std::nullopt, "the file cannot be read"};
        case FileRead::Outcome::TooLarge: return {std::nullopt, "the file is far too large to be one of ours"};
        case FileRead::Outcome::Read: break;
    }
    return ParseScorePadFile(file.text, dealerLine);
}

std::string ScorePadFileText(const std::vector<ScorePadRow>& rows, std::optional<int> dealer) {
    std::string text = dealer ? std::to_string(*dealer) + "\r\n" : "";
    for (const ScorePadRow& r : rows) text += ScorePadRecord(r);
    return text;
}

}  // namespace corvella
