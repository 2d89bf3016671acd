// Draws the program's icon with its own art at the sizes a desktop theme looks for:
// make_icons OUTDIR writes OUTDIR/hicolor/NxN/apps/corvella.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "qt/art/card_art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR\n");
        return 2;
    }
    // Run at build time, where there may be no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(size);
        QImage icon = corvella::qtui::art::aboutPicture(QSize(size, size), 1.0).toImage();
        if (!QDir().mkpath(dir) || icon.isNull() || !icon.save(dir + QStringLiteral("/corvella.png"))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
