// The tournament windows on screen: the option buttons as the generic view draws them
// and a click on one reaching its handler; the progress bar of a 5000-hand creation;
// the results printed to a PDF in their columns; pictures of both views of the results
// and of the players list when CORVELLA_SHOTS names a folder.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "core/score_pad_file.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/pdf_page.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "qt/shots.h"
#include "qt/shown_program.h"
#include "scoring/score_pad.h"
#include "storage/saved_games.h"
#include "tournament/tournament_files.h"
#include "tournament/tournament_results.h"
#include "ui/game_screens.h"
#include "ui/players_list.h"
#include "ui/tournament_results.h"

using namespace corvella;
using qttest::saveShot;

namespace {

// The fields are named here, so the figures can be traced to the printed results: each hand gives
// team13 11 tricks and 240 meld plus its points. For 23 points the subtotal is 263.
ScorePadRow hand(int n, int points13, int points24) {
    ScorePadRow r;
    r.HandNo = std::to_string(n);
    r.team13 = {.TricksWon = "11", .Bid = "300", .Meld = "240", .Points = std::to_string(points13), .SetBid = "",
        .SubTotal = std::to_string(240 + points13), .GameTotal = "0"};
    r.team24 = {.TricksWon = "9", .Bid = " ", .Meld = "120", .Points = std::to_string(points24), .SetBid = "",
        .SubTotal = std::to_string(120 + points24), .GameTotal = "0"};
    return r;
}

// The file names carry the link: a player's extension is the tournament's number, so all four
// belong to 12 and none to 40. The TournamentPlayers folder has to be there already, since opening
// a stream does not create it.
void writePlayers(const std::string& folder) {
    std::filesystem::create_directories(folder + "/Tournaments");
    std::ofstream(folder + "/Tournaments/Tournament.12");
    std::ofstream(folder + "/Tournaments/Tournament.40");
    const std::pair<const char*, int> players[] = {{"Ann", 3}, {"Bob", 7}, {"Carla", 0}, {"Dmitri", 5}};
    for (auto [name, hands] : players) {
        std::vector<ScorePadRow> rows;
        // Ann's three hands have 23, 26 and 29 points for team13, 78 together; the printed results
        // are checked against that sum. Changing this formula changes the line expected there.
        for (int n = 1; n <= hands; ++n) rows.push_back(hand(n, 20 + 3 * n, 30 - 3 * n));
        std::ofstream(folder + "/TournamentPlayers/" + name + ".12", std::ios::binary)
            << ScorePadFileText(rows, std::nullopt);
    }
}

// Null means that no button has exactly this text, so the callers verify the pointer first. If two
// matched, the first found would be returned.
QRadioButton* radio(qtui::FormView* view, const QString& text) {
    for (QRadioButton* b : view->client()->findChildren<QRadioButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

class TestTournamentWindows : public QObject {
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
        display.dispatch(t.p().frmGameScreen.findMenu("mnuTournamentResults")->onClick);
        QCoreApplication::processEvents();
        qtui::FormView* view = display.viewOf(&t.p().frmTournamentResults);
        QVERIFY(view->window()->isVisible());
        QRadioButton* multi = radio(view, "Multi-Player");
        QRadioButton* single = radio(view, "Single-Player");
        QVERIFY(multi && single);
        QVERIFY(multi->isChecked());
        QVERIFY(!single->isChecked());
        // Qt would otherwise uncheck sibling buttons by itself, and the checks below would pass
        // even if the model never changed.
        QVERIFY(!single->autoExclusive());

        // No tournament chosen: the handler says so and chooses Multi-Player again.
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        // The focus that comes with the window chooses no tournament by itself.
        QCOMPARE(t.p().frmTournamentResults.filTournamentName1.listIndex, -1);
        // With no tournament chosen this click must be undone: the handler puts up a message and
        // the first button is checked again, which shows that the model can overrule the widget.
        QTest::mouseClick(single, Qt::LeftButton);
        QVERIFY(!t.dialogs.boxes.empty());
        QCOMPARE(QString::fromStdString(t.dialogs.boxes.back().text), QString("First select a Tournament name."));
        QVERIFY(multi->isChecked());
        QVERIFY(!single->isChecked());

        ui::FrmTournamentResults& f = t.p().frmTournamentResults;
        // Once a tournament is chosen the same click is accepted, so the refusal above depended on
        // the missing choice.
        f.filTournamentName1.listIndex = 0;
        display.dispatch(f.filTournamentName1.onClick);
        QTest::mouseClick(single, Qt::LeftButton);
        QVERIFY(single->isChecked());
        QVERIFY(!multi->isChecked());
        QCOMPARE(f.SinglePlayerMode, int16_t(-1));
        QVERIFY(f.optSinglePlayer.value && !f.optMultiPlayer.value);
        QListWidget* players = nullptr;
        // Four rows tell the players' list from the others, as tournament 12 has four player
        // files, Carla's without a hand among them.
        for (QListWidget* l : view->client()->findChildren<QListWidget*>())
            if (l->count() == 4) players = l;
        QVERIFY(players && players->isEnabled());
    }

    // The time it takes is measured in bench_tournament and bench_waits.
    void aBigTournamentMovesTheBarOnScreen() {
        fake::TestProgram t;
        qtui::Display display(QSize(1024, 768));
        QProgressBar* bar = nullptr;
        std::vector<int> shown;
        qtui::QtEventLoop events([&display] { display.sync(); });
        // The program's own pauses draw the views, as the Qt event loop's do.
        t.events.duringPause = [&] {
            display.sync();
            QCoreApplication::processEvents();
            if (bar && bar->isVisible()) shown.push_back(bar->value());
        };
        display.attach(t.p(), events);
        display.show();
        QVERIFY(t.startUp());
        QCoreApplication::processEvents();
        bar = display.viewOf(&t.p().frmGameScreen)->client()->findChild<QProgressBar*>();
        QVERIFY(bar);
        t.p().frmGameScreen.txtTournamentName.caption = "Tournament.5000";
        display.dispatch(t.p().frmGameScreen.cmdCreateTournament.onClick);
        QCOMPARE(CheckTournamentFile(t.folder + "/Tournaments/Tournament.5000", 5000), std::string());
        QVERIFY2(shown.size() >= 20, qPrintable(QString::number(shown.size())));
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));
        QVERIFY(shown.front() < shown.back());
        QCOMPARE(bar->maximum(), 5000);
        QCOMPARE(bar->value(), 0);  // back to the start once the file is made
    }

    void resultsPrintToPdfInTheirColumns() {
        if (qttest::pdftotext().isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        qtui::QtPrinter printer;
        const QString pdf = dir.filePath("results.pdf");
        qttest::printToPdf(printer, pdf);
        fake::TestProgram t;
        Program onPaper(platform::Services{t.screen, t.dialogs, t.events, printer, t.wave, t.help, t.random}, t.folder);
        // This program does not go through startUp, so the test connects its screens, sets its
        // data path and makes the players' folder itself before anything is shown.
        WireScreens(onPaper);
        onPaper.g.DataPath = t.folder;
        std::filesystem::create_directories(t.folder + "/TournamentPlayers");
        writePlayers(t.folder);
        ShowTournamentResults(onPaper);
        onPaper.frmTournamentResults.filTournamentName1.listIndex = 0;
        // The order is the user's: open the window, choose a tournament, run its click, show the
        // results, and then print them.
        ResultsTournamentClick(onPaper);
        ShowResults(onPaper);
        PrintTournamentResults(onPaper);
        QStringList page;
        qttest::readPdfLines(pdf, page);
        // The helper's failed checks do not end this slot, and the page lines are indexed below.
        if (QTest::currentTestFailed()) return;
        // Columns as printed, less the page's left margin (the same on every line).
        const QStringList want = {
            "Tournament Results",
            "Tournament Player  Hands     Play    Total   Tricks  Bids",
            "Points   Points",
        };
        // Ann's line: the name at 13, her five figures at 30, 40, 49, 57 and 64.
        std::string ann(12, ' ');
        ann += "Ann";
        // The figures follow from Ann's three hands: 23 + 26 + 29 = 78 play points, 3 × 240 + 78 =
        // 798 in total and 3 × 11 = 33 tricks. The line is filled up to the column before each
        // field, so the one at 30 starts at index 29; columns must ascend, or resize would cut off
        // text.
        for (auto [column, field] : {std::pair{30, "    3"}, {40, "   78"}, {49, "  798"}, {57, "   33"}, {64, "    3"}})
            ann.resize(size_t(column - 1), ' '), ann += field;
        // Makes the fixed indexes 0 to 3 below valid.
        QVERIFY(page.size() > 12);
        // The title starts at index 31 of its line, so what comes before that is the margin. A
        // missing title gives -1 - 31 = -32, which the next check catches.
        const int margin = int(page[0].indexOf("Tournament Results")) - 31;
        QVERIFY(margin >= 0);
        QCOMPARE(page[0].mid(margin + 31), want[0]);
        QCOMPARE(page[1].mid(margin + 12), want[1]);
        QCOMPARE(page[2].mid(margin + 40), want[2]);
        // Compared from the margin on, so the twelve blanks before the name count too.
        QCOMPARE(page[3].mid(margin), QString::fromStdString(ann));
        QVERIFY(page.join('\n').contains("Category Leaders"));
        QVERIFY(page.join('\n').contains("Play Points"));
    }

    void windowsInBothScreenModes_data() { qttest::addScreenModes(); }
    void windowsInBothScreenModes() {
        QFETCH(QString, mode);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        fake::TestProgram& t = shown.t;
        qtui::Display& display = shown.display;
        // Written after the start, when the players' folder exists, and before the results window
        // opens.
        writePlayers(t.folder);
        ui::FrmTournamentResults& f = t.p().frmTournamentResults;
        display.dispatch([&] { ShowTournamentResults(t.p()); });
        f.filTournamentName1.listIndex = 0;
        display.dispatch(f.filTournamentName1.onClick);
        display.dispatch(f.cmdShowResults.onClick);
        QCoreApplication::processEvents();
        qtui::FormView* view = display.viewOf(&f);
        QVERIFY(display.area()->rect().contains(view->window()->geometry()));
        saveShot(display, "results-multi-" + mode + ".png");
        // choose changes the model and the dispatch then runs the handler, the two halves of what
        // one click on the button does.
        f.optSinglePlayer.choose();
        display.dispatch(f.optSinglePlayer.onClick);
        f.filPlayersNames.listIndex = 1;
        display.dispatch(f.filPlayersNames.onClick);
        display.dispatch(f.cmdShowResults.onClick);
        QCoreApplication::processEvents();
        saveShot(display, "results-single-" + mode + ".png");
        // Closes the results before the score pad and players list are opened, so the last picture
        // is of the list without them.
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

QTEST_MAIN(TestTournamentWindows)
#include "test_tournament_windows.moc"
