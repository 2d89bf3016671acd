// The tournament results window and the players list on screen: the option buttons
// as the generic view draws them and a click on one reaching its handler; pictures of
// both views and of the players list when CORVELLA_SHOTS names a folder.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "core/score_pad_file.h"
#include "fakes/fake_platform.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/qt_platform.h"
#include "scoring/score_pad.h"
#include "storage/saved_games.h"
#include "tournament/tournament_results.h"

using namespace corvella;

namespace {

// An unset variable and an empty one both read as an empty string, so an ordinary run returns here
// and writes no picture. The folder is made with its parents before the save, since QPixmap::save
// creates none.
void saveShot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("CORVELLA_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name));
}

// The strings fill the row's fields by position, so their order matters. The sixth is derived:
// hand(1, 23, 27) gives 240 + 23 = 263 for team13 and 120 + 27 = 147 for team24.
ScorePadRow hand(int n, int points13, int points24) {
    ScorePadRow r;
    r.HandNo = std::to_string(n);
    r.team13 = {"11", "300", "240", std::to_string(points13), "", std::to_string(240 + points13), "0"};
    r.team24 = {"9", " ", "120", std::to_string(points24), "", std::to_string(120 + points24), "0"};
    return r;
}

// Gives tournament 12 four players and tournament 40 none. The TournamentPlayers folder must exist
// beforehand, because an ofstream creates files but no folders; the callers run startUp first.
void writePlayers(const std::string& folder) {
    std::filesystem::create_directories(folder + "/Tournaments");
    // The unnamed stream closes at the end of the statement and leaves an empty file, so just the
    // name is there to be listed.
    std::ofstream(folder + "/Tournaments/Tournament.12");
    std::ofstream(folder + "/Tournaments/Tournament.40");
    const std::pair<const char*, int> players[] = {{"Ann", 3}, {"Bob", 7}, {"Carla", 0}, {"Dmitri", 5}};
    for (auto [name, hands] : players) {
        std::vector<ScorePadRow> rows;
        // The two points add up to 50 in each hand: Bob's seventh has 41 and 9. Carla's loop does
        // not run, so her file is made from no rows.
        for (int n = 1; n <= hands; ++n) rows.push_back(hand(n, 20 + 3 * n, 30 - 3 * n));
        std::ofstream(folder + "/TournamentPlayers/" + name + ".12", std::ios::binary)
            << ScorePadFileText(rows, std::nullopt);
    }
}

// Searches the whole widget tree under the client for an exact text. It returns null when nothing
// matches, so callers must check before they use the result.
QRadioButton* radio(qtui::FormView* view, const QString& text) {
    for (QRadioButton* b : view->client()->findChildren<QRadioButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

// Each slot builds its own program and display, attaches them before start-up, and then works
// through dispatch or real clicks, so no state passes from one test to the next.
class TestResultsWindow : public QObject {
    Q_OBJECT
private slots:
    void optionButtonsFollowTheirModelAndReachTheirHandler() {
        fake::TestProgram t;
        qtui::Display display(QSize(1024, 768));
        qtui::QtEventLoop events([&display] { display.sync(); });
        display.attach(t.p(), events);
        display.show();
        QVERIFY(t.startUp());
        writePlayers(t.folder);
        // The menu's own handler is run, so the path from the game screen to the results window is
        // tested along with the window.
        display.dispatch(t.p().frmGameScreen.findMenu("mnuTournamentResults")->onClick);
        QCoreApplication::processEvents();
        qtui::FormView* view = display.viewOf(&t.p().frmTournamentResults);
        QVERIFY(view->window()->isVisible());
        QRadioButton* multi = radio(view, "Multi-Player");
        QRadioButton* single = radio(view, "Single-Player");
        QVERIFY(multi && single);
        QVERIFY(multi->isChecked());
        QVERIFY(!single->isChecked());
        // With Qt's own exclusion off, checking one button does not uncheck the other; the
        // unchecking seen below has to come from the model.
        QVERIFY(!single->autoExclusive());

        // No tournament chosen: the handler says so and chooses Multi-Player again.
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        // The focus that comes with the window chooses no tournament by itself.
        QCOMPARE(t.p().frmTournamentResults.filTournamentName1.listIndex, -1);
        // A real mouse event on the widget, unlike the dispatch calls, so it also tests the link
        // from the button to the model's handler.
        QTest::mouseClick(single, Qt::LeftButton);
        // Checked first because back() on an empty list is undefined.
        QVERIFY(!t.dialogs.boxes.empty());
        QCOMPARE(QString::fromStdString(t.dialogs.boxes.back().text), QString("First select a Tournament name."));
        QVERIFY(multi->isChecked());
        QVERIFY(!single->isChecked());

        ui::FrmTournamentResults& f = t.p().frmTournamentResults;
        // The index is put straight into the model, so the handler that a click on the list would
        // reach is dispatched by hand.
        f.filTournamentName1.listIndex = 0;
        display.dispatch(f.filTournamentName1.onClick);
        QTest::mouseClick(single, Qt::LeftButton);
        QVERIFY(single->isChecked());
        QVERIFY(!multi->isChecked());
        // The mode is on as -1, not 1.
        QCOMPARE(f.SinglePlayerMode, int16_t(-1));
        QVERIFY(f.optSinglePlayer.value && !f.optMultiPlayer.value);
        QListWidget* players = nullptr;
        // The list is recognised by its four rows, one for each player file written for tournament
        // 12.
        for (QListWidget* l : view->client()->findChildren<QListWidget*>())
            if (l->count() == 4) players = l;
        QVERIFY(players && players->isEnabled());
    }

    void windowsInBothScreenModes_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("1024x768") << "1024x768";
        QTest::newRow("800x600") << "800x600";
    }
    void windowsInBothScreenModes() {
        QFETCH(QString, mode);
        fake::TestProgram t(mode.toStdString());
        // The size is taken from the fake screen, not parsed from the mode's name, so the display
        // and the program agree on it.
        const QSize size(t.screen.size.width, t.screen.size.height);
        qtui::Display display(size);
        qtui::QtEventLoop events([&display] { display.sync(); });
        display.attach(t.p(), events);
        display.show();
        QVERIFY(t.startUp());
        writePlayers(t.folder);
        ui::FrmTournamentResults& f = t.p().frmTournamentResults;
        display.dispatch([&] { ShowTournamentResults(t.p()); });
        f.filTournamentName1.listIndex = 0;
        display.dispatch(f.filTournamentName1.onClick);
        display.dispatch(f.cmdShowResults.onClick);
        QCoreApplication::processEvents();
        qtui::FormView* view = display.viewOf(&f);
        // The whole window, frame included, must lie inside the area; the smaller mode is the
        // tighter case.
        QVERIFY(display.area()->rect().contains(view->window()->geometry()));
        saveShot(display, "results-multi-" + mode + ".png");
        f.optSinglePlayer.choose();
        display.dispatch(f.optSinglePlayer.onClick);
        f.filPlayersNames.listIndex = 1;
        display.dispatch(f.filPlayersNames.onClick);
        display.dispatch(f.cmdShowResults.onClick);
        QCoreApplication::processEvents();
        saveShot(display, "results-single-" + mode + ".png");
        // The results form is unloaded before the score pad opens, so it is not in the players
        // list's picture.
        display.dispatch([&] { f.unload(); });

        display.dispatch([&] { ShowScorePad(t.p()); });
        display.dispatch([&] { ViewScorePad(t.p(), false); });
        QCoreApplication::processEvents();
        qtui::FormView* list = display.viewOf(&t.p().frmPlayersList);
        QVERIFY(list->window()->isVisible());
        QVERIFY(display.area()->rect().contains(list->window()->geometry()));
        saveShot(display, "players-list-" + mode + ".png");
    }
};

QTEST_MAIN(TestResultsWindow)
#include "test_results_window.moc"
