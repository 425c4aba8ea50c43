/*
 * Checks the tables that start-up reads from the game's program files, the search and bit-string
 * helpers, and the palette and map pictures. For the tables, a known pattern is written into
 * program files, the game is started, and the values in memory are compared with the same pattern
 * decoded independently here. The helpers are run on small buffers in memory, where the file
 * position after a call is part of the result.
 */
#include "gamedatatest.h"

#include "gamedata/editionconstants.h"
#include "gamedata/gametables.h"
#include "picturefiles.h"
#include "programfiles.h"

#include <QBuffer>
#include <QDir>

using fixtures::Edition;
using fixtures::Installation;
using fixtures::ProgramTables;

namespace {

// The skill groups are packed into one 64-bit mask, and the third and fourth start earlier in
// Bane, at 17 and 22 instead of 18 and 24.
struct TablesCase {
    const char* name;
    Edition edition;
    std::array<int, 4> groupFirsts; // the first bit of each skill group
};

class GameTablesTest : public GameDataTest, public ::testing::WithParamInterface<TablesCase> {
protected:
    // The program files must be written before start(), which is when the tables are read.
    CWizardryData& loadWithPrograms(const ProgramTables& tables)
    {
        const Installation game(gameFolder(), GetParam().edition);
        game.write();
        fixtures::WriteProgramFiles(gameFolder(), GetParam().edition, tables);
        setProfile(gameFolder());
        return start();
    }
};

// The item-skill table as the games' rule makes it from the tables.
std::array<uint8_t, 128> ExpectedItemSkills(Edition edition, const ProgramTables& tables)
{
    // Entries that no rule reaches keep the default, which is 0 for Bane and 9 for the other
    // editions.
    std::array<uint8_t, 128> skills{};
    skills.fill(edition == Edition::Bane ? 0 : 9);
    // The offsets point into the middle of a program, so only their distance from the smallest one
    // locates a record.
    const int smallest = *std::ranges::min_element(tables.recordOffsets);
    // Gold goes straight from item to type, with 14-byte records and the skill in byte 7. A type
    // whose offset lies 28 above the smallest is record 2, and its skill is byte 35. Types from 33
    // on and records from 11 on are skipped, as are items from 115 on, which keep 9.
    if (edition == Edition::Gold) {
        for (int k = 0; k < 115; ++k) {
            const int type = uint8_t(tables.goldTypes[k]);
            if (type < 33 && (tables.recordOffsets[size_t(type)] - smallest) / 14 < 11)
                skills[size_t(k)] = uint8_t(tables.skillRecords[(tables.recordOffsets[size_t(type)] - smallest) + 7]);
        }
        return skills;
    }
    // The other editions use 8-byte records with the skill in byte 3, so a distance of 24 means
    // record 3 and byte 27.
    const int records = int(tables.skillRecords.size()) / 8;
    for (int v = 0; v < 128; ++v) {
        // The value is searched for among the keys, and the place where it is first found selects
        // the offset. A value without a key keeps the default.
        const auto key = std::ranges::find(tables.keys, v);
        if (key == tables.keys.end())
            continue;
        const int record = (tables.recordOffsets[size_t(key - tables.keys.begin())] - smallest) / 8;
        // Bane's table is shifted by one: value 5 fills entry 6. Entry 0 is therefore never set,
        // and value 127 would land on 128, past the end, and is dropped.
        const int entry = edition == Edition::Bane ? v + 1 : v;
        if (record < records && entry < 128)
            skills[size_t(entry)] = uint8_t(tables.skillRecords[8 * record + 3]);
    }
    return skills;
}

} // namespace

TEST_P(GameTablesTest, EveryTableReadsToTheValuesTheProgramFilesHold)
{
    const ProgramTables tables = fixtures::PatternProgramTables(GetParam().edition);
    const CWizardryData& wiz = loadWithPrograms(tables);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(wiz.m_pSpellInfo.data()), qsizetype(wiz.m_pSpellInfo.size())),
              tables.spells);
    for (int p = 0; p < 14; ++p) {
        // Character i of group g sets bit groupFirsts[g] + i, so a '1' at position 3 of the third
        // group is bit 21 in Dos but 20 in Bane. The shifted 1 has to be 64 bits wide, as the mask
        // is.
        uint64_t skills = 0;
        for (int g = 0; g < 4; ++g)
            for (int i = 0; i < tables.skills[size_t(p)][size_t(g)].size(); ++i)
                if (tables.skills[size_t(p)][size_t(g)][i] == '1')
                    skills |= uint64_t(1) << (GetParam().groupFirsts[size_t(g)] + i);
        EXPECT_EQ(wiz.m_gameInfo.professionSkills[size_t(p)], skills) << "profession " << p;
        for (int a = 0; a < 8; ++a)
            EXPECT_EQ(wiz.m_gameInfo.professionAttributes[size_t(15 * a + p)],
                      tables.professionLetters[size_t(p)][a] - 'A');
    }
    // Both attribute tables are stored as letters counted from 'A', so 'D' is 3. Races take 16
    // entries for each attribute, professions 15.
    for (int r = 0; r < 11; ++r)
        for (int a = 0; a < 8; ++a)
            EXPECT_EQ(wiz.m_gameInfo.raceAttributes[size_t(16 * a + r)], tables.raceLetters[size_t(r)][a] - 'A');
    for (int c = 0; c < 10; ++c)
        for (int i = 0; i < 13; ++i) {
            // Base values are stored in steps of four: 'F' is 5 and reads as 20. The values by
            // level are plain digits and are not scaled.
            EXPECT_EQ(wiz.m_gameInfo.elementBase[size_t(10 * i + c)], (tables.baseLetters[size_t(c)][i] - 'A') * 4);
            EXPECT_EQ(wiz.m_gameInfo.elementLevel[size_t(10 * i + c)], tables.levelDigits[size_t(c)][i] - '0');
        }
    // Maps the 14 professions to the 10 columns of the element tables. It is the same in each
    // edition tested.
    EXPECT_EQ(wiz.m_gameInfo.professionColumns, (std::array<int32_t, 14>{0, 5, 7, 9, 1, 5, 9, 6, 1, 7, 2, 3, 8, 4}));
    EXPECT_EQ(wiz.m_abyItemSkill, ExpectedItemSkills(GetParam().edition, tables));
}

TEST_P(GameTablesTest, MissingOrShortProgramFilesLeaveTheirTablesZero)
{
    const Edition edition = GetParam().edition;
    // No program files have been written yet, so this start finds none: the spell table stays
    // empty and the item skills hold just their default.
    const CWizardryData& wiz = load(Installation(gameFolder(), edition));
    EXPECT_TRUE(wiz.m_pSpellInfo.empty());
    EXPECT_EQ(wiz.m_gameInfo.professionSkills, decltype(wiz.m_gameInfo.professionSkills){});
    EXPECT_TRUE(
        std::ranges::all_of(wiz.m_abyItemSkill, [&](uint8_t s) { return s == (edition == Edition::Bane ? 0 : 9); }));

    // Every program file cut right after its pattern, or before its tables.
    fixtures::WriteProgramFiles(gameFolder(), edition, fixtures::PatternProgramTables(edition));
    // Files with the search pattern keep it and lose what follows, so the search succeeds but the
    // reads after it hit the end. The others are set to 30000 bytes.
    for (const QString& name : QDir(gameFolder()).entryList({"*.exe", "*.ovr"})) {
        QFile file(QDir(gameFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray content = file.readAll();
        const qsizetype pattern = content.indexOf("PCFILE");
        file.resize(pattern > 0 ? pattern + 10 : 30000);
    }
    const CWizardryData& cut = start();
    EXPECT_EQ(cut.m_gameInfo.professionSkills, decltype(cut.m_gameInfo.professionSkills){});
    // An empty spell table passes as well as one filled with zeros.
    EXPECT_TRUE(std::ranges::all_of(cut.m_pSpellInfo, [](uint8_t b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Editions, GameTablesTest,
                         ::testing::Values(TablesCase{"Bane", Edition::Bane, {0, 10, 17, 22}},
                                           TablesCase{"Dos", Edition::Dos, {0, 10, 18, 24}},
                                           TablesCase{"Gold", Edition::Gold, {0, 10, 18, 24}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FindPatternInFile, FindsTheFirstPlaceAlsoRightAfterAPartialMatch)
{
    // After a failed partial match, the search must go back to the character after its first one.
    // In "xxPPCFILE.DBS" the match begun at 2 breaks off at the second P, and the real one starts
    // at 3 and ends at 13.
    const struct {
        QByteArray file;
        QByteArray pattern;
        qint64 after; // -1: not found
    } cases[] = {
        {"xxPPCFILE.DBS..PCFILE.DBS", "PCFILE.DBS", 13},
        {QByteArray("\xFF\xFF\xFF\xFF\x8B", 5), QByteArray("\xFF\xFF\xFF\x8B", 4), 5},
        {"abcabd", "abd", 6},
        {"abcab", "abd", -1},
        {"", "a", -1},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.file;
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Starting from the end shows that the search goes back to the beginning of the file by
        // itself.
        file.seek(file.size());
        EXPECT_EQ(FindPatternInFile(file, c.pattern), c.after >= 0) << c.file.toStdString();
        // Where the pattern is absent, the position is left open.
        if (c.after >= 0) {
            EXPECT_EQ(file.pos(), c.after) << c.file.toStdString();
        }
    }
}

TEST(ReadBitString, OnlyOnesSetBitsAndNoBitPast63)
{
    // The first call takes six characters from bit 2 on and skips two, which leaves the position
    // at the "11". The ones at places 0, 3 and 5 give 0b101001.
    QByteArray bytes = "1021x1.."
                       "11";
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    uint64_t set = 0;
    ReadBitString(set, 2, 6, 2, file);
    EXPECT_EQ(set, uint64_t(0b101001) << 2) << "'2' and 'x' set nothing";
    // The second character would belong to bit 64. It sets nothing but is still consumed, so the
    // position ends at 10.
    ReadBitString(set, 63, 2, 0, file);
    EXPECT_EQ(set >> 63, 1u);
    EXPECT_EQ(file.pos(), 10);
}

TEST(ReadBitString, ASkipPastTheEndStopsThereAndWhatFollowsReadsAsZeros)
{
    QByteArray bytes = "10"
                       "1";
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    uint64_t set = 0;
    // Two characters are read and the skip of five would lead to 7, but the file ends at 3. The
    // next read gets no data and leaves bit 10 clear.
    ReadBitString(set, 0, 2, 5, file);
    EXPECT_EQ(file.pos(), 3);
    ReadBitString(set, 10, 1, 0, file);
    EXPECT_EQ(set, 1u) << "the byte the skip passed over is not read as the next field";
}

class PaletteFileTest : public GameDataTest {};

TEST_F(PaletteFileTest, ThePaletteHoldsAtMost256TripletsUpToTheEndMark)
{
    Installation game(gameFolder(), Edition::Dos);
    // Of 300 triplets only 256 fit. Components are stored in six bits and multiplied by four, so
    // the last colour is 252, 248, 236.
    game.palette = fixtures::PalettePatternBytes(300);
    const CWizardryData& wiz = load(game);
    EXPECT_EQ(wiz.m_nPaletteCount, 256);
    EXPECT_EQ(wiz.m_palette[255], qRgb(255 % 64 * 4, (255 * 3 + 1) % 64 * 4, (255 * 7 + 2) % 64 * 4));

    // 0xFF in the middle byte of a triplet is enough to end the palette, and the five triplets
    // behind it are not counted.
    game.palette = fixtures::PalettePatternBytes(20) + QByteArray("\x01\xFF\x02", 3) + fixtures::PalettePatternBytes(5);
    EXPECT_EQ(load(game).m_nPaletteCount, 20);

    // Bane counts 16 colours, yet entries beyond them, such as 255, also have a set value.
    EXPECT_EQ(load(Installation(gameFolder(), Edition::Bane)).m_nPaletteCount, 16);
    EXPECT_EQ(data->m_palette[255], qRgb(0x60, 0x60, 0x80));
    EXPECT_EQ(data->m_palette[3], qRgb(0xFC, 0x54, 0xFC));
}

class MapDetailTest : public GameDataTest {};

TEST_F(MapDetailTest, OneIndexTableServesTheLoadersAndTheRenderersNumbers)
{
    CWizardryData& bane = load(Installation(gameFolder(), Edition::Bane));
    // Thirteen cell pictures, 29 details, then the features and icons of both games.
    EXPECT_EQ(bane.getMapDetailIndex(54), 13);
    // Index 42 below is the first place after the 13 cell pictures and 29 details.
    EXPECT_EQ(bane.getMapDetailIndex(19), 13 + 25);
    EXPECT_EQ(bane.getMapDetailIndex(3), 42);
    EXPECT_EQ(bane.getMapDetailIndex(32), int(bane.m_arrMapDetailLarge.size()) - 1) << "the last cell replaces it";
    EXPECT_EQ(bane.getMapDetailIndex(6), -1) << "Wizardry VII only";
    // The two numberings name the same picture four apart: entry 3 of one is 7 of the other.
    // Entries without a picture must agree too, both giving -1.
    for (int entry = 3; entry <= 54; ++entry)
        EXPECT_EQ(bane.getMapDetailIndex(entry), bane.getMapTileIndex(entry + 4));
    EXPECT_EQ(bane.m_arrMapDetailLarge.size(), bane.m_arrMapDetailSmall.size());
    EXPECT_EQ(bane.m_arrMapDetailLarge[13].size(), QSize(14, 14));
    EXPECT_EQ(bane.m_arrMapDetailSmall[0].size(), QSize(16, 16));

    Installation dos(gameFolder(), Edition::Dos);
    dos.write();
    // A map-detail picture with a single frame takes index 0 and moves what follows to start at 1.
    fixtures::WriteFile(gameFolder(), "MON14.PIC", fixtures::CodsPicBytes({fixtures::PatternFrame(16, 16, 1)}));
    CWizardryData& w7 = start();
    // This check has to come before the getters below, because the first request for a picture
    // fills the lists.
    EXPECT_TRUE(w7.m_arrMapDetailLarge.empty() && w7.m_ilItemImages.empty() && w7.m_ilMapEvents.empty())
        << "start-up leaves the pictures the main window does not show to their first use";
    EXPECT_EQ(w7.getMapDetailIndex(49), 1) << "behind the one frame of the map-detail picture";
    EXPECT_EQ(w7.getMapDetailIndex(50), 3);
    EXPECT_EQ(w7.getMapDetailIndex(3), 5);
    EXPECT_EQ(w7.getMapDetailIndex(6), 5 + 12);
    EXPECT_EQ(w7.m_arrMapDetailLarge[0].size(), QSize(16, 16)) << "scale 2 draws a Wizardry VII picture 1:1";
    EXPECT_EQ(w7.m_arrMapDetailSmall[0].size(), QSize(8, 8));
    EXPECT_EQ(w7.getItemImages().size(), 128u);
    EXPECT_EQ(w7.getMapEventIcons().size(), 66u);
}
