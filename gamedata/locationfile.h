#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The ".sts" file of a Wizardry 8 level: a 32-byte header, then sections,
// each a 10-byte head (its 4-character tag, the at-end byte, a byte this
// program keeps, the u32 length of the content behind the head), then bytes
// this program keeps as they are. As the game does, a section is found by its
// tag wherever it stands, and one whose at-end byte is set is passed over.
// Counts and ids in it are signed 32-bit numbers.
enum class LocationSection { Counters, Monsters, Items, Section3, Generators, Section5, Treasures };
inline constexpr int kLocationSectionCount = 7;
// By section, in the order of the enum.
inline constexpr const char* kLocationSectionTags[kLocationSectionCount] = {"STAT", "MONS", "ITEM", "CUBE",
                                                                            "MONG", "LOCK", "TRES"};
inline constexpr int kLocationHeaderSize = 32;
inline constexpr int kSectionHeadSize = 10;
inline constexpr int kSectionAtEndOffset = 4;
inline constexpr int kSectionLengthOffset = 6;

// Section 0 holds the counters the game draws new ids from.
inline constexpr int kNextGroupIdOffset = 14;
inline constexpr int kNextMonsterIdOffset = 18;
inline constexpr int kNextItemIdOffset = 22;

// Section 1: the groups, then their monster entries, which end with the section.
inline constexpr int kGroupCountOffset = 10;
inline constexpr int kMonsterCountOffset = 14;
inline constexpr int kGroupTableOffset = 18;
inline constexpr int kLocationGroupSize = 304;
inline constexpr int kGroupIdOffset = 4;
inline constexpr int kGroupSecondMemberCountOffset = 8; // moves with the member count
inline constexpr int kGroupMemberCountOffset = 24;
inline constexpr int kGroupBehaveAsOffset = 28; // the monster number the group behaves as
inline constexpr int kGroupPositionOffset = 32;
inline constexpr int kGroupReferenceOffset = 163; // the id of one member
inline constexpr int kGroupSecondPositionOffset = 187;

// A monster entry, as the game reads it: u32 version, u32 S, S bytes of the
// monster (its fields below), the has-script byte; when it is set, the script
// block: a 64-byte ".msf" name, i32 wait, i32 line, u32 Q and Q bytes of the
// script's queue. Then by version: from 5 the unborn byte; from 2 the moving
// byte, 32 bytes more when it is set; from 3 13 bytes, the u32 patrol-point
// count P and 12 bytes a point; from 4 12 bytes; from 6 one; from 7 one.
inline constexpr int kMonsterVersionOffset = 0;
inline constexpr int kMonsterRecordSizeOffset = 4;
inline constexpr int kMonsterRecordOffset = 8;
inline constexpr int kMonsterIdOffset = 8;
inline constexpr int kMonsterGroupOffset = 12;
inline constexpr int kMonsterNumberOffset = 16;
inline constexpr int kMonsterAttitudeOffset = 30; // 0 neutral, 1 hostile, 2 friendly
inline constexpr int kMonsterPositionOffset = 31;
inline constexpr int kMonsterFieldsEnd = 43; // the record holds at least the fields above
inline constexpr int kMonsterScriptNameSize = 64;
inline constexpr int kMonsterScriptBlockSize = 76;   // without the queue
inline constexpr int kMonsterScriptQueueOffset = 72; // in the block, the u32 Q

// Section 2: the items lying on the level. An entry is a chain of records:
// the game reads one more while the u32 at 49 of the last one is not 0.
inline constexpr int kItemCountOffset = 10;
inline constexpr int kItemEntriesOffset = 14;
inline constexpr int kItemRecordSize = 173;
inline constexpr int kItemIdOffset = 0;
inline constexpr int kItemNumberOffset = 9; // the record of items.dbs
inline constexpr int kItemFlagOffset = 15;
inline constexpr int kItemPositionOffset = 21;
inline constexpr int kItemNumber1Offset = 37;
inline constexpr int kItemHiddenOffset = 41;
inline constexpr int kItemChainOffset = 49;
inline constexpr int kItemNumber2Offset = 57;
inline constexpr int kLastItemId = 65534;

// Section 4: the monster generators, each of the size its version byte gives.
inline constexpr int kGeneratorCountOffset = 33;
inline constexpr int kGeneratorEntriesOffset = 37;
inline constexpr int kGeneratorEntrySize = 67; // from version 3
inline constexpr int kGeneratorVersionOffset = 0;
inline constexpr uint8_t kGeneratorVersion = 3;
inline constexpr int kGeneratorNameLength = 13; // the most characters a name is given
// Where a generator's fields lie: version 3 and later store a 32-byte name at 1
// and a flag at 33, which earlier versions lack, so that all behind lies 33
// bytes nearer.
struct GeneratorLayout {
    int size;
    int name;     // -1: the version stores none
    int position; // X, Z, Y
    int table;    // the record of encountertables.dbs
};
GeneratorLayout GetGeneratorLayout(uint8_t version);

// Section 6: the treasures, each naming the loot it holds.
inline constexpr int kTreasureCountOffset = 14;
inline constexpr int kTreasureEntriesOffset = 18;
inline constexpr int kTreasureEntrySize = 384;
inline constexpr int kTreasureLootNameOffset = 128;

struct LocationIndex;

// The loaded ".sts" file of one level. Entries are reached by index; the
// getters give null for an index outside the entries or a section the image
// does not hold whole (describeFault says why). The changing operations move
// everything behind the change and keep section lengths, counts, `size` and
// the id counters in step; they change nothing and report failure on an
// image with a fault. None sets `modified`: the caller does after a change.
// Where the sections and entries lie is found once, when the image is set and
// after each change: bytes written through the getters' pointers keep every
// entry's size and every count, which only the operations change.
class LocationFile {
public:
    int size = 0;
    QString path; // stem and ".sts", empty when the level has none
    bool modified = false;
    int level = 0;

    // Empty when the level has no file.
    const std::vector<uint8_t>& image() const { return m_image; }
    void setImage(std::vector<uint8_t> image);

    // Why the image cannot be read or changed, with the byte where that shows;
    // empty when every section and entry lies where its counts say, the
    // monster entries end with their section and no two groups share an id.
    QString describeFault() const;

    // The head of a section, or null when the image has no such section.
    const uint8_t* getSection(LocationSection section) const;

    int getGroupCount() const;
    const uint8_t* getMonsterGroup(int g) const;
    uint8_t* getMonsterGroup(int g);
    int getMonsterCount() const;
    const uint8_t* getMonsterEntry(int m) const;
    uint8_t* getMonsterEntry(int m);
    // The bytes of monster entry m, 0 when there is no such entry.
    int getMonsterEntrySize(int m) const;
    // 1 + the largest group (monster entry) id, 1 when none is positive; the
    // group ids that monster entries carry count as group ids.
    int64_t getNextGroupId() const;
    int64_t getNextMonsterId() const;

    int getItemCount() const;
    const uint8_t* getItemEntry(int n) const;
    uint8_t* getItemEntry(int n);
    // The records of item entry n, 0 when there is no such entry.
    int getItemRecordCount(int n) const;
    // The item entries one of whose records names the item.
    std::vector<int> findItemEntries(int item) const;

    int getGeneratorCount() const;
    const uint8_t* getGeneratorEntry(int n) const;
    uint8_t* getGeneratorEntry(int n);
    int getGeneratorEntrySize(int n) const;
    // The generators drawing from an encounter table.
    std::vector<int> findGenerators(int table) const;

    // Treasures are read as far as the image holds them, so that a loot
    // rename reaches those of a cut file.
    const uint8_t* getTreasureSection() const;
    const uint8_t* getTreasureEntries() const;
    uint8_t* getTreasureEntries();
    int getTreasureCount() const;
    // The treasures holding the loot of that name, ignoring case.
    std::vector<int> findTreasures(const QByteArray& lootName) const;

    // Appends a copy of one item record under the lowest free id from 1 up,
    // as an entry of that record alone. Null when no id up to 65534 is free
    // ("Too many items!") or the image has a fault.
    uint8_t* addItem(const uint8_t* record);
    bool deleteItem(int n);
    // Appends a copy of a generator, of the size its version gives; null
    // when the bytes do not hold it all.
    uint8_t* addGenerator(std::span<const uint8_t> entry);
    bool deleteGenerator(int n);

    // Removes monster entry m from group g; refused for the group's last
    // member and for an entry of another group.
    bool deleteGroupMonster(int g, int m);
    // Appends a copy of monster entry m to group g under a new id; its index, or
    // -1 (also when the group counts as many members as a count holds).
    int duplicateGroupMonster(int g, int m);
    // Puts a whole entry in place of monster entry m, whatever its size.
    bool replaceMonsterEntry(int m, std::span<const uint8_t> entry);
    // Appends a copy of group g of another location (the stored one, as the
    // game would load it) with its members, under new ids.
    uint8_t* duplicateGroup(const LocationFile& source, int g);
    // Removes group g and every monster entry carrying its id.
    bool deleteGroup(int g);

private:
    const LocationIndex& index() const;
    void reindex();

    std::vector<uint8_t> m_image;
    // Shared by copies, as it never changes: a change indexes the image anew.
    std::shared_ptr<const LocationIndex> m_index;
};

// The size of the monster entry at the start of the bytes, measured as the
// game reads it; 0 when they do not hold all of it.
uint64_t GetLocationMonsterSize(std::span<const uint8_t> entry);
// Whether the entry has a script block; the script's file name in it (".msf"
// included), empty without one.
bool HasLocationMonsterScript(std::span<const uint8_t> entry);
QByteArray GetLocationMonsterScript(std::span<const uint8_t> entry);
// An entry without a script block gets an empty one (wait -1, no queue), the
// rest kept; an entry with one is returned as it is, its queue with it.
std::vector<uint8_t> ConvertLocationMonster(std::vector<uint8_t> entry);
// The longest script file name the 64-byte field holds with its terminator.
inline constexpr int kMonsterScriptNameLimit = kMonsterScriptNameSize - 1;
// The entry, converted when it has no script block, with the file name in it;
// nothing for a name longer than the field holds.
std::optional<std::vector<uint8_t>> SetLocationMonsterScript(std::vector<uint8_t> entry, const QByteArray& name);
// The generator this program offers for a new one, of the game's own version.
void InitGeneratorEntry(uint8_t* entry);

// What another window changed in a stored location since an editor copied it
// (base), carried into the editor's working copy: the loot names of
// treasures, which a loot rename changes in every stored location. Empty when
// the working copy then holds both; else what stands in the way, and the
// working copy is left as it was.
QString MergeStoredChanges(const LocationFile& base, const LocationFile& stored, LocationFile& working);

// Positions are three f32 in the order X, Z, Y. The entry dialogs show a
// coordinate of a placed entity in units of 512 world units, cut toward zero,
// and a named point's in world units; shown values stay within -5000 to 5000.
inline constexpr int kEntityCoordinateUnit = 512;
inline constexpr int kNamedPointCoordinateUnit = 1;
inline constexpr int kShownCoordinateLimit = 5000;

int ShownCoordinate(float stored, int unit);
// A step of the up-down control by delta (its up arrow gives -1): nothing
// when the shown value would leave the limits.
std::optional<float> SteppedCoordinate(float stored, int delta, int unit);
// What typing a text into a coordinate's edit does: the number (0 for a text
// that is none) limited to the shown limits, whether the edit must show that
// bound instead, and the stored value, which keeps its fraction while the
// number shows it.
struct TypedCoordinate {
    int shown;
    bool bounded;
    float stored;
};
TypedCoordinate TypeCoordinate(const QString& text, float stored, int unit);
