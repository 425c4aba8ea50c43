/*
 * Tests the picker that lists game records or resource names and gives back the chosen one, along
 * with helpers that open an item editor from a list row and edit a loot name. A test writes a
 * small installation to disk and starts it, then queues the user's steps with answer and calls the
 * selecting function. While the dialog is open, answer copies what it shows into seen, and the
 * assertions read that copy after the dialog has ended. Editor launchers are registered globally,
 * so the fixture takes its own back out when a test is over.
 */
#include "demo.h"
#include "gamedata/editionconstants.h"
#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "installation.h"
#include "namegroups.h"
#include "recordtables.h"
#include "resources/ids.h"
#include "ui/choicelistctrl.h"
#include "ui/dialogfunctions.h"
#include "ui/dlgselectobject.h"
#include "ui/extlistctrl.h"
#include "ui/launchers.h"
#include "uitest.h"
#include "w8.h"

#include <QDir>
#include <QSettings>
#include <QTest>
#include <array>
#include <functional>

namespace {

using fixtures::Edition;
using fixtures::Table;

// The list as the picker shows it, and what a test does with it.
struct Shown {
    QString title;
    QStringList headings;
    QStringList names;
    QStringList thirdColumn; // empty when the list has none
    // The item data of each row in display order: the record index behind the row, which need not
    // equal the row number.
    QList<int> indexes;
    int selected = -1; // the selected row's index or -1
    bool noneShown = false;
};

class SelectObjectTest : public LoadedGameTest {
protected:
    // The launchers set by the tests write to vectors on the test's stack. Putting an empty one in
    // their place keeps a later double click from calling into a dead frame.
    ~SelectObjectTest() override { RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, {}); }

    // Wizardry VII whose only named items are these (index, name); incident 0
    // is named when a name is given.
    void loadItems(std::initializer_list<std::pair<int, const char*>> names, const char* incident = nullptr)
    {
        fixtures::Installation game(path("game"), Edition::Dos);
        game.text.groups = fixtures::NameGroups(Edition::Dos);
        fixtures::FillRecords(game);
        // The first 21 bytes of each item are cleared, which leaves it without a name. A name put
        // there afterwards is copied without its terminator and relies on these zeros to end it.
        for (int n = 0; n < fixtures::PlaceOf(Edition::Dos, Table::Items).count; ++n)
            fixtures::PutBytes(game, Table::Items, n, 0, QByteArray(21, '\0'));
        for (const auto& [n, name] : names)
            fixtures::PutBytes(game, Table::Items, n, 0, QByteArray(name));
        if (incident)
            fixtures::PutBytes(game, Table::Incidents, 0, 0, QByteArray(incident, qsizetype(strlen(incident)) + 1));
        game.write();
        // The game is loaded from the files just written, so changes to the records have to come
        // before write.
        start(game.folder());
    }
    void loadW8(const std::function<void(fixtures::W8Installation&)>& change = {})
    {
        fixtures::W8Installation w8(path("w8"));
        if (change)
            change(w8);
        w8.write();
        start(w8.folder());
    }

    // The next picker: what it shows, then the steps of the user, who ends it
    // (Cancel when they do not).
    void answer(std::function<void(CDlgSelectObject&, CExtListCtrl&)> steps)
    {
        // The steps are copied into the lambda because answer returns long before the picker
        // opens. Locals that the steps capture by reference must therefore live until the
        // selecting call returns.
        seam.answerModal(IDD_SELECT_OBJECT, [this, steps](QDialog& shown) {
            auto& dialog = static_cast<CDlgSelectObject&>(shown);
            auto& list = *dialog.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
            dialog.show(); // for the mouse
            // Cleared for each picker, so that a column or selection of an earlier one cannot
            // satisfy a check on this one.
            seen = {};
            seen.title = dialog.windowTitle();
            for (int c = 0; c < list.columnCount(); ++c)
                seen.headings << list.getColumnTitle(c);
            seen.names = column(list, 0);
            if (list.columnCount() > 2)
                seen.thirdColumn = column(list, 2);
            // The snapshot is taken before the steps run, so it shows the list as first opened,
            // whatever sorting or selecting follows.
            for (int row = 0; row < list.getItemCount(); ++row)
                seen.indexes << list.getItemData(row);
            const int row = list.getFirstSelectedItem();
            seen.selected = row < 0 ? -1 : list.getItemData(row);
            seen.noneShown = dialog.GetDlgItem(IDC_SELECT_NONE)->isVisibleTo(&dialog);
            steps(dialog, list);
            // A dialog still visible was not ended by the steps, and this counts as Cancel. The
            // show call above makes the test meaningful, as a dialog never shown would look ended.
            return shown.isVisible() ? IDCANCEL : shown.result();
        });
    }
    static QStringList column(const CListCtrl& list, int c)
    {
        QStringList texts;
        for (int row = 0; row < list.getItemCount(); ++row)
            texts << list.getItemText(row, c);
        return texts;
    }
    static void press(Dialog& dialog, int id) { dialog.sendCommand(id); }
    // The first click selects the row.
    static void doubleClick(CExtListCtrl& list, int row)
    {
        // The row is made current first, then the double click goes to the centre of its rectangle
        // in the viewport, where the list receives its mouse events.
        list.setCurrentItem(list.topLevelItem(row));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
    }

    Shown seen;
};

TEST_F(SelectObjectTest, TheItemPickerListsNamedItemsAndTheCurrentOneAndSortsIdsAsNumbers)
{
    loadItems({{10, "AXE"}, {2, "mace"}, {3, "BOW"}});
    QStringList ids, names;
    answer([&](CDlgSelectObject&, CExtListCtrl& list) {
        // Sorting by the column that is already sorted turns the order round. The sort by name in
        // between makes the next sort by id ascend again, so it takes two calls to get 10 to the
        // top.
        list.sortItems(1);
        ids = column(list, 1);
        list.sortItems(0);
        names = column(list, 0);
        list.sortItems(1);
        list.sortItems(1); // descending
        ids << column(list, 1).first();
    });
    int index = 5;
    // The return value is 0 when nothing was chosen and 1 when the index was set; the index is
    // both the current record going in and the choice coming out.
    EXPECT_EQ(SelectRecord(nullptr, kRecordItem, false, index), 0);
    EXPECT_EQ(seen.title, "Select an Item");
    EXPECT_EQ(seen.headings, QStringList({"name", "id", "type"}));
    EXPECT_EQ(seen.indexes, QList<int>({2, 3, 5, 10})) << "an unnamed item only when it is current";
    EXPECT_EQ(seen.selected, 5);
    // The first four are the ascending order by number, where text order would put 10 before 2.
    // The fifth is the top row after the descending sort.
    EXPECT_EQ(ids, QStringList({"2", "3", "5", "10", "10"}));
    EXPECT_EQ(names, QStringList({"", "AXE", "BOW", "mace"})) << "by name, without regard to case";
    EXPECT_FALSE(seen.noneShown);
    EXPECT_EQ(index, 5) << "Cancel leaves the index";

    answer([](CDlgSelectObject& dialog, CExtListCtrl& list) {
        // The row is looked up by record index, because its row number depends on the order of the
        // list.
        list.setCurrentItem(list.topLevelItem(list.findItemByData(3)));
        press(dialog, IDOK);
    });
    EXPECT_EQ(SelectRecord(nullptr, kRecordItem, false, index), 1);
    EXPECT_EQ(index, 3);
}

TEST_F(SelectObjectTest, NoneGivesMinusOneAndOkWithoutASelectionAsksForOne)
{
    loadItems({{1, "AXE"}});
    answer([](CDlgSelectObject& dialog, CExtListCtrl& list) {
        EXPECT_EQ(list.getFirstSelectedItem(), -1);
        // OK with no row selected must show the queued message and leave the dialog open, so that
        // the None button can still be pressed after it.
        press(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        press(dialog, IDC_SELECT_NONE);
    });
    seam.answerMessage(IDOK);
    int index = 900; // no item: nothing is selected
    EXPECT_EQ(SelectRecord(nullptr, kRecordItem, true, index, "Select an Item to duplicate its properties"), 1);
    // None counts as a choice: the call returns 1 and the index becomes -1, unlike Cancel, which
    // returns 0 and leaves it.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(seen.selected, -1);
    EXPECT_TRUE(seen.noneShown);
    EXPECT_EQ(seen.title, "Select an Item to duplicate its properties");
    EXPECT_EQ(seam.messages(), QStringList({"Please, make a selection!"}));
}

TEST_F(SelectObjectTest, ADoubleClickOpensTheRecordAndAnEditorNotThereIsReported)
{
    loadItems({{1, "AXE"}, {4, "SWORD"}});
    std::vector<int> opened;
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67,
                           [&opened](const EditorLaunch& launch) { opened.push_back(launch.record); });
    // Row 1 holds record 4, so the launcher must be given the record index and not the row. The
    // steps do not end the dialog, and the picker is then cancelled.
    answer([](CDlgSelectObject&, CExtListCtrl& list) { doubleClick(list, 1); });
    int index = 1;
    SelectRecord(nullptr, kRecordItem, false, index);
    EXPECT_EQ(opened, std::vector<int>{4});

    // The monster editor is not built yet.
    answer([](CDlgSelectObject&, CExtListCtrl& list) { doubleClick(list, 0); });
    seam.answerMessage(IDOK);
    SelectRecord(nullptr, kRecordMonster, false, index);
    EXPECT_EQ(seam.messages(), QStringList({"The monster editor is not available yet."}));
}

TEST_F(SelectObjectTest, AFilterKeepsOnlyTheRecordsItAccepts)
{
    loadItems({{1, "AXE"}, {2, "BOW"}, {3, "CLUB"}});
    answer([](CDlgSelectObject&, CExtListCtrl&) {});
    // The dialog is used directly, because the filter is set as a member before DoModal.
    CDlgSelectObject picker(nullptr, false);
    picker.m_nKind = kRecordItem;
    picker.m_nCurrentIndex = 2;
    // The name starts at byte 0 of an item record, so this drops BOW. It is also the current
    // record, which shows that being current does not save a row from the filter.
    picker.m_pfnFilter = [](const uint8_t* record, int kind) { return kind == kRecordItem && record[0] != 'B'; };
    picker.DoModal();
    EXPECT_EQ(seen.indexes, QList<int>({1, 3}));
    EXPECT_EQ(seen.selected, -1) << "the current item was filtered out";
}

// A filter is handed each listed record itself, and no record for a missile;
// incidents and Wizardry 8 spells are listed with their names too.
TEST_F(SelectObjectTest, AFilterIsHandedEachListedRecordAndNoneForAMissile)
{
    using Getter = const uint8_t* (*)(int n);
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    struct Case {
        bool w8;
        int kind;
        const char* title;
        Getter record;
    };
    // The Wizardry VII rows come first, because the test moves to Wizardry 8 once and does not
    // load the old game again.
    const Case cases[] = {
        {false, kRecordItem, "Select an Item", [](int n) { return GetWizData()->getItemRecord(n); }},
        {false, kRecordMonster, "Select a Monster", [](int n) { return GetWizData()->getMonsterRecord(n); }},
        {false, kRecordIncident, "Select an Incident", [](int n) { return GetWizData()->getIncidentRecord(n); }},
        {true, kRecordItem, "Select an Item", [](int n) { return GetWizData()->getItemRecord(n); }},
        {true, kRecordMonster, "Select a Monster", [](int n) { return GetWizData()->getMonsterRecord(n); }},
        {true, kRecordLoot, "Select a Loot", [](int n) { return GetWizData()->getLootRecord(n); }},
        {true, kRecordNpc, "Select a NPC", [](int n) { return GetWizData()->getNpcRecord(n); }},
        {true, kRecordEncounterTable, "Select an Encounter Table",
         [](int n) { return GetWizData()->getEncounterTable(n); }},
        {true, kRecordMissile, "Select a Missile", [](int) -> const uint8_t* { return nullptr; }},
        {true, kRecordFact, "Select a Fact", [](int n) { return GetWizData()->getFactRecord(n); }},
        {true, kRecordSpellW8, "Select a Spell", [](int n) { return GetWizData()->getSpellTableRecord(n); }},
    };
    loadItems({{1, "AXE"}, {4, "BOW"}}, "TRAPDOOR");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.w8 ? "Wizardry 8, kind " : "Wizardry VII, kind ") << c.kind);
        // The second game is loaded on the first row that needs it and kept for the rest.
        if (c.w8 && !data->m_bW8)
            loadW8();
        std::vector<std::pair<const uint8_t*, int>> handed;
        answer([](CDlgSelectObject&, CExtListCtrl&) {});
        CDlgSelectObject picker(nullptr, false);
        picker.m_nKind = c.kind;
        picker.m_pfnFilter = [&handed](const uint8_t* record, int kind) {
            handed.emplace_back(record, kind);
            return true;
        };
        picker.DoModal();
        EXPECT_EQ(seen.title, c.title);
        ASSERT_FALSE(seen.indexes.isEmpty());
        ASSERT_EQ(handed.size(), std::size_t(seen.indexes.size()));
        for (qsizetype row = 0; row < seen.indexes.size(); ++row) {
            // Addresses are compared, not contents, so a copy of the record would fail. The
            // filter's calls must also come in the order of the rows.
            EXPECT_EQ(handed[row].first, c.record(seen.indexes[row])) << "record " << seen.indexes[row];
            EXPECT_EQ(handed[row].second, c.kind);
        }
        if (c.kind == kRecordIncident) {
            EXPECT_EQ(seen.names.value(0), "TRAPDOOR");
        }
        if (c.kind == kRecordSpellW8) {
            EXPECT_EQ(seen.names.size(), g_nSpellCount) << "every spell of the demo is named";
        }
    }
}

TEST_F(SelectObjectTest, AResourceNameIsPickedByNameAndASoundPlaysOnADoubleClick)
{
    loadW8();
    data->m_setSpellSounds.insert("bell");
    // Four bytes hold three letters and the terminator, so "fire" comes back as "fir".
    std::array<char, 4> name{"FIR"};
    answer([](CDlgSelectObject& dialog, CExtListCtrl& list) {
        doubleClick(list, 0);
        list.setCurrentItem(list.topLevelItem(1));
        press(dialog, IDOK);
    });
    // The buffer is both the current name and the result, and its size is passed along so that the
    // copy can be cut and still end in a zero.
    EXPECT_EQ(SelectRecordName(nullptr, name.data(), int(name.size()), kRecordSpellSound, false), 1);
    EXPECT_EQ(seen.headings, QStringList({"name"})) << "no id column";
    EXPECT_EQ(seen.names, QStringList({"bell", "fire"}));
    EXPECT_EQ(seen.selected, -1) << "no name is FIR";
    EXPECT_EQ(QByteArray(name.data()), "fir") << "cut to fit the buffer";
    EXPECT_TRUE(seam.sounds().empty()) << "the bell has no file";

    // Eight bytes are enough for the whole name, but None must clear it rather than leave "FIRE"
    // behind.
    std::array<char, 8> wide{"FIRE"};
    answer([](CDlgSelectObject& dialog, CExtListCtrl& list) {
        doubleClick(list, 1);
        press(dialog, IDC_SELECT_NONE);
    });
    EXPECT_EQ(SelectRecordName(nullptr, wide.data(), int(wide.size()), kRecordSpellSound, true), 1);
    EXPECT_EQ(seen.title, "Select a Spell Sound");
    EXPECT_EQ(seen.names.value(1), "fire");
    EXPECT_EQ(QByteArray(wide.data()), "") << "None leaves the empty name";
    // One sound in total: the double click on the bell earlier added none, and the one on "fire"
    // played the bytes from the archive.
    ASSERT_EQ(seam.sounds().size(), 1u);
    EXPECT_EQ(seam.sounds()[0].bytes, "RIFF") << "spells\\sounds\\fire.wav of data.slf";
}

TEST_F(SelectObjectTest, ALootRowOpensTheItemItsChoiceNames)
{
    loadItems({});
    std::vector<int> opened;
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67,
                           [&opened](const EditorLaunch& launch) { opened.push_back(launch.record); });
    CChoiceListCtrl list;
    list.insertColumn(0, "item");
    // The three rows cover an ordinary item, a number past the last item and a row that offers a
    // range of items.
    for (const int itemData : {20, 5000, 30}) {
        const int row = list.insertItem(list.getItemCount(), "entry");
        list.setItemData(row, itemData);
    }
    CChoiceList range;
    range.setSize(3);
    for (int i = 0; i < 3; ++i)
        range.setAt(i, QString("item %1").arg(30 + i), -1);
    // The third choice is selected, so the row whose data is 30 stands for item 30 + 2 = 32.
    range.m_nSelected = 2;
    list.addChoiceButton(2, range);
    // Row -1 stands for no row and row 1 holds 5000; neither may open an editor. Rows 0 and 2 give
    // 20 and 32.
    for (const int row : {-1, 0, 1, 2})
        OpenItemEditorForListRow(nullptr, &list, row);
    EXPECT_EQ(opened, std::vector<int>({20, 32}));
}

TEST_F(SelectObjectTest, EditingALootNameKeepsItsTerminatorInsideTheBuffer)
{
    loadItems({});
    // The slot is filled to its limit beforehand, so the edit replaces a name that already takes
    // up the full length.
    const QString longest(kLootNameLimit, QChar(0x010A));
    user.setLootName(4, longest);
    seam.answerModal(IDD_MODIFY_NAME, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        // The text is four characters over the limit; what is stored must be cut to exactly
        // kLootNameLimit characters.
        dialog.SetDlgItemText(IDC_EDIT_NAME, QString(kLootNameLimit + 4, 'z'));
        dialog.sendCommand(IDOK);
        return shown.result();
    });
    EXPECT_TRUE(EditLootName(nullptr, 4));
    EXPECT_EQ(user.getLootName(4), QString(kLootNameLimit, 'z'));
    seam.answerModal(IDD_MODIFY_NAME, [](QDialog& shown) {
        // The second run opens on the name as it was cut, and Cancel then returns false and leaves
        // that name stored.
        EXPECT_EQ(static_cast<Dialog&>(shown).GetDlgItemText(IDC_EDIT_NAME), QString(kLootNameLimit, 'z'));
        static_cast<Dialog&>(shown).sendCommand(IDCANCEL);
        return shown.result();
    });
    EXPECT_FALSE(EditLootName(nullptr, 4));
    EXPECT_EQ(user.getLootName(4), QString(kLootNameLimit, 'z'));
}

// The item picker on the demo installation, saved for a look.
TEST_F(SelectObjectTest, ScreenshotOfTheItemPickerOnTheDemo)
{
    fixtures::WriteDemoInstallation(path("demo"));
    start(path("demo"));
    answer([](CDlgSelectObject& dialog, CExtListCtrl& list) {
        EXPECT_GT(list.getItemCount(), 5);
        // The name column must be at least as wide as its first text, or the name would be cut off
        // in the picture.
        EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance(list.getItemText(0, 0)));
        // Saving does not create folders, so the target is made first. The picture is only
        // written, not compared with another.
        QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
        dialog.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/select-object.png"));
    });
    int index = 3;
    SelectRecord(nullptr, kRecordItem, true, index);
}

} // namespace
