#include "fakes/fake_platform.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/cards.h"
#include "core/consistency.h"
#include "game/navigation.h"

namespace corvella::fake {

int16_t Dialogs::messageBox(const std::string& text, const std::string& title, platform::Icon icon,
                            platform::Buttons buttons) {
    boxes.push_back({text, title, icon, buttons});
    if (onBox) onBox(boxes.back());
    if (buttons == platform::Buttons::Ok) return platform::AnswerOk;
    if (answers.empty()) return buttons == platform::Buttons::YesNo ? platform::AnswerYes : platform::AnswerNo;
    int16_t a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> Dialogs::inputBox(const std::string&, const std::string&, const std::string&) {
    // An empty queue gives the same result as a queued nullopt.
    if (inputs.empty()) return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

std::optional<uint32_t> Dialogs::chooseColor(uint32_t preselected) {
    colourPreselections.push_back(preselected);
    if (colours.empty()) return std::nullopt;
    auto v = colours.front();
    colours.pop_front();
    return v;
}

std::optional<std::string> Dialogs::saveFile(const std::string&, const std::string&, const std::string&,
                                             const std::string& initialName) {
    saveInitialNames.push_back(initialName);
    if (saveNames.empty()) return std::nullopt;
    auto v = saveNames.front();
    saveNames.pop_front();
    return v;
}

bool Dialogs::printerDialog() {
    // Unlike the other pickers, an unscripted printer dialog is accepted.
    if (printerAnswers.empty()) return true;
    bool v = printerAnswers.front();
    printerAnswers.pop_front();
    return v;
}

std::vector<std::string> Dialogs::texts() const {
    std::vector<std::string> t;
    for (const Box& b : boxes) t.push_back(b.text);
    return t;
}

void EventLoop::processEvents(int count) {
    ++pauses;
    pauseCount += count;
    if (duringPause) duringPause();
}

void EventLoop::waitTimer(ui::Timer& timer) {
    if (countOf_.empty() || countOf_.front().first != &timer) {
        auto known = countOf_.begin();
        while (known != countOf_.end() && known->first != &timer) ++known;
        // Nodes of the map stay put when it grows.
        const std::pair<const ui::Timer*, int*> found =
            known == countOf_.end() ? std::pair{&timer, &timerWaits[timer.name]} : *known;
        if (known != countOf_.end()) countOf_.erase(known);
        countOf_.insert(countOf_.begin(), found);  // the timer waited last is looked at first
    }
    ++*countOf_.front().second;
    waitIntervals.push_back(timer.waitMs());
    cutThisWait_ = false;
    if (duringWait) duringWait(timer);
    timer.cut = cutThisWait_ && timer.endsOnInput;
    timer.enabled = false;  // the tick
}

void EventLoop::waitWhile(const std::function<bool()>& waiting) {
    ++windowWaits;
    // The condition is asked once and never in a loop, so a hook that leaves the window open
    // cannot hang the test.
    if (duringWindowWait && waiting()) duringWindowWait();
}

bool Printer::beginDocument(const std::string&) {
    if (failBegin) return false;
    ++documents;
    return true;
}

bool WaveDevice::open(const std::string& path) {
    // A failed open is recorded too, and leaves the earlier `openFile` in place.
    calls.push_back({"open", path});
    if (failOpen) return false;
    openFile = path;
    return true;
}

bool WaveDevice::play(int64_t from, int64_t to) {
    calls.push_back({"play", openFile, from, to});
    skipped_ = false;
    if (sounding) return false;  // one device: refused while a started range sounds
    if (!gone.empty()) return false;
    if (duringPlay) duringPlay();
    return !failPlay && !openFile.empty() && !skipped_;
}

bool WaveDevice::start(int64_t from, int64_t to) {
    calls.push_back({"start", openFile, from, to});
    skipped_ = false;
    if (sounding || openFile.empty() || failPlay || !gone.empty()) return false;
    sounding = true;
    return true;
}

void WaveDevice::finish() {
    // Cleared even when nothing sounds, so skipped() never reports an older range.
    skipped_ = false;
    if (!sounding) return;
    calls.push_back({"finish", openFile});
    // The range still counts as sounding inside the hook, so a play() or start() made there is
    // refused.
    if (duringPlay) duringPlay();
    sounding = false;
}

void WaveDevice::close() {
    // Recorded while the name is still known. A range cut off here leaves no "finish" entry and
    // runs no hook.
    calls.push_back({"close", openFile});
    openFile.clear();
    sounding = false;
}

std::vector<std::string> WaveDevice::played() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.op == "play" || c.op == "start")
            out.push_back(std::filesystem::path(c.file).filename().string() + ":" + std::to_string(c.from) + "-" +
                          std::to_string(c.to));
    return out;
}

double Random::next() {
    // Scripted values are returned as they are and leave the seed untouched.
    if (!values.empty()) {
        double v = values.front();
        values.pop_front();
        return v;
    }
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits fill a double's precision exactly, so the result is at least 0 and always
    // below 1.
    return double(seed >> 11) / double(1ULL << 53);
}

// The seed, then each value still queued, as the exact bits of the double.
std::string Random::state() const {
    std::string out = std::to_string(seed);
    for (double v : values) {
        // Decimal text of the double itself could round; its bits cannot. 0.5 is written as
        // 4602678819172646912.
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        out += ' ' + std::to_string(bits);
    }
    return out;
}

void Random::setState(const std::string& text) {
    std::istringstream in(text);
    uint64_t s = 0;
    // Text without a leading number changes nothing. Later on, the first unreadable token ends the
    // list and the values before it are kept.
    if (!(in >> s)) return;
    std::deque<double> queued;
    for (uint64_t bits; in >> bits;) {
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        queued.push_back(v);
    }
    seed = s;
    values = std::move(queued);
}

static std::string makeTempFolder() {
    static std::mt19937_64 gen{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() / ("corvella-test-" + std::to_string(gen()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

TestProgram::TestProgram(std::string screenMode) : folder(makeTempFolder()) {
    if (screenMode == "800x600") {
        screen.size = {800, 600};
        screen.client = {800, 537};
    }
    platform::Services s{screen, dialogs, events, printer, wave, help, random};
    program = std::make_unique<Program>(s, folder);
    WireScreens(*program);
    program->g.ScreenMode = DisplayMode(screenMode);
    program->g.FullScreenWidth = i16(screen.client.width);
    program->g.FullScreenHeight = i16(screen.client.height);
    program->g.AppPath = folder;
    program->g.SharePath = folder;
    program->g.DataPath = folder;
    program->g.SoundPath = folder + "/Sound/";
    program->holdsDataFolder = true;  // the folder is this test's alone
    // A broken invariant fails the running test, wherever the game code finds it.
    program->onInconsistency = [](const std::string& fault) { ADD_FAILURE() << "inconsistent game state " << fault; };
    // Installed as the program ships: the three sound files are there (the fake device never reads them).
    std::filesystem::create_directories(folder + "/Sound");
    for (const char* name : {"cvlnum08.wav", "cvlshu08.wav", "cvlvoc08.Wav"}) std::ofstream(folder + "/Sound/" + name);
}

TestProgram::~TestProgram() {
    std::error_code ec;
    // The error code form keeps a file system error from being thrown out of a destructor. The
    // program still exists at this point, as members are destroyed after this body.
    std::filesystem::remove_all(folder, ec);
}

void TestProgram::setDeck(const std::string& cards) {
    std::vector<i16> ids = ParseCards(cards);
    // Parsing and counting come before the first write, so a bad text leaves the old Deck whole.
    // Slot 0 of the Deck is not used.
    if (ids.size() != 80) throw std::invalid_argument("a deck needs 80 cards, got " + std::to_string(ids.size()));
    for (int i = 1; i <= 80; ++i) g().Deck[size_t(i)] = ids[size_t(i - 1)];
}

// Parses twice: each hand alone, so that an error can name its player, then all four together,
// because the number of a card's copy depends on the hands before it.
std::array<i16, 81> DeckOfHands(const std::array<std::string, 4>& hands) {
    const std::string kFill = "...";
    std::array<std::string, 4> cards;
    std::array<bool, 4> fill{};
    std::string all;
    for (size_t h = 0; h < 4; ++h) {
        const std::string who = "Player " + std::to_string(h + 1) + "'s hand: ";
        std::istringstream in(hands[h]);
        std::string tok;
        while (in >> tok) {
            if (fill[h]) throw std::invalid_argument(who + "\"...\" must be its last token");
            if (tok == kFill) fill[h] = true;
            else cards[h] += tok + " ";
        }
        size_t n = 0;
        try {
            n = ParseCards(cards[h]).size();
        } catch (const CardNotationError& e) {
            throw std::invalid_argument(who + e.what());
        }
        if (n > 20) throw std::invalid_argument(who + std::to_string(n) + " cards; a hand holds 20");
        if (n < 20 && !fill[h])
            throw std::invalid_argument(who + std::to_string(n) +
                                        " cards; give all 20, or end it with \"...\" to fill it up");
        all += cards[h];
    }
    std::vector<i16> ids;
    // A fifth copy spread over two hands passes each hand's own parse and is caught only here.
    try {
        ids = ParseCards(all);
    } catch (const CardNotationError& e) {
        throw std::invalid_argument(std::string("the four hands together: ") + e.what());
    }
    // The copies of a kind are numbered in the order the hands name them.
    std::array<std::vector<i16>, 4> held;
    std::array<bool, 81> used{};
    // Runs on across the hands: if Player 1 names 20 cards and Player 2 three, Player 2 gets
    // ids[20] to ids[22].
    size_t k = 0;
    for (size_t h = 0; h < 4; ++h)
        for (size_t i = 0, n = ParseCards(cards[h]).size(); i < n; ++i, ++k) {
            held[h].push_back(ids[k]);
            used[size_t(ids[k])] = true;
        }
    // Never moves back, so the fill goes upwards through the unnamed cards. It cannot pass 80
    // while a hand is short, since the four hands together hold exactly 80.
    int next = 1;
    std::array<i16, 81> deck{};
    for (size_t h = 0; h < 4; ++h) {
        while (held[h].size() < 20) {
            while (used[size_t(next)]) ++next;
            used[size_t(next)] = true;
            held[h].push_back(i16(next));
        }
        // Each hand takes a block of 20 from slot 1 on, so Player 2 fills slots 21 to 40.
        for (size_t i = 0; i < 20; ++i) deck[20 * h + i + 1] = held[h][i];
    }
    return deck;
}

void TestProgram::setHands(const std::string& h1, const std::string& h2, const std::string& h3,
                           const std::string& h4) {
    g().Deck = DeckOfHands({h1, h2, h3, h4});
}

void TestProgram::deal() {
    DealHand(g());
    AssertConsistent(p(), HandStage::Dealt, "after the deal");
}

bool TestProgram::startUp() { return corvella::Main(*program); }

}  // namespace corvella::fake
