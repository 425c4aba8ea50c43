#include "gamedata/textcodec.h"
#include "gamedatatest.h"

namespace {

using fixtures::Edition;
using fixtures::Installation;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// Worked out by hand: position 0 holds the leaf 'A' (code 0) and leads to
// position 1 (nodes 2 and 3), the leaves 'B' (code 10) and 'C' (code 11).
// "ABCA" is 0 10 11 0 = 0101 1000, "CCCCB" is 11111111 10 = FF 80.
const QByteArray kHandTree = Bytes({'A', 0, 0xFF, 0xFF, 'B', 0, 'C', 0});

TEST(TextCodec, AHandWorkedTreeDecodesAndEncodesItsStrings)
{
    const HuffmanTree tree(kHandTree);
    int length = 0;
    EXPECT_EQ(tree.getHuffmanCode('A', length), 0u);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(tree.getHuffmanCode('C', length), 3u);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(tree.getHuffmanCode('D', length), 0xFFFFFFFFu);
    EXPECT_EQ(length, 0);

    const QByteArray records = Bytes({2, 4, 0x58, 3, 5, 0xFF, 0x80, 1, 0});
    EXPECT_EQ(DecodeTextBlock(tree, records), "\x04"
                                              "ABCA"
                                              "\x05"
                                              "CCCCB" +
                                                  Bytes({0}));
    EXPECT_EQ(EncodeTextRecord(tree, "ABCA", false), Bytes({2, 4, 0x58}));
    EXPECT_EQ(EncodeTextRecord(tree, "CCCCB", false), Bytes({3, 5, 0xFF, 0x80}));
    EXPECT_EQ(EncodeTextRecord(tree, "", false), Bytes({1, 0}));
    EXPECT_EQ(EncodeTextRecord(tree, "ADB", false), Bytes({2, 2, 0x40})) << "a byte without a code is left out";
    EXPECT_EQ(EncodeTextRecord(tree, "DD", false), Bytes({2, 0, 0}));
    EXPECT_EQ(EncodeTextRecord(tree, "AB", true), "\x02"
                                                  "AB");
}

TEST(TextCodec, TwoLeavesAtTheRootGiveOneBitCodes)
{
    const HuffmanTree tree(Bytes({5, 0, 9, 0}));
    int length = 0;
    EXPECT_EQ(tree.getHuffmanCode(5, length), 0u);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(tree.getHuffmanCode(9, length), 1u);
    EXPECT_EQ(length, 1);
}

TEST(TextCodec, HostileTreesAndRecordsDecodeOnlyWhatTheirBytesHold)
{
    // Position 1 is its own parent: 'A' never reaches the root.
    const HuffmanTree cycle(Bytes({'B', 0, 'C', 0, 0xFF, 0xFF, 'A', 0}));
    int length = 0;
    cycle.getHuffmanCode('A', length);
    EXPECT_EQ(length, 0);
    cycle.getHuffmanCode('C', length);
    EXPECT_EQ(length, 1);

    // A branch to position 40 lies past the tree and reads as leaf 0.
    QByteArray out;
    DecodeTextRecord(HuffmanTree(Bytes({0xD8, 0xFF, 'A', 0})), Bytes({2, 3, 0x00}), out);
    EXPECT_EQ(out, QByteArray(3, '\0'));

    const HuffmanTree tree(kHandTree);
    const struct {
        QByteArray record;
        QByteArray text;
    } cases[] = {
        {Bytes({5, 4, 0x58}), "ABCA"},    // says more bytes follow than there are
        {Bytes({2, 16, 0x58}), "ABCAAA"}, // more characters than bits
        {Bytes({2, 0x85, 0x58}), ""},     // a count above 127
        {Bytes({2}), ""},                 // no count at all
    };
    for (const auto& c : cases) {
        out.clear();
        DecodeTextRecord(tree, c.record, out);
        EXPECT_EQ(out, c.text) << c.record.toHex().constData();
    }
    EXPECT_EQ(DecodeTextBlock(tree, Bytes({9, 4, 0x58})), "\x04"
                                                          "ABCA")
        << "a block cut short";
    out.clear();
    DecodeTextRecord(HuffmanTree(), Bytes({2, 3, 0xFF}), out);
    EXPECT_EQ(out, QByteArray(3, '\0')) << "without a tree every bit is a zero byte";
}

// The decoder as the format reads: one bit at a time from the root, a
// negative node leading on, any other a byte; nodes past the tree read 0.
QByteArray DecodeBitByBit(const QByteArray& tree, const QByteArray& record)
{
    const auto node = [&tree](qsizetype i) {
        return 2 * i + 1 < tree.size() ? int(int16_t(uint8_t(tree[2 * i]) | uint8_t(tree[2 * i + 1]) << 8)) : 0;
    };
    QByteArray out;
    const int count = record.size() < 2 ? 0 : int8_t(record[1]);
    qsizetype position = 0;
    for (qsizetype bit = 16; bit < 8 * record.size() && out.size() < count; ++bit) {
        const int value = node(position + ((uint8_t(record[bit / 8]) >> (7 - bit % 8)) & 1));
        if (value < 0) {
            position = -2 * qsizetype(value);
        } else {
            out.append(char(value));
            position = 0;
        }
    }
    return out;
}

TEST(TextCodec, EveryTreeDecodesAsReadBitByBit)
{
    const QByteArray trees[] = {
        fixtures::TreeFile(fixtures::FixtureCodes()),
        kHandTree,
        Bytes({'B', 0, 'C', 0, 0xFF, 0xFF, 'A', 0}),  // a position that is its own parent
        Bytes({0xD8, 0xFF, 'A', 0}),                  // a branch past the tree
        Bytes({0xFF, 0xFF, 'A', 0, 0xFE, 0xFF, 'B'}), // an odd byte, half a last position
        Bytes({0x00, 0x80, 'A', 0}),                  // the farthest branch
        {},
    };
    for (const QByteArray& file : trees) {
        const HuffmanTree tree(file);
        for (int seed = 0; seed < 300; ++seed) {
            QByteArray record = fixtures::PatternBytes(2 + seed % 40, seed);
            record[1] = char(seed % 131);
            QByteArray out("kept");
            DecodeTextRecord(tree, record, out);
            EXPECT_EQ(out, "kept" + DecodeBitByBit(file, record)) << file.toHex().constData() << " " << seed;
        }
    }
}

TEST(TextCodec, ByteEscapesNeedThreeCharactersBetweenTheDollarSigns)
{
    const struct {
        const char* text;
        QByteArray expanded;
    } cases[] = {
        {"{$065$}", "A"},         {"x{$065$}{$066$}y", "xABy"}, {"{$65$}", "{$65$}"},
        {"{$0655$}", "{$0655$}"}, {"{$07a$}", "\x07"},          {"{$300$}", ","},
        {"{$06", "{$06"},         {"{$$$$$}", Bytes({0})},      {"{{$033$}", "{!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandByteEscapes(c.text), c.expanded) << c.text;
}

TEST(TextCodec, GermanLettersMapBetweenStoredBytesAndGlyphs)
{
    const std::pair<int, int> letters[] = {{129, 124}, {132, 95}, {142, 28}, {148, 61},
                                           {153, 29},  {154, 30}, {225, 31}};
    for (const auto& [stored, glyph] : letters) {
        EXPECT_EQ(GermanCharToFontCode(uint8_t(stored), 1), glyph);
        EXPECT_EQ(FontCodeToGermanChar(uint8_t(glyph), 1), stored);
        EXPECT_EQ(GermanCharToFontCode(uint8_t(stored), 0), 62);
        EXPECT_EQ(FontCodeToGermanChar(uint8_t(glyph), 0), glyph);
    }
    EXPECT_EQ(GermanCharToFontCode(200, 1), 200);
    EXPECT_EQ(GermanCharToFontCode(65, 2), 65);
    EXPECT_EQ(FontCodeToGermanChar(65, 1), 65);
}

class EncodeBlockTest : public GameDataTest {
protected:
    const fixtures::TextDatabase& text() const { return installation->text; }
    void load(Edition edition)
    {
        data.reset(); // its settings are written before the next game starts
        installation = std::make_unique<Installation>(gameFolder(), edition);
        GameDataTest::load(*installation);
    }
    std::unique_ptr<Installation> installation;
};

TEST_F(EncodeBlockTest, StringsAreSplitPaddedAndCutAtBlanks)
{
    load(Edition::Gold);
    const QByteArray words = QByteArray(60, 'a') + ' ' + QByteArray(62, 'b'); // 123 bytes
    EXPECT_EQ(EncodeTextBlock(words + "{#}x", 3), "\x7B" + words + "\x01x" + Bytes({0}));
    EXPECT_EQ(EncodeTextBlock(words + "c", 2), "\x3C" + QByteArray(60, 'a') + "\x3F" + QByteArray(62, 'b') + "c")
        << "124 bytes are cut at the last blank, which is dropped";
    EXPECT_EQ(EncodeTextBlock("{$065$}{#}{#}", 3), "\x01"
                                                   "A" +
                                                       Bytes({0, 0}));

    load(Edition::Dos);
    const QByteArray long10 = QByteArray(60, char(0xFF)); // 10-bit codes: 77-byte records
    EXPECT_EQ(EncodeTextBlock(long10 + ' ' + long10, 2), text().record(long10) + text().record(long10))
        << "121 bytes whose record is longer than 124 bytes";
    EXPECT_EQ(EncodeTextBlock("one", 2), text().record("one") + Bytes({1, 0}));
}

TEST_F(EncodeBlockTest, OverlongStringsAndTooManyStringsAreRefused)
{
    load(Edition::Gold);
    data->m_nLanguage = 1;
    seam.answerMessage(IDOK).answerMessage(IDOK);
    const QByteArray unbroken(200, char(28)); // the glyph of the German capital A with umlaut
    EXPECT_EQ(EncodeTextBlock("fine{#}" + unbroken, 2), std::nullopt);
    EXPECT_EQ(EncodeTextBlock("a{#}b{#}c", 2), std::nullopt);
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages()[0].endsWith("String \"" + QString(200, QChar(0xC4)) +
                                            "\" having length 200 (201) instead of maximum 124 (124)."))
        << "the string is shown as the game shows it";
    EXPECT_TRUE(seam.messages()[1].endsWith("The resulting text block is trying to have 3 strings instead of 2."));
    EXPECT_EQ(seam.asked()[1].style, unsigned(MB_ICONINFORMATION));
}

TEST_F(EncodeBlockTest, GermanGlyphCodesAreStoredAsTheGermanLetters)
{
    load(Edition::Dos);
    data->m_nLanguage = 1;
    const QByteArray encoded = *EncodeTextBlock(Bytes({28, 'x', 124}), 1);
    EXPECT_EQ(encoded, text().record(Bytes({142, 'x', 129})));
    const QByteArray decoded = DecodeTextBlock(data->getHuffmanTree(), encoded);
    QByteArray shown;
    for (const char c : decoded.mid(1))
        shown += char(GermanCharToFontCode(uint8_t(c), 1));
    EXPECT_EQ(shown, Bytes({28, 'x', 124}));
}

} // namespace
