#include "storage/unfinished_hand.h"

#include <sstream>

#include "core/data_folders.h"
#include "core/files.h"
#include "core/game_log.h"
#include "core/program.h"
#include "core/score_pad_rows.h"
#include "storage/recovery.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

// A hand's file is a few kilobytes; anything much larger is not one of ours.
constexpr size_t kMostBytes = 1 << 16;
constexpr int kActionKinds = int(ActionKind::ThrowIn) + 1;
constexpr int kBidCalls = int(BidCall::Value::Meld) + 1;

template <class T>
std::string numbers(const T& values, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i <= to; ++i) s += (s.empty() ? "" : " ") + std::to_string(values[i]);
    return s;
}

// Whole numbers only, as many as asked, nothing after them.
bool readNumbers(const std::string& text, std::vector<long>& out, size_t count) {
    std::istringstream in(text);
    out.clear();
    long n = 0;
    while (out.size() < count && in >> n) out.push_back(n);
    std::string rest;
    return out.size() == count && !(in >> rest) && (in.eof() || in.fail());
}

// A generator's four words of state.
bool readSampler(const std::string& text, std::optional<std::array<uint64_t, 4>>& state) {
    std::istringstream in(text);
    std::array<uint64_t, 4> words{};
    for (uint64_t& w : words)
        if (!(in >> w)) return false;
    std::string rest;
    if (in >> rest) return false;
    state = words;
    return true;
}

bool fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

bool readAction(const std::string& text, HandAction& a, std::string* why) {
    std::vector<long> v;
    if (!readNumbers(text, v, 6)) return fail(why, "an action is not six numbers");
    if (v[0] < 0 || v[0] >= kActionKinds || v[1] < 0 || v[1] > 4 || v[2] < -32768 || v[2] > 32767 || v[3] < 0 ||
        v[3] >= kBidCalls || v[4] < 0 || v[4] > 127 || v[5] < 0 || v[5] > 255)
        return fail(why, "an action is out of range");
    a = {ActionKind(v[0]), int8_t(v[1]), i16(v[2]), BidCall(BidCall::Value(v[3])), int8_t(v[4]), uint8_t(v[5])};
    return true;
}

// The four hands as dealt: each 20 cards in ascending order, 80 different cards in all.
bool readDeal(const std::array<std::string, 4>& lines, PerPlayer<CardTable>& dealt, std::string* why) {
    std::array<bool, 81> seen{};
    for (Player pl : AllPlayers) {
        std::vector<long> v;
        if (!readNumbers(lines[pl.index()], v, 20)) return fail(why, "a hand is not 20 cards");
        CardTable& hand = dealt[pl];
        hand = {};
        for (size_t i = 0; i < 20; ++i) {
            if (v[i] < 1 || v[i] > 80 || seen[size_t(v[i])] || (i > 0 && v[i] < v[i - 1]))
                return fail(why, "the hands are not a deal of the deck");
            seen[size_t(v[i])] = true;
            hand[i + 1] = i16(v[i]);
        }
    }
    return true;
}

}  // namespace

UnfinishedHand UnfinishedHandOf(const Program& p) {
    UnfinishedHand h;
    h.log = p.log.hand;
    h.defaultAceCursor = p.log.start.computer.DefaultAceCursor;
    h.algo2AceCursor = p.log.start.computer.Algo2AceCursor;
    h.fairSampler = p.log.start.fairSampler;
    h.expertSampler = p.log.start.expertSampler;
    if (p.log.start.entry == HandStart::Entry::Play) {
        h.replayFrom = p.log.start.logged;
        h.biddingFairSampler = p.log.start.biddingFairSampler;
        h.biddingExpertSampler = p.log.start.biddingExpertSampler;
    }
    const GameState& g = p.log.start.g;
    h.rules = {g.AggressivePlay, g.AllowMyLeadBacks, g.AllowPartnerLeadBacks, g.CardRankPriority, g.SetBidMinimum};
    return h;
}

std::string UnfinishedHandText(const UnfinishedHand& h) {
    std::string t = "hand=" + std::to_string(h.log.handNumber) + "\n";
    t += "dealer=" + std::to_string(h.log.dealer) + "\n";
    t += std::string("tournament=") + (h.log.tournament ? "1" : "0") + "\n";
    for (Player pl : AllPlayers) t += "player" + std::to_string(pl.number()) + "=" + numbers(h.log.dealt[pl], 1, 20) + "\n";
    std::array<i16, 8> cursors{};
    for (Player pl : AllPlayers) {
        cursors[pl.index()] = h.defaultAceCursor[pl];
        cursors[4 + pl.index()] = h.algo2AceCursor[pl];
    }
    t += "cursors=" + numbers(cursors, 0, 7) + "\n";
    if (h.fairSampler) t += "fair=" + numbers(*h.fairSampler, 0, 3) + "\n";
    if (h.expertSampler) t += "expert=" + numbers(*h.expertSampler, 0, 3) + "\n";
    if (h.replayFrom) t += "replay=" + std::to_string(h.replayFrom) + "\n";
    if (h.biddingFairSampler) t += "bidfair=" + numbers(*h.biddingFairSampler, 0, 3) + "\n";
    if (h.biddingExpertSampler) t += "bidexpert=" + numbers(*h.biddingExpertSampler, 0, 3) + "\n";
    const UnfinishedHand::Rules& r = h.rules;
    t += "rules=" + std::to_string(r.aggressivePlay) + " " + std::to_string(r.myLeadBacks) + " " +
         std::to_string(r.partnerLeadBacks) + " " + std::to_string(r.rankPriority) + " " +
         std::to_string(r.setBidMinimum) + "\n";
    for (const HandAction& a : h.log.actions)
        t += "action=" + std::to_string(int(a.kind)) + " " + std::to_string(a.seat) + " " + std::to_string(a.value) +
             " " + std::to_string(int(a.call.value())) + " " + std::to_string(a.round) + " " +
             std::to_string(a.flags) + "\n";
    if (h.scored) {
        std::string record = ScorePadRecord(*h.scored);
        while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
        t += "scored=" + record + "\n";
    }
    return t;
}

std::optional<UnfinishedHand> ParseUnfinishedHand(const std::string& text, std::string* why) {
    UnfinishedHand h;
    std::array<std::string, 4> deal;
    int fields = 0;  // one bit a key that must be there once
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return fail(why, "a line is not key=value"), std::nullopt;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        std::vector<long> v;
        int bit = 0;
        if (key == "hand" && readNumbers(value, v, 1) && v[0] >= 1 && v[0] <= 32767) {
            h.log.handNumber = i16(v[0]);
            bit = 1;
        } else if (key == "dealer" && readNumbers(value, v, 1) && v[0] >= 1 && v[0] <= 4) {
            h.log.dealer = i16(v[0]);
            bit = 2;
        } else if (key == "tournament" && (value == "0" || value == "1")) {
            h.log.tournament = value == "1";
            bit = 4;
        } else if (key.size() == 7 && key.starts_with("player") && key[6] >= '1' && key[6] <= '4') {
            deal[size_t(key[6] - '1')] = value;
            bit = 8 << (key[6] - '1');
        } else if (key == "cursors" && readNumbers(value, v, 8)) {
            for (Player pl : AllPlayers) {
                h.defaultAceCursor[pl] = i16(v[pl.index()]);
                h.algo2AceCursor[pl] = i16(v[4 + pl.index()]);
            }
            bit = 128;
        } else if (key == "rules" && readNumbers(value, v, 5)) {
            h.rules = {i16(v[0]), i16(v[1]), i16(v[2]), i16(v[3]), i16(v[4])};
            bit = 256;
        } else if ((key == "fair" || key == "expert") && readSampler(value, key == "fair" ? h.fairSampler : h.expertSampler)) {
            bit = key == "fair" ? 512 : 1024;
        } else if ((key == "bidfair" || key == "bidexpert") &&
                   readSampler(value, key == "bidfair" ? h.biddingFairSampler : h.biddingExpertSampler)) {
            bit = key == "bidfair" ? 2048 : 4096;
        } else if (key == "replay" && readNumbers(value, v, 1) && v[0] >= 1 && v[0] <= 1000) {
            h.replayFrom = size_t(v[0]);
            bit = 8192;
        } else if (key == "action") {
            HandAction a;
            if (!readAction(value, a, why)) return std::nullopt;
            h.log.actions.push_back(a);
        } else if (key == "scored") {
            const ScorePadRecordRead row = ReadScorePadRecord(value);
            if (!row.row) return fail(why, "its score: " + row.error), std::nullopt;
            h.scored = row.row;
        } else {
            return fail(why, "the line " + key + " is not understood"), std::nullopt;
        }
        if (bit && (fields & bit)) return fail(why, key + " is there twice"), std::nullopt;
        fields |= bit;
    }
    if ((fields & 511) != 511) return fail(why, "it is not a whole record of a hand"), std::nullopt;
    if (!readDeal(deal, h.log.dealt, why)) return std::nullopt;
    if (h.replayFrom > h.log.actions.size()) return fail(why, "its Replay keeps more actions than it has"), std::nullopt;
    return h;
}

std::string TournamentHandPath(const Program& p, const std::string& playerFile) {
    return JoinPath(DataFolderPath(p.g.DataPath, DataFolder::TournamentPlayers), "." + playerFile + ".hand");
}

std::string RecoveryHandPath(const Program& p) { return RecoveryCopyPath(p) + ".hand"; }

bool HandUnfinished(const Program& p) {
    const GameState& g = p.g;
    const HandLog& h = p.log.hand;
    return (g.RegularGame == True || g.TournamentGame == True) && h.handNumber == g.HandNumber + 1 && !h.result &&
           h.dealer >= 1 && h.dealer <= 4 && h.tournament == (g.TournamentGame == True);
}

bool WriteUnfinishedHand(Program& p, const std::string& path, bool sync) {
    return WriteFileAtomic(path, UnfinishedHandText(UnfinishedHandOf(p)), nullptr, sync && p.syncsToDisk);
}

void KeepTournamentHand(Program& p) {
    const GameState& g = p.g;
    if (p.headless || g.TournamentGame != True || !IsListedFileName(g.TournamentPlayerFile)) return;
    const std::string path = TournamentHandPath(p, g.TournamentPlayerFile);
    // The deal reaches the disk; each action after it needs only the rename: a program
    // killed leaves every one of them, a machine cut off at worst its last few.
    const bool dealt = p.log.hand.actions.empty();
    if (HandUnfinished(p)) {
        WriteUnfinishedHand(p, path, dealt);
    } else if (p.log.hand.result && p.log.hand.handNumber == g.HandNumber) {
        // Scored: the row, until the player's file holds it.
        UnfinishedHand h = UnfinishedHandOf(p);
        h.scored = ReadScorePadRow(p.frmScorePad.grdScorePad, g.HandNumber);
        WriteFileAtomic(path, UnfinishedHandText(h), nullptr, false);
    }
}

void DropTournamentHand(Program& p, const std::string& playerFile) {
    if (!p.headless && IsListedFileName(playerFile)) RemoveFile(TournamentHandPath(p, playerFile));
}

std::optional<UnfinishedHand> ReadUnfinishedHand(const std::string& path, std::string* why) {
    const FileRead read = ReadFileWhole(path, kMostBytes);
    if (read.outcome == FileRead::Outcome::Missing) return std::nullopt;
    if (read.outcome != FileRead::Outcome::Read) {
        if (why) *why = read.outcome == FileRead::Outcome::TooLarge ? "it is too large" : read.why;
        return std::nullopt;
    }
    return ParseUnfinishedHand(read.text, why);
}

}  // namespace corvella
