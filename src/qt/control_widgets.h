// Generic widgets for the control models that Qt has no ready match for.
#pragma once

#include <QFrame>
#include <QScrollBar>
#include <QLabel>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls.h"

class QAction;
class QToolButton;

namespace corvella::qtui {

QColor ToQColor(uint32_t bgr);
// The blanks in a menu bar that push Help to the right: a screen reader is told a separator,
// out of sight, rather than a menu item named with blanks. Marked before it joins the bar.
void MarkSpacer(QAction* a);
// A window of the display that only puts itself away (About, Options, the score pad ...): a
// dialog to a screen reader, which reads the words in it as it opens.
void MarkDialog(QWidget* window);
// Gives the widgets drawn here their roles for a screen reader (a card a button while it
// can be played, a picture otherwise, a panel static text, a grid a table ...). Once.
void InstallAccessibleRoles();
// Fonts are drawn `zoom` times their size, with the display.
QFont ToQFont(const ui::Font& f, double zoom = 1);
Qt::Alignment ToQAlign(ui::Align a);

// Gives the heap's free pages back to the system (after a large picture is let go).
void ReturnFreedMemory();

// A screen's controls are disabled while the computer plays and enabled at the player's
// turn; drawing every one of them again each time would hold up the card just played. A
// change of enabling is drawn again only where it changes the widget's look (not `alike`),
// and never told to a screen reader: these widgets are read, not used, so what a reader
// hears of them leaves their enabling out (a card says whether it may be played), and a
// reader flooded with a whole screen's changes at every turn drops what the game says.
// True when `e` was a change of enabling.
bool SteadyEnabling(QWidget* w, QEvent* e, bool alike);
// Whether a widget's text (unless it draws none) and background are drawn alike enabled
// and disabled.
bool DrawnAlikeDisabled(const QWidget& w, bool text = true);

// A label that is not drawn again when only its enabling changes and its colours are the
// same either way.
class SteadyLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void changeEvent(QEvent* e) override {
        if (!SteadyEnabling(this, e, DrawnAlikeDisabled(*this))) QLabel::changeEvent(e);
    }
};

// The status bar's panel of a hint's words: it takes the room the four panels beside it
// leave and cuts words longer than that short with an ellipsis, whole in its tooltip and
// for a screen reader.
class HintPanel : public QLabel {
public:
    HintPanel();
    void setWords(const QString& words);
    const QString& words() const { return words_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fit();
    QString words_;
};

// A 3D panel: bevel, fill and caption; the caption sits in a top strip when the
// panel holds other controls, centred otherwise.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(QWidget* parent) : QWidget(parent) {}
    ui::Panel* model = nullptr;
    bool container = false;
    double zoom = 1;
    // Repaints when what it draws has changed since it was last asked to: every wait
    // of the game syncs the views, and the panels must not all be drawn again each time.
    void refresh(double zoomNow);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override {
        if (!SteadyEnabling(this, e, true)) QWidget::changeEvent(e);
    }

private:
    struct Look {
        std::string caption;
        uint32_t foreColor = 0, backColor = 0;
        ui::Font font;
        ui::Align align = ui::Align::Center;
        bool inset = false, rounded = false;
        double zoom = 1;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> asked_;
};

class SpinWidget : public QWidget {
public:
    SpinWidget(QWidget* parent, std::function<void(bool up)> press);
    void setHorizontal(bool h);
    bool horizontal() const { return horizontal_; }
    // The arrows' names for a screen reader: "<name> up", "<name> down".
    void setArrowNames(const QString& name);
    // The value it steps, as its screen shows it (nothing when none shows); a screen reader
    // is told each change.
    void setValue(const QVariant& v);
    QVariant value() const { return value_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    bool horizontal_ = false;
    QVariant value_;
};

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, std::function<void()> click) : QWidget(parent), click_(std::move(click)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);  // until it shows a picture
    }
    void setPicture(const ui::Picture& p);
    const ui::Picture& picture() const { return picture_; }
    void setZoom(double zoom);
    // The card back drawn for a back that names no design of its own: the player's choice.
    void setBack(int design);
    // Drawn over the picture: the small mark in its corner, and a dark wash (a card the
    // player may not play now).
    void setMarks(bool cornerMark, bool dimmed);
    bool dimmed() const { return dimmed_; }
    // A card of the hand he may not play now: a screen reader calls it unavailable.
    void setUnavailable(bool u);
    bool unavailable() const { return unavailable_; }
    // Its description for a screen reader (a card's place in the hand), told to the
    // reader only while it has the focus and as it gets it: the whole hand's places change
    // with every card he plays.
    void setDescription(const QString& d);
    const QString& description() const { return description_; }
    // Enter and Space on a focused card: the click's own handler.
    void press() {
        if (click_) click_();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override {
        if (!SteadyEnabling(this, e, true)) QWidget::changeEvent(e);
    }
    // A card looks the same with the focus and without (the focus mark is drawn apart): a
    // click gives it the focus, and its repaint would go with the card played first.
    void focusInEvent(QFocusEvent*) override { tellDescription(); }
    void focusOutEvent(QFocusEvent*) override {}
    void mousePressEvent(class QMouseEvent*) override;
    void hideEvent(class QHideEvent*) override;

private:
    ui::Picture picture_;
    std::function<void()> click_;
    double zoom_ = 1;
    int back_ = 1;
    void tellDescription();
    bool cornerMark_ = false, dimmed_ = false, unavailable_ = false;
    QString description_;
    // The title, which the art does not keep, held while it is shown.
    QPixmap held_;
};

// The first of the scrolling columns a grid of this width shows: the columns scroll so
// that the last one holding text stays in sight.
int FirstScrollColumn(const ui::Grid& g, int width);
// The same for rows: a grid taller than its control keeps its last row with text in sight.
int FirstScrollRow(const ui::Grid& g, int height);

// Where a grid of this size whose scrolling columns begin at `firstColumn` draws each row
// and column, in the model's pixels from its top left: -1 for one scrolled out of sight or
// beyond its edge.
struct GridPlaces {
    std::vector<int> x, y;
};
GridPlaces PlacesOf(const ui::Grid& g, int width, int height, int firstColumn);

// What a screen reader calls a row and a column: the row's text in the fixed columns, and
// whose the column is with its text in the fixed rows ("Players 1 and 3, Meld"); "" for none.
QString GridRowHeading(const ui::Grid& g, int row);
QString GridColumnHeading(const ui::Grid& g, int col);
// A cell as a screen reader says it: its row and column headings with its text
// ("Player 2, Meld: 30"); "" for an empty cell.
QString GridCellName(const ui::Grid& g, int row, int col);

class GridWidget : public QWidget {
public:
    // A Tab stop: a screen reader reads its cells there (the meld, the score pad).
    explicit GridWidget(QWidget* parent);
    ui::Grid* model = nullptr;
    double zoom = 1;
    // As PanelWidget::refresh: drawn again only when a cell or the layout has changed;
    // true then.
    bool refresh(double zoomNow);
    // The first scrolling column drawn: the newest one's place (FirstScrollColumn) until
    // the player scrolls back with the bar under the rows, shown when the columns overflow
    // (the bid table's rounds); new text brings the newest back into view.
    int firstColumn() const;
    QScrollBar* columnBar() const { return columnBar_; }
    // The cell the arrows stand on among the cells that are not headings, in the model's
    // rows and columns; (-1, -1) before the first arrow.
    int currentRow() const { return row_; }
    int currentColumn() const { return col_; }
    // An arrow, Home or End moves it (the first arrow to the first cell), its column
    // scrolled into view where the bar reaches it; a screen reader is told the cell. False
    // for another key.
    bool moveCurrent(int key);
    // A cell's place on the screen; empty while it is out of sight.
    QRect cellRect(int row, int col) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void changeEvent(QEvent* e) override {
        if (!SteadyEnabling(this, e, true)) QWidget::changeEvent(e);
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    void placeColumnBar();
    QScrollBar* columnBar_ = nullptr;
    int chosenFirst_ = -1;  // the player's column; -1 follows the newest
    int row_ = -1, col_ = -1;

    struct Look {
        std::vector<std::vector<std::string>> cells;
        std::vector<int> colWidth, rowHeights;
        std::vector<ui::Align> colAlign, fixedAlign;
        int rowHeight = 0, fixedRows = 0, fixedCols = 0;
        bool gridLines = false;
        ui::Font font;
        uint32_t foreColor = 0;
        double zoom = 1;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> asked_;
};

// The keyboard's focus mark: a two-tone ring around the focused control, dark and light,
// so it reads on the green table, the grey panels and white alike.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* parent);
    // Rings `target` (nullptr hides the mark).
    void follow(QWidget* target);
    static constexpr int Margin = 4;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Where a label draws its text, in its parent's coordinates.
QRect LabelTextRect(const QLabel& label);

// The quiet marker beside the seat label of the player who is to act: a small gold arrow
// pointing at the name, which keeps its own text and colour.
class TurnMarker : public QWidget {
public:
    explicit TurnMarker(QWidget* parent);
    // Beside the text of `label`, drawn at `zoom`; nullptr hides it.
    void beside(QLabel* label, double zoom);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A read-only text box: single or multi-line, aligned, with a sunken frame.
class TextBoxWidget : public SteadyLabel {
public:
    explicit TextBoxWidget(QWidget* parent);
};

}  // namespace corvella::qtui
