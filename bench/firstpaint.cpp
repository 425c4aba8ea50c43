// The program as it starts, ended after its first paint: the start-up benchmark runs it.
#include "quitonfirstpaint.h"

#include "app/editorapp.h"
#include "platform/widgetplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    UseWidgetPlatform();
    QuitOnFirstPaint quit;
    application.installEventFilter(&quit);
    CEditorApp editor(QApplication::arguments().mid(1));
    if (editor.InitInstance())
        QApplication::exec();
    return editor.ExitInstance();
}
