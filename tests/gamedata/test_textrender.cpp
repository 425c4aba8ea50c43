#include "gamedata/editionconstants.h"
#include "gamedata/picdraw.h"
#include "gamedata/textdatabase.h"
#include "gamedata/textrender.h"
#include "gamedatatest.h"
#include "picturefiles.h"

#include <QFile>

namespace {

using fixtures::Edition;
using fixtures::Installation;
using fixtures::OneBitFont;
using fixtures::TextGroup;

constexpr QRgb kInk = 0xFFC8B43C;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

QByteArray Strings(const QList<QByteArray>& strings)
{
    QByteArray bytes;
    for (const QByteArray& text : strings)
        bytes += char(text.size()) + text;
    return bytes;
}

// Marked text written with "|" for the marker bytes.
QByteArray Marked(QByteArray text)
{
    return text.replace("|", "\x02\x01");
}

class TextRenderTest : public GameDataTest {
protected:
    // An installation with the groups, its message font drawn in kInk.
    CWizardryData& load(Edition edition, std::vector<TextGroup> groups)
    {
        installation = std::make_unique<Installation>(gameFolder(), edition);
        installation->text.groups = std::move(groups);
        if (edition != Edition::Bane)
            installation->messageFont = font.file();
        CWizardryData& wiz = GameDataTest::load(*installation);
        for (int i = 0; i < 16; ++i)
            wiz.m_palette[size_t(i)] = qRgb(16 * i + 8, 200 - 8 * i, 4 * i);
        wiz.m_palette[84] = kInk;
        wiz.reloadMessageFont();
        return wiz;
    }

    // The advance of a character in the fixture's font.
    int advance(char character) const { return font.widths[uint8_t(character)] - 1; }

    // Lines as the game draws them: glyphs side by side, centred, whole
    // cells 8 pixels apart; ink where the fixture set it, red for the
    // characters that a line's mask marks with 'r'.
    QImage expectedImage(const QList<QByteArray>& lines, const QList<QByteArray>& red = {}) const
    {
        QImage image(kRenderedTextWidth, int(lines.size()) * 8 + 2, QImage::Format_RGB32);
        image.fill(kBlack);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QByteArray& text = lines[n];
            const QByteArray mask = red.value(n);
            int width = 0;
            for (const char character : text)
                width += advance(character);
            int x = (kRenderedTextWidth - width) / 2;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int glyph = uint8_t(text[i]);
                for (int row = 0; row < font.cellHeight; ++row)
                    for (int column = 0; column < advance(text[i]); ++column)
                        image.setPixel(x + column, int(n) * 8 + row,
                                       column >= font.cellWidth || !font.inked(glyph, column, row) ? kBlack
                                       : i < mask.size() && mask[i] == 'r'                         ? kRed
                                                                                                   : kInk);
                x += advance(text[i]);
            }
        }
        return image;
    }

    // The lines of a layout: a picture as "[picture]", a line as its
    // characters with each marked code as its character.
    QList<QByteArray> layout(const QByteArray& marked, int flags, int* pictures = nullptr)
    {
        std::vector<TextLayoutItem> items;
        const int count = LayoutGameText(*data, marked, flags, items);
        if (pictures)
            *pictures = count;
        QList<QByteArray> lines;
        for (const TextLayoutItem& item : items)
            lines << (item.picture ? QByteArray("[picture]")
                                   : marked.mid(item.first, item.end - item.first).replace("\x02\x01", ""));
        return lines;
    }

    OneBitFont font;
    std::unique_ptr<Installation> installation;
};

struct ExpandCase {
    const char* name;
    QList<QByteArray> strings;
    int flags;
    bool bane;
    int language;
    const char* marked;
};

class ExpandTest : public TextRenderTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(ExpandTest, StringsBecomeOneMarkedText)
{
    const ExpandCase& c = GetParam();
    CWizardryData& wiz = bare();
    wiz.m_bBane = c.bane;
    wiz.m_nLanguage = c.language;
    EXPECT_EQ(wiz.expandTextBlock(Strings(c.strings), c.flags), Marked(c.marked));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandTest,
    ::testing::Values(
        ExpandCase{"JoinedByBlanks", {"A", "B"}, 0, false, 0, "A B"},
        ExpandCase{"OwnGroupJoinsWithoutBlank", {"A", "B"}, kTextFlagOwnGroup, false, 0, "AB"},
        ExpandCase{"Separators", {"A", "B"}, kTextFlagSeparators, false, 0, "A{#}B"},
        ExpandCase{"EmptyStringsKeepTheirSeparators",
                   {"A", "", ""},
                   kTextFlagSeparators | kTextFlagOwnGroup,
                   false,
                   0,
                   "A{#}{#}"},
        ExpandCase{"NoBlankBeforeABlank", {"A", " B"}, 0, false, 0, "A B"},
        ExpandCase{"CodeAfterALetterIsACharacter", {"Go!"}, 0, false, 0, "Go!"},
        ExpandCase{"CodeAfterABlank", {"Go !Now"}, 0, false, 0, "Go |!Now"},
        ExpandCase{"CodeStartsAStringWithoutABlank", {"A", "@B"}, 0, false, 0, "A|@B"},
        ExpandCase{"CodeAfterACode", {"!$x"}, 0, false, 0, "|!|$x"},
        ExpandCase{"CodeAfterAControlByte", {"a\x05]"}, 0, false, 0, "a\x05|]"},
        ExpandCase{"PictureCodeOnWizardryVii", {"x #"}, 0, false, 0, "x |#"},
        ExpandCase{"NoPictureCodeOnWizardryVi", {"x #^"}, 0, true, 0, "x #^"},
        ExpandCase{"ByteEscapes",
                   {"a\x05"
                    "b"},
                   kTextFlagByteEscapes,
                   false,
                   0,
                   "a{$005$}b"},
        ExpandCase{"GermanLettersArePrintable", {"\x1E\x1B"}, kTextFlagByteEscapes, false, 1, "\x1E{$027$}"},
        ExpandCase{"RussianLettersArePrintable", {"\x17\x19\x1A"}, kTextFlagByteEscapes, false, 2, "\x17{$025$}\x1A"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TextRenderTest, ACountPastTheEndOfTheStringsTakesOnlyTheirBytes)
{
    EXPECT_EQ(bare().expandTextBlock(QByteArray("\x02"
                                                "ab\x09"
                                                "cd",
                                                6),
                                     0),
              "ab cd");
}

TEST_F(TextRenderTest, TheDisplayTextBreaksLinesAsTheFlagsSay)
{
    CWizardryData& wiz = load(Edition::Dos, {{100, {"Go !Now", "@Next $end"}}, {102, {"more"}}, {200, {"x #y ^z"}}});
    const struct {
        int id;
        int flags;
        const char* text;
    } cases[] = {
        {100, 0, "Go \r\nNow\r\n\r\nNext end more"},
        {100, kTextFlagOwnGroup, "Go \r\nNow\r\n\r\nNext end"},
        {100, kTextFlagCodesShown, "Go \r\n!Now\r\n\r\n@Next $end more"},
        {100, kTextFlagCodesNotApplied, "Go NowNext end more"},
        {100, kTextFlagCodesNotApplied | kTextFlagCodesShown, "Go !Now@Next $end more"},
        {100, kTextFlagCodeBlank, "Go  Now Next  end more"},
        {101, 0, "\r\n\r\nNext end more"},
        {102, kTextFlagOneString, "more"},
        {200, 0, "x y z"},
        {103, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wiz.getTextBlockDisplay(c.id, c.flags), QString::fromLatin1(c.text)) << c.id << " " << c.flags;
}

TEST_F(TextRenderTest, OnWizardryViACaretIsACharacter)
{
    CWizardryData& wiz = load(Edition::Bane, {{100, {"x #y ^z"}}});
    EXPECT_EQ(wiz.getTextBlockDisplay(100, 0), "x #y ^z");
}

TEST_F(TextRenderTest, LinesBreakAtTheLastBlankPastTheirWidth)
{
    load(Edition::Dos, {});
    // Letters advance 6 pixels, 'i' 5, the blank 3.
    ASSERT_EQ(advance('a'), 6);
    ASSERT_EQ(advance('i'), 5);
    ASSERT_EQ(advance(' '), 3);
    const QByteArray full = QByteArray(10, 'a') + ' ' + QByteArray(15, 'b') + QByteArray(5, 'i'); // 178 pixels
    EXPECT_EQ(layout(full, 0), QList<QByteArray>{full});
    EXPECT_EQ(layout(full + 'b', 0), (QList<QByteArray>{QByteArray(10, 'a') + ' ', full.mid(11) + 'b'}));
    // A word wider than a line breaks before the character that overflows.
    EXPECT_EQ(layout(QByteArray(30, 'a'), 0), (QList<QByteArray>{QByteArray(29, 'a'), "a"}));
    // So does the rest of a line broken at a blank.
    EXPECT_EQ(layout("b " + QByteArray(30, 'a'), 0), (QList<QByteArray>{"b ", QByteArray(29, 'a'), "a"}));
}

TEST_F(TextRenderTest, BreakCodesEndLinesUnlessCodesAreNotApplied)
{
    load(Edition::Dos, {});
    EXPECT_EQ(layout(Marked("one |!two |%three"), 0), (QList<QByteArray>{"one ", "two ", "three"}));
    EXPECT_EQ(layout(Marked("one |@two"), 0), (QList<QByteArray>{"one ", "", "two"}));
    EXPECT_EQ(layout(Marked("one |!two"), kTextFlagCodesShown), (QList<QByteArray>{"one ", "!two"}));
    EXPECT_EQ(layout(Marked("one|@two"), kTextFlagCodesShown), (QList<QByteArray>{"one", "", "@two"}));
    EXPECT_EQ(layout(Marked("one |!two |$x"), kTextFlagCodesNotApplied), QList<QByteArray>{"one !two $x"});
    EXPECT_EQ(layout(Marked("a|@"), 0), (QList<QByteArray>{"a", ""}));
    EXPECT_TRUE(layout("", 0).isEmpty());
}

TEST_F(TextRenderTest, APictureSlotHasFiveLinesBesideIt)
{
    load(Edition::Dos, {});
    int pictures = 0;
    EXPECT_EQ(layout(Marked("|#|@Text"), 0, &pictures), (QList<QByteArray>{"[picture]", "#", "", "", "", "", "Text"}));
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(layout(Marked("|#Hi"), 0, &pictures), (QList<QByteArray>{"[picture]", "#Hi", "", "", "", ""}));
    EXPECT_EQ(pictures, 1);
    // The paragraph's line and an empty one complete the five lines.
    EXPECT_EQ(layout(Marked("|#1 |!2 |!3 |!4 |@5"), 0, &pictures),
              (QList<QByteArray>{"[picture]", "#1 ", "2 ", "3 ", "4 ", "", "5"}));
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(layout(Marked("|#1 |!2 |!3 |!4 |!5"), 0, &pictures),
              (QList<QByteArray>{"[picture]", "#1 ", "2 ", "3 ", "4 ", "5"}));
    EXPECT_EQ(pictures, 1);
    // A paragraph after five lines, or a text of more than five, has no room for it.
    EXPECT_EQ(layout(Marked("|#1 |!2 |!3 |!4 |!5 |!6 |@7"), 0, &pictures),
              (QList<QByteArray>{"#1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "", "7"}));
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(layout(Marked("|#1 |!2 |!3 |!4 |!5 |!6"), 0, &pictures),
              (QList<QByteArray>{"#1 ", "2 ", "3 ", "4 ", "5 ", "6"}));
    EXPECT_EQ(pictures, 0);
}

TEST_F(TextRenderTest, TheRenderedTextIsTheFontsGlyphsCentredLineByLine)
{
    CWizardryData& wiz = load(Edition::Dos, {{100, {"Hi there,", "!friend"}}, {300, {""}}});
    EXPECT_EQ(wiz.renderTextBlock(100, 0), expectedImage({"Hi there,", "friend"}));
    // Shown codes and control bytes are drawn in red.
    EXPECT_EQ(wiz.renderTextBlock(100, kTextFlagCodesShown), expectedImage({"Hi there,", "!friend"}, {"", "r"}));

    const QImage empty = wiz.renderTextBlock(300, 0);
    ASSERT_EQ(empty.size(), QSize(kRenderedTextWidth, 2));
    EXPECT_EQ(empty.pixel(0, 0), kBlack);
    EXPECT_TRUE(wiz.renderTextBlock(999, 0).isNull());
}

TEST_F(TextRenderTest, APictureSlotShowsMonsterPictureTenAboveTheTextBelowIt)
{
    CWizardryData& wiz = load(Edition::Dos, {{100, {"#@Text"}}, {200, {"#@No picture"}}});
    fixtures::WriteFile(gameFolder(), "MON10.PIC", fixtures::CodsPicBytes({fixtures::PatternFrame(40, 32, 3)}));
    const QImage picture = pichelperGetMonsterPicFrame(10, 0, 1, qRgb(0, 0, 0));
    ASSERT_EQ(picture.size(), QSize(20, 16));
    const QImage image = wiz.renderTextBlock(100, 0);
    ASSERT_EQ(image.size(), QSize(kRenderedTextWidth, 6 * 8 + 2)) << "five lines beside the picture, then the text";
    EXPECT_EQ(image.copy((kRenderedTextWidth - 20) / 2, 0, 20, 16), picture);
    EXPECT_EQ(image.copy(0, 5 * 8, kRenderedTextWidth, 10), expectedImage({"Text"}));

    QFile::remove(path("game/MON10.PIC"));
    EXPECT_EQ(wiz.renderTextBlock(200, 0).copy(0, 5 * 8, kRenderedTextWidth, 10), expectedImage({"No picture"}));
}

TEST_F(TextRenderTest, AGlyphWiderThanItsCellDrawsOnlyItsCell)
{
    font.widths['w'] = 25; // a damaged font: the cells are 10 pixels wide
    CWizardryData& wiz = load(Edition::Dos, {{100, {"Aw", "!B"}}});
    EXPECT_EQ(wiz.renderTextBlock(100, 0), expectedImage({"Aw", "B"}));
}

TEST_F(TextRenderTest, GermanLettersAreDrawnWithTheirGlyphs)
{
    CWizardryData& wiz = load(Edition::Dos, {{100, {"\x8E\x81"}}});
    wiz.m_nLanguage = 1;
    EXPECT_EQ(wiz.renderTextBlock(100, 0), expectedImage({"\x1C|"}));
}

TEST_F(TextRenderTest, DecodedRecordsRenderAsTheirText)
{
    CWizardryData& wiz = load(Edition::Dos, {{100, {"x"}}});
    const QByteArray records = installation->text.record("Hi") + installation->text.record("you");
    EXPECT_EQ(RenderGameText(wiz, records, true, 0), expectedImage({"Hi you"}));
    EXPECT_EQ(RenderGameText(wiz, "Hi you", false, 0), RenderGameText(wiz, records, true, 0));
}

TEST_F(TextRenderTest, TheMessageFontDrawsBlankGlyphsWithTheirBuiltInShape)
{
    const CWizardryData& wiz = load(Edition::Dos, {});
    const MessageFont& loaded = wiz.getMessageFont();
    ASSERT_TRUE(loaded.isLoaded());
    EXPECT_EQ(loaded.strip.size(), QSize(font.cellWidth * 128, font.cellHeight));
    EXPECT_EQ(loaded.glyphWidth('a'), font.widths['a']);
    EXPECT_EQ(loaded.glyphWidth('i'), font.widths['i']);
    for (const int glyph : {int('A'), 62, 28})
        for (int y = 0; y < font.cellHeight; ++y)
            for (int x = 0; x < font.cellWidth; ++x)
                ASSERT_EQ(loaded.strip.pixel(glyph * font.cellWidth + x, y), font.inked(glyph, x, y) ? kInk : kBlack)
                    << glyph << " " << x << "," << y;
    // Glyph 36 is blank in the file: the built-in dollar sign.
    const int x0 = 36 * font.cellWidth;
    EXPECT_EQ(loaded.strip.pixel(x0 + 5, 1), kInk);
    EXPECT_EQ(loaded.strip.pixel(x0 + 3, 7), kInk);
    EXPECT_EQ(loaded.strip.pixel(x0 + 0, 0), kBlack);
    EXPECT_EQ(loaded.strip.pixel(32 * font.cellWidth + 5, 1), kBlack) << "the blank has no built-in shape";
}

TEST_F(TextRenderTest, WizardryViDrawsItsMessagesWithTheEgaTiles)
{
    CWizardryData& wiz = load(Edition::Bane, {});
    const MessageFont& loaded = wiz.getMessageFont();
    ASSERT_EQ(loaded.strip.size(), QSize(9 * 128, 10));
    EXPECT_EQ(loaded.glyphWidth(5), 9);
    const std::vector<fixtures::Frame> tiles = fixtures::EgaFontTiles();
    for (const int tile : {0, 77})
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 9; ++x) {
                const int index = x < 8 && y < 8 ? tiles[size_t(tile)].pixels[size_t(y * 8 + x)] : -1;
                const QRgb expected =
                    index < 0 || index == g_byTransparentIndex ? kBlack : wiz.m_palette[size_t(index)] | 0xFF000000;
                ASSERT_EQ(loaded.strip.pixel(tile * 9 + x, y), expected) << tile << " " << x << "," << y;
            }
}

TEST_F(TextRenderTest, WithoutAFontFileNothingIsRendered)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    installation->text.groups = {{100, {"Hi"}}};
    installation->write();
    QFile::remove(path("game/vbfont2.vga"));
    setProfile(gameFolder());
    CWizardryData& wiz = start();
    ASSERT_TRUE(wiz.m_bInitialized);
    EXPECT_FALSE(wiz.getMessageFont().isLoaded());
    EXPECT_TRUE(wiz.renderTextBlock(100, 0).isNull());
    EXPECT_EQ(wiz.getTextBlockDisplay(100, 0), "Hi");
}

TEST_F(TextRenderTest, AFontHeaderPastItsFileDrawsWhatTheFileHolds)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    installation->messageFont.truncate(272 + 40);
    installation->write();
    setProfile(gameFolder());
    CWizardryData& wiz = start();
    EXPECT_TRUE(wiz.getMessageFont().isLoaded());
    EXPECT_EQ(wiz.getMessageFont().strip.size(), QSize(font.cellWidth * 128, font.cellHeight));
}

} // namespace
