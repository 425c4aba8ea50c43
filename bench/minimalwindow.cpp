// The least a Qt program with one window does: the floor of the start-up benchmark.
#include "quitonfirstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QuitOnFirstPaint quit;
    application.installEventFilter(&quit);
    QWidget window;
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
