/*
 * Builds save, guild and character files in memory from known characters and checks what the
 * readers make of them. One part runs a whole demo party through each edition's reader and
 * compares the raw record bytes with the builder's values, field by field. The other part damages
 * files on purpose, by cutting, miscounting or emptying them, and checks what is kept and how the
 * result reports it. Offsets and record sizes come from SaveFileLayout, which holds one edition at
 * a time, so a test that reads records lays out its edition before it does anything else.
 */
#include "gamedata/savefile.h"
#include "savefiles.h"
#include "savetest.h"

#include <functional>

namespace {

using fixtures::Edition;
using Character = fixtures::SaveCharacter;

// Takes ints so that byte values above 127 can be listed without a narrowing error. Each one is
// cut to its low eight bits: 255 becomes the byte 0xFF.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

struct SignatureCase {
    const char* name;
    QByteArray file;
    // Index of the signature's first byte, or -1 when the search must find none.
    qsizetype found;
};

TEST(SaveSignature, IsFoundWhereItStandsWithAByteBehindIt)
{
    const QByteArray signature = Bytes({22, 255, 255, 0});
    // The cut starts catch a search that skips too far after a mismatch. In 22, 22, 255, 255, 0
    // the match at the first 22 fails on the second byte, and that second byte is itself the true
    // start, so the search has to resume there. In the last case all four bytes are present but no
    // byte follows them, which counts as not found.
    const SignatureCase cases[] = {
        {"at the start", signature + "x", 0},
        {"after a false start", Bytes({1, 22, 22, 255, 255, 0, 9}), 2},
        {"after a start cut at its third byte", Bytes({22, 255, 22, 255, 255, 0, 9}), 2},
        {"after a start cut at its last byte", Bytes({22, 255, 255, 22, 255, 255, 0, 9}), 3},
        {"missing", Bytes({22, 255, 255, 1, 0, 255, 255, 22}), -1},
        {"as the file's last four bytes", Bytes({7, 7}) + signature, -1},
    };
    for (const SignatureCase& test : cases)
        EXPECT_EQ(FindSaveSignature(test.file), test.found) << test.name;
}

// One field of the layout and the builder's value it must read.
struct FieldCase {
    const char* name;
    RecordField field;
    // Returns int whatever the width of the field, so that one comparison serves the whole table.
    std::function<int(const Character&)> value;
};

// The table copies its fields out of SaveFileLayout while it is built. Call it after layOut, or it
// holds the places of another edition.
std::vector<FieldCase> FieldCases(bool bane)
{
    using L = SaveFileLayout;
    // Spell points are addressed by hand from the start of their block, four bytes to a realm:
    // realm 3 stands at 3 * 4 = 12 and realm 5 at 5 * 4 = 20. Attitudes take one signed byte for
    // each NPC, so NPC 4 is at offset 4. Arrays are sampled at a few places, often the first and a
    // later one, because a wrong start or a wrong stride shows at one of them.
    std::vector<FieldCase> cases{
        {"age", L::age, [](const Character& c) { return c.age; }},
        {"experience", L::experience, [](const Character& c) { return c.experience; }},
        {"kills", L::kills, [](const Character& c) { return c.kills; }},
        {"gold", L::gold, [](const Character& c) { return c.gold; }},
        {"hit points", L::hitPoints, [](const Character& c) { return c.hp; }},
        {"hit points max", L::hitPointsMax, [](const Character& c) { return c.hpMax; }},
        {"stamina", L::stamina, [](const Character& c) { return c.stamina; }},
        {"stamina max", L::staminaMax, [](const Character& c) { return c.staminaMax; }},
        {"load", L::load, [](const Character& c) { return c.load; }},
        {"capacity", L::capacity, [](const Character& c) { return c.capacity; }},
        {"level", L::level, [](const Character& c) { return c.level; }},
        {"lives", L::lives, [](const Character& c) { return c.lives; }},
        {"realm 3 points", RecordField{L::spellPoints.offset + 12, L::spellPoints.type},
         [](const Character& c) { return c.spellPoints[3]; }},
        {"realm 5 maximum", RecordField{L::spellPointsMax.offset + 20, L::spellPointsMax.type},
         [](const Character& c) { return c.spellPointsMax[5]; }},
        {"primary bonus", L::primaryDamageModifier, [](const Character& c) { return c.primary.bonus; }},
        {"primary rolls", L::primaryDamageRolls, [](const Character& c) { return c.primary.rolls; }},
        {"primary sides", L::primaryDamageDice, [](const Character& c) { return c.primary.sides; }},
        {"primary effect 1", L::primaryEffects.at(1), [](const Character& c) { return c.primary.effects[1]; }},
        {"primary miss", L::primaryMissChance, [](const Character& c) { return c.primary.miss; }},
        {"primary modes", L::primaryAttackModes, [](const Character& c) { return c.primary.modes; }},
        {"secondary sides", L::secondaryDamageDice, [](const Character& c) { return c.secondary.sides; }},
        {"secondary modes", L::secondaryAttackModes, [](const Character& c) { return c.secondary.modes; }},
        {"equipped 0", L::equipped.at(0), [](const Character& c) { return c.equipped[0]; }},
        {"equipped 7", L::equipped.at(7), [](const Character& c) { return c.equipped[7]; }},
        {"regeneration of realm 5", L::spellPointRegeneration.at(5),
         [](const Character& c) { return c.spellRegeneration[5]; }},
        {"condition 0", L::conditions.at(0), [](const Character& c) { return c.conditions[0]; }},
        {"condition 9", L::conditions.at(9), [](const Character& c) { return c.conditions[9]; }},
        {"attribute 0", L::attributes.at(0), [](const Character& c) { return c.attributes[0]; }},
        {"attribute 7", L::attributes.at(7), [](const Character& c) { return c.attributes[7]; }},
        {"skill 2", L::skills.at(2), [](const Character& c) { return c.skills[2]; }},
        {"resistance 12", L::resistances.at(12), [](const Character& c) { return c.resistances[12]; }},
        {"base AC", L::baseArmorClass, [](const Character& c) { return c.baseAc; }},
        {"shield AC", L::shieldArmorClass, [](const Character& c) { return c.shieldAc; }},
        {"misc AC", L::miscArmorClass, [](const Character& c) { return c.miscAc; }},
        {"body part 4 AC", L::bodyPartArmorClass.at(4), [](const Character& c) { return c.bodyAc[4]; }},
        {"attitude to NPC 4", RecordField{L::npcAttitudes.offset + 4, FieldType::I8},
         [](const Character& c) {
             // The builder lists attitudes as pairs of NPC number and value, in no promised order,
             // so NPC 4 is looked up by number and not by position.
             const auto npc = std::ranges::find(c.attitudes, 4, &std::pair<int, int>::first);
             // An NPC that the builder does not list still has its byte in the record, and that
             // byte must read 0.
             return npc == c.attitudes.end() ? 0 : npc->second;
         }},
        {"portrait", L::portrait, [](const Character& c) { return c.portrait; }},
        {"race", L::race, [](const Character& c) { return c.race; }},
        {"gender", L::gender, [](const Character& c) { return c.gender; }},
        {"profession", L::profession, [](const Character& c) { return c.profession; }},
        {"rank", L::rank, [](const Character& c) { return c.rank; }},
        {"state", L::state, [](const Character& c) { return c.state; }},
        {"regeneration", L::hitPointRegeneration, [](const Character& c) { return c.regeneration; }},
        {"drain", L::hitPointDrain, [](const Character& c) { return c.drain; }},
        {"condition 5 strength", L::condition5Strength, [](const Character& c) { return c.condition5Strength; }},
        {"swings", L::swings, [](const Character& c) { return c.swings; }},
        {"attacks", L::attacksPerRound, [](const Character& c) { return c.attacks; }},
        {"initiative", L::baseInitiative, [](const Character& c) { return c.initiative; }},
        {"miss chance", L::baseMissChance, [](const Character& c) { return c.missChance; }},
        {"max previous level", L::maxPreviousLevel, [](const Character& c) { return c.maxPreviousLevel; }},
    };
    // The two item list fields are checked for Bane alone; primary initiative and the final
    // resistances are checked for the other editions alone.
    if (bane) {
        cases.push_back({"listed first", L::itemsListedFirst, [](const Character& c) { return c.listedFirst; }});
        cases.push_back({"listed second", L::itemsListedSecond, [](const Character& c) { return c.listedSecond; }});
    } else {
        cases.push_back(
            {"primary initiative", L::primaryInitiative, [](const Character& c) { return c.primary.initiative; }});
        cases.push_back({"final resistance 2", L::finalResistances.at(2),
                         [](const Character& c) { return c.finalResistances[2]; }});
    }
    return cases;
}

class SaveFileTest : public SaveLayoutTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Wraps the records in a complete file with the demo's world around them, so the reader has to
    // find the party by itself. Bane has its own file builder and its own reader; the other
    // editions share one of each, and that reader also decides whether the file is a save or a
    // guild file.
    std::optional<SaveFileContents> readSave(const std::vector<QByteArray>& records)
    {
        const fixtures::SaveWorld world = fixtures::DemoWorld(GetParam());
        return GetParam() == Edition::Bane ? ReadBaneSaveFile(fixtures::BaneSaveFile(records, world))
                                           : ReadSaveOrGuildFile(fixtures::W7SaveFile(records, world));
    }
    // Keeps the party's order, which is what lets the test compare character n with slot n.
    std::vector<QByteArray> records(const std::vector<Character>& party)
    {
        std::vector<QByteArray> out;
        for (const Character& character : party)
            out.push_back(fixtures::SaveRecord(GetParam(), character));
        return out;
    }
};

// Every field of the demo's first character reads as the builder wrote it,
// through the layout of its edition; the inventory entries too.
TEST_P(SaveFileTest, ThePartyReadsAsWrittenFieldByField)
{
    // Comes first because the field table and the inventory and spell offsets below are read from
    // the current layout.
    layOut(GetParam());
    const std::vector<Character> party = fixtures::DemoParty(GetParam());
    const std::optional<SaveFileContents> save = readSave(records(party));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->kind, SaveFileKind::Save);
    // Fatal on purpose: the loops and the fixed indexes below would run past the end of a shorter
    // list.
    ASSERT_EQ(save->characters.size(), party.size());
    for (std::size_t n = 0; n < party.size(); ++n)
        EXPECT_EQ(save->characters[n].slot, int(n));
    // Points into the record held by save, so it is good only while save lives and its characters
    // stay unchanged.
    const uint8_t* gorn = save->characters[0].record.data();
    // This constructor reads up to the first zero byte. The comparison therefore also fails if the
    // name is not zero-terminated right after its last letter.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(gorn)), "GORN");
    for (const FieldCase& test : FieldCases(GetParam() == Edition::Bane))
        EXPECT_EQ(ReadField(gorn, test.field), test.value(party[0])) << test.name;
    for (const fixtures::SaveItem& item : party[0].inventory) {
        // An item names the inventory entry it was written to, so gaps between entries are allowed
        // and the address follows from the entry number, not from the loop.
        const uint8_t* entry = gorn + SaveFileLayout::inventory.offset + item.entry * SaveFileLayout::inventorySize;
        // Sixteen-bit values are stored low byte first: the bytes 0x34, 0x12 give 0x1234. The
        // shift binds tighter than the bitwise or, so no parentheses are needed.
        EXPECT_EQ(entry[0] | entry[1] << 8, item.item) << item.entry;
        EXPECT_EQ(entry[2] | entry[3] << 8, item.weight) << item.entry;
        EXPECT_EQ(entry[6], item.count) << item.entry;
        EXPECT_EQ(entry[7], item.flags) << item.entry;
    }
    const uint8_t* elspeth = save->characters[1].record.data();
    // Learned spells are a bit set, eight to a byte with the lowest bit first: spell 19 is bit 3
    // of byte 2. Only the learned spells are looked at; a bit set for a spell not learned would
    // pass here.
    for (const int spell : party[1].learnedSpells)
        EXPECT_TRUE(elspeth[SaveFileLayout::learnedSpells.offset + spell / 8] >> (spell % 8) & 1) << spell;
    // A complete file leaves both marks of damage unset; -1 means that no slot was cut.
    EXPECT_FALSE(save->recordsShort);
    EXPECT_EQ(save->endsInSlot, -1);
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveFileTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

class SaveFileReadersTest : public SaveLayoutTest {};

// A save cut inside its third record keeps the two before it and says where it ended.
TEST_F(SaveFileReadersTest, ASaveCutInsideARecordKeepsTheRecordsBeforeIt)
{
    layOut(Edition::Dos);
    std::vector<QByteArray> party;
    for (const Character& character : fixtures::DemoParty(Edition::Dos))
        party.push_back(fixtures::SaveRecord(Edition::Dos, character));
    QByteArray file = fixtures::W7SaveFile(party, fixtures::DemoWorld(Edition::Dos));
    // Takes off three and a half records, 3 * 584 + 292 = 2044 bytes, which leaves two whole
    // records and the first half of the third.
    file.chop(3 * 584 + 584 / 2);
    const std::optional<SaveFileContents> save = ReadSaveOrGuildFile(file);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->characters.size(), 2u);
    // Slots count from 0, so 2 names the third record, the one the file ends in.
    EXPECT_EQ(save->endsInSlot, 2);
}

// A file whose signature is its last four bytes is read as a guild file, and
// is none unless it begins as one.
TEST_F(SaveFileReadersTest, ASignatureWithNothingBehindItIsAGuildFileOrNothing)
{
    layOut(Edition::Dos);
    const QByteArray signature = Bytes({22, 255, 255, 0});
    // The trailing signature does not make this a save, and the leading run of x is no head of a
    // guild file either, so neither way of reading is left.
    EXPECT_FALSE(ReadSaveOrGuildFile(QByteArray(50, 'x') + signature));
    // Fifteen of the sixteen records stay empty, so the list must come out with one character.
    std::vector<QByteArray> records(16);
    records[0] = fixtures::SaveRecord(Edition::Dos, fixtures::DemoParty(Edition::Dos)[3]);
    const std::optional<SaveFileContents> read =
        ReadSaveOrGuildFile(fixtures::CharacterFile(584, records, {}) + signature);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, SaveFileKind::Guild);
    ASSERT_EQ(read->characters.size(), 1u);
    // A record begins with the name, so its first byte tells which character was read.
    EXPECT_EQ(read->characters[0].record[0], 'M');
}

// Sixteen records with slot 3 empty list fifteen names; the fourth is the
// record of slot 4 and its deleted mark is slot 4's flag.
TEST_F(SaveFileReadersTest, AnEmptyGuildSlotIsLeftOutAndTheSlotsKeepTheirFlags)
{
    layOut(Edition::Dos);
    std::vector<QByteArray> records;
    // Each flag starts as 1 and only slot 4 is set to 0 later. Looking a flag up by list position
    // 3 instead of by slot 4 would then give 1 and be noticed.
    std::vector<int> flags(16, 1);
    for (int slot = 0; slot < 16; ++slot) {
        Character character;
        // The empty name is what makes slot 3 an empty slot; its level is still written like the
        // others.
        character.name = slot == 3 ? QByteArray() : "PC" + QByteArray::number(slot);
        // The level repeats the slot number, so a record can be traced back to its slot after the
        // list has closed the gap.
        character.level = slot;
        records.push_back(fixtures::SaveRecord(Edition::Dos, character));
    }
    flags[4] = 0;
    const std::optional<SaveFileContents> guild = ReadSaveOrGuildFile(fixtures::CharacterFile(584, records, flags));
    ASSERT_TRUE(guild);
    ASSERT_EQ(guild->characters.size(), 15u);
    const SaveCharacter& fourth = guild->characters[3];
    EXPECT_EQ(fourth.slot, 4);
    EXPECT_EQ(ReadField(fourth.record.data(), SaveFileLayout::level), 4);
    // Flags are indexed by slot, not by place in the list. Slot 3 has no character but keeps its
    // own flag, which the next line checks.
    EXPECT_EQ(guild->flags[std::size_t(fourth.slot)], 0);
    EXPECT_EQ(guild->flags[3], 1);
}

// A Wizardry VI file of 51000 bytes with a party of 4 has records of
// (51000 - 49856) / 4 = 286 bytes, read zero-filled to the layout's 432.
TEST_F(SaveFileReadersTest, ShortBaneRecordsAreZeroFilledToTheLayout)
{
    layOut(Edition::Bane);
    QByteArray file = fixtures::PatternBytes(51000, 3);
    // The party count is a 16-bit number, low byte first, directly before the first record at
    // 49856.
    file[49854] = 4;
    file[49855] = 0;
    // Gives the first record a name that is not empty, so that the slot counts as a character.
    file[49856] = 'A';
    const std::optional<SaveFileContents> save = ReadBaneSaveFile(file);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->recordSize, 286);
    EXPECT_TRUE(save->recordsShort);
    ASSERT_FALSE(save->characters.empty());
    const std::vector<uint8_t>& record = save->characters[0].record;
    ASSERT_EQ(record.size(), 432u);
    // Byte 285 is the last one the file supplies for this record. The cast is needed because char
    // may be signed: a byte above 127 would otherwise compare as a negative number.
    EXPECT_EQ(record[285], uint8_t(file[49856 + 285]));
    // The remaining 432 - 286 = 146 bytes must be zero. Had the reader simply gone on, they would
    // hold the start of the next record.
    EXPECT_TRUE(std::all_of(record.begin() + 286, record.end(), [](uint8_t byte) { return byte == 0; }));
}

TEST_F(SaveFileReadersTest, ABanePartyCountOutsideOneToSixOrCutShortMakesTheFileUnreadable)
{
    layOut(Edition::Bane);
    // 0 and 7 are the nearest values outside the range, 255 fills just the low byte, and 0xFFFF
    // fills both and would be -1 if it were read as signed.
    for (const int count : {0, 7, 255, 0xFFFF}) {
        QByteArray file = fixtures::PatternBytes(52000, 3);
        file[49854] = char(count & 0xFF);
        file[49855] = char(count >> 8);
        EXPECT_FALSE(ReadBaneSaveFile(file)) << count;
    }
    // One byte too short: the file ends after the low byte of the count at 49854, so the count
    // itself cannot be read.
    EXPECT_FALSE(ReadBaneSaveFile(fixtures::PatternBytes(49855, 3)));
}

// The character file: a count beyond the slots the viewer holds keeps the
// first 256; a head or flags cut short make it unreadable; a cut record ends it.
TEST_F(SaveFileReadersTest, TheCharacterFileIsReadWithinItsBytesAndTheSlotsKept)
{
    layOut(Edition::Dos);
    Character one;
    one.name = "ONE";
    const QByteArray record = fixtures::SaveRecord(Edition::Dos, one);
    // 300 is 44 more than the 256 slots kept; the file itself is whole, so the loss is reported as
    // dropped slots.
    std::vector<QByteArray> many(300, record);
    const std::optional<SaveFileContents> large = ReadCharacterFile(fixtures::CharacterFile(584, many, {}));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->characters.size(), 256u);
    EXPECT_TRUE(large->slotsDropped);

    const QByteArray three = fixtures::CharacterFile(584, {record, record, record}, {1, 0, 1});
    // Seven bytes end inside the head and ten inside the flags. Without either of them no record
    // can be placed, so nothing is returned, unlike the cut record below.
    EXPECT_FALSE(ReadCharacterFile(three.left(7)));
    EXPECT_FALSE(ReadCharacterFile(three.left(10)));
    // One missing byte spoils the third record alone. The two before it stay, and so do the flags,
    // which stand ahead of the records.
    const std::optional<SaveFileContents> cut = ReadCharacterFile(three.left(three.size() - 1));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->characters.size(), 2u);
    EXPECT_EQ(cut->endsInSlot, 2);
    EXPECT_EQ(cut->flags[1], 0);

    // Records of no bytes hold no character; a first record past the end holds none either.
    EXPECT_TRUE(ReadCharacterFile(fixtures::CharacterFile(0, {QByteArray(), QByteArray()}, {}))->characters.empty());
    QByteArray past = three;
    // Raises the place of the first record far beyond the end of the file, so reading stops at
    // slot 0. The file still counts as readable, because its head and flags are whole.
    past[7] = char(0x7F);
    EXPECT_EQ(ReadCharacterFile(past)->endsInSlot, 0);
}

} // namespace
