#include "fakes/self_play_run.h"

#include <cstdio>

#include "computer/follow.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "core/data_folders.h"
#include "core/files.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "core/types.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "storage/saved_games.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella::fake {

namespace {

// The options that change what the computer plays or bids: the four play flags and the
// set-bid minimum (which decides the bids the computer can still make).
struct Combination {
    bool aggressive, myLeadBacks, partnerLeadBacks, rankPriority;
    int setBidMinimum;
    std::string name() const {
        return "aggressive " + std::to_string(aggressive) + ", my lead-backs " + std::to_string(myLeadBacks) +
               ", partner lead-backs " + std::to_string(partnerLeadBacks) + ", rank priority " +
               std::to_string(rankPriority) + ", set bid " + std::to_string(setBidMinimum);
    }
};

// The order is fixed, because RunSelfPlay puts the index into the seed. Index 11 is bits 5 with
// the second minimum: aggressive play and partner lead-backs on, the other two flags off, set bid
// 35.
std::vector<Combination> Combinations() {
    std::vector<Combination> out;
    for (int bits = 0; bits < 16; ++bits)
        for (int setBid : {20, 35})
            out.push_back({bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8), setBid});
    return out;
}

void Add(FollowStats& to, const FollowStats& f) {
    for (Situation r : AllSituations) {
        to.rows[r] += f.rows[r];
        for (size_t s = 0; s < 5; ++s) {
            to.mends[r][s] += f.mends[r][s];
            for (size_t b = 0; b < 5; ++b) to.cells[r][s][b] += f.cells[r][s][b];
        }
    }
}

class Run {
public:
    Run(SelfPlayReport& r, const Combination& c, bool withFiles) : r(r), c(c), withFiles(withFiles) {}

    // Counts every fault but keeps the text of the first 20: the 20th sees a count of 19 and is
    // stored, the 21st sees 20 and is not. The limit is for the whole report, not for one
    // combination.
    void fault(long hand, const std::string& what) {
        if (r.faultCount++ < 20) r.faults.push_back(c.name() + ", hand " + std::to_string(hand) + ": " + what);
    }

    void play(long hands, long tournamentHands, uint64_t seed) {
        TestProgram t;
        t.random.seed = seed;
        if (!t.startUp()) return fault(0, "start-up failed");
        t.p().countsStatistics = false;  // the rules' run; the statistics have their own tests
        t.p().syncsToDisk = false;       // every file is read back at once, and none after a kill
        GameState& g = t.g();
        // The program's own check runs after every deal and trick; a fault is this run's.
        t.p().onInconsistency = [this](const std::string& what) { fault(currentHand, "consistency: " + what); };
        g.AggressivePlay = Flag(c.aggressive);
        g.AllowMyLeadBacks = Flag(c.myLeadBacks);
        g.AllowPartnerLeadBacks = Flag(c.partnerLeadBacks);
        g.CardRankPriority = Flag(c.rankPriority);
        g.SetBidMinimum = i16(c.setBidMinimum);
        // Sound changes nothing in the play; silent, the run is quicker.
        for (i16* f : {&g.BiddingDealingSound, &g.ScreenAnnouncements, &g.TrickWinnerAndLeader, &g.BidPassSound,
                       &g.CardSlapSound, &g.ShufflingSound})
            *f = False;
        HandDriver d(t, seed ^ 0x9E3779B97F4A7C15ull);
        std::string trickFault;
        d.afterTrick = [&] {
            if (trickFault.empty()) trickFault = TableFault(g);
        };
        d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
        for (long hand = 1; hand <= hands; ++hand) {
            currentHand = hand;
            trickFault.clear();
            if (!d.playHand()) return fault(hand, "the hand could not be played to its end");
            if (!trickFault.empty()) fault(hand, trickFault);
            checkHand(t, hand);
            if (withFiles && hand % 7 == 0) checkSavedGame(t, hand);
            if (!d.nextHand()) return fault(hand, "no next hand and no new game");
        }
        playTournament(t, d, tournamentHands, trickFault);
        r.illegalChoices += t.p().computer.IllegalChoices;
        Add(r.follow, t.p().computer.Follow);
        for (const auto& [rule, n] : LeadRuleHits(t.p().computer)) r.leadHits[rule] += n;
    }

private:
    // Save Game, then the file read back: the score pad's rows and the dealer, as written.
    void checkSavedGame(TestProgram& t, long hand) {
        Program& p = t.p();
        if (!p.frmScorePad.loaded || p.g.RegularGame != True || p.g.HandNumber < 1) return;
        const std::string path = JoinPath(DataFolderPath(p.g.DataPath, DataFolder::RegularGames), "selfplay.cvl");
        t.dialogs.saveNames = {path};
        RunHandler(p, [&] { SaveGame(p); });
        const ScorePadFileRead read = ReadScorePadFile(path, true);
        if (!read.file) return fault(hand, "the saved game cannot be read back: " + read.error);
        if (read.file->rows != ScorePadRows(p.frmScorePad.grdScorePad, p.g.HandNumber))
            fault(hand, "the saved game's rows differ from the score pad");
        ++r.savedGames;
    }

    // A tournament of `hands` hands created, a player added and its hands played to the
    // end; after every hand the player's file holds the score pad's rows.
    void playTournament(TestProgram& t, HandDriver& d, long hands, std::string& trickFault) {
        if (hands < 1) return;
        Program& p = t.p();
        if (p.frmPlayScreen.visible) RunHandler(p, p.frmPlayScreen.findMenu("mnuGameSelection")->onClick);
        const std::string n = std::to_string(hands);
        CreateTournament(t, "Self." + n);
        BeginTournamentPlayer(t, "Self." + n, "Player");
        if (p.g.TournamentGame != True) return fault(0, "the tournament did not start");
        const std::string file = JoinPath(DataFolderPath(p.g.DataPath, DataFolder::TournamentPlayers), "Player." + n);
        for (long hand = 1; hand <= hands; ++hand) {
            currentHand = hand;
            trickFault.clear();
            if (!d.playHand()) return fault(hand, "tournament hand could not be played to its end");
            if (!trickFault.empty()) fault(hand, "tournament: " + trickFault);
            checkHand(t, hand);
            ++r.tournamentHands;
            const ScorePadFileRead read = ReadScorePadFile(file, false);
            if (!read.file) fault(hand, "the player file cannot be read back: " + read.error);
            else if (read.file->rows != ScorePadRows(p.frmScorePad.grdScorePad, int(read.file->rows.size())) ||
                     long(read.file->rows.size()) != hand)
                fault(hand, "the player file differs from the score pad");
            if (hand < hands && !d.nextHand()) return fault(hand, "no next tournament hand");
        }
    }

    void checkHand(TestProgram& t, long hand) {
        GameState& g = t.g();
        int points = 0, tricks = 0;
        for (Player pl : AllPlayers) {
            points += g.PlayPoints[pl];
            tricks += CellNumber(t.p().frmPlayScreen.Grid1.cell(pl.number(), 2));
        }
        if (points != 50) fault(hand, std::to_string(points) + " play points");
        if (tricks != 20) fault(hand, std::to_string(tricks) + " tricks");
        if (t.p().computer.IllegalChoices != illegalSeen) {
            fault(hand, "a computer card the rules forbid");
            illegalSeen = t.p().computer.IllegalChoices;
        }
        ++r.hands;
        r.humanContracts += g.HighBidder == 1;
        if (!t.p().frmScorePad.loaded) {
            ++r.gamesEnded;
            return;
        }
        const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
        if (g.HandNumber > 0) {
            if (CellNumber(pad.cell(g.HandNumber, 0)) != g.HandNumber) fault(hand, "score pad row number");
            if (CellNumber(pad.cell(g.HandNumber, ui::PadColumn::GameTotal13)) != g.GameTotal13) fault(hand, "score pad total of 1 and 3");
            if (CellNumber(pad.cell(g.HandNumber, ui::PadColumn::GameTotal24)) != g.GameTotal24) fault(hand, "score pad total of 2 and 4");
            r.setBids += pad.cell(g.HandNumber, 6) == "Yes" || pad.cell(g.HandNumber, 12) == "Yes";
        }
    }

    SelfPlayReport& r;
    Combination c;
    bool withFiles;
    long illegalSeen = 0, currentHand = 0;
};

}  // namespace

std::string TableFault(const GameState& g) {
    for (Player pl : AllPlayers) {
        const CardTable& h = g.HandCards[pl];
        const std::string player = "player " + std::to_string(pl.number());
        KindTable counts{};
        int n = 0;
        while (n < 20 && h[size_t(n + 1)] >= 1 && h[size_t(n + 1)] <= 80) ++n;
        // Whoever has played to the open trick holds one card fewer.
        if (n != g.TricksLeft && n != g.TricksLeft - 1) return player + " holds " + std::to_string(n) + " cards";
        for (int i = 1; i <= 20; ++i) {
            const int id = h[size_t(i)];
            const bool held = i <= n;
            // The first n slots hold cards by the way n was counted, so this catches a card beyond
            // a gap. With 6 tricks left and cards in slots 1 to 5 and 7, n is 5, which passes
            // above, and slot 7 is reported.
            if (held != (id >= 1 && id <= 80)) return player + " slot " + std::to_string(i);
            if (held && i > 1 && id < h[size_t(i - 1)]) return player + " unsorted";
            if (held) ++counts[KindOf(id)];
        }
        if (counts != g.KindCounts[pl]) return player + " kind counts";
    }
    for (CardKind k : AllKinds) {
        // The 80 cards are four of each kind, so played and held copies must add up to 4: one
        // played, two in one hand and one in another.
        int n = g.PlayedKindCounts[k];
        for (Player pl : AllPlayers) n += g.KindCounts[pl][k];
        if (n != 4) return "kind " + std::to_string(k.number()) + " counted " + std::to_string(n) + " times";
    }
    return "";
}

SelfPlayReport RunSelfPlay(long hands, uint64_t seed, bool withFiles) {
    SelfPlayReport r;
    const std::vector<Combination> combos = Combinations();
    const long n = long(combos.size());
    for (long i = 0; i < n; ++i) {
        const long share = hands / n + (i < hands % n ? 1 : 0);
        // A quarter of the hands are a tournament's, from a tournament the run creates.
        const long tournament = withFiles ? share / 4 : 0;
        if (share > 0) Run(r, combos[size_t(i)], withFiles).play(share - tournament, tournament, seed * 1000003u + uint64_t(i));
    }
    r.mends = MendCount(r.follow);
    return r;
}

std::string SelfPlayReport::text() const {
    std::string s = "following situations (hits by row):";
    for (Situation situation : AllSituations)
        s += " " + std::to_string(situation.code()) + ":" + std::to_string(follow.rows[situation]);
    const std::vector<std::string> never = NeverFired(follow);
    s += "\nfollowing branches that never fired: " + std::to_string(never.size()) + "\n";
    for (const std::string& b : never) s += "  " + b + "\n";
    s += "lead rules:\n";
    std::vector<std::string> silent;
    for (LeadRule lead : AllLeadRules) {
        const std::string rule = LeadRuleName(lead);
        const auto it = leadHits.find(rule);
        const long hits = it == leadHits.end() ? 0 : it->second;
        s += "  " + rule + ": " + std::to_string(hits) + "\n";
        if (hits == 0) silent.push_back(rule);
    }
    s += "lead rules that never fired: " + std::to_string(silent.size()) + "\n";
    for (const std::string& rule : silent) s += "  " + rule + "\n";
    s += std::to_string(hands) + " hands, " + std::to_string(humanContracts) + " human contracts, " +
         std::to_string(setBids) + " with a set, " + std::to_string(gamesEnded) + " games ended, " +
         std::to_string(tournamentHands) + " tournament hands, " + std::to_string(savedGames) +
         " saved games read back, " +
         std::to_string(illegalChoices) + " illegal computer cards, " + std::to_string(mends) + " mended follows, " +
         std::to_string(faultCount) + " faults\n";
    for (const std::string& f : faults) s += "  fault: " + f + "\n";
    return s;
}

}  // namespace corvella::fake
