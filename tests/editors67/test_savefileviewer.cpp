/*
 * Drives the save file viewer as a user would, by opening files, choosing characters, pointing,
 * clicking and turning the wheel, and compares the window with what the fixtures wrote.
 * SaveViewerTest owns the viewer and supplies the steps; openDemo comes first, since it writes the
 * installation, starts the data and opens the window. The free functions work out the expected
 * texts from a Character by themselves, so the viewer's own formatting is not used to check
 * itself. Answers for file choices, messages and dialogs are queued in seam before the click that
 * needs them. Two suites run once for each of three editions.
 */
#include "editors67/dlgsavefileviewer.h"
#include "editortest.h"
#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "namegroups.h"
#include "recordtables.h"
#include "resources/ids_editors67.h"
#include "savefiles.h"
#include "ui/extlistctrl.h"
#include "ui/imageviewer.h"
#include "windowshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtEndian>

namespace {

using fixtures::Edition;
using Character = fixtures::SaveCharacter;

// A name of the name tables as the program shows those it capitalises: each
// word's first letter kept, the rest lower case.
QString Capitalised(const QByteArray& name)
{
    // "LONG SWORD" becomes "Long Sword". The first letter is kept as it is, not raised, so a word
    // that starts in lower case stays so.
    QStringList words = QString::fromLatin1(name).split(' ');
    for (QString& word : words)
        word = word.left(1) + word.mid(1).toLower();
    return words.join(' ');
}

// Puts a blank between groups of three digits. It works from the right, so an insertion does not
// move the places still to come, and it stops before position 0 so that no blank leads: 1234567
// becomes "1234 567" and then "1 234 567".
QString Grouped(qint64 value)
{
    QString text = QString::number(value);
    for (int at = int(text.size()) - 3; at > 0; at -= 3)
        text.insert(at, ' ');
    return text;
}

// Writes the sign for positive numbers too; zero reads "+0".
QString Signed(int value)
{
    return QString::asprintf("%+d", value);
}

// What a hand's dice read: "1d8+1 (2 to 9)".
QString Damage(const fixtures::SaveHand& hand)
{
    // A hand with neither dice nor bonus shows an empty text, not "0d0".
    if (hand.bonus == 0 && hand.rolls == 0 && hand.sides == 0)
        return {};
    QString dice = QString::asprintf("%dd%d", hand.rolls, hand.sides);
    if (hand.bonus != 0)
        dice += Signed(hand.bonus);
    // The lowest result has each die at 1, the highest each die at its number of sides; both stop
    // at 0. For 1d8+1 that is 1 + 1 = 2 and 1 + 8 = 9, while 1d4-3 would read 0 to 1.
    return QString::asprintf("%s (%d to %d)", qPrintable(dice), std::max(0, hand.bonus + hand.rolls),
                             std::max(0, hand.bonus + hand.rolls * hand.sides));
}

// The demo's attack modes, bits 0-7.
QString Modes(int bits)
{
    // The place in this array is the bit number, so the order matters: bits of 0x05 are 0 and 2
    // and give "SWING CLEAVE".
    const char* const modes[] = {"SWING", "THRUST", "CLEAVE", "BASH", "PUNCH", "KICK", "THROW", "SHOOT"};
    QStringList names;
    for (int bit = 0; bit < 8; ++bit)
        if (bits >> bit & 1)
            names << QString::fromLatin1(modes[bit]);
    return names.join(' ');
}

// The load penalty as the game takes it: 100 x load / capacity above 90, 75 and 66 costs 4, 2 and 1.
int Penalty(const Character& c)
{
    // Whole-number division drops the fraction, so 669 of 1000 is 66 percent and costs nothing,
    // while 670 costs 1. A capacity of 0 counts as a ratio of 0.
    const int ratio = c.capacity == 0 ? 0 : 100 * c.load / c.capacity;
    return ratio > 90 ? 4 : ratio > 75 ? 2 : ratio > 66 ? 1 : 0;
}

// The item in an equipped slot, or null if the slot is empty or names an entry the inventory does
// not have. Entries are matched by their own number, not by their place in the vector. The pointer
// leads into the character's inventory and lasts no longer than that.
const fixtures::SaveItem* Equipped(const Character& c, int slot)
{
    const auto entry = std::ranges::find(c.inventory, c.equipped[std::size_t(slot)], &fixtures::SaveItem::entry);
    return c.equipped[std::size_t(slot)] >= 0 && entry != c.inventory.end() ? &*entry : nullptr;
}

class SaveViewerTest : public EditorTest {
protected:
    // Closes the viewer even when an assertion has ended the test early. A test that closes the
    // viewer itself must set the pointer to null or open another one.
    ~SaveViewerTest() override
    {
        if (viewer)
            viewer->DestroyWindow();
    }

    // The demo installation of the edition, with the viewer open on it.
    void openDemo(fixtures::DemoEdition demo, Edition edition)
    {
        // The demo decides which content is written and the edition how it is read, so the two
        // arguments have to match. The viewer opens last, on data already started.
        fixtures::WriteDemoInstallation(gameFolder(), demo);
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        startData();
        open();
    }

    // Kept apart from openDemo so that a test can open a second viewer on the same data. It
    // overwrites the pointer, so the former viewer has to be destroyed first.
    void open()
    {
        viewer = new CDlgSaveFileViewer;
        viewer->Create();
    }

    // "&Open file..." on a file of the game folder; a message the file gives is answered.
    void openFile(const QString& name, bool message = false)
    {
        // Both answers are queued before the click, because the file choice and any message come
        // up while the click is still running. Pass message only for a file that does bring one
        // up.
        seam.answerFile(QDir(gameFolder()).filePath(name));
        if (message)
            seam.answerMessage(IDOK);
        press(IDC_SAVE_OPEN_FILE);
    }

    // click() does nothing on a disabled button, so the button must be enabled for the action to
    // happen.
    void press(int id) { viewer->item<QPushButton>(id)->click(); }

    void choose(int character)
    {
        auto* names = viewer->item<QComboBox>(IDC_SAVE_NAME);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user. It is emitted by hand so that the viewer receives it as it would then.
        names->setCurrentIndex(character);
        emit names->activated(character);
    }

    QString shown(int id) const { return viewer->GetDlgItemText(id); }

    // Null until open() has run, and again after a test has given the viewer up.
    CDlgSaveFileViewer* viewer = nullptr;
};

// The sheet of every character of the demo's save shows each field as the
// fixture wrote it, in every edition.
class SaveViewerFieldsTest : public SaveViewerTest, public ::testing::WithParamInterface<Edition> {
protected:
    // The experience the demo's table asks of a profession for a level, as the fixture wrote it.
    qint64 tableExperience(int profession, int level) const
    {
        // Reads the number from the scenario file itself, not from the loaded table, so an error
        // in loading cannot hide here. A profession has 16 rows starting with level 1: profession
        // 2 at level 3 is row 34. The formula holds for levels 1 to 16.
        const QByteArray scenario = ReadFileBytes(QDir(gameFolder()).filePath(game->scenarioName()));
        const int at = fixtures::RecordOffset(GetParam(), fixtures::Table::Experience, 16 * profession + level - 1);
        return qFromLittleEndian<quint32>(scenario.constData() + at);
    }

    std::vector<std::pair<int, QString>> expectedTexts(const Character& c) const
    {
        const bool bane = GetParam() == Edition::Bane;
        const int penalty = Penalty(c);
        // Loads are kept in tenths, so 455 reads "45.5", and ages in days, so 7300 reads "20". The
        // highest previous level is blank when it is 0, and regeneration is blank when drain
        // cancels it. The second hand's damage shows if the first hand is bare or the second holds
        // something; an armed first hand with an empty second one leaves it blank.
        std::vector<std::pair<int, QString>> rows{
            {IDC_SAVE_RACE, Capitalised(fixtures::NameEntry(100, c.race))},
            {IDC_SAVE_CLASS, Capitalised(fixtures::NameEntry(120, c.profession))},
            {IDC_SAVE_SEX, Capitalised(fixtures::NameEntry(140, c.gender))},
            {IDC_SAVE_HP, QString::asprintf("%d/%d", c.hp, c.hpMax)},
            {IDC_SAVE_STAMINA, QString::asprintf("%d/%d", c.stamina, c.staminaMax)},
            {IDC_SAVE_LOAD, QString::asprintf("%.1f/%.1f", c.load / 10.0, c.capacity / 10.0)},
            {IDC_SAVE_LEVEL, QString::number(c.level)},
            {IDC_SAVE_MAX_LEVEL, c.maxPreviousLevel ? QString::number(c.maxPreviousLevel) : QString()},
            {IDC_SAVE_LIVES, QString::number(c.lives)},
            {IDC_SAVE_AGE, QString::number(c.age / 365)},
            {IDC_SAVE_EXPERIENCE, Grouped(c.experience)},
            {IDC_SAVE_EXP_TO_NEXT, Grouped(tableExperience(c.profession, c.level) - c.experience)},
            {IDC_SAVE_KILLS, Grouped(c.kills)},
            {IDC_SAVE_REGEN, c.regeneration == c.drain ? QString() : Signed(c.regeneration - c.drain)},
            {IDC_SAVE_BASE_MISS, QString::number(c.missChance)},
            {IDC_SAVE_BASE_INITIATIVE, QString::number(c.initiative)},
            {IDC_SAVE_ATTACKS, QString::number(c.attacks)},
            {IDC_SAVE_SWINGS, QString::asprintf("1d%d", c.swings)},
            {IDC_SAVE_AC_BASE, Signed(c.baseAc)},
            {IDC_SAVE_AC_SHIELD, Signed(c.shieldAc)},
            {IDC_SAVE_AC_MISC, Signed(c.miscAc)},
            {IDC_SAVE_AC_PENALTY, Signed(penalty)},
            {IDC_SAVE_PRIMARY_MODES, Modes(c.primary.modes)},
            {IDC_SAVE_PRIMARY_MISS, Signed(c.primary.miss)},
            {IDC_SAVE_PRIMARY_DAMAGE, Damage(c.primary)},
            {IDC_SAVE_SECONDARY_DAMAGE, c.equipped[0] < 0 || c.equipped[1] >= 0 ? Damage(c.secondary) : QString()},
            {IDC_SAVE_SPELL_COUNT, QString::number(c.learnedSpells.size())},
        };
        // The total for a body part is its own value plus the miscellaneous, shield and penalty
        // values; the base value is not part of it. With -1, -2, a penalty of 2 and 6 for the part
        // it reads "+5". The five controls must have consecutive ids.
        for (int part = 0; part < 5; ++part)
            rows.emplace_back(IDC_SAVE_BODY_PART1_AC + part,
                              Signed(c.miscAc + c.shieldAc + penalty + c.bodyAc[std::size_t(part)]));
        // The first hand's initiative is compared for the two other editions, not for Bane.
        if (!bane)
            rows.emplace_back(IDC_SAVE_PRIMARY_INITIATIVE, Signed(c.primary.initiative));
        const fixtures::SaveItem* primary = Equipped(c, 0);
        const fixtures::SaveItem* secondary = Equipped(c, 1);
        const QString hands = QStringLiteral("HANDS & FEET");
        // A bare first hand reads "HANDS & FEET". A bare second hand reads the same only if the
        // first is bare too; beside an armed first hand its name is blank.
        rows.emplace_back(IDC_SAVE_PRIMARY_NAME, primary ? QString(fixtures::DemoItemName(primary->item)) : hands);
        rows.emplace_back(IDC_SAVE_SECONDARY_NAME, secondary ? QString(fixtures::DemoItemName(secondary->item))
                                                   : primary ? QString()
                                                             : hands);
        return rows;
    }

    // Compares the whole window with one character, which the caller must have chosen before. The
    // plain texts come first, then the lists, the pictures and the spell realms.
    void expectSheet(const Character& c)
    {
        const std::string name = c.name.toStdString();
        for (const auto& [id, text] : expectedTexts(c))
            EXPECT_EQ(shown(id), text) << name << ": " << id;
        const bool bane = GetParam() == Edition::Bane;
        const auto* resistances = viewer->item<CExtListCtrl>(IDC_SAVE_RESISTANCES);
        for (int r = 0; r < 13; ++r) {
            EXPECT_EQ(resistances->getItemText(r, 1), QString::asprintf("%d%%", c.resistances[std::size_t(r)]));
            // Bane is expected to show the same value in both columns, while the other editions
            // have a final resistance of their own.
            const int final = bane ? c.resistances[std::size_t(r)] : c.finalResistances[std::size_t(r)];
            EXPECT_EQ(resistances->getItemText(r, 2), QString::asprintf("%d%%", final)) << name << ": " << r;
        }
        const auto* attributes = viewer->item<CExtListCtrl>(IDC_SAVE_ATTRIBUTES);
        for (int a = 0; a < 8; ++a)
            EXPECT_EQ(attributes->getItemText(a, 1), QString::number(c.attributes[std::size_t(a)])) << name << a;
        // Runs on through the four lists, so the first row of a list continues where the one
        // before it ended.
        int skill = 0;
        for (int group = 0; group < 4; ++group) {
            const auto* list = viewer->item<CExtListCtrl>(IDC_SAVE_SKILLS1 + group);
            for (int row = 0; row < list->getItemCount(); ++row, ++skill)
                EXPECT_EQ(list->getItemText(row, 1), QString::number(c.skills[std::size_t(skill)]))
                    << name << ": skill " << skill;
        }
        // The rows are taken from the lists themselves, so an empty list would pass the loop
        // without a single comparison. This total catches that.
        EXPECT_EQ(skill, bane ? 30 : 34);
        const auto* effects = viewer->item<QListWidget>(IDC_SAVE_PRIMARY_EFFECTS);
        // Effects with a chance of 0 get no row.
        EXPECT_EQ(effects->count(), std::ranges::count_if(c.primary.effects, [](int chance) { return chance != 0; }));
        int conditions = 0;
        // The pictures fill up from the first without gaps. What counts is how many conditions are
        // set, not which: a character with the conditions 3 and 7 shows the first two pictures.
        for (int i = 0; i < 10; ++i)
            conditions += c.conditions[std::size_t(i)] != 0;
        for (int i = 0; i < 10; ++i) {
            // The tenth picture has an id of its own that does not follow from the first nine.
            const int id = i < 9 ? IDC_SAVE_CONDITION1 + i : IDC_SAVE_CONDITION10;
            EXPECT_EQ(viewer->GetDlgItem(id)->isVisible(), i < conditions) << name << ": condition picture " << i;
        }
        EXPECT_EQ(viewer->GetDlgItem(IDC_SAVE_STATE)->isVisible(), c.state != 0) << name;
        EXPECT_FALSE(viewer->item<CImageViewer>(IDC_SAVE_PORTRAIT)->bitmap().isNull()) << name;
        const auto* spells = viewer->item<QTreeWidget>(IDC_SAVE_SPELLS);
        for (int realm = 0; realm < 6; ++realm) {
            const char* const spheres[] = {"FIRE", "WATER", "AIR", "EARTH", "MENTAL", "DIVINE"};
            const std::size_t r = std::size_t(realm);
            // A realm whose maximum is 0 leaves the spell points out: "FIRE [Regen 1]" instead of
            // "FIRE [MP 3/8, Regen 1]".
            const QString text = c.spellPointsMax[r] != 0
                                     ? QString::asprintf("%s [MP %d/%d, Regen %d]", spheres[realm], c.spellPoints[r],
                                                         c.spellPointsMax[r], c.spellRegeneration[r])
                                     : QString::asprintf("%s [Regen %d]", spheres[realm], c.spellRegeneration[r]);
            EXPECT_EQ(spells->topLevelItem(realm)->text(0), text) << name;
        }
    }
};

TEST_P(SaveViewerFieldsTest, EveryFieldOfThePartyShowsAsWritten)
{
    // The test is given the edition alone, and openDemo also needs the matching demo. An edition
    // other than Bane or Gold gets the Dos demo, so a new one has to be added here as well as in
    // the list of values below.
    const fixtures::DemoEdition demo = GetParam() == Edition::Bane   ? fixtures::DemoEdition::Bane
                                       : GetParam() == Edition::Gold ? fixtures::DemoEdition::Gold
                                                                     : fixtures::DemoEdition::Dos;
    openDemo(demo, GetParam());
    openFile("SAVEGAME.DBS");
    const std::vector<Character> party = fixtures::DemoParty(GetParam());
    // Stops here on a wrong number of names, since the loop chooses by position and would compare
    // the wrong characters.
    ASSERT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->count(), int(party.size()));
    EXPECT_EQ(shown(IDC_SAVE_KIND), "Save File");
    EXPECT_EQ(shown(IDC_SAVE_COUNT), "5 characters");
    qint64 gold = 0;
    for (std::size_t n = 0; n < party.size(); ++n) {
        choose(int(n));
        EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->currentText(), QString(party[n].name));
        expectSheet(party[n]);
        gold += party[n].gold;
    }
    // The gold shown is the sum over the party, not that of the character last chosen.
    EXPECT_EQ(shown(IDC_SAVE_PARTY_GOLD), Grouped(gold));
    // A save that was read whole has no note and no deletion mark, and it gives access to the
    // world information.
    EXPECT_EQ(shown(IDC_SAVE_NOTE), "");
    EXPECT_EQ(shown(IDC_SAVE_DELETED), "");
    EXPECT_TRUE(viewer->GetDlgItem(IDC_SAVE_WORLD)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveViewerFieldsTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

// Files the viewer cannot read as they claim: each says why, and shows no more
// than the file holds.
TEST_F(SaveViewerTest, BadFilesAreNamedAndReadNoFurtherThanTheyGo)
{
    openDemo(fixtures::DemoEdition::Dos, Edition::Dos);
    // A good file goes first, so that the failed opening below has something on show to leave
    // alone.
    openFile("SAVEGAME.DBS");
    const QByteArray save = ReadFileBytes(QDir(gameFolder()).filePath("SAVEGAME.DBS"));

    // A file that cannot be opened leaves the one shown.
    openFile("MISSING.DBS", true);
    EXPECT_EQ(seam.messages().last(), "Cannot open file specified!");
    EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->count(), 5);

    // Unlike a file that cannot be opened, one with the wrong content clears the sheet: the names
    // are gone and the items button is disabled.
    fixtures::WriteFile(gameFolder(), "NOTASAVE.DBS", QByteArray(3000, 'x'));
    openFile("NOTASAVE.DBS", true);
    EXPECT_EQ(seam.messages().last(), "Not a Wizardry Save File or Guild File or error reading specified file!");
    EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->count(), 0);
    EXPECT_EQ(shown(IDC_SAVE_RACE), "");
    EXPECT_FALSE(viewer->GetDlgItem(IDC_SAVE_ITEMS)->isEnabled());

    // Takes 3 x 584 - 100 = 1652 bytes off the end, so the file stops 100 bytes into a record. The
    // three characters before it still show, and the note names slot 3, counted from 0.
    fixtures::WriteFile(gameFolder(), "CUT.DBS", save.left(save.size() - 3 * 584 + 100));
    openFile("CUT.DBS");
    EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->count(), 3);
    EXPECT_TRUE(shown(IDC_SAVE_NOTE).contains("slot 3")) << shown(IDC_SAVE_NOTE).toStdString();
    // Two messages in all: the shortened file is reported in the note on the sheet and not in a
    // message.
    EXPECT_EQ(seam.messages().size(), 2u);
}

TEST_F(SaveViewerTest, ABaneSaveWithAPartyOf255IsRefusedAndShortRecordsAreNamed)
{
    openDemo(fixtures::DemoEdition::Bane, Edition::Bane);
    QByteArray file = ReadFileBytes(QDir(gameFolder()).filePath("SAVEGAME.DBS"));
    // The byte at 49854 is the size of the party.
    file[49854] = char(255);
    fixtures::WriteFile(gameFolder(), "MANY.DBS", file);
    openFile("MANY.DBS", true);
    EXPECT_EQ(seam.messages(), QStringList{"Cannot open Data file!"});

    // A party of four in 51000 bytes: records of 286 bytes, shown as far as they go.
    file = file.left(51000);
    // About 1144 bytes follow the count, and a quarter of them is 286. The race lies within that
    // part of the record, so it is still shown.
    file[49854] = 4;
    fixtures::WriteFile(gameFolder(), "SHORT.DBS", file);
    openFile("SHORT.DBS");
    EXPECT_GE(viewer->item<QComboBox>(IDC_SAVE_NAME)->count(), 1);
    EXPECT_TRUE(shown(IDC_SAVE_NOTE).contains("286 bytes of the 432")) << shown(IDC_SAVE_NOTE).toStdString();
    EXPECT_EQ(shown(IDC_SAVE_RACE), "Human");
}

// Opened through "&Open file..." the character file of Wizardry VII is the guild:
// deleted characters are marked, the totals shown, no party gold, no world.
TEST_F(SaveViewerTest, TheGuildMarksDeletedCharactersAndTotalsTheAttributes)
{
    openDemo(fixtures::DemoEdition::Dos, Edition::Dos);
    openFile("pcfile.dbs");
    EXPECT_EQ(shown(IDC_SAVE_KIND), "Guild File");
    EXPECT_EQ(shown(IDC_SAVE_COUNT), "7 characters");
    EXPECT_EQ(shown(IDC_SAVE_PARTY_GOLD), "");
    EXPECT_FALSE(viewer->GetDlgItem(IDC_SAVE_WORLD)->isEnabled());
    EXPECT_TRUE(viewer->GetDlgItem(IDC_SAVE_ITEMS)->isEnabled());
    // Position 5 is a character in good standing and position 6 a deleted one, which shows that
    // the mark follows the choice.
    choose(5);
    EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->currentText(), "ISOBEL");
    EXPECT_EQ(shown(IDC_SAVE_DELETED), "");
    choose(6);
    EXPECT_EQ(shown(IDC_SAVE_DELETED), "DELETED!");
    // Adds the first 7 of the 8 attributes. The sheet still shows the character at position 6, so
    // the comparison needs the fixture to give that one the same total as the first of the party.
    // The bonus after the stroke is not compared.
    int total = 0;
    for (int a = 0; a < 7; ++a)
        total += fixtures::DemoParty(Edition::Dos)[0].attributes[std::size_t(a)];
    EXPECT_TRUE(shown(IDC_SAVE_TOTAL_BONUS).startsWith(QString::asprintf("Total / Bonus: %d/", total)));

    // Another file selects the same name again when it has it, else the first.
    choose(2);
    openFile("SAVEGAME.DBS");
    EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->currentText(), "RANDAL");
    EXPECT_EQ(shown(IDC_SAVE_DELETED), "");
    // The line of totals belongs to the guild, so it is blank again for a save file.
    EXPECT_EQ(shown(IDC_SAVE_TOTAL_BONUS), "");
}

// The tips of the pictures: a condition with its power (condition 5 with its
// strength), the state, an equipped item with what it gives.
TEST_F(SaveViewerTest, PicturesTellWhatTheyShowWhenTheMouseIsOverThem)
{
    openDemo(fixtures::DemoEdition::Dos, Edition::Dos);
    openFile("SAVEGAME.DBS");
    choose(4); // TOBIAS
    // Moves the mouse over a control and returns the text of the tip, or nothing if none is up.
    // The event goes to the viewer itself, at the control's place in the viewer's coordinates. The
    // tip is a label that is a window of its own, which tells it from the ordinary labels of the
    // sheet.
    const auto tipOver = [this](int id) {
        const QPoint at = viewer->GetDlgItem(id)->geometry().center();
        QMouseEvent move(QEvent::MouseMove, at, viewer->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewer, &move);
        for (const QLabel* tip : viewer->findChildren<QLabel*>())
            if (tip->isWindow() && tip->isVisible())
                return tip->text();
        return QString();
    };
    EXPECT_EQ(tipOver(IDC_SAVE_CONDITION1), "ASLEEP, power 4 (Str 6)");
    EXPECT_EQ(tipOver(IDC_SAVE_CONDITION1 + 1), "HEXED (SLOWED), power 2");
    EXPECT_EQ(tipOver(IDC_SAVE_STATE), "UNCONSCIOUS");
    EXPECT_EQ(tipOver(IDC_SAVE_EQUIP_BODY1), "HELM of SIGHT,  -2 AC,  +1 to hit");
    // A plain field has no tip, and moving there must also take down the one left by the helmet.
    EXPECT_EQ(tipOver(IDC_SAVE_AGE), "");
}

// A click on an identified item's picture opens it in the item editor; on an
// item not identified the viewer says so.
TEST_F(SaveViewerTest, AClickOnAnEquippedItemOpensItOrSaysItIsUnknown)
{
    openDemo(fixtures::DemoEdition::Dos, Edition::Dos);
    // Filled by the launcher through a reference, so the launcher is replaced by an empty one
    // before the test ends.
    std::vector<int> opened;
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67,
                           [&opened](const EditorLaunch& launch) { opened.push_back(launch.record); });
    // GORN with his sword not identified.
    std::vector<Character> party = fixtures::DemoParty(Edition::Dos);
    // 0x01 leaves the item equipped but lacks 0x80, the flag for identified.
    party[0].inventory[0].flags = 0x01;
    std::vector<QByteArray> records;
    for (const Character& character : party)
        records.push_back(fixtures::SaveRecord(Edition::Dos, character));
    fixtures::WriteFile(gameFolder(), "UNKNOWN.DBS", fixtures::W7SaveFile(records, fixtures::DemoWorld(Edition::Dos)));
    openFile("UNKNOWN.DBS");
    // The click goes to the viewer at the picture's place, not to the picture's own widget.
    const auto click = [this](int id) {
        QTest::mouseClick(viewer, Qt::LeftButton, {}, viewer->GetDlgItem(id)->geometry().center());
    };
    seam.answerMessage(IDOK);
    click(IDC_SAVE_EQUIP_PRIMARY);
    EXPECT_EQ(seam.messages(), QStringList{"Item was not identified by your characters!"});
    click(IDC_SAVE_EQUIP_SHIELD);
    click(IDC_SAVE_EQUIP_BODY1 + 1);
    // The shield picture opened item 26 and the second body picture item 15. The sword clicked
    // first brought the message and added nothing here.
    EXPECT_EQ(opened, (std::vector<int>{26, 15}));
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, {});
}

// "vsavefiledata": read when the viewer is made, written when it goes, and the
// check boxes follow it; the wheel steps through the names.
TEST_F(SaveViewerTest, TheOptionsAreKeptAndTheWheelStepsThroughTheNames)
{
    openDemo(fixtures::DemoEdition::Dos, Edition::Dos);
    // The viewer opened by openDemo has to go before the value is set, since a viewer writes its
    // options when it closes and would overwrite it.
    viewer->DestroyWindow();
    QSettings registry(path("config/quillmere/registry.ini"), QSettings::IniFormat);
    registry.setValue("SOFTWARE/*Vellumark* (default)/vsavefiledata", 2 | 4 | 32);
    // Puts the value into the file, where the viewer opened next reads it.
    registry.sync();
    open();
    EXPECT_FALSE(viewer->item<QAbstractButton>(IDC_SAVE_ANIMATION)->isChecked());
    EXPECT_TRUE(viewer->item<QAbstractButton>(IDC_SAVE_SHOW_UNKNOWN)->isChecked());
    EXPECT_TRUE(viewer->item<QAbstractButton>(IDC_SAVE_FILTER_BY_CLASS)->isChecked());
    EXPECT_FALSE(viewer->item<QAbstractButton>(IDC_SAVE_LATEST_TYPE)->isChecked());
    openFile("SAVEGAME.DBS");
    choose(1);
    // An angle of -120 is one notch of an ordinary wheel turned towards the user, which leads from
    // name 1 to name 2. The profession checked below shows that the sheet follows and not just the
    // box.
    QWheelEvent towardsUser(QPointF(10, 10), viewer->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                            {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer, &towardsUser);
    EXPECT_EQ(viewer->item<QComboBox>(IDC_SAVE_NAME)->currentIndex(), 2);
    EXPECT_EQ(shown(IDC_SAVE_CLASS), "Priest");
    viewer->item<QAbstractButton>(IDC_SAVE_ANIMATION)->click();
    viewer->DestroyWindow();
    // The destructor of the fixture must not close this viewer a second time.
    viewer = nullptr;
    // Carries out any deletion Qt has put off, so that the viewer is gone before its options are
    // looked up. The sync() after it reads in what was written to the file meanwhile.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    registry.sync();
    // The click on the animation box added 1; the three bits set at the start come back unchanged.
    EXPECT_EQ(registry.value("SOFTWARE/*Vellumark* (default)/vsavefiledata").toInt(), 1 | 2 | 4 | 32);
}

// The realms with spells cycle their icons; the info button shows its tip
// until a click on the dialog.
TEST_F(SaveViewerTest, RealmIconsCycleAndTheInfoTipShowsUntilAClick)
{
    openDemo(fixtures::DemoEdition::Dos, Edition::Dos);
    openFile("SAVEGAME.DBS");
    choose(2); // RANDAL knows spells of realms 2, 4 and 5
    auto* spells = viewer->item<QTreeWidget>(IDC_SAVE_SPELLS);
    // The number of the icon a realm shows at the moment is kept with its row under Qt::UserRole +
    // 1.
    const auto icon = [spells](int realm) { return spells->topLevelItem(realm)->data(0, Qt::UserRole + 1).toInt(); };
    EXPECT_EQ(icon(4), 22);
    // qWaitFor keeps the event loop running, without which no timer could move the icon on. It
    // returns as soon as the icon changes and gives up after two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon(4) == 23; }, 2000));
    EXPECT_EQ(icon(0), 0) << "a realm without spells keeps its icon";

    press(IDC_SAVE_INFO);
    // Finds the tip by the same mark as before, a label that is a window, but returns the label
    // itself, so that null can stand for no tip.
    const auto infoTip = [this]() -> const QLabel* {
        for (const QLabel* tip : viewer->findChildren<QLabel*>())
            if (tip->isWindow() && !tip->isHidden())
                return tip;
        return nullptr;
    };
    // Has to hold before the text is read through the pointer on the next line.
    ASSERT_TRUE(infoTip());
    EXPECT_TRUE(infoTip()->text().startsWith(" The sheet shows the character as the file keeps it."));
    // A click near the top left corner of the dialog itself takes the tip down.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(infoTip());
}

// One run of the picture test. The prefix begins the names of the picture files, so it has to
// differ between runs or they would overwrite one another.
struct DemoShot {
    fixtures::DemoEdition demo;
    Edition edition;
    const char* prefix;
};

class SaveViewerShotTest : public SaveViewerTest, public ::testing::WithParamInterface<DemoShot> {};

// The viewer on the demo's save file, each character dialog and the world
// information with its map, as a user sees them, saved for review.
TEST_P(SaveViewerShotTest, TheDemoShowsEveryWindowWholeAndApart)
{
    openDemo(GetParam().demo, GetParam().edition);
    openFile("SAVEGAME.DBS");
    const QString prefix = QString::fromLatin1(GetParam().prefix);
    // Goes through all five characters, because the length of names and texts differs and a layout
    // that holds for one may be too narrow for another.
    for (int character = 0; character < 5; ++character) {
        choose(character);
        ExpectWholeAndApart(*viewer, prefix + QStringLiteral("-%1.png").arg(character));
    }
    choose(0);
    const struct {
        int button;
        int dialog;
        const char* name;
    } dialogs[] = {
        {IDC_SAVE_ITEMS, IDD_CHAR_ITEMS, "items"},
        {IDC_SAVE_NPCS, IDD_CHAR_NPCS, "npcs"},
        {IDC_SAVE_PROFESSIONS, IDD_CHAR_PROFESSIONS, "professions"},
    };
    for (const auto& d : dialogs) {
        // The lambda uses the loop variable and the prefix by reference. That holds because the
        // dialog opens and closes within the press below.
        seam.answerModal(d.dialog, [&](QDialog& shown) {
            ExpectWholeAndApart(shown, prefix + "-" + d.name + ".png");
            return int(IDCANCEL);
        });
        press(d.button);
    }
    // The world dialog's check opens the map by clicking a button, so the map comes up while this
    // check is still running.
    seam.answerModal(IDD_SAVE_WORLD_INFO, [&](QDialog& shown) {
        ExpectWholeAndApart(shown, prefix + "-world.png");
        static_cast<Dialog&>(shown).item<QPushButton>(IDC_WORLD_VIEW_PARTY)->click();
        return int(IDCANCEL);
    });
    // Queued before the world button is pressed, because the map is asked for inside the world
    // dialog and there is no later chance to answer it.
    seam.answerModal(IDD_MAP_PICTURE, [&](QDialog& shown) {
        ExpectWholeAndApart(shown, prefix + "-map.png");
        return int(IDCANCEL);
    });
    press(IDC_SAVE_WORLD);
    // Shows that the map did open: had the button in the world dialog done nothing, its answer
    // would still be waiting.
    EXPECT_TRUE(seam.allAnswered());

    press(IDC_SAVE_OPEN_GUILD);
    // This button goes to the guild without asking for a file. Position 6 is the deleted character
    // in the Dos guild, so that picture includes the mark.
    choose(6);
    ExpectWholeAndApart(*viewer, prefix + "-guild.png");
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveViewerShotTest,
                         ::testing::Values(DemoShot{fixtures::DemoEdition::Dos, Edition::Dos, "save-viewer"},
                                           DemoShot{fixtures::DemoEdition::Gold, Edition::Gold, "save-viewer-gold"},
                                           DemoShot{fixtures::DemoEdition::Bane, Edition::Bane, "save-viewer-vi"}));

} // namespace
