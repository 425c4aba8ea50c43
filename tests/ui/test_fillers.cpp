/*
 * Tests the functions that fill a dialog's combos and lists with names from a loaded game. Each
 * test writes an installation to a folder of its own, loads it, calls the filler and reads back
 * what the control shows: texts, item data, images and buttons. Many expected names come from the
 * same loaded texts, so these comparisons check range, order and item data more than wording, and
 * a few fixed strings check the wording. Record bytes that a test needs go in through prepare,
 * which load runs before it writes the game.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "installation.h"
#include "namegroups.h"
#include "recordtables.h"
#include "ui/choicelistctrl.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "uitest.h"
#include "w8.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>
#include <optional>

namespace {

using fixtures::Edition;
using fixtures::Table;

constexpr int kCombo = 1000, kList = 1001, kLootList = 1002, kEffects = 1003;

const DialogTemplate kTemplate{
    953,
    "Fillers",
    300,
    220,
    {
        {kCombo, ControlKind::ComboList, "", 10, 10, 200, 100},
        {kList, ControlKind::ListView, "", 10, 30, 130, 80},
        {kLootList, ControlKind::ListView, "", 150, 30, 140, 80},
        {kEffects, ControlKind::ListBox, "", 10, 120, 200, 80},
    },
};

// An entry as the combo shows it: its text and item data (none: no data).
struct Entry {
    QString text;
    std::optional<int> data;
    friend bool operator==(const Entry&, const Entry&) = default;
};
using Entries = std::vector<Entry>;

// GoogleTest prints entries with this when lists differ; the number is left out for an entry
// without data.
void PrintTo(const Entry& entry, std::ostream* os)
{
    *os << '"' << entry.text.toStdString() << '"';
    if (entry.data)
        *os << " " << *entry.data;
}

// Entries for the numbers first to before end, named by the function.
Entries Named(int first, int end, const std::function<QString(int)>& name, bool withData)
{
    // The end is not included: Named(1, 11, ...) gives ten entries, 1 to 10. With data, each entry
    // carries its own number, which then differs from its index whenever first is not 0 or an
    // entry stands in front.
    Entries entries;
    for (int n = first; n < end; ++n)
        entries.push_back({name(n), withData ? std::optional(n) : std::nullopt});
    return entries;
}

// Takes the left list by value and appends to that copy, so expected lists can be put together
// from parts in one expression.
Entries operator+(Entries a, const Entries& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Entry kNoneEntry{"<none>", std::nullopt};

// Holds the dialog and the game under test. A test may load several editions in turn; the same
// dialog is used for each, so a filler has to cope with what the previous edition left in the
// combo.
class FillersTest : public LoadedGameTest {
protected:
    // A game of its own in a folder of its own.
    QString nextFolder() { return path(QString("game%1").arg(++m_games)); }
    // The game's data and names, the user's loot names and the dialog.
    void start(const QString& folder)
    {
        LoadedGameTest::start(folder);
        // The game is loaded first, as the fillers take their names from it.
        dialog.Create();
    }
    // The order matters: the records are filled, then prepare overwrites the ones the test cares
    // about, then the files are written, and only then is the game loaded from them. A test must
    // set prepare before it calls this.
    void load(Edition edition)
    {
        game = std::make_unique<fixtures::Installation>(nextFolder(), edition);
        game->text.groups = fixtures::NameGroups(edition);
        fixtures::FillRecords(*game);
        prepare(*game);
        game->write();
        start(game->folder());
        // Expected and shown names come from the same texts. Were the names missing, both sides
        // would be empty and the comparisons would pass without showing anything.
        ASSERT_FALSE(texts.getSkillName(0).isEmpty()) << "the names of the game";
    }
    void loadW8()
    {
        fixtures::W8Installation w8(nextFolder());
        w8.write();
        start(w8.folder());
    }

    Entries entries() const
    {
        Entries shown;
        auto* combo = dialog.item<QComboBox>(kCombo);
        for (int i = 0; i < combo->count(); ++i) {
            const QVariant value = combo->itemData(i);
            // toInt would turn missing data into 0, so an invalid value is kept apart as no data.
            shown.push_back({combo->itemText(i), value.isValid() ? std::optional(value.toInt()) : std::nullopt});
        }
        return shown;
    }
    QStringList rows(const CListCtrl* list, int column = 0) const
    {
        QStringList shown;
        for (int row = 0; row < list->getItemCount(); ++row)
            shown << list->getItemText(row, column);
        return shown;
    }

    // Records the test needs beyond the filled ones.
    std::function<void(fixtures::Installation&)> prepare = [](fixtures::Installation&) {};
    // Kept after loading because a test reads the text groups back from it to build its expected
    // entries.
    std::unique_ptr<fixtures::Installation> game;
    Dialog dialog{kTemplate};

private:
    // Counts the folders handed out, so that two games in one test do not share one.
    int m_games = 0;
};

// One combo to check: how to fill it and what it should then show. The expected entries are
// computed from the texts when the comparison is made, so one case serves each edition loaded.
struct ComboCase {
    const char* name;
    std::function<void(Dialog*)> fill;
    std::function<Entries(const CTextHelper&)> expected;
};

// The name of entry n of a CTextHelper list.
std::function<QString(int)> Of(const CTextHelper& texts, QString (CTextHelper::*name)(int) const)
{
    // The returned function refers to the texts and does not copy them, so it must not outlive
    // them.
    return [&texts, name](int n) { return (texts.*name)(n); };
}

Entries UsageEntries()
{
    Entries entries{{"<none>", 0}};
    for (const int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        entries.push_back({QString(), code});
    for (int code = 40; code <= 48; ++code)
        entries.push_back({QString(), code});
    return entries;
}

// The combos whose entries are the same in every Wizardry VI/VII edition but
// for the counts of the lists.
std::vector<ComboCase> SharedCombos(bool bane)
{
    // These are ends, not counts: 13 special attacks means the numbers 1 to 12, and 80 events the
    // numbers 1 to 79.
    const int monsterTypes = 28, specialAttacks = bane ? 13 : 12, events = bane ? 80 : 128;
    return {
        {"loot names", [](Dialog* d) { FillLootNameCombo(d, kCombo); },
         [](const CTextHelper&) {
             // The suffix is th for each number, so the second entry reads 1th loot entry.
             return Named(
                 0, 200, [](int n) { return QString("%1th loot entry").arg(n); }, true);
         }},
        {"monster types", [](Dialog* d) { FillMonsterTypeCombo(d, kCombo, true); },
         [bane](const CTextHelper& t) {
             Entries types = Named(0, monsterTypes, Of(t, &CTextHelper::getMonsterTypeName), true);
             if (!bane)
                 types.erase(types.begin() + 15); // Wizardry VII has no type 15
             return Entries{{"<none>", 50}} + types;
         }},
        {"monster types without none", [](Dialog* d) { FillMonsterTypeCombo(d, kCombo, false); },
         [bane](const CTextHelper& t) {
             Entries types = Named(0, monsterTypes, Of(t, &CTextHelper::getMonsterTypeName), true);
             if (!bane)
                 types.erase(types.begin() + 15);
             return types;
         }},
        {"factions", [](Dialog* d) { FillMonsterFactionCombo(d, kCombo, -7); },
         [](const CTextHelper& t) {
             return Entries{{"<none>", -7}} + Named(1, 11, Of(t, &CTextHelper::getMonsterFactionName), true);
         }},
        {"genders", [](Dialog* d) { FillGenderCombo(d, kCombo); },
         [](const CTextHelper& t) {
             return Named(0, 2, Of(t, &CTextHelper::getGenderName), false) + Entries{kNoneEntry};
         }},
        {"special attacks", [](Dialog* d) { FillSpecialAttackCombo(d, kCombo); },
         [specialAttacks](const CTextHelper& t) {
             return Entries{kNoneEntry} + Named(1, specialAttacks, Of(t, &CTextHelper::getSpecialAttackName), false);
         }},
        {"body types", [](Dialog* d) { FillMonsterBodyTypeCombo(d, kCombo); },
         [](const CTextHelper&) {
             // An entry given only a text has no data, so these combos are known by index alone.
             return Entries{{"Humanoid"}, {"Plant"}, {"Robot"}, {"Reptile/Swimmer"}, {"Insect"}, {"Brute monster"}};
         }},
        {"weapon ranges", [](Dialog* d) { FillWeaponRangeCombo(d, kCombo); },
         [](const CTextHelper&) {
             return Entries{{"SHORT"}, {"EXTENDED"}, {"THROW"}, {"LONG"}};
         }},
        {"armour weight classes", [](Dialog* d) { FillArmorWeightClassCombo(d, kCombo); },
         [](const CTextHelper& t) {
             return Entries{kNoneEntry} + Named(1, 6, Of(t, &CTextHelper::getArmorWeightClassName), false);
         }},
        {"item kinds", [](Dialog* d) { FillItemKindCombo(d, kCombo); },
         [](const CTextHelper& t) { return Named(0, 17, Of(t, &CTextHelper::getItemTypeName), false); }},
        {"inventory actions", [](Dialog* d) { FillInventoryActionCombo(d, kCombo); },
         [](const CTextHelper& t) { return Named(0, 9, Of(t, &CTextHelper::getInventoryActionName), false); }},
        {"attributes", [](Dialog* d) { FillAttributeCombo(d, kCombo, true, true); },
         [](const CTextHelper& t) {
             return Entries{kNoneEntry} + Named(0, 8, Of(t, &CTextHelper::getAttributeName), false) +
                    Entries{{"Random Attribute"}};
         }},
        {"attributes alone", [](Dialog* d) { FillAttributeCombo(d, kCombo, false, false); },
         [](const CTextHelper& t) { return Named(0, 8, Of(t, &CTextHelper::getAttributeName), false); }},
        {"skills", [](Dialog* d) { FillSkillCombo(d, kCombo, true); },
         [](const CTextHelper& t) {
             return Entries{{"<none>", 255}} + Named(0, 41, Of(t, &CTextHelper::getSkillName), true);
         }},
        {"places", [](Dialog* d) { FillPlaceNameCombo(d, kCombo); },
         [](const CTextHelper& t) { return Named(0, 27, Of(t, &CTextHelper::getPlaceName), true); }},
        {"NPC actions", [](Dialog* d) { FillNpcActionCombo(d, kCombo, true); },
         [](const CTextHelper&) {
             // The codes have gaps at 2, 5 and 8, so an action has to be read from the item data:
             // FIGHT stands at index 4 but has code 6.
             return Entries{{"<none>", 0}, {"GIVE", 1},  {"SELL", 3}, {"BUY", 4},
                            {"FIGHT", 6},  {"LEAVE", 7}, {"USE", 9},  {"STEAL", 10}};
         }},
        {"numbers", [](Dialog* d) { FillNumberCombo(d, kCombo); },
         [events](const CTextHelper&) {
             return Entries{kNoneEntry} + Named(
                                              1, events, [](int n) { return QString::number(n); }, false);
         }},
        {"incidents", [](Dialog* d) { FillIncidentCombo(d, kCombo); },
         [bane](const CTextHelper&) {
             return Named(
                 0, bane ? 32 : 96, [](int n) { return GetRecordLabel(n, kRecordIncident); }, true);
         }},
        {"up and down", [](Dialog* d) { FillUpDownCombo(d, kCombo); },
         [](const CTextHelper&) {
             return Entries{{"DOWN"}, {"UP"}};
         }},
        {"axes", [](Dialog* d) { FillAxisCombo(d, kCombo); },
         [](const CTextHelper&) {
             return Entries{{"South-North"}, {"West-East"}, {"Any"}};
         }},
    };
}

TEST_F(FillersTest, CombosShowTheNamesOfEachEdition)
{
    for (const Edition edition : {Edition::Bane, Edition::Dos, Edition::Gold}) {
        load(edition);
        const bool bane = edition == Edition::Bane;
        for (const ComboCase& c : SharedCombos(bane)) {
            c.fill(&dialog);
            c.fill(&dialog); // a second fill starts again
            EXPECT_EQ(entries(), c.expected(texts)) << c.name << " in edition " << int(edition);
        }
        FillItemUsageCombo(&dialog, kCombo);
        // The wording of usages is checked in two samples only, while the code of each entry is
        // checked by the loop.
        Entries usage = entries();
        // Stops here if the counts differ, as the loop and the samples index into both lists.
        ASSERT_EQ(usage.size(), UsageEntries().size());
        for (size_t i = 0; i < usage.size(); ++i)
            EXPECT_EQ(usage[i].data, UsageEntries()[i].data) << i;
        EXPECT_EQ(usage[1].text, "Increase Strength (+1, max 20)");
        EXPECT_EQ(usage[18].text, "Gives/Increases Power Strike (+3d2)");
    }
}

TEST_F(FillersTest, ScriptCommandsMapsWallsAndTextIds)
{
    for (const Edition edition : {Edition::Bane, Edition::Dos, Edition::Gold}) {
        load(edition);
        const bool bane = edition == Edition::Bane;

        FillScriptCommandCombo(&dialog, kCombo);
        Entries commands = entries();
        // Each missing code moves index and code further apart: index 7 holds code 8 and index 13
        // code 15. Bane has 43 entries for the codes 0 to 47, so five are missing; the others have
        // 47 for 0 to 49, so three are.
        EXPECT_EQ(commands.size(), bane ? 43u : 47u);
        EXPECT_EQ(commands.front(), (Entry{"Return", 0}));
        EXPECT_EQ(commands[7], (Entry{"Move Party To Previous Cell", 8})) << "no command 7";
        EXPECT_EQ(commands[12], (Entry{"0D (013)", 13})) << "an unnamed command shows its code";
        EXPECT_EQ(commands[13], (Entry{"Activate/Deactivate Event", 15})) << "no command 14";
        const Entry last = bane ? Entry{"2F (047)", 47} : Entry{"Check NPC's Condition: Return/Continue", 49};
        EXPECT_EQ(commands.back(), last);

        FillMapNameCombo(&dialog, kCombo);
        Entries maps = entries();
        ASSERT_EQ(maps.size(), bane ? 16u : 32u);
        // The number in braces counts from 0, whereas the name made up for an unnamed map counts
        // from 1, hence {15} with Map Number 16.
        if (bane) {
            EXPECT_EQ(maps[0], (Entry{"{00} Castle Entrance and Towers"}));
            EXPECT_EQ(maps[15], (Entry{"{15} Map Number 16"}));
        } else {
            EXPECT_EQ(maps[7], (Entry{"{07} Mountain Steps"}));
            // Compares the first 14 characters, up to the blank after City, and leaves the rest of
            // the name open.
            EXPECT_EQ(maps[31].text.left(14), "{31} New City ");
        }

        FillWallTypeCombo(&dialog, kCombo);
        const Entries walls = entries();
        EXPECT_EQ(walls.size(), bane ? 4u : 8u);
        EXPECT_EQ(walls[3], (Entry{bane ? "Door" : "Door (city)"}));

        FillTextIdCombo(&dialog, kCombo);
        Entries ids{kNoneEntry};
        // Each group is shown by its first id as four hexadecimal digits in capitals, with the id
        // itself as data; an id of 300 would read 012C.
        for (const fixtures::TextGroup& group : game->text.groups)
            ids.push_back({QString("%1").arg(group.firstId, 4, 16, QChar('0')).toUpper(), group.firstId});
        EXPECT_EQ(entries(), ids);
    }
}

TEST_F(FillersTest, NpcMonstersAreTheMonstersFlaggedAsNpcs)
{
    for (const Edition edition : {Edition::Bane, Edition::Dos}) {
        const bool bane = edition == Edition::Bane;
        // The behaviour byte (bit 0: an NPC) and the NPC's number, as the games keep them.
        const int behaviour = bane ? 220 : 226, npcId = bane ? 218 : 224;
        // Copies the two offsets, since the function runs later, inside load.
        prepare = [=](fixtures::Installation& installation) {
            // 0xFE sets each bit but the one for an NPC. A filler that looked for any nonzero byte
            // would list all these monsters.
            for (int n = 0; n < 250; ++n)
                fixtures::PutField(installation, Table::Monsters, n, behaviour, 1, 0xFE);
            // Record 3 has the NPC bit alone, while record 249, the last one written here, has it
            // among all the others. Both must be found.
            fixtures::PutField(installation, Table::Monsters, 3, behaviour, 1, 0x01);
            fixtures::PutField(installation, Table::Monsters, 3, npcId, 1, 12);
            fixtures::PutField(installation, Table::Monsters, 249, behaviour, 1, 0xFF);
            fixtures::PutField(installation, Table::Monsters, 249, npcId, 1, 40);
        };
        load(edition);
        FillNpcMonsterCombo(&dialog, kCombo);
        // The data are the NPC numbers 12 and 40 that were written above, not the record numbers 3
        // and 249.
        const Entries npcs{{GetRecordLabel(3, kRecordMonster), 12}, {GetRecordLabel(249, kRecordMonster), 40}};
        EXPECT_EQ(entries(), npcs);
    }
}

TEST_F(FillersTest, WizardryEightCombosAndLists)
{
    loadW8();
    const std::vector<ComboCase> cases = {
        {"monster types", [](Dialog* d) { FillMonsterTypeCombo(d, kCombo, true); },
         [](const CTextHelper& t) {
             return Entries{{"<none>", 255}} + Named(0, 33, Of(t, &CTextHelper::getMonsterTypeName), true);
         }},
        {"factions", [](Dialog* d) { FillMonsterFactionCombo(d, kCombo, -7); },
         [](const CTextHelper& t) { return Named(0, 19, Of(t, &CTextHelper::getMonsterFactionName), true); }},
        {"special attacks", [](Dialog* d) { FillSpecialAttackCombo(d, kCombo); },
         [](const CTextHelper& t) {
             return Entries{kNoneEntry} + Named(1, 32, Of(t, &CTextHelper::getSpecialAttackName), false);
         }},
        {"item kinds", [](Dialog* d) { FillItemKindCombo(d, kCombo); },
         [](const CTextHelper& t) { return Named(0, 26, Of(t, &CTextHelper::getItemTypeName), false); }},
        {"attributes", [](Dialog* d) { FillAttributeCombo(d, kCombo, false, true); },
         [](const CTextHelper& t) {
             return Entries{kNoneEntry} + Named(0, 7, Of(t, &CTextHelper::getAttributeName), false);
         }},
        {"armour matters", [](Dialog* d) { FillArmorMatterCombo(d, kCombo); },
         [](const CTextHelper& t) {
             return Entries{{"<none>", -1}} + Named(0, 12, Of(t, &CTextHelper::getMaterialName), true);
         }},
        {"weapon matters", [](Dialog* d) { FillWeaponMatterCombo(d, kCombo); },
         [](const CTextHelper& t) {
             return Entries{{"<none>", -1}} + Named(0, 38, Of(t, &CTextHelper::getWeaponKindName), true);
         }},
    };
    for (const ComboCase& c : cases) {
        c.fill(&dialog);
        EXPECT_EQ(entries(), c.expected(texts)) << c.name;
    }
    FillItemUsageCombo(&dialog, kCombo);
    EXPECT_EQ(entries()[8].text, "Increase Senses");

    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(dialog, kList);
    // The rows need a column to hold their text, so it is added before the first filler runs.
    list->insertColumn(0, "");
    FillRaceList(list);
    EXPECT_EQ(list->getItemCount(), 16);
    // The list still has 16 races at this point; 15 rows afterwards show that the filler clears
    // the list first.
    FillProfessionList(list);
    QStringList professions;
    for (int n = 0; n < 15; ++n)
        professions << texts.getProfessionName(n);
    EXPECT_EQ(rows(list), professions) << "rows are replaced";
}

TEST_F(FillersTest, ListsOfRacesProfessionsSkillsAndMonsterFlags)
{
    for (const Edition edition : {Edition::Bane, Edition::Gold}) {
        load(edition);
        auto* list = new CExtListCtrl;
        list->createFromPlaceholder(dialog, kList);
        list->insertColumn(0, "");

        FillRaceList(list);
        EXPECT_EQ(rows(list), QStringList({"Human", "Elf", "Dwarf", "Gnome", "Hobbit", "Faerie", "Lizardman", "Dracon",
                                           "Felpurr", "Rawulf", "Mook"}));
        FillProfessionList(list);
        EXPECT_EQ(rows(list).size(), 14);
        EXPECT_EQ(rows(list).back(), "Ninja");

        // The end is not included, so 3 and 7 give the four skills 3 to 6.
        FillSkillList(list, 3, 7);
        QStringList skills;
        for (int n = 3; n < 7; ++n)
            skills << texts.getSkillName(n);
        EXPECT_EQ(rows(list), skills);

        // The flag filler adds to the list, so the skills have to be removed here. The two calls
        // that follow then give the four flags twice, eight rows in all.
        list->deleteAllItems();
        FillMonsterFlagList(list);
        FillMonsterFlagList(list);
        const QString last = edition == Edition::Bane ? "?Unknown2" : texts.getGameWord(25);
        // The second flag is the first six letters of a word from the game's texts. The size check
        // below makes sure the word has six letters, since an empty one would match on both sides.
        const QStringList flags{"Is NPC", texts.getGameWord(18).left(6), "?Unknown1", last};
        EXPECT_EQ(rows(list), flags + flags) << "the flag list adds to what is there";
        EXPECT_EQ(texts.getGameWord(18).left(6).size(), 6);
    }
}

// Sets up two loot records, one with a mix of entries and one empty, and the items they name, then
// a two-column list for them.
class LootEntryListTest : public FillersTest {
protected:
    void SetUp() override
    {
        // Must be set before load, which calls it between filling the records and writing them.
        prepare = [](fixtures::Installation& installation) {
            // An entry takes six bytes: two numbers of two bytes, then a byte each for type and
            // chance. Entry 3 therefore starts at byte 18, with its type at 22 and its chance at
            // 23.
            const auto entry = [&installation](int loot, int n, int a, int b, int type, int chance) {
                fixtures::PutField(installation, Table::Loot, loot, 6 * n, 2, a);
                fixtures::PutField(installation, Table::Loot, loot, 6 * n + 2, 2, b);
                fixtures::PutField(installation, Table::Loot, loot, 6 * n + 4, 1, type);
                fixtures::PutField(installation, Table::Loot, loot, 6 * n + 5, 1, chance);
            };
            // Clears all eight entries of both records, as FillRecords has already put something
            // there. In record 10, entries 4 and 6 stay empty between used ones and must give no
            // row.
            for (int n = 0; n < 8; ++n) {
                entry(10, n, 0, 0, 0, 0);
                entry(11, n, 0, 0, 0, 0);
            }
            entry(10, 0, 500, 20, 1, 50);  // 20 to 500 gold
            entry(10, 1, 5, 1, 2, 255);    // item 5 alone, its chance taken as signed
            entry(10, 2, 9, 77, 9, 10);    // a type the games do not know
            entry(10, 3, 7, 3, 3, 2);      // items 7 to 9 after a delay
            entry(10, 5, 1200, 1, 4, 100); // experience
            entry(10, 7, 8, 2, 2, 30);     // items 8 and 9
            const char* names[] = {"DAGGER", "SWORD", "BOW", "STAFF"};
            // Items 6 to 9 get the names in order and the appearances 30 to 33. DAGGER, item 6, is
            // in none of the ranges, so a range that began one too early would show it.
            for (int i = 0; i < 4; ++i) {
                fixtures::PutBytes(installation, Table::Items, 6 + i, 0, QByteArray(names[i]) + '\0');
                fixtures::PutField(installation, Table::Items, 6 + i, 57, 1, 30 + i); // the appearance
            }
            // The equals sign in a stored name is shown as of, so this item reads AXE of FIRE.
            fixtures::PutBytes(installation, Table::Items, 5, 0, QByteArray("AXE=FIRE") + '\0');
            fixtures::PutField(installation, Table::Items, 5, 57, 1, 3);
        };
        load(Edition::Dos);
        list->createFromPlaceholder(dialog, kLootList);
        // The column widths are worked out from the viewport, so the list takes its place in the
        // dialog first.
        SetupTwoColumnList(list);
    }
    QList<int> images() const
    {
        QList<int> all;
        for (int row = 0; row < list->getItemCount(); ++row)
            all << list->getItemImage(row);
        return all;
    }
    QList<int> data() const
    {
        QList<int> all;
        for (int row = 0; row < list->getItemCount(); ++row)
            all << list->getItemData(row);
        return all;
    }

    CChoiceListCtrl* list = new CChoiceListCtrl;
};

TEST_F(LootEntryListTest, EntriesShowGoldItemsAndExperienceWithTheirChances)
{
    EXPECT_EQ(list->columnCount(), 2);
    // Integer division: a viewport of 300 would give 70 to the second column and 230 to the first,
    // so no pixel is lost.
    EXPECT_EQ(list->columnWidth(1), list->viewport()->width() * 14 / 60);
    EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());

    FillLootEntryList(10, list, true);
    // Five rows come from eight entries: 4 and 6 are empty, and entry 2 has an unknown type.
    EXPECT_EQ(rows(list), QStringList({"20-500 gp", "AXE of FIRE", "SWORD", "1200 EXP", "BOW"}));
    // The chance 255 is read as a signed byte and shows as -1%.
    EXPECT_EQ(rows(list, 1), QStringList({"50%", "-1%", "Delay 21", "100%", "30%"}));
    // Item rows show the appearance of their first item: 3 for item 5, 31 for item 7 and 32 for
    // item 8. Gold and experience have pictures of their own.
    EXPECT_EQ(images(), QList<int>({115, 3, 31, 50, 32}));
    // An item row keeps the first item of its range. The other rows carry a marker, so that they
    // are not mistaken for an item.
    EXPECT_EQ(data(), QList<int>({kLootRowWithoutItem, 5, 7, kLootRowWithoutItem, 8}));
    EXPECT_EQ(list->getChoiceButton(1), nullptr) << "a range of one item offers no choice";
    ASSERT_NE(list->getChoiceButton(2), nullptr);
    ASSERT_NE(list->getChoiceButton(4), nullptr);
    EXPECT_EQ(list->getChoiceButton(2)->geometry(), list->getButtonRect(2));

    FillLootEntryList(11, list, false);
    EXPECT_EQ(list->getItemCount(), 0) << "an empty loot shows nothing unless asked";
    EXPECT_EQ(list->getChoiceButton(2), nullptr) << "the buttons went with the rows";
    FillLootEntryList(11, list, true);
    EXPECT_EQ(rows(list), QStringList{"EMPTY"});
    EXPECT_EQ(rows(list, 1), QStringList{"100%"});
    EXPECT_EQ(images(), QList<int>{158});
}

TEST_F(LootEntryListTest, ARangesButtonOffersEachOfItsItems)
{
    FillLootEntryList(10, list, false);
    QComboBox* choices = nullptr;
    // Clicks the button of the row and fetches the choice box again each time, because the box is
    // looked up after the press that opens it.
    const auto press = [&](int row) {
        QTest::mouseClick(list->getChoiceButton(row), Qt::LeftButton);
        choices = list->getChoiceBox();
        ASSERT_NE(choices, nullptr);
    };
    const auto offered = [&] {
        QStringList all;
        for (int i = 0; i < choices->count(); ++i)
            all << choices->itemText(i);
        return all;
    };

    press(2);
    EXPECT_EQ(offered(), QStringList({"SWORD", "BOW", "STAFF"}));
    EXPECT_EQ(choices->currentIndex(), 0);
    EXPECT_EQ(choices->maxVisibleItems(), 3);
    // Two steps down from index 0 reach STAFF, and Return takes it.
    QTest::keyClick(choices->view(), Qt::Key_Down);
    QTest::keyClick(choices->view(), Qt::Key_Down);
    QTest::keyClick(choices->view(), Qt::Key_Return);
    EXPECT_EQ(list->getItemText(2, 0), "STAFF");
    // STAFF is item 9, whose appearance is 33.
    EXPECT_EQ(list->getItemImage(2), 33);
    EXPECT_EQ(list->getChoice(2), 2);
    // The item chosen is the range's first item plus the choice: 7 + 2 = 9.
    EXPECT_EQ(list->getItemData(2), 7) << "the row still names the range";

    press(2);
    EXPECT_EQ(choices->currentIndex(), 2) << "the same row keeps its entries and choice";
    choices->hidePopup();
    // Another row refills the box with its own range, items 8 and 9, and starts again at its own
    // choice, 0.
    press(4);
    EXPECT_EQ(offered(), QStringList({"BOW", "STAFF"}));
    EXPECT_EQ(choices->currentIndex(), 0);
    choices->hidePopup();
    EXPECT_EQ(list->getChoice(1), 0) << "a row without choices";

    // The buttons are placed over the rows, so they have to move along when the list scrolls.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    for (const int row : {2, 4})
        EXPECT_EQ(list->getChoiceButton(row)->geometry().topLeft(), list->getButtonRect(row).topLeft());
}

TEST_F(FillersTest, WizardryVILootHasItsOwnGoldAndExperiencePictures)
{
    prepare = [](fixtures::Installation& installation) {
        // In this game a loot record has six entries of six bytes, 36 in all; clearing them
        // removes what FillRecords put there.
        fixtures::PutBytes(installation, Table::Loot, 4, 0, QByteArray(36, '\0'));
        // The length is given because the bytes contain zeros, at which a QByteArray made from the
        // bare literal would end.
        fixtures::PutBytes(installation, Table::Loot, 4, 0, QByteArray("\x0A\x00\x02\x00\x01\x14", 6));
        // Byte 30 is where the sixth entry starts, 5 times 6. It must still be read, and nothing
        // after it.
        fixtures::PutBytes(installation, Table::Loot, 4, 30, QByteArray("\x2C\x01\x01\x00\x04\x0A", 6));
    };
    load(Edition::Bane);
    auto* list = new CChoiceListCtrl;
    list->createFromPlaceholder(dialog, kLootList);
    SetupTwoColumnList(list);
    FillLootEntryList(4, list, true);
    EXPECT_EQ(rows(list), QStringList({"2-10 gp", "300 EXP"})) << "the sixth entry is the last";
    EXPECT_EQ(rows(list, 1), QStringList({"20%", "10%"}));
    // The pictures differ from Wizardry VII, where gold has 115 and experience 50.
    EXPECT_EQ(list->getItemImage(0), 100);
    EXPECT_EQ(list->getItemImage(1), 51);
}

TEST_F(FillersTest, AttackEffectsListTheEffectsThatHaveAChance)
{
    load(Edition::Dos);
    // All chances start at 0, so just the two effects set below can be listed.
    std::array<uint8_t, 256> item{};
    constexpr int kEffectChances = 42; // of a Wizardry VII item
    item[kEffectChances + 1] = 25;
    item[kEffectChances + 6] = 5;
    auto* list = dialog.item<QListWidget>(kEffects);
    // Each listed row has its effect number as data and no text, as the text is painted by
    // DrawAttackEffectItem when the row is drawn.
    FillAttackEffectList(item.data(), list, 0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 6);
    EXPECT_EQ(list->item(0)->text(), "");

    // A row is its icon and the effect's text; a negative effect draws nothing.
    const auto drawn = [&](int effect) {
        QImage image(200, 16, QImage::Format_RGB32);
        // A new QImage holds undefined pixels. Without a fill, the comparison with the blank image
        // would mean nothing.
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawAttackEffectItem(&painter, image.rect(), effect, item.data(), 0);
        // Ends the painting before the image is returned, while the painter is still open on it.
        painter.end();
        return image;
    };
    // Same size, format and colour as the images drawn above, so equality means that nothing was
    // painted.
    QImage blank(200, 16, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(drawn(-1), blank);
    EXPECT_NE(drawn(1), blank);
    EXPECT_EQ(drawn(2), blank) << "an effect without a chance";
}

} // namespace
