/*
 * Opens record editors and runs the dialogs that pick or rename records. The editor functions pack
 * index, parent and context values into an EditorLaunch and pass it to Launch, which tells the
 * user when no editor opens. The pickers and name functions hand the caller's value to a modal
 * dialog and write a result back only after OK. Names pass between buffers and dialogs as 8-bit
 * text or as 16-bit little-endian units, with the terminator included in what is written.
 */
#include "launchers.h"
#include "dlgmodifyname.h"
#include "dlgselectobject.h"

#include "gamedata/codepage.h"
#include "gamedata/globals.h"
#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The editor's word in the message of a missing one.
QString EditorWord(int kind)
{
    return kind == kEditorLocation ? QStringLiteral("location") : GetRecordNoun(kind);
}

// Without a generation the choice is left to LaunchEditor; callers that pass one fix it whatever
// game is loaded.
void Launch(int kind, const EditorLaunch& launch, std::optional<Generation> generation = {})
{
    if (!LaunchEditor(kind, launch, generation))
        MessageBox(launch.parent, FormatText(QStringLiteral("The %s editor is not available yet."), EditorWord(kind)),
                   MB_ICONINFORMATION);
}

// 16-bit little-endian text up to its terminator or limit characters.
QString ReadWideText(const uint8_t* buffer, int limit)
{
    QString text;
    // Only a unit with both bytes 0 ends the text: 0x41 0x00 is a plain A, and 0x41 0x01 is
    // U+0141. Without a terminator the read stops after 2 * limit bytes.
    for (int i = 0; i < limit && (buffer[2 * i] | buffer[2 * i + 1]) != 0; ++i)
        text += QChar(char16_t(buffer[2 * i] | buffer[2 * i + 1] << 8));
    return text;
}

// The text and its terminator as 16-bit little-endian units.
void WriteWideText(uint8_t* buffer, const QString& text)
{
    // The loop runs one step past the text to write the terminator, so the buffer needs 2 *
    // (length + 1) bytes; callers cut the text to their limit first.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char16_t unit = i < text.size() ? text[i].unicode() : u'\0';
        buffer[2 * i] = uint8_t(unit & 0xFF);
        buffer[2 * i + 1] = uint8_t(unit >> 8);
    }
}

} // namespace

void OpenItemEditor(int index, QWidget* parent)
{
    Launch(kRecordItem, {index, parent});
}

void OpenMonsterEditor(int index, QWidget* parent, int a, int b)
{
    Launch(kRecordMonster, {index, parent, {a, b, 0}});
}

void OpenLootEditor(int index, QWidget* parent, int a)
{
    Launch(kRecordLoot, {index, parent, {a, 0, 0}});
}

void OpenIncidentEditor(int index, QWidget* parent)
{
    Launch(kRecordIncident, {index, parent}, Generation::Wizardry67);
}

void OpenNpcEditor(int index, QWidget* parent, int page, int entry)
{
    Launch(kRecordNpc, {index, parent, {page, entry, 0}}, Generation::Wizardry8);
}

void OpenEncounterTableEditor(int index, QWidget* parent, int a)
{
    Launch(kRecordEncounterTable, {index, parent, {a, 0, 0}}, Generation::Wizardry8);
}

void OpenLocationEditor(int index, QWidget* parent, int page, int entry, int c)
{
    Launch(kEditorLocation, {index, parent, {page, entry, c}}, Generation::Wizardry8);
}

void OpenMissileEditor(int index, QWidget* parent)
{
    Launch(kRecordMissile, {index, parent}, Generation::Wizardry8);
}

void OpenSpellEditor(int index, QWidget* parent)
{
    Launch(kRecordSpellW8, {index, parent}, Generation::Wizardry8);
}

void OpenFactEditor(int index, QWidget* parent)
{
    Launch(kRecordFact, {index, parent}, Generation::Wizardry8);
}

int SelectRecord(QWidget* parent, int kind, bool showNone, int& index, const QString& caption)
{
    CDlgSelectObject dialog(parent, showNone);
    dialog.m_nKind = kind;
    dialog.m_nCurrentIndex = index;
    dialog.m_strCaption = caption;
    if (dialog.DoModal() != IDOK)
        return 0;
    index = dialog.m_nCurrentIndex;
    return 1;
}

int SelectRecordName(QWidget* parent, char* buffer, int size, int kind, bool showNone)
{
    CDlgSelectObject dialog(parent, showNone);
    dialog.m_nKind = kind;
    dialog.m_strCurrentName = AnsiToString(buffer, size);
    if (dialog.DoModal() != IDOK)
        return 0;
    // WideToAnsi returns 1 in every case, which serves here as the result for OK.
    return WideToAnsi(buffer, size, dialog.getSelectedName());
}

bool RecreateFromItem(QWidget* parent, uint8_t* item, int size)
{
    int source = 0;
    if (!SelectRecord(parent, kRecordItem, false, source))
        return false;
    const uint8_t* stored = GetWizData()->getItemRecord(source);
    if (!stored)
        return false;
    // The size must not exceed the stored record or the caller's buffer.
    std::copy(stored, stored + size, item);
    return true;
}

int WideToAnsi(char* buffer, int size, const QString& text)
{
    // There is no room even for a terminator, so the buffer is left alone and the result is still
    // 1.
    if (size <= 0)
        return 1;
    // One byte is kept for the terminator: with a size of 8, "Longsword" becomes "Longswo" and a
    // 0.
    const QByteArray bytes = StringToAnsi(text).left(size - 1);
    std::copy(bytes.begin(), bytes.end(), buffer);
    buffer[bytes.size()] = '\0';
    return 1;
}

int EditRecordName(QWidget* parent, uint8_t* buffer, int limit, NameEditMode mode, const QString& caption)
{
    CDlgModifyName dialog(parent);
    dialog.setCaption(caption);
    if (mode == NameEditMode::GameName) {
        const auto* name = reinterpret_cast<const char*>(buffer);
        // The length search stops at the limit, so a name that fills its field without a
        // terminator is not read past it.
        dialog.setGameName(QByteArray(name, qsizetype(qstrnlen(name, uint(limit)))), limit);
    } else {
        dialog.setText(ReadWideText(buffer, limit), limit);
    }
    if (dialog.DoModal() != IDOK)
        return 0;
    if (mode == NameEditMode::GameName) {
        const QByteArray name = dialog.gameName().left(limit);
        std::copy(name.begin(), name.end(), buffer);
        // A name of limit bytes has its terminator at index limit. Bytes after the terminator keep
        // their old contents.
        buffer[name.size()] = 0;
    } else {
        WriteWideText(buffer, dialog.getText().left(limit));
    }
    return 1;
}

bool EditLootName(QWidget* parent, int loot)
{
    // Room for the longest name and its terminator.
    std::array<uint8_t, 2 * (kLootNameLimit + 1)> buffer{};
    // The name is cut first because WriteWideText knows no limit: 56 characters and the terminator
    // fill the 114 bytes exactly.
    WriteWideText(buffer.data(), GetUserHelper()->getLootName(loot).left(kLootNameLimit));
    if (!EditRecordName(parent, buffer.data(), kLootNameLimit, NameEditMode::WideBuffer, {}))
        return false;
    GetUserHelper()->setLootName(loot, ReadWideText(buffer.data(), kLootNameLimit));
    return true;
}
