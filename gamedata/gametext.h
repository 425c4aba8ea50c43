#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

// Wizardry VI/VII game text is 8-bit: each byte is a glyph of the game font of
// the game's language. A character table gives the character of every byte.
struct CharTable {
    std::span<const char16_t> characters;

    int count() const { return int(characters.size()); }
};

// The table of a program resource; empty when there is none.
CharTable LoadCharTable(int resourceId);

// The game text up to its first zero, through the table of the game
// language; a byte the table does not cover is left out.
QString GameTextToString(QByteArrayView text);
// The game bytes of a text: each character becomes the lowest byte from 1
// up that the table shows as it; a character the table lacks is dropped, so
// no byte is ever 0.
QByteArray WideToGameBytes(const QString& text);
QByteArray StringToGameText(const QString& text);
