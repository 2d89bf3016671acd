// What the player waits for the first time the program sounds or prints, now that sound
// and printing load their modules then (qt/modules.h): the first card slap against the
// next ones, and the printer dialog's first showing against the next one. And how soon
// the sound answers: a recording cut short by a key or by the closing, a range finished
// after its end, an empty range.
//
//   first_use PROGRAM_FOLDER     run by bench/first_use.sh, which gives it a sound server
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "qt/modules.h"
#include "qt/qt_platform.h"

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

// How long `wave` takes to return from "Click on the meld screen" (about two seconds)
// once `cut` has run 300 ms into it.
double AfterCut(qtui::LazyWaveDevice& wave, const std::function<void()>& cut) {
    QElapsedTimer clock;
    QTimer::singleShot(300, [&] {
        clock.start();
        cut();
    });
    wave.play(65584, 87078);
    return Ms(clock);
}

void Responses(const QString& folder) {
    const std::string voice = (folder + "/Sound/cvlvoc08.Wav").toStdString();
    qtui::QtEventLoop events(nullptr);
    qtui::LazyWaveDevice wave(folder, &events);
    if (!wave.queryFormats() || !wave.open(voice)) return;
    QWidget window;
    window.resize(100, 100);
    window.show();
    const double key = AfterCut(wave, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
    });
    const double closed = AfterCut(wave, [&] { wave.close(); });
    wave.open(voice);
    QElapsedTimer clock;
    clock.start();
    wave.play(500, 500);
    const double empty = Ms(clock);
    wave.start(130748, 131595);  // a card slap, 77 ms
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600) QCoreApplication::processEvents();
    clock.restart();
    wave.finish();
    const double over = Ms(clock);
    std::printf("sound: a recording returns %.1f ms after a key, %.1f ms after the device closes; a range finished "
                "after its end %.1f ms (its grace for the device), an empty range %.3f ms\n",
                key, closed, over, empty);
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

    Responses(folder);

    qtui::LazyPrinter printer(folder);
    const double first = DialogUp(printer), later = (DialogUp(printer) + DialogUp(printer)) / 2;
    std::printf("print: the printer dialog was up after %.1f ms the first time, %.1f ms later: %.1f ms more for "
                "loading the print module\n",
                first, later, first - later);
    return 0;
}
