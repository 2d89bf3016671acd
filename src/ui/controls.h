// Screens as data: every window is a Form holding control models. The game logic
// writes these models; the front end only draws them and forwards clicks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvella::ui {

struct Point {
    int x = 0, y = 0;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

struct Font {
    std::string family = "Arial";
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class Align { Left, Center, Right };

// What an image shows; the front end owns the actual pictures.
struct Picture {
    enum Kind { None, CardFace, CardBack, Title, About } kind = None;
    int cardKind = 0;  // 1..20 for CardFace; for CardBack the design, 0 the one the player chose
    bool operator==(const Picture&) const = default;
    static Picture face(int kind) { return {CardFace, kind}; }
    static Picture back() { return {CardBack, 0}; }
    static Picture back(int design) { return {CardBack, design}; }
};

constexpr uint32_t NoColor = 0xFFFFFFFFu;

class Form;

struct Control {
    enum class Kind {
        Label, Panel, Frame, Button, CheckBox, OptionButton, SpinButton, Image, Grid, TextBox, FileList,
        ProgressBar, Chart
    };
    Control(Form& form, Control* parent, std::string name, Kind kind);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Form& form;
    Control* parent;  // a Panel or Frame, or nullptr for the client area
    std::string name;
    Kind kind;
    Rect rect;  // pixels, relative to the parent's client area
    std::string caption;
    bool visible = true;
    bool enabled = true;
    uint32_t foreColor = NoColor;
    uint32_t backColor = NoColor;
    Font font;
    Align align = Align::Center;
    int z = 0;  // stacking order among siblings; higher is in front
    // For a screen reader, where a value box stands beside its title: the control whose
    // caption says what it shows ("Bid" before "55"), named before its own words.
    const Control* labelledBy = nullptr;

    inline void bringToFront();
    void move(int left, int top) { rect.left = left, rect.top = top; }
};

struct Label : Control {
    Label(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Label) {
        align = Align::Left;
    }
    bool transparent = true;
    // The text at the top of the label rather than in its middle.
    bool textAtTop = false;
};

// A 3D panel: raised bevel, centred caption, may hold other controls.
struct Panel : Control {
    Panel(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Panel) {}
    bool inset = false;
    // A line with curved corners around an area, no fill and no bevel.
    bool rounded = false;
};

// A titled group box.
struct Frame : Control {
    Frame(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Frame) {}
};

struct Button : Control {
    Button(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Button) {}
    std::function<void()> onClick;
};

struct CheckBox : Control {
    CheckBox(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), Kind::CheckBox) {
        align = Align::Left;
    }
    int16_t value = 0;  // -1 checked ("Value = 1" in the view), 0 clear
    std::function<void()> onClick;  // called after a user click has toggled `value`
};

// One of a group of round buttons (the option buttons with the same parent), of which
// one at most is chosen.
struct OptionButton : Control {
    OptionButton(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), Kind::OptionButton) {
        align = Align::Left;
    }
    bool value = false;
    // Chooses this button and clears the others of its group.
    void choose();
    std::function<void()> onClick;  // called after a user click has chosen this button
};

// Two arrows; the value it steers lives elsewhere (a panel beside it).
struct SpinButton : Control {
    SpinButton(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), Kind::SpinButton) {}
    bool horizontal = false;
    std::function<void()> onUp;
    std::function<void()> onDown;
    // The paging keys; unset, they press an arrow ten times.
    std::function<void()> onPageUp;
    std::function<void()> onPageDown;
    // The button that Enter presses while the spin has the focus (the bid's "Bid").
    Button* enterPresses = nullptr;
    // The control whose caption shows the value it steps, for a screen reader.
    const Control* shows = nullptr;
};

struct Image : Control {
    Image(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Image) {
        visible = false;
    }
    Picture picture;
    // Drawn over a picture, never over an empty image: a gold ring around it (the card that
    // takes a trick) and a small mark in its corner (the card that led it).
    bool ringed = false;
    bool cornerMark = false;
    // Drawn under a dark wash: a card that is no longer in play (a hand under review).
    bool dimmed = false;
    std::function<void()> onClick;
};

struct Grid : Control {
    Grid(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Grid) {}
    // Sets the size with every cell empty.
    void resize(int rows, int cols);
    // Inserts a row before row `at` (rows() appends) holding `fill` in every cell;
    // every other cell keeps its text.
    void insertRow(int at, const std::string& fill = "");
    void appendRow(const std::string& fill = "") { insertRow(rows(), fill); }
    std::string& cell(int row, int col) { return cells.at(row).at(col); }
    const std::string& cell(int row, int col) const { return cells.at(row).at(col); }
    int rows() const { return int(cells.size()); }
    int cols() const { return cells.empty() ? 0 : int(cells[0].size()); }
    // Writes `text` into every cell of rows [r0, r1], columns [c0, c1].
    void fill(int r0, int c0, int r1, int c1, const std::string& text);

    std::vector<std::vector<std::string>> cells;
    std::vector<int> colWidth;   // pixels
    std::vector<Align> colAlign;
    std::vector<Align> fixedAlign;
    int rowHeight = 16;          // pixels
    std::vector<int> rowHeights; // optional per-row override (0 = rowHeight)
    int fixedRows = 1;
    int fixedCols = 1;
    bool gridLines = true;
    // Whose each column is, for a screen reader, where the headings do not say it (a
    // team's half of the score pad, a player's column of meld); "" for none.
    std::vector<std::string> spokenColumns;
};

struct TextBox : Control {
    TextBox(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), Kind::TextBox) {
        align = Align::Left;
    }
    bool readOnly = true;
    bool multiLine = false;
};

// A list of the files of one folder that match a pattern (case-insensitive).
struct FileList : Control {
    FileList(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), Kind::FileList) {}
    std::string path;
    std::string pattern = "*.*";
    std::vector<std::string> items;
    int listIndex = -1;
    std::string fileName() const { return listIndex >= 0 && listIndex < int(items.size()) ? items[listIndex] : ""; }
    std::function<void()> onClick;  // after the user selected listIndex
};

struct ProgressBar : Control {
    ProgressBar(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), Kind::ProgressBar) {}
    int min = 0, max = 100, value = 0;
};

// Figures drawn as a chart: groups of bars, one bar a series in each category, or lines
// over a run of steps. The model says what to draw; the front end draws it.
struct ChartSeries {
    std::string name;
    // One value a category (bars) or a step (lines); a NaN breaks a line there.
    std::vector<double> values;
    uint32_t color = NoColor;
    // A line that only marks a level (the game total): thin and dashed, no points.
    bool reference = false;
    bool operator==(const ChartSeries&) const = default;
};

struct Chart : Control {
    Chart(Form& f, Control* parent, std::string name) : Control(f, parent, std::move(name), Kind::Chart) {}
    enum class Style { Bars, Lines } style = Style::Lines;
    std::string title;
    // Bars: the name of each group. Lines: the name of each step, or none (1, 2, 3 ...).
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::string xTitle, yTitle;
    // Said where nothing is drawn yet ("No hands yet").
    std::string emptyText;
    bool empty() const {
        for (const ChartSeries& s : series)
            if (!s.reference && !s.values.empty()) return false;
        return true;
    }
};

// Non-visual; the event loop runs it during a timer wait.
struct Timer {
    std::string name;
    int interval = 0;  // ms
    bool enabled = false;
    // A click or a key ends the wait early (a pause that only shows something).
    bool endsOnInput = false;
    // Ours, for the wait under way: its length, the interval at the game's speed (0: the
    // interval); and whether a click or a key ended it early.
    int paced = 0;
    bool cut = false;
    int waitMs() const { return paced > 0 ? paced : interval; }
};

struct MenuItem {
    std::string name;
    std::string caption;  // "-" is a separator, "" a spacer
    bool enabled = true;
    bool visible = true;
    // A key that chooses it while its form is shown, in the toolkit's text ("Ctrl+Z").
    std::string shortcut;
    std::vector<std::unique_ptr<MenuItem>> items;
    std::function<void()> onClick;
    MenuItem& add(std::string itemName, std::string itemCaption);
};

struct StatusBar {
    bool visible = false;
    std::array<std::string, 5> panels{};  // 1..4
    // A passing word over the panels for a few seconds (where a game was saved); each new
    // one counts up `noteId`, so the same words said again show again.
    std::string note;
    unsigned noteId = 0;
    // Ours: a standing word in a panel of its own before the four (a card hint's reason),
    // shown until the game takes it away; the four stay in sight.
    std::string hint;
};

class Form {
public:
    explicit Form(std::string name, std::string caption);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    std::string name;
    std::string caption;
    // left/top: the outer window's place in the display; width/height: the client area
    // (below the menu bar) that the controls are laid out in. Ignored while maximised.
    Rect rect;
    enum class Placement { Manual, Centre, CentreUpperQuarter } placement = Placement::Manual;
    bool maximised = false;
    bool fixedSize = true;
    bool captionButtons = true;
    // Escape closes it as its close box does: a window that only puts itself away.
    bool escapeCloses = false;
    // Ours: a move of the window by the user is written into `rect` (the score pad, which
    // opens where it was last put).
    bool keepsUserPlace = false;
    // While it is shown the game waits for it: no other screen comes in front of it, or a
    // click on the table would hide what the game waits for.
    bool keepInFront = false;
    // Keys the window answers itself wherever its focus stands (a review steps through
    // tricks with the arrows), before its controls see them; none unless it says so.
    enum class Key { Left, Right, Home, End, PageUp, PageDown };
    std::vector<Key> ownKeys;
    std::function<void(Key)> onKey;
    // The words a letter key without modifiers reads aloud on this screen ("" for none):
    // the keys that read the table.
    std::function<std::string(char)> onReadKey;
    bool loaded = false;
    bool visible = false;
    bool enabled = true;
    uint32_t backColor = NoColor;
    StatusBar statusBar;
    std::vector<std::unique_ptr<MenuItem>> menuBar;
    std::vector<Control*> controls;  // in creation order
    std::vector<Timer*> timers;

    MenuItem& addMenu(std::string itemName, std::string itemCaption);
    MenuItem* findMenu(std::string_view itemName);
    // A menu item the form is known to have; an unknown name is a programming error
    // and throws. Screens name theirs once, as typed accessors (mnuNextHand() ...).
    MenuItem& menu(std::string_view itemName);
    const MenuItem* findMenu(std::string_view itemName) const { return const_cast<Form*>(this)->findMenu(itemName); }
    // menu(), found once and kept in `known`: a form's menus stay as it made them.
    MenuItem& menu(MenuItem*& known, std::string_view itemName) {
        if (!known) known = &menu(itemName);
        return *known;
    }
    Control* find(const std::string& controlName);
    int nextZ() { return ++zCounter_; }
    // The first of `n` stacking places above everything, as n calls of nextZ give them.
    int nextZs(int n) {
        const int first = zCounter_ + 1;
        zCounter_ += n;
        return first;
    }

    // The button Escape presses while it is set and enabled: a running bid hint's Cancel,
    // before its bar shows too.
    Button* escapePresses = nullptr;
    // The game puts the keyboard on a control: the view gives it the focus, and with
    // `asKeyboard` shows it as the keyboard's own (marked, a card of the hand raised) even
    // after a mouse click. Each request counts up `id`, so the same control can be asked again.
    struct FocusRequest {
        const Control* control = nullptr;
        bool asKeyboard = false;
        unsigned id = 0;
    } focusRequest;
    void requestFocus(const Control& c, bool asKeyboard) { focusRequest = {&c, asKeyboard, focusRequest.id + 1}; }
    // A control the player is to see at once (the card he has just played): the view draws
    // it on the screen before it brings the rest of the window up to date. Counted as the
    // focus requests are.
    struct DrawFirst {
        const Control* control = nullptr;
        unsigned id = 0;
    } drawFirst;
    void requestDrawFirst(const Control& c) { drawFirst = {&c, drawFirst.id + 1}; }

    // Called by the front end when the user closes the window (close box, window menu).
    std::function<void()> onUserClose;
    // Called each time the window becomes the active one.
    std::function<void()> onActivate;

    void show() { loaded = true, visible = true; }
    // Shows a window, raised and activated (its onActivate runs), loading it first.
    void showActivated() {
        show();
        ++generation;  // the view raises and activates it
        if (onActivate) onActivate();
    }
    void hide() { visible = false; }
    void unload() { loaded = false, visible = false; }

    // Bumped by the game code when something the view cannot see changed (e.g. layout).
    unsigned generation = 0;

private:
    int zCounter_ = 0;
};

inline void Control::bringToFront() { z = form.nextZ(); }

// What each control of a form shows, in the order of Form::controls, to be put back as
// a whole later (Undo puts the play screen back). Names, parents and handlers are not
// part of it, nor fonts and alignment (the layout's), nor the form's menus, timers and
// status bar.
struct ControlState {
    Rect rect;
    std::string caption;
    bool visible = true;
    bool enabled = true;
    uint32_t foreColor = NoColor;
    uint32_t backColor = NoColor;
    int z = 0;
    Picture picture;  // an image's, with its marks
    bool ringed = false, cornerMark = false, dimmed = false;
    int value = 0;    // a check box's or option button's
    bool operator==(const ControlState&) const = default;
};
struct GridState {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> rowHeights;
    bool operator==(const GridState&) const = default;
};
struct ControlsState {
    std::vector<ControlState> controls;
    std::vector<GridState> grids;  // the grids' own, in their order among the controls
    bool operator==(const ControlsState&) const = default;
};
ControlsState CaptureControls(const Form& f);
// The same into `state`, written over what it held (so its strings keep their memory).
void CaptureControls(const Form& f, ControlsState& state);
// Throws std::logic_error for the state of a form with other controls.
void RestoreControls(Form& f, const ControlsState& state);

// `prefix` and then `number` in decimal, written into `text` in place: a caption or cell
// rewritten every trick keeps its room and makes no string.
void WriteNumber(std::string& text, long number, std::string_view prefix = {});

// A run of controls addressed by index, like imgBkg(0..79).
template <class T>
class ControlArray {
public:
    ControlArray(Form& f, Control* parent, const std::string& baseName, int first, int last)
        : first_(first) {
        for (int i = first; i <= last; ++i)
            items_.push_back(std::make_unique<T>(f, parent, baseName + "(" + std::to_string(i) + ")"));
    }
    T& operator[](int i) { return *items_.at(size_t(i - first_)); }
    const T& operator[](int i) const { return *items_.at(size_t(i - first_)); }
    int first() const { return first_; }
    int last() const { return first_ + int(items_.size()) - 1; }
    // f(i, control) for i = from .. to, the range checked once: the game lays out
    // rows of cards several times a trick.
    template <class F>
    void forEach(int from, int to, F&& f) {
        if (from > to) return;
        (void)items_.at(size_t(from - first_));
        (void)items_.at(size_t(to - first_));
        std::unique_ptr<T>* item = items_.data() + (from - first_);
        for (int i = from; i <= to; ++i, ++item) f(i, **item);
    }

private:
    int first_;
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace corvella::ui
