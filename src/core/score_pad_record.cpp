/*
 * Turns a score pad row into a line of quoted fields and back. The table kPlaces ties a field's
 * number to its cell, and both directions reach the cells through ScorePadField, so the order of
 * that table is the file format. Reading first splits the whole line into texts, then checks each
 * by the kind its number calls for; a row is returned only when all of them pass.
 */
#include "core/score_pad_record.h"

#include <cctype>
#include <stdexcept>
#include <vector>

namespace corvella {

namespace {

using Member = std::string ScorePadRow::Team::*;

// Two member pointers applied one after the other: the first picks the team in the row, the second
// the cell in that team. HandNo lies in the row itself and so has neither.
struct FieldPlace {
    ScorePadRow::Team ScorePadRow::*team;  // nullptr for the hand number
    Member cell;
};

// Record order: team 13 left to right, then team 24 from its game total outwards.
const FieldPlace kPlaces[kScorePadRecordFields] = {
    {nullptr, nullptr},
    {&ScorePadRow::team13, &ScorePadRow::Team::TricksWon},
    {&ScorePadRow::team13, &ScorePadRow::Team::Bid},
    {&ScorePadRow::team13, &ScorePadRow::Team::Meld},
    {&ScorePadRow::team13, &ScorePadRow::Team::Points},
    {&ScorePadRow::team13, &ScorePadRow::Team::SetBid},
    {&ScorePadRow::team13, &ScorePadRow::Team::SubTotal},
    {&ScorePadRow::team13, &ScorePadRow::Team::GameTotal},
    {&ScorePadRow::team24, &ScorePadRow::Team::GameTotal},
    {&ScorePadRow::team24, &ScorePadRow::Team::SubTotal},
    {&ScorePadRow::team24, &ScorePadRow::Team::SetBid},
    {&ScorePadRow::team24, &ScorePadRow::Team::Points},
    {&ScorePadRow::team24, &ScorePadRow::Team::Meld},
    {&ScorePadRow::team24, &ScorePadRow::Team::Bid},
    {&ScorePadRow::team24, &ScorePadRow::Team::TricksWon},
};

// Places in kPlaces, counted from 0; they must move with the SetBid entries there. Error messages
// call them fields 6 and 11.
bool isSetBidField(int field) { return field == 5 || field == 10; }

// True for an empty text too; a tab is not a blank here.
bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// TooLong is kept apart from Not so that the error can say what is wrong with a number that is
// otherwise well formed.
enum class Number { Whole, TooLong, Not };

// A whole number, blanks around it allowed (older writers put one before a number), of
// at most nine digits: far inside 32 bits, so that the totals still have room for every
// hand a game can go on to, and the results' sums for every hand of a tournament.
constexpr size_t kMostDigits = 9;
// For " -12 " b is 1, i steps over the sign to 2 and e is 4, so two digits are counted; the sign
// does not use up one of the nine. With `positive` the sign is not stepped over and fails the
// digit test.
Number numberIn(const std::string& s, bool positive) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return Number::Not;
    size_t e = s.find_last_not_of(' ') + 1;
    size_t i = b;
    if (!positive && s[i] == '-') ++i;
    if (i == e) return Number::Not;
    // The cast is needed because std::isdigit is undefined for negative values, which a char above
    // 127 can be.
    for (size_t j = i; j < e; ++j)
        if (!std::isdigit((unsigned char)s[j])) return Number::Not;
    if (e - i > kMostDigits) return Number::TooLong;
    // std::stol cannot throw here: only digits and a sign are left, nine digits at most. "0" is
    // refused when `positive` is set.
    return !positive || std::stol(s.substr(b, e - b)) >= 1 ? Number::Whole : Number::Not;
}

// Fields count from 0 in the code and from 1 in messages.
std::string fieldError(int field, const std::string& what) {
    return "field " + std::to_string(field + 1) + " " + what;
}

}  // namespace

std::string& ScorePadField(ScorePadRow& row, int field) {
    if (field < 0 || field >= kScorePadRecordFields) throw std::out_of_range("score pad field");
    const FieldPlace& f = kPlaces[field];
    return f.team ? row.*f.team.*f.cell : row.HandNo;
}

const std::string& ScorePadField(const ScorePadRow& row, int field) {
    // The cast only shares the lookup: the other overload writes nothing, and the result is const
    // again.
    return ScorePadField(const_cast<ScorePadRow&>(row), field);
}

std::string ScorePadRecord(const ScorePadRow& row) {
    std::string line;
    for (int i = 0; i < kScorePadRecordFields; ++i) {
        if (i) line += ',';
        line += '"';
        for (char c : ScorePadField(row, i)) {
            if (c == '"') line += '"';  // doubled, so the field still ends where it should
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

ScorePadRecordRead ReadScorePadRecord(const std::string& text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::vector<std::string> fields;
    size_t i = 0;
    // Each turn starts with i on a field's opening quote. The loop ends only right after a closing
    // quote, so a comma at the end of the line asks for one more field and is an error.
    for (;;) {
        if (fields.size() == kScorePadRecordFields)
            return {std::nullopt, "more than " + std::to_string(kScorePadRecordFields) + " fields"};
        if (i >= line.size() || line[i] != '"')
            return {std::nullopt, fieldError(int(fields.size()), i >= line.size() ? "is missing" : "does not start with a quote")};
        ++i;
        std::string value;
        for (;;) {
            if (i >= line.size()) return {std::nullopt, fieldError(int(fields.size()), "has no closing quote")};
            if (line[i] == '"') {
                // A doubled quote stands for one quote inside the field, undoing what
                // ScorePadRecord writes; a single one closes the field.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    value += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            value += line[i++];
        }
        fields.push_back(std::move(value));
        if (i == line.size()) break;
        // The field is already in the list, hence the minus one.
        if (line[i] != ',') return {std::nullopt, fieldError(int(fields.size()) - 1, "is followed by text")};
        ++i;
    }
    if (fields.size() != kScorePadRecordFields)
        return {std::nullopt, std::to_string(fields.size()) + " fields, " + std::to_string(kScorePadRecordFields) +
                                  " expected"};
    ScorePadRow row;
    for (int f = 0; f < kScorePadRecordFields; ++f) {
        const std::string& v = fields[size_t(f)];
        if (f == 0 && numberIn(v, true) != Number::Whole) return {std::nullopt, fieldError(f, "is not a hand number")};
        if (isSetBidField(f) && !(v == "Yes" || isBlank(v))) return {std::nullopt, fieldError(f, "is not \"Yes\" or blank")};
        if (f != 0 && !isSetBidField(f) && !isBlank(v)) {
            const Number n = numberIn(v, false);
            if (n == Number::TooLong) return {std::nullopt, fieldError(f, "is a number of more than nine digits")};
            if (n == Number::Not) return {std::nullopt, fieldError(f, "is not a number")};
        }
        // Stored as read, with any blanks around a number, so a row written back keeps its texts.
        ScorePadField(row, f) = v;
    }
    return {row, ""};
}

}  // namespace corvella
