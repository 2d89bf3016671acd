#include "qt/control_widgets.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "qt/art/card_art.h"
#include "qt/zoom.h"

namespace corvella::qtui {

HintPanel::HintPanel() {
    setTextFormat(Qt::PlainText);
    // Its own words never widen it: the four panels keep their room.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void HintPanel::setWords(const QString& words) {
    if (words == words_) return;
    words_ = words;
    setToolTip(words);
    setAccessibleName(words);
    fit();
}

void HintPanel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    fit();
}

void HintPanel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) fit();
}

void HintPanel::fit() {
    const QString shown = fontMetrics().elidedText(words_, Qt::ElideRight, std::max(0, contentsRect().width()));
    if (shown != text()) setText(shown);
}

// Red is in the lowest byte, then green, then blue: 0x00D6FF gives QColor(255, 214, 0). The top
// byte is ignored, so ui::NoColor has to be tested for before the call, as the painters here do.
QColor ToQColor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QFont ToQFont(const ui::Font& f, double zoom) {
    // Metric-compatible faces, so text fits where the layouts expect it.
    QString family = QString::fromStdString(f.family);
    // Families not named here pass through unchanged.
    if (family == "Arial" || family == "MS Sans Serif") family = "Liberation Sans";
    else if (family == "Times New Roman") family = "Liberation Serif";
    else if (family == "Courier New") family = "Liberation Mono";
    QFont font(family);
    // A size of 0 or less counts as 9 points, so at zoom 1.5 it becomes 13.5. Qt needs a size
    // above zero, so zoom must be positive.
    font.setPointSizeF((f.points > 0 ? f.points : 9) * zoom);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

namespace {

// A widget that is read, not used: its enabling is left out (SteadyEnabling).
class ReadAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = false;
        return s;
    }
};

// A picture; a card that can be played from the keyboard is a button, unavailable when he
// may not play it now.
class ImageAccessible : public ReadAccessible {
public:
    explicit ImageAccessible(QWidget* w) : ReadAccessible(w, QAccessible::Graphic) {}
    QAccessible::Role role() const override {
        return widget()->focusPolicy() != Qt::NoFocus ? QAccessible::Button : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State s = ReadAccessible::state();
        s.disabled = image()->unavailable();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Description ? image()->description() : ReadAccessible::text(t);
    }

private:
    const ImageWidget* image() const { return static_cast<const ImageWidget*>(widget()); }
};

// A spin box with the value its screen shows beside it.
class SpinAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinAccessible(SpinWidget* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return spin()->value().toString();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant&) override {}  // stepped by its arrows only
    QVariant maximumValue() const override { return spin()->value(); }
    QVariant minimumValue() const override { return spin()->value(); }
    // A tenth where the value has one (the delays), else whole steps: a reader rounds to it.
    QVariant minimumStepSize() const override {
        const double v = spin()->value().toDouble();
        return v == double(qint64(v)) ? 1.0 : 0.1;
    }

private:
    const SpinWidget* spin() const { return static_cast<const SpinWidget*>(widget()); }
};

// A grid as a screen reader's table: its cells below the fixed rows and right of the fixed
// columns, row by row, each with its column's and its row's heading cells. The children run
// as a table view's: the column headings first, then each row, its heading first.
class GridAccessible : public ReadAccessible, public QAccessibleTableInterface {
public:
    enum class Part : unsigned char { Cell, ColumnHeading, RowHeading };
    explicit GridAccessible(GridWidget* w) : ReadAccessible(w, QAccessible::Table), grid_(w) {}
    ~GridAccessible() override {
        for (const auto& [key, id] : parts_) QAccessible::deleteAccessibleInterface(id);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return ReadAccessible::interface_cast(t);
    }
    const ui::Grid* model() const { return grid_->model; }

    // ---- The children
    int childCount() const override { return headings() + rowCount() * width(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (index < headings()) return part(Part::ColumnHeading, -1, index);
        const int k = index - headings(), row = k / width(), col = k % width() - rowHeadings();
        return col < 0 ? part(Part::RowHeading, row, -1) : part(Part::Cell, row, col);
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c->rect().contains(x, y)) return c;
        return nullptr;
    }
    // The index of a part in the children, for the focus event of a cell.
    int indexOf(Part kind, int row, int col) const {
        if (kind == Part::ColumnHeading) return col;
        return headings() + row * width() + (kind == Part::RowHeading ? 0 : col + rowHeadings());
    }

    // ---- The table, in its own rows and columns (the model's less the fixed ones)
    int rowCount() const override { return model() ? std::max(0, model()->rows() - model()->fixedRows) : 0; }
    int columnCount() const override { return model() ? std::max(0, model()->cols() - model()->fixedCols) : 0; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // The bridge asks for a row's or a column's heading through a cell it does not check,
        // so one out of range answers with the nearest rather than bring the program down.
        if (rowCount() == 0 || columnCount() == 0) return nullptr;
        return part(Part::Cell, std::clamp(row, 0, rowCount() - 1), std::clamp(column, 0, columnCount() - 1));
    }
    QString columnDescription(int column) const override {
        return model() && column >= 0 && column < columnCount() ? GridColumnHeading(*model(), column + model()->fixedCols)
                                                                : QString();
    }
    QString rowDescription(int row) const override {
        return model() && row >= 0 && row < rowCount() ? GridRowHeading(*model(), row + model()->fixedRows) : QString();
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Nothing is selected in a table that is only read.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // Heading cells stand where the model has fixed rows or columns, or says whose each
    // column is.
    int headings() const {
        if (!model()) return 0;
        const bool any = model()->fixedRows > 0 ||
                         std::any_of(model()->spokenColumns.begin(), model()->spokenColumns.end(),
                                     [](const std::string& s) { return !s.empty(); });
        return any ? columnCount() : 0;
    }
    int rowHeadings() const { return model() && model()->fixedCols > 0 ? 1 : 0; }
    QAccessibleInterface* part(Part kind, int row, int col) const;

private:
    int width() const { return columnCount() + rowHeadings(); }
    GridWidget* grid_;
    mutable std::map<std::tuple<Part, int, int>, QAccessible::Id> parts_;
};

// A cell of a grid, or one of its headings: the grid draws its cells itself, so a screen
// reader gets them here. `row` and `col` are the table's (-1 for a heading's other one).
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(GridWidget* grid, GridAccessible::Part kind, int row, int col)
        : grid_(grid), kind_(kind), row_(row), col_(col) {}
    GridAccessible::Part kind() const { return kind_; }
    int row() const { return row_; }
    int col() const { return col_; }
    bool isValid() const override {
        const GridAccessible* t = table_();
        return t && row_ < t->rowCount() && col_ < t->columnCount();
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface && kind_ == GridAccessible::Part::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const ui::Grid& g = *grid_->model;
        const QRect r = grid_->cellRect(row_ < 0 ? 0 : row_ + g.fixedRows, col_ < 0 ? 0 : col_ + g.fixedCols);
        return r.isEmpty() ? r : QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        switch (kind_) {
            case GridAccessible::Part::ColumnHeading: return QAccessible::ColumnHeader;
            case GridAccessible::Part::RowHeading: return QAccessible::RowHeader;
            case GridAccessible::Part::Cell: break;
        }
        return QAccessible::Cell;
    }
    QAccessible::State state() const override;

    // ---- Its place in the table
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const GridAccessible* t = table_();
        if (!t || t->headings() == 0) return {};
        return {t->part(GridAccessible::Part::ColumnHeading, -1, col_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const GridAccessible* t = table_();
        if (!t || t->rowHeadings() == 0) return {};
        return {t->part(GridAccessible::Part::RowHeading, row_, -1)};
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }

private:
    const GridAccessible* table_() const {
        return grid_ && grid_->model ? dynamic_cast<const GridAccessible*>(table()) : nullptr;
    }
    QPointer<GridWidget> grid_;
    GridAccessible::Part kind_;
    int row_, col_;
};

QString GridCellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    const ui::Grid& g = *grid_->model;
    switch (kind_) {
        case GridAccessible::Part::ColumnHeading: return GridColumnHeading(g, col_ + g.fixedCols);
        case GridAccessible::Part::RowHeading: return GridRowHeading(g, row_ + g.fixedRows);
        case GridAccessible::Part::Cell: break;
    }
    return GridCellName(g, row_ + g.fixedRows, col_ + g.fixedCols);
}

QAccessible::State GridCellAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    if (!isValid() || !grid_->isVisible()) {
        s.invisible = true;
        return s;
    }
    if (rect().isEmpty()) s.offscreen = true;
    if (kind_ == GridAccessible::Part::Cell) {
        const ui::Grid& g = *grid_->model;
        s.focusable = (grid_->focusPolicy() & Qt::TabFocus) != 0;
        s.focused = grid_->hasFocus() && grid_->currentRow() == row_ + g.fixedRows &&
                    grid_->currentColumn() == col_ + g.fixedCols;
    }
    return s;
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only the parts this table made are its children.
    const auto* cell = dynamic_cast<const GridCellAccessible*>(child);
    if (!cell || cell->table() != this || !cell->isValid()) return -1;
    return indexOf(cell->kind(), cell->row(), cell->col());
}

QAccessibleInterface* GridAccessible::part(Part kind, int row, int col) const {
    auto it = parts_.find({kind, row, col});
    if (it == parts_.end()) {
        auto* p = new GridCellAccessible(grid_, kind, row, col);
        it = parts_.emplace(std::tuple{kind, row, col}, QAccessible::registerAccessibleInterface(p)).first;
    }
    return QAccessible::accessibleInterface(it->second);
}

constexpr const char* kSpacer = "corvellaSpacer";

class SpacerAccessible : public QAccessibleObject {
public:
    explicit SpacerAccessible(QAction* a) : QAccessibleObject(a) {}
    QAccessibleInterface* parent() const override {
        for (QObject* o : static_cast<QAction*>(object())->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(o)) return QAccessible::queryAccessibleInterface(bar);
        return nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Separator; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        s.disabled = true;
        return s;
    }
};

constexpr const char* kDialog = "corvellaDialog";

class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return widget()->windowTitle().trimmed();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleRoles(const QString&, QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return a->property(kSpacer).toBool() ? new SpacerAccessible(a) : nullptr;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    if (w->property(kDialog).toBool()) return new DialogAccessible(w);
    if (dynamic_cast<ImageWidget*>(w)) return new ImageAccessible(w);
    // A panel that holds controls is a pane; one that only shows words, text.
    if (auto* p = dynamic_cast<PanelWidget*>(w))
        return new ReadAccessible(w, p->container ? QAccessible::Pane : QAccessible::StaticText);
    if (dynamic_cast<SteadyLabel*>(w)) return new ReadAccessible(w, QAccessible::StaticText);
    if (auto* s = dynamic_cast<SpinWidget*>(w)) return new SpinAccessible(s);
    if (auto* g = dynamic_cast<GridWidget*>(w)) return new GridAccessible(g);
    if (dynamic_cast<TurnMarker*>(w)) return new QAccessibleWidget(w, QAccessible::StaticText);
    return nullptr;
}

}  // namespace

namespace {

QString spokenCell(const std::string& s) { return QString::fromStdString(s).simplified(); }

void addWords(QString& to, const QString& words) {
    if (!words.isEmpty()) to += (to.isEmpty() ? "" : ", ") + words;
}

}  // namespace

QString GridRowHeading(const ui::Grid& g, int row) {
    return g.fixedCols > 0 && row >= 0 && row < g.rows() ? spokenCell(g.cell(row, 0)) : QString();
}

QString GridColumnHeading(const ui::Grid& g, int col) {
    QString heading;
    if (col < 0 || col >= g.cols()) return heading;
    if (size_t(col) < g.spokenColumns.size()) addWords(heading, spokenCell(g.spokenColumns[size_t(col)]));
    if (g.fixedRows > 0) addWords(heading, spokenCell(g.cell(0, col)));
    return heading;
}

QString GridCellName(const ui::Grid& g, int row, int col) {
    const QString value = spokenCell(g.cell(row, col));
    if (value.isEmpty()) return {};
    QString heading = GridRowHeading(g, row);
    addWords(heading, GridColumnHeading(g, col));
    return heading.isEmpty() ? value : heading + ": " + value;
}

void MarkSpacer(QAction* a) { a->setProperty(kSpacer, true); }

void MarkDialog(QWidget* window) { window->setProperty(kDialog, true); }

void InstallAccessibleRoles() {
    static bool installed = false;
    // exchange sets the flag and returns its old value, so a second call leaves without installing
    // the factory again.
    if (std::exchange(installed, true)) return;
    QAccessible::installFactory(accessibleRoles);
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool SteadyEnabling(QWidget* w, QEvent* e, bool alike) {
    if (e->type() != QEvent::EnabledChange) return false;
    if (!alike) w->update();
    return true;
}

bool DrawnAlikeDisabled(const QWidget& w, bool text) {
    const QPalette& p = w.palette();
    auto alike = [&p](QPalette::ColorRole role) {
        return p.color(QPalette::Disabled, role) == p.color(QPalette::Active, role) &&
               p.color(QPalette::Disabled, role) == p.color(QPalette::Inactive, role);
    };
    return (!text || alike(w.foregroundRole())) && (!w.autoFillBackground() || alike(w.backgroundRole()));
}

// Each result is centred vertically; callers that want text at the top mask out the horizontal
// part and add their own.
Qt::Alignment ToQAlign(ui::Align a) {
    switch (a) {
        case ui::Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case ui::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
        default: return Qt::AlignCenter;
    }
}

// Light above and left with dark below and right looks raised; inset swaps the two. The second
// pair of lines is drawn later and so covers the corner pixels it shares with the first, at the
// bottom left and top right.
static void bevel(QPainter& p, QRect r, bool inset) {
    const QColor light(255, 255, 255), dark(128, 128, 128);
    p.setPen(inset ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(inset ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void PanelWidget::refresh(double zoomNow) {
    zoom = zoomNow;
    if (!model) return;
    const ui::Panel& m = *model;
    // These are the model fields paintEvent uses. A new one has to be added both here and to the
    // Look below, or a change to it alone would not repaint the panel.
    if (asked_ && asked_->caption == m.caption && asked_->foreColor == m.foreColor && asked_->backColor == m.backColor &&
        asked_->font == m.font && asked_->align == m.align && asked_->inset == m.inset && asked_->rounded == m.rounded &&
        asked_->zoom == zoom)
        return;
    asked_ = Look{m.caption, m.foreColor, m.backColor, m.font, m.align, m.inset, m.rounded, zoom};
    update();
}

void PanelWidget::paintEvent(QPaintEvent*) {
    if (!model) return;
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // A rounded panel is an outline alone: it has no fill, bevel or caption, and what lies beneath
    // shows through.
    if (model->rounded) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(model->foreColor == ui::NoColor ? QColor(0, 0, 0) : ToQColor(model->foreColor), 2));
        p.setBrush(Qt::NoBrush);
        // Pulled in by one pixel so that the two-pixel pen is not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 14, 14);
        return;
    }
    p.fillRect(rect(), model->backColor == ui::NoColor ? QColor(192, 192, 192) : ToQColor(model->backColor));
    bevel(p, r, model->inset);
    // A raised panel gets a second bevel one pixel further in, so its edge is two pixels thick; an
    // inset one keeps a single line.
    if (!model->inset) bevel(p, r.adjusted(1, 1, -1, -1), false);
    if (model->caption.empty()) return;
    p.setFont(ToQFont(model->font, zoom));
    p.setPen(model->foreColor == ui::NoColor ? QColor(0, 0, 0) : ToQColor(model->foreColor));
    const QString text = QString::fromStdString(model->caption).replace("&&", "&");
    const int m4 = Zoomed(4, zoom);
    // A panel that holds other controls has its caption in one line at the top, centred whatever
    // its alignment says, which leaves the rest to its children. Any other panel uses its whole
    // area and the model's alignment.
    if (container) {
        QFontMetrics fm(p.font());
        p.drawText(QRect(m4, Zoomed(3, zoom), width() - 2 * m4, fm.height() + 2), Qt::AlignHCenter | Qt::AlignVCenter,
                   text);
    } else {
        Qt::Alignment a = ToQAlign(model->align);
        // Long captions (the meld screen's team sentence) wrap inside the panel.
        p.drawText(r.adjusted(m4, 1, -m4, -1), int(a) | Qt::TextWordWrap, text);
    }
}

// press receives true for up or right and false for down or left. Each button's connection holds
// its own copy of it.
SpinWidget::SpinWidget(QWidget* parent, std::function<void(bool)> press) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    for (QToolButton* b : {up_, down_}) {
        // A held button clicks again after 400 ms and then every 120 ms, and each repeat calls
        // press like a fresh click.
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(400);
        b->setAutoRepeatInterval(120);
        // The focus stays on the spin itself, so its keys keep working after a click on an arrow.
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    QObject::connect(up_, &QToolButton::clicked, this, [press] { press(true); });
    QObject::connect(down_, &QToolButton::clicked, this, [press] { press(false); });
}

// The words depend on horizontal_, so setHorizontal comes first. A name "Bid" gives "Bid up" and
// "Bid down", or "Bid right" and "Bid left".
void SpinWidget::setArrowNames(const QString& name) {
    const QString up = name + (horizontal_ ? " right" : " up"), down = name + (horizontal_ ? " left" : " down");
    if (up_->accessibleName() != up) up_->setAccessibleName(up);
    if (down_->accessibleName() != down) down_->setAccessibleName(down);
}

void SpinWidget::setValue(const QVariant& v) {
    if (v == value_) return;
    value_ = v;
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent changed(this, v);
    QAccessible::updateAccessibility(&changed);
}

void SpinWidget::setHorizontal(bool h) {
    horizontal_ = h;
    up_->setArrowType(h ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(h ? Qt::LeftArrow : Qt::DownArrow);
    // Lays the buttons out again for the new direction. The handler does not use its event, so
    // nullptr will do.
    resizeEvent(nullptr);
}

// The second button takes what the halving leaves: a width of 15 is split into 7 and 8, with no
// gap. In a horizontal spin the lowering arrow is on the left.
void SpinWidget::resizeEvent(QResizeEvent*) {
    if (horizontal_) {
        down_->setGeometry(0, 0, width() / 2, height());
        up_->setGeometry(width() / 2, 0, width() - width() / 2, height());
    } else {
        up_->setGeometry(0, 0, width(), height() / 2);
        down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
    }
}

void ImageWidget::setPicture(const ui::Picture& p) {
    if (p == picture_) return;
    picture_ = p;
    // An empty image shows what lies under it, and so a click goes there too: the empty
    // slots at the end of the human's row lie over the face of his last card.
    setAttribute(Qt::WA_TransparentForMouseEvents, p.kind == ui::Picture::None);
    // The kept title picture goes with the old picture, and paintEvent draws another when it needs
    // one.
    held_ = {};
    update();
}

void ImageWidget::hideEvent(QHideEvent*) {
    if (held_.isNull()) return;
    held_ = {};
    // The title is the largest picture the game draws, and the heap keeps what it held
    // unless told to give it back.
    ReturnFreedMemory();
}

void ImageWidget::setDescription(const QString& d) {
    if (d == description_) return;
    description_ = d;
    if (hasFocus()) tellDescription();
}

// A focus event follows the focus in: the reader has the place before it says the card.
void ImageWidget::tellDescription() {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void ImageWidget::setUnavailable(bool u) {
    if (u == unavailable_) return;
    unavailable_ = u;
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// held_ needs no reset here, because paintEvent checks its size and pixel ratio before using it.
void ImageWidget::setZoom(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

void ImageWidget::setBack(int design) {
    if (design == back_) return;
    back_ = design;
    if (picture_.kind == ui::Picture::CardBack && picture_.cardKind == 0) update();
}

void ImageWidget::setMarks(bool cornerMark, bool dimmed) {
    if (cornerMark == cornerMark_ && dimmed == dimmed_) return;
    cornerMark_ = cornerMark;
    dimmed_ = dimmed;
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    // Drawn for the pixels the zoomed picture covers on this device, so it stays crisp.
    const qreal device = devicePixelRatioF(), card = device * zoom_;
    QPixmap pm;
    switch (picture_.kind) {
        case ui::Picture::CardFace: pm = art::cardFace(picture_.cardKind, card); break;
        case ui::Picture::CardBack: pm = art::cardBack(card, picture_.cardKind > 0 ? picture_.cardKind : back_); break;
        case ui::Picture::Title:
            if (held_.isNull() || held_.deviceIndependentSize().toSize() != size() || held_.devicePixelRatio() != device)
                held_ = art::titlePicture(size(), device);
            pm = held_;
            break;
        case ui::Picture::About: pm = art::aboutPicture(size(), device); break;
        case ui::Picture::None: return;
    }
    if (pm.isNull()) return;
    QPainter p(this);
    if (picture_.kind == ui::Picture::CardFace || picture_.kind == ui::Picture::CardBack) {
        // Pixel for pixel, a plain copy: smoothing a picture already drawn for these pixels
        // would only send it through the painter's slow path, which hands the work to
        // other threads. A card shown smaller than its face (the last-trick view) is
        // scaled to its control, smoothly.
        const QRectF natural(0, 0, pm.width() / device, pm.height() / device);
        const bool smaller = natural.width() > width() + 1 || natural.height() > height() + 1;
        const QRectF card = smaller ? QRectF(rect()) : natural;
        if (smaller) p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(card, pm, QRectF(pm.rect()));
        if (dimmed_) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 110));
            p.drawRoundedRect(card, 3 * zoom_, 3 * zoom_);
        }
        if (cornerMark_) {
            // A gold dot in the top right corner, clear of the card's index at the left.
            const double r = 5.5 * card.width() / 71;
            const QPointF centre(card.right() - 2.2 * r, card.top() + 2.2 * r);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(40, 30, 0), std::max(1.0, 1.5 * card.width() / 71)));
            p.setBrush(QColor(255, 214, 0));
            p.drawEllipse(centre, r, r);
        }
    } else {
        // Drawn for this size and device: a plain copy too.
        p.drawPixmap(QRect(QPoint(0, 0), pm.deviceIndependentSize().toSize()), pm);
    }
}

// The click runs when the button goes down, not when it is released. click_ may be empty.
void ImageWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && click_) click_();
}

// A row's own height counts if it is listed and above zero; otherwise the common height applies.
// rowHeights may thus be shorter than the grid.
static int rowHeightOf(const ui::Grid& g, int r) {
    return (size_t(r) < g.rowHeights.size() && g.rowHeights[size_t(r)] > 0) ? g.rowHeights[size_t(r)] : g.rowHeight;
}

// Finds the first row to draw below the fixed ones so that the last filled row stays in sight.
// With one fixed row, all rows 20 high, a height of 100 and row 8 filled last, the span is 180;
// dropping rows 1 to 4 brings it to 100, and the result is 5.
int FirstScrollRow(const ui::Grid& g, int height) {
    // Stays -1 when no cell holds more than spaces; the loops below then do nothing and drawing
    // starts right after the fixed rows.
    int lastFilled = -1;
    for (int r = g.fixedRows; r < g.rows(); ++r)
        for (const std::string& t : g.cells[size_t(r)])
            if (t.find_first_not_of(' ') != std::string::npos) {
                lastFilled = r;
                break;
            }
    int fixedHeight = 0;
    for (int r = 0; r < g.fixedRows && r < g.rows(); ++r) fixedHeight += rowHeightOf(g, r);
    // span is the height of the fixed rows plus those from first to lastFilled. Dropping stops at
    // lastFilled itself, so that row is kept even if it is too tall to fit.
    int first = g.fixedRows, span = fixedHeight;
    for (int r = first; r <= lastFilled; ++r) span += rowHeightOf(g, r);
    while (first < lastFilled && span > height) span -= rowHeightOf(g, first++);
    return first;
}

// The first scrolling column to draw: when the columns are wider than the grid, the
// view scrolls so that the last column holding text stays in sight (the newest round).
int FirstScrollColumn(const ui::Grid& g, int width) {
    int fixedWidth = 0;
    for (int c = 0; c < g.fixedCols && c < g.cols(); ++c) fixedWidth += g.colWidth[size_t(c)];
    int lastFilled = -1;
    for (int r = g.fixedRows; r < g.rows(); ++r)
        for (int c = g.fixedCols; c < g.cols(); ++c) {
            const std::string& t = g.cells[size_t(r)][size_t(c)];
            if (t.find_first_not_of(' ') != std::string::npos) lastFilled = std::max(lastFilled, c);
        }
    // With one fixed column of 60, others of 40, a width of 200 and column 6 filled last, the span
    // from column 1 is 300. Dropping columns 1 to 3 brings it to 180, so drawing starts at column
    // 4.
    int first = g.fixedCols;
    auto span = [&](int from, int to) {
        int w = fixedWidth;
        for (int c = from; c <= to; ++c) w += g.colWidth[size_t(c)];
        return w;
    };
    while (lastFilled >= 0 && first < lastFilled && span(first, lastFilled) > width) ++first;
    return first;
}

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    columnBar_ = new QScrollBar(Qt::Horizontal, this);
    columnBar_->setFocusPolicy(Qt::NoFocus);
    columnBar_->setPageStep(1);
    columnBar_->hide();
    connect(columnBar_, &QScrollBar::valueChanged, this, [this](int first) {
        if (first == firstColumn()) return;
        chosenFirst_ = first;
        update();
    });
}

int GridWidget::firstColumn() const {
    if (!model) return 0;
    const int newest = FirstScrollColumn(*model, Unzoomed(width(), zoom));
    return chosenFirst_ >= model->fixedCols && chosenFirst_ <= newest ? chosenFirst_ : newest;
}

// The bar lies under the rows, where the grid has room for it; it reaches from the first
// scrolling column to the newest one's place.
void GridWidget::placeColumnBar() {
    if (!model) return;
    const ui::Grid& g = *model;
    int rowsHeight = 0;
    for (int r = 0; r < g.rows(); ++r) rowsHeight += rowHeightOf(g, r);
    const int newest = FirstScrollColumn(g, Unzoomed(width(), zoom));
    const int barHeight = Zoomed(12, zoom), top = Zoomed(rowsHeight, zoom) + Zoomed(2, zoom);
    const bool wanted = newest > g.fixedCols && top + barHeight <= height();
    if (wanted) {
        const QSignalBlocker quiet(columnBar_);
        columnBar_->setRange(g.fixedCols, newest);
        columnBar_->setValue(firstColumn());
        columnBar_->setGeometry(0, top, width(), barHeight);
    }
    if (columnBar_->isVisible() != wanted) columnBar_->setVisible(wanted);
}

void GridWidget::resizeEvent(QResizeEvent*) { placeColumnBar(); }

void GridWidget::wheelEvent(QWheelEvent* e) {
    if (columnBar_->isVisible()) QCoreApplication::sendEvent(columnBar_, e);
    else QWidget::wheelEvent(e);
}

bool GridWidget::refresh(double zoomNow) {
    zoom = zoomNow;
    if (!model) return false;
    const ui::Grid& g = *model;
    if (asked_ && asked_->cells != g.cells) chosenFirst_ = -1;  // a new round: the newest in view
    if (asked_ && asked_->cells == g.cells && asked_->colWidth == g.colWidth && asked_->rowHeights == g.rowHeights &&
        asked_->colAlign == g.colAlign && asked_->fixedAlign == g.fixedAlign && asked_->rowHeight == g.rowHeight &&
        asked_->fixedRows == g.fixedRows && asked_->fixedCols == g.fixedCols && asked_->gridLines == g.gridLines &&
        asked_->font == g.font && asked_->foreColor == g.foreColor && asked_->zoom == zoom)
        return false;
    if (!asked_) asked_.emplace(Look{});
    Look& a = *asked_;  // assigned in place: the cells keep their room from one sync to the next
    a.cells = g.cells;
    a.colWidth = g.colWidth;
    a.rowHeights = g.rowHeights;
    a.colAlign = g.colAlign;
    a.fixedAlign = g.fixedAlign;
    a.rowHeight = g.rowHeight;
    a.fixedRows = g.fixedRows;
    a.fixedCols = g.fixedCols;
    a.gridLines = g.gridLines;
    a.font = g.font;
    a.foreColor = g.foreColor;
    a.zoom = zoom;
    placeColumnBar();
    update();
    return true;
}

GridPlaces PlacesOf(const ui::Grid& g, int width, int height, int firstScroll) {
    GridPlaces at{std::vector<int>(size_t(g.cols()), -1), std::vector<int>(size_t(g.rows()), -1)};
    const int firstRow = FirstScrollRow(g, height);
    for (int c = 0, x = 0; c < g.cols() && x < width; ++c)
        if (c < g.fixedCols || c >= firstScroll) {
            at.x[size_t(c)] = x;
            x += g.colWidth[size_t(c)];
        }
    for (int r = 0, y = 0; r < g.rows() && y < height; ++r)
        if (r < g.fixedRows || r >= firstRow) {
            at.y[size_t(r)] = y;
            y += rowHeightOf(g, r);
        }
    return at;
}

QRect GridWidget::cellRect(int row, int col) const {
    if (!model || row < 0 || col < 0 || row >= model->rows() || col >= model->cols()) return {};
    const GridPlaces at = PlacesOf(*model, Unzoomed(width(), zoom), Unzoomed(height(), zoom), firstColumn());
    const int x = at.x[size_t(col)], y = at.y[size_t(row)];
    if (x < 0 || y < 0) return {};
    return Zoomed(x, y, model->colWidth[size_t(col)], rowHeightOf(*model, row), zoom).intersected(rect());
}

bool GridWidget::moveCurrent(int key) {
    if (!model) return false;
    const ui::Grid& g = *model;
    const int top = g.fixedRows, left = g.fixedCols, bottom = g.rows() - 1, right = g.cols() - 1;
    if (top > bottom || left > right) return false;
    // A column with no heading and nothing in it is a gap the arrows pass over (the score
    // pad's narrow columns between the sides).
    auto gap = [&g, top, bottom](int c) {
        if (!GridColumnHeading(g, c).isEmpty()) return false;
        for (int r = top; r <= bottom; ++r)
            if (!spokenCell(g.cell(r, c)).isEmpty()) return false;
        return true;
    };
    // The nearest column from `from` on in `step`'s direction that is not a gap; `from`
    // itself when there is none.
    auto toward = [&](int from, int step, int stay) {
        for (int c = from; c >= left && c <= right; c += step)
            if (!gap(c)) return c;
        return stay;
    };
    const bool first = row_ < top || row_ > bottom || col_ < left || col_ > right;
    int row = first ? top : row_, col = first ? toward(left, 1, left) : col_;
    switch (key) {
        case Qt::Key_Up: row = first ? row : std::max(top, row - 1); break;
        case Qt::Key_Down: row = first ? row : std::min(bottom, row + 1); break;
        case Qt::Key_Left: col = first ? col : toward(col - 1, -1, col); break;
        case Qt::Key_Right: col = first ? col : toward(col + 1, 1, col); break;
        case Qt::Key_Home: col = toward(left, 1, left); break;
        case Qt::Key_End: col = toward(right, -1, right); break;
        default: return false;
    }
    row_ = row, col_ = col;
    // Its column into view, as far as the bar reaches (the bid table's rounds).
    const int width = Unzoomed(this->width(), zoom), newest = FirstScrollColumn(g, width);
    if (col >= g.fixedCols && col < firstColumn()) chosenFirst_ = col;
    while (col > firstColumn() && firstColumn() < newest &&
           PlacesOf(g, width, Unzoomed(height(), zoom), firstColumn()).x[size_t(col)] < 0)
        chosenFirst_ = firstColumn() + 1;
    placeColumnBar();
    update();
    if (QAccessible::isActive()) {
        // The reader follows the focus into the table: it says the cell and, as the row or
        // the column changes, its heading.
        if (auto* table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(this))) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(table->indexOf(GridAccessible::Part::Cell, row - top, col - left));
            QAccessible::updateAccessibility(&focus);
        }
    }
    return true;
}

void GridWidget::paintEvent(QPaintEvent*) {
    if (!model) return;
    const ui::Grid& g = *model;
    QPainter p(this);
    p.setFont(ToQFont(g.font, zoom));
    // Cells are laid out in the model's pixels and drawn at the zoom, edge by edge.
    const int logicalWidth = Unzoomed(width(), zoom), logicalHeight = Unzoomed(height(), zoom);
    auto cellRect = [this](int x, int y, int w, int h) { return Zoomed(x, y, w, h, zoom); };
    const GridPlaces at = PlacesOf(g, logicalWidth, logicalHeight, firstColumn());
    int usedWidth = 0, usedHeight = 0;
    for (int c = 0; c < g.cols(); ++c)
        if (at.x[size_t(c)] >= 0) usedWidth = at.x[size_t(c)] + g.colWidth[size_t(c)];
    for (int r = 0; r < g.rows(); ++r)
        if (at.y[size_t(r)] >= 0) usedHeight = at.y[size_t(r)] + rowHeightOf(g, r);
    const QRect used = cellRect(0, 0, std::min(logicalWidth, usedWidth), std::min(logicalHeight, usedHeight));
    p.fillRect(used, QColor(255, 255, 255));
    const int pad = Zoomed(2, zoom);
    for (int r = 0; r < g.rows(); ++r) {
        const int y = at.y[size_t(r)], h = rowHeightOf(g, r);
        if (y < 0) continue;
        for (int c = 0; c < g.cols(); ++c) {
            const int x = at.x[size_t(c)], w = g.colWidth[size_t(c)];
            if (x < 0) continue;
            const QRect cell = cellRect(x, y, w, h);
            const bool fixed = r < g.fixedRows || c < g.fixedCols;
            if (fixed) {
                p.fillRect(cell, QColor(192, 192, 192));
                bevel(p, cell.adjusted(0, 0, -1, -1), false);
            } else if (g.gridLines) {
                p.setPen(QColor(160, 160, 160));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            const ui::Align a = (r < g.fixedRows ? g.fixedAlign : g.colAlign)[size_t(c)];
            p.setPen(g.foreColor == ui::NoColor ? QColor(0, 0, 0) : ToQColor(g.foreColor));
            // Wrap only where the row has room for a second line (the score pad's
            // headings); a one-line row keeps its text on one line at any zoom.
            const bool roomForTwo = p.fontMetrics().height() * 2 <= cell.height();
            p.drawText(cell.adjusted(pad, 0, -pad, 0), int(ToQAlign(a)) | (roomForTwo ? Qt::TextWordWrap : 0),
                       QString::fromStdString(g.cells[size_t(r)][size_t(c)]));
        }
    }
    p.setPen(QColor(64, 64, 64));
    p.drawRect(used.adjusted(0, 0, -1, -1));
    // The cell the arrows stand on, while the keyboard is in the grid: the focus mark's ring.
    if (hasFocus() && row_ >= 0 && col_ >= 0 && row_ < g.rows() && col_ < g.cols() && at.x[size_t(col_)] >= 0 &&
        at.y[size_t(row_)] >= 0) {
        const QRect cell = cellRect(at.x[size_t(col_)], at.y[size_t(row_)], g.colWidth[size_t(col_)], rowHeightOf(g, row_));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0), 3));
        p.drawRect(cell.adjusted(1, 1, -2, -2));
        p.setPen(QPen(QColor(255, 214, 0), 1));
        p.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}

// Starts hidden and lets the mouse through, so the frame never takes a click from the widget it
// surrounds; follow shows it.
FocusMark::FocusMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMark::follow(QWidget* target) {
    // isVisible is also false when an ancestor is hidden, so the mark goes away with the target's
    // whole screen.
    if (!target || !target->isVisible() || !target->parentWidget()) {
        hide();
        return;
    }
    // As a sibling of the target the mark can use the target's geometry directly. Setting a new
    // parent hides a widget, which is why show() comes afterwards.
    if (parentWidget() != target->parentWidget()) setParent(target->parentWidget());
    const QRect r = target->geometry().adjusted(-Margin, -Margin, Margin, Margin);
    if (geometry() != r) setGeometry(r);
    show();
    // Siblings overlap in stacking order, so the mark is lifted above the target and its
    // neighbours each time.
    raise();
    update();
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0), 4));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    p.setPen(QPen(QColor(255, 214, 0), 2));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
}

TurnMarker::TurnMarker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// The rectangle covers the drawn text, not the whole label, and is given in the coordinates of the
// label's parent. Text that overflows is cut to the label's contents.
QRect LabelTextRect(const QLabel& label) {
    const QFontMetrics fm(label.font());
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect drawn = fm.boundingRect(label.contentsRect(), flags, label.text());
    return drawn.intersected(label.contentsRect()).translated(label.pos());
}

void TurnMarker::beside(QLabel* label, double zoom) {
    // isVisibleTo asks whether the label would show if its parent did, so the marker can be placed
    // before the window appears.
    if (!label || !label->isVisibleTo(label->parentWidget())) {
        if (isVisible()) hide();
        return;
    }
    if (parentWidget() != label->parentWidget()) setParent(label->parentWidget());
    const QSize size(Zoomed(14, zoom), Zoomed(16, zoom));
    // Left of where the text begins, on the text's middle line.
    const QRect text = LabelTextRect(*label);
    // At zoom 1 a text starting at 100 puts the marker at 100 - 14 - 6 = 80. For a text starting
    // at 10 the result is -10, which is raised to 0 below to keep the marker inside the parent.
    const int x = text.left() - size.width() - Zoomed(6, zoom);
    const QRect r(QPoint(std::max(0, x), text.center().y() - size.height() / 2), size);
    if (geometry() != r) setGeometry(r);
    show();
    raise();
}

void TurnMarker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // A triangle pointing right, towards the text: top left, middle of the right edge, bottom
    // left.
    const QPointF tip[3] = {r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()};
    p.setPen(QPen(QColor(40, 30, 0), 1.5));
    p.setBrush(QColor(255, 214, 0));
    p.drawPolygon(tip, 3);
}

TextBoxWidget::TextBoxWidget(QWidget* parent) : SteadyLabel(parent) {
    setTextFormat(Qt::PlainText);  // file names are shown as they are
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setWordWrap(true);
    setMargin(2);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

}  // namespace corvella::qtui
