// The play screen and the score pad as the player sees them, after real hands.
#include <QDir>
#include <QMdiSubWindow>
#include <QtTest>

#include "qt/shots.h"

#include "fakes/fake_platform.h"
#include "qt/shown_program.h"
#include "fakes/hand_driver.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/qt_platform.h"

using namespace corvella;
using qttest::saveShot;

class TestPlayScreen : public QObject {
    Q_OBJECT
private slots:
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

QTEST_MAIN(TestPlayScreen)
#include "test_play_screen.moc"
