// The tables and shared pictures that start-up loads beside the game's data
// files: the palette, the spell and character-creation tables of the game's
// programs, the item-skill table, and the image lists and map-detail pictures.
#include "gametables.h"
#include "editionconstants.h"
#include "filefunctions.h"
#include "globals.h"
#include "littleendian.h"
#include "log.h"
#include "picdraw.h"
#include "picturefiles.h"
#include "wizardrydata.h"

#include "platform/gamefiles.h"
#include "platform/imagelist.h"
#include "resources/bitmaps.h"

#include <QBuffer>
#include <algorithm>
#include <functional>

namespace {

constexpr int kSpellRecordSize = 6;

// The result has exactly count bytes: what the file lacks is filled with zeros, so callers can
// index it without checking its size.
QByteArray ReadBytes(QIODevice& file, qint64 count)
{
    QByteArray bytes = file.read(count);
    bytes.resize(count, '\0');
    return bytes;
}

// A seek past the end would fail and leave the position where it is, so the
// next field would be read from the bytes meant to be skipped: stop at the end.
void Skip(QIODevice& file, qint64 count)
{
    file.seek(std::min(file.pos() + count, file.size()));
}

// The games' programs and overlays are below two megabytes.
constexpr qint64 kLargestProgramFile = qint64(16) << 20;

// The game file of the name in the game folder, read whole and open for reading.
bool OpenGameFile(QBuffer& file, const QString& name)
{
    // A QBuffer ignores setData while it is open, so it is closed first. This lets a caller use
    // the same buffer for a second file.
    file.close();
    const std::optional<QByteArray> bytes =
        ReadGameFile(JoinGamePath(GetWizData()->m_strWizPath, name), kLargestProgramFile);
    if (!bytes)
        return false;
    file.setData(*bytes);
    return file.open(QIODevice::ReadOnly);
}

// Letters of the file, each - 'A', into values[stride x a + index] for a < count.
void ReadLetters(QIODevice& file, uint8_t* values, int stride, int index, int count, int skip)
{
    // With stride 15 and index 3, the third letter goes to 15 * 2 + 3 = 33; a K there is stored as
    // 10.
    const QByteArray letters = ReadBytes(file, count);
    for (int a = 0; a < count; ++a)
        values[stride * a + index] = uint8_t(letters[a] - 'A');
    Skip(file, skip);
}

// Fills one column of a table with ten columns per resistance, so count must stay at 13 or less
// for the 130 values. Letters count in steps of four from A, digits stand for themselves: F gives
// 20 and 7 gives 7.
void ReadColumn(QIODevice& file, std::array<int32_t, 130>& table, int column, int count, bool letters)
{
    const QByteArray text = ReadBytes(file, count);
    for (int i = 0; i < count; ++i)
        table[size_t(10 * i + column)] = letters ? (text[i] - 'A') * 4 : text[i] - '0';
}

// Points at the edition constants instead of copying them, so a group's range is read when it is
// used, after the edition has been set.
struct SkillGroup {
    const int* first;
    const int* count;
};

const SkillGroup kSkillGroups[] = {{&g_nSkillGroup1First, &g_nSkillGroup1Count},
                                   {&g_nSkillGroup2First, &g_nSkillGroup2Count},
                                   {&g_nSkillGroup3First, &g_nSkillGroup3Count},
                                   {&g_nSkillGroup4First, &g_nSkillGroup4Count}};

// A cell of a strip cut into its square cells, or a null image past them.
QImage StripCell(const std::vector<QImage>& cells, int cell)
{
    // The cast makes a negative cell a huge number, so it gives a null image too.
    return size_t(cell) < cells.size() ? cells[size_t(cell)] : QImage();
}

} // namespace

// The search starts at the beginning of the file whatever the position was, and takes the first
// match. On success the position is just behind the pattern, so repeated searches for one pattern
// lead to the same place. An empty pattern counts as not found.
bool FindPatternInFile(QIODevice& file, QByteArrayView pattern)
{
    if (pattern.isEmpty() || !file.seek(0))
        return false;
    const QByteArray content = file.readAll();
    const qsizetype found = QByteArrayView(content).indexOf(pattern);
    return found >= 0 && file.seek(found + pattern.size());
}

// Adds to the set without clearing it, so several groups can be gathered in one value. With first
// 10, the text 0110 sets bits 11 and 12. Positions outside 0 to 63 are dropped, but their
// characters are still consumed, which keeps the reading position right for the next string.
void ReadBitString(uint64_t& set, int first, int count, int skip, QIODevice& file)
{
    const QByteArray bits = ReadBytes(file, std::max(0, count));
    for (int i = 0; i < count; ++i)
        if (bits[i] == '1' && first + i >= 0 && first + i < 64)
            set |= uint64_t(1) << (first + i);
    Skip(file, skip);
}

bool CWizardryData::loadPalette()
{
    WriteLog("entering loadPalette()...");
    if (m_bW8) {
        WriteLog("W8, do nothing. return from loadPalette()");
        return true;
    }
    // Entries that the edition does not supply stay 0, also when another game was loaded before.
    m_palette.fill(0);
    if (m_bBane) {
        WriteLog("BANE, make palette manually");
        static constexpr QRgb kBanePalette[] = {0x000000, 0xFCFCFC, 0x5454FC, 0xFC54FC, 0xFC5454, 0xFCFC54,
                                                0x54FC54, 0x54FCFC, 0x545454, 0xA8A8A8, 0x0000A8, 0xA800A8,
                                                0xA80000, 0xA85400, 0x00A800, 0x00A8A8};
        // The table holds plain colour values; the OR makes them opaque.
        std::ranges::transform(kBanePalette, m_palette.begin(), [](QRgb rgb) { return rgb | 0xFF000000; });
        // This entry lies outside the sixteen that m_nPaletteCount reports.
        m_palette[255] = qRgb(0x60, 0x60, 0x80);
        m_nPaletteCount = 16;
        WriteLog("BANE, leaving loadPalette().");
        return true;
    }
    const QString path = JoinGamePath(m_strWizPath, QStringLiteral("palette.def"));
    WriteLog("trying to open file...");
    WriteLogW(path);
    // The palette holds 256 colours: the bytes after them are not read.
    const std::optional<QByteArray> file = ReadFilePart(path, 0, 3 * qint64(m_palette.size()));
    if (!file) {
        WriteLog("failed to open file. return with error!");
        return ShowFileOpenError(16, path);
    }
    WriteLog("succeeded to open file.");
    m_nPaletteCount = 0;
    // Triplets of 6-bit values up to a byte 255; the palette holds 256 of them at the most.
    for (qsizetype at = 0; at + 3 <= file->size() && m_nPaletteCount < int(m_palette.size()); at += 3) {
        const auto red = uint8_t((*file)[at]), green = uint8_t((*file)[at + 1]), blue = uint8_t((*file)[at + 2]);
        if (red == 255 || green == 255 || blue == 255)
            break;
        // Six-bit values are scaled by four, so the largest, 63, becomes 252. The mask keeps a
        // larger value within one byte.
        m_palette[size_t(m_nPaletteCount++)] = qRgb(red * 4 & 0xFF, green * 4 & 0xFF, blue * 4 & 0xFF);
    }
    WriteLog("leaving loadPalette().");
    return true;
}

// Copies the spell table undecoded out of the game's program, kSpellRecordSize bytes for each
// spell. g_nSpellCount must be set before, as it decides how much is read.
bool CWizardryData::loadSpellInfo()
{
    if (m_bW8)
        return false;
    QBuffer file;
    if (!OpenGameFile(file, getGameExeName().mid(1)))
        return false;
    // The table's place is fixed for each edition. A file that ends before it makes the seek fail,
    // while a table cut short is filled up with zeros.
    const qint64 offset = m_bBane ? 65630 : m_bGold ? 786536 : 67456;
    if (!file.seek(offset))
        return false;
    const QByteArray records = ReadBytes(file, kSpellRecordSize * qint64(g_nSpellCount));
    m_pSpellInfo.assign(records.begin(), records.end());
    return true;
}

// Reads four tables in turn: profession skills, profession attributes, race attributes and element
// percentages. Gold is searched once and then read straight on, so each skip must be exact or
// everything after it shifts. The other editions search again before each table. A false return
// can leave the earlier tables filled.
bool CWizardryData::loadGameInfo()
{
    if (m_bW8)
        return false;
    m_gameInfo = {};
    QBuffer file;
    if (!OpenGameFile(file, m_bGold   ? QStringLiteral("wizard.exe")
                            : m_bBane ? QStringLiteral("wpcmk.ovr")
                                      : QStringLiteral("vpcmk.ovr")))
        return false;
    const QByteArrayView pcFile = m_bGold ? "PCFILE.GLD" : "PCFILE.DBS";
    // The skip counts from the end of the match: a ten-character name found at 1000 with a skip of
    // 28 puts the next read at 1038.
    const auto find = [&file](QByteArrayView pattern, int skip) {
        if (!FindPatternInFile(file, pattern))
            return false;
        Skip(file, skip);
        return true;
    };
    // The edition's counts are cut to what the fixed arrays hold: 16 races and 8 attributes, and
    // 13 resistances of ten columns.
    const int professions = std::min(g_nProfessionCount, int(m_gameInfo.professionSkills.size()));
    const int races = std::min(g_nRaceCount, 16);
    const int attributes = std::min(g_nAttributeCount, 8);
    const int elements = std::min(g_nResistanceCount, 13);

    if (!find(pcFile, m_bGold ? 74 : m_bBane ? 5 : 28))
        return false;
    // Each profession's skills as '0' and '1' characters, group by group.
    static constexpr int kGoldGroups[] = {3, 2, 1, 0};
    static constexpr int kGoldSkips[] = {2, 2, 4, 2};
    for (int p = 0; p < professions; ++p) {
        uint64_t& skills = m_gameInfo.professionSkills[size_t(p)];
        skills = 0;
        for (int g = 0; g < 4; ++g) {
            // Gold stores the groups last to first, so its first string fills the range of the
            // fourth group. The gaps between its strings differ too, hence the skip for each
            // group.
            const SkillGroup& group = kSkillGroups[m_bGold ? kGoldGroups[g] : g];
            ReadBitString(skills, *group.first, *group.count, m_bGold ? kGoldSkips[g] : 1, file);
        }
    }
    // Gold goes on from the end of the skills. For the others the new search returns to the same
    // match as before, so 485 and 570 are measured from there and not from the skills.
    if (m_bGold)
        Skip(file, 12);
    else if (!find(pcFile, m_bBane ? 485 : 570))
        return false;
    for (int p = 0; p < professions; ++p)
        ReadLetters(file, m_gameInfo.professionAttributes.data(), 15, p, attributes, m_bGold ? 4 : 1);
    if (!m_bGold && !find(pcFile, m_bBane ? 737 : 696))
        return false;
    for (int r = 0; r < races; ++r)
        ReadLetters(file, m_gameInfo.raceAttributes.data(), 16, r, attributes, m_bGold ? 4 : 1);
    // Wizardry VI keeps the percentages in a different overlay, so the buffer changes files here;
    // nothing more can be read from the first one.
    if (m_bBane) {
        file.close();
        if (!OpenGameFile(file, QStringLiteral("wpcvw.ovr")) || !find("WPORT1.T16", 5))
            return false;
    } else if (!m_bGold && !find(pcFile, 795)) {
        return false;
    }
    // Ten columns of element percentages: Gold keeps the level digits first.
    for (int column = 0; column < 10; ++column) {
        // With 13 resistances a column takes 32 bytes in Gold (1 + 13 + 3 + 13 + 2) and 30 in the
        // others (1 + 13 + 2 + 13 + 1).
        Skip(file, 1);
        if (m_bGold) {
            ReadColumn(file, m_gameInfo.elementLevel, column, elements, false);
            Skip(file, 3);
            ReadColumn(file, m_gameInfo.elementBase, column, elements, true);
            Skip(file, 2);
        } else {
            ReadColumn(file, m_gameInfo.elementBase, column, elements, true);
            Skip(file, 2);
            ReadColumn(file, m_gameInfo.elementLevel, column, elements, false);
            Skip(file, 1);
        }
    }
    // The column of each of the 14 professions in the ten just read. Some share one: professions 1
    // and 5 both use column 5. ProfessionResistanceRows looks the column up here.
    m_gameInfo.professionColumns = {0, 5, 7, 9, 1, 5, 9, 6, 1, 7, 2, 3, 8, 4};
    return true;
}

// Finds the skill of each item entry in two steps: a table leads from the entry to a record, and
// one byte of the record is the skill. The record references are turned into record numbers by
// their distance from the smallest one, which is taken as record 0.
bool CWizardryData::loadItemSkills()
{
    if (m_bW8)
        return false;
    // Entries that no record covers keep this value, and so does the whole table when the file
    // cannot be read.
    m_abyItemSkill.fill(m_bBane ? 0 : 9);
    QBuffer file;
    if (!OpenGameFile(file, m_bGold   ? getGameExeName().mid(1)
                            : m_bBane ? QStringLiteral("wpcvw.ovr")
                                      : QStringLiteral("vpcvw.ovr")))
        return false;
    if (m_bGold) {
        // The length is given because the pattern contains zero bytes, which would otherwise end
        // it early.
        if (!FindPatternInFile(file, QByteArrayView("\xFF\xFF\xE9\x9F\x00\x00\x00", 7)))
            return false;
        // Read before the next search, which moves the position away.
        const QByteArray records = ReadBytes(file, 11 * 14);
        if (!FindPatternInFile(file, QByteArrayView("\xFF\xFF\xFF\x8B\x85\x2C\xFE\xFF\xFF\x33\xC9\x8A\x88", 13)))
            return false;
        Skip(file, 11);
        const QByteArray values = ReadBytes(file, 33 * 4);
        const QByteArray types = ReadBytes(file, 128);
        std::array<int64_t, 33> record{};
        for (int i = 0; i < 33; ++i)
            record[size_t(i)] = int32_t(ReadU32(values.constData() + 4 * i));
        // Records are 14 bytes long: with a smallest value of 1000, 1028 becomes record 2. The
        // 64-bit type keeps the difference of two 32-bit values from overflowing.
        const int64_t smallest = *std::ranges::min_element(record);
        for (int64_t& r : record)
            r = (r - smallest) / 14;
        for (int k = 0; k < 115; ++k) {
            // The type byte selects one of the 33 references. A type or a record out of range
            // leaves the default in place. The skill is byte 7 of the record, so record 2 has it
            // at 14 * 2 + 7 = 35.
            const int type = uint8_t(types[k]);
            if (type < 33 && record[size_t(type)] < 11)
                m_abyItemSkill[size_t(k)] = uint8_t(records[qsizetype(14 * record[size_t(type)] + 7)]);
        }
        return true;
    }
    struct Layout {
        int records, recordsAt, keys, keysAt, offsetsAt, firstEntry;
    };
    // Wizardry VI stores each key one entry higher.
    const Layout layout = m_bBane ? Layout{9, 30389, 37, 30461, 30533, 1} : Layout{11, 30340, 44, 30434, 30520, 0};
    // A failed seek gives zeros of the full length, so the indexing below stays within the arrays.
    const auto readAt = [&file](qint64 at, qint64 count) {
        return file.seek(at) ? ReadBytes(file, count) : QByteArray(count, '\0');
    };
    const QByteArray records = readAt(layout.recordsAt, 8 * layout.records);
    const QByteArray keys = readAt(layout.keysAt, 2 * layout.keys);
    const QByteArray offsets = readAt(layout.offsetsAt, 2 * layout.keys);
    std::vector<int> recordOf(size_t(layout.keys));
    for (int i = 0; i < layout.keys; ++i)
        recordOf[size_t(i)] = int16_t(ReadU16(offsets, 2 * i));
    // Records are 8 bytes long here: with a smallest offset of 400, 424 is record 3, whose skill
    // is at 8 * 3 + 3 = 27.
    const int smallest = *std::ranges::min_element(recordOf);
    for (int& r : recordOf)
        r = (r - smallest) / 8;
    // The first key equal to v decides; the break ignores later duplicates, even if the first
    // one's record was out of range.
    for (int v = 0; v < 128; ++v)
        for (int i = 0; i < layout.keys; ++i)
            if (int16_t(ReadU16(keys, 2 * i)) == v) {
                // Key 5 fills entry 6 on Wizardry VI and entry 5 on Wizardry VII. On VI the shift
                // takes key 127 to 128, so the entry is checked against the table's size.
                const int entry = v + layout.firstEntry;
                if (recordOf[size_t(i)] < layout.records && entry < int(m_abyItemSkill.size()))
                    m_abyItemSkill[size_t(entry)] = uint8_t(records[8 * recordOf[size_t(i)] + 3]);
                break;
            }
    return true;
}

// The small and the large list are cut from the same font file and differ in the numbers passed.
// Wizardry 8 takes its item pictures from loadItemPictures instead.
void CWizardryData::UpdateNativeItemImageLists()
{
    picturesLoaded(PictureList::ItemGlyphs);
    WriteLog("calling UpdateNativeItemImageLists()...");
    if (m_bW8) {
        loadItemPictures();
        return;
    }
    if (m_bBane) {
        pichelperGetImageListFromEgaFile(QStringLiteral("wfont4.ega"), m_ilItemGlyphs, 0, 0, 2);
        pichelperGetImageListFromEgaFile(QStringLiteral("wfont4.ega"), m_ilItemGlyphsLarge, 1, 1, 3);
    } else {
        pichelperGetImageListFromFontFile(QStringLiteral("vcfont1.vga"), m_ilItemGlyphs, 1, 1, 1);
        pichelperGetImageListFromFontFile(QStringLiteral("vcfont1.vga"), m_ilItemGlyphsLarge, 1, 1, 2);
    }
}

// Two lists are built from the same pictures, one at the edition's icon size and one at 16.
// g_nStateIconSize must therefore be set before this runs.
void CWizardryData::loadCharStateImageLists()
{
    picturesLoaded(PictureList::CharStates);
    if (m_bW8) {
        loadConditionIcons();
        return;
    }
    WriteLog("calling pichelperGetCharStateImageList()...");
    pichelperGetCharStateImageList(m_ilCharStates, g_nStateIconSize);
    WriteLog("calling pichelperGetCharStateImageList()...");
    pichelperGetCharStateImageList(m_ilCharStatesLarge, 16);
}

void CWizardryData::loadFontGlyphs()
{
    picturesLoaded(PictureList::FontGlyphs);
    // Wizardry VI gets no glyphs from here, and m_ilFontGlyphs is left as it was.
    if (m_bBane)
        return;
    WriteLog("calling pichelperGetImageListFromFontFile()...");
    pichelperGetImageListFromFontFile(QStringLiteral("vcfont2.vga"), m_ilFontGlyphs, 0, 0, 2);
}

bool CWizardryData::loadItemImageList()
{
    picturesLoaded(PictureList::ItemImages);
    WriteLog("calling loadItemImageList()...");
    // Cleared before the edition test, so pictures of an earlier game do not stay behind when
    // Wizardry 8 is loaded.
    m_ilItemImages.clear();
    if (m_bW8)
        return false;
    m_ilItemImages = BitmapResourceCells(131, 26, 26, kImageListMask);
    return !m_ilItemImages.empty();
}

bool CWizardryData::loadMapEventsImageList()
{
    picturesLoaded(PictureList::MapEvents);
    WriteLog("calling loadMapEventsImageList()...");
    m_ilMapEvents.clear();
    if (m_bW8)
        return false;
    // Unlike the item pictures, these cells are cut with black as the colour argument.
    m_ilMapEvents = BitmapResourceCells(249, 16, 16, qRgb(0, 0, 0));
    return !m_ilMapEvents.empty();
}

// Fills two parallel arrays, large and small, where one index means the same picture in both.
// m_mapTileIndex leads from an entry number to that index, and -1 means the entry has no picture.
// The order of the appends decides the indices.
bool CWizardryData::loadMapDetailBitmaps()
{
    picturesLoaded(PictureList::MapDetails);
    WriteLog("calling loadMapDetailBitmaps()...");
    m_arrMapDetailLarge.clear();
    m_arrMapDetailSmall.clear();
    m_mapTileIndex.fill(-1);
    if (m_bW8)
        return false;
    // Cuts cell k of a large and a small strip into the two arrays; the index
    // it gets there is what a named entry stores.
    struct Strips {
        std::vector<QImage> large;
        std::vector<QImage> small;
    };
    const auto append = [this](const Strips& strips, int cell, int entry) {
        const QImage large = StripCell(strips.large, cell);
        const QImage small = StripCell(strips.small, cell);
        // A cell missing from either strip is left out of both arrays, so they keep the same
        // length. Later cells then move down, which is why the index is stored and not calculated
        // from the cell.
        if (large.isNull() || small.isNull())
            return;
        // Entries are stored four places up, so entry 54 is in slot 58. The size before the push
        // is the index the picture is about to get.
        if (entry >= 0)
            m_mapTileIndex[size_t(entry + 4)] = int(m_arrMapDetailLarge.size());
        m_arrMapDetailLarge.push_back(large);
        m_arrMapDetailSmall.push_back(small);
    };
    if (m_bBane) {
        const Strips cells{BitmapResourceSquares(252, 32), BitmapResourceSquares(251, 16)};
        for (int cell = 0; cell <= 12; ++cell)
            append(cells, cell, -1);
        const Strips details{BitmapResourceSquares(254, 14), BitmapResourceSquares(253, 7)};
        static constexpr std::pair<int, int> kNamed[] = {{0, 54}, {1, 53},  {2, 51},  {3, 52},  {4, 13}, {5, 14},
                                                         {9, 15}, {13, 16}, {17, 17}, {21, 18}, {25, 19}};
        for (int cell = 0; cell <= 28; ++cell) {
            // Cell 9 is found as entry 15, while cell 10 is not in the list and is appended
            // without an entry.
            const auto named = std::ranges::find(kNamed, cell, &std::pair<int, int>::first);
            append(details, cell, named != std::end(kNamed) ? named->second : -1);
        }
    } else {
        std::vector<QImage> large;
        std::vector<QImage> small;
        pichelperGetMonsterPicFrames(14, large, 2, 0, 0, qRgb(0, 0, 0));
        pichelperGetMonsterPicFrames(14, small, 1, 0, 0, qRgb(0, 0, 0));
        // Only frames present in both sizes are taken, to keep the arrays parallel. They come
        // first and have no entry, so the walls are numbered after them.
        for (size_t i = 0; i < std::min(large.size(), small.size()); ++i) {
            m_arrMapDetailLarge.push_back(large[i]);
            m_arrMapDetailSmall.push_back(small[i]);
        }
        const Strips walls{BitmapResourceSquares(246, 32), BitmapResourceSquares(247, 16)};
        for (int cell = 0; cell <= 3; ++cell)
            append(walls, cell, cell == 0 ? 49 : cell == 2 ? 50 : -1);
    }
    // The features and event icons of both games, some of them in a second
    // drawing for Gold; the rows marked W7 only are Wizardry VII's.
    struct Detail {
        int entry;
        int cell;
        int goldCell;
        bool w7Only;
    };
    // The second number is the usual cell and the third the one for Gold: the row with 5 and 6
    // takes cell 5 in plain Wizardry VII and cell 6 in Gold.
    std::vector<Detail> details{{3, 0, 0, false},   {-1, 1, 1, false},   {-1, 2, 2, false},   {-1, 3, 3, false},
                                {4, 4, 4, false},   {-1, 5, 6, false},   {-1, 7, 8, false},   {-1, 9, 9, false},
                                {5, 10, 10, false}, {-1, 11, 12, false}, {-1, 13, 14, false}, {-1, 15, 15, false},
                                {6, 16, 16, true},  {-1, 17, 18, true},  {-1, 19, 20, true},  {-1, 21, 21, true},
                                {7, 22, 22, true},  {-1, 23, 24, true},  {-1, 25, 26, true},  {-1, 27, 27, true},
                                {8, 28, 28, true},  {-1, 29, 29, true},  {-1, 30, 30, true},  {-1, 31, 31, true},
                                {9, 32, 32, true},  {10, 33, 33, true},  {11, 34, 34, false}, {12, 35, 35, false}};
    // Entries 21 to 43 take cells 36 to 58. After seven cells without an entry, entries 44 to 47
    // take cells 66 to 69.
    for (int k = 0; k <= 22; ++k)
        details.push_back({21 + k, 36 + k, 36 + k, false});
    for (int cell = 59; cell <= 65; ++cell)
        details.push_back({-1, cell, cell, false});
    for (int k = 0; k <= 3; ++k)
        details.push_back({44 + k, 66 + k, 66 + k, false});
    const Strips strips{BitmapResourceSquares(155, 14), BitmapResourceSquares(245, 7)};
    for (const Detail& detail : details)
        if (!(detail.w7Only && m_bBane))
            append(strips, m_bGold && !m_bBane ? detail.goldCell : detail.cell, detail.entry);
    // The loop has already given entry 32 cell 47 (k = 11). This append must follow it: it
    // overwrites the index, so on Wizardry VI the entry leads to cell 70, while the earlier
    // picture stays in the arrays.
    if (m_bBane)
        append(strips, 70, 32);
    return true;
}

// Loads a list on demand: its bit in m_pendingPictures says that loading is still due, and a clear
// bit returns at once. The loaders' results are dropped here. A new PictureList value needs its
// own case, or no loader runs for it.
void CWizardryData::usePictures(PictureList list)
{
    if (!m_pendingPictures.test(size_t(list)))
        return;
    switch (list) {
    case PictureList::CharStates:
        loadCharStateImageLists();
        break;
    case PictureList::ItemGlyphs:
        UpdateNativeItemImageLists();
        break;
    case PictureList::FontGlyphs:
        loadFontGlyphs();
        break;
    case PictureList::ItemImages:
        loadItemImageList();
        break;
    case PictureList::MapEvents:
        loadMapEventsImageList();
        break;
    case PictureList::MapDetails:
        loadMapDetailBitmaps();
        break;
    }
}
