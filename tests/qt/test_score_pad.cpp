// The score pad on screen and on paper: the view of its grid, and the score sheet
// through the Qt printer into a PDF that reads back in its character columns.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "qt/shots.h"

#include "fakes/fake_platform.h"
#include "qt/control_widgets.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/pdf_page.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "qt/scripted_user.h"
#include "qt/shown_program.h"
#include "scoring/score_pad.h"
#include "scoring/scoring.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
using qttest::saveShot;

namespace {

// A made bid of 300 for players 1 and 3 (280 meld, 20 points); 2 and 4 keep 130.
// Every third hand players 1 and 3 are set instead.
void scoreHands(Program& p, int hands) {
    GameState& g = p.g;
    for (int n = 1; n <= hands; ++n) {
        // Hands 3, 6, 9 and 12 of twelve are set.
        const bool set = n % 3 == 0;
        g.HighBidder = 1;
        // A set hand bids 350 against 280 meld and 5 + 5 points, which is 290 and falls short. A
        // made hand has 280 + 12 + 8 = 300, exactly the bid.
        g.PlayerBid = {{i16(set ? 350 : 300), 0, 0, 0}};
        g.PlayerMeld = {{200, 0, 80, 100}};
        // The four figures add up to 50 in both cases; what players 1 and 3 lose in a set hand
        // goes to player 4, who has 30 instead of 20.
        g.PlayPoints = {{i16(set ? 5 : 12), 10, i16(set ? 5 : 8), i16(set ? 30 : 20)}};
        ui::Grid& stats = p.frmPlayScreen.Grid1;
        // Rows 1 to 4 get 3, 4, 5 and 6. They are written again for each hand, before ScoreHand
        // runs, so no hand depends on what the one before left in the grid.
        for (int pl = 1; pl <= 4; ++pl) stats.cell(pl, 2) = std::to_string(pl + 2);
        ScoreHand(p);
    }
}

}  // namespace

class TestScorePad : public QObject {
    Q_OBJECT
private slots:
    // Works on a bare form without a display, since the first row to draw follows from the grid
    // and a height.
    void rowsScrollToKeepTheNewestHandInSight() {
        ui::FrmScorePad pad;
        ui::Grid& g = pad.grdScorePad;
        const int height = g.rect.height;
        // An empty pad starts at row 1, not 0, because row 0 is the heading and does not scroll.
        QCOMPARE(qtui::FirstScrollRow(g, height), 1);
        for (int n = 1; n <= 19; ++n) g.cell(n, 0) = std::to_string(n);
        QCOMPARE(qtui::FirstScrollRow(g, height), 1);  // twenty rows fit
        for (int n = 20; n <= 25; ++n) {
            // Rows 1 to 19 could be written at once, but from 20 on the row has to be appended
            // before its cell is filled.
            g.appendRow(" ");
            g.cell(n, 0) = std::to_string(n);
        }
        const int first = qtui::FirstScrollRow(g, height);
        // Twenty rows fit and the heading takes one, which leaves 19 hands: 25 - 19 + 1 = 7.
        QCOMPARE(first, 7);  // hands 7..25 under the heading row
    }

    void padIsShownWhereAndAsTheModelSays_data() { qttest::addScreenModes(); }
    void padIsShownWhereAndAsTheModelSays() {
        QFETCH(QString, mode);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        fake::TestProgram& t = shown.t;
        qtui::Display& display = shown.display;
        t.g().RegularGame = True;
        scoreHands(t.p(), 12);
        ShowScorePad(t.p());
        display.sync();
        QCoreApplication::processEvents();
        qtui::FormView* view = display.viewOf(&t.p().frmScorePad);
        QVERIFY(view->window()->isVisible());
        QCOMPARE(view->client()->size(), QSize(t.p().frmScorePad.rect.width, t.p().frmScorePad.rect.height));
        const QRect frame = view->window()->geometry();
        QCOMPARE(frame.left(), t.p().frmScorePad.rect.left);
        QCOMPARE(frame.top(), t.p().frmScorePad.rect.top);
        QVERIFY(display.area()->rect().contains(frame));
        // The grid widget has no meta-object of its own: find it by its class.
        std::vector<qtui::GridWidget*> grids;
        for (QWidget* w : view->client()->findChildren<QWidget*>())
            if (auto* g = dynamic_cast<qtui::GridWidget*>(w)) grids.push_back(g);
        QCOMPARE(int(grids.size()), 1);
        const ui::Grid& model = t.p().frmScorePad.grdScorePad;
        QCOMPARE(grids[0]->geometry(), QRect(model.rect.left, model.rect.top, model.rect.width, model.rect.height));
        QLabel* team13 = nullptr;
        for (QLabel* l : view->client()->findChildren<QLabel*>())
            if (l->text() == "Players 1 & 3") team13 = l;
        QVERIFY(team13);
        saveShot(display, "score-pad-" + mode + ".png");

        // Moved by the user and closed with its close box, it opens where he put it.
        view->window()->move(frame.topLeft() + QPoint(150, -40));
        view->window()->close();
        display.sync();
        QVERIFY(!view->window()->isVisible());
        display.dispatch([&t] { ShowScorePad(t.p()); });
        QCoreApplication::processEvents();
        QCOMPARE(view->window()->pos(), frame.topLeft() + QPoint(150, -40));
        QCOMPARE(t.p().settings.padLeft, frame.left() + 150);
    }

    // Two programs score the same hands, one on the PDF printer and one on a fake that keeps the
    // lines. The fake's lines say what the page should hold, so the sheet's layout is not repeated
    // here.
    void scoreSheetPrintsToPdfInItsColumns() {
        if (qttest::pdftotext().isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        qtui::QtPrinter printer;
        const QString pdf = dir.filePath("sheet.pdf");
        qttest::printToPdf(printer, pdf);

        fake::TestProgram t;
        fake::Printer lines;  // the same sheet as lines, to compare with the page
        // Both programs take the same services except for the printer, and each has its own game
        // state, so the second run does not add to the first one's scores.
        Program onPaper(platform::Services{t.screen, t.dialogs, t.events, printer, t.wave, t.help, t.random}, t.folder);
        Program asLines(platform::Services{t.screen, t.dialogs, t.events, lines, t.wave, t.help, t.random}, t.folder);
        for (Program* p : {&onPaper, &asLines}) {
            scoreHands(*p, 12);
            PrintScoreSheet(*p);
        }
        QVERIFY(QFile::exists(pdf));
        QStringList page;
        qttest::readPdfLines(pdf, page);
        // A failed check inside readPdfLines leaves just that helper, so the slot has to stop by
        // itself.
        if (QTest::currentTestFailed()) return;
        // Every printed text line is on the page with its columns; the page's left margin
        // is the one difference, the same for every line.
        QStringList expected;
        for (const auto& items : lines.lines) {
            std::string s;
            for (const auto& [column, text] : items) {
                // Columns count from 1: an item at column 31 starts at index 30. The line is
                // padded but never cut, and without the padding replace would throw for a position
                // past the end.
                if (s.size() < size_t(column - 1)) s.resize(size_t(column - 1), ' ');
                s.replace(size_t(column - 1), text.size(), text);
            }
            // Lines without text are left out, so that the line counts agree.
            if (s.find_first_not_of(' ') != std::string::npos) expected << QString::fromStdString(s);
        }
        QCOMPARE(page.size(), expected.size());
        int margin = -1;
        for (int i = 0; i < expected.size(); ++i) {
            const int wantLead = int(expected[i].indexOf(QRegularExpression("[^ ]")));
            const int gotLead = int(page[i].indexOf(QRegularExpression("[^ ]")));
            // The first line sets the margin and the others must keep it. If its text starts at 34
            // on the page and 30 in the model, the margin is 4, and a later line shifted by 5
            // fails.
            if (i == 0) margin = gotLead - wantLead;
            QVERIFY(margin >= 0);
            QCOMPARE(page[i], QString(margin, ' ') + expected[i]);
        }
        const QString sheet = page.join('\n');
        QVERIFY(sheet.contains("Pinochle Score Sheet"));
        // The -350 comes from the set hands, which bid 350.
        QVERIFY(sheet.contains("Yes    -350"));
    }

    // The user picks "Print to File (PDF)" in the printer dialog and names the file.
    void printerDialogPrintsToAPdfFile() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("chosen.pdf");
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([]() -> QWidget* { return nullptr; }, printer);
        bool sawPdfChoice = false;
        qttest::ScriptedUser user("the printer dialog to print to a PDF file", [&](QWidget* w) {
            auto* dlg = qobject_cast<QPrintDialog*>(w);
            if (!dlg) return false;
            for (QComboBox* box : dlg->findChildren<QComboBox*>()) {
                const int i = box->findText("PDF", Qt::MatchContains);
                if (i < 0) continue;
                box->setCurrentIndex(i);
                sawPdfChoice = true;
            }
            for (QLineEdit* edit : dlg->findChildren<QLineEdit*>())
                if (edit->objectName() == "filename") edit->setText(pdf);
            dlg->accept();
            return true;
        });
        QVERIFY(dialogs.printerDialog());
        QVERIFY(sawPdfChoice);
        QCOMPARE(printer.printer().outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.printer().outputFileName(), pdf);
        QVERIFY(printer.beginDocument("Pinochle Score Sheet"));
        printer.printLine({{31, "Pinochle Score Sheet"}});
        QVERIFY(printer.endDocument());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
    }
};

QTEST_MAIN(TestScorePad)
#include "test_score_pad.moc"
