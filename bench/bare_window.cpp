// The yardstick for start-up time and memory: a bare Qt Widgets main window with a menu
// bar, a status bar and two controls, built and started as the game is.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    window.statusBar()->showMessage("Ready");
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(new QLabel("A label"));
    layout->addWidget(new QPushButton("A button"));
    window.setCentralWidget(central);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
