// The yardstick for a click's repaint: the bare main window of bare_window.cpp with a
// card-sized widget in its middle that turns from the table's green to white and back on
// each press of the mouse, repainted as any Qt widget is (update()). Prints the
// "ready" lines bench/click_frame.cpp reads.
//
//   bare_click WIDTH HEIGHT ZOOM
// It ends when its input does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class Card : public QWidget {
public:
    using QWidget::QWidget;
    void sayReady() {
        const QPoint at = mapToGlobal(QPoint(0, 0));
        std::printf("ready %d %d %d %d %d %d\n", at.x() + width() / 2, at.y() + height() / 2, at.x(), at.y(), width(),
                    height());
        std::fflush(stdout);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), white_ ? QColor(255, 255, 255) : QColor(0, 128, 0));
    }
    void mousePressEvent(class QMouseEvent*) override {
        white_ = !white_;
        update();
        QTimer::singleShot(100, this, [this] { sayReady(); });
    }

private:
    bool white_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 1 ? std::atoi(argv[1]) : 1024, height = argc > 2 ? std::atoi(argv[2]) : 768;
    const double zoom = argc > 3 ? std::atof(argv[3]) : 1;
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    window.statusBar()->showMessage("Ready");
    auto* central = new QWidget;
    auto* card = new Card(central);
    card->resize(int(71 * zoom + 0.5), int(96 * zoom + 0.5));
    window.setCentralWidget(central);
    window.resize(width, height);
    window.show();
    QTimer::singleShot(300, card, [card, central] {
        card->move((central->width() - card->width()) / 2, (central->height() - card->height()) / 2);
        QTimer::singleShot(100, card, [card] { card->sayReady(); });
    });
    // Ends when its input does (click_frame closes it).
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char c;
        if (read(0, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
