/*
 * Drives the Wizardry 8 item editor through its own controls and checks which bytes of the item
 * records change. A test patches the installation held in memory, then open() writes it to disk,
 * loads it and creates the editor on one item. Edits reach the loaded record with Apply, and
 * changes() compares that record with the bytes as they were written. Message boxes and modal
 * dialogs are answered by the seam, so an answer has to be queued before the command that asks for
 * it.
 */
#include "demo.h"
#include "editors8/dlgitemeditorw8.h"
#include "editors8/editors8.h"
#include "gamedata/globals.h"
#include "gamedata/locationfile.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "locations.h"
#include "platform/dialog.h"
#include "platform/updown.h"
#include "platform/winconst.h"
#include "resources/ids.h"
#include "resources/ids_editors8.h"
#include "ui/extlistctrl.h"
#include "ui/launchers.h"
#include "uitest.h"
#include "w8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using fixtures::W8Installation;
constexpr int kItemSize = W8Installation::kItemSize;
constexpr int kItemCount = W8Installation::kItemCount;

// The Wizardry 8 item record as the game lays it out.
constexpr int kType = 62, kAppearance = 63, kFlags = 65, kDamageModifier = 74, kRaces = 120, kGenders = 124,
              kReqAttribute1 = 125, kBonusSwings = 173, kBonusSkill = 177;

// Two images of each item make the comparisons work: game keeps the bytes handed to the loader,
// and data holds the live records that the editor stores into. A test that patches game after
// open() changes only the first of them.
class ItemEditorW8Test : public LoadedGameTest {
protected:
    // Runs before the test body, so a test's own put() wins over these neutral values.
    ItemEditorW8Test() { noModifiers(); }
    // The editor goes before the members and the base class are torn down. A test that never
    // opened one leaves the pointer null, and deleting null does nothing.
    ~ItemEditorW8Test() override { delete editor; }

    // Item n's bytes from the offset on, in the installation as it will be written.
    void put(int n, int offset, const QByteArray& bytes)
    {
        // The records follow a 4-byte lead, so put(1, kType, ...) writes at 4 + kItemSize + 62. As
        // many bytes are replaced as are given, which keeps the file's length and the place of
        // every later record.
        game->file(game->data, "databases\\items.dbs").replace(4 + n * kItemSize + offset, bytes.size(), bytes);
    }
    // No item names a skill or attribute, with values in range, so that showing them changes nothing.
    void noModifiers()
    {
        // Each offset starts a pair of an index byte and a value byte, set here to 0xFF for none
        // and to 0. The explicit length of 2 is needed because the second byte is a zero, where a
        // plain C string would end.
        for (int n = 0; n < kItemCount; ++n)
            for (const int index : {125, 127, 129, 131, 177, 179, 201})
                put(n, index, QByteArray("\xFF\x00", 2));
    }
    // Reads the installation in memory, not the file on disk, so nothing the editor does can alter
    // the result.
    QByteArray written(int n) const
    {
        return game->file(game->data, "databases\\items.dbs").mid(4 + n * kItemSize, kItemSize);
    }
    // The bytes are copied, so a snapshot taken before a command stays as it was when the record
    // changes.
    QByteArray stored(int n) const
    {
        return QByteArray(reinterpret_cast<const char*>(data->getItemRecord(n)), kItemSize);
    }
    // The offsets of item n whose stored bytes differ from the file as written, with their values.
    std::vector<std::pair<int, int>> changes(int n) const
    {
        std::vector<std::pair<int, int>> differing;
        const QByteArray before = written(n), now = stored(n);
        // Pairs come out in ascending offset, and expected lists must be in that order too. The
        // cast to uint8_t makes a byte such as 0xFF compare as 255 where char is signed and would
        // give -1.
        for (int i = 0; i < kItemSize; ++i)
            if (before[i] != now[i])
                differing.emplace_back(i, uint8_t(now[i]));
        return differing;
    }

    // Writes the installation, starts the data on it and opens the editor on item n.
    void open(int n)
    {
        // The order matters: startData() loads from the folder that write() fills, and the editor
        // needs the loaded records.
        game->write();
        startData();
        openEditor(n);
    }
    void startData() { start(game->folder()); }
    void openEditor(int n)
    {
        // The fixture owns this object through a plain pointer. Opening a second editor without
        // deleting the first would lose it.
        editor = new CDlgItemEditorW8;
        editor->m_bModal = true;
        editor->m_nRecord = n;
        editor->Create();
    }

    QString shown(int id) const { return editor->GetDlgItemText(id); }
    // The result is null when the control is not of type T, which the flag test uses to tell a
    // combo from a check box.
    template <class T> T* control(int id) const { return editor->item<T>(id); }
    void choose(int id, int index) { ChooseComboEntry(control<QComboBox>(id), index); }
    void apply() { control<QPushButton>(IDC_W8ITEM_APPLY)->click(); }

    using Changes = std::vector<std::pair<int, int>>;

    // Every control shown lies inside the editor and over no other.
    void expectControlsApart() const
    {
        // Collects direct children that carry a control number. A widget without that property
        // yields 0 and is passed over. The editor must be visible, since Qt reports the children
        // of a hidden window as not visible and the list would then be empty.
        QList<QWidget*> shownControls;
        for (QWidget* child : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow() && child->property("controlId").toInt() > 0)
                shownControls << child;
        for (QWidget* child : shownControls) {
            const int id = child->property("controlId").toInt();
            EXPECT_TRUE(editor->rect().contains(child->geometry())) << id;
            // Each pair is met twice, once from either side, so one overlap gives two failures.
            // Controls that merely touch are fine, because QRect::intersects needs a shared pixel.
            for (QWidget* other : shownControls) {
                if (other != child) {
                    EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                        << id << " overlaps " << other->property("controlId").toInt();
                }
            }
        }
    }

    // Built before the constructor body runs, which noModifiers() needs. A pointer lets a test put
    // a fresh installation in its place.
    std::unique_ptr<W8Installation> game = std::make_unique<W8Installation>(gameFolder());
    CDlgItemEditorW8* editor = nullptr;
};

TEST_F(ItemEditorW8Test, TheItemLauncherRunsThisEditorModallyOnTheItem)
{
    // open() is not used here, since the launcher has to create the editor itself. The fixture's
    // editor pointer stays null.
    game->write();
    startData();
    RegisterEditors8();
    QString index;
    // The text is read while the dialog exists, and IDCANCEL then ends it, so OpenItemEditor()
    // returns.
    seam.answerModal(IDD_ITEM_EDITOR_W8, [&index](QDialog& shown) {
        index = static_cast<Dialog&>(shown).GetDlgItemText(IDC_W8ITEM_INDEX);
        return IDCANCEL;
    });
    OpenItemEditor(3, nullptr);
    EXPECT_EQ(index, "3");
    EXPECT_EQ(windows.windowCount(), 0) << "a modal editor is no modeless window";
    // Puts an empty launcher in place of the item editor's, so that this registration does not
    // outlast the test.
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry8, {});
}

TEST_F(ItemEditorW8Test, FindPrevOnItemZeroReportsItemNotFoundAtOnce)
{
    // Nothing lies before item 0, so the backward search ends with the message and does not wrap
    // round to the last item.
    open(0);
    seam.answerMessage(IDOK);
    editor->sendCommand(IDC_W8ITEM_FIND_PREV);
    ASSERT_EQ(seam.messages(), QStringList{"Item not found."});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(control<QComboBox>(IDC_W8ITEM_BY_INDEX)->currentIndex(), 0);
    editor->sendCommand(IDC_W8ITEM_FIND_NEXT);
    EXPECT_EQ(shown(IDC_W8ITEM_NAME), "Item 1") << "an empty mask matches the next item";
    // The mask matches inside a name: "em 3" finds "Item 3" although the name does not begin with
    // it.
    editor->SetDlgItemText(IDC_W8ITEM_NAME_MASK, "em 3");
    editor->sendCommand(IDC_W8ITEM_FIND);
    EXPECT_EQ(shown(IDC_W8ITEM_INDEX), "3");
    EXPECT_EQ(control<QComboBox>(IDC_W8ITEM_BY_NAME)->currentText(), "Item 3");
}

// The flag byte holds six flags: each control changes its own bit only.
TEST_F(ItemEditorW8Test, TheFlagControlsChangeOnlyTheirOwnBitsOfByte65)
{
    // Before and after differ by one bit in each row, for example 0x93 and 0x97 by 0x04. Bit 7 is
    // set throughout, so a control that rebuilt the byte from its own state would be caught. In
    // the last row the box starts ticked because bit 0 is clear; the click unticks it and sets the
    // bit.
    const struct {
        int id;
        int before, after;
    } cases[] = {
        {IDC_W8ITEM_HANDS, 0x93, 0x97},           // "2H": bit 2
        {IDC_W8ITEM_PRIMARY, 0x93, 0x9B},         // "P/S": bit 3
        {IDC_W8ITEM_CRITICAL, 0x91, 0x93},        // bit 1
        {IDC_W8ITEM_PERSISTS_IN_NPC, 0x83, 0x93}, // bit 4
        {IDC_W8ITEM_NEED_TO_ASSAY, 0x92, 0x93},   // ticked while bit 0 is clear
    };
    for (const auto& [id, before, after] : cases) {
        SCOPED_TRACE(id);
        // Each row starts from a fresh installation. The old editor goes before its data is
        // reloaded, and the null pointer keeps the destructor from deleting it twice.
        // noModifiers() must run again, because the constructor patched the installation that is
        // now replaced.
        delete editor;
        editor = nullptr;
        game = std::make_unique<W8Installation>(gameFolder());
        noModifiers();
        put(1, kType, QByteArray(1, '\0'));
        // The byte is set before loading, so the control opens in the state that this row expects
        // to change.
        put(1, kFlags, QByteArray(1, char(before)));
        open(1);
        if (control<QComboBox>(id))
            choose(id, 1);
        else
            control<QCheckBox>(id)->click();
        apply();
        // An exact list with one entry also proves that no other byte of the record moved.
        EXPECT_EQ(changes(1), Changes({{kFlags, after}}));
    }
}

// The record holds tenths, so 12 is shown as 120%. An entry of 125 is cut to 12, which leaves the
// record as it was, while 250 gives 25. Both values fit the low byte of the 16-bit field, so a
// single offset changes.
TEST_F(ItemEditorW8Test, ALaunchersDamageBonusIsShownAndChangedInPercent)
{
    put(2, kType, QByteArray(1, '\3'));
    put(2, kDamageModifier, fixtures::U16(12));
    open(2);
    EXPECT_EQ(shown(IDC_W8ITEM_DAMAGE), "Damage: +120%");
    QString startedAt;
    AnswerModifyNumber(seam, "125", &startedAt);
    editor->sendCommand(IDC_W8ITEM_CHANGE_DAMAGE);
    EXPECT_EQ(startedAt, "120");
    apply();
    EXPECT_EQ(changes(2), Changes{}) << "125% is stored as 12 tenths";
    AnswerModifyNumber(seam, "250");
    editor->sendCommand(IDC_W8ITEM_CHANGE_DAMAGE);
    apply();
    EXPECT_EQ(changes(2), Changes({{kDamageModifier, 25}}));
    EXPECT_EQ(shown(IDC_W8ITEM_DAMAGE), "Damage: +250%");
}

TEST_F(ItemEditorW8Test, SwapOffersTheItemsFromOneAndExchangesTheRecordsAndBothChoosers)
{
    open(0);
    // Both records are copied before the swap, as the live ones are about to trade places.
    const QByteArray first = stored(0), third = stored(3);
    QString startedAt;
    seam.answerModal(IDD_MODIFY_NUMBER, [&startedAt](QDialog& shownDialog) {
        auto& dialog = static_cast<Dialog&>(shownDialog);
        auto* edit = dialog.item<QLineEdit>(IDC_EDIT_NUMBER);
        startedAt = edit->text();
        edit->setText("0");
        // The field corrects its text as soon as it is set, before OK. The range runs from 1 to
        // kItemCount - 1, so both 0 and kItemCount are pulled back to the nearest end.
        EXPECT_EQ(edit->text(), "1") << "item 0 is no partner";
        edit->setText(QString::number(kItemCount));
        EXPECT_EQ(edit->text(), QString::number(kItemCount - 1));
        edit->setText("3");
        dialog.sendCommand(IDOK);
        return shownDialog.result();
    });
    // Answers the confirmation that follows the number dialog. Its style makes the second button,
    // No, the default.
    seam.answerMessage(IDYES);
    editor->sendCommand(IDC_W8ITEM_SWAP);
    EXPECT_EQ(startedAt, "1") << "item 0, the current one, raised to the range";
    ASSERT_EQ(seam.messages(), QStringList{"Do you really want to swap item Item 0 {id 0} with item Item 3 {id 3}?"});
    EXPECT_EQ(seam.asked().back().style, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(stored(0), third);
    EXPECT_EQ(stored(3), first);
    auto* byIndex = control<QComboBox>(IDC_W8ITEM_BY_INDEX);
    EXPECT_EQ(byIndex->itemText(0), "Item 3");
    EXPECT_EQ(byIndex->itemText(3), "Item 0");
    // The editor follows its item to the new place: item 0 was open, and after the swap the same
    // item is shown as number 3.
    EXPECT_EQ(byIndex->currentIndex(), 3);
    auto* byName = control<QComboBox>(IDC_W8ITEM_BY_NAME);
    EXPECT_EQ(byName->currentText(), "Item 0");
    EXPECT_EQ(byName->currentData().toInt(), 3);
    // Entries of the name chooser carry the record number as their data, so that number has to
    // change along with the swap. The entry is looked up by text, so the check does not depend on
    // its position.
    EXPECT_EQ(byName->itemData(byName->findText("Item 3")).toInt(), 0);
    EXPECT_EQ(shown(IDC_W8ITEM_INDEX), "3");
}

TEST_F(ItemEditorW8Test, SwapAsksAboutChangesNotAppliedAndCancelKeepsThem)
{
    put(1, kFlags, QByteArray(1, '\0'));
    open(1);
    // Leaves a pending change in the working copy, which the swap must ask about before it moves
    // any record.
    control<QCheckBox>(IDC_W8ITEM_CRITICAL)->click();
    AnswerModifyNumber(seam, "2");
    // Yes confirms the swap and Cancel answers the question about saving. The order of the answers
    // is the order of the questions.
    seam.answerMessage(IDYES).answerMessage(IDCANCEL);
    editor->sendCommand(IDC_W8ITEM_SWAP);
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages()[1], "You have made changes to current item. Save them to memory?");
    EXPECT_EQ(shown(IDC_W8ITEM_INDEX), "1");
    EXPECT_TRUE(editor->isModified());
    EXPECT_TRUE(changes(2).empty()) << "nothing was swapped";
    // The click from before is still pending, so the same two questions come again. This time the
    // change is saved first.
    AnswerModifyNumber(seam, "2");
    seam.answerMessage(IDYES).answerMessage(IDYES);
    editor->sendCommand(IDC_W8ITEM_SWAP);
    // The expected record is item 1 as written, with bit 1 set in its zeroed flag byte. It is
    // looked for at number 2, where the swap puts it.
    EXPECT_EQ(stored(2), [&] {
        QByteArray applied = written(1);
        applied[kFlags] = 0x02;
        return applied;
    }()) << "the change was applied, then moved with the item";
}

// Fields wider than what the editor changes keep their other bytes.
TEST_F(ItemEditorW8Test, WiderFieldsKeepTheirOtherBytes)
{
    put(4, kType, QByteArray(1, '\0'));
    // Only the first byte is shown and spun, from 5 to 6. The 0x7A beside it must survive, as must
    // the upper two race bytes and the high bits of the gender byte below.
    put(4, kAppearance, QByteArray("\x05\x7A", 2));
    put(4, kRaces, QByteArray("\x00\x00\x5A\xA5", 4));
    put(4, kGenders, QByteArray("\xF0", 1));
    // A signed 32-bit value of 1. Three steps down give -2, stored low byte first as FE FF FF FF,
    // so all four bytes appear among the changes.
    put(4, kBonusSwings, QByteArray("\x01\x00\x00\x00", 4));
    open(4);
    EXPECT_EQ(shown(IDC_W8ITEM_APPEARANCE), "5");
    control<UpDownControl>(IDC_W8ITEM_SPIN_APPEARANCE)->pressUp();
    auto* races = control<CExtListCtrl>(IDC_W8ITEM_RACES);
    // Item views take mouse events on their viewport, so the click goes there, onto the check box
    // of row 1. That row stands for bit 1, hence 0x02.
    QTest::mouseClick(races->viewport(), Qt::LeftButton, {}, races->stateImageRect(1).center());
    control<QCheckBox>(IDC_W8ITEM_FEMALE)->click();
    EXPECT_EQ(shown(IDC_W8ITEM_BONUS_SWINGS), "+1");
    for (int i = 0; i < 3; ++i)
        control<UpDownControl>(IDC_W8ITEM_SPIN_BONUS_SWINGS)->pressDown();
    EXPECT_EQ(shown(IDC_W8ITEM_BONUS_SWINGS), "-2");
    apply();
    EXPECT_EQ(changes(4), Changes({{kAppearance, 6},
                                   {kRaces, 0x02},
                                   {kGenders, 0xF2},
                                   {kBonusSwings, 0xFE},
                                   {kBonusSwings + 1, 0xFF},
                                   {kBonusSwings + 2, 0xFF},
                                   {kBonusSwings + 3, 0xFF}}));
}

// Entry 0 of these combos stands for none, so a stored index i is shown at entry i + 1: attribute
// 2 at entry 3. A stored value below the range is shown as the lowest one allowed, here 0 for -10.
TEST_F(ItemEditorW8Test, ModifierPairsShowTheirValuesInRangeAndANoneIndexTakesNoSpin)
{
    put(1, kReqAttribute1, QByteArray("\x02\xF6", 2)); // -10 in an unsigned pair
    put(1, kBonusSkill, QByteArray("\xFF\x07", 2));    // no skill
    open(1);
    EXPECT_EQ(control<QComboBox>(IDC_W8ITEM_REQ_ATTRIBUTE1)->currentIndex(), 3);
    EXPECT_EQ(shown(IDC_W8ITEM_REQ_ATTRIBUTE1_VALUE), "0");
    EXPECT_EQ(control<QComboBox>(IDC_W8ITEM_BONUS_SKILL)->currentIndex(), 0);
    EXPECT_EQ(shown(IDC_W8ITEM_BONUS_SKILL_VALUE), "");
    // With no skill chosen there is no value to spin, so the press must neither change the pair
    // nor mark the item as modified.
    control<UpDownControl>(IDC_W8ITEM_SPIN_BONUS_SKILL)->pressUp();
    EXPECT_FALSE(editor->isModified());
    control<UpDownControl>(IDC_W8ITEM_SPIN_REQ_ATTRIBUTE1)->pressUp();
    EXPECT_EQ(shown(IDC_W8ITEM_REQ_ATTRIBUTE1_VALUE), "1");
    // Entry 5 is skill index 4. The 7 was kept while no skill was chosen and shows again now,
    // which is why only the index byte of this pair is among the changes.
    choose(IDC_W8ITEM_BONUS_SKILL, 5);
    EXPECT_EQ(shown(IDC_W8ITEM_BONUS_SKILL_VALUE), "+7");
    apply();
    EXPECT_EQ(changes(1), Changes({{kReqAttribute1 + 1, 1}, {kBonusSkill, 4}}));
}

TEST_F(ItemEditorW8Test, TheMatterComboFollowsTheType)
{
    put(0, kType, QByteArray(1, '\1'));
    open(0);
    EXPECT_TRUE(control<QComboBox>(IDC_W8ITEM_WEAPON_MATTER)->isVisible());
    EXPECT_FALSE(control<QComboBox>(IDC_W8ITEM_ARMOR_MATTER)->isVisible());
    EXPECT_TRUE(control<QComboBox>(IDC_W8ITEM_HANDS)->isEnabled());
    // The switch follows the choice in the combo at once, without Apply: the armor combo takes the
    // weapon combo's place and the hands combo is disabled.
    choose(IDC_W8ITEM_TYPE, 6);
    EXPECT_FALSE(control<QComboBox>(IDC_W8ITEM_WEAPON_MATTER)->isVisible());
    EXPECT_TRUE(control<QComboBox>(IDC_W8ITEM_ARMOR_MATTER)->isVisible());
    EXPECT_FALSE(control<QComboBox>(IDC_W8ITEM_HANDS)->isEnabled());
    EXPECT_TRUE(control<QComboBox>(IDC_W8ITEM_ARMOR_WEIGHT)->isEnabled());
}

TEST_F(ItemEditorW8Test, AnEditedDescriptionIsStoredWithTheItem)
{
    open(3);
    EXPECT_EQ(shown(IDC_W8ITEM_DESCRIPTION), "Four");
    EXPECT_FALSE(editor->isModified()) << "loading the text is no edit";
    auto* description = control<QWidget>(IDC_W8ITEM_DESCRIPTION);
    description->setFocus();
    // The cursor stands at the start of the loaded text, so the typed character comes first and
    // the result is "!Four".
    QTest::keyClicks(description, "!");
    EXPECT_TRUE(editor->isModified());
    apply();
    EXPECT_EQ(texts.getItemDescription(3), "!Four");
    EXPECT_TRUE(data->isModified(GameFile::ItemDescriptions));
    // Descriptions are kept apart from the item records, so Apply marks their own file as modified
    // and leaves the record's bytes alone.
    EXPECT_TRUE(changes(3).empty());
}

// Item 2 lies twice at one location and once at another, drops from a monster
// twice, is sold by NPC 1, who carries it too; what names it otherwise does not count.
TEST_F(ItemEditorW8Test, TheUsageListsShowWhereTheItemLiesDropsIsSoldAndCarried)
{
    constexpr int kItem = 2;
    game->levels[0].bytes =
        fixtures::StsFileBytes({.items = {{.id = 1, .item = kItem}, {.id = 2, .item = 1, .chained = 1}}});
    game->levels[2].bytes = fixtures::StsFileBytes({.items = {{.id = 1, .item = kItem}, {.id = 2, .item = 3}}});
    // Monster loot entries of 10 bytes from 499: kind, the 16-bit gate, the 16-bit id, the chance; the NPC bit at 208.
    QByteArray& monsters = game->loose[0].second;
    // Patches one monster the way put() patches an item, with the same 4-byte lead. It works
    // through a reference, so the bytes land in the installation itself.
    const auto monster = [&monsters](int m, int offset, const QByteArray& bytes) {
        monsters.replace(4 + m * W8Installation::kMonsterSize + offset, bytes.size(), bytes);
    };
    // Clears all eight loot entries (80 bytes) and the NPC bit of each monster, so that only the
    // entries placed below can add rows.
    for (int m = 0; m < W8Installation::kMonsterCount; ++m) {
        monster(m, 499, QByteArray(80, '\0'));
        monster(m, 208, QByteArray(1, '\0'));
    }
    // Kind 0, gate 1, item 2, chance 10. The next entry has gate 0x100 and chance 0x28, which is
    // 40. The list shows 40% for this monster, not a sum of 50, and the two entries with chance 90
    // add nothing.
    monster(1, 499, QByteArray("\x00\x01\x00\x02\x00\x0A", 6));
    monster(1, 509, QByteArray("\x00\x00\x01\x02\x00\x28", 6)); // the gate's high byte
    monster(1, 519, QByteArray("\x01\x01\x00\x02\x00\x5A", 6)); // a loot record, not the item
    monster(1, 529, QByteArray("\x00\x00\x00\x02\x00\x5A", 6)); // gate 0: never drops
    monster(3, 499, QByteArray("\x00\x01\x00\x02\x00\x0A", 6));
    monster(3, 208, QByteArray(1, '\1'));                       // stands for an NPC
    monster(4, 499, QByteArray("\x00\x01\x00\x02\x00\x00", 6)); // chance 0
    monster(5, 499, QByteArray("\x00\x00\x00\x02\x00\x32", 6)); // gate 0
    // NPC records of 781 + 6 t bytes: the number at 88, equipment 618-664, pack 666-696, trades from 781.
    QByteArray npcs = game->file(game->data, "databases\\npc.dbs");
    // Records vary in length with their trades. The first has none and takes 781 bytes, so the
    // second starts at 785; its two trades add 12 bytes, which puts the third at 1578.
    const int npc1 = 4 + 781, npc2 = npc1 + 781 + 12;
    // The 80 bytes from 618 to 697 cover equipment and pack together, so no carried item remains
    // except those set below.
    for (const int start : {4, npc1, npc2})
        npcs.replace(start + 618, 80, QByteArray(80, '\0'));
    npcs.replace(npc1 + 88, 4, fixtures::U32(7));
    npcs.replace(npc1 + 781, 12, fixtures::U32(kItem) + fixtures::U16(0) + fixtures::U32(9) + fixtures::U16(0));
    // The pack slot's flag at 666 goes with its item at 682. With the flag set the slot counts,
    // unlike the equipped item of the third NPC.
    npcs.replace(npc1 + 666, 2, fixtures::U16(1));
    npcs.replace(npc1 + 682, 2, fixtures::U16(kItem));
    npcs.replace(npc2 + 781, 4, fixtures::U32(9));
    npcs.replace(npc2 + 642, 2, fixtures::U16(kItem)); // equipped without its flag
    // The edits were made on a copy, which has to be put back before open() writes the
    // installation.
    game->file(game->data, "databases\\npc.dbs") = npcs;
    open(kItem);

    auto* places = control<CExtListCtrl>(IDC_W8ITEM_LOOT_USAGE);
    std::vector<std::pair<QString, int>> locations;
    // Both kinds of row share this list and are told apart by their data: a location carries -1 -
    // level, so level 0 gives -1 and cannot be mistaken for loot 0.
    for (int row = 0; row < places->getItemCount(); ++row)
        if (places->getItemData(row) < 0)
            locations.emplace_back(places->getItemText(row, 0), places->getItemData(row));
    std::vector<std::pair<QString, int>> expected;
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        if (const LocationFile* location = data->getLocation(level); location && !location->image().empty()) {
            const QString name = texts.getLevelLocationName(level);
            if (location->path.endsWith("arnika2.sts"))
                expected.emplace_back(name + " (2 sites)", -1 - level);
            else if (location->path.endsWith("\\camp.sts"))
                expected.emplace_back(name, -1 - level);
        }
    }
    // Without this check two empty lists would compare equal and the test would pass having found
    // no location.
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(locations, expected);

    auto* others = control<CExtListCtrl>(IDC_W8ITEM_OTHER_USAGE);
    // The rows come as monster, trader, carrier. Their data tells the kinds apart: the monster's
    // number as it is, the complement of the trader's record number (~1 is -2), and for the
    // carrier -10001 less the NPC's number, so 7 gives -10008.
    ASSERT_EQ(others->getItemCount(), 3);
    EXPECT_EQ(others->getItemText(0, 0), "Monster 1 {id 1}   (40%)");
    EXPECT_EQ(others->getItemData(0), 1);
    EXPECT_EQ(others->getItemImage(0), 0);
    EXPECT_EQ(others->getItemData(1), ~1) << "the trader";
    EXPECT_EQ(others->getItemImage(1), 1);
    EXPECT_TRUE(others->getItemText(2, 0).endsWith("{id 7} (RPC's inventory)"));
    EXPECT_EQ(others->getItemData(2), -10008);
    EXPECT_EQ(others->getItemImage(2), 3);
}

// Loot records of 465 bytes: the name, then 40 entries of 5 bytes from 260 (the
// 16-bit selector, the 16-bit item id, the chance). The game uses every slot
// whose selector is not 0, also after an empty one.
TEST_F(ItemEditorW8Test, TheLootListNamesEveryLootWithAUsedSlotForTheItem)
{
    constexpr int kItem = 2, kLootSize = 465;
    QByteArray loots;
    const auto loot = [](int n, std::initializer_list<std::pair<int, QByteArray>> entries) {
        QByteArray record(kLootSize, '\0');
        // The name with its terminator is 7 bytes for a one-digit n, the same as the bytes
        // replaced, so the record keeps its length of 465.
        record.replace(0, 7, "Loot " + QByteArray::number(n) + '\0');
        for (const auto& [slot, entry] : entries)
            record.replace(260 + 5 * slot, 5, entry);
        return record;
    };
    const QByteArray item = fixtures::U16(kItem) + '\x32';
    // Slot 0 holds another item and slot 1 is empty, so the item in slot 2 is found only by a
    // search that goes on past both.
    loots += loot(0, {{0, fixtures::U16(1) + fixtures::U16(3) + '\x32'}, {2, fixtures::U16(1) + item}});
    loots += loot(1, {{0, fixtures::U16(0x100) + item}}); // the selector's high byte
    loots += loot(2, {{0, fixtures::U16(0) + item}});     // an empty slot
    // The last slot: 260 + 5 * 39 is 455, and its five bytes end within the record.
    loots += loot(3, {{39, fixtures::U16(0xFFFF) + item}});
    game->file(game->data, "databases\\itemtables.dbs") =
        fixtures::NameTableDatabase(W8Installation::kLootTableLength, 4, loots);
    open(kItem);

    auto* places = control<CExtListCtrl>(IDC_W8ITEM_LOOT_USAGE);
    std::vector<std::pair<QString, int>> lootRows;
    for (int row = 0; row < places->getItemCount(); ++row)
        if (places->getItemData(row) >= 0)
            lootRows.emplace_back(places->getItemText(row, 0), places->getItemData(row));
    EXPECT_EQ(lootRows, (std::vector<std::pair<QString, int>>{{"Loot 0", 0}, {"Loot 1", 1}, {"Loot 3", 3}}));
}

// One wide picture makes every cell of the item pictures wide: the editor
// shows an item's picture smaller, in the room its placeholder gives it.
TEST_F(ItemEditorW8Test, AWidePictureIsShownInItsPlaceBesideChangeImage)
{
    game->file(game->data, "items\\sword.sti") = fixtures::FramedPicture({{150, 30}}, 2);
    // The item names its picture without the extension, and the zero byte ends the name in the
    // record.
    put(0, 205, QByteArray("sword\0", 6));
    open(0);
    const QWidget* picture = control<QWidget>(IDC_W8ITEM_ICON);
    ASSERT_TRUE(picture->isVisibleTo(editor));
    // mapDialogRect() turns dialog units into pixels, so the room allowed follows the dialog's
    // font.
    EXPECT_TRUE(editor->mapDialogRect(79, 92, 40, 32).contains(picture->geometry())) << "the placeholder's place";
    EXPECT_FALSE(picture->geometry().intersects(control<QWidget>(IDC_W8ITEM_CHANGE_IMAGE)->geometry()));
}

// The demo installation's item editor as a user sees it, saved for review.
// Answers the next record picker: checks its caption, then picks the record (Cancel for -1).
void PickRecord(ScriptedSeam& seam, const QString& caption, int record)
{
    // The answer runs after this function has returned, so caption and record are captured by
    // value; references would dangle.
    seam.answerModal(IDD_SELECT_OBJECT, [caption, record](QDialog& shown) -> int {
        auto& dialog = static_cast<Dialog&>(shown);
        EXPECT_EQ(dialog.windowTitle(), caption);
        if (record < 0)
            return IDCANCEL;
        auto* list = dialog.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
        // The row is found by its record number, so the pick does not depend on the list's order.
        list->setCurrentItem(list->topLevelItem(list->findItemByData(record)));
        dialog.sendCommand(IDOK);
        return shown.result();
    });
}

TEST_F(ItemEditorW8Test, CreateNewItemAddsACopyOfThePickedItemAndCancelAddsNothing)
{
    open(2);
    const QStringList descriptions = data->getItemDescriptions();
    const QString caption = "Select an Item to duplicate its properties";
    PickRecord(seam, caption, -1);
    control<QPushButton>(IDC_W8ITEM_CREATE)->click();
    EXPECT_EQ(g_nItemCount, kItemCount);
    EXPECT_EQ(data->getItemDescriptions(), descriptions);
    EXPECT_FALSE(data->isModified(GameFile::ItemDescriptions)) << "nothing changed";
    EXPECT_EQ(shown(IDC_W8ITEM_INDEX), "2");

    PickRecord(seam, caption, 1);
    QString renamed;
    // Creating opens the rename dialog straight after the picker, so both answers are queued
    // before the click. Cancelling here keeps the item and its default name.
    seam.answerModal(IDD_MODIFY_NAME, [&renamed](QDialog& shown) {
        renamed = static_cast<Dialog&>(shown).windowTitle();
        return IDCANCEL;
    });
    control<QPushButton>(IDC_W8ITEM_CREATE)->click();
    ASSERT_EQ(g_nItemCount, kItemCount + 1);
    EXPECT_FALSE(renamed.isEmpty()) << "the new item is renamed at once";
    EXPECT_EQ(data->getItemDescriptions().size(), kItemCount + 1);
    EXPECT_EQ(shown(IDC_W8ITEM_INDEX), QString::number(kItemCount));
    EXPECT_EQ(shown(IDC_W8ITEM_NAME), "<new item>");
    EXPECT_EQ(stored(kItemCount).mid(64), stored(1).mid(64)) << "past the name, a copy of item 1";
    EXPECT_EQ(control<QComboBox>(IDC_W8ITEM_BY_INDEX)->count(), kItemCount + 1);
}

TEST_F(ItemEditorW8Test, RecreateFromItemCopiesThePickedItemIntoTheWorkingCopyUntilApply)
{
    open(2);
    PickRecord(seam, "Select an Item", 4);
    control<QPushButton>(IDC_W8ITEM_RECREATE)->click();
    EXPECT_EQ(shown(IDC_W8ITEM_NAME), GetDisplayName(data->getItemRecord(4), 2 * (g_nItemNameLength + 1)));
    // The controls show item 4 already, but the loaded record changes only with Apply. Afterwards
    // the two records are equal throughout, name included.
    EXPECT_EQ(stored(2), written(2)) << "nothing stored before Apply";
    apply();
    EXPECT_EQ(stored(2), stored(4));
}

TEST_F(ItemEditorW8Test, TheMissileAndCombiningItemPickersWriteTheirFieldsAndNoneGivesMinusOne)
{
    constexpr int kCombineItem1 = 185, kMissile = 204;
    put(2, kCombineItem1, QByteArray(4, '\0'));
    open(2);
    seam.answerModal(IDD_SELECT_OBJECT, [](QDialog& shown) {
        static_cast<Dialog&>(shown).sendCommand(IDC_SELECT_NONE);
        return shown.result();
    });
    control<QPushButton>(IDC_W8ITEM_CHOOSE_MISSILE)->click();
    EXPECT_EQ(shown(IDC_W8ITEM_MISSILE), "<none>");
    PickRecord(seam, "Select an Item", 3);
    control<QPushButton>(IDC_W8ITEM_CHOOSE_COMBINE_ITEM1)->click();
    apply();
    // The pairs are in order of offset, not of the picks. The missile is a single byte, where -1
    // reads as 0xFF, and the combining item's other three bytes were zero and stay so.
    EXPECT_EQ(changes(2), Changes({{kCombineItem1, 3}, {kMissile, 0xFF}}));
}

TEST_F(ItemEditorW8Test, ChangeImageWritesThePickedPicturesNameIntoTheIconName)
{
    constexpr int kIconName = 205;
    open(2);
    // With at least two pictures the last one differs from the first, so the pick has to move the
    // selection to a chosen row.
    ASSERT_GT(data->m_ilItemGlyphsLarge.size(), 1u);
    const int picked = int(data->m_ilItemGlyphsLarge.size()) - 1;
    seam.answerModal(IDD_SELECT_IMAGE, [picked](QDialog& shown) -> int {
        static_cast<Dialog&>(shown).item<QListWidget>(IDC_SELECT_IMAGE_LIST)->setCurrentRow(picked);
        static_cast<Dialog&>(shown).sendCommand(IDOK);
        return shown.result();
    });
    control<QPushButton>(IDC_W8ITEM_CHANGE_IMAGE)->click();
    apply();
    const QByteArray name = data->getItemPictureName(picked).toLatin1();
    // An empty name would reduce the next check to a single zero byte, which could match without
    // anything having been written.
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(stored(2).mid(kIconName, name.size() + 1), name + '\0') << "the name and its terminator";
}

TEST_F(ItemEditorW8Test, TheDemoShowsEveryControlWholeAndApart)
{
    // The demo installation takes the place of game, so open() is not used: it would write game
    // into the same folder. changes() would have nothing valid to compare with here.
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::W8);
    startData();
    openEditor(0);
    editor->show();
    // QPixmap::save() does not create folders, so the path is made first.
    QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
    editor->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/item-editor-w8.png"));
    EXPECT_EQ(shown(IDC_W8ITEM_NAME), "Long Sword");
    expectControlsApart();
}

TEST_F(ItemEditorW8Test, WithoutItemsEveryControlStandsApart)
{
    // A database of no items, so the editor is asked for an item 0 that does not exist and must
    // come up with an empty name.
    game->file(game->data, "databases\\items.dbs") = fixtures::PlainDatabase(0, {});
    open(0);
    editor->show();
    EXPECT_EQ(shown(IDC_W8ITEM_NAME), "");
    expectControlsApart(); // one matter combo and its label, not both over each other
}

} // namespace
