// Wizardry 8 NPC scripts: the .nsf file held as its bytes, read block by
// block and edited in place, the search of all scripts for an item or a fact,
// and the copy of an NPC's scripts to a new base name.
#include "npcscript.h"
#include "npcscriptvocabulary.h"

#include "gamedata/codepage.h"
#include "gamedata/editionconstants.h"
#include "gamedata/filefunctions.h"
#include "gamedata/globals.h"
#include "gamedata/launchers.h"
#include "gamedata/littleendian.h"
#include "gamedata/log.h"
#include "gamedata/npcrecord.h"
#include "gamedata/slf.h"
#include "gamedata/wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "platform/waitcursor.h"

#include <optional>

namespace {

// The file: 4 bytes kept, the 16-bit block count, a 32-bit value that is not 0
// when a name follows the header, 4 bytes kept; then the name (a 16-bit
// length and its bytes), the blocks back to back and whatever follows them.
constexpr qsizetype kHeaderSize = 14;
constexpr qsizetype kBlockCountOffset = 4;
constexpr qsizetype kHeaderNameFlagOffset = 6;

// A block: a copy of the phrase count that the game does not read, the
// phrase value (not 0 when the block has its phrase count at 12 and its
// phrases), the command value, the 16-bit command count and a byte kept.
constexpr qsizetype kPhraseCountCopyOffset = 0;
constexpr qsizetype kPhraseValueOffset = 1;
constexpr qsizetype kCommandValueOffset = 5;
constexpr qsizetype kCommandCountOffset = 9;
constexpr qsizetype kBlockHeadSize = 12;
constexpr qsizetype kPhraseCountOffset = 12;

// A command: type, id, flag, param, condition count and value; then each
// condition: two values, and when the second is not 0 a 16-bit length and
// that many 8-bit characters. A phrase: a 16-bit length and UTF-16 units.
constexpr qsizetype kCommandHeadSize = 18;
constexpr qsizetype kConditionHeadSize = 8;

// The largest counts and lengths the game reads; its phrase buffer holds 2000
// units, the terminator it writes after the text included.
constexpr int kMaxPhrases = 0xFF;
constexpr int kMaxCommands = 0xFFFF;
constexpr int kMaxConditions = 0xFF;
constexpr int kMaxPhraseLength = 1999;
constexpr int kMaxConditionText = 0x7FFF;
// What a value becomes when its first phrase, command or condition arrives.
constexpr int32_t kPresentValue = 100;

int16_t ReadI16(const uint8_t* bytes)
{
    return int16_t(ReadU16(bytes));
}

// Reads forward through the file and never past its end.
class Cursor {
public:
    Cursor(const std::vector<uint8_t>& data, qsizetype at) : m_data(data), m_at(at) {}

    qsizetype at() const { return m_at; }
    // The next bytes, or null when fewer are left.
    const uint8_t* take(qsizetype count)
    {
        if (count < 0 || m_at > qsizetype(m_data.size()) - count)
            return nullptr;
        const uint8_t* bytes = m_data.data() + m_at;
        m_at += count;
        return bytes;
    }
    // A 16-bit length and its items of the given size; null when the length
    // is negative or they run past the end.
    const uint8_t* takeCounted(qsizetype itemSize, int16_t& length)
    {
        const uint8_t* prefix = take(2);
        if (!prefix)
            return nullptr;
        length = ReadI16(prefix);
        return length < 0 ? nullptr : take(length * itemSize);
    }

private:
    const std::vector<uint8_t>& m_data;
    qsizetype m_at;
};

// What makes a file unreadable, and where.
struct Damage {
    QString what;
    qsizetype offset;
};

std::optional<NpcScriptCondition> ParseCondition(Cursor& cursor)
{
    const uint8_t* head = cursor.take(kConditionHeadSize);
    if (!head)
        return std::nullopt;
    NpcScriptCondition condition{ReadI32(head), ReadI32(head + 4), {}};
    if (condition.value2 != 0) {
        int16_t length = 0;
        const uint8_t* text = cursor.takeCounted(1, length);
        if (!text)
            return std::nullopt;
        condition.text = AnsiToString(reinterpret_cast<const char*>(text), length);
    }
    return condition;
}

std::optional<NpcScriptCommand> ParseCommand(Cursor& cursor)
{
    const uint8_t* head = cursor.take(kCommandHeadSize);
    if (!head)
        return std::nullopt;
    NpcScriptCommand command{
        head[0], ReadI32(head + 1), ReadI32(head + 5), ReadI32(head + 9), head[13], ReadI32(head + 14), {}};
    for (int i = 0; i < command.conditionCount; ++i) {
        std::optional<NpcScriptCondition> condition = ParseCondition(cursor);
        if (!condition)
            return std::nullopt;
        command.conditions.push_back(std::move(*condition));
    }
    return command;
}

// The block at start, or what is damaged in it.
std::optional<NpcScriptBlock> ParseBlock(const std::vector<uint8_t>& data, qsizetype start, Damage& damage)
{
    Cursor cursor(data, start);
    const uint8_t* head = cursor.take(kBlockHeadSize);
    if (!head) {
        damage = {QStringLiteral("its head runs past the end of the file"), start};
        return std::nullopt;
    }
    NpcScriptBlock block;
    int phraseCount = 0;
    if (ReadI32(head + kPhraseValueOffset) != 0) {
        const uint8_t* count = cursor.take(1);
        if (!count) {
            damage = {QStringLiteral("its phrase count runs past the end of the file"), cursor.at()};
            return std::nullopt;
        }
        phraseCount = *count;
    }
    for (int i = 0; i < phraseCount; ++i) {
        block.phraseAt.push_back(cursor.at());
        int16_t length = 0;
        const uint8_t* units = cursor.takeCounted(2, length);
        if (!units) {
            damage = {FormatText(QStringLiteral("phrase %i runs past the end of the file"), i), block.phraseAt.back()};
            return std::nullopt;
        }
        QString phrase(length, Qt::Uninitialized);
        for (int unit = 0; unit < length; ++unit)
            phrase[unit] = QChar(ReadU16(units + 2 * unit));
        block.phrases.append(phrase);
    }
    block.commandsAt = cursor.at();
    const int commandCount = ReadU16(head + kCommandCountOffset);
    for (int i = 0; i < commandCount; ++i) {
        block.commandAt.push_back(cursor.at());
        std::optional<NpcScriptCommand> command = ParseCommand(cursor);
        if (!command) {
            damage = {FormatText(QStringLiteral("command %i runs past the end of the file"), i),
                      block.commandAt.back()};
            return std::nullopt;
        }
        block.commands.push_back(std::move(*command));
    }
    block.end = cursor.at();
    return block;
}

QByteArray I32Bytes(int32_t value)
{
    QByteArray bytes;
    AppendU32(bytes, uint32_t(value));
    return bytes;
}

// A command as the file holds it, with the rules the game relies on: a
// condition has a text exactly when its second value is not 0, and a command
// has a value exactly when it has conditions. The command takes the values
// written. Nothing when a count or length does not fit its field.
std::optional<QByteArray> CommandBytes(NpcScriptCommand& command)
{
    if (command.conditions.size() > kMaxConditions)
        return std::nullopt;
    command.conditionCount = uint8_t(command.conditions.size());
    if (command.conditions.empty())
        command.value = 0;
    else if (command.value == 0)
        command.value = kPresentValue;
    QByteArray bytes(1, char(command.type));
    bytes += I32Bytes(command.id) + I32Bytes(command.flag) + I32Bytes(command.param);
    bytes += char(command.conditionCount);
    bytes += I32Bytes(command.value);
    for (NpcScriptCondition& condition : command.conditions) {
        const QByteArray text = StringToAnsi(condition.text);
        if (text.size() > kMaxConditionText)
            return std::nullopt;
        if (text.isEmpty())
            condition.value2 = 0;
        else if (condition.value2 == 0)
            condition.value2 = kPresentValue;
        bytes += I32Bytes(condition.value1) + I32Bytes(condition.value2);
        if (!text.isEmpty()) {
            AppendU16(bytes, uint16_t(text.size()));
            bytes += text;
        }
    }
    return bytes;
}

QByteArray PhraseBytes(const QString& text)
{
    QByteArray bytes;
    AppendU16(bytes, uint16_t(text.size()));
    for (const QChar unit : text)
        AppendU16(bytes, unit.unicode());
    return bytes;
}

const QString kPrefixes[] = {QStringLiteral("npc_"), QStringLiteral("rpc_"), QStringLiteral("voc_")};

// A base name comes from the game data: one with a folder in it could lead a
// read or write anywhere.
bool IsSafeBaseName(const QString& baseName)
{
    return !baseName.contains('\\') && !baseName.contains('/') && !baseName.contains(QStringLiteral(".."));
}

NpcScriptWindows* g_pNpcScriptWindows = nullptr;

} // namespace

void SetNpcScriptWindows(NpcScriptWindows* windows)
{
    g_pNpcScriptWindows = windows;
}

void CNpcScript::buildNames(const QString& baseName)
{
    m_strBaseName = baseName;
    const QString& prefix = m_nKind >= 0 && m_nKind < 3 ? kPrefixes[m_nKind] : kPrefixes[0];
    m_strFileName = (prefix + baseName).toLower();
    m_strArchivePath = QStringLiteral("npc scripts\\") + m_strFileName + QStringLiteral(".nsf");
}

void CNpcScript::clear()
{
    m_data.clear();
    m_strBaseName.clear();
    m_strFileName.clear();
    m_strArchivePath.clear();
    m_strRefusal.clear();
    m_bChanged = false;
    m_block = {};
}

bool CNpcScript::load(const QString& baseName, int kind)
{
    clear();
    m_nKind = kind;
    buildNames(baseName);
    if (!IsSafeBaseName(baseName)) {
        m_strRefusal =
            FormatText(QStringLiteral("The script name \"%s\" holds a folder; its scripts are not read."), baseName);
        WriteLogW(m_strRefusal);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!GetWizData()->readArchiveFile(m_strArchivePath, bytes, kDataSlf))
        return false;
    return setData(std::move(bytes));
}

bool CNpcScript::loadByFileName(const QString& fileName)
{
    int kind = kNpcScriptNpc;
    for (int i = 0; i < 3; ++i)
        if (fileName.startsWith(kPrefixes[i]))
            kind = i;
    return load(fileName.mid(4), kind);
}

bool CNpcScript::setData(std::vector<uint8_t> bytes)
{
    m_data = std::move(bytes);
    m_strRefusal.clear();
    std::optional<Damage> damage;
    if (m_data.size() < size_t(kHeaderSize)) {
        damage = Damage{QStringLiteral("the header runs past the end of the file"), 0};
    } else if (ReadI32(m_data.data() + kHeaderNameFlagOffset) != 0) {
        Cursor cursor(m_data, kHeaderSize);
        int16_t length = 0;
        if (!cursor.takeCounted(1, length))
            damage = Damage{QStringLiteral("the script's name runs past the end of the file"), kHeaderSize};
    }
    qsizetype at = damage ? 0 : firstBlock();
    for (int n = 0; !damage && n < getBlockCount(); ++n) {
        Damage found;
        const std::optional<NpcScriptBlock> block = ParseBlock(m_data, at, found);
        if (block)
            at = block->end;
        else
            damage = Damage{FormatText(QStringLiteral("block %i: %s"), n, found.what), found.offset};
    }
    if (damage) {
        m_strRefusal = FormatText(QStringLiteral("The NPC script %s is damaged and cannot be read: %s (at byte %i)."),
                                  ArchiveNameShown(m_strArchivePath), damage->what, int(damage->offset));
        WriteLogW(m_strRefusal);
        m_data.clear();
    }
    m_block = {};
    resetCache();
    return !damage;
}

void CNpcScript::setBaseName(const QString& baseName)
{
    buildNames(baseName);
}

qsizetype CNpcScript::firstBlock() const
{
    if (ReadI32(m_data.data() + kHeaderNameFlagOffset) == 0)
        return kHeaderSize;
    return kHeaderSize + 2 + ReadI16(m_data.data() + kHeaderSize);
}

void CNpcScript::resetCache()
{
    m_nCachedBlock = 0;
    m_nCachedPos = m_data.empty() ? 0 : firstBlock();
}

int CNpcScript::getBlockCount() const
{
    return m_data.empty() ? 0 : ReadU16(m_data.data() + kBlockCountOffset);
}

const uint8_t* CNpcScript::getBlock(int n)
{
    if (n < 0 || n >= getBlockCount())
        return nullptr;
    if (n < m_nCachedBlock)
        resetCache();
    Damage damage;
    for (;;) {
        std::optional<NpcScriptBlock> block = ParseBlock(m_data, m_nCachedPos, damage);
        if (!block)
            return nullptr;
        m_block = std::move(*block);
        if (m_nCachedBlock == n)
            return m_data.data() + m_nCachedPos;
        m_nCachedPos = m_block.end;
        ++m_nCachedBlock;
    }
}

void CNpcScript::insertBytes(qsizetype at, const QByteArray& bytes)
{
    m_data.insert(m_data.begin() + at, bytes.begin(), bytes.end());
}

void CNpcScript::removeBytes(qsizetype from, qsizetype to)
{
    m_data.erase(m_data.begin() + from, m_data.begin() + to);
}

void CNpcScript::edited()
{
    m_bChanged = true;
    // The edited block starts where it did; its lists are read again.
    Damage damage;
    if (std::optional<NpcScriptBlock> block = ParseBlock(m_data, m_nCachedPos, damage))
        m_block = std::move(*block);
}

bool CNpcScript::insertCommand(int n, int k, NpcScriptCommand& command)
{
    if (!getBlock(n))
        return false;
    const int count = int(m_block.commands.size());
    if (k < -1 || k >= count || count >= kMaxCommands)
        return false;
    const std::optional<QByteArray> bytes = CommandBytes(command);
    if (!bytes)
        return false;
    uint8_t* block = m_data.data() + m_nCachedPos;
    if (ReadI32(block + kCommandValueOffset) == 0)
        WriteU32(block + kCommandValueOffset, kPresentValue);
    WriteU16(block + kCommandCountOffset, uint16_t(count + 1));
    insertBytes(k + 1 < count ? m_block.commandAt[size_t(k + 1)] : m_block.end, *bytes);
    edited();
    return true;
}

bool CNpcScript::deleteCommand(int n, int k, bool resetWhenEmpty)
{
    if (!getBlock(n))
        return false;
    const int count = int(m_block.commands.size());
    if (k < 0 || k >= count)
        return false;
    uint8_t* block = m_data.data() + m_nCachedPos;
    WriteU16(block + kCommandCountOffset, uint16_t(count - 1));
    if (resetWhenEmpty && count == 1)
        WriteU32(block + kCommandValueOffset, 0);
    removeBytes(m_block.commandAt[size_t(k)], k + 1 < count ? m_block.commandAt[size_t(k + 1)] : m_block.end);
    edited();
    return true;
}

bool CNpcScript::insertPhrase(int n, int k, const QString& text)
{
    if (!getBlock(n))
        return false;
    const int count = int(m_block.phrases.size());
    if (k < -1 || k >= count || count >= kMaxPhrases || text.size() > kMaxPhraseLength)
        return false;
    uint8_t* block = m_data.data() + m_nCachedPos;
    QByteArray bytes = PhraseBytes(text);
    qsizetype at = k + 1 < count ? m_block.phraseAt[size_t(k + 1)] : m_block.commandsAt;
    // The phrase count is there exactly when the phrase value is not 0.
    if (ReadI32(block + kPhraseValueOffset) == 0) {
        WriteU32(block + kPhraseValueOffset, kPresentValue);
        bytes.prepend('\0');
        at = m_nCachedPos + kPhraseCountOffset;
    }
    insertBytes(at, bytes);
    block = m_data.data() + m_nCachedPos;
    block[kPhraseCountOffset] = block[kPhraseCountCopyOffset] = uint8_t(count + 1);
    edited();
    return true;
}

bool CNpcScript::deletePhrase(int n, int k, bool resetWhenEmpty)
{
    if (!getBlock(n))
        return false;
    const int count = int(m_block.phrases.size());
    if (k < 0 || k >= count)
        return false;
    uint8_t* block = m_data.data() + m_nCachedPos;
    qsizetype from = m_block.phraseAt[size_t(k)];
    const qsizetype to = k + 1 < count ? m_block.phraseAt[size_t(k + 1)] : m_block.commandsAt;
    block[kPhraseCountCopyOffset] = uint8_t(count - 1);
    if (count == 1 && resetWhenEmpty) {
        // The phrase count goes with the last phrase, and the value that announces it.
        WriteU32(block + kPhraseValueOffset, 0);
        from = m_nCachedPos + kPhraseCountOffset;
    } else {
        block[kPhraseCountOffset] = uint8_t(count - 1);
    }
    removeBytes(from, to);
    edited();
    return true;
}

bool CNpcScript::runCommandDialog(NpcScriptWindows::Mode mode, NpcScriptCommand& command) const
{
    const int dialog = GetNpcCommandDialog(command.type);
    return g_pNpcScriptWindows && g_pNpcScriptWindows->editCommand(dialog, mode, command, getBlockCount(), m_nKind);
}

NpcScriptCommand CNpcScript::addCommand(int n, int k, int type)
{
    NpcScriptCommand command;
    command.type = uint8_t(type);
    const int dialog = GetNpcCommandDialog(type);
    if (dialog < 0) {
        AppMessageBox(QStringLiteral("Addition of commands of selected type is not implemented."), MB_ICONERROR);
        return {};
    }
    switch (type) {
    case 1:
    case 2:
    case 3:
        command.flag = 1;
        break;
    case 6:
        command.flag = 1;
        command.param = 1;
        break;
    case 22:
        command.conditions.push_back({0, 0, GetFactionName(0)});
        break;
    case 13:
    case 21: {
        // The NPC named by default: the first recruitable one, or NPC 0.
        const uint8_t* npc = type == 13 ? FindFirstRpc() : GetWizData()->getNpcRecord(0);
        if (!npc)
            return {};
        const QString prefix = type == 13 ? kPrefixes[kNpcScriptRpc] : kPrefixes[kNpcScriptNpc];
        command.conditions.push_back({0, 0, prefix + AnsiToString(GetNpcScriptName(npc).constData())});
        break;
    }
    case 25:
    case 26:
    case 27:
    case 28:
        command.conditions.push_back({});
        break;
    default:
        break;
    }
    if (dialog > 0 && !runCommandDialog(NpcScriptWindows::Mode::Add, command))
        return {};
    if (!insertCommand(n, k, command)) {
        AppMessageBox(QStringLiteral("Failed to add the command."), MB_ICONERROR);
        return {};
    }
    return command;
}

NpcScriptCommand CNpcScript::modifyCommand(int n, int k)
{
    if (!getBlock(n) || k < 0 || k >= int(m_block.commands.size()))
        return {};
    NpcScriptCommand command = m_block.commands[size_t(k)];
    const int dialog = GetNpcCommandDialog(command.type);
    if (dialog == 0) {
        AppMessageBox(QStringLiteral("Commands of this type cannot be modified because of absence of any parameters."),
                      MB_ICONINFORMATION);
        return {};
    }
    if (dialog < 0) {
        AppMessageBox(QStringLiteral("Modification of commands of selected type is not implemented."), MB_ICONERROR);
        return {};
    }
    if (!runCommandDialog(NpcScriptWindows::Mode::Modify, command))
        return {};
    // The edited command goes in behind the old one before that is removed, so
    // a command that cannot be written leaves the old one where it was.
    if (!insertCommand(n, k, command) || !deleteCommand(n, k, false))
        return {};
    return command;
}

QString CNpcScript::addQuote(int n, int k)
{
    QString text;
    if (!g_pNpcScriptWindows || !g_pNpcScriptWindows->editQuote(text))
        return {};
    return insertPhrase(n, k, text) ? text : QString();
}

QString CNpcScript::modifyQuote(int n, int k)
{
    if (!getBlock(n) || k < 0 || k >= m_block.phrases.size())
        return {};
    QString text = m_block.phrases[k];
    if (!g_pNpcScriptWindows || !g_pNpcScriptWindows->editQuote(text))
        return {};
    // A phrase the game could not hold is refused before the old one goes.
    if (text.size() > kMaxPhraseLength || !deletePhrase(n, k, false) || !insertPhrase(n, k - 1, text))
        return {};
    return text;
}

QString CNpcScript::getLooseFilePath() const
{
    if (!IsSafeBaseName(m_strBaseName))
        return {};
    return GetWizData()->getLooseFilePath(kDataSlf, m_strArchivePath, true);
}

bool CNpcScript::save()
{
    const QString path = getLooseFilePath();
    if (m_data.empty() || path.isEmpty())
        return false;
    // Scripts usually live only in the archive: their loose folder is made on the first save.
    CreatePathFolders(path, nullptr);
    const QByteArray bytes(reinterpret_cast<const char*>(m_data.data()), qsizetype(m_data.size()));
    switch (WriteWholeFile(path, bytes)) {
    case WriteResult::Ok:
        m_bChanged = false;
        return true;
    case WriteResult::WriteFailed:
        m_bChanged = true;
        return false;
    case WriteResult::CannotOpen:
        return false;
    }
    return false;
}

QString CNpcScript::getQuoteSoundPath(int quote, int variant) const
{
    if (!IsSafeBaseName(m_strBaseName))
        return {};
    const QString suffix = variant > 0 ? QString(QChar('a' + variant - 1)) : QString();
    return FormatText(QStringLiteral("%s%s\\%s_%.3d%s.mp3"),
                      m_nKind == kNpcScriptRpc ? QStringLiteral("pcs\\") : QStringLiteral("npcs\\"), m_strFileName,
                      m_strFileName, quote, suffix);
}

void FindEntityInNpcScripts(const uint8_t* npc, int entityId, int kind, std::vector<NpcScriptHit>& hits)
{
    constexpr int kItems = 0, kFacts = 7;
    if (kind != kItems && kind != kFacts)
        return;
    NpcScriptHit hit;
    hit.npcLabel = GetNpcLabel(npc);
    hit.npcId = ReadField(npc, NpcLayout::npcId);
    const QString baseName = AnsiToString(GetNpcScriptName(npc).constData());
    auto found = [&](int id) { return entityId == -1 || id == entityId; };
    CNpcScript script;
    for (int scriptKind = kNpcScriptNpc; scriptKind <= kNpcScriptVoc; ++scriptKind) {
        if (!script.load(baseName, scriptKind))
            continue;
        hit.scriptKind = scriptKind;
        for (int n = 0; n < script.getBlockCount() && script.getBlock(n); ++n) {
            hit.block = n;
            for (const NpcScriptCommand& command : script.commands()) {
                hit.commandType = command.type;
                auto add = [&](int id) {
                    hit.entityId = id;
                    hits.push_back(hit);
                };
                const bool itemCommand =
                    command.type == 9 || command.type == 10 || command.type == 11 || command.type == 15;
                if (kind == kItems ? itemCommand : command.type == 7) {
                    if (found(command.id))
                        add(command.id);
                } else if (kind == kFacts && command.type == 3) {
                    // Fact tests come in pairs, behind the name of a script when the count is odd.
                    const std::vector<NpcScriptCondition>& tests = command.conditions;
                    for (size_t i = tests.size() % 2; i + 1 < tests.size(); i += 2)
                        if (found(tests[i].value1))
                            add(tests[i].value1);
                }
            }
        }
    }
}

void SearchAllNpcScripts(int entityId, int kind, QWidget* parent)
{
    std::vector<NpcScriptHit> hits;
    {
        CWaitCursor wait;
        const uint8_t* npc = nullptr;
        for (int i = 0; i < g_nNpcCount; ++i)
            if ((npc = GetWizData()->getNpcRecord(i, npc)))
                FindEntityInNpcScripts(npc, entityId, kind, hits);
    }
    if (hits.empty()) {
        MessageBox(parent, QStringLiteral("This item is not encountered in any NPC script."), MB_ICONINFORMATION);
        return;
    }
    if (g_pNpcScriptWindows)
        g_pNpcScriptWindows->showHits(parent, entityId, kind, hits);
}

bool CopyNpcScriptFiles(const QString& oldBaseName, const QString& newBaseName)
{
    CWizardryData* data = GetWizData();
    QStringList failed;
    const bool safe = IsSafeBaseName(newBaseName);
    if (!safe)
        failed << FormatText(QStringLiteral("The script name \"%s\" holds a folder."), newBaseName);
    CNpcScript script;
    for (int kind = kNpcScriptNpc; safe && kind <= kNpcScriptVoc; ++kind) {
        if (!script.load(oldBaseName, kind)) {
            if (!script.refusal().isEmpty())
                failed << script.refusal();
            continue;
        }
        script.setBaseName(newBaseName);
        if (script.save())
            data->addNpcScriptName(script.getFileName());
        else
            failed << FormatText(QStringLiteral("%s could not be written."), NativePath(script.getLooseFilePath()));
    }
    if (!failed.isEmpty())
        AppMessageBox(FormatText(QStringLiteral("The scripts of \"%s\" were not copied to \"%s\":\n%s"), oldBaseName,
                                 newBaseName, failed.join('\n')),
                      MB_ICONERROR);
    return failed.isEmpty();
}

void InstallNpcScriptCopier()
{
    RegisterNpcScriptCopier([](const QByteArray& oldBaseName, const QByteArray& newBaseName) {
        return CopyNpcScriptFiles(AnsiToString(oldBaseName.constData()), AnsiToString(newBaseName.constData()));
    });
}
