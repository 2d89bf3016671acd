// Playing by keyboard on the real views: Tab in reading order, the bid keys, the suit
// buttons by arrows, the playable cards by arrows and Enter; the turn marker and the
// next-step menu; a screen reader's walk over every screen of whole hands.
#include <QAbstractButton>
#include <QAccessible>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "qt/shots.h"

#include "bidding/bidding.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/guide.h"
#include "game/hand_cycle.h"
#include "qt/control_widgets.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/qt_platform.h"
#include "qt/zoom.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/game_summary.h"
#include "ui/hand_review.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/players_list.h"
#include "ui/score_pad.h"
#include "ui/statistics_window.h"
#include "ui/tournament_results.h"

using namespace corvella;
using qttest::saveShot;

namespace {

// A program on the real views, as the player has it in front of him.
struct Table {
    // The order matters: the display must exist before the event loop, whose callback uses it, and
    // both before attach takes them. The window is shown and activated before startUp, since
    // QApplication::focusWidget(), on which the key tests rest, needs an active window. The mode
    // decides both the faked screen and the size of the display, so the two agree.
    explicit Table(const QString& mode = "1024x768") : t(mode.toStdString()) {
        const bool big = mode == "1024x768";
        if (!big) {
            t.screen.size = {800, 600};
            t.screen.client = {800, 537};
        }
        display = std::make_unique<qtui::Display>(big ? QSize(1024, 768) : QSize(800, 600));
        events = std::make_unique<qtui::QtEventLoop>([this] { display->sync(); });
        display->attach(t.p(), *events);
        display->show();
        display->activateWindow();
        started = t.startUp() && QTest::qWaitForWindowActive(display.get());
        // Keeps the hands running without announcements, since nobody is here to answer them. It
        // is set after startUp and before a game is started.
        t.g().TrickWinnerAndLeader = False;
        display->sync();
    }
    // Members would otherwise go in reverse order of declaration, the event loop before the
    // display that was attached to it. Resetting by hand takes the display down first, while the
    // loop and the program it was attached to still stand.
    ~Table() {
        display.reset();
        events.reset();
    }
    fake::TestProgram t;
    std::unique_ptr<qtui::Display> display;
    std::unique_ptr<qtui::QtEventLoop> events;
    // A QVERIFY in the constructor would merely return from the constructor, so the outcome is
    // kept here and each test that builds a Table checks it first.
    bool started = false;

    Program& p() { return t.p(); }
    qtui::FormView* view(ui::Form& f) { return display->viewOf(&f); }
    // Looks the control up through its own form. The view is dereferenced unchecked, so the form
    // needs to have one.
    QWidget* widget(ui::Control& c) { return view(c.form)->widgetOf(&c); }
    QWidget* focus() { return QApplication::focusWidget(); }
    // The way back from Qt's focus to the program's control: each form that has a view is asked
    // whether the focused widget is one of its own. The result is null when none claims it, so
    // callers that read ->name rely on a focus being there.
    ui::Control* focused() {
        for (ui::Form* f : p().forms())
            if (qtui::FormView* v = view(*f))
                if (ui::Control* c = v->controlOf(focus())) return c;
        return nullptr;
    }
    // The key goes to whatever widget holds the focus at that moment, as from a real keyboard, and
    // to the display itself when none does.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = focus() ? focus() : display.get();
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    // New games until Player 1's bid turn with a marriage in hand.
    bool toHumanBid() {
        // An enabled cmdBid is the sign that the turn has come. The limit of 20 games turns a
        // program that never gets there into a false result instead of an endless loop.
        for (int game = 0; game < 20; ++game) {
            display->dispatch([this] { StartNewGame(p()); });
            if (p().frmBidScreen.cmdBid.enabled) return true;
        }
        return false;
    }
};

// A missing interface and a name of blanks both come out empty, so Unnamed treats them alike.
QString nameOf(QAccessibleInterface* i) { return i ? i->text(QAccessible::Name).trimmed() : QString(); }

// What a screen reader reads of a grid through its table: its size, the headings of a cell's
// column and row and the cell's name; the parts not where the table says they are, as "?".
struct TableRead {
    int rows = 0, columns = 0;
    QString column, row, cell;
    bool operator==(const TableRead&) const = default;
};
char* toString(const TableRead& t) {
    return QTest::toString(QString("%1x%2 [%3] [%4] [%5]").arg(t.rows).arg(t.columns).arg(t.column, t.row, t.cell));
}
TableRead ReadTable(QWidget* grid, int row, int col) {
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* table = t ? t->tableInterface() : nullptr;
    if (!table) return {0, 0, "?", "?", "?"};
    TableRead read{table->rowCount(), table->columnCount(), "?", "?", "?"};
    QAccessibleInterface* cell = table->cellAt(row, col);
    QAccessibleTableCellInterface* c = cell ? cell->tableCellInterface() : nullptr;
    auto placed = [t](QAccessibleInterface* part) { return part->parent() == t && t->child(t->indexOfChild(part)) == part; };
    if (!c || c->table() != t || c->rowIndex() != row || c->columnIndex() != col || !placed(cell)) return read;
    read.cell = nameOf(cell);
    const QList<QAccessibleInterface*> columns = c->columnHeaderCells(), rows = c->rowHeaderCells();
    if (columns.size() <= 1 && (columns.isEmpty() || (placed(columns[0]) && columns[0]->role() == QAccessible::ColumnHeader)))
        read.column = columns.isEmpty() ? "" : nameOf(columns[0]);
    if (rows.size() <= 1 && (rows.isEmpty() || (placed(rows[0]) && rows[0]->role() == QAccessible::RowHeader)))
        read.row = rows.isEmpty() ? "" : nameOf(rows[0]);
    return read;
}

// Every control a screen reader can reach that takes the focus or can be clicked, without
// a name: "screen: class (what it is)".
QStringList Unnamed(QWidget* root) {
    QStringList out;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* i, int depth) {
        if (!i || depth > 60 || i->state().invisible) return;
        QObject* o = i->object();
        bool reachable = false;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (!w->isVisible()) return;
            const bool clickable = qobject_cast<QAbstractButton*>(w) || dynamic_cast<qtui::ImageWidget*>(w);
            reachable = w->isEnabled() && (w->focusPolicy() != Qt::NoFocus || (clickable && w->focusPolicy() != Qt::NoFocus) ||
                                           qobject_cast<QAbstractButton*>(w));
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            reachable = a->isVisible() && a->isEnabled() && !a->isSeparator();
            // A menu bar's blanks are no item a reader should meet, even disabled.
            if (i->role() == QAccessible::MenuItem && !i->text(QAccessible::Name).isEmpty() &&
                i->text(QAccessible::Name).trimmed().isEmpty())
                out << "a menu item named with blanks";
        }
        if (reachable && nameOf(i).isEmpty()) {
            QString where;
            for (QObject* p = o; p; p = p->parent())
                if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) where = sub->windowTitle();
            out << where + ": " + o->metaObject()->className() + " " + o->objectName();
        }
        for (int k = 0; k < i->childCount(); ++k) walk(i->child(k), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(root), 0);
    return out;
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // Each small window opened from the screen behind and closed by Escape, sighted: the
    // keyboard is back in the window behind, on a control in sight, and Tab walks that
    // window, not the hidden one.
    void closingAWindowGivesTheKeyboardToTheOneBehind() {
        Table table;
        QVERIFY(table.started);
        Program& p = table.p();
        ui::FrmGameScreen& gs = p.frmGameScreen;
        ui::MenuItem* help = gs.findMenu("mnuHelp");
        QVERIFY(help);
        const std::pair<const char*, ui::MenuItem*> openers[] = {
            {"Options", gs.findMenu("mnuOptions")},         {"Score Pad", gs.findMenu("mnuScorePad")},
            {"Statistics", gs.findMenu("mnuStatistics")},   {"Tournament Results", gs.findMenu("mnuTournamentResults")},
            {"About", help->items.back().get()},
        };
        // Opened by `menu`, closed by `close` (Escape when none).
        auto closesToTheOneBehind = [&table](const char* what, ui::MenuItem* menu, ui::Button* close = nullptr) {
            QVERIFY2(menu && menu->onClick, what);
            qtui::FormView* behind = table.display->frontView();
            QVERIFY2(behind, what);
            table.display->dispatch(menu->onClick);
            qtui::FormView* front = table.display->frontView();
            QVERIFY2(front && front != behind, what);
            ui::Form& opened = front->form();
            if (close) {
                table.display->dispatch(close->onClick);
            } else {
                table.press(Qt::Key_Escape);
            }
            QVERIFY2(!opened.visible, what);
            QWidget* focus = table.focus();
            QVERIFY2(focus && focus->isVisible(), what);
            QVERIFY2(table.display->frontView() == behind, what);
            QVERIFY2(behind->controlOf(focus), what);
            for (int i = 0; i < 12; ++i) {
                table.press(Qt::Key_Tab);
                QVERIFY2(table.focus() && table.focus()->isVisible() && behind->controlOf(table.focus()), what);
            }
        };
        for (const auto& [what, menu] : openers) {
            closesToTheOneBehind(what, menu);
            if (QTest::currentTestFailed()) return;
        }
        // The review of a hand, over the score pad the hand ended on.
        fake::HandDriver d(table.t, 4);
        table.display->dispatch(gs.cmdStartRegularGame.onClick);
        QVERIFY(d.bid());
        d.click(p.frmBidScreen.findMenu("mnuMeldScreen")->onClick);
        d.click(p.frmMeldScreen.findMenu("mnuPlayScreen")->onClick);
        QVERIFY(d.play());
        QVERIFY(p.frmScorePad.visible);
        table.display->sync();
        closesToTheOneBehind("Hand Review", p.frmScorePad.findMenu("mnuHandReview"));
        closesToTheOneBehind("Hand Review by Close", p.frmScorePad.findMenu("mnuHandReview"), &p.frmHandReview.cmdClose);
    }

    // The round trip has to be exact for each length, not merely within a pixel, and is tried at
    // each zoom step from 1 upwards.
    void zoomedLengthsReadBackAsTheyWere() {
        // A grid that reads itself one pixel shorter scrolls its first row out of sight.
        for (double zoom = 1; zoom <= 3; zoom += qtui::ZoomStep)
            for (int length = 0; length <= 1100; ++length)
                QCOMPARE(qtui::Unzoomed(qtui::Zoomed(length, zoom), zoom), length);
    }

    void tabWalksTheEnabledControlsInReadingOrder() {
        Table table;
        QVERIFY(table.started);
        ui::FrmGameScreen& gs = table.p().frmGameScreen;
        // Column by column, each frame whole from the top: the regular game's, then the
        // tournament's, whose two lists stand side by side too.
        const std::vector<ui::Control*> expected = {
            &gs.spinGameOver,        &gs.filRegularGame,      &gs.cmdDeleteRegularGame, &gs.cmdOpenRegularGame,
            &gs.cmdStartRegularGame, &gs.spinNumberOfHands,   &gs.filTournamentName,    &gs.cmdCreateTournament,
            &gs.cmdDeleteTournament, &gs.filPlayersNames,     &gs.cmdAddPlayer,         &gs.cmdDeletePlayer,
            &gs.cmdStart,
        };
        QCOMPARE(QString::fromStdString(table.focused()->name), QString::fromStdString(expected.front()->name));
        for (size_t i = 1; i <= expected.size(); ++i) {
            table.press(Qt::Key_Tab);
            QCOMPARE(table.focused(), expected[i % expected.size()]);
        }
        table.press(Qt::Key_Backtab);
        QCOMPARE(table.focused(), expected.back());
        // A disabled control is passed by.
        table.press(Qt::Key_Backtab);
        gs.cmdStart.enabled = false;
        table.display->sync();
        table.press(Qt::Key_Tab);
        QCOMPARE(table.focused(), expected.front());
        table.press(Qt::Key_Backtab);
        QCOMPARE(table.focused(), &gs.cmdDeletePlayer);
        for (int i = 0; i < 5; ++i) table.press(Qt::Key_Tab);
        QCOMPARE(table.focused(), &gs.cmdStartRegularGame);
        // Enter presses the focused button: a new game.
        table.press(Qt::Key_Return);
        QVERIFY(table.p().frmBidScreen.visible);
    }

    // The bid table is a Tab stop whose cells the arrows walk: the first arrow to its first
    // cell, then cell by cell to its edges, and a screen reader finds the focus on that cell.
    void arrowsWalkATablesCells() {
        Table table;
        QVERIFY(table.started);
        QVERIFY(table.toHumanBid());
        ui::FrmBidScreen& b = table.p().frmBidScreen;
        for (int i = 0; i < 12 && table.focused() != &b.grdTable; ++i) table.press(Qt::Key_Tab);
        QCOMPARE(table.focused(), &b.grdTable);
        auto* grid = static_cast<qtui::GridWidget*>(table.widget(b.grdTable));
        QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(grid)->tableInterface();
        const std::pair<int, std::pair<int, int>> steps[] = {
            {Qt::Key_Right, {1, 1}}, {Qt::Key_Right, {1, 2}}, {Qt::Key_Down, {2, 2}}, {Qt::Key_Up, {1, 2}},
            {Qt::Key_Up, {1, 2}},    {Qt::Key_End, {1, 9}},   {Qt::Key_Right, {1, 9}}, {Qt::Key_Home, {1, 1}},
        };
        for (const auto& [key, at] : steps) {
            table.press(key);
            QCOMPARE(std::pair(grid->currentRow(), grid->currentColumn()), at);
            QVERIFY(t->cellAt(at.first - 1, at.second - 1)->state().focused);
        }
        QCOMPARE(table.focused(), &b.grdTable);  // the arrows never left it
        table.press(Qt::Key_Tab);
        QVERIFY(!t->cellAt(0, 0)->state().focused);
    }

    void bidKeysStepPageAndBid() {
        Table table;
        QVERIFY(table.started);
        QVERIFY(table.toHumanBid());
        ui::FrmBidScreen& b = table.p().frmBidScreen;
        QCOMPARE(table.focused(), &b.SpinButton1);  // the amount has the focus at his turn
        const std::string proposed = b.SSPanel3.caption;
        const int low = std::stoi(proposed);
        table.press(Qt::Key_Down);
        QCOMPARE(b.SSPanel3.caption, proposed);  // not below the lowest legal bid
        table.press(Qt::Key_Up);
        QCOMPARE(b.SSPanel3.caption, std::to_string(NextBidValue(low + 1)));
        table.press(Qt::Key_Down);
        table.press(Qt::Key_PageUp);
        QVERIFY(std::stoi(b.SSPanel3.caption) >= low + 10);
        for (int i = 0; i < 30; ++i) table.press(Qt::Key_PageUp);
        QCOMPARE(b.SSPanel3.caption, std::string("195"));
        table.press(Qt::Key_Up);
        QCOMPARE(b.SSPanel3.caption, std::string("195"));
        for (int i = 0; i < 30; ++i) table.press(Qt::Key_PageDown);
        QCOMPARE(b.SSPanel3.caption, proposed);
        table.press(Qt::Key_Up);
        const std::string amount = b.SSPanel3.caption;
        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(table.widget(b.SpinButton1));
        QCOMPARE(spin->text(QAccessible::Name), QString("Bid amount"));
        QCOMPARE(spin->valueInterface()->currentValue().toString(), QString::fromStdString(amount));

        // Right goes to Bid and Pass and back; Enter on the amount bids it.
        table.press(Qt::Key_Right);
        QCOMPARE(table.focused(), &b.cmdBid);
        table.press(Qt::Key_Right);
        QCOMPARE(table.focused(), &b.cmdPass);
        table.press(Qt::Key_Left);
        table.press(Qt::Key_Left);
        QCOMPARE(table.focused(), &b.SpinButton1);
        table.press(Qt::Key_Enter);
        QCOMPARE(table.t.g().PlayerBid[Player1], i16(std::stoi(amount)));
        QCOMPARE(b.cmdBid.enabled || b.SSPanel2.visible || b.findMenu("mnuMeldScreen")->enabled, true);
    }

    void arrowsMoveAmongTheSuitButtons() {
        Table table;
        QVERIFY(table.started);
        QVERIFY(table.toHumanBid());
        ui::FrmBidScreen& b = table.p().frmBidScreen;
        // The trump panel as the end of the bidding shows it.
        b.cmdBid.enabled = b.cmdPass.enabled = b.SpinButton1.enabled = false;
        b.SSPanel2.visible = true;
        for (ui::Button* s : {&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds}) s->enabled = true;
        table.display->sync();
        // No key has been pressed since the panel opened: the sync alone must move the focus off
        // the disabled amount and onto the first suit.
        QCOMPARE(table.focused(), &b.btnClubs);
        // The buttons form a square, Clubs and Spades above Hearts and Diamonds. The first four
        // moves go once round it: Right to Spades, Down to Diamonds, Left to Hearts, Up to Clubs.
        // The last two push against the top and left edges and must stay on Clubs, so the arrows
        // do not wrap here as they do in the row of cards.
        const std::pair<int, ui::Control*> moves[] = {
            {Qt::Key_Right, &b.btnSpades}, {Qt::Key_Down, &b.btnDiamonds}, {Qt::Key_Left, &b.btnHearts},
            {Qt::Key_Up, &b.btnClubs},     {Qt::Key_Up, &b.btnClubs},      {Qt::Key_Left, &b.btnClubs},
        };
        for (const auto& [key, to] : moves) {
            table.press(key);
            QCOMPARE(QString::fromStdString(table.focused()->name), QString::fromStdString(to->name));
        }
        table.press(Qt::Key_Tab);
        QCOMPARE(table.focused(), &b.btnSpades);  // reading order: Clubs, Spades, Hearts, Diamonds
        table.press(Qt::Key_Tab);
        QCOMPARE(table.focused(), &b.btnHearts);
    }

    void playableCardsByArrowsAndEnter() {
        Table table;
        QVERIFY(table.started);
        fake::HandDriver d(table.t, 11);
        Program& p = table.p();
        ui::FrmPlayScreen& s = p.frmPlayScreen;
        table.display->dispatch(p.frmGameScreen.cmdStartRegularGame.onClick);
        QVERIFY(d.bid());
        d.meld();
        table.display->sync();
        int restricted = 0, refused = 0;
        for (int trick = 0; trick < 20 && p.g.TricksLeft > 0; ++trick) {
            const std::vector<int> legal = PlayableSlots(p);
            QVERIFY(!legal.empty());
            auto slotOf = [&]() {
                for (int n = 1; n <= 20; ++n)
                    if (table.focused() == &s.imgObject[n]) return n;
                return 0;
            };
            QVERIFY(std::count(legal.begin(), legal.end(), slotOf()));
            table.press(Qt::Key_Home);
            QCOMPARE(slotOf(), legal.front());
            table.press(Qt::Key_End);
            QCOMPARE(slotOf(), legal.back());
            table.press(Qt::Key_Right);
            QCOMPARE(slotOf(), legal.front());  // round the row
            table.press(Qt::Key_Left);
            QCOMPARE(slotOf(), legal.back());
            // The card under the keyboard stands raised, its focus mark clear of the seat
            // label's text and the turn marker beside it.
            QWidget* card = table.widget(s.imgObject[slotOf()]);
            QVERIFY(card->y() < qtui::Zoomed(s.imgObject[slotOf()].rect.top, table.display->zoom()));
            const QRect mark = card->geometry().adjusted(-qtui::FocusMark::Margin, -qtui::FocusMark::Margin,
                                                         qtui::FocusMark::Margin, qtui::FocusMark::Margin);
            auto* seat = qobject_cast<QLabel*>(table.widget(s.lblPlayer1));
            QVERIFY(!mark.intersects(qtui::LabelTextRect(*seat)));
            QWidget* marker = table.view(s)->turnMarker();
            QVERIFY(marker && !mark.intersects(marker->geometry()));
            // In front of its neighbours while raised, and back under the next card after.
            const QObjectList& order = card->parentWidget()->children();
            const int raisedSlot = slotOf();
            if (raisedSlot < p.g.TricksLeft) {
                QWidget* next = table.widget(s.imgObject[raisedSlot + 1]);
                QVERIFY(order.indexOf(card) > order.indexOf(next));
                if (legal.size() > 1) {
                    table.press(Qt::Key_Left);
                    QVERIFY(order.indexOf(card) < order.indexOf(next));
                    table.press(Qt::Key_Right);
                }
            }
            std::vector<int> walked = {slotOf()};
            for (size_t i = 1; i < legal.size(); ++i) {
                table.press(Qt::Key_Left);
                walked.insert(walked.begin(), slotOf());
            }
            QCOMPARE(walked, legal);  // only the playable cards, in hand order

            // A card the rules refuse, chosen with the mouse, gives the click's own message.
            if (legal.size() < size_t(p.g.TricksLeft) && refused < 2) {
                ++restricted;
                int illegal = 0;
                for (int n = 1; n <= p.g.TricksLeft && !illegal; ++n)
                    if (!std::count(legal.begin(), legal.end(), n)) illegal = n;
                const size_t before = table.t.dialogs.boxes.size();
                QTest::mouseClick(table.widget(s.imgObject[illegal]), Qt::LeftButton);
                QCOMPARE(table.t.dialogs.boxes.size(), before + 1);
                const std::string byMouse = table.t.dialogs.boxes.back().text;
                table.widget(s.imgObject[illegal])->setFocus();
                table.press(Qt::Key_Return);
                QCOMPARE(table.t.dialogs.boxes.size(), before + 2);
                QCOMPARE(table.t.dialogs.boxes.back().text, byMouse);
                ++refused;
                table.display->sync();
                QVERIFY(std::count(legal.begin(), legal.end(), slotOf()));  // back on a playable card
            }
            const int tricks = p.g.TricksLeft;
            table.press(trick % 2 ? Qt::Key_Space : Qt::Key_Return);
            QCOMPARE(int(p.g.TricksLeft), tricks - 1);
        }
        QCOMPARE(int(p.g.TricksLeft), 0);
        QVERIFY(restricted > 0);
        QCOMPARE(refused, 2);
        QVERIFY(table.p().frmPlayScreen.findMenu("mnuNextHand")->enabled);
        // The score pad in front, Alt+N still reaches Next Hand behind it; Escape puts
        // away a window whose close box only does that, never a game screen.
        QVERIFY(table.p().frmScorePad.visible);
        table.press(Qt::Key_O, Qt::AltModifier);
        QVERIFY(table.p().frmOptions.visible);
        table.press(Qt::Key_Escape);
        QVERIFY(!table.p().frmOptions.visible);
        table.press(Qt::Key_N, Qt::AltModifier);
        QVERIFY(table.p().frmBidScreen.visible);
        table.press(Qt::Key_Escape);
        QVERIFY(table.p().frmBidScreen.visible && !table.p().ended);
    }

    void guidesShowTheTurnAndTheNextStep_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("zoom");
        QTest::newRow("1024x768") << "1024x768" << 1.0;
        QTest::newRow("800x600") << "800x600" << 1.0;
        QTest::newRow("1024x768 zoomed") << "1024x768" << 1.25;
    }
    void guidesShowTheTurnAndTheNextStep() {
        QFETCH(QString, mode);
        QFETCH(double, zoom);
        Table table(mode);
        QVERIFY(table.started);
        if (zoom > 1) {
            table.p().settings.zoom = zoom;
            // At 1.25 the 1024x768 screen needs 1280x960, which fits in the given 1920x1050, so
            // the zoom asked for must be granted in full.
            table.display->present(false, QSize(1920, 1050));
            QCOMPARE(table.display->zoom(), zoom);
        }
        const QString tag = mode + (zoom > 1 ? "-zoomed" : "");
        QVERIFY(table.toHumanBid());
        ui::FrmBidScreen& b = table.p().frmBidScreen;
        qtui::FormView* bid = table.view(b);
        // True when a marker exists, ends left of the text by less than 40 pixels, and has its
        // middle within 2 pixels of the text's. For text starting at x = 200 the marker's right
        // edge may lie from 161 to 199.
        auto besideLabel = [&](qtui::FormView* v, ui::Label& label) {
            QWidget* marker = v->turnMarker();
            QWidget* l = v->widgetOf(&label);
            const QRect text = qtui::LabelTextRect(*qobject_cast<QLabel*>(l));
            return marker && l && marker->geometry().right() < text.left() &&
                   qAbs(marker->geometry().center().y() - text.center().y()) <= 2 &&
                   marker->geometry().right() > text.left() - 40;
        };
        QVERIFY(besideLabel(bid, b.lblPlayer1));
        // While it is his turn to bid there is no next screen to point to.
        QVERIFY(!bid->highlightedAction());
        // Tab and Backtab cancel out, so the focus ends where it began.
        table.press(Qt::Key_Tab);
        table.press(Qt::Key_Backtab);  // the focus mark shows once a key is used
        QVERIFY(table.display->keyboardMode());
        QVERIFY(table.display->focusMark()->isVisible());
        saveShot(*table.display, "keyboard-bid-" + tag + ".png");

        // The marker follows the computer turns; the label keeps its text and colour.
        const QString text = qobject_cast<QLabel*>(bid->widgetOf(&b.lblPlayer2))->text();
        const QColor colour = bid->widgetOf(&b.lblPlayer2)->palette().color(QPalette::WindowText);
        bool markedLeft = false;
        // Called while the program waits on a timer, in the middle of the bidding, so it must sync
        // before it looks at the view. Waits on other timers, or with another player to bid, are
        // passed over. The flag proves afterwards that the hook really saw such a turn.
        table.t.events.duringWait = [&](const ui::Timer& timer) {
            if (&timer != &b.Timer2 || PlayerToBid(table.p()) != 2) return;
            table.display->sync();
            markedLeft = besideLabel(bid, b.lblPlayer2);
            if (markedLeft) saveShot(*table.display, "keyboard-bid-turn-" + tag + ".png");
        };
        fake::HandDriver d(table.t, 2);
        QVERIFY(d.bid());
        // The hook refers to locals of this test, which are destroyed before table is, and the
        // play ahead has no use for it.
        table.t.events.duringWait = nullptr;
        table.display->sync();
        QVERIFY(markedLeft);
        QCOMPARE(qobject_cast<QLabel*>(bid->widgetOf(&b.lblPlayer2))->text(), text);
        QCOMPARE(bid->widgetOf(&b.lblPlayer2)->palette().color(QPalette::WindowText), colour);
        // With the bidding over, the two guides change places: no one is marked as to move, and
        // the menu entry for the next step stands out.
        QVERIFY(!bid->turnMarker());
        QVERIFY(bid->highlightedAction());
        QCOMPARE(bid->highlightedAction()->text(), QString("&Meld Screen"));  // the caption as it is
        saveShot(*table.display, "keyboard-meld-menu-" + tag + ".png");

        table.press(Qt::Key_M, Qt::AltModifier);  // the access key, with no window manager here
        QVERIFY(table.p().frmMeldScreen.visible);
        QCOMPARE(table.view(table.p().frmMeldScreen)->highlightedAction()->text(), QString("&Play Screen"));
        table.press(Qt::Key_P, Qt::AltModifier);
        ui::FrmPlayScreen& s = table.p().frmPlayScreen;
        QVERIFY(s.visible);
        qtui::FormView* play = table.view(s);
        QVERIFY(besideLabel(play, s.lblPlayer1));
        table.press(Qt::Key_Right);
        saveShot(*table.display, "keyboard-play-" + tag + ".png");
        QVERIFY(d.play());
        table.display->sync();
        QVERIFY(!play->turnMarker());
        QCOMPARE(play->highlightedAction()->text(), QString("&Next Hand"));
        saveShot(*table.display, "keyboard-next-hand-" + tag + ".png");

        // Switched off, neither shows.
        table.display->setGuides(false);
        // Checked without a sync in between: setGuides must take effect by itself, off and on
        // again.
        QVERIFY(!play->highlightedAction());
        table.display->setGuides(true);
        QVERIFY(play->highlightedAction());
        table.press(Qt::Key_N, Qt::AltModifier);
        QVERIFY(!play->highlightedAction());
    }

    void everyReachableControlHasAName_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("1024x768") << "1024x768";
        QTest::newRow("800x600") << "800x600";
    }
    void everyReachableControlHasAName() {
        QFETCH(QString, mode);
        Table table(mode);
        QVERIFY(table.started);
        Program& p = table.p();
        QStringList faults;
        int walks = 0;
        auto walk = [&] {
            table.display->sync();
            ++walks;
            for (const QString& f : Unnamed(table.display.get()))
                if (!faults.contains(f)) faults << f;
        };
        walk();  // the game selection screen
        for (ui::Form* f : {static_cast<ui::Form*>(&p.frmOptions), static_cast<ui::Form*>(&p.frmMeldChart),
                            static_cast<ui::Form*>(&p.frmAboutCorvella), static_cast<ui::Form*>(&p.frmScorePad),
                            static_cast<ui::Form*>(&p.frmTournamentResults), static_cast<ui::Form*>(&p.frmPlayersList)}) {
            f->showActivated();
            walk();
            f->unload();
        }
        fake::HandDriver d(table.t, 4);
        table.t.events.duringWait = [&](const ui::Timer&) {
            if (walks % 7 == 0 || PlayerToBid(p) || PlayerToPlay(p)) walk();
        };
        d.afterTrick = walk;
        table.display->dispatch(p.frmGameScreen.cmdStartRegularGame.onClick);
        for (int hand = 0; hand < 2; ++hand) {
            if (hand) QVERIFY(d.nextHand());
            walk();  // the bid screen at the human's turn
            QVERIFY(d.bid());
            walk();  // the trump named or the bid won by the table
            d.click(p.frmBidScreen.findMenu("mnuMeldScreen")->onClick);
            QVERIFY(p.frmMeldScreen.visible);
            walk();  // the meld screen
            d.click(p.frmMeldScreen.findMenu("mnuPlayScreen")->onClick);
            walk();  // the first trick
            QVERIFY(d.play());
            walk();  // the score pad over the play screen
            d.click(p.frmPlayScreen.findMenu("mnuHandReview")->onClick);
            QVERIFY(p.frmHandReview.visible);
            walk();  // the review of the hand, at its deal
            d.click(p.frmHandReview.cmdLast.onClick);
            walk();  // and at its last trick
            d.click(p.frmHandReview.cmdClose.onClick);
        }
        for (ui::Form* f : {static_cast<ui::Form*>(&p.frmStatistics), static_cast<ui::Form*>(&p.frmGameSummary)}) {
            f->showActivated();
            walk();
            f->unload();
        }
        QVERIFY(walks > 40);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

        // And the names say what the controls are.
        qtui::FormView* play = table.view(p.frmPlayScreen);
        QCOMPARE(play->widgetOf(&p.frmPlayScreen.Grid1)->accessibleName(), QString("Game Statistics"));
        QVERIFY(play->widgetOf(&p.frmPlayScreen.Grid1)->accessibleDescription().contains("Player 1, Tricks: "));
        QCOMPARE(table.view(p.frmGameScreen)->widgetOf(&p.frmGameScreen.filRegularGame)->accessibleName(),
                 QString("Saved Games"));
        // A small window is a dialog, whose words a reader reads as it opens (the About text).
        QAccessibleInterface* about = QAccessible::queryAccessibleInterface(table.view(p.frmAboutCorvella)->window());
        QCOMPARE(about->role(), QAccessible::Dialog);
        QAccessibleInterface* words = QAccessible::queryAccessibleInterface(table.widget(p.frmAboutCorvella.lblSubtitle));
        QCOMPARE(words->role(), QAccessible::StaticText);
        QVERIFY(nameOf(words).startsWith("Double-Deck Partnership Pinochle One player"));
        // Each grid is a table: a cell with its row's and its column's headings, named by them.
        auto value = [](const ui::Grid& g, int r, int c) { return QString::fromStdString(g.cell(r, c)).simplified(); };
        auto named = [](const QString& heading, const QString& v) { return v.isEmpty() ? QString() : heading + ": " + v; };
        const ui::Grid& stats = p.frmPlayScreen.Grid1;
        QCOMPARE(ReadTable(play->widgetOf(&stats), 0, 1),
                 (TableRead{4, 3, "Tricks", "Player 1", "Player 1, Tricks: " + value(stats, 1, 2)}));
        const ui::Grid& bids = p.frmBidScreen.grdTable;
        const QString second = value(bids, 2, 0);  // the rows begin with the dealer's left
        QVERIFY(second.startsWith("Player "));
        QCOMPARE(ReadTable(table.widget(p.frmBidScreen.grdTable), 1, 0),
                 (TableRead{4, 9, "1", second, named(second + ", 1", value(bids, 2, 1))}));
        const ui::Grid& meld = p.frmMeldScreen.Grid2;
        const QString kind = value(meld, 0, 0);
        QCOMPARE(ReadTable(table.widget(p.frmMeldScreen.Grid2), 0, 0),
                 (TableRead{meld.rows(), 2, "Player 1", kind, named(kind + ", Player 1", value(meld, 0, 1))}));
        const ui::Grid& pad = p.frmScorePad.grdScorePad;
        QCOMPARE(ReadTable(table.widget(p.frmScorePad.grdScorePad), 1, 4),
                 (TableRead{pad.rows() - 1, 17, "Players 1 and 3, Meld", "", named("Players 1 and 3, Meld", value(pad, 2, 4))}));
        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(play->widgetOf(&p.frmPlayScreen.imgObject[21]));
        QCOMPARE(card->role(), QAccessible::Graphic);
    }
};

// Supplies main with a QApplication and runs the slots. The include after it is needed because a
// Q_OBJECT class declared in a .cpp file gets its meta-object code from the generated .moc.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
