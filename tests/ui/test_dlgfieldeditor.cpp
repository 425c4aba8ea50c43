#include "gamedata/recordkinds.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "ui/dlgfieldeditor.h"
#include "uitest.h"
#include "w8.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

enum : int { kOrder = 1001, kSorted = 1002, kName = 1003, kFlag = 1004, kApply = 1222, kDiscard = 1224 };

const DialogTemplate kTemplate{
    905,
    "Fields",
    240,
    100,
    {
        {kOrder, ControlKind::ComboList, "", 5, 5, 100, 80},
        {kSorted, ControlKind::ComboList, "", 110, 5, 100, 80, CS_SORT},
        {kName, ControlKind::Edit, "", 5, 25, 100, 14, CS_READONLY},
        {kFlag, ControlKind::CheckBox, "Flag", 5, 45, 100, 12},
        {kApply, ControlKind::PushButton, "&Apply", 5, 80, 40, 14},
        {kDiscard, ControlKind::PushButton, "&Discard", 50, 80, 40, 14},
    },
};

// A fact's quest-like byte; an encounter table's first byte, which the game does not read.
constexpr RecordField kQuestLike{54, FieldType::U8};
constexpr RecordField kFirstByte{0, FieldType::U8};

// An editor that is nothing but its kind, its choosers and two rows.
class FieldEditor : public CDlgFieldEditor {
public:
    FieldEditor(int kind, const RecordCombos& combos, const RecordField& flag)
        : CDlgFieldEditor(kTemplate, nullptr, kind, {combos, 0, kApply, kDiscard}, Rows(kind, flag))
    {
        m_bModal = true;
    }

    using CDlgRecordEditor::isModified;
    int record() const { return m_nRecord; }
    const std::vector<uint8_t>& copy() const { return m_record; }

private:
    static std::vector<Binding> Rows(int kind, const RecordField& flag)
    {
        return {Text(kName, [kind](const uint8_t* record) { return ReadRecordName(record, kind); }),
                Check(kFlag, BoundValue::Field(flag))};
    }
};

class FieldEditorTest : public LoadedGameTest {
protected:
    FieldEditorTest()
    {
        fixtures::W8Installation game(path("w8"));
        game.write();
        start(game.folder());
    }

    static void click(FieldEditor& editor, int id) { editor.item<QAbstractButton>(id)->click(); }
};

// The working copy comes from the stored record and goes back through the
// kind's store only on Apply; Discard shows the stored record again.
TEST_F(FieldEditorTest, TheCopyIsTheStoredRecordAndApplyStoresItThroughTheKind)
{
    FieldEditor editor(kRecordFact, {kOrder, kSorted}, kQuestLike);
    editor.Create();
    EXPECT_EQ(editor.item<QComboBox>(kOrder)->count(), fixtures::W8Installation::kFactCount);
    EXPECT_EQ(editor.item<QComboBox>(kSorted)->currentText(), "FACT 0");
    EXPECT_EQ(editor.GetDlgItemText(kName), "FACT 0");
    const int stored = data->getFactRecord(0)[54];
    EXPECT_FALSE(editor.isModified());

    click(editor, kFlag);
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(data->getFactRecord(0)[54], stored) << "nothing is stored before Apply";
    EXPECT_FALSE(data->isModified(GameFile::Facts));
    editor.sendCommand(kDiscard);
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.copy()[54], stored);

    click(editor, kFlag);
    editor.sendCommand(kApply);
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(data->getFactRecord(0)[54] != 0, stored == 0);
    EXPECT_TRUE(data->isModified(GameFile::Facts));

    click(editor, kFlag);
    seam.answerMessage(IDCANCEL);
    editor.sendCommand(IDCANCEL);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages()[0], "You have made changes to current fact. Save them to memory?");
}

// An editor with the sorted chooser alone; a record as long as its entries
// make it is copied and stored whole, its byte 0 a field like the others.
TEST_F(FieldEditorTest, ARecordOfItsOwnLengthIsCopiedAndStoredWhole)
{
    FieldEditor editor(kRecordEncounterTable, {0, kSorted}, kFirstByte);
    editor.Create();
    EXPECT_EQ(editor.GetDlgItemText(kName), "Encounter 0");
    ChooseComboEntry(editor.item<QComboBox>(kSorted), 2); // "Encounter 2"
    ASSERT_EQ(editor.record(), 2);
    const int entries = fixtures::W8Installation::kEncounterEntries[2];
    EXPECT_EQ(editor.copy().size(), std::size_t(265 + 69 * entries));

    const uint8_t first = data->getEncounterTable(2)[0];
    click(editor, kFlag);
    editor.sendCommand(kApply);
    EXPECT_FALSE(editor.isModified());
    const uint8_t* table = data->getEncounterTable(2);
    EXPECT_EQ(table[0] != 0, first == 0);
    EXPECT_EQ(std::vector<uint8_t>(table, table + editor.copy().size()), editor.copy());
    EXPECT_TRUE(data->isModified(GameFile::EncounterTables));
}

} // namespace
