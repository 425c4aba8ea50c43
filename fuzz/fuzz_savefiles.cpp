// Save, guild and character files and the world part of a save: the input is
// a flag byte (bit 0: Wizardry VI, bit 1: Gold) and the file. Every reader of
// the edition reads it; each kept character must hold every field of the
// layout, and the world's item entries must lie in the file.
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/savefile.h"
#include "gamedata/saveworld.h"
#include "gamedata/wizardrydata.h"
#include "savefiles.h"

namespace {

using fixtures::Edition;

std::vector<QByteArray> PartyRecords(Edition edition)
{
    std::vector<QByteArray> records;
    for (const fixtures::SaveCharacter& character : fixtures::DemoParty(edition))
        records.push_back(fixtures::SaveRecord(edition, character));
    return records;
}

// An empty result means the reader refused the file, which is a valid outcome and passes. The
// record size is measured against the layout in force, so the layout must be set up before this is
// called.
void CheckCharacters(const std::optional<SaveFileContents>& contents)
{
    if (!contents)
        return;
    fuzz::Check(contents->characters.size() <= std::size_t(kMaxSaveSlots));
    for (const SaveCharacter& character : contents->characters) {
        // A record may be longer than the layout's extent, but a shorter one would put some field
        // past its end.
        fuzz::Check(int(character.record.size()) >= SaveRecordExtent());
        fuzz::Check(character.slot >= 0 && character.slot < kMaxSaveSlots);
        fuzz::Touch(character.record.data(), character.record.size());
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    const std::pair<const char*, Edition> editions[] = {{"bane", Edition::Bane}, {"dos", Edition::Dos}};
    for (const auto& [name, edition] : editions) {
        // No seed sets bit 1, so Gold is reached only when an input's flag byte is changed.
        const char flags = edition == Edition::Bane ? 1 : 0;
        const std::vector<QByteArray> party = PartyRecords(edition);
        const fixtures::SaveWorld world = fixtures::DemoWorld(edition);
        // flags is a char, so the sum puts a single byte in front of the file.
        seeds.push_back(
            MakeSeed(QString(name) + "-save", flags + (edition == Edition::Bane ? fixtures::BaneSaveFile(party, world)
                                                                                : fixtures::W7SaveFile(party, world))));
        seeds.push_back(MakeSeed(QString(name) + "-pcfile",
                                 flags + fixtures::CharacterFile(fixtures::SaveRecordSize(edition), party, {1, 0})));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    // An empty input still runs, as flags 0 with an empty file.
    const int flags = input.isEmpty() ? 0 : uint8_t(input[0]);
    const QByteArray file = input.mid(1);

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_bBane = flags & 1;
    // Wizardry VI wins when both bits are set: flags 3 gives m_bBane alone, flags 2 gives m_bGold.
    wiz.m_bGold = !wiz.m_bBane && (flags & 2);
    // Set again for each input, since one process runs many and the last may have been of another
    // edition.
    SetEditionConstants(wiz.m_bBane ? ConstantSet::Bane : ConstantSet::W7);
    InitializeSaveFileLayout();

    CheckCharacters(wiz.m_bBane ? ReadBaneSaveFile(file) : ReadSaveOrGuildFile(file));
    CheckCharacters(ReadCharacterFile(file));
    const SaveWorld world = ReadSaveWorld(file);
    // Each item accounts for 8 bytes of the file, so 80 bytes allow at most 10.
    fuzz::Check(qsizetype(world.items.size()) * 8 <= file.size());
    // An extent equal to the file size still counts as complete.
    fuzz::Check(world.complete() == (world.extent <= file.size()));
    for (int npc = 0; npc < 256; ++npc)
        world.isNpcGone(npc);
    // wiz is local, so the global must not outlive it.
    g_pWizData = nullptr;
    return 0;
}
