#pragma once

#include "platform/dialog.h"

#include <QByteArray>
#include <QString>

// The Modify name dialog: a record name as 8-bit game text (through the game
// language's character table) or as 16-bit text, within a length limit.
class CDlgModifyName : public Dialog {
public:
    explicit CDlgModifyName(QWidget* parent = nullptr);

    // The name widened through the character table; "/" and "=" stay as typed.
    void setGameName(const QByteArray& name, int limit);
    void setText(const QString& text, int limit);
    // An empty caption keeps "Modify name".
    void setCaption(const QString& caption) { m_strCaption = caption; }

    // After OK: the edited text, and in game-name mode its game bytes
    // (characters the table lacks are dropped).
    const QString& getText() const { return m_strText; }
    const QByteArray& gameName() const { return m_gameName; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QString m_strText;
    QString m_strCaption;
    QByteArray m_gameName;
    int m_nLimit = 0;
    bool m_bWide = false;
};
