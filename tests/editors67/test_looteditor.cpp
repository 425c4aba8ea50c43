#include "editors67/dlgitemeditor.h"
#include "editors67/dlglooteditor.h"
#include "editors67/dlgmappicture.h"
#include "editors67/editors67.h"
#include "editortest.h"
#include "gamedata/launchers.h"
#include "gamedata/mapnames.h"
#include "gamedata/recordkinds.h"
#include "gamedata/recordtext.h"
#include "picturefiles.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "ui/extlistctrl.h"
#include "ui/imageviewer.h"
#include "ui/launchers.h"
#include "windowshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using fixtures::Edition;
using fixtures::Table;

// A loot record as the games store it: six-byte entries {a, b (signed
// 16-bit), type, chance}, then the trap: a 16-bit mask at 36 and two bytes
// on Wizardry VI, a 32-bit mask at 48 and two bytes on VII.
struct Entry {
    int a, b, type, chance;
};
struct Trap {
    int mask, level, explosion;
};

int TrapOffset(Edition edition)
{
    return edition == Edition::Bane ? 36 : 48;
}

int MaskWidth(Edition edition)
{
    return edition == Edition::Bane ? 2 : 4;
}

class LootEditorTest : public EditorTest {
protected:
    ~LootEditorTest() override { delete editor; }

    void putLoot(int n, std::initializer_list<Entry> entries, Trap trap = {})
    {
        const int size = fixtures::PlaceOf(game->edition(), Table::Loot).size;
        fixtures::PutBytes(*game, Table::Loot, n, 0, QByteArray(size, '\0'));
        int at = 0;
        for (const Entry& entry : entries) {
            fixtures::PutField(*game, Table::Loot, n, at, 2, entry.a);
            fixtures::PutField(*game, Table::Loot, n, at + 2, 2, entry.b);
            fixtures::PutField(*game, Table::Loot, n, at + 4, 1, entry.type);
            fixtures::PutField(*game, Table::Loot, n, at + 5, 1, entry.chance);
            at += 6;
        }
        const int trapAt = TrapOffset(game->edition());
        fixtures::PutField(*game, Table::Loot, n, trapAt, MaskWidth(game->edition()), trap.mask);
        fixtures::PutField(*game, Table::Loot, n, trapAt + MaskWidth(game->edition()), 1, trap.level);
        fixtures::PutField(*game, Table::Loot, n, trapAt + MaskWidth(game->edition()) + 1, 1, trap.explosion);
    }

    // Loads the installation as prepared, then opens the editor on loot n.
    void open(int n)
    {
        before = game->scenario;
        load();
        loot = n;
        editor = new CDlgLootEditor;
        editor->m_bModal = true;
        editor->m_nRecord = n;
        editor->Create();
    }

    // The bytes of the scenario image that differ from the file as written, (offset in loot n, value).
    using Changes = std::vector<std::pair<int, int>>;
    Changes changes() const
    {
        Changes differing;
        const int start = fixtures::RecordOffset(game->edition(), Table::Loot, loot);
        const std::vector<uint8_t>& image = data->getScenarioImage();
        for (int i = 0; i < before.size(); ++i)
            if (uint8_t(before[i]) != image[std::size_t(i)])
                differing.emplace_back(i - start, image[std::size_t(i)]);
        return differing;
    }

    QString shown(int id) const { return editor->GetDlgItemText(id); }
    bool visible(int id) const { return editor->GetDlgItem(id)->isVisibleTo(editor); }
    template <class T> T* control(int id) const { return editor->item<T>(id); }
    void choose(int id, int index) { ChooseComboEntry(control<QComboBox>(id), index); }
    // Picks the entry from the combo's drop-down list.
    void pick(int id, int index)
    {
        auto* combo = control<QComboBox>(id);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Pastes the text over an edit's contents, as a user does.
    void type(int id, const QString& text)
    {
        auto* edit = control<QLineEdit>(id);
        edit->selectAll();
        edit->insert(text);
    }
    void clickTrap(int row)
    {
        auto* traps = control<CExtListCtrl>(IDC_LOOT_TRAPS);
        QTest::mouseClick(traps->viewport(), Qt::LeftButton, {}, traps->stateImageRect(row).center());
    }
    // A double click on a list's row.
    void doubleClick(int id, int row)
    {
        auto* list = control<CExtListCtrl>(id);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->topLevelItem(row)).center());
    }
    void apply() { control<QPushButton>(IDC_LOOT_APPLY)->click(); }
    static LootEntryControls row(int i) { return LootEntryControlIds(i); }

    CDlgLootEditor* editor = nullptr;
    QByteArray before;
    int loot = 0;
};

class LootEditionTest : public LootEditorTest, public ::testing::WithParamInterface<Edition> {};

// An entry's item and chance, the gold, a delay and a trap, edited as a user
// does, reach exactly their bytes of the record on Apply and nothing before.
TEST_P(LootEditionTest, EachKindOfFieldChangesOnlyItsOwnBytes)
{
    const Edition edition = GetParam();
    prepare(edition);
    putLoot(12, {{500, 100, 1, 60}, {3, 2, 2, 40}, {5, 1, 3, 7}, {1200, 3, 4, 100}});
    open(12);
    EXPECT_EQ(shown(row(2).chance), "46") << "delay code 7: 7 x 5 + 11 days";
    EXPECT_EQ(shown(row(2).chanceLabel), "Delay (days):");
    EXPECT_FALSE(visible(row(2).percent));
    EXPECT_TRUE(visible(row(0).min));
    EXPECT_FALSE(visible(row(0).item));

    seam.answerModal(IDD_SELECT_OBJECT, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        auto* list = dialog.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
        EXPECT_EQ(list->getItemData(list->getFirstSelectedItem()), 3) << "the entry's item preselected";
        list->setCurrentItem(list->topLevelItem(list->findItemByData(7)));
        dialog.sendCommand(IDOK);
        return shown.result();
    });
    control<QPushButton>(row(1).picker)->click();
    EXPECT_EQ(shown(row(1).item), GetRecordLabel(7, kRecordItem));
    type(row(1).chance, "75");
    type(row(0).max, "900");
    type(row(2).chance, "61");
    clickTrap(3);
    EXPECT_TRUE(changes().empty()) << "nothing reaches the game before Apply";
    apply();

    const int trap = TrapOffset(edition);
    Changes expected{{0, 900 & 0xFF},
                     {1, 900 >> 8},
                     {6, 7},
                     {11, 75},
                     {17, 10},
                     {trap, 0x08},
                     // a trap set where none was takes the explosion its control shows
                     {trap + MaskWidth(edition) + 1, 1}};
    EXPECT_EQ(changes(), expected);
    EXPECT_TRUE(data->isModified(GameFile::Loot));
    EXPECT_FALSE(control<QPushButton>(IDC_LOOT_APPLY)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Editions, LootEditionTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

// Records like the games' own hold values the editor's defaults would not
// write: an experience entry whose second value is not 1 (Wizardry VI loot
// 110), a trap level and explosion under an empty mask (VII loot 143), an
// explosion byte of neither 1 nor 2 (VII loot 70); and bad input: an item
// past the last, a chance over 100, a type no entry names. Each is shown as
// it is and kept by an Apply of another field.
TEST_F(LootEditorTest, ApplyKeepsWhatTheUserDidNotChange)
{
    const struct {
        const char* name;
        Edition edition;
        std::initializer_list<Entry> entries;
        Trap trap;
    } cases[] = {
        {"experience 2", Edition::Bane, {{500, 100, 1, 60}, {2000, 2, 4, 100}}, {}},
        {"trap bytes without a trap", Edition::Dos, {{500, 100, 1, 60}}, {0, 5, 2}},
        {"explosion 3", Edition::Dos, {{500, 100, 1, 60}}, {0x0401, 4, 3}},
        {"bad input", Edition::Dos, {{500, 100, 1, 60}, {5000, 3, 2, 150}, {7, 1, 9, 0}}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        delete editor;
        editor = nullptr;
        prepare(test.edition);
        putLoot(110, test.entries, test.trap);
        open(110);
        type(row(0).max, "600");
        apply();
        EXPECT_EQ(changes(), Changes({{0, 600 & 0xFF}, {1, 600 >> 8}}));
    }
    EXPECT_EQ(shown(row(1).item), "{id 5000}") << "an item past the last";
    EXPECT_EQ(shown(row(1).chance), "150");
    EXPECT_EQ(control<QComboBox>(row(2).type)->currentIndex(), -1) << "a type no entry names";
    EXPECT_EQ(control<QComboBox>(IDC_LOOT_COMBO)->currentIndex(), 110);
}

// A type chosen for an entry starts from the defaults the game takes, and a
// field the user leaves at 0 takes its default at Apply.
TEST_F(LootEditorTest, NewEntriesAndEmptiedFieldsTakeTheirDefaults)
{
    prepare(Edition::Dos);
    putLoot(3, {{500, 100, 1, 60}, {2, 1, 2, 40}});
    open(3);
    pick(row(2).type, 1); // gold
    pick(row(3).type, 2); // an item never picked
    pick(row(4).type, 4); // experience
    pick(row(5).type, 3); // advanced item
    EXPECT_EQ(shown(row(3).item), "") << "no item chosen yet";
    type(row(5).chance, "17");
    EXPECT_EQ(shown(row(5).chance), "16") << "delays run in steps of five from 16";
    pick(row(6).type, 3);
    type(row(6).chance, "515");
    EXPECT_EQ(shown(row(6).chance), "511");
    type(row(0).min, "200");
    type(row(0).max, "100");
    type(row(1).chance, "0");
    pick(row(1).type, 0);
    pick(row(1).type, 2);
    apply();

    const QByteArray stored(reinterpret_cast<const char*>(data->getLootRecord(3)), 48);
    const auto read = [&stored](int i) {
        const auto word = [&stored](int at) {
            return int(int16_t(uint8_t(stored[at]) | uint8_t(stored[at + 1]) << 8));
        };
        return Changes{{6 * i, word(6 * i)},
                       {6 * i + 2, word(6 * i + 2)},
                       {6 * i + 4, uint8_t(stored[6 * i + 4])},
                       {6 * i + 5, uint8_t(stored[6 * i + 5])}};
    };
    const auto expect = [&read](int i, Entry e, const char* what) {
        EXPECT_EQ(read(i), Changes({{6 * i, e.a}, {6 * i + 2, e.b}, {6 * i + 4, e.type}, {6 * i + 5, e.chance}}))
            << what;
    };
    expect(0, {200, 100, 1, 60}, "Min 200 and Max 100 are stored the right way round");
    expect(1, {0, 1, 2, 10}, "an item entry without a chosen item: item 0, count 1, chance 10");
    expect(2, {100, 50, 1, 10}, "gold of 50 to 100 at 10 %");
    expect(3, {0, 1, 2, 10}, "item 0, count 1");
    expect(4, {100, 1, 4, 10}, "100 points");
    expect(5, {0, 1, 3, 1}, "a delay of 16 days");
    expect(6, {0, 1, 3, 100}, "a delay of 511 days");
    EXPECT_EQ(shown(row(1).chance), "10") << "the controls show what is stored";
}

TEST_F(LootEditorTest, UncheckingEveryTrapClearsTheTrapAndTheOthersFollowTheMask)
{
    prepare(Edition::Dos);
    putLoot(8, {{500, 100, 1, 60}}, {0x0006, 12, 2});
    open(8);
    EXPECT_TRUE(control<QCheckBox>(IDC_LOOT_EXPLODE_ANYWAY)->isChecked());
    EXPECT_EQ(shown(IDC_LOOT_TRAP_LEVEL), "12");
    control<UpDownControl>(IDC_LOOT_SPIN_TRAP_LEVEL)->pressUp();
    EXPECT_EQ(shown(IDC_LOOT_TRAP_LEVEL), "13");
    clickTrap(1);
    clickTrap(2);
    EXPECT_FALSE(control<QCheckBox>(IDC_LOOT_EXPLODE_ANYWAY)->isEnabled());
    EXPECT_FALSE(editor->GetDlgItem(IDC_LOOT_SPIN_TRAP_LEVEL)->isEnabled());
    apply();
    EXPECT_EQ(changes(), Changes({{48, 0}, {52, 0}, {53, 0}}));
}

TEST_F(LootEditorTest, WizardryVIShowsSixEntriesAndItsTrapParameter)
{
    prepare(Edition::Bane);
    putLoot(4, {{500, 100, 1, 60}}, {0x8001, 7, 2});
    open(4);
    for (const int id : {row(6).type, row(7).chance, int(IDC_LOOT_ENTRY7_LABEL), int(IDC_LOOT_ENTRY8_LABEL),
                         int(IDC_LOOT_TRAP_LEVEL), int(IDC_LOOT_EXPLODE_ANYWAY)})
        EXPECT_FALSE(visible(id)) << id;
    EXPECT_TRUE(visible(row(5).type));
    EXPECT_EQ(control<CExtListCtrl>(IDC_LOOT_TRAPS)->getItemCount(), 16);
    auto* parameter = control<QComboBox>(IDC_LOOT_PARAMETER);
    EXPECT_EQ(parameter->currentText(), "2");
    choose(IDC_LOOT_PARAMETER, 0);
    apply();
    EXPECT_EQ(changes(), Changes({{39, 1}})) << "byte 38 stays";
}

// Loot 2 of the demo is given by monsters, an incident and a chest on every level.
TEST_F(LootEditorTest, ReferrersAndPlacesOpenTheirEditorAndTheMap)
{
    prepare(Edition::Dos);
    fixtures::WriteW7Pictures(gameFolder()); // the marker's glyph
    open(2);
    auto* referrers = control<CExtListCtrl>(IDC_LOOT_REFERRERS);
    ASSERT_GE(referrers->getItemCount(), 2);
    EXPECT_EQ(referrers->getItemText(0, 0), GetRecordLabel(2, kRecordMonster));
    const int last = referrers->getItemCount() - 1;
    EXPECT_EQ(referrers->getItemText(last, 0), "Incident 'RATTKIN TOLLMAN {id 2}'");

    std::vector<std::pair<int, int>> opened;
    for (const int kind : {kRecordMonster, kRecordIncident})
        RegisterEditorLauncher(kind, Generation::Wizardry67, [&opened, kind](const EditorLaunch& launch) {
            opened.emplace_back(kind, launch.record);
        });
    doubleClick(IDC_LOOT_REFERRERS, 0);
    doubleClick(IDC_LOOT_REFERRERS, last);
    for (const int kind : {kRecordMonster, kRecordIncident})
        RegisterEditorLauncher(kind, Generation::Wizardry67, {});
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{kRecordMonster, 2}, {kRecordIncident, 2}}));

    auto* places = control<CExtListCtrl>(IDC_LOOT_PLACES);
    ASSERT_GE(places->getItemCount(), 1);
    EXPECT_EQ(places->getItemText(0, 0), "Quadrant 1 (3,3) on Map {00} '" + GetMapName(0) + "'");
    QImage marked, plain;
    const auto keepPicture = [](QImage& picture) {
        return [&picture](QDialog& shown) {
            picture = static_cast<Dialog&>(shown).item<CImageViewer>(IDC_MAP_PICTURE_VIEW)->bitmap();
            return IDCANCEL;
        };
    };
    seam.answerModal(IDD_MAP_PICTURE, keepPicture(marked));
    doubleClick(IDC_LOOT_PLACES, 0);
    seam.answerModal(IDD_MAP_PICTURE, keepPicture(plain));
    ShowMapPicture(nullptr, 0, {});
    ASSERT_FALSE(marked.isNull());
    EXPECT_NE(marked, plain) << "the cell is marked";
    EXPECT_TRUE(changes().empty());
}

TEST_F(LootEditorTest, ALootNamedByNothingListsNoReferrerAndNoPlace)
{
    prepare(Edition::Dos);
    constexpr int kMonsterLoot = 169; // of Wizardry VII's monster record
    fixtures::PutField(*game, Table::Monsters, 150, kMonsterLoot, 1, 1);
    open(150);
    EXPECT_EQ(control<CExtListCtrl>(IDC_LOOT_REFERRERS)->getItemCount(), 0);
    EXPECT_EQ(control<CExtListCtrl>(IDC_LOOT_PLACES)->getItemCount(), 0);
}

// A rename changes the user's name of the loot and its chooser entry, and nothing of the game.
TEST_F(LootEditorTest, ARenameIsTheUsersNameAlone)
{
    prepare(Edition::Dos);
    open(5);
    seam.answerModal(IDD_MODIFY_NAME, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        dialog.item<QLineEdit>(IDC_EDIT_NAME)->setText("Hermit's chest");
        dialog.sendCommand(IDOK);
        return shown.result();
    });
    control<QPushButton>(IDC_LOOT_NAME)->click();
    EXPECT_EQ(control<QComboBox>(IDC_LOOT_COMBO)->itemText(5), "Hermit's chest");
    EXPECT_EQ(control<QComboBox>(IDC_LOOT_COMBO)->currentIndex(), 5);
    EXPECT_EQ(user.getLootName(5), "Hermit's chest");
    EXPECT_FALSE(control<QPushButton>(IDC_LOOT_APPLY)->isEnabled()) << "the editor stays unmodified";
    EXPECT_FALSE(data->isModified());
}

TEST_F(LootEditorTest, TheLootLauncherRunsTheEditorModallyOnTheLoot)
{
    load(Edition::Gold);
    RegisterEditors67();
    int chosen = -1;
    seam.answerModal(IDD_LOOT_EDITOR, [&chosen](QDialog& shown) {
        chosen = static_cast<Dialog&>(shown).item<QComboBox>(IDC_LOOT_COMBO)->currentIndex();
        return IDCANCEL;
    });
    OpenLootEditor(9, nullptr);
    EXPECT_EQ(chosen, 9);

    // The Item Editor's list of the loot that gives the item opens one of them so.
    CDlgItemEditor items;
    items.m_bModal = true;
    items.m_nRecord = 2;
    items.Create();
    auto* used = items.item<CExtListCtrl>(IDC_ITEM_USED_IN_LOOT);
    ASSERT_GE(used->getItemCount(), 1);
    chosen = -1;
    seam.answerModal(IDD_LOOT_EDITOR, [&chosen](QDialog& shown) {
        chosen = static_cast<Dialog&>(shown).item<QComboBox>(IDC_LOOT_COMBO)->currentIndex();
        return IDCANCEL;
    });
    QTest::mouseDClick(used->viewport(), Qt::LeftButton, {}, used->visualItemRect(used->topLevelItem(0)).center());
    EXPECT_EQ(chosen, used->getItemData(0));
    EXPECT_TRUE(seam.allAnswered());
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, {});
    RegisterEditorLauncher(kRecordLoot, Generation::Wizardry67, {});
}

struct DemoShot {
    fixtures::DemoEdition demo;
    Edition edition;
    const char* file;
};

class LootDemoShotTest : public LootEditorTest, public ::testing::WithParamInterface<DemoShot> {};

// The demo's loot editor as a user sees it, saved for review.
TEST_P(LootDemoShotTest, TheDemoShowsEveryControlWholeAndApart)
{
    fixtures::WriteDemoInstallation(gameFolder(), GetParam().demo);
    game = std::make_unique<fixtures::Installation>(gameFolder(), GetParam().edition);
    startData();
    editor = new CDlgLootEditor;
    editor->m_bModal = true;
    editor->m_nRecord = 2;
    editor->Create();
    ExpectWholeAndApart(*editor, GetParam().file);
    auto* contains = control<QTreeWidget>(IDC_LOOT_CONTAINS);
    EXPECT_LE(contains->columnWidth(0) + contains->columnWidth(1), contains->viewport()->width())
        << "both columns of the entries in sight";
}

INSTANTIATE_TEST_SUITE_P(Demo, LootDemoShotTest,
                         ::testing::Values(DemoShot{fixtures::DemoEdition::Bane, Edition::Bane, "loot-editor-vi.png"},
                                           DemoShot{fixtures::DemoEdition::Dos, Edition::Dos, "loot-editor-vii.png"}));

} // namespace
