#include "registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <memory>
#include <utility>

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

// One store per file for the whole run: a file that did not parse keeps its
// error, and is then neither read nor written over.
QSettings* Store()
{
    static std::unique_ptr<QSettings> settings;
    const QString path = FilePath();
    if (!settings || settings->fileName() != path)
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    else if (g_batches == 0)
        settings->sync();  // take up what other programs wrote meanwhile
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
        settings->sync();
    else
        g_batchWrote = true;
    return settings->status() == QSettings::NoError;
}

}  // namespace

QString FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + "/quillmere/registry.ini";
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
        Store();  // writes what the batch set
}

}  // namespace registry
