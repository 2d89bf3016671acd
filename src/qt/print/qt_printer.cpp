#include "qt/print/qt_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>

#include <algorithm>

namespace corvella::qtui {

struct QtPrinter::Job {
    QPainter painter;
    QFont font{"Liberation Mono", 10};
    int line = 0;
    int lineHeight = 0, charWidth = 0, pageLines = 0;
};

QtPrinter::QtPrinter() = default;
// Defined here, where Job is complete. `job_` is declared after `printer_` and so goes first: a
// painter must not outlive its device.
QtPrinter::~QtPrinter() = default;

QPrinter& QtPrinter::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool QtPrinter::beginDocument(const std::string& title) {
    printer().setDocName(QString::fromStdString(title));
    job_ = std::make_unique<Job>();
    if (!job_->painter.begin(printer_.get())) {
        // Without a job, `printLine` and `endDocument` do nothing.
        job_.reset();
        return false;
    }
    job_->font.setStyleHint(QFont::TypeWriter);
    job_->painter.setFont(job_->font);
    // Measured for the printer, whose pixels are far finer than the screen's.
    QFontMetrics fm(job_->font, printer_.get());
    job_->lineHeight = fm.lineSpacing();
    job_->charWidth = fm.horizontalAdvance('M');
    job_->pageLines = std::max(1, int(printer_->pageLayout().paintRectPixels(printer_->resolution()).height() /
                                      std::max(1, job_->lineHeight)));
    return true;
}

void QtPrinter::printLine(const std::vector<std::pair<int, std::string>>& items) {
    if (!job_) return;
    // The page turns only when another line comes, so a text that just fills a page leaves no
    // blank one.
    if (job_->line >= job_->pageLines) {
        printer_->newPage();
        job_->line = 0;
    }
    const int y = job_->line * job_->lineHeight + job_->lineHeight;
    // Columns count from 1: column 5 starts four widths in, and 0 or less falls on column 1.
    for (const auto& [column, text] : items)
        job_->painter.drawText((std::max(1, column) - 1) * job_->charWidth, y, QString::fromStdString(text));
    ++job_->line;
}

bool QtPrinter::endDocument() {
    if (!job_) return false;
    bool ok = job_->painter.end();
    job_.reset();
    return ok;
}

bool QtPrinter::dialog(QWidget* owner) {
    QPrintDialog dlg(&printer(), owner);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace corvella::qtui

// The module's entry point: the printer, for the program's LazyPrinter.
CORVELLA_MODULE_INTERFACE()

extern "C" Q_DECL_EXPORT corvella::qtui::PrintService* corvella_make_print_service() {
    return new corvella::qtui::QtPrinter;
}
