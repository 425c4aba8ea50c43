#include "gamedata/littleendian.h"
#include "gamedata/locationfile.h"
#include "gamedata/records8.h"
#include "locations.h"
#include "w8test.h"

#include <climits>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

using fixtures::StsFileBytes;
using fixtures::StsGroup;
using fixtures::StsItem;
using fixtures::StsLocation;
using fixtures::StsMonster;
using fixtures::StsSectionOffset;

// Two groups, the first with two members and the second with one, a member
// of each form, items with ids 1, 2 and 4 (the second a chain of three
// records), two generators of version 4 and three treasures.
StsLocation Sample()
{
    StsLocation location;
    location.nextGroupId = 3;
    location.nextMonsterId = 9;
    location.nextItemId = 5;
    location.groups = {{.id = 1, .members = 2, .behaveAs = 40, .reference = 7, .seed = 1},
                       {.id = 2, .members = 1, .behaveAs = 41, .reference = 8, .seed = 2}};
    location.monsters = {
        {.id = 7, .group = 1, .monster = 40, .seed = 3},
        {.id = 8, .group = 2, .monster = 41, .script = "goblin.msf", .moving = true, .patrolPoints = 2, .seed = 4},
        {.id = 5, .group = 1, .monster = 42, .script = "rapax.msf", .patrolPoints = 1, .seed = 5}};
    location.items = {{.id = 1, .item = 100, .seed = 6},
                      {.id = 2, .item = 101, .chained = 2, .seed = 7},
                      {.id = 4, .item = 100, .seed = 8}};
    location.generators = {{.version = 4, .name = "North", .table = 12, .seed = 9},
                           {.version = 4, .name = "South", .table = 13, .seed = 10}};
    location.treasures = {"Chest", "Loot 1", "loot 1"};
    location.seed = 20;
    return location;
}

LocationFile Loaded(const QByteArray& bytes)
{
    LocationFile location;
    location.setImage({bytes.begin(), bytes.end()});
    location.size = int(bytes.size());
    return location;
}

LocationFile Loaded(const StsLocation& location)
{
    return Loaded(StsFileBytes(location));
}

QByteArray Bytes(const LocationFile& location)
{
    EXPECT_EQ(location.size, qsizetype(location.image().size()));
    return ToBytes(location.image());
}

std::vector<uint8_t> Vector(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

int Offset(const LocationFile& location, const uint8_t* at)
{
    return at ? int(at - location.image().data()) : -1;
}

// Where monster entry m of a location built from the fixture starts.
int MonsterOffset(const StsLocation& location, int m)
{
    int at = StsSectionOffset(location, 1) + 18 + 304 * int(location.groups.size());
    for (int i = 0; i < m; ++i)
        at += int(fixtures::StsMonsterEntry(location.monsters[size_t(i)]).size());
    return at;
}

TEST(LocationFileTest, EntriesAreFoundWhereTheirSectionsAndSizesPutThem)
{
    const StsLocation sample = Sample();
    const LocationFile location = Loaded(sample);
    EXPECT_EQ(location.describeFault(), "");

    EXPECT_EQ(Offset(location, location.getSection(LocationSection::Generators)), StsSectionOffset(sample, 4));
    ASSERT_EQ(location.getGroupCount(), 2);
    EXPECT_EQ(Offset(location, location.getMonsterGroup(1)), StsSectionOffset(sample, 1) + 18 + 304);
    EXPECT_FALSE(location.getMonsterGroup(2));
    ASSERT_EQ(location.getMonsterCount(), 3);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(Offset(location, location.getMonsterEntry(m)), MonsterOffset(sample, m)) << m;
    EXPECT_FALSE(location.getMonsterEntry(3));
    EXPECT_FALSE(location.getMonsterEntry(-1));
    EXPECT_EQ(location.getNextGroupId(), 3);
    EXPECT_EQ(location.getNextMonsterId(), 9);

    const int items = StsSectionOffset(sample, 2) + 14;
    ASSERT_EQ(location.getItemCount(), 3);
    EXPECT_EQ(Offset(location, location.getItemEntry(2)), items + 4 * 173) << "behind the chain of three";
    EXPECT_EQ(location.getItemRecordCount(1), 3);
    EXPECT_EQ(location.findItemEntries(100), (std::vector<int>{0, 2}));
    EXPECT_EQ(location.findItemEntries(103), std::vector<int>{1}) << "the last record of the chain names it";
    EXPECT_TRUE(location.findItemEntries(99).empty());

    ASSERT_EQ(location.getGeneratorCount(), 2);
    EXPECT_EQ(Offset(location, location.getGeneratorEntry(1)), StsSectionOffset(sample, 4) + 37 + 67);
    EXPECT_EQ(location.findGenerators(13), std::vector<int>{1});
    EXPECT_EQ(location.getTreasureCount(), 3);
    EXPECT_EQ(location.findTreasures("LOOT 1"), (std::vector<int>{1, 2}));

    const LocationFile none;
    EXPECT_FALSE(none.getSection(LocationSection::Counters));
    EXPECT_EQ(none.getItemCount(), 0);
    EXPECT_EQ(none.getNextGroupId(), 1);
}

TEST(LocationFileTest, AMonsterEntryMeasuresItsScriptMovementAndPatrolPoints)
{
    const std::tuple<bool, bool, quint32, uint64_t> cases[] = {
        {false, false, 0, 1103}, {false, false, 1, 1115}, {false, true, 2, 1159}, {true, false, 0, 1179},
        {true, false, 3, 1215},  {true, true, 0, 1211},   {true, true, 1, 1223},  {true, true, 4, 1259},
    };
    for (const auto& [script, moving, points, size] : cases) {
        const QByteArray entry = fixtures::StsMonsterEntry(
            {.script = script ? "a.msf" : "", .moving = moving, .patrolPoints = points, .seed = int(size)});
        ASSERT_EQ(uint64_t(entry.size()), size);
        const std::vector<uint8_t> bytes = Vector(entry + "more");
        EXPECT_EQ(GetLocationMonsterSize(bytes), size) << size;
        EXPECT_EQ(GetLocationMonsterSize(std::span(bytes).first(size - 1)), 0u) << "cut by a byte";
    }
    EXPECT_EQ(GetLocationMonsterSize({}), 0u);
}

TEST(LocationFileTest, ConvertingGivesAnEntryAnEmptyScriptAndKeepsTheRest)
{
    const QByteArray plain = fixtures::StsMonsterEntry({.id = 3, .moving = true, .patrolPoints = 2, .seed = 7});
    const std::vector<uint8_t> converted = ConvertLocationMonster(Vector(plain));
    ASSERT_EQ(converted.size(), size_t(plain.size()) + 76);
    EXPECT_EQ(GetLocationMonsterSize(converted), converted.size());
    const QByteArray bytes = ToBytes(converted);
    EXPECT_EQ(bytes.left(1069), plain.left(1069));
    EXPECT_EQ(bytes[1069], char(1));
    EXPECT_EQ(bytes.mid(1070, 76), QByteArray(64, '\0') + QByteArray(4, char(0xFF)) + QByteArray(8, '\0'));
    EXPECT_EQ(bytes.mid(1146), plain.mid(1070)) << "movement and patrol points kept";

    const std::vector<uint8_t> scripted = Vector(fixtures::StsMonsterEntry({.script = "a.msf"}));
    EXPECT_EQ(ConvertLocationMonster(scripted), scripted);
}

// A location whose items have these ids, with the counter given.
StsLocation WithItems(std::vector<qint32> ids, qint32 counter)
{
    StsLocation location;
    location.nextItemId = counter;
    for (const qint32 id : ids)
        location.items.push_back({.id = id, .item = 50, .seed = int(location.items.size())});
    return location;
}

TEST(LocationFileTest, ANewItemTakesTheLowestFreeIdAndRaisesItsCounter)
{
    // The record passed is the first of a chain: the entry made from it is one record.
    const QByteArray record = fixtures::StsItemEntry({.item = 77, .chained = 1, .seed = 30}).left(173);
    const std::tuple<std::vector<qint32>, qint32, qint32, qint32> cases[] = {
        {{1, 2, 4}, 4, 3, 4}, {{1, 2, 4}, 2, 3, 4}, {{}, 0, 1, 2}, {{0, -5, 65536, 1}, 9, 2, 9}, {{2, 3}, 1, 1, 2},
    };
    for (const auto& [ids, counter, id, raised] : cases) {
        LocationFile location = Loaded(WithItems(ids, counter));
        const uint8_t* added = location.addItem(reinterpret_cast<const uint8_t*>(record.constData()));
        StsLocation expected = WithItems(ids, raised);
        expected.items.push_back({.id = id, .item = 77, .seed = 30});
        EXPECT_EQ(Bytes(location), StsFileBytes(expected)) << id;
        EXPECT_EQ(Offset(location, added), Offset(location, location.getItemEntry(int(ids.size()))));
    }
}

TEST(LocationFileTest, NoItemIsAddedWhenEveryIdIsTaken)
{
    ScriptedSeam seam;
    std::vector<qint32> ids(65534);
    std::iota(ids.begin(), ids.end(), 1);
    LocationFile location = Loaded(WithItems(ids, 70000));
    const QByteArray before = Bytes(location);
    seam.answerMessage(IDOK);
    EXPECT_FALSE(location.addItem(location.getItemEntry(0)));
    EXPECT_EQ(seam.messages(), QStringList{"Too many items!"});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_OK));
    EXPECT_EQ(Bytes(location), before);
}

TEST(LocationFileTest, DeletingAnItemOrGeneratorRemovesItsWholeEntry)
{
    LocationFile location = Loaded(Sample());
    EXPECT_TRUE(location.deleteItem(1));
    EXPECT_TRUE(location.deleteGenerator(0));
    EXPECT_FALSE(location.deleteItem(2));
    EXPECT_FALSE(location.deleteGenerator(1));
    StsLocation expected = Sample();
    expected.items.erase(expected.items.begin() + 1);
    expected.generators.erase(expected.generators.begin());
    EXPECT_EQ(Bytes(location), StsFileBytes(expected));
}

TEST(LocationFileTest, ANewGeneratorGetsTheVersionOfTheOthers)
{
    std::array<uint8_t, 67> defaults;
    InitGeneratorEntry(defaults.data());
    EXPECT_EQ(ToBytes({defaults.begin(), defaults.end()}).toHex(),
              "0000000000000000000000000000000000000000000000000000000000000000000000000000"
              "0108000000646400ffff0000000000000000000000c8cddc3e0000803f");
    const std::pair<std::vector<quint8>, quint8> cases[] = {{{4, 4}, 4}, {{}, 3}, {{5, 0}, 3}};
    for (const auto& [versions, version] : cases) {
        StsLocation sample;
        for (const quint8 v : versions)
            sample.generators.push_back({.version = v, .name = "G", .seed = int(sample.generators.size())});
        LocationFile location = Loaded(sample);
        const QByteArray before = Bytes(location);
        const int end = StsSectionOffset(sample, 5);
        const uint8_t* added = location.addGenerator(defaults.data());
        ASSERT_EQ(Offset(location, added), end) << "at the end of the section";
        QByteArray expected = before;
        expected.insert(end, ToBytes({defaults.begin(), defaults.end()}));
        expected[end] = char(version);
        const int section = StsSectionOffset(sample, 4);
        expected.replace(section + 6, 4, fixtures::U32(quint32(27 + 67 * (versions.size() + 1))));
        expected.replace(section + 33, 4, fixtures::U32(quint32(versions.size() + 1)));
        EXPECT_EQ(Bytes(location), expected) << int(version);
    }
}

TEST(LocationFileTest, GroupMembersAreRemovedAddedAndReplaced)
{
    {
        LocationFile location = Loaded(Sample());
        EXPECT_FALSE(location.deleteGroupMonster(1, 1)) << "the group's only member";
        EXPECT_FALSE(location.deleteGroupMonster(0, 1)) << "a member of the other group";
        EXPECT_EQ(Bytes(location), StsFileBytes(Sample()));
        EXPECT_TRUE(location.deleteGroupMonster(0, 0));
        StsLocation expected = Sample();
        expected.monsters.erase(expected.monsters.begin());
        expected.groups[0].members = 1;
        expected.groups[0].reference = 5; // the group's last member left in the file
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
    }
    {
        LocationFile location = Loaded(Sample());
        EXPECT_EQ(location.duplicateGroupMonster(1, 1), 3);
        StsLocation expected = Sample();
        StsMonster copy = expected.monsters[1];
        copy.id = 9;
        expected.monsters.push_back(copy);
        expected.groups[1].members = 2;
        expected.groups[1].reference = 9;
        expected.nextMonsterId = 10;
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));

        StsLocation full = Sample();
        full.groups[1].members = INT_MAX;
        LocationFile counted = Loaded(full);
        EXPECT_EQ(counted.duplicateGroupMonster(1, 1), -1) << "no room in the count";
        EXPECT_EQ(Bytes(counted), StsFileBytes(full));
    }
    {
        // The entry of 1103 bytes converted in place: 76 bytes more, the entries behind it as they were.
        LocationFile location = Loaded(Sample());
        const QByteArray before = Bytes(location);
        const std::vector<uint8_t> old(location.getMonsterEntry(0), location.getMonsterEntry(1));
        ASSERT_EQ(old.size(), 1103u);
        ASSERT_TRUE(location.replaceMonsterEntry(0, ConvertLocationMonster(old)));
        const QByteArray after = Bytes(location);
        ASSERT_EQ(after.size(), before.size() + 76);
        const int entry = MonsterOffset(Sample(), 0);
        EXPECT_EQ(after.mid(entry + 1146), before.mid(entry + 1070));
        EXPECT_EQ(after.mid(entry, 1069), before.mid(entry, 1069));
        const int section = StsSectionOffset(Sample(), 1);
        EXPECT_EQ(ReadU32(location.image().data() + section + 6), ReadU32(before.constData() + section + 6) + 76);
        EXPECT_EQ(location.describeFault(), "");
        EXPECT_FALSE(location.replaceMonsterEntry(0, std::vector<uint8_t>(1100))) << "not a whole entry";
    }
}

TEST(LocationFileTest, AGroupIsCopiedWithItsMembersUnderNewIdsAndDeletedWithThem)
{
    {
        // Its own group 0 copied: the members 7 and 5 become 9 and 10.
        LocationFile location = Loaded(Sample());
        EXPECT_EQ(Offset(location, location.duplicateGroup(location, 0)), StsSectionOffset(Sample(), 1) + 18 + 608);
        StsLocation expected = Sample();
        expected.groups.push_back({.id = 3, .members = 2, .behaveAs = 40, .reference = 10, .seed = 1});
        expected.monsters.push_back({.id = 9, .group = 3, .monster = 40, .seed = 3});
        expected.monsters.push_back(
            {.id = 10, .group = 3, .monster = 42, .script = "rapax.msf", .patrolPoints = 1, .seed = 5});
        expected.nextGroupId = 4;
        expected.nextMonsterId = 11;
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
    }
    {
        // A group without members adds its 304 bytes; its reference is the largest member id.
        StsLocation other;
        other.groups = {{.id = 6, .members = 0, .behaveAs = 44, .reference = 99, .seed = 12}};
        LocationFile location = Loaded(Sample());
        ASSERT_TRUE(location.duplicateGroup(Loaded(other), 0));
        StsLocation expected = Sample();
        expected.groups.push_back({.id = 3, .members = 0, .behaveAs = 44, .reference = 8, .seed = 12});
        expected.nextGroupId = 4;
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
        EXPECT_EQ(location.size, int(StsFileBytes(Sample()).size()) + 304);

        // An entry whose group is not in the file keeps its group id from being given out.
        StsLocation stray;
        stray.groups = {{.id = 1, .members = 0}};
        stray.monsters = {{.id = 1, .group = 3}};
        LocationFile strayed = Loaded(stray);
        ASSERT_TRUE(strayed.duplicateGroup(Loaded(other), 0));
        EXPECT_EQ(ReadI32(strayed.getMonsterGroup(1) + kGroupIdOffset), 4);
        EXPECT_EQ(strayed.describeFault(), "");

        LocationFile empty = Loaded(StsLocation{});
        ASSERT_TRUE(empty.duplicateGroup(Loaded(other), 0));
        EXPECT_EQ(ReadI32(empty.getMonsterGroup(0) + kGroupReferenceOffset), 0) << "no member anywhere";
        EXPECT_FALSE(empty.duplicateGroup(Loaded(other), 1));
    }
    {
        // The group of the largest id deleted: that id is given out again, the counter stays.
        LocationFile location = Loaded(Sample());
        EXPECT_TRUE(location.deleteGroup(0));
        EXPECT_FALSE(location.deleteGroup(1));
        StsLocation expected = Sample();
        expected.groups.erase(expected.groups.begin());
        expected.monsters = {expected.monsters[1]};
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
        EXPECT_TRUE(location.deleteGroup(0));
        EXPECT_EQ(location.getNextGroupId(), 1);
        EXPECT_EQ(location.getMonsterCount(), 0);
        EXPECT_EQ(ReadI32(location.getSection(LocationSection::Counters) + kNextGroupIdOffset), 3);
    }
    {
        // A group counting more members than it has keeps its count when the
        // entries of another group go, even above the entries left.
        StsLocation counted = Sample();
        counted.groups[0].members = 3;
        LocationFile location = Loaded(counted);
        EXPECT_TRUE(location.deleteGroup(1));
        StsLocation expected = counted;
        expected.groups.pop_back();
        expected.monsters.erase(expected.monsters.begin() + 1);
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
        EXPECT_EQ(location.describeFault(), "");
        EXPECT_TRUE(location.deleteGroupMonster(0, 0)) << "still changeable";
    }
}

// A damage done to the sample's bytes and the fault it shows.
struct Damage {
    std::function<void(QByteArray&)> apply;
    QString fault;
};

void PutI32(QByteArray& bytes, int at, qint32 value)
{
    bytes.replace(at, 4, fixtures::U32(quint32(value)));
}

TEST(LocationFileTest, ADamagedImageIsRefusedWithWhatFailedAndNoChangeIsMade)
{
    const auto section = [](int n) { return StsSectionOffset(Sample(), n); };
    const int length = int(StsFileBytes(Sample()).size());
    const int group = section(1) + 18;
    const int items = section(2) + 14;
    const Damage damages[] = {
        {[](QByteArray& b) { b.truncate(20); }, "the file is shorter than its header (byte 0)"},
        {[&](QByteArray& b) { PutI32(b, section(2) + 6, 1 << 30); },
         QString("the file ends before section 3 (byte %1)").arg(length)},
        {[](QByteArray& b) { b.chop(51); }, QString("section 6 passes the end of the file (byte %1)").arg(section(6))},
        {[&](QByteArray& b) {
             b.remove(section(0) + 25, 1);
             PutI32(b, section(0) + 6, 15);
         },
         "section 0 is too short for its id counters (byte 32)"},
        {[&](QByteArray& b) { PutI32(b, section(1) + 10, -1); },
         QString("the group count is negative (byte %1)").arg(section(1) + 10)},
        {[&](QByteArray& b) { PutI32(b, section(1) + 14, -2); },
         QString("the monster entry count is negative (byte %1)").arg(section(1) + 14)},
        {[&](QByteArray& b) { PutI32(b, section(1) + 14, 4); },
         QString("monster entry 3 passes the end of its section (byte %1)").arg(section(2))},
        {[&](QByteArray& b) { PutI32(b, MonsterOffset(Sample(), 1) + 1193, 0x7FFFFFFF); },
         QString("monster entry 1 passes the end of its section (byte %1)").arg(MonsterOffset(Sample(), 1))},
        {[&](QByteArray& b) { PutI32(b, group + 24, 1); },
         QString("the members of group 0 do not match its member count (byte %1)").arg(group + 24)},
        {[&](QByteArray& b) { PutI32(b, group + 304 + 24, -1); },
         QString("the members of group 1 do not match its member count (byte %1)").arg(group + 328)},
        // A member added to the first would be one too many for the second.
        {[&](QByteArray& b) { PutI32(b, group + 4, 2); },
         QString("group 1 has the id of group 0 (byte %1)").arg(group + 308)},
        {[&](QByteArray& b) { PutI32(b, section(2) + 10, -1); },
         QString("the item count is negative (byte %1)").arg(section(2) + 10)},
        {[&](QByteArray& b) { PutI32(b, items + 4 * 173 + 49, 1); },
         QString("item entry 2 passes the end of its section (byte %1)").arg(items + 4 * 173)},
        {[&](QByteArray& b) { PutI32(b, section(4) + 33, -3); },
         QString("the count of section 4 is negative (byte %1)").arg(section(4) + 33)},
        {[&](QByteArray& b) { PutI32(b, section(4) + 33, 3); },
         QString("the entries of section 4 pass its end (byte %1)").arg(section(4) + 37)},
        {[&](QByteArray& b) { PutI32(b, section(6) + 14, -1); },
         QString("the count of section 6 is negative (byte %1)").arg(section(6) + 14)},
    };
    const QByteArray entry = fixtures::StsItemEntry({}) + QByteArray(1300, '\0');
    const auto* bytes = reinterpret_cast<const uint8_t*>(entry.constData());
    const std::vector<uint8_t> monster = Vector(fixtures::StsMonsterEntry({}));
    const LocationFile sample = Loaded(Sample());
    for (const Damage& damage : damages) {
        QByteArray file = StsFileBytes(Sample());
        damage.apply(file);
        LocationFile location = Loaded(file);
        EXPECT_EQ(location.describeFault(), damage.fault);
        EXPECT_FALSE(location.addItem(bytes));
        EXPECT_FALSE(location.deleteItem(0));
        EXPECT_FALSE(location.addGenerator(bytes));
        EXPECT_FALSE(location.deleteGenerator(0));
        EXPECT_FALSE(location.deleteGroupMonster(0, 0));
        EXPECT_EQ(location.duplicateGroupMonster(0, 0), -1);
        EXPECT_FALSE(location.replaceMonsterEntry(0, monster));
        EXPECT_FALSE(location.duplicateGroup(sample, 0));
        EXPECT_FALSE(location.deleteGroup(0));
        EXPECT_EQ(Bytes(location), file) << damage.fault.toStdString();
    }
    // A damaged section leaves the others readable.
    QByteArray file = StsFileBytes(Sample());
    PutI32(file, section(1) + 14, -2);
    const LocationFile damaged = Loaded(file);
    EXPECT_EQ(damaged.getMonsterCount(), 0);
    EXPECT_FALSE(damaged.getMonsterGroup(0));
    EXPECT_EQ(damaged.findItemEntries(100), (std::vector<int>{0, 2}));
    EXPECT_EQ(damaged.findGenerators(12), std::vector<int>{0});
    LocationFile copy = Loaded(Sample());
    EXPECT_FALSE(copy.duplicateGroup(damaged, 0)) << "nor is a damaged location copied from";
    EXPECT_EQ(Bytes(copy), StsFileBytes(Sample()));
}

TEST(LocationFileTest, CoordinatesShowInTheirUnitsAndStayWithinTheLimits)
{
    const std::tuple<float, int, int> shown[] = {{1000.5f, 512, 1}, {-1000.5f, 512, -1}, {1024.0f, 512, 2},
                                                 {12.75f, 1, 12},   {NAN, 512, 0},       {1e30f, 1, INT_MAX}};
    for (const auto& [stored, unit, value] : shown)
        EXPECT_EQ(ShownCoordinate(stored, unit), value) << stored;

    EXPECT_FALSE(SteppedCoordinate(5000.0f * 512, -1, 512)) << "up from 5000";
    EXPECT_EQ(SteppedCoordinate(5000.0f * 512, 1, 512), 4999.0f * 512);
    EXPECT_EQ(SteppedCoordinate(4999.5f, -1, 1), 5000.5f) << "still shows 5000";
    EXPECT_FALSE(SteppedCoordinate(-5000.0f, 1, 1));

    const std::tuple<const char*, float, int, int, bool, float> typed[] = {
        {"1", 1000.5f, 512, 1, false, 1000.5f},      {"2", 1000.5f, 512, 2, false, 1024.0f},
        {"6000", 0.0f, 512, 5000, true, 2560000.0f}, {"-7000", 0.0f, 1, -5000, true, -5000.0f},
        {"-", 700.0f, 512, 0, false, 0.0f},          {"", 100.0f, 512, 0, false, 100.0f},
        {"12", 12.75f, 1, 12, false, 12.75f},
    };
    for (const auto& [text, stored, unit, value, bounded, result] : typed) {
        const TypedCoordinate coordinate = TypeCoordinate(text, stored, unit);
        EXPECT_EQ(coordinate.shown, value) << text;
        EXPECT_EQ(coordinate.bounded, bounded) << text;
        EXPECT_EQ(coordinate.stored, result) << text;
    }
}

TEST_F(W8Test, ALocationLoadedAndStoredUneditedIsSavedByteForByte)
{
    const QByteArray file = StsFileBytes(Sample());
    game.file(game.levels, "arnika\\arnika2.sts") = file;
    load(game);
    LocationFile copy = *data->getLocation(0);
    EXPECT_EQ(copy.getMonsterCount(), 3);
    EXPECT_EQ(copy.findItemEntries(100).size(), 2u);
    copy.modified = true;
    StoreLocation(0, copy, *data->getNamedPointSet(0));
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    EXPECT_EQ(ReadFileBytes(path("game/Levels/arnika/arnika2.sts")), file);
}

} // namespace
