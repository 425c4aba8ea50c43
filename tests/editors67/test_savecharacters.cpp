/*
 * Checks what the editor makes of a saved character record: the load penalty, the experience still
 * needed, the two hands, the inventory lookups and the dialogs for items, professions and NPCs. A
 * test describes a Character, RecordOf turns it into the bytes of a record, and the code under
 * test reads those bytes through a raw pointer. Table changes made with PutField go in between
 * prepare() and load(), so that the loaded data carry them. Answers for file choices, messages and
 * modal dialogs are queued in seam before the call that brings the window up, because that call
 * does not return until the window is answered.
 */
#include "editors67/dlgcharacters.h"
#include "editors67/dlgsavefileviewer.h"
#include "editors67/savefields.h"
#include "editortest.h"
#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "picturefiles.h"
#include "platform/syscolors.h"
#include "recordtables.h"
#include "resources/ids_editors67.h"
#include "savefiles.h"
#include "ui/extlistctrl.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using fixtures::Edition;
using Character = fixtures::SaveCharacter;

// The demo's items by number.
constexpr int kLongSword = 2, kHalberd = 5, kShortBow = 8, kArrows = 10, kHeaterShield = 26, kBuckler = 25;
constexpr int kHealingPotion = 27, kChainMail = 15, kFireSword = 3;

// Sends the double click to the viewport, because that is the widget of an item view which
// receives the mouse, and takes the position from the row's rectangle in the same coordinates. The
// row must exist, as its item supplies the rectangle.
void DoubleClick(CExtListCtrl& list, int row)
{
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
}

// A character record of the loaded edition, as the viewer holds it.
std::vector<uint8_t> RecordOf(Edition edition, const Character& character)
{
    // The bytes are copied into a vector that owns them. Callers hand out data() as a plain
    // pointer, so the vector has to live until the last reader is done; the dialog tests keep it
    // in a local for that reason.
    const QByteArray bytes = fixtures::SaveRecord(edition, character);
    return {bytes.begin(), bytes.end()};
}

// The demo's content with its people: their names, skills and experience table.
class SaveFieldsTest : public EditorTest {
protected:
    // Stops short of load(), for tests that still have tables or pictures to write. The people are
    // added to *game, so prepare() comes first.
    fixtures::Installation& preparePeople(Edition edition)
    {
        prepare(edition);
        fixtures::AddDemoPeople(*game);
        return *game;
    }
    // Returns the loaded data by reference, so a test can also change a table in memory after
    // loading, as the professions test does.
    CWizardryData& loadPeople(Edition edition)
    {
        preparePeople(edition);
        return load();
    }
};

// One load against one capacity. The default QColor() is the invalid colour and stands for a load
// that costs nothing.
struct LoadCase {
    int load, capacity;
    int penalty;
    QColor colour;
};

// The load ratio: above 90 percent costs 4, above 75 2, above 66 1; a
// capacity of 0 costs nothing instead of dividing by it.
TEST_F(SaveFieldsTest, TheLoadPenaltyFollowsTheRatioAndSurvivesNoCapacity)
{
    loadPeople(Edition::Dos);
    // Each limit is tried exactly on it and one percent above. 900 of 1000 is 90 percent, not
    // above 90, so it costs 2, while 910 gives 91 and costs 4; 750 against 760 and 660 against 670
    // do the same for 75 and 66.
    const LoadCase cases[] = {
        {900, 1000, 2, QColor(188, 180, 20)},
        {910, 1000, 4, QColor(230, 0, 0)},
        {760, 1000, 2, QColor(188, 180, 20)},
        {750, 1000, 1, QColor(80, 164, 220)},
        {670, 1000, 1, QColor(80, 164, 220)},
        {660, 1000, 0, QColor()},
        {500, 0, 0, QColor()},
    };
    for (const LoadCase& test : cases) {
        Character character;
        character.name = "LOADED";
        character.load = test.load;
        character.capacity = test.capacity;
        const std::vector<uint8_t> record = RecordOf(Edition::Dos, character);
        const SaveLoadPenalty penalty = GetSaveLoadPenalty(record.data());
        EXPECT_EQ(penalty.penalty, test.penalty) << test.load << "/" << test.capacity;
        EXPECT_EQ(penalty.colour, test.colour) << test.load << "/" << test.capacity;
    }
}

// Beyond level 16 each level asks the table's last step again; levels the
// table lacks and professions it lacks show nothing.
TEST_F(SaveFieldsTest, ExperienceToTheNextLevelGoesOnPastTheTable)
{
    // Fills the table for profession 2. A profession has 16 rows, level 1 first, so level 1 is row
    // 32 and level 16 row 47. With 1000 x level squared, level 15 holds 225 000 and level 16 holds
    // 256 000, which makes the last step 31 000.
    prepare(Edition::Dos);
    for (int level = 1; level <= 16; ++level)
        fixtures::PutField(*game, fixtures::Table::Experience, 16 * 2 + level - 1, 0, 4, 1000 * level * level);
    load();
    Character character;
    character.name = "OLD";
    character.profession = 2;
    character.experience = 250000;
    // Captures the character by reference, so the change of profession further down reaches the
    // later calls too. The record is built anew for each level and lives until the text has been
    // formed.
    const auto next = [&character](int level) {
        character.level = level;
        return FormatSaveExpToNextLevel(RecordOf(Edition::Dos, character).data());
    };
    EXPECT_EQ(next(16), "6 000");   // 256 000 to reach
    EXPECT_EQ(next(20), "130 000"); // 256 000 + 4 x (256 000 - 225 000)
    // By the row formula level 0 of profession 2 would land on row 31, which belongs to profession
    // 1. The empty text shows that this row is not used.
    EXPECT_EQ(next(0), "");
    character.profession = 200;
    EXPECT_EQ(next(5), "");
    // Without a mode bit there is no word to join, so the text is empty.
    character.primary.modes = 0;
    EXPECT_EQ(FormatAttackModes(RecordOf(Edition::Dos, character).data(), SaveFileLayout::primaryAttackModes), "");
}

// The hands: which item each names, how many attacks and swings each takes,
// and whether the shield picture shows.
struct HandCase {
    // Names the case in failure messages; it does not reach the record.
    const char* name;
    int primary, secondary; // items; -1 for an empty hand
    QString primaryName, secondaryName;
    // An empty text means that the hand shows no attacks or swings at all, which is not the same
    // as showing a zero.
    QString primaryAttacks, primarySwings, secondaryAttacks, secondarySwings;
    bool shieldShown;
};

// Adds nothing to its base. TEST_F takes the suite name from the fixture class, so this gives the
// hand tests a suite of their own.
class HandsTest : public SaveFieldsTest {};

TEST_F(HandsTest, EachHandShowsItsItemAndTheAttacksTheGroupsAllow)
{
    preparePeople(Edition::Dos);
    fixtures::WriteW7Pictures(gameFolder()); // the item pictures
    // The short bow is not reloaded: the other hand shoots with the bow's attacks.
    fixtures::PutField(*game, fixtures::Table::Items, kShortBow, 55, 1, 0x05);
    load();
    // The character has 3 attacks and 3 swings. Two swords share the attacks as 2 and 1, and bare
    // hands do likewise. A shield or a halberd takes the second hand's attack away, but the first
    // hand still shows 2, not 3. With the bow the roles turn round: the first hand shows nothing
    // and the arrows carry 2 attacks of 1d1.
    const HandCase cases[] = {
        {"no weapon", -1, -1, "HANDS & FEET", "HANDS & FEET", "2", "1d3", "1", "1d3", false},
        {"sword and shield", kLongSword, kHeaterShield, "LONG SWORD", "HEATER SHIELD", "2", "1d3", "", "", true},
        {"sword and buckler", kLongSword, kBuckler, "LONG SWORD", "BUCKLER", "2", "1d3", "", "", true},
        {"two swords", kLongSword, kFireSword, "LONG SWORD", "SWORD of FIRE", "2", "1d3", "1", "1d3", false},
        {"halberd", kHalberd, -1, "HALBERD", "", "2", "1d3", "", "", false},
        {"bow and arrows", kShortBow, kArrows, "SHORT BOW", "ARROWS", "", "", "2", "1d1", false},
        {"potion in the second hand", -1, kHealingPotion, "HANDS & FEET", "HEALING POTION", "2", "1d3", "1", "1d1",
         false},
    };
    for (const HandCase& test : cases) {
        Character character;
        character.name = "HANDY";
        character.attacks = 3;
        character.swings = 3;
        character.hpMax = 1;
        // Counts inventory entry and equipped slot together: 0 for the first hand, 1 for the
        // second. It advances for an empty hand as well, so an item held only in the second hand,
        // such as the potion, still lands in slot 1.
        int entry = 0;
        for (const int item : {test.primary, test.secondary}) {
            if (item >= 0) {
                character.inventory.push_back({entry, item, 10, 1, 0x81});
                character.equipped[std::size_t(entry)] = entry;
            }
            ++entry;
        }
        fixtures::WriteFile(gameFolder(), "HANDS.DBS",
                            fixtures::W7SaveFile({fixtures::SaveRecord(Edition::Dos, character)}, {}));
        // A new viewer for each case keeps the sheet of the previous case from showing through. It
        // is closed with DestroyWindow at the end of the loop body.
        auto* viewer = new CDlgSaveFileViewer;
        viewer->Create();
        // Queued before the click, because the click asks for the file name before it returns.
        seam.answerFile(QDir(gameFolder()).filePath("HANDS.DBS"));
        viewer->item<QPushButton>(IDC_SAVE_OPEN_FILE)->click();
        const std::string name = test.name;
        EXPECT_EQ(viewer->GetDlgItemText(IDC_SAVE_PRIMARY_NAME), test.primaryName) << name;
        EXPECT_EQ(viewer->GetDlgItemText(IDC_SAVE_SECONDARY_NAME), test.secondaryName) << name;
        EXPECT_EQ(viewer->GetDlgItemText(IDC_SAVE_PRIMARY_ATTACKS), test.primaryAttacks) << name;
        EXPECT_EQ(viewer->GetDlgItemText(IDC_SAVE_PRIMARY_SWINGS), test.primarySwings) << name;
        EXPECT_EQ(viewer->GetDlgItemText(IDC_SAVE_SECONDARY_ATTACKS), test.secondaryAttacks) << name;
        EXPECT_EQ(viewer->GetDlgItemText(IDC_SAVE_SECONDARY_SWINGS), test.secondarySwings) << name;
        // In Qt a control counts as visible only while its window is shown, so the two shield
        // cases also need the viewer to be on screen.
        EXPECT_EQ(viewer->GetDlgItem(IDC_SAVE_EQUIP_SHIELD)->isVisible(), test.shieldShown) << name;
        viewer->DestroyWindow();
    }
}

// An equipped slot or a count past the inventory names no entry.
TEST_F(HandsTest, SlotsAndCountsPastTheInventoryNameNothing)
{
    loadPeople(Edition::Bane);
    Character character;
    character.name = "WILD";
    // The single item sits in entry 21. Slot 0 names that entry, slot 1 the first number past it
    // and slot 2 the largest a signed byte holds; -1 marks an empty slot. The two counts of 255
    // reach far past the inventory, so the lists must stop by themselves.
    character.inventory = {{21, kChainMail, 400, 0, 0}};
    character.equipped = {21, 22, 127, -1, -1, -1, -1, -1};
    character.listedFirst = 255;
    character.listedSecond = 255;
    const std::vector<uint8_t> record = RecordOf(Edition::Bane, character);
    // ASSERT rather than EXPECT, since the next line dereferences the result.
    ASSERT_TRUE(GetEquippedEntry(record.data(), 0));
    EXPECT_EQ(GetEquippedEntry(record.data(), 0)->item, kChainMail);
    EXPECT_FALSE(GetEquippedEntry(record.data(), 1));
    EXPECT_FALSE(GetEquippedEntry(record.data(), 2));
    EXPECT_FALSE(GetSaveInventoryEntry(record.data(), 22));

    CDlgCharItems items;
    items.m_pRecord = record.data();
    // The check runs while the dialog is up, and its return value becomes the dialog's result. The
    // entries without an item give no rows, so the first list stays empty in spite of its count.
    seam.answerModal(IDD_CHAR_ITEMS, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        EXPECT_EQ(dialog.item<CExtListCtrl>(IDC_CHAR_ITEMS_FIRST)->getItemCount(), 0);
        const auto* second = dialog.item<CExtListCtrl>(IDC_CHAR_ITEMS_SECOND);
        EXPECT_EQ(second->getItemCount(), 1);
        EXPECT_EQ(second->getItemText(0, 0), "CHAIN MAIL");
        return int(IDCANCEL);
    });
    items.DoModal();
}

class CharacterDialogsTest : public SaveFieldsTest {
protected:
    // Runs one of the character dialogs on a record. The dialog gets a pointer into the caller's
    // vector, which stays valid because DoModal returns before run does. The check has to be
    // queued under the dialog's template id first; otherwise nothing would answer the dialog.
    template <class Window> void run(int templateId, const std::vector<uint8_t>& record, ScriptedSeam::ModalRun check)
    {
        Window dialog;
        dialog.m_pRecord = record.data();
        seam.answerModal(templateId, std::move(check));
        dialog.DoModal();
    }
};

// A Wizardry VII character's items: an item not identified shows its
// appearance's name and no count, and a double click on it says so; a stack's
// weight counts every item of it.
TEST_F(CharacterDialogsTest, TheItemsListShowsWhatThePartyKnows)
{
    loadPeople(Edition::Dos);
    // The launcher writes into this local through a reference. The empty launcher registered at
    // the end of the test replaces it before the vector goes out of scope.
    std::vector<int> opened;
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67,
                           [&opened](const EditorLaunch& launch) { opened.push_back(launch.record); });
    Character character;
    character.name = "PACKER";
    // In order: entry, item, weight in tenths of a pound, count and flags. Of the flags, 0x80
    // means identified, 0x01 equipped and 0x02 cursed. Entries 0, 3 and 5 appear in the first
    // list, entry 12 in the second.
    character.inventory = {{0, kLongSword, 50, 0, 0x81},
                           {3, kFireSword, 50, 1, 0x02},
                           {5, kHealingPotion, 20, 5, 0x80},
                           {12, kArrows, 1, 30, 0x80}};
    const std::vector<uint8_t> record = RecordOf(Edition::Dos, character);
    run<CDlgCharItems>(IDD_CHAR_ITEMS, record, [this](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        EXPECT_EQ(dialog.windowTitle(), "PACKER's Items");
        auto* first = dialog.item<CExtListCtrl>(IDC_CHAR_ITEMS_FIRST);
        EXPECT_EQ(first->getColumnTitle(4), "weight");
        EXPECT_EQ(first->getItemCount(), 3);
        // A count of 0 shows as blank, but the sword is still weighed once: 50 tenths are "5.0".
        const QStringList sword{first->getItemText(0, 0), first->getItemText(0, 1), first->getItemText(0, 2),
                                first->getItemText(0, 3), first->getItemText(0, 4)};
        EXPECT_EQ(sword, (QStringList{"LONG SWORD", "equipped", "", "", "5.0"}));
        // Unidentified and cursed: the appearance's name ("BLADE"), no count.
        EXPECT_EQ(first->getItemText(1, 0), "BLADE");
        EXPECT_EQ(first->getItemText(1, 2), "Cursed");
        EXPECT_EQ(first->getItemText(1, 3), "");
        // The row of the unidentified item carries -1 as its data, and the double click below
        // finds nothing to open there.
        EXPECT_EQ(first->getItemData(1), -1);
        // Five potions of 2.0 pounds.
        EXPECT_EQ(first->getItemText(2, 3), "5");
        EXPECT_EQ(first->getItemText(2, 4), "10.0");
        auto* second = dialog.item<CExtListCtrl>(IDC_CHAR_ITEMS_SECOND);
        // The second list has no equipped or cursed column, so the count is in column 1 and the
        // weight in column 2: 30 arrows of 0.1 make 3.0.
        EXPECT_EQ(second->getItemCount(), 1);
        EXPECT_EQ(second->getItemText(0, 1), "30");
        EXPECT_EQ(second->getItemText(0, 2), "3.0");

        // One answer for one message: the unidentified item asks for it, while the long sword
        // opens without a message.
        seam.answerMessage(IDOK);
        DoubleClick(*first, 1);
        EXPECT_EQ(seam.messages(), QStringList{"Item was not identified by your characters!"});
        DoubleClick(*first, 0);
        return int(IDCANCEL);
    });
    EXPECT_EQ(opened, std::vector<int>{kLongSword});
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, {});
}

// The professions a character may change to: none for profession 8 when
// male; a shortage shows as a negative number in the window text colour, an
// allowed attribute in green, the character's own profession in blue.
TEST_F(CharacterDialogsTest, TheProfessionsShowWhatEachWouldTakeOrLack)
{
    CWizardryData& loaded = loadPeople(Edition::Dos);
    // Both tables run attribute by attribute, with 15 professions or 16 races to a row. For the
    // second attribute, k = 1, profession 1 is at 16 and race 2 at 18.
    for (int k = 0; k < 7; ++k) {
        loaded.m_gameInfo.professionAttributes[std::size_t(15 * k + 1)] = 10;    // profession 1 asks 10 of each
        loaded.m_gameInfo.raceAttributes[std::size_t(16 * k + 2)] = uint8_t(12); // race 2 starts at 12
    }
    Character character;
    character.name = "SWAPPER";
    character.race = 2;
    character.profession = 0;
    character.attributes = {15, 7, 10, 9, 8, 11, 10, 0};
    // The record is a snapshot, so it is built again after the gender changes. Gender 0 loses
    // profession 8 and lists 13 rows instead of 14.
    for (const int gender : {0, 1}) {
        character.gender = gender;
        const std::vector<uint8_t> record = RecordOf(Edition::Dos, character);
        run<CDlgCharProfessions>(IDD_CHAR_PROFESSIONS, record, [gender](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            EXPECT_EQ(dialog.windowTitle(), "SWAPPER vs Professions");
            auto* list = dialog.item<CExtListCtrl>(IDC_CHAR_PROFESSIONS);
            EXPECT_EQ(list->getItemCount(), gender == 0 ? 13 : 14);
            EXPECT_EQ(list->findItemByData(8) >= 0, gender != 0);
            EXPECT_EQ(list->getColumnTitle(1), "STR");
            const int mage = list->findItemByData(1);
            // A row that was not found has no item to ask for its colours, so the check ends here.
            // ASSERT is no help inside a lambda that returns a value.
            if (mage < 0)
                return int(IDCANCEL);
            // 15 >= 10: the race's 12 after the change; 7 < 10: 3 short.
            EXPECT_EQ(list->getItemText(mage, 1), "12");
            EXPECT_EQ(list->getItemText(mage, 2), "-3");
            EXPECT_EQ(list->topLevelItem(mage)->foreground(2).color(), GetSysColor(COLOR_WINDOWTEXT));
            EXPECT_EQ(list->topLevelItem(mage)->foreground(1).color(), QColor(0, 156, 0));
            const int own = list->findItemByData(0);
            EXPECT_EQ(list->getItemText(own, 2), "7");
            EXPECT_EQ(list->topLevelItem(own)->foreground(0).color(), QColor(0, 92, 188));
            return int(IDCANCEL);
        });
    }
    // Race 2 has 12 in each of its 7 attributes, 84 in all. A race past the table adds up to 0.
    EXPECT_EQ(SumRaceBaseAttributes(2), 7 * 12);
    EXPECT_EQ(SumRaceBaseAttributes(200), 0);
}

// The character's attitude towards each NPC monster; a table without NPC
// flags lists none, and NPC ids past the attitudes show none.
TEST_F(CharacterDialogsTest, TheNpcsListTheMonstersThatStandForNpcs)
{
    prepare(Edition::Dos);
    const fixtures::TablePlace monsters = fixtures::PlaceOf(Edition::Dos, fixtures::Table::Monsters);
    // Clears the NPC flag, the byte at 226, of every monster before the data are loaded.
    for (int n = 0; n < monsters.count; ++n)
        fixtures::PutField(*game, fixtures::Table::Monsters, n, 226, 1, 0);
    load();
    Character character;
    character.name = "FRIEND";
    character.attitudes = {{4, -20}};
    // Used for both dialogs: the record depends on the character alone, not on the monster table
    // loaded at the time.
    std::vector<uint8_t> record = RecordOf(Edition::Dos, character);
    run<CDlgCharNPCs>(IDD_CHAR_NPCS, record, [](QDialog& shown) {
        EXPECT_EQ(static_cast<Dialog&>(shown).item<CExtListCtrl>(IDC_CHAR_NPCS)->getItemCount(), 0);
        return int(IDCANCEL);
    });

    prepare(Edition::Dos);
    // Monster 7 stands for NPC 4, towards whom the character has an attitude of -20. Monster 9
    // stands for NPC 200, which is past the attitudes, so its row appears with an empty second
    // column.
    for (const auto& [monster, npc] : {std::pair{7, 4}, std::pair{9, 200}}) {
        // The length of 6 takes the closing zero along. Without it the array would end after
        // "GUIDE" and the rest of the old name could follow.
        fixtures::PutBytes(*game, fixtures::Table::Monsters, monster, 0, QByteArray("GUIDE\0", 6));
        fixtures::PutField(*game, fixtures::Table::Monsters, monster, 226, 1, 1);
        fixtures::PutField(*game, fixtures::Table::Monsters, monster, 224, 1, npc);
    }
    // The demo's other monsters lose their flag, so exactly the two rows set above remain.
    for (int n = 0; n < monsters.count; ++n)
        if (n != 7 && n != 9)
            fixtures::PutField(*game, fixtures::Table::Monsters, n, 226, 1, 0);
    load();
    run<CDlgCharNPCs>(IDD_CHAR_NPCS, record, [](QDialog& shown) {
        auto* list = static_cast<Dialog&>(shown).item<CExtListCtrl>(IDC_CHAR_NPCS);
        EXPECT_EQ(shown.windowTitle(), "FRIEND vs NPCs");
        EXPECT_EQ(list->getItemCount(), 2);
        EXPECT_EQ(list->getItemText(0, 0), "GUIDE {id 7} {NPC id 4}");
        EXPECT_EQ(list->getItemText(0, 1), "-20");
        EXPECT_EQ(list->getItemText(1, 1), "");
        return int(IDCANCEL);
    });
}

} // namespace
