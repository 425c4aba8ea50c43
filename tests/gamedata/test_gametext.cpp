/*
 * Checks the conversion between the games' one-byte texts and Unicode strings, and the
 * lower-casing of words in stored bytes. The conversions depend on the language held in data, so a
 * test sets it with speak() first; CapitalizeGameWords() is given its language directly.
 */
#include "gamedata/gametext.h"
#include "gamedata/textcodec.h"
#include "gamedatatest.h"

namespace {

class GameTextTest : public GameDataTest {
protected:
    GameTextTest() { bare(); }
    void speak(int language) { data->m_nLanguage = language; }
};

TEST_F(GameTextTest, EnglishIsAsciiAndTextEndsAtItsZero)
{
    EXPECT_EQ(GameTextToString("Long Sword\0junk"), "Long Sword");
    EXPECT_EQ(WideToGameBytes("Long Sword"), QByteArray("Long Sword"));
    EXPECT_EQ(GameTextToString("A\x85"
                               "B"),
              "AB")
        << "a byte past the 128 English characters has no character";
}

TEST_F(GameTextTest, CharactersTheTableLacksAreDroppedAndNeverBecomeZero)
{
    // Zero ends a stored text, so writing one for the null or the unknown letter would cut off the
    // "!".
    const QString text = QString::fromUtf8("Caf\xC3\xA9") + QChar(0) + "!";
    const QByteArray bytes = WideToGameBytes(text);
    EXPECT_EQ(bytes, QByteArray("Caf!"));
    EXPECT_FALSE(bytes.contains('\0'));
}

TEST_F(GameTextTest, GermanUmlautsLieWhereTheGameFontHasThem)
{
    speak(1);
    // Ä Ö Ü ß ö ä ü
    const QString umlauts = QString::fromUtf8("\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xB6\xC3\xA4\xC3\xBC");
    // Each umlaut can be read from two codes, but writing gives only the one from the game font.
    EXPECT_EQ(WideToGameBytes(umlauts), QByteArray("\x1C\x1D\x1E\x1F\x3D\x5F\x7C"));
    EXPECT_EQ(GameTextToString("\x1C\x1D\x1E\x1F\x3D\x5F\x7C"), umlauts);
    // The stored letters (code page 437) read as the same characters.
    EXPECT_EQ(GameTextToString("\x8E\x99\x9A\xE1\x94\x84\x81"), umlauts);
}

TEST_F(GameTextTest, RussianLettersRoundTrip)
{
    speak(2);
    const QString word =
        QString::fromUtf8("\xD0\xA7\xD0\xB5\xD1\x80\xD0\xBD\xD1\x8B\xD0\xB9 \xD0\xAE\xD0\xB3"); // Черный Юг
    const QByteArray bytes = WideToGameBytes(word);
    // Each letter takes exactly one byte.
    EXPECT_EQ(bytes.size(), word.size());
    EXPECT_EQ(GameTextToString(bytes), word);
    EXPECT_EQ(data->m_nLanguage, 2);
    speak(7);
    EXPECT_EQ(GameTextToString("abc"), "") << "no table for an unknown language";
}

TEST_F(GameTextTest, WordsAreLowerCasedAfterTheirFirstLetter)
{
    struct Case {
        int language;
        QByteArray in, out;
    };
    // The first letter after a space keeps its case. Codes above 127 change in language 1 but not
    // in 0, and in language 2 even '<' is a letter, which becomes '>'.
    const Case cases[] = {
        {0, "LONG SWORD", "Long Sword"},
        {0, "X", "X"},
        {1, "\x8E\x8E \x99\x9A", "\x8E\x84 \x99\x81"},
        {2, "\x1B\x1B\x1C\x1D\x1E<=", "\x1B\x1A\x60\x17\x1F>\x18"},
        {0, "\x8E\x8E", "\x8E\x8E"},
    };
    for (const Case& c : cases) {
        QByteArray text = c.in;
        CapitalizeGameWords(text, c.language);
        EXPECT_EQ(text, c.out) << c.in.toHex().constData();
    }
}

} // namespace
