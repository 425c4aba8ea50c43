#include "registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace registry {
namespace {

QString SettingsKey(const QString& keyPath, const QString& valueName)
{
    QStringList parts = QString(keyPath).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    parts << valueName;
    return parts.join('/');
}

int g_batches = 0;
bool g_batchWrote = false;

// What tells whether the file changed: its time of change to the nanosecond,
// size and node; nothing where the system is not asked directly.
using Stamp = std::optional<std::array<qint64, 4>>;
Stamp StampOf(const QString& path)
{
#ifdef Q_OS_LINUX
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::array<qint64, 4>{-1, -1, -1, -1};
    return std::array<qint64, 4>{qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec), qint64(status.st_size),
                                 qint64(status.st_ino)};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

// The file as this program last read or wrote it.
Stamp g_synced;

// The stamp of a read is taken before it, so that a change made while it
// reads is read again next time; a write takes the stamp it made.
void Sync(QSettings& settings, bool writes)
{
    const Stamp before = StampOf(settings.fileName());
    settings.sync();
    g_synced = writes ? StampOf(settings.fileName()) : before;
}

// One store per file for the whole run: a file that did not parse keeps its
// error, and is then neither read nor written over.
QSettings* Store()
{
    static std::unique_ptr<QSettings> settings;
    const QString path = FilePath();
    if (!settings || settings->fileName() != path) {
        g_synced = StampOf(path);
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    } else if (g_batches == 0) {
        // Take up what other programs wrote meanwhile; a file as it was is not read again.
        const Stamp now = StampOf(path);
        if (!now || now != g_synced)
            Sync(*settings, false);
    }
    return settings->status() == QSettings::NoError ? settings.get() : nullptr;
}

std::optional<QVariant> Read(const QString& keyPath, const QString& valueName)
{
    QSettings* settings = Store();
    if (!settings)
        return std::nullopt;
    const QVariant value = settings->value(SettingsKey(keyPath, valueName));
    if (!value.isValid())
        return std::nullopt;
    return value;
}

// True when the file would hold the same text for both: a number read back
// from the file is a string, a binary value is always a byte array.
bool SameInFile(const QVariant& stored, const QVariant& value)
{
    const bool binary = value.typeId() == QMetaType::QByteArray;
    if (binary != (stored.typeId() == QMetaType::QByteArray))
        return false;
    return binary ? stored.toByteArray() == value.toByteArray() : stored.toString() == value.toString();
}

bool Write(const QString& keyPath, const QString& valueName, const QVariant& value)
{
    QSettings* settings = Store();
    if (!settings)
        return false;
    const QString key = SettingsKey(keyPath, valueName);
    // A value the file already holds leaves it untouched: each write locks,
    // rewrites and flushes the whole file.
    if (const QVariant stored = settings->value(key); stored.isValid() && SameInFile(stored, value))
        return true;
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    settings->setValue(key, value);
    if (g_batches == 0)
        Sync(*settings, true);
    else
        g_batchWrote = true;
    return settings->status() == QSettings::NoError;
}

} // namespace

QString Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quillmere/";
}

QString FilePath()
{
    return Folder() + "registry.ini";
}

bool IsUsable()
{
    return Store() != nullptr;
}

std::optional<QString> ReadString(const QString& keyPath, const QString& valueName)
{
    const auto value = Read(keyPath, valueName);
    if (!value || !value->canConvert<QString>())
        return std::nullopt;
    return value->toString();
}

std::optional<quint32> ReadDword(const QString& keyPath, const QString& valueName)
{
    const auto value = Read(keyPath, valueName);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = value->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<quint32>(number);
}

std::optional<QByteArray> ReadBinary(const QString& keyPath, const QString& valueName)
{
    const auto value = Read(keyPath, valueName);
    if (!value || value->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value->toByteArray();
}

bool WriteString(const QString& keyPath, const QString& valueName, const QString& value)
{
    return Write(keyPath, valueName, value);
}

bool WriteDword(const QString& keyPath, const QString& valueName, quint32 value)
{
    return Write(keyPath, valueName, static_cast<qlonglong>(value));
}

bool WriteBinary(const QString& keyPath, const QString& valueName, const QByteArray& value)
{
    return Write(keyPath, valueName, value);
}

Batch::Batch()
{
    ++g_batches;
}

Batch::~Batch()
{
    if (--g_batches == 0 && std::exchange(g_batchWrote, false))
        if (QSettings* settings = Store())
            Sync(*settings, true); // writes what the batch set
}

} // namespace registry
