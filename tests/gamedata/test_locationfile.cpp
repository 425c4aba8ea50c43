/*
 * Checks reading, measuring, editing and merging of location files. The tests describe a location
 * as an StsLocation, turn it into bytes and load those into a LocationFile; after an edit they
 * change the description in the same way and compare the whole file, so a wrong length, count, id
 * or counter anywhere shows up. Most start from Sample, whose ids and order are chosen to leave
 * gaps. The last test takes a file through a loaded game and back to disk.
 */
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

// Two groups, the first with three members and the second with one; members
// without and with a script, one with a queue, one of version 4 and one whose
// record is shorter than usual; items with ids 1, 2 and 4 (the second a chain
// of three records), a generator of version 4 and one of version 2, and three
// treasures.
StsLocation Sample()
{
    StsLocation location;
    location.nextGroupId = 3;
    location.nextMonsterId = 9;
    location.nextItemId = 5;
    location.groups = {{.id = 1, .members = 3, .behaveAs = 40, .reference = 7, .seed = 1},
                       {.id = 2, .members = 1, .behaveAs = 41, .reference = 8, .seed = 2}};
    // The members of group 1 stand at entries 0, 2 and 3 with the one of group 2 between them, and
    // their ids 7, 5 and 6 are not in order. Code that takes members for an unbroken or sorted run
    // fails on this.
    location.monsters = {
        {.id = 7, .group = 1, .monster = 40, .seed = 3},
        {.id = 8,
         .group = 2,
         .monster = 41,
         .script = "goblin.msf",
         .moving = true,
         .patrolPoints = 2,
         .seed = 4,
         .queue = 3},
        {.id = 5, .group = 1, .monster = 42, .script = "rapax.msf", .patrolPoints = 1, .seed = 5, .version = 4},
        {.id = 6, .group = 1, .monster = 43, .seed = 6, .recordSize = 700}};
    // Id 3 is free although the counter already stands at 5. The number in chained counts the
    // records behind the first, so the second entry has three.
    location.items = {{.id = 1, .item = 100, .seed = 6},
                      {.id = 2, .item = 101, .chained = 2, .seed = 7},
                      {.id = 4, .item = 100, .seed = 8}};
    location.generators = {{.version = 4, .name = "North", .table = 12, .seed = 9},
                           {.version = 2, .table = 13, .seed = 10}};
    // The last two names differ only in case and count as the same loot in a search.
    location.treasures = {"Chest", "Loot 1", "loot 1"};
    location.seed = 20;
    return location;
}

LocationFile Loaded(const QByteArray& bytes)
{
    LocationFile location;
    location.setImage({bytes.begin(), bytes.end()});
    // The size is kept beside the image and has to be set with it; Bytes checks after an edit that
    // the two still agree.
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
    // The pointer is measured against the image as it is now, so it has to be fetched after the
    // last edit. A null pointer gives -1, which matches no offset.
    return at ? int(at - location.image().data()) : -1;
}

// Where monster entry m of a location built from the fixture starts.
int MonsterOffset(const StsLocation& location, int m)
{
    // Behind the 18 bytes of the section's header come all group records of 304 bytes, and only
    // then the monster entries. As these differ in size, the ones in front have to be added up; m
    // equal to the number of entries gives their end.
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
    ASSERT_EQ(location.getMonsterCount(), 4);
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(Offset(location, location.getMonsterEntry(m)), MonsterOffset(sample, m)) << m;
        // For the last entry the next offset is the end of all entries, so its size is checked
        // too.
        EXPECT_EQ(location.getMonsterEntrySize(m), MonsterOffset(sample, m + 1) - MonsterOffset(sample, m)) << m;
    }
    EXPECT_FALSE(location.getMonsterEntry(4));
    EXPECT_FALSE(location.getMonsterEntry(-1));
    EXPECT_EQ(location.getNextGroupId(), 3);
    EXPECT_EQ(location.getNextMonsterId(), 9);

    // Items start 14 bytes into their section in records of 173 bytes. Entry 2 lies behind one
    // record and a chain of three, hence 4 * 173 = 692 bytes further on.
    const int items = StsSectionOffset(sample, 2) + 14;
    ASSERT_EQ(location.getItemCount(), 3);
    EXPECT_EQ(Offset(location, location.getItemEntry(2)), items + 4 * 173) << "behind the chain of three";
    EXPECT_EQ(location.getItemRecordCount(1), 3);
    EXPECT_EQ(location.findItemEntries(100), (std::vector<int>{0, 2}));
    EXPECT_EQ(location.findItemEntries(103), std::vector<int>{1}) << "the last record of the chain names it";
    EXPECT_TRUE(location.findItemEntries(99).empty());

    ASSERT_EQ(location.getGeneratorCount(), 2);
    // The section's header takes 37 bytes and the first generator, with its name, 67; the second
    // starts at 104.
    EXPECT_EQ(Offset(location, location.getGeneratorEntry(1)), StsSectionOffset(sample, 4) + 37 + 67);
    EXPECT_EQ(location.getGeneratorEntrySize(1), 34) << "of version 2, without a name";
    EXPECT_EQ(location.findGenerators(13), std::vector<int>{1});
    EXPECT_EQ(location.findGenerators(12), std::vector<int>{0});
    EXPECT_EQ(location.getTreasureCount(), 3);
    EXPECT_EQ(location.findTreasures("LOOT 1"), (std::vector<int>{1, 2}));

    // A location without an image must answer like an empty one: no sections, no entries, and 1 as
    // the first group id.
    const LocationFile none;
    EXPECT_FALSE(none.getSection(LocationSection::Counters));
    EXPECT_EQ(none.getItemCount(), 0);
    EXPECT_EQ(none.getNextGroupId(), 1);
}

TEST(LocationFileTest, AMonsterEntryMeasuresAsTheGameReadsIt)
{
    // Version, record size S, script, queue, movement, patrol points, and the size worked out by hand.
    const std::tuple<quint32, quint32, bool, int, bool, quint32, uint64_t> cases[] = {
        {7, 1061, false, 0, false, 0, 1103}, {7, 1061, false, 0, false, 1, 1115}, {7, 1061, false, 0, true, 2, 1159},
        {7, 1061, true, 0, false, 0, 1179},  {7, 1061, true, 0, false, 3, 1215},  {7, 1061, true, 0, true, 0, 1211},
        {7, 1061, true, 0, true, 4, 1259},   {7, 1061, true, 3, false, 0, 1182},  {7, 1061, true, 8, true, 1, 1231},
        {7, 1000, false, 0, false, 0, 1042}, {7, 1000, true, 5, false, 0, 1123},  {6, 1061, false, 0, false, 0, 1102},
        {5, 1061, true, 0, false, 0, 1177},  {4, 1061, false, 0, false, 0, 1100}, {4, 1061, true, 2, true, 1, 1222},
        {3, 1061, false, 0, true, 1, 1132},  {2, 1061, false, 0, true, 0, 1103},  {1, 1061, true, 4, false, 0, 1150},
    };
    for (const auto& [version, record, script, queue, moving, points, size] : cases) {
        const QByteArray entry = fixtures::StsMonsterEntry({.script = script ? "a.msf" : "",
                                                            .moving = moving,
                                                            .patrolPoints = points,
                                                            .seed = int(size),
                                                            .version = version,
                                                            .recordSize = record,
                                                            .queue = queue});
        ASSERT_EQ(uint64_t(entry.size()), size) << "the fixture of " << size;
        // The bytes behind the entry show that the size comes from its fields and not from the
        // length of the span.
        const std::vector<uint8_t> bytes = Vector(entry + "more");
        EXPECT_EQ(GetLocationMonsterSize(bytes), size) << size;
        // An entry that does not fit into the bytes given measures 0, which callers can take as a
        // failure because no real entry is that small.
        EXPECT_EQ(GetLocationMonsterSize(std::span(bytes).first(size - 1)), 0u) << "cut by a byte";
        EXPECT_EQ(HasLocationMonsterScript(bytes), script) << size;
        EXPECT_EQ(GetLocationMonsterScript(bytes), script ? "a.msf" : "") << size;
    }
    EXPECT_EQ(GetLocationMonsterSize({}), 0u);
    const std::vector<uint8_t> huge = Vector(fixtures::StsMonsterEntry({.script = "a.msf", .queue = 0}));
    std::vector<uint8_t> unbounded = huge;
    // The queue length is the last field of the script block, 73 bytes behind the script flag at
    // 1069. Added up in 32 bits, 1179 plus this value would wrap to 1178 and seem to fit, so the
    // sum needs a wider type.
    WriteU32(unbounded.data() + 1069 + 73, 0xFFFFFFFF);
    EXPECT_EQ(GetLocationMonsterSize(unbounded), 0u) << "a queue past the bytes";
}

TEST(LocationFileTest, ConvertingGivesAnEntryAnEmptyScriptAndKeepsTheRest)
{
    for (const quint32 record : {1061u, 900u}) {
        // The script flag follows the record and moves with its size: it is at 1069 for 1061 bytes
        // and at 908 for 900. A fixed offset would pass the first round and fail the second.
        const int flag = 8 + int(record);
        const QByteArray plain =
            fixtures::StsMonsterEntry({.id = 3, .moving = true, .patrolPoints = 2, .seed = 7, .recordSize = record});
        const std::vector<uint8_t> converted = ConvertLocationMonster(Vector(plain));
        ASSERT_EQ(converted.size(), size_t(plain.size()) + 76);
        EXPECT_EQ(GetLocationMonsterSize(converted), converted.size());
        const QByteArray bytes = ToBytes(converted);
        EXPECT_EQ(bytes.left(flag), plain.left(flag));
        EXPECT_EQ(bytes[flag], char(1));
        // The inserted block is an empty name of 64 bytes, four bytes of FF and eight zeros. The
        // zeros include the queue length, so the new script has no queue.
        EXPECT_EQ(bytes.mid(flag + 1, 76), QByteArray(64, '\0') + QByteArray(4, char(0xFF)) + QByteArray(8, '\0'));
        EXPECT_EQ(bytes.mid(flag + 77), plain.mid(flag + 1)) << "movement and patrol points kept";
    }
    // An entry that already has a script comes back unchanged, its queue included, so converting
    // twice does no harm.
    const std::vector<uint8_t> scripted = Vector(fixtures::StsMonsterEntry({.script = "a.msf", .queue = 3}));
    EXPECT_EQ(ConvertLocationMonster(scripted), scripted);
}

TEST(LocationFileTest, AScriptNameIsWrittenIntoItsFieldAndTheQueueKept)
{
    const QByteArray queued = fixtures::StsMonsterEntry({.script = "old.msf", .seed = 4, .queue = 6});
    const std::optional<std::vector<uint8_t>> renamed = SetLocationMonsterScript(Vector(queued), "new.msf");
    ASSERT_TRUE(renamed);
    QByteArray expected = queued;
    // The name field starts right behind the flag. It is filled with zeros to its full 64 bytes,
    // so nothing of an earlier name is left, and the bytes behind it, queue included, stay as they
    // were.
    expected.replace(1070, 64, QByteArray("new.msf").leftJustified(64, '\0'));
    EXPECT_EQ(ToBytes(*renamed), expected);

    const QByteArray plain = fixtures::StsMonsterEntry({.seed = 5});
    // An entry without a script is converted first, which brings it from 1103 to 1179 bytes before
    // the name goes in.
    const std::optional<std::vector<uint8_t>> converted = SetLocationMonsterScript(Vector(plain), "a.msf");
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->size(), 1179u);
    EXPECT_EQ(GetLocationMonsterScript(*converted), "a.msf");

    // The field of 64 bytes has to keep one for the terminator, so 63 letters are the longest
    // name.
    EXPECT_TRUE(SetLocationMonsterScript(Vector(plain), QByteArray(63, 'a')));
    EXPECT_FALSE(SetLocationMonsterScript(Vector(plain), QByteArray(64, 'a'))) << "no room for the terminator";
}

// A location whose items have these ids, with the counter given.
StsLocation WithItems(std::vector<qint32> ids, qint32 counter)
{
    StsLocation location;
    location.nextItemId = counter;
    // The seed follows the position, which tells entries with the same item apart in the
    // comparison.
    for (const qint32 id : ids)
        location.items.push_back({.id = id, .item = 50, .seed = int(location.items.size())});
    return location;
}

TEST(LocationFileTest, ANewItemTakesTheLowestFreeIdAndRaisesItsCounter)
{
    // The record passed is the first of a chain: the entry made from it is one record.
    const QByteArray record = fixtures::StsItemEntry({.item = 77, .chained = 1, .seed = 30}).left(173);
    // A row holds the ids, the counter, the id expected and the counter afterwards. The counter
    // becomes the new id plus one unless it is higher already: id 3 raises 2 to 4 but leaves 9
    // alone. The ids 0, -5 and 65536 are outside the usable range and do not affect the search, so
    // next to 1 the lowest free one is 2.
    const std::tuple<std::vector<qint32>, qint32, qint32, qint32> cases[] = {
        {{1, 2, 4}, 4, 3, 4}, {{1, 2, 4}, 2, 3, 4}, {{}, 0, 1, 2}, {{0, -5, 65536, 1}, 9, 2, 9}, {{2, 3}, 1, 1, 2},
    };
    for (const auto& [ids, counter, id, raised] : cases) {
        LocationFile location = Loaded(WithItems(ids, counter));
        const uint8_t* added = location.addItem(reinterpret_cast<const uint8_t*>(record.constData()));
        StsLocation expected = WithItems(ids, raised);
        expected.items.push_back({.id = id, .item = 77, .seed = 30});
        EXPECT_EQ(Bytes(location), StsFileBytes(expected)) << id;
        // The pointer returned leads to the new entry at the end of the list, inside the image as
        // it is after the insertion.
        EXPECT_EQ(Offset(location, added), Offset(location, location.getItemEntry(int(ids.size()))));
    }
}

TEST(LocationFileTest, NoItemIsAddedWhenEveryIdIsTaken)
{
    ScriptedSeam seam;
    // Ids 1 to 65534 are all in use, which fills the range. The search must then end with a
    // message instead of going on to 65535 or reusing an id.
    std::vector<qint32> ids(65534);
    std::iota(ids.begin(), ids.end(), 1);
    LocationFile location = Loaded(WithItems(ids, 70000));
    const QByteArray before = Bytes(location);
    // The answer has to be waiting before the call, since the message is raised inside it.
    seam.answerMessage(IDOK);
    EXPECT_FALSE(location.addItem(location.getItemEntry(0)));
    EXPECT_EQ(seam.messages(), QStringList{"Too many items!"});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_OK));
    EXPECT_EQ(Bytes(location), before);
}

TEST(LocationFileTest, DeletingAnItemOrGeneratorRemovesItsWholeEntry)
{
    LocationFile location = Loaded(Sample());
    // Item entry 1 is the chain, so three records go at once while the item count falls by one.
    EXPECT_TRUE(location.deleteItem(1));
    EXPECT_TRUE(location.deleteGenerator(0));
    // Both indexes were valid before the deletions. They are refused now because the entries
    // behind a deleted one move up.
    EXPECT_FALSE(location.deleteItem(2));
    EXPECT_FALSE(location.deleteGenerator(1));
    StsLocation expected = Sample();
    expected.items.erase(expected.items.begin() + 1);
    expected.generators.erase(expected.generators.begin());
    EXPECT_EQ(Bytes(location), StsFileBytes(expected));
}

TEST(LocationFileTest, AGeneratorIsAddedAtTheSizeOfItsVersion)
{
    std::array<uint8_t, 67> defaults;
    InitGeneratorEntry(defaults.data());
    EXPECT_EQ(ToBytes({defaults.begin(), defaults.end()}).toHex(),
              "0300000000000000000000000000000000000000000000000000000000000000000000000000"
              "0108000000646400ffff0000000000000000000000c8cddc3e0000803f");
    const QByteArray old = fixtures::StsGeneratorEntry({.version = 2, .table = 7, .seed = 3});
    const QByteArray named = fixtures::StsGeneratorEntry({.version = 4, .name = "West", .table = 8, .seed = 4});
    // The defaults and version 4 take 67 bytes, version 2 takes 34. The extra bytes passed along
    // must not reach the file.
    for (const QByteArray& entry : {ToBytes({defaults.begin(), defaults.end()}), old, named}) {
        const StsLocation sample = Sample();
        LocationFile location = Loaded(sample);
        const uint8_t* added = location.addGenerator(Vector(entry + "more"));
        const int end = StsSectionOffset(sample, 5);
        ASSERT_EQ(Offset(location, added), end) << "at the end of the section";
        QByteArray expected = StsFileBytes(sample);
        expected.insert(end, entry);
        const int section = StsSectionOffset(sample, 4);
        // The length field counts from byte 10 of the section, so 27 of the 37 header bytes are in
        // it, followed by the two old entries and the new one. For the entry of 34 bytes this is
        // 27+67+34+34=162.
        expected.replace(section + 6, 4, fixtures::U32(quint32(27 + 67 + 34 + entry.size())));
        expected.replace(section + 33, 4, fixtures::U32(3));
        EXPECT_EQ(Bytes(location), expected) << entry.size();
        EXPECT_EQ(location.getGeneratorEntrySize(2), entry.size());
    }
    LocationFile location = Loaded(Sample());
    // The version is read first and asks for 67 bytes, so 66 are refused and the file stays as it
    // was.
    EXPECT_FALSE(location.addGenerator(Vector(named.left(66)))) << "cut short of its version's size";
    EXPECT_FALSE(location.addGenerator({}));
    EXPECT_EQ(Bytes(location), StsFileBytes(Sample()));
}

TEST(LocationFileTest, GroupMembersAreRemovedAddedAndReplaced)
{
    {
        LocationFile location = Loaded(Sample());
        // Deleting takes single members only and never empties a group; for that the group itself
        // has to be deleted.
        EXPECT_FALSE(location.deleteGroupMonster(1, 1)) << "the group's only member";
        EXPECT_FALSE(location.deleteGroupMonster(0, 1)) << "a member of the other group";
        EXPECT_EQ(Bytes(location), StsFileBytes(Sample()));
        EXPECT_TRUE(location.deleteGroupMonster(0, 0));
        StsLocation expected = Sample();
        expected.monsters.erase(expected.monsters.begin());
        expected.groups[0].members = 2;
        expected.groups[0].reference = 6; // the group's last member left in the file
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
    }
    {
        LocationFile location = Loaded(Sample());
        // The result is the index of the copy, which goes behind all entries and not next to its
        // original. Its id is the largest in use plus one, 8+1=9; the group's reference moves to
        // it and the counter to 10.
        EXPECT_EQ(location.duplicateGroupMonster(1, 1), 4);
        StsLocation expected = Sample();
        StsMonster copy = expected.monsters[1];
        copy.id = 9;
        expected.monsters.push_back(copy);
        expected.groups[1].members = 2;
        expected.groups[1].reference = 9;
        expected.nextMonsterId = 10;
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));

        StsLocation full = Sample();
        // One more member would overflow the count, so the copy is refused before anything is
        // written.
        full.groups[1].members = INT_MAX;
        LocationFile counted = Loaded(full);
        EXPECT_EQ(counted.duplicateGroupMonster(1, 1), -1) << "no room in the count";
        EXPECT_EQ(Bytes(counted), StsFileBytes(full));
    }
    {
        // The entry of 1103 bytes converted in place: 76 bytes more, the entries behind it as they were.
        LocationFile location = Loaded(Sample());
        const QByteArray before = Bytes(location);
        // The two entries stand next to each other, so the start of the second serves as the end
        // of the first.
        const std::vector<uint8_t> old(location.getMonsterEntry(0), location.getMonsterEntry(1));
        ASSERT_EQ(old.size(), 1103u);
        ASSERT_TRUE(location.replaceMonsterEntry(0, ConvertLocationMonster(old)));
        const QByteArray after = Bytes(location);
        ASSERT_EQ(after.size(), before.size() + 76);
        const int entry = MonsterOffset(Sample(), 0);
        // The flag is at 1069. What followed it at 1070 now follows the 76 new bytes, at 1146;
        // only the flag and those bytes differ within the entry.
        EXPECT_EQ(after.mid(entry + 1146), before.mid(entry + 1070));
        EXPECT_EQ(after.mid(entry, 1069), before.mid(entry, 1069));
        const int section = StsSectionOffset(Sample(), 1);
        // The section's length has to grow along with the entry, or the next section would be
        // looked for 76 bytes too early.
        EXPECT_EQ(ReadU32(location.image().data() + section + 6), ReadU32(before.constData() + section + 6) + 76);
        EXPECT_EQ(location.describeFault(), "");
        EXPECT_FALSE(location.replaceMonsterEntry(0, std::vector<uint8_t>(1100))) << "not a whole entry";
        EXPECT_FALSE(location.replaceMonsterEntry(0, Vector(fixtures::StsMonsterEntry({.recordSize = 30}))))
            << "too short for its fields";
    }
    {
        // The only member's script queue of 8 bytes is part of it: the copy goes behind all of it.
        StsLocation single;
        single.groups = {{.id = 4, .members = 1, .behaveAs = 2, .reference = 3, .seed = 1}};
        single.monsters = {{.id = 3, .group = 4, .monster = 2, .script = "bee.msf", .seed = 2, .queue = 8}};
        LocationFile location = Loaded(single);
        ASSERT_EQ(location.describeFault(), "");
        EXPECT_EQ(location.duplicateGroupMonster(0, 0), 1);
        StsLocation expected = single;
        StsMonster copy = single.monsters[0];
        copy.id = 4;
        expected.monsters.push_back(copy);
        expected.groups[0].members = 2;
        expected.groups[0].reference = 4;
        expected.nextMonsterId = 5;
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
    }
}

TEST(LocationFileTest, AGroupIsCopiedWithItsMembersUnderNewIdsAndDeletedWithThem)
{
    {
        // Its own group 0 copied: the members 7, 5 and 6 become 9, 10 and 11.
        LocationFile location = Loaded(Sample());
        // The new group record goes behind the two existing ones, at 18+2*304=626, and so in front
        // of the monster entries, which all move back by 304 bytes.
        EXPECT_EQ(Offset(location, location.duplicateGroup(location, 0)), StsSectionOffset(Sample(), 1) + 18 + 608);
        StsLocation expected = Sample();
        expected.groups.push_back({.id = 3, .members = 3, .behaveAs = 40, .reference = 11, .seed = 1});
        // Copies are made in file order, so the new ids follow the position of the members and not
        // their old ids. The group's reference ends up at the last of them, 11.
        for (const auto& [member, id] : {std::pair(0, 9), std::pair(2, 10), std::pair(3, 11)}) {
            StsMonster copy = expected.monsters[size_t(member)];
            copy.id = id;
            copy.group = 3;
            expected.monsters.push_back(copy);
        }
        expected.nextGroupId = 4;
        expected.nextMonsterId = 12;
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
    }
    {
        // A group without members adds its 304 bytes; its reference is the largest member id.
        StsLocation other;
        // The reference of 99 belongs to the other file and is not taken over. With no members to
        // point to, the copy gets 8, the largest member id in the file it goes to.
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
        // The only group has id 1, but an entry names group 3. The new group must become 4, since
        // a group 3 would take in that entry as its member.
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
        // The group that remains moves to index 0, which is why index 1 is refused next.
        EXPECT_TRUE(location.deleteGroup(0));
        EXPECT_FALSE(location.deleteGroup(1));
        StsLocation expected = Sample();
        expected.groups.erase(expected.groups.begin());
        expected.monsters = {expected.monsters[1]};
        EXPECT_EQ(Bytes(location), StsFileBytes(expected));
        EXPECT_TRUE(location.deleteGroup(0));
        // The next id is worked out from what the file holds and not read from the counter:
        // without groups it is 1, while the stored counter keeps its 3.
        EXPECT_EQ(location.getNextGroupId(), 1);
        EXPECT_EQ(location.getMonsterCount(), 0);
        EXPECT_EQ(ReadI32(location.getSection(LocationSection::Counters) + kNextGroupIdOffset), 3);
    }
    {
        // A group counting more members than it has keeps its count when the
        // entries of another group go, even above the entries left.
        StsLocation counted = Sample();
        // A count above the actual members is accepted and left alone, whereas one below them is a
        // fault.
        counted.groups[0].members = 4;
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
    // The four bytes are overwritten in place, so the file keeps its length and the offsets taken
    // from the sample stay valid.
    bytes.replace(at, 4, fixtures::U32(quint32(value)));
}

TEST(LocationFileTest, ADamagedImageIsRefusedWithWhatFailedAndNoChangeIsMade)
{
    // Offsets come from the undamaged sample, both for placing a damage and for the byte named in
    // the fault.
    const auto section = [](int n) { return StsSectionOffset(Sample(), n); };
    const int group = section(1) + 18;
    const int items = section(2) + 14;
    // Counts are tried below zero, too high and too low. One monster entry too many is looked for
    // where the section ends and named as entry 4; one too few leaves bytes over, named by where
    // they start. A changed size inside an entry, such as its patrol points or its chain, is
    // reported for the entry that no longer fits.
    const Damage damages[] = {
        {[](QByteArray& b) { b.truncate(20); }, "the file is shorter than its header (byte 0)"},
        {[&](QByteArray& b) { PutI32(b, section(2) + 6, 1 << 30); },
         QString("the ITEM section passes the end of the file (byte %1)").arg(section(2))},
        {[](QByteArray& b) { b.chop(51); },
         QString("the TRES section passes the end of the file (byte %1)").arg(section(6))},
        {[&](QByteArray& b) {
             // The byte is taken out and the length lowered to match, so the next section is still
             // found and only the shortness of this one is at fault.
             b.remove(section(0) + 25, 1);
             PutI32(b, section(0) + 6, 15);
         },
         "the STAT section is too short for its id counters (byte 32)"},
        {[&](QByteArray& b) { PutI32(b, section(1) + 10, -1); },
         QString("the group count is negative (byte %1)").arg(section(1) + 10)},
        {[&](QByteArray& b) { PutI32(b, section(1) + 14, -2); },
         QString("the monster entry count is negative (byte %1)").arg(section(1) + 14)},
        {[&](QByteArray& b) { PutI32(b, section(1) + 14, 5); },
         QString("monster entry 4 passes the end of its section (byte %1)").arg(section(2))},
        // Counted one short, the entries end before the section: an entry added behind them
        // would go inside the last one.
        {[&](QByteArray& b) { PutI32(b, section(1) + 14, 3); },
         QString("the monster entries end before their section does (byte %1)").arg(MonsterOffset(Sample(), 3))},
        // The patrol-point count of the member with a queue and a movement.
        {[&](QByteArray& b) { PutI32(b, MonsterOffset(Sample(), 1) + 1196, 0x7FFFFFFF); },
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
         QString("the generator count is negative (byte %1)").arg(section(4) + 33)},
        {[&](QByteArray& b) { PutI32(b, section(4) + 33, 3); },
         QString("generator 2 passes the end of its section (byte %1)").arg(section(4) + 37 + 67 + 34)},
        {[&](QByteArray& b) { PutI32(b, section(6) + 14, -1); },
         QString("the treasure count is negative (byte %1)").arg(section(6) + 14)},
        {[&](QByteArray& b) { PutI32(b, section(6) + 14, 4); },
         QString("the treasures pass the end of their section (byte %1)").arg(section(6) + 18)},
    };
    const QByteArray entry = fixtures::StsItemEntry({}) + QByteArray(1300, '\0');
    const auto* bytes = reinterpret_cast<const uint8_t*>(entry.constData());
    const std::vector<uint8_t> monster = Vector(fixtures::StsMonsterEntry({}));
    const LocationFile sample = Loaded(Sample());
    // All edits are tried on each damaged file. The comparison at the end covers them together: an
    // edit that wrote something before it gave up would show there.
    for (const Damage& damage : damages) {
        QByteArray file = StsFileBytes(Sample());
        damage.apply(file);
        LocationFile location = Loaded(file);
        EXPECT_EQ(location.describeFault(), damage.fault);
        EXPECT_FALSE(location.addItem(bytes));
        EXPECT_FALSE(location.deleteItem(0));
        EXPECT_FALSE(location.addGenerator(std::span(bytes, 173)));
        EXPECT_FALSE(location.deleteGenerator(0));
        EXPECT_FALSE(location.deleteGroupMonster(0, 0));
        EXPECT_EQ(location.duplicateGroupMonster(0, 0), -1);
        EXPECT_FALSE(location.replaceMonsterEntry(0, monster));
        // The source is intact here, so the refusal comes from the damaged target; the reverse is
        // checked after the loop.
        EXPECT_FALSE(location.duplicateGroup(sample, 0));
        EXPECT_FALSE(location.deleteGroup(0));
        EXPECT_EQ(Bytes(location), file) << damage.fault.toStdString();
    }
    // A damaged section leaves the others readable.
    QByteArray file = StsFileBytes(Sample());
    // Only the monster section is damaged. Its groups are withheld too, although their own count
    // is in order, while items and generators are still found.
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

TEST(LocationFileTest, SectionsAreFoundByTheirTagsWhereverTheyStand)
{
    // Reversed, behind a section of another tag and a MONS and a TRES passed over.
    StsLocation reordered = Sample();
    reordered.order = {6, 5, 4, 3, 2, 1, 0};
    // Two of the extra sections carry tags that are also in use, so a match of the tag alone would
    // pick the wrong one.
    reordered.extra = {{.tag = "ABCD", .before = 0},
                       {.tag = "MONS", .atEnd = true, .before = 1},
                       {.tag = "TRES", .atEnd = true, .before = 7}};
    const LocationFile sample = Loaded(Sample());
    LocationFile location = Loaded(reordered);
    ASSERT_EQ(location.describeFault(), "");
    ASSERT_EQ(location.getMonsterCount(), sample.getMonsterCount());
    // Offsets differ between the two files, so the entries are compared by their bytes.
    for (int m = 0; m < sample.getMonsterCount(); ++m)
        EXPECT_EQ(ToBytes({location.getMonsterEntry(m), location.getMonsterEntry(m) + location.getMonsterEntrySize(m)}),
                  ToBytes({sample.getMonsterEntry(m), sample.getMonsterEntry(m) + sample.getMonsterEntrySize(m)}));
    EXPECT_EQ(location.findItemEntries(100), sample.findItemEntries(100));
    EXPECT_EQ(location.findGenerators(13), sample.findGenerators(13));
    EXPECT_EQ(location.findTreasures("loot 1"), sample.findTreasures("loot 1"));
    EXPECT_EQ(Offset(location, location.getSection(LocationSection::Counters)), StsSectionOffset(reordered, 0));

    // The counters stand behind the sections that grow: they are raised where they now lie.
    const QByteArray record = fixtures::StsItemEntry({.item = 77, .seed = 30});
    // Each of these edits makes a section in front of the counters longer. A counter offset taken
    // before the insertion would then write into other data.
    ASSERT_TRUE(location.addItem(reinterpret_cast<const uint8_t*>(record.constData())));
    ASSERT_EQ(location.duplicateGroupMonster(1, 1), 4);
    // The group is copied from the untouched sample, where it still has one member, so the copy
    // has one although the group here has just been given a second. That member gets id 10, as 9
    // went to the copy before it.
    ASSERT_TRUE(location.duplicateGroup(sample, 1));
    StsLocation expected = reordered;
    expected.items.push_back({.id = 3, .item = 77, .seed = 30});
    StsMonster copy = expected.monsters[1];
    copy.id = 9;
    expected.monsters.push_back(copy);
    expected.groups[1].members = 2;
    expected.groups[1].reference = 9;
    expected.groups.push_back({.id = 3, .members = 1, .behaveAs = 41, .reference = 10, .seed = 2});
    copy = expected.monsters[1];
    copy.id = 10;
    copy.group = 3;
    expected.monsters.push_back(copy);
    expected.nextGroupId = 4;
    expected.nextMonsterId = 11;
    // The comparison includes the reversed order and the extra sections, which the edits must
    // carry along unchanged.
    EXPECT_EQ(Bytes(location), StsFileBytes(expected));
}

TEST(LocationFileTest, AFileWithoutASectionItReadsOrWithAMonsterTooShortIsRefused)
{
    QByteArray file = StsFileBytes(Sample());
    file[StsSectionOffset(Sample(), 4) + 4] = 1; // the generators passed over
    EXPECT_TRUE(Loaded(file).describeFault().startsWith("the file has no MONG section (byte "))
        << Loaded(file).describeFault().toStdString();

    StsLocation kept = Sample();
    // Sections 3 and 5 are left out. The other five are the ones that have to be present.
    kept.order = {0, 1, 2, 4, 6};
    EXPECT_EQ(Loaded(kept).describeFault(), "") << "the sections only kept may be missing";

    StsLocation shortRecord;
    shortRecord.groups = {{.id = 1, .members = 1}};
    // The record size is true to the entry, so measuring it succeeds; it is refused because 30
    // bytes do not reach the fields the code reads.
    shortRecord.monsters = {{.group = 1, .recordSize = 30}};
    EXPECT_EQ(Loaded(shortRecord).describeFault(), QString("monster entry 0 is too short for its fields (byte %1)")
                                                       .arg(StsSectionOffset(shortRecord, 1) + 18 + 304));
}

TEST(LocationFileTest, ALootRenameMadeElsewhereIsCarriedIntoTheWorkingCopy)
{
    // The merge compares three states: the common base, what was stored meanwhile, and the working
    // copy, which is the one that gets changed. An empty text means success, any other text says
    // why nothing was merged.
    const LocationFile base = Loaded(Sample());
    const auto renamed = [](const QList<QByteArray>& names) {
        StsLocation location = Sample();
        location.treasures = names;
        return Loaded(location);
    };
    // Treasures 1 and 2 were renamed in the stored file, while the working copy changed treasure 0
    // and gained an item. No treasure was changed on both sides, so all of the changes can stand
    // together.
    const LocationFile stored = renamed({"Chest", "Gold", "Gold"});
    // The working copy has an item more and the first treasure changed.
    LocationFile working = renamed({"Barrel", "Loot 1", "loot 1"});
    const QByteArray record = fixtures::StsItemEntry({.item = 77, .seed = 30});
    ASSERT_TRUE(working.addItem(reinterpret_cast<const uint8_t*>(record.constData())));
    EXPECT_EQ(MergeStoredChanges(base, stored, working), "");
    StsLocation expected = Sample();
    expected.treasures = {"Barrel", "Gold", "Gold"};
    expected.items.push_back({.id = 3, .item = 77, .seed = 30});
    // The new item has id 3, which does not raise the counter of 5.
    expected.nextItemId = 5;
    EXPECT_EQ(Bytes(working), StsFileBytes(expected));

    // Treasure 1 already has the new name and is no conflict; treasure 2 still has its base name
    // and takes the stored one, which makes both files equal.
    LocationFile same = renamed({"Chest", "Gold", "loot 1"});
    EXPECT_EQ(MergeStoredChanges(base, stored, same), "") << "the same change on both sides";
    EXPECT_EQ(Bytes(same), Bytes(stored));

    const LocationFile unchanged = Loaded(Sample());
    LocationFile untouched = Loaded(Sample());
    EXPECT_EQ(MergeStoredChanges(base, unchanged, untouched), "");
    EXPECT_EQ(Bytes(untouched), StsFileBytes(Sample()));

    // Treasure 2 was changed to different names on the two sides. Treasure 1 could have been
    // carried over, yet it keeps its old name: a conflict in one place stops the whole merge.
    LocationFile clash = renamed({"Chest", "Loot 1", "Barrel"});
    EXPECT_EQ(MergeStoredChanges(base, stored, clash), "treasure 2 holds the loot \"Gold\" there and \"Barrel\" here");
    EXPECT_EQ(Bytes(clash), Bytes(renamed({"Chest", "Loot 1", "Barrel"}))) << "left as it was";

    // Only loot names can be carried over. A stored file that differs from the base in its entries
    // is refused even though the working copy is unchanged.
    LocationFile otherChange = Loaded(Sample());
    ASSERT_TRUE(otherChange.deleteItem(0));
    LocationFile working2 = Loaded(Sample());
    EXPECT_EQ(MergeStoredChanges(base, otherChange, working2), "its entries were changed there");
    EXPECT_EQ(Bytes(working2), StsFileBytes(Sample()));
}

TEST(LocationFileTest, CoordinatesShowInTheirUnitsAndStayWithinTheLimits)
{
    // The stored value is divided by the unit and cut toward zero: 1000.5/512 is about 1.95 and
    // shows 1, and its negative shows -1. A value that is not a number shows 0, and one too large
    // for an int stops at INT_MAX.
    const std::tuple<float, int, int> shown[] = {{1000.5f, 512, 1}, {-1000.5f, 512, -1}, {1024.0f, 512, 2},
                                                 {12.75f, 1, 12},   {NAN, 512, 0},       {1e30f, 1, INT_MAX}};
    for (const auto& [stored, unit, value] : shown)
        EXPECT_EQ(ShownCoordinate(stored, unit), value) << stored;

    // A step of -1 raises the value and 1 lowers it. The limit of 5000 applies to the value shown.
    EXPECT_FALSE(SteppedCoordinate(5000.0f * 512, -1, 512)) << "up from 5000";
    EXPECT_EQ(SteppedCoordinate(5000.0f * 512, 1, 512), 4999.0f * 512);
    // A step adds one unit to the stored value and keeps its fraction. The result of 5000.5 is
    // allowed because it is cut to 5000 when shown.
    EXPECT_EQ(SteppedCoordinate(4999.5f, -1, 1), 5000.5f) << "still shows 5000";
    EXPECT_FALSE(SteppedCoordinate(-5000.0f, 1, 1));

    // Text that matches what is already shown leaves the stored value alone, so typing 1 over
    // 1000.5 does not round it to 512. Anything else stores the number times the unit, limited to
    // 5000 either way. An empty text and a lone minus count as 0: the first keeps 100, which shows
    // 0 already, while the second turns 700, shown as 1, into 0.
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
    // This is a copy, so setting its flag does not touch the loaded data until StoreLocation hands
    // it back.
    LocationFile copy = *data->getLocation(0);
    EXPECT_EQ(copy.getMonsterCount(), 4);
    EXPECT_EQ(copy.findItemEntries(100).size(), 2u);
    copy.modified = true;
    StoreLocation(0, copy, *data->getNamedPointSet(0));
    // Saving raises a message, and its answer has to be waiting before the call.
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    // The file is read back from disk, so the comparison covers loading, storing and saving
    // together; a section that one of them dropped or rewrote would show here.
    EXPECT_EQ(ReadFileBytes(path("game/Levels/arnika/arnika2.sts")), file);
}

} // namespace
