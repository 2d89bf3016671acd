// What the player waits for the first time the program sounds or prints, now that sound
// and printing load their modules then (qt/modules.h): the first card slap against the
// next ones, and the printer dialog's first showing against the next one.
//
//   first_use PROGRAM_FOLDER     run by bench/first_use.sh, which gives it a sound server
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "qt/modules.h"

using namespace corvella;

namespace {

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The printer dialog, closed as soon as it is up; how long until it was up.
double DialogUp(qtui::LazyPrinter& printer) {
    QElapsedTimer clock;
    double up = -1;
    QTimer::singleShot(0, [&] {
        up = Ms(clock);
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    clock.start();
    printer.dialog(nullptr);
    return up;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_use PROGRAM_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    qtui::LazyWaveDevice wave(folder, nullptr);
    if (!wave.queryFormats() || !wave.open((folder + "/Sound/cvlvoc08.Wav").toStdString())) {
        std::printf("sound: no sound server or no sound module (%s)\n", wave.lastErrorText().c_str());
    } else {
        // The four card slaps of the voice file, each about 80 ms of sound.
        const int64_t slaps[5] = {130748, 131595, 132508, 133494, 134268};
        double first = 0, later = 0;
        for (int i = 0; i < 4; ++i) {
            QElapsedTimer clock;
            clock.start();
            if (!wave.play(slaps[i], slaps[i + 1])) std::printf("sound: %s\n", wave.lastErrorText().c_str());
            (i == 0 ? first : later) += Ms(clock);
        }
        later /= 3;
        std::printf("sound: the first card slap took %.1f ms, the next ones %.1f ms: %.1f ms more for loading the "
                    "sound module\n",
                    first, later, first - later);
    }

    qtui::LazyPrinter printer(folder);
    const double first = DialogUp(printer), later = (DialogUp(printer) + DialogUp(printer)) / 2;
    std::printf("print: the printer dialog was up after %.1f ms the first time, %.1f ms later: %.1f ms more for "
                "loading the print module\n",
                first, later, first - later);
    return 0;
}
