#include "launchers.h"
#include "dlgmodifyname.h"

#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "platform/winconst.h"

#include <algorithm>

void OpenItemEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordItem, {index, parent});
}

void OpenMonsterEditor(int index, QWidget* parent, int a, int b)
{
    LaunchEditor(kRecordMonster, {index, parent, {a, b, 0}});
}

void OpenLootEditor(int index, QWidget* parent, int a)
{
    LaunchEditor(kRecordLoot, {index, parent, {a, 0, 0}});
}

void OpenIncidentEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordIncident, {index, parent});
}

void OpenNpcEditor(int index, QWidget* parent, int page, int entry)
{
    LaunchEditor(kRecordNpc, {index, parent, {page, entry, 0}});
}

void OpenEncounterTableEditor(int index, QWidget* parent, int a)
{
    LaunchEditor(kRecordEncounterTable, {index, parent, {a, 0, 0}});
}

void OpenMissileEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordMissile, {index, parent});
}

void OpenSpellEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordSpellW8, {index, parent});
}

void OpenFactEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordFact, {index, parent});
}

int EditRecordName(QWidget* parent, uint8_t* buffer, int limit, NameEditMode mode, const QString& caption)
{
    CDlgModifyName dialog(parent);
    dialog.setCaption(caption);
    if (mode == NameEditMode::GameName) {
        const auto* name = reinterpret_cast<const char*>(buffer);
        dialog.setGameName(QByteArray(name, qsizetype(qstrnlen(name, uint(limit)))), limit);
    } else {
        QString text;
        for (int i = 0; i < limit && (buffer[2 * i] | buffer[2 * i + 1]) != 0; ++i)
            text += QChar(char16_t(buffer[2 * i] | buffer[2 * i + 1] << 8));
        dialog.setText(text, limit);
    }
    if (dialog.DoModal() != IDOK)
        return 0;
    if (mode == NameEditMode::GameName) {
        const QByteArray name = dialog.gameName().left(limit);
        std::copy(name.begin(), name.end(), buffer);
        buffer[name.size()] = 0;
    } else {
        const QString text = dialog.getText().left(limit);
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const char16_t unit = i < text.size() ? text[i].unicode() : u'\0';
            buffer[2 * i] = uint8_t(unit & 0xFF);
            buffer[2 * i + 1] = uint8_t(unit >> 8);
        }
    }
    return 1;
}
