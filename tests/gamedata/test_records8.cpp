/*
 * Checks how Wizardry 8 database records are located, overwritten, duplicated and flagged as
 * modified, against an installation that the fixtures build. Tests usually load the game, take a
 * copy of a database image or text list, make one change through a Store or Duplicate call, and
 * compare the whole result with bytes worked out independently. Two tables drive the fixed-size
 * databases: one gives their layout, the others refer to it by row number. Modified flags pile up
 * within a test, so those that make several changes grow a set of expected flags step by step.
 */
#include "committest.h"
#include "gamedata/editionconstants.h"
#include "gamedata/littleendian.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/records.h"
#include "gamedata/records8.h"
#include "w8test.h"

#include <climits>

namespace {

using fixtures::U32;
using fixtures::Utf16;
using fixtures::W8Installation;

// A database of fixed-size records as the fixture lays it out: record n at
// first + n * size, named "<prefix> n" at its start.
struct FixedDatabase {
    const char* name;
    QLatin1StringView database;
    // Pointer to the getter under test, so that one loop can call a different member function for
    // each database.
    const uint8_t* (CWizardryData::*get)(int) const;
    // Byte offset of record 0, bytes per record, and number of records; valid record numbers run
    // from 0 to count - 1.
    int first, size, count;
    const char* prefix;
    bool wide;
    // Offset of the name within the record, for databases whose records do not begin with it.
    int nameAt = 0;
};

// The order of the rows matters: kCommits and the duplicate cases refer to them by index, so a new
// row belongs at the end. The loot records start late because a 4-byte field, a block of 256-byte
// names and the 4-byte loot count come before them.
const FixedDatabase kFixedDatabases[] = {
    {"items", kItemsDbs, &CWizardryData::getItemRecord, 4, W8Installation::kItemSize, W8Installation::kItemCount,
     "Item", true},
    {"monsters", kMonstersDbs, &CWizardryData::getMonsterRecord, 4, W8Installation::kMonsterSize,
     W8Installation::kMonsterCount, "Monster", true},
    {"loot", kItemTablesDbs, &CWizardryData::getLootRecord, 4 + 256 * W8Installation::kLootTableLength + 4,
     W8Installation::kLootSize, W8Installation::kLootCount, "Loot", false},
    {"spell tables", kSpellTablesDbs, &CWizardryData::getSpellTableRecord, 8, 704, W8Installation::kSpellCount, "Spell",
     true, fixtures::kSpellNameOffset},
    {"missiles", kMissileTablesDbs, &CWizardryData::getMissileRecord, 8, 742, W8Installation::kMissileCount, "Missile",
     true, fixtures::kMissileNameOffset},
    {"facts", kFactDbs, &CWizardryData::getFactRecord, 4, 472, W8Installation::kFactCount, "FACT", false,
     fixtures::kFactNameOffset},
};

// The terminator is part of the result, so a comparison also proves where the name ends: without
// it "Item 1" would match the start of "Item 10". As a wide name "Item 1" takes 14 bytes, six
// units of two bytes and a two-byte zero.
QByteArray NameBytes(const QString& name, bool wide)
{
    return wide ? Utf16(name) + QByteArray(2, '\0') : name.toLatin1() + '\0';
}

using RecordTest8 = W8Test;

TEST_F(RecordTest8, TheGettersPointAtTheRecordsTheGameWrote)
{
    load(game);
    for (const FixedDatabase& db : kFixedDatabases) {
        SCOPED_TRACE(db.name);
        const std::vector<uint8_t>& image = databaseImage(db.database);
        for (int n = 0; n < db.count; ++n) {
            const uint8_t* record = (data.get()->*db.get)(n);
            ASSERT_TRUE(record) << n;
            // Subtracting the start of the image shows that the getter returns a pointer into the
            // loaded image itself and not into a copy; the commit tests rely on the same images.
            EXPECT_EQ(record - image.data(), db.first + n * db.size) << n;
            const QByteArray name = NameBytes(QStringLiteral("%1 %2").arg(db.prefix).arg(n), db.wide);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record) + db.nameAt, name.size()), name) << n;
        }
        // The first number past the end, a negative one and both extremes of int must give null.
        // The extremes matter because multiplying them by a record size would overflow before any
        // comparison with the image size.
        for (const int n : {db.count, -1, INT_MAX, INT_MIN})
            EXPECT_FALSE((data.get()->*db.get)(n)) << n;
    }
}

TEST_F(RecordTest8, RecordsOfVariableLengthAreWalkedFromTheFirstOrFromTheOneBefore)
{
    load(game);
    // NPC records of 781 + 6 k bytes after the count; encounter tables of 265 + 69 e after the name table of one block.
    qsizetype npc = 4, table = 4 + 256 + 4;
    // npc and table hold the expected offset of record n. They advance at the end of each pass by
    // the length of that record, since no multiplication can find a record of variable length.
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(data->getNpcRecord(n) - databaseImage(kNpcDbs).data(), npc);
        // Number 256 + n keeps only its low eight bits, so 257 finds the same record as 1.
        EXPECT_EQ(data->getNpcRecord(n + 256), data->getNpcRecord(n)) << "NPC numbers are 8-bit";
        EXPECT_EQ(data->getEncounterTable(n) - databaseImage(kEncounterTablesDbs).data(), table);
        EXPECT_EQ(data->getEncounterTable(n)[1], 'E');
        if (n > 0) {
            // Given the previous record, the getter needs to step over just that one; the result
            // must equal the walk from the first record.
            EXPECT_EQ(data->getNpcRecord(n, data->getNpcRecord(n - 1)), data->getNpcRecord(n));
            EXPECT_EQ(data->getEncounterTable(n, data->getEncounterTable(n - 1)), data->getEncounterTable(n));
        }
        // The length depends on the entries in the record: an NPC with two trade entries would
        // take 781 + 12 = 793 bytes.
        npc += 781 + 6 * W8Installation::kNpcTradeEntries[n];
        table += 265 + 69 * W8Installation::kEncounterEntries[n];
    }
    // After the last pass the offset has reached the end of the database, which shows that the
    // three lengths account for every byte of it.
    EXPECT_EQ(npc, qsizetype(databaseImage(kNpcDbs).size()));
    EXPECT_FALSE(data->getNpcRecord(3));
    EXPECT_FALSE(data->getEncounterTable(3));
    EXPECT_FALSE(data->getEncounterTable(-1));
}

// A commit of the last record of each database: its bytes and no others.
struct Commit8 {
    const char* name;
    // Index of the row that supplies the image, the record size and the count.
    int database; // in kFixedDatabases
    int kind;
    GameFile dirty;
};

const Commit8 kCommits[] = {
    {"item", 0, kRecordItem, GameFile::Items},          {"monster", 1, kRecordMonster, GameFile::Monsters},
    {"loot", 2, kRecordLoot, GameFile::Loot},           {"spell table", 3, kRecordSpellW8, GameFile::SpellTables},
    {"missile", 4, kRecordMissile, GameFile::Missiles}, {"fact", 5, kRecordFact, GameFile::Facts},
};

TEST_F(RecordTest8, ACommitCopiesExactlyItsRecordAndMarksItsFile)
{
    load(game);
    std::set<GameFile> marked;
    for (const Commit8& c : kCommits) {
        SCOPED_TRACE(c.name);
        const FixedDatabase& db = kFixedDatabases[c.database];
        // A reference to the live image: it shows the change once StoreRecord has run, while
        // expected is a copy taken before it.
        const std::vector<uint8_t>& image = databaseImage(db.database);
        const int n = db.count - 1;
        const QByteArray record = fixtures::PatternBytes(db.size + 16, 0x5A); // more than one record
        std::vector<uint8_t> expected = image;
        // Just db.size bytes of the longer pattern are expected in the image; the 16 surplus bytes
        // must be left out.
        std::copy_n(record.begin(), db.size, expected.begin() + db.first + n * db.size);
        StoreRecord(c.kind, n, Raw(record));
        EXPECT_TRUE(image == expected);
        // All commits share one load, so earlier flags stay set: after the loot commit, items,
        // monsters and loot are expected together.
        marked.insert(c.dirty);
        ExpectFlags(*data, marked);
    }
}

TEST_F(RecordTest8, NumbersOutOfRangeGiveNothingAndCommitNothing)
{
    load(game);
    data->loadW8StringFiles();
    // Returns copies of the eight images, so the snapshot taken before the calls cannot change
    // along with the data.
    const auto images = [this] {
        return std::vector{databaseImage(kItemsDbs),       databaseImage(kMonstersDbs),
                           databaseImage(kItemTablesDbs),  databaseImage(kFactDbs),
                           databaseImage(kSpellTablesDbs), databaseImage(kMissileTablesDbs),
                           databaseImage(kNpcDbs),         databaseImage(kEncounterTablesDbs)};
    };
    const auto before = images();
    const QStringList items = data->getItemDescriptions();
    const QStringList strings = data->getW8Strings();
    const QByteArray record = fixtures::PatternBytes(800, 0x33);
    for (const Commit8& c : kCommits)
        for (const int n : {kFixedDatabases[c.database].count, -1})
            StoreRecord(c.kind, n, Raw(record));
    // Index 5 lies past the end of the lists and -1 before their start; neither may extend a list
    // or replace an entry.
    StoreItemDescription("x", 5);
    StoreSpellDescription("x", -1);
    StoreString(5, "x");
    StoreString(-1, "x");
    EXPECT_FALSE(data->getLocation(40));
    EXPECT_FALSE(data->getNamedPointSet(-1));
    // Record 100 does not exist in these databases, and a refused duplicate reports -1 instead of
    // a new record number.
    for (const int kind :
         {kRecordItem, kRecordMonster, kRecordLoot, kRecordEncounterTable, kRecordFact, kRecordMissile})
        EXPECT_EQ(DuplicateRecord(kind, 100), -1);

    EXPECT_TRUE(images() == before);
    EXPECT_EQ(data->getItemDescriptions(), items);
    EXPECT_EQ(data->getW8Strings(), strings);
    // The global item count is kept apart from the image, so it is checked separately.
    EXPECT_EQ(g_nItemCount, W8Installation::kItemCount);
    ExpectFlags(*data, {});
}

TEST_F(RecordTest8, TextsReplaceTheirEntryDescriptionsOnlyWhenChanged)
{
    load(game);
    data->loadW8StringFiles();
    // These two texts equal what the installation already holds, so storing them must leave both
    // description files unmarked.
    StoreItemDescription("A sword.", 0);
    StoreSpellDescription("Ice", 1);
    ExpectFlags(*data, {});

    StoreItemDescription("A blunt sword.", 0);
    EXPECT_EQ(data->getItemDescriptions()[0], "A blunt sword.");
    ExpectFlags(*data, {GameFile::ItemDescriptions});

    // An empty text is a real change and is stored as such; it does not mean that the old
    // description stays.
    StoreSpellDescription("", 1);
    EXPECT_EQ(data->getSpellDescriptions()[1], "");
    ExpectFlags(*data, {GameFile::ItemDescriptions, GameFile::SpellDescriptions});

    StoreString(1, "Arnika"); // unchanged: a string is stored all the same
    EXPECT_EQ(data->getW8Strings()[1], "Arnika");
    ExpectFlags(*data, {GameFile::ItemDescriptions, GameFile::SpellDescriptions, GameFile::Strings});
}

TEST_F(RecordTest8, DescriptionsArePaddedWithEmptyOnesOnlyWhenTooFew)
{
    load(game);
    data->loadW8StringFiles();
    const QStringList before = data->getItemDescriptions();
    // The argument is the total wanted, not the number to add: asking for the present size adds
    // nothing, and asking for two more appends two empty entries.
    PadItemDescriptions(int(before.size()));
    ExpectFlags(*data, {});
    PadItemDescriptions(int(before.size()) + 2);
    EXPECT_EQ(data->getItemDescriptions(), before + QStringList({"", ""}));
    ExpectFlags(*data, {GameFile::ItemDescriptions});
}

TEST_F(RecordTest8, ADescriptionKeepsWhatTheGameReads)
{
    load(game);
    data->loadW8StringFiles();
    StoreItemDescription(QString(2500, 'x'), 0);
    EXPECT_EQ(data->getItemDescriptions()[0], QString(1999, 'x')) << "1999 characters and the terminator";
    const QString pair = QStringLiteral("\U0001F5E1"); // two units
    // This makes 1998 + 2 = 2000 units, one over the limit. Cutting at 1999 would leave half of
    // the surrogate pair, so the text ends at 1998. With 1997 units in front, the pair fits
    // exactly.
    StoreSpellDescription(QString(1998, 'y') + pair, 1);
    EXPECT_EQ(data->getSpellDescriptions()[1], QString(1998, 'y')) << "a pair is kept whole or not at all";
    StoreSpellDescription(QString(1997, 'y') + pair, 1);
    EXPECT_EQ(data->getSpellDescriptions()[1], QString(1997, 'y') + pair);
}

// The treasures of "arnika\\arnika2.sts" are "Chest", "Loot 1" and "loot 1"; camp's is "Barrel".
QList<QByteArray> TreasureNames(const LocationFile& location)
{
    QList<QByteArray> names;
    const uint8_t* entry = location.getTreasureEntries();
    // Entries have a fixed size, so the pointer moves by that size; each name is read up to its
    // zero byte.
    for (int i = 0; i < location.getTreasureCount(); ++i, entry += kTreasureEntrySize)
        names << QByteArray(reinterpret_cast<const char*>(entry + kTreasureLootNameOffset));
    return names;
}

QByteArray LootRecord(const QByteArray& name)
{
    // The pattern fills the rest of the record, and name and terminator replace an equal number of
    // bytes, so the record keeps its size: "Gold Pile" takes the place of 10 bytes.
    QByteArray record = fixtures::PatternBytes(W8Installation::kLootSize, 0x44);
    record.replace(0, name.size() + 1, name + '\0');
    return record;
}

TEST_F(RecordTest8, ARenamedLootIsRenamedInEveryTreasureThatNamedIt)
{
    load(game);
    const QByteArray campBefore = ToBytes(data->getLocation(38)->image());
    // The answer has to be queued before the store, because StoreRecord shows its message box
    // while it runs.
    seam.answerMessage(IDOK);
    StoreRecord(kRecordLoot, 1, Raw(LootRecord("Gold Pile")));
    // The location is listed once per renamed treasure, so with two matches the same line is
    // expected twice.
    const QString line = "-\t" + GetTextHelper()->getLevelLocationName(0) + "\n";
    EXPECT_EQ(seam.messages(),
              QStringList{"Data of following location(s) was changed due to loot name change:\n" + line + line});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
    const LocationFile& arnika = *data->getLocation(0);
    // "Loot 1" and "loot 1" both referred to the record, so the match ignores case; "Chest" stays
    // as it was.
    EXPECT_EQ(TreasureNames(arnika), (QList<QByteArray>{"Chest", "Gold Pile", "Gold Pile"}));
    // The new name is written within the existing entries, so the location image must not grow or
    // shrink.
    EXPECT_EQ(arnika.image().size(), size_t(game.file(game.levels, "arnika\\arnika2.sts").size()));
    EXPECT_TRUE(arnika.modified);
    EXPECT_FALSE(data->getLocation(38)->modified);
    EXPECT_EQ(ToBytes(data->getLocation(38)->image()), campBefore);
    EXPECT_EQ(data->getLootRecord(1)[0], 'G');
    EXPECT_TRUE(data->isModified() && data->isModified(GameFile::Loot) && data->isModified(GameFile::Locations));
}

TEST_F(RecordTest8, ALootNameChangedOnlyInCaseTouchesNoLocation)
{
    load(game);
    const QByteArray arnika = ToBytes(data->getLocation(0)->image());
    // "LOOT 1" still matches the treasures' "Loot 1" when case is ignored, so there is nothing to
    // rename and no message. The record itself does take the new spelling.
    StoreRecord(kRecordLoot, 1, Raw(LootRecord("LOOT 1")));
    EXPECT_TRUE(seam.asked().empty());
    EXPECT_EQ(ToBytes(data->getLocation(0)->image()), arnika);
    EXPECT_FALSE(data->getLocation(0)->modified);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->getLootRecord(1))), "LOOT 1");
    ExpectFlags(*data, {GameFile::Loot});
}

TEST_F(RecordTest8, AStoredLocationTakesTheEditedCopiesThatChanged)
{
    load(game);
    // Both are copies, as an editor would hold them; changing them leaves the loaded data alone
    // until StoreLocation is called.
    LocationFile location = *data->getLocation(0);
    NamedPointSet points = *data->getNamedPointSet(0);
    location.setImage({location.image().begin(), location.image().begin() + 100});
    points.points.resize(1);

    // Locations is marked even though neither copy is taken over: the modified and changed members
    // decide what is copied, not whether the file is marked.
    StoreLocation(0, location, points);
    EXPECT_NE(data->getLocation(0)->image(), location.image()) << "neither copy was marked changed";
    EXPECT_EQ(data->getNamedPointSet(0)->points.size(), 3u);
    ExpectFlags(*data, {GameFile::Locations});

    location.modified = points.changed = true;
    StoreLocation(0, location, points);
    EXPECT_EQ(data->getLocation(0)->image(), location.image());
    EXPECT_TRUE(data->getLocation(0)->modified);
    EXPECT_EQ(data->getNamedPointSet(0)->points.size(), 1u);
    EXPECT_TRUE(data->getNamedPointSet(0)->changed);

    // Source and destination are the same objects here, so a store that cleared the destination
    // before copying would lose the contents.
    StoreLocation(0, *data->getLocation(0), *data->getNamedPointSet(0));
    EXPECT_EQ(data->getLocation(0)->image(), location.image()) << "a location stored onto itself stays whole";
}

// A duplicate: record n copied as the new last record with a name of its own.
struct Duplicate8 {
    const char* name;
    int database; // in kFixedDatabases
    int kind;
    int n;
    // Where the new name goes within the copied record.
    int nameOffset;
    // Includes the terminator, in the width that the database uses.
    QByteArray newName;
    GameFile dirty;
    // Path of the database in the archive, whose entry must report the new length.
    const char* archiveName;
};

TEST_F(RecordTest8, ADuplicateAppendsACopyOfTheRecordWithItsNewName)
{
    load(game);
    const Duplicate8 cases[] = {
        {"item", 0, kRecordItem, 2, 0, NameBytes("<new item>", true), GameFile::Items, "databases\\items.dbs"},
        {"monster", 1, kRecordMonster, 5, 0, NameBytes("<new monster>", true), GameFile::Monsters,
         "databases\\monsters.dbs"},
        {"loot", 2, kRecordLoot, 1, 0, NameBytes("<new loot>", false), GameFile::Loot, "databases\\itemtables.dbs"},
        {"fact", 5, kRecordFact, 0, 4, NameBytes("NEW_FACT", false), GameFile::Facts, "databases\\fact.dbs"},
        {"missile", 4, kRecordMissile, 4, 257, NameBytes("New Missile", true), GameFile::Missiles,
         "databases\\missiletables.dbs"},
    };
    std::set<GameFile> marked;
    for (const Duplicate8& c : cases) {
        SCOPED_TRACE(c.name);
        const FixedDatabase& db = kFixedDatabases[c.database];
        const std::vector<uint8_t>& image = databaseImage(db.database);
        QByteArray expected = ToBytes(image);
        QByteArray copy = expected.mid(db.first + c.n * db.size, db.size);
        // Only as many bytes as the new name and its terminator take are replaced; whatever the
        // old record held behind them is kept.
        copy.replace(c.nameOffset, c.newName.size(), c.newName);
        if (c.database == 1)
            copy.replace(391, 2, fixtures::U16(quint16(db.count))); // the monster's own number
        // The count stands first, or after the name table; a missile table counts its rows twice.
        expected.replace(c.database == 2 ? db.first - 4 : 0, 4, U32(quint32(db.count + 1)));
        if (c.database == 4)
            expected.replace(4, 4, U32(quint32(db.count + 1)));
        expected += copy;

        // The copy is appended, so its number equals the count before the call.
        EXPECT_EQ(DuplicateRecord(c.kind, c.n), db.count);
        EXPECT_EQ(ToBytes(image), expected);
        EXPECT_EQ(data->lookupArchiveEntry(c.archiveName)->length, expected.size());
        // This number was out of range before the duplicate; the getter must follow the new count.
        EXPECT_TRUE((data.get()->*db.get)(db.count));
        marked.insert(c.dirty);
        ExpectFlags(*data, marked);
    }
    EXPECT_EQ(g_nMonsterCount, W8Installation::kMonsterCount + 1);
}

TEST_F(RecordTest8, ADuplicatedEncounterTableGrowsTheTablesByItsSize)
{
    load(game);
    QByteArray expected = ToBytes(databaseImage(kEncounterTablesDbs));
    const qsizetype at = data->getEncounterTable(2) - databaseImage(kEncounterTablesDbs).data();
    // The copy has the length of its source, 265 bytes and 69 for each encounter entry, so the new
    // table carries the same entries.
    QByteArray copy = expected.mid(at, 265 + 69 * W8Installation::kEncounterEntries[2]);
    // The name begins at byte 1 of the table; 22 bytes are its 21 characters and the terminator.
    copy.replace(1, 22, QByteArray("<new encounter table>", 22));
    expected.replace(4 + 256, 4, U32(4));
    expected += copy;

    EXPECT_EQ(DuplicateRecord(kRecordEncounterTable, 2), 3);
    EXPECT_EQ(ToBytes(databaseImage(kEncounterTablesDbs)), expected);
    // The new table has to start exactly where the old image ended, which also shows that the walk
    // steps over table 2 correctly.
    EXPECT_EQ(data->getEncounterTable(3) - databaseImage(kEncounterTablesDbs).data(), expected.size() - copy.size());
    EXPECT_EQ(data->lookupArchiveEntry("databases\\encountertables.dbs")->length, expected.size());
    ExpectFlags(*data, {GameFile::EncounterTables});
}

TEST_F(RecordTest8, ADatabaseThatWasNotLoadedIsNotDuplicatedInto)
{
    // The file must go before load runs, and the answer to the message about it must be waiting by
    // then too.
    std::erase_if(game.data, [](const fixtures::SlfFile& file) { return file.name == "databases\\items.dbs"; });
    seam.answerMessage(IDOK); // it is missing
    load(game);
    EXPECT_EQ(DuplicateRecord(kRecordItem, 0), -1);
    // The refused duplicate must not create a database with a single record in place of the
    // missing one.
    EXPECT_FALSE(data->getW8Database(kItemsDbs)->isLoaded());
    EXPECT_EQ(g_nItemCount, 0);
    ExpectFlags(*data, {});
}

} // namespace
