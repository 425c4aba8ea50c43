/*
 * Types Tab as text while Ctrl and Alt combinations still go to QTextEdit.
 */
#include "tabedit.h"

#include <QKeyEvent>

CTabEdit::CTabEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(false);
}

bool CTabEdit::focusNextPrevChild(bool)
{
    return false;
}

void CTabEdit::keyPressEvent(QKeyEvent* event)
{
    // Qt reports Shift+Tab as Key_Backtab, so both codes have to be tested.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}
