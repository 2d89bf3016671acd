#include "qt/control_kinds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "qt/chart_widget.h"
#include "qt/control_widgets.h"
#include "qt/zoom.h"

namespace corvella::qtui {

using Kind = ui::Control::Kind;

// By default a kind uses no key itself, so false leaves the key to the caller's own rules, such as
// those for arrows().
bool KindView::key(ui::Control&, QWidget*, int, ControlHost&) const { return false; }

bool KindView::takesFocus(const ui::Control&, const QWidget* w) const { return (w->focusPolicy() & Qt::TabFocus) != 0; }

void KindView::describe(QWidget* w, const QString& description) const { w->setAccessibleDescription(description); }

// The model's rectangle is in unzoomed pixels relative to the parent; a kind with other needs
// overrides this, as ImageView does for its size.
QRect KindView::place(const ui::Control& c, double zoom) const {
    return Zoomed(c.rect.left, c.rect.top, c.rect.width, c.rect.height, zoom);
}

QString Spoken(const std::string& caption) {
    QString t = QString::fromStdString(caption);
    // The order matters: "&&" is parked as a control character before the single marks go, or both
    // of its characters would be removed as well. "Save && &Exit" becomes "Save & Exit".
    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
    t.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    // simplified() also trims the ends and folds runs of spaces, so a caption of blanks alone
    // comes out empty.
    return t.simplified();
}

namespace {

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first number in a text ("-5", "1.5", "55" of "Bid amount 55"), read by hand: the game
// selection screen has a spin, and a regular expression would bring its library in at start.
std::optional<double> FirstNumber(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsDigit(text[i])) continue;
        size_t from = i > 0 && text[i - 1] == '-' ? i - 1 : i, end = i;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1]))
            for (++end; end < text.size() && IsDigit(text[end]);) ++end;
        double number = 0;  // whatever the locale's decimal point
        std::from_chars(text.data() + from, text.data() + end, number);
        return number;
    }
    return std::nullopt;
}

// A caption in a widget that draws text plainly: "&&" is one "&".
QString PlainText(const std::string& caption) { return QString::fromStdString(caption).replace("&&", "&"); }

// A caption in a widget that would take "&x" as its own access key: the game's screens
// answer their access keys themselves, so the marks go and "&&" stays a drawn "&".
QString WithoutAccessMarks(const std::string& caption) {
    // The same parking trick as in Spoken, but the pair is put back doubled because the widget
    // itself still reads "&&" as one drawn "&". "&Hearts && more" becomes "Hearts && more" and is
    // drawn as "Hearts & more".
    return QString::fromStdString(caption).replace("&&", "\x01").replace("&", "").replace("\x01", "&&");
}

// A check box or an option button has changed its model on a click: its handler runs
// after, and without one the views show the change.
void Changed(ControlHost& host, const std::function<void()>& onClick) {
    // An empty std::function tests false, so dispatch is not given a handler that would throw when
    // called.
    if (onClick) host.dispatch(onClick);
    else host.syncViews();
}

// A kind's model and widget as their own types.
template <class Model, class Widget>
class Typed : public KindView {
public:
    // The casts are unchecked: the control must be of the Model type this view is registered for
    // in KindViewOf, and w in sync and key must be a widget that make returned.
    QWidget* create(ui::Control& c, QWidget* parent, ControlHost& host) const final {
        return make(static_cast<Model&>(c), parent, host);
    }
    void sync(ui::Control& c, QWidget* w, ControlHost& host) const final {
        update(static_cast<Model&>(c), *static_cast<Widget*>(w), host);
    }
    bool key(ui::Control& c, QWidget* w, int key, ControlHost& host) const final {
        return press(static_cast<Model&>(c), *static_cast<Widget*>(w), key, host);
    }

protected:
    // make builds and wires the widget but may leave the model's values out, since update fills
    // them in. The Qt parent owns the result.
    virtual Widget* make(Model& m, QWidget* parent, ControlHost& host) const = 0;
    virtual void update(Model&, Widget&, ControlHost&) const {}
    // The default uses no key, so a kind that overrides neither press nor key behaves like the
    // base KindView.
    virtual bool press(Model&, Widget&, int, ControlHost&) const { return false; }
};

class LabelView final : public Typed<ui::Label, QLabel> {
    QLabel* make(ui::Label&, QWidget* parent, ControlHost&) const override {
        auto* l = new SteadyLabel(parent);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    void update(ui::Label& m, QLabel& l, ControlHost&) const override {
        const QString text = PlainText(m.caption);
        if (l.text() != text) l.setText(text);
        const bool top = m.textAtTop || m.caption.find('\n') != std::string::npos;
        l.setAlignment(top ? (ToQAlign(m.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop : ToQAlign(m.align));
    }
};

class PanelView final : public Typed<ui::Panel, PanelWidget> {
    PanelWidget* make(ui::Panel& m, QWidget* parent, ControlHost&) const override {
        auto* p = new PanelWidget(parent);
        // The widget keeps a plain pointer and reads the model again on every paint, so the
        // control must outlive the widget's painting.
        p->model = &m;
        // Found once, when the widget is made, by looking for a control whose parent is this
        // panel. The panel's children must therefore be in form.controls already. The flag decides
        // where paintEvent puts the caption.
        p->container = std::any_of(m.form.controls.begin(), m.form.controls.end(),
                                   [&m](const ui::Control* o) { return o->parent == &m; });
        return p;
    }
    // refresh compares with what was last asked for, so a sync without changes costs no repaint.
    void update(ui::Panel&, PanelWidget& p, ControlHost& host) const override { p.refresh(host.zoom()); }
};

class FrameView final : public Typed<ui::Frame, QGroupBox> {
    QGroupBox* make(ui::Frame&, QWidget* parent, ControlHost&) const override { return new QGroupBox(parent); }
    void update(ui::Frame& m, QGroupBox& g, ControlHost&) const override {
        const QString text = PlainText(m.caption);
        if (g.title() != text) g.setTitle(text);
    }
};

// Buttons, check boxes and option buttons: Enter presses them, the arrows go to their
// neighbours (the suit buttons, Bid and Pass).
template <class Model, class Widget>
class Pressed : public Typed<Model, Widget> {
public:
    // Qt's buttons move the focus themselves on an arrow key, so an arrow with no neighbour must
    // not be passed on to them.
    Arrows arrows() const override { return Arrows::ToNeighbourOrStay; }

protected:
    bool press(Model&, Widget& b, int key, ControlHost&) const override {
        // Space is not handled here because Qt's buttons already click on it.
        if (!IsEnter(key)) return false;
        // click() emits clicked like the mouse does, so both ways run the handler wired in make.
        // On a disabled button it does nothing, yet the key still counts as used.
        b.click();
        return true;
    }
};

class ButtonView final : public Pressed<ui::Button, QPushButton> {
    // A push button paints its face from the Button role, so a colour set on Window would not
    // reach it.
    QPalette::ColorRole backRole() const override { return QPalette::Button; }
    QPushButton* make(ui::Button& m, QWidget* parent, ControlHost& host) const override {
        auto* b = new QPushButton(parent);
        // m is captured by reference and its handler looked up at click time, so a handler
        // assigned after the widget was made still works. Passing b as context ends the connection
        // with the widget. The model's enabled flag is tested again since it may have changed
        // after the last sync.
        QObject::connect(b, &QPushButton::clicked, b, [&host, &m] {
            if (m.enabled && m.onClick) host.dispatch(m.onClick);
        });
        return b;
    }
    void update(ui::Button& m, QPushButton& b, ControlHost&) const override {
        // The caption goes in with its marks: a push button takes "&x" as its access key and draws
        // "&&" as "&".
        const QString caption = QString::fromStdString(m.caption);
        if (b.text() != caption) b.setText(caption);
    }
};

class CheckBoxView final : public Pressed<ui::CheckBox, QCheckBox> {
    QCheckBox* make(ui::CheckBox& m, QWidget* parent, ControlHost& host) const override {
        auto* b = new QCheckBox(parent);
        // Wired to clicked rather than toggled: setChecked in update emits toggled but not
        // clicked, so a sync cannot run the game's handler.
        QObject::connect(b, &QCheckBox::clicked, b, [&host, &m](bool checked) {
            // Checked is stored as -1 and unchecked as 0. The value is written before the handler
            // runs, so the handler sees the new state.
            m.value = checked ? -1 : 0;
            Changed(host, m.onClick);
        });
        return b;
    }
    void update(ui::CheckBox& m, QCheckBox& b, ControlHost&) const override {
        const QString text = WithoutAccessMarks(m.caption);
        if (b.text() != text) b.setText(text);
        // Any value other than 0 is shown as checked, so 1 and -1 look the same.
        if (b.isChecked() != (m.value != 0)) b.setChecked(m.value != 0);
    }
};

class OptionButtonView final : public Pressed<ui::OptionButton, QRadioButton> {
    QRadioButton* make(ui::OptionButton& m, QWidget* parent, ControlHost& host) const override {
        auto* b = new QRadioButton(parent);
        b->setAutoExclusive(false);  // the model keeps its group
        // With Qt's exclusivity off, a second click on a chosen option unchecks the widget. The
        // model decides: the next sync compares isChecked with m.value and sets the widget back if
        // they differ.
        QObject::connect(b, &QRadioButton::clicked, b, [&host, &m] {
            m.choose();
            Changed(host, m.onClick);
        });
        return b;
    }
    void update(ui::OptionButton& m, QRadioButton& b, ControlHost&) const override {
        const QString text = WithoutAccessMarks(m.caption);
        if (b.text() != text) b.setText(text);
        if (b.isChecked() != m.value) b.setChecked(m.value);
    }
};

// Its arrows step it, the paging keys page it (ten steps unless it has its own), Enter
// presses the button it names.
class SpinButtonView final : public Typed<ui::SpinButton, SpinWidget> {
    Arrows arrows() const override { return Arrows::ToNeighbour; }
    void named(QWidget* w, const QString& name) const override { static_cast<SpinWidget*>(w)->setArrowNames(name); }
    SpinWidget* make(ui::SpinButton& m, QWidget* parent, ControlHost& host) const override {
        auto* s = new SpinWidget(parent, [&host, &m](bool up) {
            if (!m.enabled) return;
            auto& h = up ? m.onUp : m.onDown;
            if (h) host.dispatch(h);
        });
        s->setHorizontal(m.horizontal);
        s->setFocusPolicy(Qt::StrongFocus);
        return s;
    }
    void update(ui::SpinButton& m, SpinWidget& s, ControlHost&) const override {
        // The first number its screen shows beside it ("1.5", "55").
        QVariant value;
        if (m.shows)
            if (const std::optional<double> number = FirstNumber(m.shows->caption)) value = *number;
        s.setValue(value);
    }
    bool press(ui::SpinButton& m, SpinWidget&, int key, ControlHost& host) const override {
        const int up = m.horizontal ? Qt::Key_Right : Qt::Key_Up, down = m.horizontal ? Qt::Key_Left : Qt::Key_Down;
        auto run = [&host, &m](const std::function<void()>& h) {
            if (m.enabled && h) host.dispatch(h);
            return true;
        };
        if (key == up) return run(m.onUp);
        if (key == down) return run(m.onDown);
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            const bool pageUp = key == Qt::Key_PageUp;
            if (const auto& h = pageUp ? m.onPageUp : m.onPageDown) return run(h);
            const auto& step = pageUp ? m.onUp : m.onDown;
            return run([&step] {
                for (int i = 0; i < 10 && step; ++i) step();
            });
        }
        if (IsEnter(key) && m.enterPresses) {
            if (auto* b = qobject_cast<QAbstractButton*>(host.widgetOf(m.enterPresses))) b->click();
            return true;
        }
        return false;
    }
};

// A card or a picture. Enter and Space click it as the mouse does; the human's cards
// are walked with the arrows by the keyboard's own rules (qt/form_keys.h).
class ImageView final : public Typed<ui::Image, ImageWidget> {
    bool takesFocus(const ui::Control&, const QWidget* w) const override {
        return (w->focusPolicy() & Qt::ClickFocus) &&
               static_cast<const ImageWidget*>(w)->picture().kind != ui::Picture::None;
    }
    // A card keeps one size wherever it lies, so its picture maps pixel for pixel.
    QRect place(const ui::Control& c, double zoom) const override {
        QRect r = KindView::place(c, zoom);
        r.setSize({Zoomed(c.rect.width, zoom), Zoomed(c.rect.height, zoom)});
        return r;
    }
    ImageWidget* make(ui::Image& m, QWidget* parent, ControlHost& host) const override {
        return new ImageWidget(parent, [&host, &m] {
            if (m.enabled && m.visible && m.form.enabled && m.onClick) host.dispatch(m.onClick);
        });
    }
    void update(ui::Image& m, ImageWidget& image, ControlHost& host) const override {
        // A picture that can be clicked can be chosen from the keyboard too; the
        // handlers are wired after the views are made.
        const Qt::FocusPolicy focus = m.onClick && m.picture.kind != ui::Picture::None ? Qt::ClickFocus : Qt::NoFocus;
        if (image.focusPolicy() != focus) image.setFocusPolicy(focus);
        image.setZoom(host.zoom());
        image.setBack(host.cardBack());
        image.setPicture(m.picture);
        image.setMarks(m.cornerMark, m.dimmed || host.dimmedInRow(&m));
        // Told at his turn; between his turns, when no card can be played or reached, each
        // keeps what it was told, so his card played does not change the whole hand.
        if (host.rowInPlay()) image.setUnavailable(host.unplayableInRow(&m));
    }
    void describe(QWidget* w, const QString& description) const override {
        static_cast<ImageWidget*>(w)->setDescription(description);
    }
    bool press(ui::Image&, ImageWidget& image, int key, ControlHost&) const override {
        if (!IsEnter(key) && key != Qt::Key_Space) return false;
        image.press();
        return true;
    }
};

class GridView final : public Typed<ui::Grid, GridWidget> {
    QString unnamed() const override { return "Table"; }
    bool readingStop() const override { return true; }
    bool describesItself() const override { return true; }
    GridWidget* make(ui::Grid& m, QWidget* parent, ControlHost&) const override {
        auto* g = new GridWidget(parent);
        g->model = &m;
        return g;
    }
    void update(ui::Grid& g, GridWidget& w, ControlHost& host) const override {
        if (!w.refresh(host.zoom())) return;
        // Each filled cell with its row and column headings; the cells are the table's
        // children too (control_widgets.cpp).
        QStringList cells;
        for (int r = g.fixedRows; r < g.rows(); ++r)
            for (int col = g.fixedCols; col < g.cols(); ++col)
                if (const QString cell = GridCellName(g, r, col); !cell.isEmpty()) cells << cell;
        const QString text = cells.join("; ");
        if (w.accessibleDescription() != text) w.setAccessibleDescription(text);
    }
    // The arrows walk its cells, as in a table.
    bool press(ui::Grid&, GridWidget& w, int key, ControlHost&) const override { return w.moveCurrent(key); }
};

class TextBoxView final : public Typed<ui::TextBox, TextBoxWidget> {
    TextBoxWidget* make(ui::TextBox&, QWidget* parent, ControlHost&) const override {
        return new TextBoxWidget(parent);
    }
    void update(ui::TextBox& m, TextBoxWidget& t, ControlHost&) const override {
        // Line ends are made uniform before the comparison, since the widget holds the converted
        // text and would otherwise look changed on each sync.
        const QString text = QString::fromStdString(m.caption).replace("\r\n", "\n");
        if (t.text() != text) t.setText(text);
        t.setAlignment(m.multiLine ? (ToQAlign(m.align) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter
                                   : ToQAlign(m.align));
        // With no colour in the model the box is white. Window is the role its automatic
        // background fill uses.
        if (m.backColor == ui::NoColor) {
            QPalette p = t.palette();
            p.setColor(QPalette::Window, QColor(255, 255, 255));
            t.setPalette(p);
        }
    }
};

// A list view makes its first row current when it gets focus with none current; the
// focus that comes with a window's activation would so choose a file for the user.
class FileListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // With no current row the list view's handler is stepped over and that of its base class runs,
    // so the focus arrives without choosing a row.
    void focusInEvent(QFocusEvent* e) override {
        if (currentRow() < 0) QAbstractScrollArea::focusInEvent(e);
        else QListWidget::focusInEvent(e);
    }
};

class FileListView final : public Typed<ui::FileList, FileListWidget> {
    FileListWidget* make(ui::FileList& m, QWidget* parent, ControlHost& host) const override {
        auto* l = new FileListWidget(parent);
        // A click on a new row changes the current row first and then reports the
        // click: one handler call for it. A click on the current row only clicks.
        auto changed = std::make_shared<bool>(false);
        // Three cases are dropped: row -1, which clearing the list reports; the row the model
        // already holds; and a change made by a sync. The flag is shared by pointer because both
        // lambdas outlive make.
        QObject::connect(l, &QListWidget::currentRowChanged, l, [&host, &m, changed](int row) {
            if (row < 0 || row == m.listIndex || host.syncing()) return;
            // The model changes before the handler runs, so the handler reads the new index.
            m.listIndex = row;
            *changed = true;
            if (m.onClick) host.dispatch(m.onClick);
        });
        // With row 1 current, a click on row 3 runs the handler in currentRowChanged and sets the
        // flag; this signal then clears the flag and stops. A second click on row 3 arrives here
        // alone and runs the handler.
        QObject::connect(l, &QListWidget::itemClicked, l, [&host, &m, changed](QListWidgetItem*) {
            if (std::exchange(*changed, false)) return;
            if (m.listIndex >= 0 && m.onClick) host.dispatch(m.onClick);
        });
        return l;
    }
    void update(ui::FileList& m, FileListWidget& l, ControlHost&) const override {
        QStringList items;
        for (const auto& s : m.items) items << QString::fromStdString(s);
        QStringList current;
        for (int i = 0; i < l.count(); ++i) current << l.item(i)->text();
        // The list is rebuilt just when its texts differ, because clear() also drops the current
        // row and the scroll position.
        if (current != items) {
            l.clear();
            l.addItems(items);
        }
        // Done after the rebuild, which may have lost the row. An index of -1 leaves no row
        // current.
        if (l.currentRow() != m.listIndex) l.setCurrentRow(m.listIndex);
    }
};

class ProgressBarView final : public Typed<ui::ProgressBar, QProgressBar> {
    QProgressBar* make(ui::ProgressBar&, QWidget* parent, ControlHost&) const override {
        auto* b = new QProgressBar(parent);
        b->setTextVisible(false);
        return b;
    }
    void update(ui::ProgressBar& m, QProgressBar& b, ControlHost&) const override {
        // The range is set before the value because QProgressBar ignores a value outside its
        // range. A maximum below the minimum is raised to it: 5 and 3 give 5 to 5.
        if (b.minimum() != m.min || b.maximum() != m.max) b.setRange(m.min, std::max(m.min, m.max));
        if (b.value() != m.value) b.setValue(m.value);
    }
};

class ChartView final : public Typed<ui::Chart, ChartWidget> {
    const std::string& ownName(const ui::Control& c) const override { return static_cast<const ui::Chart&>(c).title; }
    QString unnamed() const override { return "Chart"; }
    bool readingStop() const override { return true; }
    bool describesItself() const override { return true; }
    ChartWidget* make(ui::Chart&, QWidget* parent, ControlHost&) const override { return new ChartWidget(parent); }
    void update(ui::Chart& m, ChartWidget& w, ControlHost& host) const override {
        w.show(m, host.zoom());
        // Its figures, for a listener who cannot see its lines and bars.
        const QString text = ChartWidget::describe(m);
        if (w.accessibleDescription() != text) w.setAccessibleDescription(text);
    }
};

}  // namespace

// The views are built on the first call and live until the program ends, so the reference stays
// valid. One object serves all controls of its kind; it must hold no state of a single control,
// which belongs in the model or the widget.
const KindView& KindViewOf(Kind kind) {
    static const LabelView label;
    static const PanelView panel;
    static const FrameView frame;
    static const ButtonView button;
    static const CheckBoxView checkBox;
    static const OptionButtonView optionButton;
    static const SpinButtonView spinButton;
    static const ImageView image;
    static const GridView grid;
    static const TextBoxView textBox;
    static const FileListView fileList;
    static const ProgressBarView progressBar;
    static const ChartView chart;
    switch (kind) {
        case Kind::Label: return label;
        case Kind::Panel: return panel;
        case Kind::Frame: return frame;
        case Kind::Button: return button;
        case Kind::CheckBox: return checkBox;
        case Kind::OptionButton: return optionButton;
        case Kind::SpinButton: return spinButton;
        case Kind::Image: return image;
        case Kind::Grid: return grid;
        case Kind::TextBox: return textBox;
        case Kind::FileList: return fileList;
        case Kind::ProgressBar: return progressBar;
        case Kind::Chart: return chart;
    }
    // Reached for a value the switch does not list. A new kind needs both a static view and a case
    // above.
    throw std::invalid_argument("a control of no known kind");
}

}  // namespace corvella::qtui
