/*
 * Loads the user's loot names or string role numbers, holds them in memory and writes them back
 * when the object is destroyed; it also builds the shared pictures. Initialize picks the loader by
 * edition and remembers that choice, by which the destructor picks the save. Loot names live in a
 * member list, string roles in the global W8StringRoleTable. Reading may fall back to the old
 * folder, but writing goes to the user's folder, so the first successful save brings a file over.
 */
#include "userhelper.h"
#include "codepage.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "littleendian.h"
#include "stiimage.h"
#include "stringroles.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/imagelist.h"
#include "platform/seam.h"
#include "platform/syscolors.h"
#include "resources/bitmaps.h"
#include "resources/icons.h"
#include "resources/ids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

// The longest part of "lootnames.usr" that is read per loot record.
constexpr qint64 kLootNameBytes = 114;
constexpr qint64 kLargestUserFile = qint64(1) << 20;

// The characters as 16-bit little-endian units, without a terminator.
QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes;
    AppendWideText(bytes, text);
    bytes.chop(2);
    return bytes;
}

char16_t UnitAt(const QByteArray& bytes, qsizetype unit)
{
    return char16_t(ReadU16(bytes, 2 * unit));
}

// Whole or not at all, into a folder made when missing; a failure is not
// reported. A file that holds the bytes already is left as it is: most runs
// change no name, and each write flushes.
void SaveUserFile(const QString& path, const QByteArray& bytes)
{
    if (GameFileLength(path) == bytes.size() && ReadWholeFile(path, bytes.size()) == bytes)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteWholeFile(path, bytes);
}

} // namespace

CUserHelper::CUserHelper()
    : m_hbmSpeaker(BitmapResource(IDB_SPEAKER)), m_hScriptIcon(IconResource(IDI_SCRIPT).pixmap(16, 16))
{
    // The speaker's background is the face of the button it sits on.
    const QRgb face = GetSysColor(COLOR_BTNFACE).rgb();
    // RGB32 holds each pixel as one QRgb with alpha 255, which the cast of the scan line and the
    // compare of whole pixels rely on.
    m_hbmSpeaker = m_hbmSpeaker.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < m_hbmSpeaker.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_hbmSpeaker.scanLine(y));
        std::replace(line, line + m_hbmSpeaker.width(), kMaskMagenta, face);
    }
}

CUserHelper::~CUserHelper()
{
    if (m_bInitialized) {
        // The edition is the one Initialize saw, not a new query, so the save fits what was
        // loaded.
        if (m_bW8)
            saveStringRoles();
        else
            saveLootNames();
    }
    // The Wizardry 8 sound preview plays from memory: there is no file to delete.
    TheSeam().stopSound();
}

void CUserHelper::Initialize(const QString& userFolder, const QString& oldFolder)
{
    m_strUserFolder = userFolder;
    m_strOldFolder = oldFolder;
    m_bW8 = IsW8();
    if (m_bW8)
        loadStringRoles();
    else
        loadLootNames();
    m_ilW8Script = m_bW8 ? BitmapResourceCells(IDB_W8_RECORD_IMAGES, 16, 16, kMaskMagenta) : std::vector<QImage>();
    m_ilButtons = BitmapResourceCells(IDB_BUTTON_IMAGES, 16, 16, kMaskMagenta);
    m_ilW8Records.clear();
    if (m_bW8)
        BuildW8RecordIconList(m_ilW8Records, m_hScriptIcon, m_ilW8Script);
    m_bInitialized = true;
}

void BuildW8RecordIconList(std::vector<QImage>& list, const QIcon& scriptIcon, const std::vector<QImage>& scriptImages)
{
    static const QString pictures[] = {
        "icons\\conditions\\possessed.sti",
        "icons\\enchantments\\eye4eye.sti",
        "npc interaction\\npc_itemfilters.sti",
        "npc interaction\\npc_itemfilters.sti",
        "icons\\travelingspells\\detect_secret.sti",
        "icons\\conditions\\slowed.sti",
        "icons\\conditions\\turncoat.sti",
        "icons\\travelingspells\\light.sti",
        "icons\\travelingspells\\missile_shield.sti",
        "main interface\\icons_portrait_jewels.sti",
    };
    // Entry n is the sub-image of picture n, so both arrays change together: pictures 2 and 3 are
    // one file at sub-images 5 and 20. The ten pictures come first, which puts the script icon at
    // 10.
    static const int subImages[] = {0, 0, 5, 20, 0, 0, 0, 0, 0, 3};
    pichelperGetStiImageList(pictures, subImages, list, qRgb(96, 96, 128));
    if (list.empty())
        return;
    // The program's own icons for scripts, sounds and facts, at the pictures' size.
    const QSize cell = list.front().size();
    // An index past the list gives a null image; its cell is still added, transparent, so the
    // icons behind it keep their numbers.
    const auto script = [&scriptImages](size_t n) { return n < scriptImages.size() ? scriptImages[n] : QImage(); };
    for (const QImage& icon : {scriptIcon.pixmap(16, 16).toImage(), script(5), script(20)}) {
        QImage image(cell, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        if (!icon.isNull())
            QPainter(&image).drawImage(QRect(QPoint(), cell), icon);
        list.push_back(std::move(image));
    }
}

QString CUserHelper::getLootName(int n) const
{
    if (n < 0)
        return {};
    if (IsW8()) {
        const uint8_t* table = GetWizData()->getLootRecord(n);
        return table ? AnsiToString(reinterpret_cast<const char*>(table), g_nLootNameLength) : QString();
    }
    return m_arrLootNames.value(n);
}

void CUserHelper::setLootName(int n, const QString& name)
{
    if (n >= 0 && n < m_arrLootNames.size())
        m_arrLootNames[n] = name;
}

QString CUserHelper::userFileToRead(const char* name) const
{
    const QString file = userFileToWrite(name);
    // A negative length means the file is absent. Without an old folder the user's path is
    // returned even then, and the read simply fails.
    if (m_strOldFolder.isEmpty() || GameFileLength(file) >= 0)
        return file;
    return m_strOldFolder + QLatin1StringView(name);
}

QString CUserHelper::userFileToWrite(const char* name) const
{
    return m_strUserFolder + QLatin1StringView(name);
}

void CUserHelper::loadLootNames()
{
    m_arrLootNames.clear();
    // The limit is a total, not a cut for each name: 3 records allow 342 bytes, however the names
    // share them. A missing file gives no bytes, so the names are all generated.
    const QByteArray bytes =
        ReadFilePart(userFileToRead("lootnames.usr"), 0, g_nLootCount * kLootNameBytes).value_or(QByteArray());
    const qsizetype units = bytes.size() / 2;
    qsizetype unit = 0;
    // Names the file does not hold, a short file's included, keep the generated name.
    for (int i = 0; i < g_nLootCount; ++i) {
        if (unit >= units) {
            m_arrLootNames << QStringLiteral("%1th loot entry").arg(i);
            continue;
        }
        QString name;
        // An empty name in the file counts as held and stays empty; a last name without a
        // terminator ends with the bytes.
        while (unit < units && UnitAt(bytes, unit) != 0)
            name += QChar(UnitAt(bytes, unit++));
        ++unit;
        m_arrLootNames << name;
    }
}

void CUserHelper::saveLootNames() const
{
    // An empty list would otherwise replace the names on disk with an empty file.
    if (m_arrLootNames.isEmpty())
        return;
    QByteArray bytes;
    for (const QString& name : m_arrLootNames)
        AppendWideText(bytes, name);
    SaveUserFile(userFileToWrite("lootnames.usr"), bytes);
}

void CUserHelper::loadStringRoles()
{
    // A name and a number for each role, far less than this.
    const std::optional<QByteArray> file = ReadWholeFile(userFileToRead("w8stringroles.usr"), kLargestUserFile);
    if (!file)
        return;
    // Reset only once a file was read, so a role it lacks gets its default, not a number from an
    // earlier load.
    W8StringRoleTable = kDefaultW8StringRoles;
    const QByteArray& bytes = *file;
    const qsizetype units = bytes.size() / 2;
    qsizetype unit = 0;
    for (int role = 0; role < kW8StringRoleCount; ++role) {
        // The names are skipped, so a number finds its role by order alone. For "name", a tab and
        // "=$12$", unit stops at 6 and end at 9, and the next role is searched from 10.
        while (unit < units && UnitAt(bytes, unit) != u'$')
            ++unit;
        qsizetype end = unit + 1;
        while (end < units && UnitAt(bytes, end) != u'$')
            ++end;
        // Without a second dollar sign the reading ends: earlier roles keep the numbers read, this
        // one and the later ones their defaults.
        if (end >= units)
            return;
        // A decimal number that stops at the first other character.
        constexpr int kLargest = 99999999;
        int first = 0;
        // The cap keeps the next step inside an int: 99999999 * 10 + 9 is 999999999. No digit at
        // all gives 0.
        for (qsizetype i = unit + 1; i < end && UnitAt(bytes, i) >= u'0' && UnitAt(bytes, i) <= u'9'; ++i)
            first = std::min(first * 10 + (UnitAt(bytes, i) - u'0'), kLargest);
        W8StringRoleTable[std::size_t(role)].first = first;
        unit = end + 1;
    }
}

void CUserHelper::saveStringRoles() const
{
    QByteArray bytes;
    // The reader counts dollar signs, so one inside a name would shift the numbers behind it.
    for (const W8StringRole& role : W8StringRoleTable)
        bytes += Utf16Bytes(FormatText(QStringLiteral("%s\t=$%i$"), QString::fromLatin1(role.name), role.first));
    SaveUserFile(userFileToWrite("w8stringroles.usr"), bytes);
}
