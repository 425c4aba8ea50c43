#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <string_view>

// Numbers in the game files are little-endian, wherever they stand.
inline uint32_t ReadU32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline uint32_t ReadU32(const char* bytes)
{
    return ReadU32(reinterpret_cast<const uint8_t*>(bytes));
}

inline void WriteU32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

inline int32_t ReadI32(const uint8_t* bytes)
{
    return int32_t(ReadU32(bytes));
}

inline void WriteI32(uint8_t* bytes, int32_t value)
{
    WriteU32(bytes, uint32_t(value));
}

inline uint16_t ReadU16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

inline void WriteU16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}

// The 16-bit number at byte at of the bytes.
inline uint16_t ReadU16(QByteArrayView bytes, qsizetype at)
{
    return ReadU16(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

inline void AppendU16(QByteArray& bytes, uint16_t value)
{
    uint8_t number[2];
    WriteU16(number, value);
    bytes.append(reinterpret_cast<const char*>(number), 2);
}

inline void AppendU32(QByteArray& bytes, uint32_t value)
{
    uint8_t number[4];
    WriteU32(number, value);
    bytes.append(reinterpret_cast<const char*>(number), 4);
}

// The text's 16-bit units and a terminator, each through encode, written in one piece.
inline void AppendWideText(QByteArray& bytes, QStringView text, char16_t (*encode)(char16_t) = nullptr)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + 2 * (text.size() + 1));
    uint8_t* out = reinterpret_cast<uint8_t*>(bytes.data()) + at;
    for (const QChar character : text) {
        WriteU16(out, encode ? encode(character.unicode()) : character.unicode());
        out += 2;
    }
    WriteU16(out, encode ? encode(0) : 0);
}

// A UTF-16 text up to its terminator, within maxBytes bytes.
inline QString ReadWideText(const uint8_t* bytes, int maxBytes)
{
    QString text;
    for (int i = 0; i + 1 < maxBytes; i += 2) {
        const char16_t unit = char16_t(ReadU16(bytes + i));
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

// A UTF-16 text and its terminator.
inline void WriteWideText(uint8_t* bytes, std::u16string_view text)
{
    for (const char16_t unit : text) {
        WriteU16(bytes, unit);
        bytes += 2;
    }
    WriteU16(bytes, 0);
}
