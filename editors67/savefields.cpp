/*
 * Turns the raw bytes of a saved character record into the texts, list cells and colours shown for
 * it. Each function reads its fields through the SaveFileLayout descriptions and keeps no state of
 * its own; names and the experience table come from the loaded game data. Equipment is resolved in
 * stages: a slot holds an inventory number, the inventory entry holds an item number, and that
 * leads to the item's record and name.
 */
#include "savefields.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/littleendian.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"

namespace {

constexpr int kResistances = 13;
constexpr int kAttributes = 8;
// The last level looked up in the experience table; FormatSaveExpToNextLevel extrapolates above
// it.
constexpr int kLastTableLevel = 16;

int Field(const uint8_t* record, const RecordField& field)
{
    return ReadField(record, field);
}

QString Number(int value)
{
    return QString::number(value);
}

QString Percent(int value)
{
    return FormatText(QStringLiteral("%i%%"), value);
}

// The experience profession p needs for a level of its table; nothing outside it.
std::optional<qint64> TableExperience(int profession, int level)
{
    if (profession >= g_nProfessionCount)
        return std::nullopt;
    // Null here means that the table has no value for this pair, which the callers get as an empty
    // optional instead of as 0.
    const uint8_t* experience = GetWizData()->getClassExperience(profession, level);
    if (!experience)
        return std::nullopt;
    return ReadU32(experience);
}

} // namespace

void FillSaveResistanceList(const uint8_t* record, CExtListCtrl* list)
{
    const bool bane = IsBane();
    // Stops at the shorter of the fields and the rows, so a list with fewer rows is filled as far
    // as it goes. Row r must stand for resistance r, as nothing here checks the labels.
    for (int r = 0; r < kResistances && r < list->getItemCount(); ++r) {
        const int base = Field(record, SaveFileLayout::resistances.at(r));
        list->setItemText(r, 1, Percent(base));
        list->setItemText(r, 2, Percent(bane ? base : Field(record, SaveFileLayout::finalResistances.at(r))));
    }
    list->fitColumns(0, true);
}

void FillSaveSkillList(const uint8_t* record, int first, int count, CExtListCtrl* list)
{
    // The row is relative to the first skill: with first = 10, row 2 shows skill 12. The caller
    // keeps first + count within the layout's skills.
    for (int row = 0; row < count && row < list->getItemCount(); ++row)
        list->setItemText(row, 1, Number(Field(record, SaveFileLayout::skills.at(first + row))));
    list->fitColumns(0, true);
}

void FillSaveAttributeList(const uint8_t* record, CExtListCtrl* list)
{
    for (int a = 0; a < kAttributes && a < list->getItemCount(); ++a)
        list->setItemText(a, 1, Number(Field(record, SaveFileLayout::attributes.at(a))));
}

QString GetSaveRaceName(const uint8_t* record)
{
    return GetTextHelper()->getRaceName(Field(record, SaveFileLayout::race));
}

QString GetSaveGenderName(const uint8_t* record)
{
    return GetTextHelper()->getGenderName(Field(record, SaveFileLayout::gender));
}

QString GetSaveProfessionName(const uint8_t* record)
{
    return GetTextHelper()->getProfessionName(Field(record, SaveFileLayout::profession));
}

QString GetSaveRankName(const uint8_t* record)
{
    // A rank number has a meaning only within a profession, so the profession selects the group of
    // names and the rank the entry in it.
    return GetTextHelper()->getGroupEntryName(Field(record, SaveFileLayout::profession),
                                              Field(record, SaveFileLayout::rank));
}

QString FormatSaveHitPoints(const uint8_t* record)
{
    return FormatText(QStringLiteral("%i/%i"), Field(record, SaveFileLayout::hitPoints),
                      Field(record, SaveFileLayout::hitPointsMax));
}

QString FormatSaveStamina(const uint8_t* record)
{
    return FormatText(QStringLiteral("%i/%i"), Field(record, SaveFileLayout::stamina),
                      Field(record, SaveFileLayout::staminaMax));
}

QString FormatSaveLoad(const uint8_t* record)
{
    // Both weights are stored in tenths: a load of 1234 and a capacity of 2000 show as
    // 123.4/200.0.
    return FormatText(QStringLiteral("%.1f/%.1f"), Field(record, SaveFileLayout::load) * 0.1,
                      Field(record, SaveFileLayout::capacity) * 0.1);
}

QString FormatSaveLevel(const uint8_t* record)
{
    return Number(Field(record, SaveFileLayout::level));
}

QString FormatSaveLives(const uint8_t* record)
{
    return Number(Field(record, SaveFileLayout::lives));
}

QString FormatSaveMaxLevel(const uint8_t* record)
{
    const int level = Field(record, SaveFileLayout::maxPreviousLevel);
    return level == 0 ? QString() : Number(level);
}

QString FormatSaveAttacks(const uint8_t* record)
{
    return Number(Field(record, SaveFileLayout::attacksPerRound));
}

QString FormatSaveSwings(const uint8_t* record)
{
    return FormatText(QStringLiteral("1d%i"), Field(record, SaveFileLayout::swings));
}

QString FormatSaveAge(const uint8_t* record)
{
    // The age is stored in days, and the whole division drops the started year: 7299 days show as
    // 19, 7300 as 20.
    return Number(Field(record, SaveFileLayout::age) / 365);
}

QString FormatSaveExperience(const uint8_t* record)
{
    return FormatGroupedNumber(Field(record, SaveFileLayout::experience));
}

QString FormatSaveKills(const uint8_t* record)
{
    return FormatGroupedNumber(Field(record, SaveFileLayout::kills));
}

// Works out the total experience the next level takes, then subtracts what the character has. The
// total stays empty when the table lacks a value, and the text with it.
QString FormatSaveExpToNextLevel(const uint8_t* record)
{
    const int profession = Field(record, SaveFileLayout::profession);
    const int level = Field(record, SaveFileLayout::level);
    if (level < 1)
        return {};
    std::optional<qint64> needed;
    if (level <= kLastTableLevel) {
        needed = TableExperience(profession, level);
    } else {
        const std::optional<qint64> last = TableExperience(profession, kLastTableLevel);
        const std::optional<qint64> before = TableExperience(profession, kLastTableLevel - 1);
        // Each level past 16 adds the difference between the last two table values. If these were
        // 900 and 1000, level 18 would need 1000 + 2 * 100 = 1200, and a character with 1150 would
        // be shown 50.
        if (last && before)
            needed = *last + (level - kLastTableLevel) * (*last - *before);
    }
    if (!needed)
        return {};
    return FormatGroupedNumber(int(*needed - Field(record, SaveFileLayout::experience)));
}

QString FormatAttackModes(const uint8_t* record, RecordField modes)
{
    const int bits = Field(record, modes);
    QStringList names;
    for (int bit = 0; bit < 8; ++bit)
        if (bits >> bit & 1)
            names << GetTextHelper()->getAttackModeName(bit);
    return names.join(' ');
}

SaveLoadPenalty GetSaveLoadPenalty(const uint8_t* record)
{
    // The ratio is multiplied by 100 before the whole division, as a load below capacity would
    // otherwise always give 0. The fraction is dropped: 907 of 1000 counts as 90 and costs 2,
    // while 910 counts as 91 and costs 4.
    const int capacity = Field(record, SaveFileLayout::capacity);
    // A capacity of 0 carries nothing that costs.
    const int ratio = capacity == 0 ? 0 : 100 * Field(record, SaveFileLayout::load) / capacity;
    // The limits are tested from the highest down, since a ratio above 90 also passes the two
    // tests below.
    if (ratio > 90)
        return {4, QColor(230, 0, 0)};
    if (ratio > 75)
        return {2, QColor(188, 180, 20)};
    if (ratio > 66)
        return {1, QColor(80, 164, 220)};
    return {};
}

bool SaveInventoryEntry::identified() const
{
    // The edition is asked first, so that for Wizardry VI the flag bit has no say.
    return IsBane() || (flags & 0x80) != 0;
}

const uint8_t* SaveInventoryEntry::record() const
{
    // The sign test keeps the number of an empty entry from reaching the item lookup.
    return item >= 0 ? GetWizData()->getItemRecord(item) : nullptr;
}

std::optional<SaveInventoryEntry> GetSaveInventoryEntry(const uint8_t* record, int n)
{
    // GetEquippedEntry relies on this check, as it passes on the slot's value unchecked.
    if (n < 0 || n >= SaveFileLayout::inventoryCount)
        return std::nullopt;
    const uint8_t* entry = record + SaveFileLayout::inventory.offset + n * SaveFileLayout::inventorySize;
    // An entry has the item in bytes 0 and 1, the weight in 2 and 3, the count in 6 and the flags
    // in 7. The cast to 16 signed bits turns a stored 0xFFFF into -1, which record() takes as no
    // item; without it the value would be 65535.
    return SaveInventoryEntry{int16_t(ReadU16(entry)), ReadU16(entry + 2), entry[6], entry[7]};
}

// The slot must be one the layout has, 0 to 7. A returned entry is sure to have an item record, so
// callers need not test record() again.
std::optional<SaveInventoryEntry> GetEquippedEntry(const uint8_t* record, int slot)
{
    const std::optional<SaveInventoryEntry> entry =
        GetSaveInventoryEntry(record, Field(record, SaveFileLayout::equipped.at(slot)));
    if (!entry || !entry->record())
        return std::nullopt;
    return entry;
}

QString GetKnownItemName(int item, bool identified)
{
    if (identified)
        return GetRecordName(item, kRecordItem);
    // The appearance is read from the item's record, so the real name stays hidden; entries from
    // GetEquippedEntry have been checked to have such a record.
    return GetTextHelper()->getUnidentifiedName(GetItemAppearance(GetWizData()->getItemRecord(item)));
}
