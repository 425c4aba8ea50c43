// The location file of a Wizardry 8 level: its sections found by walking
// their lengths, its entries found and checked against their counts, and the
// changes that keep lengths, counts and id counters in step.
#include "locationfile.h"
#include "codepage.h"
#include "littleendian.h"
#include "records.h"

#include "platform/messagebox.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Of a monster entry, behind the script block.
constexpr size_t kMonsterMovingExtra = 32;
// These bytes come before the patrol point count, a 32-bit number followed by the points: with
// three points the part takes 13 + 4 + 3 * 12 = 53 bytes.
constexpr size_t kMonsterBytesBeforePatrol = 13;
constexpr size_t kPatrolPointSize = 12;
constexpr size_t kMonsterBytesAfterPatrol = 12;
// The versions from which the game reads each part.
constexpr uint32_t kMonsterMovingVersion = 2, kMonsterPatrolVersion = 3, kMonsterAfterPatrolVersion = 4,
                   kMonsterUnbornVersion = 5, kMonsterByte6Version = 6, kMonsterByte7Version = 7;
// The i32 behind the script name, -1 in an entry given a script here.
constexpr size_t kMonsterScriptWaitOffset = 64;

// The sections the program reads; the others it only keeps.
constexpr LocationSection kReadSections[] = {LocationSection::Counters, LocationSection::Monsters,
                                             LocationSection::Items, LocationSection::Generators,
                                             LocationSection::Treasures};

QString TagOf(LocationSection section)
{
    return QString::fromLatin1(kLocationSectionTags[size_t(section)]);
}

// Where the walk found the sections: the head and the end of each, the first
// head of its tag whose at-end byte is clear.
struct Sections {
    // Offsets into the image, indexed by section. They mean something only where found is set;
    // elsewhere they stay 0, so has() must be asked before start() or end().
    std::array<size_t, kLocationSectionCount> at{};
    std::array<size_t, kLocationSectionCount> ends{};
    std::array<bool, kLocationSectionCount> found{};
    size_t stop = kLocationHeaderSize; // where the walk ended
    size_t imageSize = 0;

    bool has(LocationSection section) const { return found[size_t(section)]; }
    // Found, with its content inside the image.
    bool holds(LocationSection section) const { return has(section) && end(section) <= imageSize; }
    size_t start(LocationSection section) const { return at[size_t(section)]; }
    size_t end(LocationSection section) const { return ends[size_t(section)]; }
};

// Compares exactly four bytes without a terminator, so four must be readable. The position in the
// tag table is cast to the section, so the table must keep the order of the enum.
std::optional<LocationSection> SectionOfTag(const uint8_t* tag)
{
    for (int n = 0; n < kLocationSectionCount; ++n)
        if (std::equal(tag, tag + 4, kLocationSectionTags[n]))
            return LocationSection(n);
    return std::nullopt;
}

// From the header on, head by head, until every tag is found or the heads
// leave the image; a head whose content passes the end is the last.
Sections WalkSections(std::span<const uint8_t> image)
{
    Sections sections;
    sections.imageSize = image.size();
    size_t at = kLocationHeaderSize;
    int found = 0;
    while (found < kLocationSectionCount && at + kSectionHeadSize <= image.size()) {
        const uint8_t* head = image.data() + at;
        // The length in the head counts the content alone: with a length of 100 the next head lies
        // kSectionHeadSize + 100 bytes further on.
        const size_t end = at + kSectionHeadSize + ReadU32(head + kSectionLengthOffset);
        const std::optional<LocationSection> section = SectionOfTag(head);
        // A head with an unknown tag, a repeated tag or a set at-end byte is not recorded, but its
        // length still carries the walk over it.
        if (section && head[kSectionAtEndOffset] == 0 && !sections.has(*section)) {
            sections.at[size_t(*section)] = at;
            sections.ends[size_t(*section)] = end;
            sections.found[size_t(*section)] = true;
            ++found;
        }
        // The section has been recorded by now, even if it passes the end. So has() can be true
        // while holds() is false, which lets whole() tell a cut-off section from a missing one.
        at = end;
        if (end > image.size())
            break;
    }
    // Capped, because the length of the last head may point far behind the image and this place is
    // told in a fault message.
    sections.stop = std::min(at, image.size());
    return sections;
}

// Whether an entry's record reaches as far as its fields that the program reads.
bool HoldsMonsterFields(std::span<const uint8_t> entry)
{
    // The first test keeps the read of the record size inside the bytes. The second looks only at
    // the size the record claims, so whether the bytes really reach that far has to be checked
    // with GetLocationMonsterSize.
    return entry.size() >= size_t(kMonsterRecordOffset) &&
           ReadU32(entry.data() + kMonsterRecordSizeOffset) >= uint32_t(kMonsterFieldsEnd - kMonsterRecordOffset);
}

// Entries of their own sizes: where each starts, and where the last one ends.
struct Entries {
    std::vector<size_t> at;
    size_t end = 0;

    // Entries lie back to back, so a size is the distance to the next start, or to end for the
    // last: starts 100 and 160 with end 200 give 60 and 40. The number must be one that holds()
    // accepts.
    size_t size(size_t n) const { return (n + 1 < at.size() ? at[n + 1] : end) - at[n]; }
    int count() const { return int(at.size()); }
    bool holds(int n) const { return n >= 0 && size_t(n) < at.size(); }
};

// One reading of an image: each section's reading stops at its first check
// that fails, and the first check that failed in any is kept with its byte.
class Reading {
public:
    // The sections are walked once, here, and shared by the readings below. The image is only
    // viewed, so it must outlive this object.
    explicit Reading(std::span<const uint8_t> image) : m_image(image), m_sections(WalkSections(image)) {}

    const Sections& sections() const { return m_sections; }
    const QString& fault() const { return m_fault; }

    // Each reading asks this first, so one missing or cut-off section among kReadSections makes
    // all of them fail, not just its own.
    bool whole()
    {
        if (m_image.size() < size_t(kLocationHeaderSize))
            return fail(QStringLiteral("the file is shorter than its header"), 0);
        for (const LocationSection section : kReadSections) {
            if (!m_sections.has(section))
                return fail(QStringLiteral("the file has no %1 section").arg(TagOf(section)), m_sections.stop);
            if (!m_sections.holds(section))
                return fail(QStringLiteral("the %1 section passes the end of the file").arg(TagOf(section)),
                            m_sections.start(section));
        }
        return true;
    }

    // Only the end of the next item id is checked, so the other counters that RaiseCounter writes
    // must not lie behind it. The offsets count from the section's head, not from its content.
    bool counters()
    {
        if (!whole())
            return false;
        const size_t section = m_sections.start(LocationSection::Counters);
        return section + kNextItemIdOffset + 4 <= m_sections.end(LocationSection::Counters) ||
               fail(QStringLiteral("the STAT section is too short for its id counters"), section);
    }

    // Passes over the group table, then finds the entries one after another, and last holds the
    // groups against the entries that name them. Any failed check gives nothing at all, not the
    // entries found so far.
    std::optional<Entries> monsters()
    {
        if (!whole())
            return std::nullopt;
        const size_t section = m_sections.start(LocationSection::Monsters);
        const size_t end = m_sections.end(LocationSection::Monsters);
        if (section + kGroupTableOffset > end)
            return failed(QStringLiteral("the MONS section is too short for its counts"), section);
        const int32_t groups = i32(section + kGroupCountOffset);
        const int32_t monsters = i32(section + kMonsterCountOffset);
        if (groups < 0)
            return failed(QStringLiteral("the group count is negative"), section + kGroupCountOffset);
        if (monsters < 0)
            return failed(QStringLiteral("the monster entry count is negative"), section + kMonsterCountOffset);
        const size_t table = section + kGroupTableOffset;
        Entries entries;
        // Multiplied in 64 bits, as a large group count times the group size can pass 32 bits. The
        // first monster entry starts where the table ends.
        entries.end = table + uint64_t(groups) * kLocationGroupSize;
        if (entries.end > end)
            return failed(QStringLiteral("the group table passes the end of its section"), table);
        for (int32_t m = 0; m < monsters; ++m) {
            // An entry carries no total length, so its size is worked out from its own fields
            // within what is left of the section.
            const std::span<const uint8_t> rest = m_image.subspan(entries.end, end - entries.end);
            const uint64_t size = GetLocationMonsterSize(rest);
            if (size == 0)
                return failed(QStringLiteral("monster entry %1 passes the end of its section").arg(m), entries.end);
            if (!HoldsMonsterFields(rest))
                return failed(QStringLiteral("monster entry %1 is too short for its fields").arg(m), entries.end);
            entries.at.push_back(entries.end);
            entries.end += size;
        }
        // Bytes behind the last entry would be taken into it by an entry added behind it.
        if (entries.end != end)
            return failed(QStringLiteral("the monster entries end before their section does"), entries.end);
        // Counts the entries for each group id. Entries naming an id that no group has are not a
        // fault; NextGroupId takes care to step over such ids.
        QHash<int32_t, int32_t> members;
        for (const size_t entry : entries.at)
            ++members[i32(entry + kMonsterGroupOffset)];
        // Entries name their group by its id: two groups of one id would share
        // their members, and a member added to one would overfill the other.
        QHash<int32_t, int32_t> groupOfId;
        for (int32_t g = 0; g < groups; ++g) {
            const size_t group = table + size_t(g) * kLocationGroupSize;
            const int32_t id = i32(group + kGroupIdOffset);
            // With two entries naming the group, a count of 3 passes and a count of 1 fails. An id
            // without entries is looked up as 0, so an empty group passes with any count that is
            // not negative.
            const int32_t count = i32(group + kGroupMemberCountOffset);
            // A count above the group's own entries is kept as the game left it; it
            // is not held against all entries, which fall when another group goes.
            if (count < 0 || members.value(id) > count)
                return failed(QStringLiteral("the members of group %1 do not match its member count").arg(g),
                              group + kGroupMemberCountOffset);
            if (groupOfId.contains(id))
                return failed(QStringLiteral("group %1 has the id of group %2").arg(g).arg(groupOfId.value(id)),
                              group + kGroupIdOffset);
            groupOfId.insert(id, g);
        }
        return entries;
    }

    // An item entry is a chain of records of one size, where a chain field other than zero says
    // that another record follows. Three entries with chains of 1, 2 and 1 records therefore take
    // four records. Bytes left behind the last entry are not a fault here, unlike in the monster
    // section.
    std::optional<Entries> items()
    {
        if (!whole())
            return std::nullopt;
        const size_t section = m_sections.start(LocationSection::Items);
        const size_t end = m_sections.end(LocationSection::Items);
        if (section + kItemEntriesOffset > end)
            return failed(QStringLiteral("the ITEM section is too short for its count"), section);
        const int32_t count = i32(section + kItemCountOffset);
        if (count < 0)
            return failed(QStringLiteral("the item count is negative"), section + kItemCountOffset);
        Entries entries;
        entries.end = section + kItemEntriesOffset;
        for (int32_t n = 0; n < count; ++n) {
            entries.at.push_back(entries.end);
            bool chained = true;
            while (chained) {
                // Tested before the chain field is read, so a chain that does not end stops at the
                // end of the section. The fault names the entry's first record, not the one that
                // did not fit.
                if (entries.end + kItemRecordSize > end)
                    return failed(QStringLiteral("item entry %1 passes the end of its section").arg(n),
                                  entries.at.back());
                chained = ReadU32(m_image.data() + entries.end + kItemChainOffset) != 0;
                entries.end += kItemRecordSize;
            }
        }
        return entries;
    }

    // The first byte of an entry is its version, which alone decides its size, so entries of
    // different versions can stand side by side.
    std::optional<Entries> generators()
    {
        if (!whole())
            return std::nullopt;
        const size_t start = m_sections.start(LocationSection::Generators);
        const size_t end = m_sections.end(LocationSection::Generators);
        if (start + kGeneratorEntriesOffset > end)
            return failed(QStringLiteral("the MONG section is too short for its count"), start);
        const int32_t count = i32(start + kGeneratorCountOffset);
        if (count < 0)
            return failed(QStringLiteral("the generator count is negative"), start + kGeneratorCountOffset);
        Entries entries;
        entries.end = start + kGeneratorEntriesOffset;
        for (int32_t n = 0; n < count; ++n) {
            // The first comparison must come first: it makes sure that the version byte lies
            // inside the section before the second one reads it.
            if (entries.end >= end || entries.end + size_t(GetGeneratorLayout(m_image[entries.end]).size) > end)
                return failed(QStringLiteral("generator %1 passes the end of its section").arg(n), entries.end);
            entries.at.push_back(entries.end);
            entries.end += size_t(GetGeneratorLayout(m_image[entries.end]).size);
        }
        return entries;
    }

    // Treasures all have one size, so the count is enough to check them and no list of places is
    // kept; the treasure getters work the places out themselves.
    bool treasures()
    {
        if (!whole())
            return false;
        const size_t start = m_sections.start(LocationSection::Treasures);
        const size_t end = m_sections.end(LocationSection::Treasures);
        if (start + kTreasureEntriesOffset > end)
            return fail(QStringLiteral("the TRES section is too short for its count"), start);
        const int32_t count = i32(start + kTreasureCountOffset);
        if (count < 0)
            return fail(QStringLiteral("the treasure count is negative"), start + kTreasureCountOffset);
        return start + kTreasureEntriesOffset + uint64_t(count) * kTreasureEntrySize <= end ||
               fail(QStringLiteral("the treasures pass the end of their section"), start + kTreasureEntriesOffset);
    }

private:
    // Reads without a check, so each caller first makes sure that the four bytes lie inside the
    // image.
    int32_t i32(size_t at) const { return ReadI32(m_image.data() + at); }

    // Returns false whatever happens, so that a check can be written as condition || fail(...).
    // Later faults are dropped, which makes the order of the readings decide which one is told.
    bool fail(const QString& check, size_t at)
    {
        if (m_fault.isEmpty())
            m_fault = QStringLiteral("%1 (byte %2)").arg(check).arg(at);
        return false;
    }

    // The same for readings that return an optional.
    std::nullopt_t failed(const QString& check, size_t at)
    {
        fail(check, at);
        return std::nullopt;
    }

    std::span<const uint8_t> m_image;
    Sections m_sections;
    QString m_fault;
};

int32_t I32(const std::vector<uint8_t>& image, size_t at)
{
    return ReadI32(image.data() + at);
}

// Of a section read whole: its entry count, and where entry n lies (null outside them).
int CountOf(const std::optional<Entries>& entries)
{
    return entries ? entries->count() : 0;
}

const uint8_t* EntryAt(const std::vector<uint8_t>& image, const std::optional<Entries>& entries, int n)
{
    return entries && entries->holds(n) ? image.data() + entries->at[size_t(n)] : nullptr;
}

// The group number is not checked. The group count itself gives the place just behind the last
// group, where duplicateGroup puts a new one.
size_t GroupAt(const Sections& sections, int g)
{
    return sections.start(LocationSection::Monsters) + kGroupTableOffset + size_t(g) * kLocationGroupSize;
}

// 1 + the largest of the ids, counting from 0.
int64_t NextId(const std::vector<uint8_t>& image, const std::vector<size_t>& entries, size_t idOffset)
{
    // Ids 3, 7 and 5 give 8; no entries, or only negative ids, give 1. The 64-bit result leaves
    // room for one more than the largest 32-bit id, which callers must refuse before they store
    // it.
    int64_t largest = 0;
    for (const size_t entry : entries)
        largest = std::max<int64_t>(largest, I32(image, entry + idOffset));
    return largest + 1;
}

} // namespace

// What a reading of the image found. The getters reach what a damaged image
// still holds, so every section is read, whatever failed before it.
struct LocationIndex {
    Sections sections;
    // Empty when the section could not be read; a section that was read and has no entries gives a
    // list of length zero instead.
    std::optional<Entries> monsters;
    int groups = 0; // of a monster section found whole
    std::optional<Entries> items;
    std::optional<Entries> generators;
    QString fault; // the first check that failed, empty when the image may be changed

    explicit LocationIndex(std::span<const uint8_t> image)
    {
        Reading reading(image);
        // In the order in which a fault is told.
        reading.counters();
        monsters = reading.monsters();
        items = reading.items();
        generators = reading.generators();
        reading.treasures();
        sections = reading.sections();
        fault = reading.fault();
        // The group count was checked by the reading that filled monsters, so it is neither
        // negative nor outside the section.
        if (monsters)
            groups = ReadI32(image.data() + sections.start(LocationSection::Monsters) + kGroupCountOffset);
    }

    // Every failed check leaves a text in fault, so a sound index has its monsters, items and
    // generators filled. The changing methods rely on this when they dereference them without
    // asking.
    bool sound() const { return fault.isEmpty(); }
};

namespace {

// Also above the group ids that entries without their group carry, so that
// a new group never takes such an entry in.
int64_t NextGroupId(const std::vector<uint8_t>& image, const LocationIndex& index)
{
    // With groups 1 and 2 and a stray entry that names group 5, the result is 6. The index must
    // have its monsters, which are dereferenced here.
    std::vector<size_t> groups;
    for (int g = 0; g < index.groups; ++g)
        groups.push_back(GroupAt(index.sections, g));
    return std::max(NextId(image, groups, kGroupIdOffset), NextId(image, index.monsters->at, kMonsterGroupOffset));
}

// Puts bytes in place of `count` bytes at `at`, inside the section, whose
// length follows, as do the places of the sections behind, and gives the
// image's new size. Null when the image would outgrow what a file may hold.
uint8_t* Splice(std::vector<uint8_t>& image, int& size, Sections& sections, LocationSection section, size_t at,
                size_t count, std::span<const uint8_t> bytes)
{
    // The limit comes from the size being kept as an int. It is tested before anything is touched,
    // so a null result leaves the image, its size and the places as they were.
    if (image.size() - count + bytes.size() > size_t(INT_MAX))
        return nullptr;
    // These two steps may move the whole image to other memory, so pointers taken into it earlier
    // are no longer valid, and the bytes to insert must not lie in the image themselves.
    image.erase(image.begin() + std::ptrdiff_t(at), image.begin() + std::ptrdiff_t(at + count));
    image.insert(image.begin() + std::ptrdiff_t(at), bytes.begin(), bytes.end());
    // The section's head lies before the change, so its start still holds although the places have
    // not been shifted yet.
    uint8_t* length = image.data() + sections.start(section) + kSectionLengthOffset;
    // Unsigned arithmetic, which also comes out right when the section shrinks: a length of 500
    // with 60 bytes replaced by 40 becomes 480.
    WriteU32(length, ReadU32(length) + uint32_t(bytes.size()) - uint32_t(count));
    const auto shift = [&](size_t& place) { place = place - count + bytes.size(); };
    for (int n = 0; n < kLocationSectionCount; ++n) {
        if (!sections.found[size_t(n)])
            continue;
        // The changed section keeps its start and only its end moves. Sections behind it move as a
        // whole, and those before it keep both places.
        if (LocationSection(n) == section) {
            shift(sections.ends[size_t(n)]);
        } else if (sections.at[size_t(n)] >= at) {
            shift(sections.at[size_t(n)]);
            shift(sections.ends[size_t(n)]);
        }
    }
    shift(sections.imageSize);
    size = int(image.size());
    return image.data() + at;
}

// Counts are kept as the game keeps them; one that is not checked may be anything.
void AddTo(uint8_t* field, int delta)
{
    // Added as unsigned numbers: a delta of -1 turns 5 into 4, and a field with an extreme value
    // wraps around instead of overflowing a signed number.
    WriteU32(field, ReadU32(field) + uint32_t(delta));
}

// Counters are only ever raised, so that no id the game gave out comes back.
void RaiseCounter(std::vector<uint8_t>& image, const Sections& sections, size_t offset, int64_t value)
{
    // The places must be those that Splice has updated, as the counters may lie behind the changed
    // section. The value has to fit 32 bits: callers refuse ids for which it would not.
    uint8_t* counter = image.data() + sections.start(LocationSection::Counters) + offset;
    if (ReadI32(counter) < value)
        WriteI32(counter, int32_t(value));
}

} // namespace

// The index holds offsets into the image, so new bytes need a new index before any getter is used.
void LocationFile::setImage(std::vector<uint8_t> image)
{
    m_image = std::move(image);
    reindex();
}

// Makes a new index instead of altering the old one, so whoever still holds the old pointer keeps
// a consistent set of places.
void LocationFile::reindex()
{
    m_index = std::make_shared<const LocationIndex>(m_image);
}

const LocationIndex& LocationFile::index() const
{
    // A file without an image answers like an empty one: no sections, counts of 0 and a fault, so
    // the changing methods refuse to work on it.
    static const LocationIndex none{std::span<const uint8_t>()};
    return m_index ? *m_index : none;
}

QString LocationFile::describeFault() const
{
    return index().fault;
}

const uint8_t* LocationFile::getSection(LocationSection section) const
{
    // Only the head is certain to lie inside the image. The content may pass the end, as has() is
    // asked here and not holds().
    const Sections& sections = index().sections;
    return sections.has(section) ? m_image.data() + sections.start(section) : nullptr;
}

int LocationFile::getGroupCount() const
{
    return index().groups;
}

const uint8_t* LocationFile::getMonsterGroup(int g) const
{
    const LocationIndex& index = this->index();
    // The count is above 0 only when the monster section was read whole, so the group's place is
    // known to lie inside the image.
    return g >= 0 && g < index.groups ? m_image.data() + GroupAt(index.sections, g) : nullptr;
}

uint8_t* LocationFile::getMonsterGroup(int g)
{
    return const_cast<uint8_t*>(std::as_const(*this).getMonsterGroup(g));
}

int LocationFile::getMonsterCount() const
{
    return CountOf(index().monsters);
}

// The pointer leads into the image itself and is good only until the next change that adds,
// deletes or replaces something, as that moves the bytes.
const uint8_t* LocationFile::getMonsterEntry(int m) const
{
    return EntryAt(m_image, index().monsters, m);
}

// Writing through this pointer does not renew the index. Fields that decide the entry's size, such
// as its version or patrol point count, must be changed through replaceMonsterEntry, or the places
// of the entries behind no longer fit.
uint8_t* LocationFile::getMonsterEntry(int m)
{
    return const_cast<uint8_t*>(std::as_const(*this).getMonsterEntry(m));
}

int LocationFile::getMonsterEntrySize(int m) const
{
    const std::optional<Entries>& monsters = index().monsters;
    return monsters && monsters->holds(m) ? int(monsters->size(size_t(m))) : 0;
}

int64_t LocationFile::getNextGroupId() const
{
    // Without a readable monster section there is nothing to count from, and NextGroupId would
    // dereference an empty list; the first id is given instead.
    return index().monsters ? NextGroupId(m_image, index()) : 1;
}

int64_t LocationFile::getNextMonsterId() const
{
    const std::optional<Entries>& monsters = index().monsters;
    return monsters ? NextId(m_image, monsters->at, kMonsterIdOffset) : 1;
}

int LocationFile::getItemCount() const
{
    return CountOf(index().items);
}

const uint8_t* LocationFile::getItemEntry(int n) const
{
    return EntryAt(m_image, index().items, n);
}

uint8_t* LocationFile::getItemEntry(int n)
{
    return const_cast<uint8_t*>(std::as_const(*this).getItemEntry(n));
}

int LocationFile::getItemRecordCount(int n) const
{
    const std::optional<Entries>& items = index().items;
    // The length of the entry's chain: 1 for an item on its own, 0 for an entry that does not
    // exist.
    return items && items->holds(n) ? int(items->size(size_t(n)) / kItemRecordSize) : 0;
}

// Looks at every record of each chain, so an item is also found inside another entry's chain. The
// result holds entry numbers, not record numbers, in rising order.
std::vector<int> LocationFile::findItemEntries(int item) const
{
    const std::optional<Entries>& items = index().items;
    std::vector<int> found;
    for (size_t n = 0; items && n < items->at.size(); ++n)
        for (size_t record = items->at[n]; record < items->at[n] + items->size(n); record += kItemRecordSize)
            if (I32(m_image, record + kItemNumberOffset) == item) {
                // One match is enough: an entry whose chain holds the item twice is listed once.
                found.push_back(int(n));
                break;
            }
    return found;
}

int LocationFile::getGeneratorCount() const
{
    return CountOf(index().generators);
}

const uint8_t* LocationFile::getGeneratorEntry(int n) const
{
    return EntryAt(m_image, index().generators, n);
}

uint8_t* LocationFile::getGeneratorEntry(int n)
{
    return const_cast<uint8_t*>(std::as_const(*this).getGeneratorEntry(n));
}

int LocationFile::getGeneratorEntrySize(int n) const
{
    const std::optional<Entries>& generators = index().generators;
    return generators && generators->holds(n) ? int(generators->size(size_t(n))) : 0;
}

std::vector<int> LocationFile::findGenerators(int table) const
{
    std::vector<int> found;
    for (int n = 0; n < getGeneratorCount(); ++n) {
        const uint8_t* entry = getGeneratorEntry(n);
        // The table number lies at a different offset in older entries, so the layout is asked for
        // each entry by its own version.
        if (ReadI32(entry + GetGeneratorLayout(entry[kGeneratorVersionOffset]).table) == table)
            found.push_back(n);
    }
    return found;
}

const uint8_t* LocationFile::getTreasureSection() const
{
    const uint8_t* section = getSection(LocationSection::Treasures);
    // Asks only that the count lies inside the image, not that the index is sound, so treasures
    // can still be read from a file damaged elsewhere.
    return section && size_t(section - m_image.data()) + kTreasureEntriesOffset <= m_image.size() ? section : nullptr;
}

const uint8_t* LocationFile::getTreasureEntries() const
{
    const uint8_t* section = getTreasureSection();
    return section ? section + kTreasureEntriesOffset : nullptr;
}

uint8_t* LocationFile::getTreasureEntries()
{
    return const_cast<uint8_t*>(std::as_const(*this).getTreasureEntries());
}

int LocationFile::getTreasureCount() const
{
    const uint8_t* section = getTreasureSection();
    if (!section)
        return 0;
    // How many whole entries fit between the first one and the end of the image. If the file
    // claims 10 but has bytes for three and a half, the count is 3; a negative count becomes 0.
    const size_t room =
        (m_image.size() - size_t(section + kTreasureEntriesOffset - m_image.data())) / kTreasureEntrySize;
    return int(std::clamp<int64_t>(ReadI32(section + kTreasureCountOffset), 0, int64_t(room)));
}

std::vector<int> LocationFile::findTreasures(const QByteArray& lootName) const
{
    std::vector<int> found;
    const uint8_t* entry = getTreasureEntries();
    // The entry pointer is null only when there is no usable section, and then the count is 0 and
    // the loop does not run.
    for (int n = 0; n < getTreasureCount(); ++n, entry += kTreasureEntrySize)
        if (SameNameIgnoringCase(
                RecordNameView(entry + kTreasureLootNameOffset, kTreasureEntrySize - kTreasureLootNameOffset),
                lootName))
            found.push_back(n);
    return found;
}

// Each change works on a copy of the index, as it indexes the image anew.

uint8_t* LocationFile::addItem(const uint8_t* record)
{
    // The copy keeps the lists alive when reindex() replaces the index, and Splice moves the
    // places in the separate sections to follow the change.
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound())
        return nullptr;
    const Entries& items = *index.items;
    // Every record's id is taken, chained ones too.
    std::vector<bool> used(kLastItemId + 2);
    // Chains lie back to back, so stepping by one record size from the first entry to the end
    // visits every record. Ids outside the table are passed over, as they can never be handed out
    // here.
    const size_t first = sections.start(LocationSection::Items) + kItemEntriesOffset;
    for (size_t at = first; at < items.end; at += kItemRecordSize) {
        const int32_t id = I32(m_image, at + kItemIdOffset);
        if (id >= 0 && size_t(id) < used.size())
            used[size_t(id)] = true;
    }
    // Takes the lowest free id, not the next one after the largest: with 1, 2 and 4 taken it gives
    // 3.
    int id = 1;
    while (id <= kLastItemId && used[size_t(id)])
        ++id;
    if (id > kLastItemId) {
        AppMessageBox(QStringLiteral("Too many items!"), MB_OK);
        return nullptr;
    }
    // The copy is one record: a chained one would take the next entry into its chain.
    std::array<uint8_t, kItemRecordSize> entry;
    // Copied out before the image changes, because the given record may lie in this very image. It
    // must have kItemRecordSize readable bytes.
    std::copy_n(record, kItemRecordSize, entry.begin());
    WriteI32(entry.data() + kItemIdOffset, id);
    WriteU32(entry.data() + kItemChainOffset, 0);
    uint8_t* added = Splice(m_image, size, sections, LocationSection::Items, items.end, 0, entry);
    if (!added)
        return nullptr;
    AddTo(m_image.data() + sections.start(LocationSection::Items) + kItemCountOffset, 1);
    // With id 3 the counter becomes at least 4; one that already stands higher is left alone.
    RaiseCounter(m_image, sections, kNextItemIdOffset, id + 1);
    reindex();
    // Still valid, as reindexing reads the image without moving it.
    return added;
}

bool LocationFile::deleteItem(int n)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound() || !index.items->holds(n))
        return false;
    const Entries& items = *index.items;
    // Removes the entry with its whole chain, which counts as one entry below. The numbers of the
    // entries behind it fall by one, so numbers kept from before must be renewed.
    Splice(m_image, size, sections, LocationSection::Items, items.at[size_t(n)], items.size(size_t(n)), {});
    AddTo(m_image.data() + sections.start(LocationSection::Items) + kItemCountOffset, -1);
    reindex();
    return true;
}

uint8_t* LocationFile::addGenerator(std::span<const uint8_t> entry)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound() || entry.empty())
        return nullptr;
    // The size follows from the version byte and not from the length given: longer input is cut to
    // it, shorter input is refused.
    const size_t entrySize = size_t(GetGeneratorLayout(entry[kGeneratorVersionOffset]).size);
    if (entry.size() < entrySize)
        return nullptr;
    uint8_t* added =
        Splice(m_image, size, sections, LocationSection::Generators, index.generators->end, 0, entry.first(entrySize));
    if (!added)
        return nullptr;
    AddTo(m_image.data() + sections.start(LocationSection::Generators) + kGeneratorCountOffset, 1);
    reindex();
    return added;
}

bool LocationFile::deleteGenerator(int n)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound() || !index.generators->holds(n))
        return false;
    const Entries& generators = *index.generators;
    // The size comes from the index, so an older, shorter entry is removed exactly. Later
    // generators move down by one number.
    Splice(m_image, size, sections, LocationSection::Generators, generators.at[size_t(n)], generators.size(size_t(n)),
           {});
    AddTo(m_image.data() + sections.start(LocationSection::Generators) + kGeneratorCountOffset, -1);
    reindex();
    return true;
}

bool LocationFile::deleteGroupMonster(int g, int m)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound() || g < 0 || g >= index.groups || !index.monsters->holds(m))
        return false;
    const Entries& monsters = *index.monsters;
    const size_t group = GroupAt(sections, g);
    const size_t removed = monsters.at[size_t(m)];
    const int32_t groupId = I32(m_image, group + kGroupIdOffset);
    // A group keeps at least one member; one counted as none has nothing to give.
    // An entry of another group would leave this one counting a member it still has.
    if (I32(m_image, group + kGroupMemberCountOffset) <= 1 || I32(m_image, removed + kMonsterGroupOffset) != groupId)
        return false;
    // When the group refers to the entry being deleted, the reference goes to the last remaining
    // member: of ids 4, 6 and 9, deleting 9 leaves 6. This is looked up before the splice, while
    // the listed places still hold.
    int32_t reference = I32(m_image, group + kGroupReferenceOffset);
    if (I32(m_image, removed + kMonsterIdOffset) == reference)
        for (const size_t entry : monsters.at)
            if (entry != removed && I32(m_image, entry + kMonsterGroupOffset) == groupId)
                reference = I32(m_image, entry + kMonsterIdOffset);
    Splice(m_image, size, sections, LocationSection::Monsters, removed, monsters.size(size_t(m)), {});
    // The group table lies before the entries, so the group is still at the place worked out
    // before the splice; only its address had to be taken anew.
    uint8_t* entry = m_image.data() + group;
    AddTo(entry + kGroupMemberCountOffset, -1);
    AddTo(entry + kGroupSecondMemberCountOffset, -1);
    WriteI32(entry + kGroupReferenceOffset, reference);
    AddTo(m_image.data() + sections.start(LocationSection::Monsters) + kMonsterCountOffset, -1);
    reindex();
    return true;
}

// Appends a copy of entry m to group g and returns the number of the new entry, or -1 with nothing
// changed. The entry may come from another group, as the copy is given the id of group g.
int LocationFile::duplicateGroupMonster(int g, int m)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound() || g < 0 || g >= index.groups || !index.monsters->holds(m))
        return -1;
    const Entries& monsters = *index.monsters;
    const int64_t id = NextId(m_image, monsters.at, kMonsterIdOffset);
    // INT_MAX itself would still fit as an id, but the counter is raised to one more than it,
    // which would not.
    if (id >= INT_MAX)
        return -1;
    const size_t group = GroupAt(sections, g);
    if (I32(m_image, group + kGroupMemberCountOffset) == INT_MAX)
        return -1;
    // The copy is needed because the splice grows the image, which could move the source away
    // while it is being read.
    const uint8_t* source = m_image.data() + monsters.at[size_t(m)];
    std::vector<uint8_t> copy(source, source + monsters.size(size_t(m)));
    WriteI32(copy.data() + kMonsterGroupOffset, I32(m_image, group + kGroupIdOffset));
    WriteI32(copy.data() + kMonsterIdOffset, int32_t(id));
    if (!Splice(m_image, size, sections, LocationSection::Monsters, monsters.end, 0, copy))
        return -1;
    AddTo(m_image.data() + sections.start(LocationSection::Monsters) + kMonsterCountOffset, 1);
    RaiseCounter(m_image, sections, kNextMonsterIdOffset, id + 1);
    uint8_t* entry = m_image.data() + group;
    AddTo(entry + kGroupMemberCountOffset, 1);
    AddTo(entry + kGroupSecondMemberCountOffset, 1);
    // The newest member becomes the group's reference, as it does in duplicateGroup.
    WriteI32(entry + kGroupReferenceOffset, int32_t(id));
    reindex();
    // The count from before the change is the number of the appended entry: with five entries, 0
    // to 4, the new one is 5.
    return monsters.count();
}

// Swaps one entry for another, which may have a different size. No count is adjusted, so the new
// entry should keep the old one's group id: a different one can leave a group with more members
// than it counts. The bytes must not lie in this image.
bool LocationFile::replaceMonsterEntry(int m, std::span<const uint8_t> entry)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    const uint64_t entrySize = GetLocationMonsterSize(entry);
    if (!index.sound() || entrySize == 0 || !HoldsMonsterFields(entry) || !index.monsters->holds(m))
        return false;
    const Entries& monsters = *index.monsters;
    // Only the bytes that belong to the entry go in; whatever the caller passed behind them is
    // left out.
    if (!Splice(m_image, size, sections, LocationSection::Monsters, monsters.at[size_t(m)], monsters.size(size_t(m)),
                entry.first(entrySize)))
        return false;
    reindex();
    return true;
}

uint8_t* LocationFile::duplicateGroup(const LocationFile& source, int g)
{
    const LocationIndex from = source.index();
    if (!from.sound() || g < 0 || g >= from.groups)
        return nullptr;
    // Copied before anything changes: the source may be this location.
    const uint8_t* sourceGroup = source.m_image.data() + GroupAt(from.sections, g);
    std::vector<uint8_t> group(sourceGroup, sourceGroup + kLocationGroupSize);
    std::vector<uint8_t> members;
    // Where each member starts within members. They differ in size, so the places are noted while
    // the entries are gathered, to find the id fields again below.
    std::vector<size_t> memberAt;
    const Entries& sourceMonsters = *from.monsters;
    for (size_t n = 0; n < sourceMonsters.at.size(); ++n)
        if (I32(source.m_image, sourceMonsters.at[n] + kMonsterGroupOffset) == ReadI32(group.data() + kGroupIdOffset)) {
            memberAt.push_back(members.size());
            const uint8_t* entry = source.m_image.data() + sourceMonsters.at[n];
            members.insert(members.end(), entry, entry + sourceMonsters.size(n));
        }

    // Taken only after the source has been copied. For a copy from another file, both files have
    // to be sound.
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound())
        return nullptr;
    const Entries& monsters = *index.monsters;
    const int64_t groupId = NextGroupId(m_image, index);
    const int64_t firstId = NextId(m_image, monsters.at, kMonsterIdOffset);
    // If the largest monster id is 20 and the group has three members, they get 21, 22 and 23. The
    // following id is 24: it goes into the counter, and the group refers to 23.
    const int64_t followingId = firstId + int64_t(memberAt.size());
    // The room for both insertions is checked at once, so that the second splice cannot fail after
    // the first has already changed the image.
    if (groupId >= INT_MAX || followingId > INT_MAX ||
        m_image.size() + kLocationGroupSize + members.size() > size_t(INT_MAX))
        return nullptr;
    WriteI32(group.data() + kGroupIdOffset, int32_t(groupId));
    WriteI32(group.data() + kGroupReferenceOffset, int32_t(followingId - 1));
    for (size_t n = 0; n < memberAt.size(); ++n) {
        // Both links are renewed: the group id ties the copies to the new group instead of the old
        // one, and new monster ids keep them apart from the entries they were copied from.
        WriteI32(members.data() + memberAt[n] + kMonsterGroupOffset, int32_t(groupId));
        WriteI32(members.data() + memberAt[n] + kMonsterIdOffset, int32_t(firstId + int64_t(n)));
    }
    const size_t groupAt = GroupAt(sections, index.groups);
    // The members first, behind the group table, so that its end stays where it was.
    Splice(m_image, size, sections, LocationSection::Monsters, monsters.end, 0, members);
    // Goes in behind the last group and pushes all entries back, the new ones included. In the
    // other order, the end of the entries noted earlier would no longer be right for the members.
    Splice(m_image, size, sections, LocationSection::Monsters, groupAt, 0, group);
    uint8_t* section = m_image.data() + sections.start(LocationSection::Monsters);
    AddTo(section + kGroupCountOffset, 1);
    AddTo(section + kMonsterCountOffset, int(memberAt.size()));
    RaiseCounter(m_image, sections, kNextMonsterIdOffset, followingId);
    RaiseCounter(m_image, sections, kNextGroupIdOffset, groupId + 1);
    reindex();
    // The new group is the last in the table, so its number is the group count from before the
    // change.
    return m_image.data() + groupAt;
}

bool LocationFile::deleteGroup(int g)
{
    const LocationIndex index = this->index();
    Sections sections = index.sections;
    if (!index.sound() || g < 0 || g >= index.groups)
        return false;
    const Entries& monsters = *index.monsters;
    const size_t group = GroupAt(sections, g);
    // Members are found by this id and not by the group's member count, which may be higher than
    // the number of entries that exist.
    const int32_t id = I32(m_image, group + kGroupIdOffset);
    std::vector<size_t> members;
    for (size_t n = 0; n < monsters.at.size(); ++n)
        if (I32(m_image, monsters.at[n] + kMonsterGroupOffset) == id)
            members.push_back(n);
    // From the last, so that the entries before keep their places.
    for (auto n = members.rbegin(); n != members.rend(); ++n)
        Splice(m_image, size, sections, LocationSection::Monsters, monsters.at[*n], monsters.size(*n), {});
    // The table lies before all entries, so the group's place still holds after its members have
    // gone. It is removed last for the same reason: taking it out first would shift every entry.
    Splice(m_image, size, sections, LocationSection::Monsters, group, kLocationGroupSize, {});
    uint8_t* section = m_image.data() + sections.start(LocationSection::Monsters);
    AddTo(section + kGroupCountOffset, -1);
    AddTo(section + kMonsterCountOffset, -int(members.size()));
    reindex();
    return true;
}

namespace {

// The loot name is the last field of a treasure entry and reaches to its end.
constexpr size_t kLootNameSize = kTreasureEntrySize - kTreasureLootNameOffset;

// The number must lie below the treasure count; it is not checked here.
std::span<const uint8_t> LootNameField(const LocationFile& location, int n)
{
    return {location.getTreasureEntries() + size_t(n) * kTreasureEntrySize + kTreasureLootNameOffset, kLootNameSize};
}

QByteArray LootName(std::span<const uint8_t> field)
{
    return RecordNameView(field.data(), int(field.size())).toByteArray();
}

} // namespace

// Carries loot names that were changed in stored since base over to working. An empty result means
// that nothing stands in the way; otherwise it is the reason, and working has not been touched.
QString MergeStoredChanges(const LocationFile& base, const LocationFile& stored, LocationFile& working)
{
    if (stored.image() == base.image())
        return {};
    const int count = base.getTreasureCount();
    const auto treasuresAt = [](const LocationFile& location) {
        return location.getTreasureEntries() ? location.getTreasureEntries() - location.image().data() : -1;
    };
    // The loot names of stored put back to those of base: then nothing else may differ.
    std::vector<uint8_t> others = stored.image();
    // Equal size, treasure count and treasure place are needed before the names are put back, as
    // they are written at the offsets of base.
    const bool sameShape = others.size() == base.image().size() && stored.getTreasureCount() == count &&
                           treasuresAt(stored) == treasuresAt(base);
    if (sameShape)
        for (int n = 0; n < count; ++n)
            std::ranges::copy(LootNameField(base, n), others.begin() + treasuresAt(base) +
                                                          std::ptrdiff_t(n) * kTreasureEntrySize +
                                                          kTreasureLootNameOffset);
    if (!sameShape || others != base.image())
        return QStringLiteral("its entries were changed there");
    // Treasures are matched by their number, so a different count here would pair the wrong ones.
    if (working.getTreasureCount() != count)
        return QStringLiteral("its treasures were changed here");
    std::vector<int> carried;
    for (int n = 0; n < count; ++n) {
        const std::span<const uint8_t> was = LootNameField(base, n), now = LootNameField(stored, n),
                                       here = LootNameField(working, n);
        // Nothing to carry when the name was not changed there, or when both sides already hold
        // the same new name.
        if (std::ranges::equal(was, now) || LootName(here) == LootName(now))
            continue;
        // If base has A and stored has B, a working copy with A takes B, while one with C is
        // refused, as one of the two changes would be lost.
        if (!std::ranges::equal(here, was))
            return QStringLiteral("treasure %1 holds the loot \"%2\" there and \"%3\" here")
                .arg(n)
                .arg(AnsiToString(LootName(now).constData()), AnsiToString(LootName(here).constData()));
        carried.push_back(n);
    }
    // Written only after every treasure has passed, so a refusal leaves no half-merged names. The
    // field has a fixed size, so no place moves and the index stays right.
    for (const int n : carried)
        std::ranges::copy(LootNameField(stored, n),
                          working.getTreasureEntries() + size_t(n) * kTreasureEntrySize + kTreasureLootNameOffset);
    return {};
}

namespace {

// Where an entry's has-script byte lies, behind its record; 0 when the
// bytes do not reach it.
uint64_t ScriptFlagAt(std::span<const uint8_t> entry)
{
    if (entry.size() < size_t(kMonsterRecordOffset))
        return 0;
    // Added in 64 bits, so that a huge record size cannot wrap around to a place inside the entry.
    const uint64_t at = kMonsterRecordOffset + uint64_t(ReadU32(entry.data() + kMonsterRecordSizeOffset));
    return at < entry.size() ? at : 0;
}

} // namespace

// Adds up the parts of an entry as its version and flags call for them, and gives 0 when the bytes
// do not hold them all. The bytes may go on behind the entry, which is how the monster section is
// walked. A version 3 entry without a script or moving extra and with two patrol points has 1 + 1
// + 13 + 4 + 24 = 43 bytes behind its record.
uint64_t GetLocationMonsterSize(std::span<const uint8_t> entry)
{
    uint64_t at = ScriptFlagAt(entry);
    if (at == 0)
        return 0;
    const uint32_t version = ReadU32(entry.data() + kMonsterVersionOffset);
    // Each read as far as the bytes go: a count is read only where it lies inside them.
    const auto fits = [&](uint64_t bytes) { return at + bytes <= entry.size(); };
    if (entry[at++] != 0) {
        if (!fits(kMonsterScriptBlockSize))
            return 0;
        // The script block ends with a part of varying length, whose byte count stands inside the
        // block; it can be read because the whole block has just been found to fit.
        at += kMonsterScriptBlockSize + uint64_t(ReadU32(entry.data() + at + kMonsterScriptQueueOffset));
    }
    // This byte came with version 5 but lies ahead of the parts of versions 2 to 4, so the tests
    // follow the order of the bytes and not that of the versions.
    if (version >= kMonsterUnbornVersion)
        ++at;
    if (version >= kMonsterMovingVersion) {
        if (!fits(1))
            return 0;
        if (entry[at++] != 0)
            at += kMonsterMovingExtra;
    }
    if (version >= kMonsterPatrolVersion) {
        at += kMonsterBytesBeforePatrol;
        if (!fits(4))
            return 0;
        // The count is widened before it is multiplied, so that even the largest one cannot wrap
        // to a small size.
        at += 4 + kPatrolPointSize * uint64_t(ReadU32(entry.data() + at));
    }
    if (version >= kMonsterAfterPatrolVersion)
        at += kMonsterBytesAfterPatrol;
    if (version >= kMonsterByte6Version)
        ++at;
    if (version >= kMonsterByte7Version)
        ++at;
    // Parts that are only skipped are not checked on the way; this last test covers them, and 0
    // says that the entry is cut off.
    return fits(0) ? at : 0;
}

bool HasLocationMonsterScript(std::span<const uint8_t> entry)
{
    const uint64_t flag = ScriptFlagAt(entry);
    return flag != 0 && entry[flag] != 0;
}

QByteArray GetLocationMonsterScript(std::span<const uint8_t> entry)
{
    if (!HasLocationMonsterScript(entry))
        return {};
    const uint64_t name = ScriptFlagAt(entry) + 1;
    const auto* text = reinterpret_cast<const char*>(entry.data() + name);
    // Stops at the terminator, the end of the name field or the end of the bytes, whichever comes
    // first, so a name that fills its field needs no terminator.
    return QByteArray(text, qstrnlen(text, uint(std::min<uint64_t>(kMonsterScriptNameSize, entry.size() - name))));
}

// Gives an entry without a script an empty script block, which its script name can then be written
// to. An entry that has one, or whose bytes do not reach the flag, comes back unchanged.
std::vector<uint8_t> ConvertLocationMonster(std::vector<uint8_t> entry)
{
    const uint64_t flag = ScriptFlagAt(entry);
    if (flag == 0 || entry[flag] != 0)
        return entry;
    // All zero, so the queue length inside is 0 and the entry grows by exactly this block.
    std::array<uint8_t, kMonsterScriptBlockSize> script{};
    WriteI32(script.data() + kMonsterScriptWaitOffset, -1);
    entry[flag] = 1;
    entry.insert(entry.begin() + std::ptrdiff_t(flag + 1), script.begin(), script.end());
    return entry;
}

std::optional<std::vector<uint8_t>> SetLocationMonsterScript(std::vector<uint8_t> entry, const QByteArray& name)
{
    // Makes sure that there is a name field to write to, so this also works for an entry that had
    // no script.
    entry = ConvertLocationMonster(std::move(entry));
    // The size check makes sure that the whole name field lies inside the entry before it is
    // overwritten; an entry whose flag byte is out of reach is refused as well.
    if (name.size() > kMonsterScriptNameLimit || !HasLocationMonsterScript(entry) || GetLocationMonsterSize(entry) == 0)
        return std::nullopt;
    uint8_t* field = entry.data() + ScriptFlagAt(entry) + 1;
    // Clears the whole field first, so that nothing of a longer old name stays behind a shorter
    // new one. An empty name leaves the script block in place with no name in it.
    std::fill_n(field, kMonsterScriptNameSize, uint8_t(0));
    std::copy(name.begin(), name.end(), field);
    return entry;
}

GeneratorLayout GetGeneratorLayout(uint8_t version)
{
    // The name and the flag of version 3 take 33 bytes.
    constexpr int kNamed = 33;
    // Versions below kGeneratorVersion lack these 33 bytes, so the later offsets move forward: 43
    // becomes 10 and 55 becomes 22. The -1 marks a field that such entries do not have.
    return version >= kGeneratorVersion ? GeneratorLayout{kGeneratorEntrySize, 1, 43, 55}
                                        : GeneratorLayout{kGeneratorEntrySize - kNamed, -1, 43 - kNamed, 55 - kNamed};
}

void InitGeneratorEntry(uint8_t* entry)
{
    // The caller must provide kGeneratorEntrySize bytes, as the entry is written in the newest,
    // longest layout. Whatever is not listed below stays zero.
    std::fill_n(entry, kGeneratorEntrySize, uint8_t(0));
    const std::pair<int, uint8_t> bytes[] = {{0, kGeneratorVersion},
                                             {38, 1},
                                             {39, 8},
                                             {43, 100},
                                             {44, 100},
                                             {46, 255},
                                             {47, 255},
                                             {59, 0xC8},
                                             {60, 0xCD},
                                             {61, 0xDC},
                                             {62, 0x3E},
                                             {65, 0x80},
                                             {66, 0x3F}};
    for (const auto& [offset, value] : bytes)
        entry[offset] = value;
}

// Drops the fraction towards zero: with a unit of 100, both 250 and 299 show 2, and -250 shows -2.
int ShownCoordinate(float stored, int unit)
{
    // A damaged file may hold any float; the edit shows a number all the same.
    const double shown = std::trunc(double(stored) / unit);
    // Limited before the conversion, because turning a double outside the range of int into one is
    // undefined. Infinities end at the limits, and NaN, which cannot be limited, becomes 0.
    return std::isnan(shown) ? 0 : int(std::clamp(shown, double(INT_MIN), double(INT_MAX)));
}

// A positive delta lowers the value: 250 with a delta of 1 and a unit of 100 gives 150. The part
// below one unit is kept, as the stored value is stepped and not the shown one.
std::optional<float> SteppedCoordinate(float stored, int delta, int unit)
{
    const double stepped = double(stored) - double(delta) * unit;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(std::abs(std::trunc(stepped / unit)) <= kShownCoordinateLimit))
        return std::nullopt;
    return float(stepped);
}

TypedCoordinate TypeCoordinate(const QString& text, float stored, int unit)
{
    bool number = false;
    const qlonglong typed = text.trimmed().toLongLong(&number);
    // Text that is not a number counts as 0 and is not reported as limited; only a number outside
    // the range is.
    const qlonglong limited = std::clamp<qlonglong>(number ? typed : 0, -kShownCoordinateLimit, kShownCoordinateLimit);
    const int shown = int(limited);
    // Typing the number already shown keeps the stored value with its fraction: 250.5 with a unit
    // of 100 shows 2, and typing 2 leaves 250.5, while typing 3 gives 300.
    return {shown, number && limited != typed,
            shown == ShownCoordinate(stored, unit) ? stored : float(shown) * float(unit)};
}
