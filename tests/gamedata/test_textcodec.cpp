#include "gamedata/textcodec.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(DecodeTextBlock(tree, records), "\x04" "ABCA" "\x05" "CCCCB" + Bytes({0}));
    EXPECT_EQ(EncodeTextRecord(tree, "ABCA", false), Bytes({2, 4, 0x58}));
    EXPECT_EQ(EncodeTextRecord(tree, "CCCCB", false), Bytes({3, 5, 0xFF, 0x80}));
    EXPECT_EQ(EncodeTextRecord(tree, "", false), Bytes({1, 0}));
    EXPECT_EQ(EncodeTextRecord(tree, "ADB", false), Bytes({2, 2, 0x40})) << "a byte without a code is left out";
    EXPECT_EQ(EncodeTextRecord(tree, "DD", false), Bytes({2, 0, 0}));
    EXPECT_EQ(EncodeTextRecord(tree, "AB", true), "\x02" "AB");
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
        {Bytes({5, 4, 0x58}), "ABCA"},           // says more bytes follow than there are
        {Bytes({2, 16, 0x58}), "ABCAAA"},        // more characters than bits
        {Bytes({2, 0x85, 0x58}), ""},            // a count above 127
        {Bytes({2}), ""},                        // no count at all
    };
    for (const auto& c : cases) {
        out.clear();
        DecodeTextRecord(tree, c.record, out);
        EXPECT_EQ(out, c.text) << c.record.toHex().constData();
    }
    EXPECT_EQ(DecodeTextBlock(tree, Bytes({9, 4, 0x58})), "\x04" "ABCA") << "a block cut short";
    out.clear();
    DecodeTextRecord(HuffmanTree(), Bytes({2, 3, 0xFF}), out);
    EXPECT_EQ(out, QByteArray(3, '\0')) << "without a tree every bit is a zero byte";
}

TEST(TextCodec, ByteEscapesNeedThreeCharactersBetweenTheDollarSigns)
{
    const struct {
        const char* text;
        QByteArray expanded;
    } cases[] = {
        {"{$065$}", "A"},          {"x{$065$}{$066$}y", "xABy"}, {"{$65$}", "{$65$}"},
        {"{$0655$}", "{$0655$}"},  {"{$07a$}", "\x07"},          {"{$300$}", ","},
        {"{$06", "{$06"},          {"{$$$$$}", Bytes({0})},      {"{{$033$}", "{!"},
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

}  // namespace
