// Wizardry 8 databases, the description files, the game's string table and
// the names of its resource files; growing and resizing database images.
#include "w8databases.h"
#include "editionconstants.h"
#include "filefunctions.h"
#include "itemformat.h"
#include "launchers.h"
#include "littleendian.h"
#include "log.h"
#include "npcrecord.h"
#include "recordkinds.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace {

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

// What is checked of a database as it is loaded, and where its record size goes.
struct DatabaseFile {
    QLatin1StringView name;
    int* size; // null: the size is not kept
    // The least derived size that holds the fields the program reads; null: any.
    int (*smallest)();
    // Records of one size at fixed places; their size is kept, not derived.
    std::optional<FixedRecords> fixed;
    // Records of variable size, walked from where the records begin.
    const VariableRecord* variable;
};

const DatabaseFile kDatabases[] = {
    {kItemsDbs, &g_nItemSize, W8ItemRecordExtent, {}, nullptr},
    {kSpellTablesDbs, nullptr, nullptr, FixedRecords{kSpellTableBase, kSpellTableRecordSize}, nullptr},
    {kMonstersDbs, &g_nMonsterSize, W8MonsterRecordExtent, {}, nullptr},
    {kItemTablesDbs, &g_nLootSize, [] { return kW8LootNameLength; }, {}, nullptr},
    {kMissileTablesDbs, &g_nMissileSize, nullptr, FixedRecords{kMissileBase, kMissileRecordSize}, nullptr},
    {kFactDbs, &g_nFactSize, nullptr, FixedRecords{kFactBase, kFactRecordSize}, nullptr},
    {kLevelsDbs, nullptr, nullptr, {}, nullptr},
    {kNpcDbs, nullptr, nullptr, {}, &kNpcRecord},
    {kEncounterTablesDbs, nullptr, nullptr, {}, &kEncounterTable},
};

// Whether the count records of the database lie inside its image.
bool RecordsFit(const DatabaseFile& file, const std::vector<uint8_t>& image, size_t start, int count, int size)
{
    if (file.smallest && count > 0 && size < file.smallest())
        return false;
    if (file.fixed && !FixedRecordsFit(image, count, file.fixed->base, file.fixed->size))
        return false;
    return !file.variable || VariableRecordsFit(image, start, count, *file.variable);
}

constexpr char16_t AsStored(char16_t unit)
{
    return unit;
}

// The units before the first stored as the terminator, looked at four at a
// time. Both codes are their own inverse: the terminator is stored as Decode(0).
template <char16_t (*Decode)(char16_t)> size_t WideTextLength(const uint8_t* bytes, size_t units)
{
    constexpr uint64_t kLowBits = 0x0001000100010001;
    constexpr uint64_t kHighBits = 0x8000800080008000;
    const uint16_t terminator = Decode(0);
    size_t length = 0;
    for (; length + 4 <= units; length += 4) {
        uint64_t block = 0;
        std::memcpy(&block, bytes + 2 * length, sizeof block);
        block ^= kLowBits * terminator;
        if ((block - kLowBits) & ~block & kHighBits)
            break; // a unit of these four is the terminator
    }
    while (length < units && ReadU16(bytes + 2 * length) != terminator)
        ++length;
    return length;
}

// A wide text of at most units 16-bit units, up to its terminator, built in
// one piece: its length found first, then decoded straight into a text of that
// length in a pass the compiler can widen, as the string table holds tens of
// thousands of texts.
template <char16_t (*Decode)(char16_t) = AsStored> QString WideText(const uint8_t* bytes, size_t units)
{
    const size_t length = WideTextLength<Decode>(bytes, units);
    QString text(qsizetype(length), Qt::Uninitialized);
    auto* characters = reinterpret_cast<char16_t*>(text.data());
    for (size_t i = 0; i < length; ++i)
        characters[i] = Decode(ReadU16(bytes + 2 * i));
    return text;
}

// The string table stores each unit as 0x9696 minus the character.
constexpr char16_t Obfuscated(char16_t unit)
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
    texts.reserve(qsizetype(count));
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
    qsizetype size = file.size() + 8 + 4 * texts.size();
    for (const QString& text : texts)
        size += 12 + 2 * (text.size() + 1);
    file.reserve(size);
    std::vector<uint32_t> offsets;
    for (const QString& text : texts) {
        offsets.push_back(uint32_t(file.size()));
        AppendU32(file, 1);
        AppendU32(file, 0xFFFFFF00);
        AppendU32(file, text.isEmpty() ? 0 : uint32_t(text.size() + 1));
        if (!text.isEmpty())
            AppendWideText(file, text);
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
    strings.reserve(qsizetype(std::min<uint64_t>(count, (size - 4) / 4))); // each record holds its length
    uint64_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 4 > size)
            return std::nullopt;
        const uint64_t length = ReadU32(file.data() + at);
        if (at + 4 + length > size)
            return std::nullopt;
        strings.append(WideText<Obfuscated>(file.data() + at + 4, length / 2));
        at += 4 + length;
    }
    return strings;
}

QByteArray StringDataBytes(const QStringList& strings)
{
    qsizetype size = 4;
    for (const QString& text : strings)
        size += 4 + 2 * (text.size() + 1);
    QByteArray file;
    file.reserve(size);
    AppendU32(file, uint32_t(strings.size()));
    for (const QString& text : strings) {
        AppendU32(file, uint32_t(2 * text.size() + 2));
        AppendWideText(file, text, Obfuscated);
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

} // namespace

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
    return kEncounterTableBaseSize + kEncounterEntrySize * uint64_t(table[kEncounterEntryCountOffset]);
}

void CWizardryData::reportMissingFiles(const QStringList& names)
{
    if (names.isEmpty())
        return;
    WriteLog("\tThese files were found neither loose nor in an archive and were not loaded:");
    QStringList shown;
    for (const QString& name : names) {
        WriteLogW(name);
        shown << ArchiveNameShown(name);
    }
    const QString text =
        shown.size() == 1
            ? FormatText(QStringLiteral("The game file %s was found neither in the game folder nor in its archives "
                                        "and was not loaded."),
                         shown[0])
            : QStringLiteral("These game files were found neither in the game folder nor in its archives and were "
                             "not loaded:\n\n") +
                  shown.join('\n');
    AppMessageBox(text, MB_ICONERROR);
}

std::array<W8Database*, 9> CWizardryData::w8Databases()
{
    return {&m_w8Items, &m_w8SpellTables, &m_w8Monsters, &m_w8Loot,           &m_w8Missiles,
            &m_w8Facts, &m_w8Levels,      &m_w8Npcs,     &m_w8EncounterTables};
}

W8Database* CWizardryData::findW8Database(QLatin1StringView name)
{
    for (W8Database* database : w8Databases())
        if (database->name() == name)
            return database;
    return nullptr;
}

const W8Database* CWizardryData::getW8Database(QLatin1StringView name) const
{
    return const_cast<CWizardryData*>(this)->findW8Database(name);
}

int CWizardryData::loadDatabase(W8Database& database, QStringList& missing)
{
    database.clear();
    std::vector<uint8_t> image;
    SlfEntry* entry = readArchiveFile(database.name(), image);
    if (!entry) {
        missing << database.name();
        return 0;
    }
    const auto file = std::ranges::find(kDatabases, database.name(), &DatabaseFile::name);
    // The name table's length is read before the count is looked for.
    const bool headFits = image.size() >= 4 && database.countOffset(image) + 4 <= image.size();
    const uint64_t start = headFits ? database.countOffset(image) + 4 : 0;
    const uint32_t records = headFits ? ReadU32(image.data() + start - 4) : 0;
    const uint64_t bytes = image.size() - start;
    // A record of no bytes means a count the file cannot hold.
    if (!headFits || records > INT_MAX || (records > 0 && bytes / records == 0)) {
        reportDamagedFile(describeArchiveFile(database.name()));
        return 0;
    }
    const int size = file->fixed ? file->fixed->size : records > 0 ? int(bytes / records) : 0;
    if (!RecordsFit(*file, image, start, int(records), size)) {
        reportDamagedFile(describeArchiveFile(database.name()));
        return 0;
    }
    database.adopt(std::move(image), int(records), entry);
    WriteLog("\tDatabase loaded successfully.");
    return size;
}

void CWizardryData::loadW8Databases()
{
    QStringList missing;
    for (const DatabaseFile& file : kDatabases) {
        const int size = loadDatabase(*findW8Database(file.name), missing);
        if (file.size)
            *file.size = size;
    }
    reportMissingFiles(missing);
}

// A kind of Wizardry 8 string file: its strings from its bytes (nothing when
// the file is damaged), and its bytes from the strings.
struct W8StringCodec {
    std::optional<QStringList> (*read)(const std::vector<uint8_t>& file);
    QByteArray (*write)(const QStringList& strings);
};

namespace {

constexpr W8StringCodec kDescriptionCodec{ReadDescriptionFile, DescriptionFileBytes};
constexpr W8StringCodec kStringDataCodec{ReadStringData, StringDataBytes};

} // namespace

bool CWizardryData::loadStrings(const QString& name, QStringList& strings, const W8StringCodec& codec,
                                QStringList& missing)
{
    std::vector<uint8_t> file;
    if (!readArchiveFile(name, file)) {
        missing << name;
        return false;
    }
    std::optional<QStringList> texts = codec.read(file);
    if (!texts) {
        reportDamagedFile(describeArchiveFile(name));
        return false;
    }
    strings += std::move(*texts);
    return true;
}

bool CWizardryData::saveStrings(const QString& name, const QStringList& strings, const W8StringCodec& codec)
{
    return writeLooseFile(name, codec.write(strings), QStringLiteral("Succeffully modified: %s\r\n"));
}

void CWizardryData::loadStringDatabase(const QString& name, QStringList& strings)
{
    QStringList missing;
    loadStrings(name, strings, kDescriptionCodec, missing);
}

bool CWizardryData::saveStringDatabase(const QString& name, const QStringList& strings)
{
    return saveStrings(name, strings, kDescriptionCodec);
}

void CWizardryData::loadStringData(const QString& name, QStringList& strings)
{
    QStringList missing;
    loadStrings(name, strings, kStringDataCodec, missing);
}

bool CWizardryData::saveStringData(const QString& name, const QStringList& strings)
{
    return saveStrings(name, strings, kStringDataCodec);
}

void CWizardryData::loadW8StringFiles()
{
    const FolderHold hold;
    QStringList missing;
    m_bItemDescriptionsRead = loadStrings(kItemDescDbs, m_arrItemDescriptions, kDescriptionCodec, missing);
    m_bSpellDescriptionsRead = loadStrings(kSpellDescDbs, m_arrSpellDescriptions, kDescriptionCodec, missing);
    m_bW8StringsRead = loadStrings(kStringData, m_arrW8Strings, kStringDataCodec, missing);
    reportMissingFiles(missing);
}

bool CWizardryData::isW8FileLoaded(GameFile file) const
{
    switch (file) {
    case GameFile::ItemDescriptions:
        return m_bItemDescriptionsRead;
    case GameFile::SpellDescriptions:
        return m_bSpellDescriptionsRead;
    case GameFile::Strings:
        return m_bW8StringsRead;
    default:
        // Each level file keeps what it read.
        return file == GameFile::Locations || (getW8Database(file) && getW8Database(file)->isLoaded());
    }
}

const W8Database* CWizardryData::getW8Database(GameFile file) const
{
    switch (file) {
    case GameFile::Items:
        return &m_w8Items;
    case GameFile::Monsters:
        return &m_w8Monsters;
    case GameFile::Loot:
        return &m_w8Loot;
    case GameFile::Npcs:
        return &m_w8Npcs;
    case GameFile::EncounterTables:
        return &m_w8EncounterTables;
    case GameFile::SpellTables:
        return &m_w8SpellTables;
    case GameFile::Missiles:
        return &m_w8Missiles;
    case GameFile::Facts:
        return &m_w8Facts;
    default:
        return nullptr;
    }
}

namespace {

// The image of a picture name in any case, -1 for none.
int PictureIndex(const std::map<QString, int>& pictures, const QString& name)
{
    const auto found = pictures.find(LowerCaseAscii(name));
    return found != pictures.end() ? found->second : -1;
}

} // namespace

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
            m_setMonsterScripts.insert(name.chopped(4).mid(8)); // the archive's "scripts\\" folder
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
    if (std::set<QString>* names = RecordNameSet(kind))
        names->insert(name);
}

int CWizardryData::growDatabase(W8Database& database, int recordSize, size_t end)
{
    if (!m_bW8 || recordSize <= 0)
        return -1;
    return database.insertRecord(end, size_t(recordSize));
}

// New records of fixed size follow the last record, ahead of any bytes the file has behind its records.
int CWizardryData::growItemTable()
{
    return growDatabase(m_w8Items, g_nItemSize, m_w8Items.recordsOffset() + size_t(g_nItemCount) * g_nItemSize);
}

int CWizardryData::growMonsterTable()
{
    return growDatabase(m_w8Monsters, g_nMonsterSize,
                        m_w8Monsters.recordsOffset() + size_t(g_nMonsterCount) * g_nMonsterSize);
}

int CWizardryData::growLootTable()
{
    return growDatabase(m_w8Loot, g_nLootSize, m_w8Loot.recordsOffset() + size_t(g_nLootCount) * g_nLootSize);
}

int CWizardryData::growFactTable()
{
    return growDatabase(m_w8Facts, kFactRecordSize, kFactBase + size_t(g_nFactCount) * kFactRecordSize);
}

int CWizardryData::growMissileTable()
{
    return growDatabase(m_w8Missiles, kMissileRecordSize, kMissileBase + size_t(g_nMissileCount) * kMissileRecordSize);
}

size_t CWizardryData::encounterTablesEnd()
{
    if (g_nEncounterTableCount == 0)
        return m_w8EncounterTables.recordsOffset();
    const uint8_t* last = getEncounterTable(g_nEncounterTableCount - 1);
    return size_t(last - m_w8EncounterTables.image().data()) + GetEncounterTableSize(last);
}

size_t CWizardryData::npcRecordsEnd()
{
    if (g_nNpcCount == 0)
        return m_w8Npcs.recordsOffset();
    const uint8_t* last = getNpcRecord(g_nNpcCount - 1);
    return size_t(last - m_w8Npcs.image().data()) + GetNpcRecordSize(last);
}

// After the last table, where the getter finds it, ahead of any bytes the file has behind its tables.
int CWizardryData::growEncounterTables(int recordSize)
{
    return m_w8EncounterTables.isLoaded() ? growDatabase(m_w8EncounterTables, recordSize, encounterTablesEnd()) : -1;
}

bool CWizardryData::replaceEncounterTable(int n, const uint8_t* table)
{
    const uint8_t* old = getEncounterTable(n);
    if (!old)
        return false;
    const size_t offset = size_t(old - m_w8EncounterTables.image().data());
    const size_t newSize = GetEncounterTableSize(table);
    if (!m_w8EncounterTables.resizeRecord(offset, GetEncounterTableSize(old), newSize))
        return false;
    std::copy_n(table, newSize, m_w8EncounterTables.bytesAt(offset, newSize));
    markModified(GameFile::EncounterTables);
    return true;
}

bool CWizardryData::updateNpcRecord(int n, const uint8_t* record)
{
    const uint8_t* old = getNpcRecord(n);
    if (!old)
        return false;
    const size_t newSize = GetNpcRecordSize(record);
    const size_t offset = size_t(old - m_w8Npcs.image().data());
    if (!m_w8Npcs.resizeRecord(offset, GetNpcRecordSize(old), newSize))
        return false;
    std::copy_n(record, newSize, m_w8Npcs.bytesAt(offset, newSize));
    markModified(GameFile::Npcs);
    return true;
}

uint8_t* CWizardryData::addNpc(int n, const QByteArray& scriptName)
{
    const uint8_t* source = getNpcRecord(n);
    // NPC numbers are 8-bit: a 257th NPC could never be reached.
    if (!source || g_nNpcCount >= 256) {
        AppMessageBox(QStringLiteral("Failed to update NPC database. NPC cannot be added."), MB_ICONERROR);
        return nullptr;
    }
    const size_t size = GetNpcRecordSize(source);
    const std::vector<uint8_t> copy(source, source + size);
    const QByteArray oldScript = GetNpcScriptName(copy.data());
    const size_t end = npcRecordsEnd();
    const int added = m_w8Npcs.insertRecord(end, size);
    uint8_t* record = m_w8Npcs.bytesAt(end, size);
    std::copy(copy.begin(), copy.end(), record);
    WriteField(record, NpcLayout::npcId, added);
    WriteWideText(record + NpcLayout::name.offset, u"NewBornNPCName");
    if (ReadU16(record + NpcLayout::shortName.offset) != 0)
        WriteWideText(record + NpcLayout::shortName.offset, u"NewBorn");
    if (ReadU16(record + NpcLayout::longName.offset) != 0)
        WriteWideText(record + NpcLayout::longName.offset, u"NewBornRPCName");
    // The base name is cut to its field, and the scripts are copied under the name kept.
    const QByteArray script = scriptName.left(NpcLayout::scriptName.length - 1);
    std::copy(script.begin(), script.end(), record + NpcLayout::scriptName.offset);
    record[NpcLayout::scriptName.offset + script.size()] = 0;
    CopyNpcScripts(oldScript, script);
    markModified(GameFile::Npcs);
    return record;
}
