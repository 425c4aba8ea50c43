/*
 * Checks the same kind of name lookups against a game whose names come from one string file and
 * from records in databases. The fixture fills the string file with texts that spell their own
 * index and writes databases with numbered record names, then loads the game and the string
 * arrays. A role in W8StringRoleTable gives the index of its first string, and a lookup adds its
 * number to that. The table is global, so the fixture puts the defaults back after each test.
 */
#include "gamedata/recordtext.h"
#include "gamedata/stringroles.h"
#include "gamedata/userhelper.h"
#include "w8.h"
#include "w8test.h"

#include <functional>

namespace {

using fixtures::PlainDatabase;
using fixtures::U16;
using fixtures::U32;
using fixtures::Utf16;

// The string file must reach beyond the highest index a test expects, and index 2400 itself is the
// first one past its end.
constexpr int kStrings = 2400;
constexpr int kCursed = 2298;

// Records of the size with a name at the offset, 16-bit or ANSI.
QByteArray NamedRecordsAt(int count, int size, int offset, const QString& name, bool wide = true)
{
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        // The filler is not zero, so a name read from a wrong offset shows up as wrong text and
        // not as an empty string.
        QByteArray record(size, '\x11');
        const QString named = QStringLiteral("%1 %2").arg(name).arg(i);
        // The terminator has the width of the text, two bytes or one. Without it a reader would
        // run on into the filler.
        const QByteArray text = wide ? Utf16(named) + U16(0) : named.toLatin1() + '\0';
        // As many bytes are replaced as are put in, so the record keeps its size as long as offset
        // and text fit inside it.
        record.replace(offset, text.size(), text);
        records += record;
    }
    return records;
}

class NameTablesTest8 : public W8Test {
protected:
    // The files must be in place before load(game) reads them, and the string arrays are loaded
    // after that. Spell and missile names are 16-bit, fact names are ANSI and go to the patch7
    // part of the game.
    NameTablesTest8()
    {
        QStringList strings;
        for (int k = 0; k < kStrings; ++k)
            strings << QStringLiteral("S%1").arg(k);
        // This one string is real text because getCursedText() returns just its first word,
        // "Cursed".
        strings[kCursed] = "Cursed item";
        game.file(game.data, "strings\\stringdata.dat") = fixtures::StringDataFile(strings);
        game.file(game.data, "databases\\spelltables.dbs") = fixtures::TwoCountDatabase(
            game.kSpellCount, game.kSpellCount, NamedRecordsAt(game.kSpellCount, 704, 412, "Spell"));
        game.file(game.data, "Databases\\MissileTables.dbs") = fixtures::TwoCountDatabase(
            game.kMissileCount, game.kMissileCount, NamedRecordsAt(game.kMissileCount, 742, 257, "Missile"));
        game.file(game.patch7, "Databases\\Fact.dbs") =
            PlainDatabase(game.kFactCount, NamedRecordsAt(game.kFactCount, 472, 4, "FACT", false));
        load(game);
        texts.LoadStringArrays();
    }
    // A test may move a role in the global table. Without this reset, the tests that run after it
    // would look up names at the moved index.
    ~NameTablesTest8() override { W8StringRoleTable = kDefaultW8StringRoles; }

    static QString S(int k) { return QStringLiteral("S%1").arg(k); }
};

TEST_F(NameTablesTest8, NamesAreTheStringsOfTheirRoles)
{
    ASSERT_TRUE(data->m_bW8);
    const CTextHelper& t = texts;
    // Each pair holds a lookup and its expected text. The lookups run later, in the loop, so a
    // failure reports the case number counted from 0. Since a string spells its index, a wrong
    // result tells where it was read: race 2 is S(646), which puts race 0 at 644. Attack mode 3
    // and its alternative name are neighbours, 1317 and 1318. The cases with an empty text cover
    // numbers that have no name.
    const std::pair<std::function<QString()>, QString> cases[] = {
        {[&] { return t.getResistanceName(1); }, S(39)},
        {[&] { return t.getAttributeName(2); }, S(630)},
        {[&] { return t.getRaceName(2); }, S(646)},
        {[&] { return t.getProfessionName(14); }, S(690)},
        {[&] { return t.getGenderName(1); }, S(722)},
        {[&] { return t.getGenderName(2); }, ""},
        {[&] { return t.getSkillGroupName(5); }, S(738)},
        {[&] { return t.getSkillName(3); }, S(741)},
        {[&] { return t.getBodyPartName(2); }, S(1070)},
        {[&] { return t.getItemTypeName(12); }, S(1099)},
        {[&] { return t.getUnidentifiedName(5); }, S(1119)},
        {[&] { return t.getUnidentifiedName(119); }, S(1113)},
        {[&] { return t.getArmorWeightClassName(2); }, S(1291)},
        {[&] { return t.getWeaponRangeName(3); }, S(1310)},
        {[&] { return t.getAttackModeName(3); }, S(1317)},
        {[&] { return t.getAttackModeAltName(3); }, S(1318)},
        {[&] { return t.getWeaponEffectName(3); }, S(1333)},
        {[&] { return t.getMonsterTypeName(4); }, S(1404)},
        {[&] { return t.getMonsterFactionName(2); }, S(1443)},
        {[&] { return t.getMonsterFactionName(-1); }, ""},
        {[&] { return t.getMonsterWeaponName(0); }, ""},
        {[&] { return t.getMonsterWeaponName(3); }, S(1467)},
        {[&] { return t.getBaseAttackActionName(1); }, "<Masked>"},
        {[&] { return t.getBaseAttackActionName(2); }, S(1565)},
        {[&] { return t.getSpecialAttackName(0); }, ""},
        {[&] { return t.getSpecialAttackName(3); }, S(1600)},
        {[&] { return t.getMonsterBodyPartName(4, 1); }, S(1394)},
        {[&] { return t.getMonsterBodyPartName(6, 0); }, ""},
        {[&] { return t.getLevelLocationName(38); }, S(1885)},
        {[&] { return t.getLevelLocationName(30); }, ""},
        {[&] { return t.getMagicSphereName(1); }, S(767)},
        {[&] { return t.getMagicSchoolName(1); }, S(792)},
        {[&] { return t.getSpellUsageTimeName(1); }, S(797)},
        {[&] { return t.getSpellUsageTimeName(5); }, S(796)},
        {[&] { return t.getSpellTargetName(200); }, S(807)},
        {[&] { return t.getCursedText(); }, "Cursed"},
        {[&] { return t.getPropertyLabel(0); }, " Skill"},
        {[&] { return t.getMaterialName(11); }, "Non-corporeal"},
        {[&] { return t.getWeaponKindName(37); }, "OmniGun"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].first(), cases[i].second) << "case " << i;
}

TEST_F(NameTablesTest8, AMovedRoleIsReadAtTheNextLookup)
{
    // Only the table changes and nothing is loaded again, so the lookup has to read the role at
    // the time of the call.
    W8StringRoleTable[kRoleRaces].first = 10;
    EXPECT_EQ(texts.getRaceName(0), S(10));
    // Race 1 now means index 2399 + 1 = 2400, one past the last string.
    W8StringRoleTable[kRoleRaces].first = kStrings - 1;
    EXPECT_EQ(texts.getRaceName(1), "") << "past the string file";
}

TEST_F(NameTablesTest8, RecordNamesAndDescriptionsComeFromTheDatabases)
{
    EXPECT_EQ(texts.getSpellName(2), "Spell 2");
    // The count itself is the first number without a record.
    EXPECT_EQ(texts.getSpellName(game.kSpellCount), "");
    EXPECT_EQ(texts.getMissileName(4), "Missile 4");
    EXPECT_EQ(texts.getMissileName(game.kMissileCount), "");
    EXPECT_EQ(texts.getItemDescription(0), "A sword.");
    EXPECT_EQ(texts.getItemDescription(99), "");
    CUserHelper user;
    EXPECT_EQ(user.getLootName(1), "Loot 1") << "Wizardry 8 loot tables are named in the game";
    EXPECT_EQ(user.getLootName(-1), "");
}

TEST_F(NameTablesTest8, LabelsOfTheWizardry8Kinds)
{
    // A label joins the record's name and its id. Missiles do have names, as the test above shows,
    // but their label is empty.
    EXPECT_EQ(GetRecordLabel(2, kRecordSpellW8), "Spell 2 {id 2}");
    EXPECT_EQ(GetRecordLabel(1, kRecordFact), "FACT 1 {id 1}");
    EXPECT_EQ(GetRecordLabel(2, kRecordNpc), "Npc 2 {id 2}");
    EXPECT_EQ(GetRecordLabel(1, kRecordEncounterTable), "Encounter 1 {id 1}");
    EXPECT_EQ(GetRecordLabel(99, kRecordNpc), "");
    EXPECT_EQ(GetRecordLabel(0, kRecordMissile), "") << "missiles have no label";
}

} // namespace
