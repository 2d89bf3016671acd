// The hand review, the statistics window, the score pad's chart and the game summary on
// the real views, in both screen modes and zoomed for a large monitor: where they lie,
// the keys that step through a hand, and the charts drawn by their module, which is not
// loaded before the first chart with figures.
#include <QFile>
#include <QMdiSubWindow>
#include <QtTest>

#include "core/files.h"
#include "fakes/hand_driver.h"
#include "history/statistics.h"
#include "history/summary.h"
#include "qt/chart_widget.h"
#include "qt/form_view.h"
#include "qt/shots.h"
#include "qt/shown_program.h"
#include "scoring/score_pad.h"
#include "ui/game_screens.h"
#include "ui/hand_review.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
using qttest::saveShot;

namespace {

bool ChartsMapped() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Charts");
}

// The three sizes the windows are looked at in: the two screen modes, and the larger one
// zoomed on a 1920x1080 monitor.
void AddSizes() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("monitor");
    QTest::newRow("1024x768") << "1024x768" << QSize();
    QTest::newRow("800x600") << "800x600" << QSize();
    QTest::newRow("1024x768 on 1920x1080") << "1024x768" << QSize(1920, 1080);
}

QString Tag(const QString& mode, const QSize& monitor) {
    return monitor.isValid() ? mode + "-on-" + QString::number(monitor.width()) + "x" + QString::number(monitor.height())
                             : mode;
}

// A window shown where the model says, whole inside the display.
void CheckPlaced(qttest::ShownProgram& shown, ui::Form& f) {
    shown.display.sync();
    QCoreApplication::processEvents();
    qtui::FormView* view = shown.display.viewOf(&f);
    QVERIFY(view->window()->isVisible());
    const double zoom = shown.display.zoom();
    QCOMPARE(view->client()->size(), QSize(qtui::Zoomed(f.rect.width, zoom), qtui::Zoomed(f.rect.height, zoom)));
    QVERIFY2(shown.display.area()->rect().contains(view->window()->geometry()), f.name.c_str());
}

// Figures of a few finished games for the statistics window.
void WriteGames(const std::string& dataPath) {
    Statistics s;
    ScorePadRow row;
    row.team13 = {.TricksWon = "11", .Bid = "65", .Meld = "40", .Points = "33", .SetBid = "", .SubTotal = "73",
        .GameTotal = "0"};
    row.team24 = {.TricksWon = "9", .Bid = " ", .Meld = "30", .Points = "17", .SetBid = "", .SubTotal = "47",
        .GameTotal = "0"};
    for (int g = 0; g < 4; ++g) {
        GameScores scores;
        int us = 0, them = 0;
        for (int h = 1; h <= 7 + g; ++h) {
            const int bid = 50 + 9 * ((h + g) % 5);
            const bool ours = (h + g) % 3 != 0, set = (h * 7 + g) % 5 == 0;
            row.team13.Bid = ours ? std::to_string(bid) : " ";
            row.team24.Bid = ours ? " " : std::to_string(bid);
            (ours ? row.team13 : row.team24).SetBid = set ? "Yes" : "";
            (ours ? row.team24 : row.team13).SetBid = "";
            const int a = ours && set ? -bid : 40 + 9 * ((h * 3 + g) % 7), b = !ours && set ? -bid : 30 + 11 * ((h + 2 * g) % 6);
            row.team13.SubTotal = std::to_string(a), row.team24.SubTotal = std::to_string(b);
            CountHand(s, ResultOfRow(row));
            scores.totals13.push_back(us += a);
            scores.totals24.push_back(them += b);
        }
        ++s.games;
        ++s.side[us > them ? 0 : 1].gamesWon;
        s.lastGames.push_back(scores);
    }
    QVERIFY(WriteFileAtomic(JoinPath(dataPath, "Statistics"), StatisticsText(s)));
}

void Present(qttest::ShownProgram& shown, const QSize& monitor) {
    if (!monitor.isValid()) return;
    shown.display.present(false, monitor - QSize(0, 30));
    QVERIFY(shown.display.zoom() > 1);
}

}  // namespace

class TestHistoryWindows : public QObject {
    Q_OBJECT
private slots:
    // First of all: nothing here has drawn a chart yet.
    void theChartModuleWaitsForTheFirstChart() {
        qttest::ShownProgram shown("1024x768");
        QVERIFY(shown.started);
        ShowScorePad(shown.t.p());  // an empty pad: its chart has nothing to draw
        shown.display.sync();
        QVERIFY(shown.display.viewOf(&shown.t.p().frmScorePad)->window()->isVisible());
        QVERIFY(!qtui::ChartWidget::moduleLoaded());
        QVERIFY(!ChartsMapped());
    }

    void reviewStepsThroughAHand_data() { AddSizes(); }
    void reviewStepsThroughAHand() {
        QFETCH(QString, mode);
        QFETCH(QSize, monitor);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        QVERIFY2(shown.active, "the display never had the keyboard");
        Program& p = shown.t.p();
        p.g.TrickWinnerAndLeader = False;
        Present(shown, monitor);
        fake::HandDriver d(shown.t, 3);
        d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
        QVERIFY(d.playHand());
        shown.display.sync();
        QVERIFY(p.frmPlayScreen.menu("mnuHandReview").enabled);
        shown.display.dispatch(p.frmPlayScreen.menu("mnuHandReview").onClick);
        ui::FrmHandReview& f = p.frmHandReview;
        CheckPlaced(shown, f);
        qtui::FormView* view = shown.display.viewOf(&f);
        const QString tag = Tag(mode, monitor);
        saveShot(shown.display, "hand-review-deal-" + tag + ".png");

        // The arrows step from any of its buttons; Enter presses the button.
        QWidget* next = view->widgetOf(&f.cmdNext);
        next->setFocus();
        for (int i = 0; i < 5; ++i) QTest::keyClick(next, Qt::Key_Right);
        QCOMPARE(f.step, 5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(f.step, 4);
        view->widgetOf(&f.cmdNext)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.step, 5);
        shown.display.sync();
        QVERIFY(view->widgetOf(&f.lblTrickResult)->isVisible());
        saveShot(shown.display, "hand-review-trick-" + tag + ".png");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(f.step, 20);
        shown.display.sync();
        QVERIFY(!f.lblHandResult.caption.empty());
        saveShot(shown.display, "hand-review-end-" + tag + ".png");
        // Escape puts it away.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.visible);
    }

    void statisticsWindowWithItsCharts_data() { AddSizes(); }
    void statisticsWindowWithItsCharts() {
        QFETCH(QString, mode);
        QFETCH(QSize, monitor);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        Program& p = shown.t.p();
        WriteGames(p.g.DataPath);
        Present(shown, monitor);
        shown.display.dispatch(p.frmGameScreen.menu("mnuStatistics").onClick);
        ui::FrmStatistics& f = p.frmStatistics;
        QVERIFY(f.visible);
        QCOMPARE(f.grdFigures.cell(1, 1), std::string("4"));
        CheckPlaced(shown, f);
        QVERIFY2(qtui::ChartWidget::moduleLoaded(), qPrintable(qtui::ChartWidget::moduleError()));
        QVERIFY(ChartsMapped());
        qtui::FormView* view = shown.display.viewOf(&f);
        for (ui::Chart* c : {&f.chtBids, &f.chtGames}) {
            QWidget* w = view->widgetOf(c);
            QVERIFY(!c->empty());
            QCOMPARE(w->accessibleName(), QString::fromStdString(c->title));
            QVERIFY(w->accessibleDescription().contains("1 & 3"));
            QVERIFY(!w->findChildren<QWidget*>().isEmpty());  // the module's chart inside
        }
        saveShot(shown.display, "statistics-" + Tag(mode, monitor) + ".png");
    }

    void scorePadChartAndGameSummary_data() { AddSizes(); }
    void scorePadChartAndGameSummary() {
        QFETCH(QString, mode);
        QFETCH(QSize, monitor);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        Program& p = shown.t.p();
        Present(shown, monitor);
        fake::HandDriver d(shown.t, 8);
        p.g.GameOverPoints = 350;
        bool summarised = false;
        shown.t.events.duringWindowWait = [&] {
            ui::FrmGameSummary& s = p.frmGameSummary;
            if (!s.visible || summarised) return;
            summarised = true;
            CheckPlaced(shown, s);
            QVERIFY(!s.lblWinner.caption.empty());
            QVERIFY(s.lblMargin.caption.rfind("by ", 0) == 0);
            saveShot(shown.display, "game-summary-" + Tag(mode, monitor) + ".png");
            // The game waits for its OK: a click on the score pad or the table behind it
            // does not bring them in front of it.
            QMdiSubWindow* summary = shown.display.viewOf(&s)->window();
            for (ui::Form* behind : {static_cast<ui::Form*>(&p.frmScorePad), static_cast<ui::Form*>(&p.frmPlayScreen)}) {
                shown.display.area()->setActiveSubWindow(shown.display.viewOf(behind)->window());
                QCoreApplication::processEvents();
                QCOMPARE(shown.display.area()->activeSubWindow(), summary);
            }
        };
        d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
        for (int hand = 0; hand < 30 && !summarised; ++hand) {
            QVERIFY(d.playHand());
            if (!summarised && hand <= 1) {
                CheckPlaced(shown, p.frmScorePad);
                const ui::Chart& chart = p.frmScorePad.chtGame;
                QCOMPARE(chart.categories.size(), size_t(hand + 2));  // the start and each hand
                QCOMPARE(chart.series.back().name, std::string("Game total 350"));
                // The pad still fits the screen below its place at 15 % of the height.
                const QRect frame = shown.display.viewOf(&p.frmScorePad)->window()->geometry();
                QVERIFY(frame.bottom() < shown.display.area()->height());
                saveShot(shown.display,
                         "score-pad-chart-" + Tag(mode, monitor) + "-hand-" + QString::number(hand + 1) + ".png");
            }
            if (!summarised) QVERIFY(d.nextHand());
        }
        QVERIFY(summarised);
    }
};

QTEST_MAIN(TestHistoryWindows)
#include "test_history_windows.moc"
