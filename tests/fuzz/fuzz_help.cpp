// The help file: any bytes become pages (never none for a file with text), and every
// page renders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "qt/help_window.h"

using namespace corvella::qtui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<HelpPage> pages = parseHelpFile(text);
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].id.isEmpty() || pages[i].title.isEmpty()) std::abort();
        if (renderHelpPage(pages, i).isEmpty()) std::abort();
    }
    if (!renderHelpPage(pages, int(pages.size())).isEmpty()) std::abort();
    return 0;
}
