#pragma once

#include "gamedatatest.h"

#include <optional>
#include <vector>

inline QByteArray ToBytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A synthetic Wizardry 8 folder, loaded as the program loads it.
class W8Test : public GameDataTest {
protected:
    // A file by its archive name, loose file first; nothing when it cannot be read.
    std::optional<QByteArray> read(const QString& name, const QString& fallback = {})
    {
        std::vector<uint8_t> buffer;
        const SlfEntry* entry = data->readArchiveFile(name, buffer, fallback);
        if (!entry)
            return std::nullopt;
        EXPECT_EQ(entry->length, qsizetype(buffer.size()));
        return ToBytes(buffer);
    }

    // The image of a loaded database, by its archive name.
    const std::vector<uint8_t>& databaseImage(QLatin1StringView name) const
    {
        return data->getW8Database(name)->image();
    }

    fixtures::W8Installation game{gameFolder()};
};
