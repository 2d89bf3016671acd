// The play screen and the score pad as the player sees them, after real hands.
#include <QAbstractButton>
#include <QDir>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QtTest>

#include "qt/shots.h"

#include "fakes/fake_platform.h"
#include "qt/shown_program.h"
#include "fakes/hand_driver.h"
#include "game/save_prompt.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/qt_platform.h"

using namespace corvella;
using qttest::saveShot;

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

}  // namespace

class TestPlayScreen : public QObject {
    Q_OBJECT
private slots:
    void undoAndTheSaveQuestion_data() { qttest::addScreenModes(); }
    void undoAndTheSaveQuestion();
    void aHandAsTheTableShowsIt_data() { qttest::addScreenModes(); }
    void aHandAsTheTableShowsIt() {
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
        display.sync();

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
        const ui::PlayTable& table = ui::PlayTableFor(mode.toStdString());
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
    while (!t.p().undoPoints.empty()) d.click(s.mnuUndo().onClick);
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
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        saveShotWithBox(display, *box, "save-question-" + mode + ".png");
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const int16_t answer = dialogs.messageBox(kSaveFirstQuestion, "Corvella", platform::Icon::Question,
                                              platform::Buttons::YesNoCancel);
    QCOMPARE(answer, int16_t(platform::AnswerCancel));  // Escape is Cancel
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Cancel", "No", "Yes"}));
}

QTEST_MAIN(TestPlayScreen)

#include "test_play_screen.moc"
