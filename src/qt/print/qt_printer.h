// The printer on Qt Print Support, the print module (libcorvella_print.so): one document
// a job, lines of text placed at character columns, and the printer dialog.
#pragma once

#include <QPrinter>
#include <memory>

#include "qt/module_api.h"

namespace corvella::qtui {

class QtPrinter : public PrintService {
public:
    QtPrinter();
    ~QtPrinter() override;
    bool beginDocument(const std::string& title) override;
    void printLine(const std::vector<std::pair<int, std::string>>& items) override;
    bool endDocument() override;
    bool dialog(QWidget* owner) override;
    // Made at the first print: the print system (and its plugin) costs time and memory
    // that a game without printing never needs.
    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> printer_;
    struct Job;
    std::unique_ptr<Job> job_;
};

}  // namespace corvella::qtui
