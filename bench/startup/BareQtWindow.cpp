// The yardstick for the program's start: the least a Qt program does to paint a main window,
// built and started the same way (scripts/measure-startup.py --baseline).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QTextEdit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.show();
    return application.exec();
}
