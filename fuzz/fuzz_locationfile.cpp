// Wizardry 8 location files (.sts): the input is the file. Every section is
// read through its getters; an image without a fault is then changed by
// every operation, from the input's first bytes, and must stay without a
// fault with its length in step; an image with one must refuse every change.
#include "fuzzsupport.h"

#include "gamedata/locationfile.h"
#include "locations.h"

#include <array>

namespace {

// Runs before the image is known to be without a fault, and again from Kept after each change, so
// the getters must cope with damaged counts and sizes too.
void Read(const LocationFile& location)
{
    fuzz::Touch(location.getSection(LocationSection::Counters), 10);
    for (int g = 0; g < location.getGroupCount(); ++g)
        fuzz::Touch(location.getMonsterGroup(g), kLocationGroupSize);
    for (int m = 0; m < location.getMonsterCount(); ++m) {
        const uint8_t* entry = location.getMonsterEntry(m);
        // The span handed over runs to the end of the image, not of the entry, so the size has to
        // be worked out from the entry's own bytes. It must match the size the location reports,
        // and a null entry fails the check.
        fuzz::Check(entry && GetLocationMonsterSize({entry, location.image().data() + location.image().size()}) ==
                                 uint64_t(location.getMonsterEntrySize(m)));
        GetLocationMonsterScript({entry, size_t(location.getMonsterEntrySize(m))});
    }
    // An item entry can hold several records, so its length is the record count times the record
    // size.
    for (int n = 0; n < location.getItemCount(); ++n)
        fuzz::Touch(location.getItemEntry(n), size_t(location.getItemRecordCount(n)) * kItemRecordSize);
    for (int n = 0; n < location.getGeneratorCount(); ++n)
        fuzz::Touch(location.getGeneratorEntry(n), size_t(location.getGeneratorEntrySize(n)));
    fuzz::Touch(location.getTreasureEntries(), size_t(location.getTreasureCount()) * kTreasureEntrySize);
    // The results of these lookups are dropped; the calls are there to run the searches over
    // whatever the image holds.
    location.findItemEntries(1);
    location.findGenerators(0);
    location.findTreasures("chest");
    location.getNextGroupId();
    location.getNextMonsterId();
}

// A change made: the image keeps no fault and its length.
void Kept(const LocationFile& location)
{
    fuzz::Check(location.describeFault().isEmpty() && location.size == int(location.image().size()));
    Read(location);
}

// Needs size above 0, because pick takes its index modulo size. Each step works on the image the
// step before left behind, and whether a change was accepted is not checked, only that Kept still
// holds.
void Change(LocationFile& location, const uint8_t* data, size_t size)
{
    // Turns input byte i, wrapping round a short input, into an index below count. With size 4, i
    // = 11 reads data[3]; a byte of 200 and a count of 7 give 4. A count of 0 gives index 0, so
    // operations are also tried on empty tables.
    const auto pick = [&](size_t i, int count) { return count > 0 ? int(data[i % size] % count) : 0; };
    std::array<uint8_t, kItemRecordSize> record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    location.addItem(record.data());
    Kept(location);
    location.deleteItem(pick(1, location.getItemCount()));
    Kept(location);
    std::array<uint8_t, kGeneratorEntrySize> generator;
    InitGeneratorEntry(generator.data());
    location.addGenerator(generator);
    Kept(location);
    // The index is 0 when there are no generators, hence the test for an entry. The bytes are
    // copied out first because the entry points into the image that addGenerator changes.
    if (const int n = pick(11, location.getGeneratorCount()); location.getGeneratorEntry(n)) {
        const uint8_t* copied = location.getGeneratorEntry(n);
        location.addGenerator(std::vector<uint8_t>(copied, copied + location.getGeneratorEntrySize(n)));
        Kept(location);
    }
    location.deleteGenerator(pick(2, location.getGeneratorCount()));
    Kept(location);
    // A copy from before the group changes, so that duplicateGroup is run with a separate location
    // as its source and later with the location itself.
    const LocationFile stored = location;
    // The two indexes are picked independently, so the monster need not fit the group.
    location.duplicateGroupMonster(pick(3, location.getGroupCount()), pick(4, location.getMonsterCount()));
    Kept(location);
    if (const int m = pick(5, location.getMonsterCount()); location.getMonsterEntry(m)) {
        const uint8_t* entry = location.getMonsterEntry(m);
        // Replacing the entry changes the image under the pointer, so both replacements start from
        // this copy; the script name is set in the unconverted bytes.
        const std::vector<uint8_t> copy(entry, entry + location.getMonsterEntrySize(m));
        location.replaceMonsterEntry(m, ConvertLocationMonster(copy));
        Kept(location);
        if (const auto named = SetLocationMonsterScript(copy, "x.msf")) {
            location.replaceMonsterEntry(m, *named);
            Kept(location);
        }
    }
    location.duplicateGroup(stored, pick(6, stored.getGroupCount()));
    Kept(location);
    location.duplicateGroup(location, pick(7, location.getGroupCount()));
    Kept(location);
    location.deleteGroupMonster(pick(8, location.getGroupCount()), pick(9, location.getMonsterCount()));
    Kept(location);
    location.deleteGroup(pick(10, location.getGroupCount()));
    Kept(location);
}

// The checks stop at the first change that is accepted. The final comparison catches a call that
// reports refusal but has altered the image.
void Refuse(LocationFile& location)
{
    const std::vector<uint8_t> before = location.image();
    const std::array<uint8_t, 1200> bytes{};
    fuzz::Check(!location.addItem(bytes.data()) && !location.deleteItem(0) && !location.addGenerator(bytes) &&
                !location.deleteGenerator(0) && !location.deleteGroupMonster(0, 0) &&
                location.duplicateGroupMonster(0, 0) == -1 && !location.replaceMonsterEntry(0, bytes) &&
                !location.duplicateGroup(location, 0) && !location.deleteGroup(0) && location.image() == before);
}

} // namespace

// One seed fills the sections, the other leaves them empty. The ids and member counts agree with
// each other: group 1 has two members, monsters 7 and 5, which are not adjacent, and the next
// group and monster ids, 3 and 9, lie above those in use.
std::vector<fuzz::Seed> fuzz::Seeds()
{
    fixtures::StsLocation location;
    location.nextGroupId = 3;
    location.nextMonsterId = 9;
    location.nextItemId = 5;
    location.groups = {{.id = 1, .members = 2, .behaveAs = 40, .reference = 7, .seed = 1},
                       {.id = 2, .members = 1, .behaveAs = 41, .reference = 8, .seed = 2}};
    location.monsters = {
        {.id = 7, .group = 1, .monster = 40, .seed = 3},
        {.id = 8, .group = 2, .monster = 41, .script = "a.msf", .moving = true, .patrolPoints = 2, .queue = 5},
        {.id = 5, .group = 1, .monster = 42, .script = "b.msf", .patrolPoints = 1, .seed = 5, .version = 4}};
    location.items = {{.id = 1, .item = 100, .seed = 6}, {.id = 2, .item = 101, .chained = 2, .seed = 7}};
    location.generators = {{.version = 4, .name = "North", .table = 12, .seed = 9}, {.version = 2, .table = 3}};
    location.treasures = {"Chest"};
    return {MakeSeed("full", fixtures::StsFileBytes(location)),
            MakeSeed("empty", fixtures::StsFileBytes(fixtures::StsLocation{}))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    LocationFile location;
    location.setImage({data, data + size});
    location.size = int(size);
    Read(location);
    // An empty input without a fault is only read, since Change cannot pick from zero bytes.
    if (!location.describeFault().isEmpty())
        Refuse(location);
    else if (size > 0)
        Change(location, data, size);
    return 0;
}
