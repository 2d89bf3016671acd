// The play screen and the score pad as the player sees them, after real hands.
#include <QAbstractButton>
#include <QDir>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QtTest>

#include <set>

#include "qt/shots.h"

#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/save_prompt.h"
#include "play/undo.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "qt/scripted_user.h"
#include "qt/shown_program.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
using qttest::saveShot;
using qttest::ScriptedUser;

namespace {

// The display with a box over it, as the screen shows them: the box drawn at its place.
void saveShotWithBox(QWidget& display, QWidget& box, const QString& name) {
    const QString dir = qEnvironmentVariable("CORVELLA_SHOTS");
    if (dir.isEmpty()) return;
    QPixmap shot = display.grab();
    QPainter painter(&shot);
    painter.drawPixmap(display.mapFromGlobal(box.mapToGlobal(QPoint(0, 0))), box.grab());
    painter.end();
    QDir().mkpath(dir);
    shot.save(QDir(dir).filePath(name));
}

// Silent (the announcements wait for nobody here), and on to the first trick of a new game.
bool ToFirstTrick(qttest::ShownProgram& shown, fake::HandDriver& d) {
    if (!shown.started) return false;
    shown.t.g().TrickWinnerAndLeader = False;
    d.click(shown.t.p().frmGameScreen.cmdStartRegularGame.onClick);
    if (!d.bid()) return false;
    d.meld();
    shown.display.sync();
    return true;
}

}  // namespace

// The controls of a view painted while it is switched on, in their order.
class PaintOrder : public QObject {
public:
    explicit PaintOrder(qtui::FormView& view) : view_(view) { qApp->installEventFilter(this); }
    ~PaintOrder() override { qApp->removeEventFilter(this); }
    bool on = false;
    std::vector<const ui::Control*> painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (on && e->type() == QEvent::Paint && o->isWidgetType())
            if (const ui::Control* c = view_.controlOf(static_cast<QWidget*>(o))) painted.push_back(c);
        return false;
    }

private:
    qtui::FormView& view_;
};

class TestPlayScreen : public QObject {
    Q_OBJECT
private slots:
    // The card Player 1 plays is on the screen before anything else of the table is drawn,
    // and the table is not drawn again for being disabled while the others play.
    void thePlayedCardFirst() {
        qttest::ShownProgram shown("1024x768");
        fake::TestProgram& t = shown.t;
        fake::HandDriver d(t, 3);
        QVERIFY(ToFirstTrick(shown, d));
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        d.click(s.imgObject[d.legalSlots().front()].onClick);  // every trick card shown once
        shown.display.sync();
        QCoreApplication::processEvents();
        qtui::FormView* view = shown.display.viewOf(&s);
        PaintOrder order(*view);
        std::vector<const ui::Control*> first;
        int waits = 0;
        t.events.duringWait = [&](const ui::Timer&) {
            if (waits++ > 0) return;
            order.on = true;
            shown.display.sync();
            first = order.painted;
            QCoreApplication::processEvents();
            order.on = false;
        };
        const std::vector<int> legal = d.legalSlots();
        QVERIFY(!legal.empty());
        d.click(s.imgObject[legal[legal.size() / 2]].onClick);
        QVERIFY(waits > 0);
        QCOMPARE(first, std::vector<const ui::Control*>{&s.trickCard(1)});
        // Then what changed with it (the hand laid again), and none of what did not.
        QVERIFY(order.painted.size() > 1);
        for (const ui::Control* c : order.painted) {
            QVERIFY2(c != &s.SSPanel6 && c != &s.SSPanel15 && c != &s.Grid1, c->name.c_str());
            for (int i = 0; i <= 11; ++i) QVERIFY2(c != &s.imgbkg[i], c->name.c_str());
        }
    }

    void undoAndTheSaveQuestion_data() { qttest::addScreenModes(); }
    void undoAndTheSaveQuestion();
    void aHandAsTheTableShowsIt_data() { qttest::addScreenModes(); }
    void aHandAsTheTableShowsIt() {
        QFETCH(QString, mode);
        qttest::ShownProgram shown(mode);
        fake::TestProgram& t = shown.t;
        qtui::Display& display = shown.display;
        fake::HandDriver d(t, 3);
        QVERIFY(ToFirstTrick(shown, d));

        // A few tricks into the hand, with the last trick on view.
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        for (int trick = 0; trick < 6; ++trick) {
            const std::vector<int> legal = d.legalSlots();
            QVERIFY(!legal.empty());
            d.click(s.imgObject[legal.front()].onClick);
        }
        d.click(s.findMenu("mnuLastTrick")->onClick);
        display.sync();
        QVERIFY(s.ShapeLastTrick.visible);
        qtui::FormView* view = display.viewOf(&s);
        QVERIFY(view && view->window()->isVisible());
        // The trick cards lie where the table puts them: player 1's below the centre.
        const ui::PlayTable& table = ui::PlayTableFor(DisplayMode(mode.toStdString()));
        QWidget* lastTrick1 = view->widgetOf(&s.imgLastTrick[0]);
        QVERIFY(lastTrick1 && lastTrick1->isVisible());
        QCOMPARE(lastTrick1->pos(), QPoint(table.lastTrick[1].x, table.lastTrick[1].y));
        saveShot(display, "play-" + mode + ".png");

        // The rest of the hand and two more; the score pad shows every hand.
        QVERIFY(d.play());
        for (int hand = 0; hand < 2 && t.g().HandNumber > 0; ++hand) {
            QVERIFY(d.nextHand());
            QVERIFY(d.playHand());
        }
        display.sync();
        QVERIFY(t.p().frmScorePad.visible || t.p().frmGameScreen.visible);
        saveShot(display, "scorepad-" + mode + ".png");
    }

    // A click on the middle of the last card's face plays it (or gets the rules' word
    // when it may not be played), at every hand size; the empty slots beyond it take none.
    void everyCardFaceTakesItsClick_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("zoom");
        QTest::newRow("1024x768") << "1024x768" << 1.0;
        QTest::newRow("800x600") << "800x600" << 1.0;
        QTest::newRow("1024x768 zoomed") << "1024x768" << 1.25;
        QTest::newRow("800x600 zoomed") << "800x600" << 1.625;
    }
    void everyCardFaceTakesItsClick() {
        QFETCH(QString, mode);
        QFETCH(double, zoom);
        qttest::ShownProgram shown(mode);
        fake::TestProgram& t = shown.t;
        qtui::Display& display = shown.display;
        Program& p = t.p();
        p.settings.zoom = zoom;
        display.present(false, display.logicalSize() * 2);
        QCOMPARE(display.zoom(), zoom);
        fake::HandDriver d(t, 7);
        QVERIFY(ToFirstTrick(shown, d));
        ui::FrmPlayScreen& s = p.frmPlayScreen;
        qtui::FormView* view = display.viewOf(&s);
        // A real click: the window finds the widget under the pointer.
        auto clickAt = [&](QWidget* w, QPoint at) {
            QTest::mouseClick(display.windowHandle(), Qt::LeftButton, {}, w->mapTo(&display, at));
        };
        int refused = 0;
        for (int cards = 20; cards >= 1; --cards) {
            QCOMPARE(int(t.g().TricksLeft), cards);
            display.sync();
            QWidget* last = view->widgetOf(&s.imgObject[cards]);
            QVERIFY(last && last->isVisible());
            const size_t boxes = t.dialogs.boxes.size();
            if (cards < 20) {
                clickAt(last, QPoint(last->width() + last->width() / 4, last->height() / 2));
                QCOMPARE(t.dialogs.boxes.size(), boxes);
                QCOMPARE(int(t.g().TricksLeft), cards);
            }
            clickAt(last, last->rect().center());
            if (t.g().TricksLeft == cards) {
                // Refused by the rules: their message, and a card they allow goes on.
                QCOMPARE(t.dialogs.boxes.size(), boxes + 1);
                ++refused;
                const std::vector<int> legal = d.legalSlots();
                QVERIFY(!legal.empty());
                d.click(s.imgObject[legal.front()].onClick);
            }
            QCOMPARE(int(t.g().TricksLeft), cards - 1);
        }
        QVERIFY(refused < 20);
    }

    // What our additions draw on the table: the finished trick ringed with its caption and
    // its leader marked, the totals under the hand, the cards he may not play dimmed at
    // his turn, and the hand's line under the score pad; on a 1920x1080 monitor zoomed.
    void theTableOfOurAdditions_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QSize>("monitor");
        QTest::newRow("1024x768") << "1024x768" << QSize();
        QTest::newRow("800x600") << "800x600" << QSize();
        QTest::newRow("1024x768 on 1920x1080") << "1024x768" << QSize(1920, 1080);
        QTest::newRow("800x600 on 1920x1080") << "800x600" << QSize(1920, 1080);
    }
    void theTableOfOurAdditions() {
        QFETCH(QString, mode);
        QFETCH(QSize, monitor);
        qttest::ShownProgram shown(mode);
        fake::TestProgram& t = shown.t;
        qtui::Display& display = shown.display;
        Program& p = t.p();
        if (monitor.isValid()) display.present(false, monitor);
        const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
        ui::FrmPlayScreen& s = p.frmPlayScreen;
        fake::HandDriver d(t, 3);
        QVERIFY(ToFirstTrick(shown, d));
        qtui::FormView* view = display.viewOf(&s);

        int results = 0;
        std::set<int> winnersShot;
        t.events.duringWait = [&](const ui::Timer& timer) {
            if (&timer != &s.TimerTrickResult) return;
            display.sync();
            ++results;
            int ringed = 0;
            for (int pl = 1; pl <= 4; ++pl) ringed += s.trickCard(pl).ringed;
            QCOMPARE(ringed, 1);
            QVERIFY(s.trickCard(t.g().TrickLeader).cornerMark);
            auto* caption = qobject_cast<QLabel*>(view->widgetOf(&s.lblTrickResult));
            QVERIFY(caption && caption->isVisible());
            // The whole caption shows in its place by the card.
            QVERIFY(caption->heightForWidth(caption->width()) <= caption->height());
            if (winnersShot.insert(t.g().TrickWinner).second)
                saveShot(display, "trick-result-" + tag + "-p" + QString::number(t.g().TrickWinner) + ".png");
            if (t.g().TricksLeft == 1) saveShot(display, "trick-result-" + tag + "-last.png");
        };
        bool dimmedSeen = false;
        d.afterTrick = [&] {
            display.sync();
            QVERIFY(view->widgetOf(&s.lblPoints13)->isVisible() || t.g().TricksLeft == 0);
            int dimmed = 0;
            const std::vector<int> legal = d.legalSlots();
            for (int n = 1; n <= t.g().TricksLeft; ++n) {
                auto* card = static_cast<qtui::ImageWidget*>(view->widgetOf(&s.imgObject[n]));
                const bool playable = std::count(legal.begin(), legal.end(), n) > 0;
                QCOMPARE(card->dimmed(), !playable);
                dimmed += card->dimmed();
            }
            if (dimmed > 0 && !dimmedSeen) {
                dimmedSeen = true;
                saveShot(display, "dimmed-" + tag + ".png");
            }
        };
        QVERIFY(d.play());
        QVERIFY(results == 20);
        QVERIFY(dimmedSeen);
        display.sync();
        QVERIFY(view->widgetOf(&s.lblHandResult)->isVisible());
        QVERIFY(!view->widgetOf(&s.lblPoints13)->isVisible());
        saveShot(display, "hand-result-" + tag + ".png");
    }
};

// Undo by its key, and the question before a game with an unsaved hand is left.
void TestPlayScreen::undoAndTheSaveQuestion() {
    QFETCH(QString, mode);
    qttest::ShownProgram shown(mode);
    QVERIFY(shown.started);
    fake::TestProgram& t = shown.t;
    qtui::Display& display = shown.display;
    t.g().TrickWinnerAndLeader = False;
    fake::HandDriver d(t, 3);
    d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    QVERIFY(d.bid());
    d.meld();
    ui::FrmPlayScreen& s = t.p().frmPlayScreen;
    for (int trick = 0; trick < 5; ++trick) d.click(s.imgObject[d.legalSlots().front()].onClick);
    display.sync();
    qtui::FormView* view = display.viewOf(&s);
    QVERIFY(view && view->window()->isVisible());
    QMenuBar* bar = qobject_cast<QMainWindow*>(view->window()->widget())->menuBar();
    QAction* undo = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == "&Undo") undo = a;
    QVERIFY(undo);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    saveShot(display, "undo-before-" + mode + ".png");

    const int tricksLeft = t.g().TricksLeft;
    display.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&display));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &display, Qt::Key_Z, Qt::ControlModifier);
    display.sync();
    QCOMPARE(t.g().TricksLeft, tricksLeft + 1);
    saveShot(display, "undo-after-" + mode + ".png");
    // Taken back to the first card, nothing is left to undo.
    while (UndoPointsLeft(t.p()) > 0) d.click(s.mnuUndo().onClick);
    display.sync();
    QCOMPARE(t.g().TricksLeft, 20);
    QVERIFY(!undo->isEnabled());

    // A hand scored and not saved: the question a player sees before it could be lost.
    QVERIFY(d.play());
    display.sync();
    QVERIFY(GameHasUnsavedHands(t.p()));
    qtui::QtPrinter printer;
    qtui::QtDialogs dialogs([&display] { return &display; }, printer);
    QStringList buttons;
    ScriptedUser user("the question before the hand could be lost", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        if (buttons.isEmpty()) {
            for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
            saveShotWithBox(display, *box, "save-question-" + mode + ".png");
        }
        QTest::keyClick(box, Qt::Key_Escape);
        return true;
    });
    const int16_t answer = dialogs.messageBox(kSaveFirstQuestion, "Corvella", platform::Icon::Question,
                                              platform::Buttons::YesNoCancel);
    QCOMPARE(answer, int16_t(platform::AnswerCancel));  // Escape is Cancel
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Cancel", "No", "Yes"}));
}

QTEST_MAIN(TestPlayScreen)

#include "test_play_screen.moc"
