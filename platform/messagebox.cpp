#include "messagebox.h"
#include "seam.h"

int MessageBox(QWidget* owner, const QString& text, unsigned style)
{
    return TheSeam().messageBox({owner, text, QString::fromLatin1(kAppTitle), style});
}

int AppMessageBox(const QString& text, unsigned style)
{
    return MessageBox(nullptr, text, style);
}
