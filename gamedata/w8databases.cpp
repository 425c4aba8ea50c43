// Wizardry 8 databases, the description files, the game's string table and
// the names of its resource files; growing and resizing database images.
#include "w8databases.h"
#include "editionconstants.h"
#include "filefunctions.h"
#include "itemformat.h"
#include "launchers.h"
#include "littleendian.h"
#include "log.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

bool HasNameTable(const QString& name)
{
    return name == kItemTablesDbs || name == kEncounterTablesDbs;
}

// The spell and missile tables count their rows twice: allocated and read.
bool HasTwoCounts(const QString& name)
{
    return name == kSpellTablesDbs || name == kMissileTablesDbs;
}

// Where the count of the records the game reads stands; the name table's length is known to fit.
size_t CountOffset(const QString& name, const std::vector<uint8_t>& image)
{
    if (HasTwoCounts(name))
        return kRowCountOffset;
    return HasNameTable(name) ? NameTableRecordsOffset(image) - 4 : 0;
}

bool FixedRecordsFit(const std::vector<uint8_t>& image, int count, int base, int size)
{
    return uint64_t(base) + uint64_t(count) * uint64_t(size) <= image.size();
}


// A kind of record of variable size: its least size, the bytes that tell its
// size (read within the least size) and its size (read within those).
struct VariableRecord {
    int smallest;
    uint64_t (*head)(const uint8_t*);
    uint64_t (*size)(const uint8_t*);
};

uint64_t EncounterTableHeadSize(const uint8_t*)
{
    return kEncounterTableBaseSize;
}

const VariableRecord kNpcRecord{kNpcRecordBaseSize, GetNpcRecordHeadSize, GetNpcRecordSize};
const VariableRecord kEncounterTable{kEncounterTableBaseSize, EncounterTableHeadSize, GetEncounterTableSize};

// Walks count records of variable size from start; false when one leaves the image.
bool VariableRecordsFit(const std::vector<uint8_t>& image, uint64_t start, int count, const VariableRecord& kind)
{
    for (int i = 0; i < count; ++i) {
        if (start + kind.smallest > image.size())
            return false;
        const uint8_t* record = image.data() + start;
        if (start + kind.head(record) > image.size())
            return false;
        start += kind.size(record);
    }
    return start <= image.size();
}

// Records of one size at fixed places, as the getters read them.
struct FixedRecords {
    int base;
    int size;
};

struct DatabaseFile {
    QLatin1StringView name;
    std::vector<uint8_t> CWizardryData::*image;
    int* count;
    int* size;  // null: the size is not kept
    // The least derived size that holds the fields the program reads; null: any.
    int (*smallest)();
    // Records of one size at fixed places; their size is kept, not derived.
    std::optional<FixedRecords> fixed;
    // Whether the records of variable size lie inside the image; null when
    // they follow from the size.
    bool (*recordsFit)(const std::vector<uint8_t>& image, int count);
};

const DatabaseFile kDatabases[] = {
    {kItemsDbs, &CWizardryData::m_pW8Items, &g_nItemCount, &g_nItemSize, W8ItemRecordExtent, {}, nullptr},
    {kSpellTablesDbs, &CWizardryData::m_pW8SpellTables, &g_nSpellCount, nullptr, nullptr,
     FixedRecords{kSpellTableBase, kSpellTableRecordSize}, nullptr},
    {kMonstersDbs, &CWizardryData::m_pW8Monsters, &g_nMonsterCount, &g_nMonsterSize, W8MonsterRecordExtent, {},
     nullptr},
    {kItemTablesDbs, &CWizardryData::m_pW8Loot, &g_nLootCount, &g_nLootSize, [] { return kW8LootNameLength; }, {},
     nullptr},
    {kMissileTablesDbs, &CWizardryData::m_pW8Missiles, &g_nMissileCount, &g_nMissileSize, nullptr,
     FixedRecords{kMissileBase, kMissileRecordSize}, nullptr},
    {kFactDbs, &CWizardryData::m_pW8Facts, &g_nFactCount, &g_nFactSize, nullptr,
     FixedRecords{kFactBase, kFactRecordSize}, nullptr},
    {kLevelsDbs, &CWizardryData::m_pW8Levels, &g_nW8LevelCount, nullptr, nullptr, {}, nullptr},
    {kNpcDbs, &CWizardryData::m_pW8Npcs, &g_nNpcCount, nullptr, nullptr, {},
     [](const std::vector<uint8_t>& image, int count) {
         return VariableRecordsFit(image, 4, count, kNpcRecord);
     }},
    {kEncounterTablesDbs, &CWizardryData::m_pW8EncounterTables, &g_nEncounterTableCount, nullptr, nullptr, {},
     [](const std::vector<uint8_t>& image, int count) {
         return VariableRecordsFit(image, CountOffset(kEncounterTablesDbs, image) + 4, count, kEncounterTable);
     }},
};

// A wide text of at most units 16-bit units, up to its terminator.
QString WideText(const uint8_t* bytes, size_t units, char16_t (*decode)(char16_t) = nullptr)
{
    QString text;
    for (size_t i = 0; i < units; ++i) {
        char16_t unit = char16_t(ReadU16(bytes + 2 * i));
        if (decode)
            unit = decode(unit);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

// The string table stores each unit as 0x9696 minus the character.
char16_t Obfuscated(char16_t unit)
{
    return char16_t(0x9696 - unit);
}

// The texts of a description file, or nothing when its tables leave the file.
std::optional<QStringList> ReadDescriptionFile(const std::vector<uint8_t>& file)
{
    const uint64_t size = file.size();
    if (size < 8)
        return std::nullopt;
    const uint64_t count = ReadU32(file.data() + size - 8);
    if (4 * count > size - 8)
        return std::nullopt;
    const uint64_t table = size - 8 - 4 * count;
    QStringList texts;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t record = ReadU32(file.data() + table + 4 * i);
        if (record + 12 > size)
            return std::nullopt;
        // The length counts 16-bit units, the terminator included.
        const uint64_t units = ReadU32(file.data() + record + 8);
        if (record + 12 + 2 * units > size)
            return std::nullopt;
        texts.append(WideText(file.data() + record + 12, units));
    }
    return texts;
}

QByteArray DescriptionFileBytes(const QStringList& texts)
{
    QByteArray file("\x01\0\0\0\0", 5);
    std::vector<uint32_t> offsets;
    for (const QString& text : texts) {
        offsets.push_back(uint32_t(file.size()));
        AppendU32(file, 1);
        AppendU32(file, 0xFFFFFF00);
        AppendU32(file, text.isEmpty() ? 0 : uint32_t(text.size() + 1));
        if (text.isEmpty())
            continue;
        for (const QChar character : text)
            AppendU16(file, character.unicode());
        AppendU16(file, 0);
    }
    for (const uint32_t offset : offsets)
        AppendU32(file, offset);
    AppendU32(file, uint32_t(texts.size()));
    AppendU32(file, 0);
    return file;
}

// The strings of "strings\\stringdata.dat", or nothing when a record leaves the file.
std::optional<QStringList> ReadStringData(const std::vector<uint8_t>& file)
{
    const uint64_t size = file.size();
    if (size < 4)
        return std::nullopt;
    const uint32_t count = ReadU32(file.data());
    QStringList strings;
    uint64_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 4 > size)
            return std::nullopt;
        const uint64_t length = ReadU32(file.data() + at);
        if (at + 4 + length > size)
            return std::nullopt;
        strings.append(WideText(file.data() + at + 4, length / 2, Obfuscated));
        at += 4 + length;
    }
    return strings;
}

QByteArray StringDataBytes(const QStringList& strings)
{
    QByteArray file;
    AppendU32(file, uint32_t(strings.size()));
    for (const QString& text : strings) {
        AppendU32(file, uint32_t(2 * text.size() + 2));
        for (const QChar character : text)
            AppendU16(file, Obfuscated(character.unicode()));
        AppendU16(file, Obfuscated(0));
    }
    return file;
}

// The data archive's resource folders: prefix, extension and name set.
struct ResourceFolder {
    QLatin1StringView prefix;
    QLatin1StringView extension;
    std::set<QString> CWizardryData::*names;
};

const ResourceFolder kResourceFolders[] = {
    {QLatin1StringView("items\\"), QLatin1StringView(".sti"), &CWizardryData::m_setItemPictures},
    {QLatin1StringView("items3d\\"), QLatin1StringView(".itm"), &CWizardryData::m_setItemModels},
    {QLatin1StringView("spells\\sounds\\"), QLatin1StringView(".wav"), &CWizardryData::m_setSpellSounds},
    {QLatin1StringView("missiles\\sounds\\"), QLatin1StringView(".wav"), &CWizardryData::m_setMissileSounds},
    {QLatin1StringView("spells\\"), QLatin1StringView(".mls"), &CWizardryData::m_setSpellFiles},
    {QLatin1StringView("missiles\\"), QLatin1StringView(".mls"), &CWizardryData::m_setMissileFiles},
    {QLatin1StringView("npc scripts\\"), QLatin1StringView(".nsf"), &CWizardryData::m_setNpcScripts},
};

// Makes room for a record that changes its size; the bytes behind it move.
void ResizeRecord(std::vector<uint8_t>& image, size_t offset, size_t oldSize, size_t newSize)
{
    const auto end = image.begin() + std::ptrdiff_t(offset + oldSize);
    if (newSize > oldSize)
        image.insert(end, newSize - oldSize, 0);
    else
        image.erase(image.begin() + std::ptrdiff_t(offset + newSize), end);
}

}  // namespace

size_t NameTableRecordsOffset(const std::vector<uint8_t>& image)
{
    return 8 + size_t(kNameTableBlockSize) * ReadU32(image.data());
}

bool HasNpcTrades(const uint8_t* record)
{
    constexpr int kTradesAbsentFlag = 157;
    return ReadU16(record) > 1 && record[kTradesAbsentFlag] == 0;
}

uint64_t GetNpcRecordHeadSize(const uint8_t* record)
{
    return HasNpcTrades(record) ? kNpcTradeCountOffset + 4 : kNpcRecordBaseSize;
}

uint64_t GetNpcRecordSize(const uint8_t* record)
{
    if (!HasNpcTrades(record))
        return kNpcRecordBaseSize;
    return kNpcTradeCountOffset + 4 + kNpcTradeEntrySize * uint64_t(ReadU32(record + kNpcTradeCountOffset));
}

uint64_t GetEncounterTableSize(const uint8_t* table)
{
    return kEncounterTableBaseSize + 69 * uint64_t(table[kEncounterEntryCountOffset]);
}

void CWizardryData::reportDamagedFile(const QString& shownName)
{
    WriteLog("\tThe file is damaged and was not loaded:");
    WriteLogW(shownName);
    AppMessageBox(FormatText(QStringLiteral("The game file %s is damaged and was not loaded."), shownName),
                  MB_ICONERROR);
}

std::vector<uint8_t> CWizardryData::loadDatabase(const QString& name, int& count, int& size)
{
    count = size = 0;
    std::vector<uint8_t> image;
    SlfEntry* entry = readArchiveFile(name, image);
    if (!entry)
        return {};
    const bool tableFits = !HasNameTable(name) || (image.size() >= 4 && CountOffset(name, image) + 4 <= image.size());
    const uint64_t countOffset = tableFits ? CountOffset(name, image) : 0;
    const uint32_t records = countOffset + 4 <= image.size() ? ReadU32(image.data() + countOffset) : 0;
    const uint64_t bytes = image.size() - std::min<uint64_t>(image.size(), countOffset + 4);
    // A record of no bytes means a count the file cannot hold.
    if (!tableFits || image.size() < countOffset + 4 || records > INT_MAX || (records > 0 && bytes / records == 0)) {
        reportDamagedFile(describeArchiveFile(name));
        return {};
    }
    entry->recordCount = int(records);
    count = int(records);
    size = records > 0 ? int(bytes / records) : 0;
    WriteLog("\tDatabase loaded successfully.");
    return image;
}

void CWizardryData::loadW8Databases()
{
    for (const DatabaseFile& file : kDatabases) {
        std::vector<uint8_t>& image = this->*file.image;
        int size = 0;
        image = loadDatabase(file.name, *file.count, size);
        if (file.fixed)
            size = image.empty() ? 0 : file.fixed->size;
        const bool tooSmall = file.smallest && *file.count > 0 && size < file.smallest();
        const bool fixedFit = !file.fixed || FixedRecordsFit(image, *file.count, file.fixed->base, file.fixed->size);
        if (!image.empty() && (tooSmall || !fixedFit || (file.recordsFit && !file.recordsFit(image, *file.count)))) {
            reportDamagedFile(describeArchiveFile(file.name));
            image.clear();
            *file.count = size = 0;
        }
        if (file.size)
            *file.size = size;
    }
}

void CWizardryData::loadStringDatabase(const QString& name, QStringList& strings)
{
    std::vector<uint8_t> file;
    if (!readArchiveFile(name, file))
        return;
    if (const std::optional<QStringList> texts = ReadDescriptionFile(file))
        strings += *texts;
    else
        reportDamagedFile(describeArchiveFile(name));
}

bool CWizardryData::saveStringDatabase(const QString& name, const QStringList& strings)
{
    return writeLooseFile(name, DescriptionFileBytes(strings), QStringLiteral("Succeffully modified: %s\r\n"));
}

void CWizardryData::loadStringData(const QString& name, QStringList& strings)
{
    std::vector<uint8_t> file;
    if (!readArchiveFile(name, file))
        return;
    if (const std::optional<QStringList> texts = ReadStringData(file))
        strings += *texts;
    else
        reportDamagedFile(describeArchiveFile(name));
}

bool CWizardryData::saveStringData(const QString& name, const QStringList& strings)
{
    return writeLooseFile(name, StringDataBytes(strings), QStringLiteral("Succeffully modified: %s\r\n"));
}

void CWizardryData::loadW8StringFiles()
{
    loadStringDatabase(kItemDescDbs, m_arrItemDescriptions);
    loadStringDatabase(kSpellDescDbs, m_arrSpellDescriptions);
    loadStringData(kStringData, m_arrW8Strings);
}

namespace {

// The image of a picture name in any case, -1 for none.
int PictureIndex(const std::map<QString, int>& pictures, const QString& name)
{
    const auto found = pictures.find(LowerCaseAscii(name));
    return found != pictures.end() ? found->second : -1;
}

}  // namespace

int CWizardryData::findItemPicture(const uint8_t* item) const
{
    return PictureIndex(m_mapPictureIndex, GetItemIconNameW8(item));
}

int CWizardryData::findItemPictureByFile(const QString& fileName) const
{
    return PictureIndex(m_mapPictureIndex, fileName.first(std::max<qsizetype>(fileName.size() - 4, 0)));
}

QString CWizardryData::getItemPictureName(int index) const
{
    const auto found = m_mapPictureName.find(index);
    return found != m_mapPictureName.end() ? found->second : QString();
}

void CWizardryData::loadMonsterFileNames()
{
    for (const auto& [name, entry] : m_mapMonstersSlf) {
        if (name.endsWith(QLatin1StringView(".mls")))
            m_setMonsterFiles.insert(name.chopped(4));
        else if (name.endsWith(QLatin1StringView(".msf")))
            m_setMonsterScripts.insert(name.chopped(4).mid(8));  // the archive's "scripts\\" folder
    }
    scanLooseFiles(kMonstersSlf, {}, QStringLiteral(".mls"), m_setMonsterFiles);
    scanLooseFiles(kMonstersSlf, QStringLiteral("scripts\\"), QStringLiteral(".msf"), m_setMonsterScripts);
}

void CWizardryData::loadResourceNames()
{
    for (const auto& entry : m_mapDataSlf) {
        const QString& name = entry.first;
        const auto folder = std::ranges::find_if(kResourceFolders, [&name](const ResourceFolder& f) {
            return name.startsWith(f.prefix) && name.endsWith(f.extension);
        });
        if (folder != std::end(kResourceFolders))
            (this->*folder->names).insert(name.mid(folder->prefix.size()).chopped(4));
    }
    for (const ResourceFolder& folder : kResourceFolders)
        scanLooseFiles(kDataSlf, folder.prefix, folder.extension, this->*folder.names);
}

void CWizardryData::addResourceName(int kind, const QString& name)
{
    switch (kind) {
    case 8:
        m_setMonsterFiles.insert(name);
        break;
    case 9:
        m_setMonsterScripts.insert(name);
        break;
    case 10:
        m_setSpellFiles.insert(name);
        break;
    case 11:
        m_setMissileFiles.insert(name);
        break;
    default:
        break;
    }
}

int CWizardryData::growDatabase(const QString& name, std::vector<uint8_t>& image, int recordSize, int& count,
                                std::optional<size_t> end)
{
    SlfEntry* entry = m_bW8 ? lookupArchiveEntry(name) : nullptr;
    const size_t at = end.value_or(image.size());
    if (!entry || image.empty() || recordSize <= 0 || at > image.size())
        return -1;
    image.insert(image.begin() + std::ptrdiff_t(at), size_t(recordSize), 0);
    entry->length = int(image.size());
    ++entry->recordCount;
    ++count;
    const auto raise = [&image](size_t offset) { WriteU32(image.data() + offset, ReadU32(image.data() + offset) + 1); };
    raise(CountOffset(name, image));
    // The game allocates no more rows than the first count says.
    if (HasTwoCounts(name))
        raise(kAllocatedRowsOffset);
    return count - 1;
}

int CWizardryData::growItemTable()
{
    return growDatabase(kItemsDbs, m_pW8Items, g_nItemSize, g_nItemCount);
}

int CWizardryData::growMonsterTable()
{
    return growDatabase(kMonstersDbs, m_pW8Monsters, g_nMonsterSize, g_nMonsterCount);
}

int CWizardryData::growLootTable()
{
    return growDatabase(kItemTablesDbs, m_pW8Loot, g_nLootSize, g_nLootCount);
}

size_t CWizardryData::encounterTablesEnd()
{
    if (g_nEncounterTableCount == 0)
        return NameTableRecordsOffset(m_pW8EncounterTables);
    const uint8_t* last = getEncounterTable(g_nEncounterTableCount - 1);
    return size_t(last - m_pW8EncounterTables.data()) + GetEncounterTableSize(last);
}

size_t CWizardryData::npcRecordsEnd()
{
    if (g_nNpcCount == 0)
        return 4;
    const uint8_t* last = getNpcRecord(g_nNpcCount - 1);
    return size_t(last - m_pW8Npcs.data()) + GetNpcRecordSize(last);
}

int CWizardryData::growEncounterTables(int recordSize)
{
    // After the last table, where the getter finds it, ahead of any bytes the file has behind its tables.
    return growDatabase(kEncounterTablesDbs, m_pW8EncounterTables, recordSize, g_nEncounterTableCount,
                        m_pW8EncounterTables.empty() ? 0 : encounterTablesEnd());
}

// New fixed-size records follow the last record, ahead of any bytes the file has behind its records.
int CWizardryData::growFactTable()
{
    return growDatabase(kFactDbs, m_pW8Facts, kFactRecordSize, g_nFactCount,
                        kFactBase + size_t(g_nFactCount) * kFactRecordSize);
}

int CWizardryData::growMissileTable()
{
    return growDatabase(kMissileTablesDbs, m_pW8Missiles, kMissileRecordSize, g_nMissileCount,
                        kMissileBase + size_t(g_nMissileCount) * kMissileRecordSize);
}

bool CWizardryData::replaceEncounterTable(int n, const uint8_t* table)
{
    SlfEntry* entry = lookupArchiveEntry(kEncounterTablesDbs);
    const uint8_t* old = getEncounterTable(n);
    if (!entry || !old)
        return false;
    const size_t offset = size_t(old - m_pW8EncounterTables.data());
    const size_t newSize = GetEncounterTableSize(table);
    ResizeRecord(m_pW8EncounterTables, offset, GetEncounterTableSize(old), newSize);
    entry->length = int(m_pW8EncounterTables.size());
    std::copy_n(table, newSize, m_pW8EncounterTables.begin() + std::ptrdiff_t(offset));
    markModified(GameFile::EncounterTables);
    return true;
}

void CWizardryData::updateNpcRecord(int n, const uint8_t* record)
{
    const uint8_t* old = getNpcRecord(n);
    if (!old)
        return;
    const size_t oldSize = GetNpcRecordSize(old);
    const size_t newSize = GetNpcRecordSize(record);
    const size_t offset = size_t(old - m_pW8Npcs.data());
    if (newSize != oldSize) {
        SlfEntry* entry = lookupArchiveEntry(kNpcDbs);
        if (!entry) {
            AppMessageBox(QStringLiteral("Failed to update NPC database. Changes will not be saved."), MB_ICONERROR);
            return;
        }
        ResizeRecord(m_pW8Npcs, offset, oldSize, newSize);
        entry->length = int(m_pW8Npcs.size());
    }
    std::copy_n(record, newSize, m_pW8Npcs.begin() + std::ptrdiff_t(offset));
    markModified(GameFile::Npcs);
}

uint8_t* CWizardryData::addNpc(int n, const QByteArray& scriptName)
{
    SlfEntry* entry = lookupArchiveEntry(kNpcDbs);
    const uint8_t* source = getNpcRecord(n);
    // NPC numbers are 8-bit: a 257th NPC could never be reached.
    if (!entry || !source || g_nNpcCount >= 256) {
        AppMessageBox(QStringLiteral("Failed to update NPC database. NPC cannot be added."), MB_ICONERROR);
        return nullptr;
    }
    const size_t size = GetNpcRecordSize(source);
    const std::vector<uint8_t> copy(source, source + size);
    const char* oldText = reinterpret_cast<const char*>(copy.data()) + kNpcScriptOffset;
    const QByteArray oldScript(oldText, qsizetype(qstrnlen(oldText, uint(size - kNpcScriptOffset))));
    const size_t end = npcRecordsEnd();
    m_pW8Npcs.insert(m_pW8Npcs.begin() + std::ptrdiff_t(end), copy.begin(), copy.end());
    entry->length = int(m_pW8Npcs.size());
    ++entry->recordCount;
    ++g_nNpcCount;
    WriteU32(m_pW8Npcs.data(), ReadU32(m_pW8Npcs.data()) + 1);

    uint8_t* record = m_pW8Npcs.data() + end;
    WriteU32(record + kNpcNumberOffset, uint32_t(g_nNpcCount - 1));
    WriteWideText(record + kNpcNameOffset, u"NewBornNPCName");
    if (ReadU16(record + kNpcShortNameOffset) != 0)
        WriteWideText(record + kNpcShortNameOffset, u"NewBorn");
    if (ReadU16(record + kNpcLongNameOffset) != 0)
        WriteWideText(record + kNpcLongNameOffset, u"NewBornRPCName");
    const QByteArray script = scriptName.left(qsizetype(size) - kNpcScriptOffset - 1) + '\0';
    std::copy(script.begin(), script.end(), record + kNpcScriptOffset);
    CopyNpcScripts(oldScript, scriptName);
    markModified(GameFile::Npcs);
    return record;
}
