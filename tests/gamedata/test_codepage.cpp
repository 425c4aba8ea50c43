/*
 * Checks the conversion between Qt strings and the single-byte Windows code pages, and the search
 * for the first character a code page cannot hold. Non-ASCII text is spelled as escaped bytes, so
 * the tests do not depend on the encoding of the source.
 */
#include "gamedata/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, TextsConvertThroughTheWindowsCodePages)
{
    // "Café €" in Windows-1252, "Мир" in Windows-1251.
    EXPECT_EQ(AnsiToString("Caf\xE9 \x80"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(AnsiToString("\xCC\xE8\xF0", -1, CodePage::Windows1251), QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80"));
    // The given length of 5 reaches past the zero, yet the text still stops there.
    EXPECT_EQ(AnsiToString("ab\0cd", 5), "ab") << "a stored name ends at its zero";
    EXPECT_EQ(AnsiToString(nullptr), "");
    EXPECT_EQ(StringToAnsi(QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC")), QByteArray("Caf\xE9 \x80"));
    // A character the code page lacks is dropped, and never becomes a zero byte.
    EXPECT_EQ(StringToAnsi(QString::fromUtf8("a\xD0\x9C") + QChar(0) + "b"), QByteArray("ab"));
}

TEST(CodePageTest, TheFirstCharacterACodePageLacksIsFound)
{
    const QString cyrillic = QString::fromUtf8("ab\xD0\x9C\xD0\xB8");
    // The result counts characters of the string and not UTF-8 bytes, and -1 means that every
    // character fits.
    EXPECT_EQ(FirstCharacterNotInCodePage(cyrillic), 2);
    EXPECT_EQ(FirstCharacterNotInCodePage(cyrillic, CodePage::Windows1251), -1);
    EXPECT_EQ(FirstCharacterNotInCodePage(QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC\t\r\n")), -1);
    EXPECT_EQ(FirstCharacterNotInCodePage(QString("a") + QChar(0)), 1) << "a zero would end the text in the file";
    // This character takes two UTF-16 units, and the index of the first is reported.
    EXPECT_EQ(FirstCharacterNotInCodePage(QString::fromUtf8("x\xF0\x9F\x98\x80")), 1);
    EXPECT_EQ(CodePageOfLanguage(2), CodePage::Windows1251);
    EXPECT_EQ(CodePageOfLanguage(1), CodePage::Windows1252);
}

} // namespace
