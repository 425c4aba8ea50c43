/*
 * Starts the Qt application, enters its event loop only when the editor initialises, and returns
 * what ExitInstance gives in either case.
 */
#include "editorapp.h"

#include "platform/gamefiles.h"
#include "platform/widgetplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    UseWidgetPlatform();
    CEditorApp editor(QApplication::arguments().mid(1));
    if (editor.InitInstance())
        QApplication::exec();
    return editor.ExitInstance();
}
