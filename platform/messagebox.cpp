#include "messagebox.h"
#include "gamefiles.h"
#include "seam.h"

int MessageBox(QWidget* owner, const QString& text, unsigned style)
{
    const int answer = TheSeam().messageBox({owner, text, QString::fromLatin1(kAppTitle), style});
    // The user may have changed the game's files while asked.
    FolderHold::lookAgain();
    return answer;
}

int AppMessageBox(const QString& text, unsigned style)
{
    return MessageBox(nullptr, text, style);
}
