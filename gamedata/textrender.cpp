/*
 * Expands length-prefixed game strings into one text and shows it as a plain string or as a
 * bitmap. expandTextBlock puts kCodeMarker before each character that acts as a control code, and
 * the later steps find codes by that marker alone. getTextBlockDisplay then replaces the marked
 * codes, while RenderGameText has TextLayout split the text into lines and picture slots and draws
 * them. Layout items are ranges in the marked bytes, so drawing needs the very text that was laid
 * out. The same flags have to go through all steps, or measured and drawn characters would differ.
 */
#include "textrender.h"
#include "edition.h"
#include "gametext.h"
#include "memorydc.h"
#include "picdraw.h"
#include "textcodec.h"
#include "textdatabase.h"
#include "wizardrydata.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdio>

namespace {

// Lines that a picture slot covers.
constexpr int kPictureLines = 5;

QByteArray ByteEscape(uint8_t character)
{
    // The longest result is seven characters, such as "{$007$}" for byte 7, and the end mark fills
    // the eighth place.
    char escape[8];
    std::snprintf(escape, sizeof escape, "{$%.3u$}", unsigned(character));
    return escape;
}

// The width a character takes in a line: the glyph's own width but one.
int GlyphAdvance(const CWizardryData& wiz, uint8_t character)
{
    // Layout and drawing both take the advance from here, which keeps the measured line width
    // equal to the drawn one. The lower limit of 0 stops a glyph without width from moving the pen
    // back.
    const int glyph = GermanCharToFontCode(character, wiz.m_nLanguage);
    return std::max(wiz.getMessageFont().glyphWidth(glyph) - 1, 0);
}

// Copies `count` pixels of a glyph's row, its ink in pure red when asked.
void CopyGlyphRow(QRgb* into, const QRgb* from, int count, bool red)
{
    // Black is the glyph's background and keeps its colour; it is copied too, so a glyph covers
    // what lay under its cell.
    for (int x = 0; x < count; ++x)
        into[x] = red && from[x] != qRgb(0, 0, 0) ? qRgb(255, 0, 0) : from[x];
}

// Copies the character's glyph from the font strip to the bitmap, its ink in
// pure red when asked; returns the advance.
int DrawGlyph(QImage& bitmap, const CWizardryData& wiz, uint8_t character, QPoint to, bool red)
{
    const MessageFont& font = wiz.getMessageFont();
    const int glyph = GermanCharToFontCode(character, wiz.m_nLanguage);
    const int width = GlyphAdvance(wiz, character);
    // A damaged font may give a glyph more width than its cell: what lies past the cell is not its ink.
    const QRect cell = QRect(to, QSize(std::min(width, font.cellWidth()), font.cellHeight())) & bitmap.rect();
    // Strip and bitmap are both screen bitmaps: a row of the cell is copied as it lies.
    const int fromX = glyph * font.cellWidth() + cell.left() - to.x();
    // The cell is already clipped to the bitmap, so a glyph wholly outside runs no row.
    // Subtracting to.y() turns the bitmap row back into the row of the strip.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        CopyGlyphRow(reinterpret_cast<QRgb*>(bitmap.scanLine(y)) + cell.left(),
                     reinterpret_cast<const QRgb*>(font.strip.constScanLine(y - to.y())) + fromX, cell.width(), red);
    // The full advance is returned even for a clipped glyph, so the characters after it keep their
    // places.
    return width;
}

// The picture's pixels at the place, those outside the bitmap left out.
void CopyPixels(QImage& bitmap, const QImage& picture, QPoint to)
{
    // An empty picture has no rows, so nothing is drawn for it.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (bitmap.rect().contains(to + QPoint(x, y)))
                bitmap.setPixel(to + QPoint(x, y), picture.pixel(x, y));
}

bool IsMarkedCode(QByteArrayView text, qsizetype at)
{
    // A marker counts only with a code character behind it; cut off at the end of the text it is
    // treated as ordinary characters.
    return at + 2 < text.size() && text[at] == kCodeMarker[0] && text[at + 1] == kCodeMarker[1];
}

// The walk of LayoutGameText: the line being filled and the picture slot
// that still waits for the lines below it.
class TextLayout {
public:
    TextLayout(const CWizardryData& wiz, int flags, std::vector<TextLayoutItem>& lines)
        : m_wiz(wiz), m_flags(flags), m_lines(lines)
    {
    }

    int run(QByteArrayView text);

private:
    void addCharacter(qsizetype at, uint8_t character);
    void applyCode(qsizetype at, uint8_t code);
    void endLine(qsizetype end, int width);
    void addEmptyLine(qsizetype at);
    void startLine(qsizetype at);
    void addPicture(qsizetype at);
    void endParagraph(qsizetype at);
    // Lines that follow the pending picture.
    int linesBelowPicture() const { return int(m_lines.size()) - 1 - m_pendingPicture; }
    void dropPendingPicture();

    const CWizardryData& m_wiz;
    const int m_flags;
    std::vector<TextLayoutItem>& m_lines;
    qsizetype m_first = 0;
    int m_width = 0;
    qsizetype m_blank = -1; // the last blank of the line
    // What exceeds this width is the word begun after the blank, which moves to the next line when
    // the line breaks.
    int m_widthThroughBlank = 0;
    // Index in m_lines, -1 for none. It stays valid because lines are only appended while a
    // picture waits.
    int m_pendingPicture = -1;
    // Kept equal to the number of picture items in m_lines; the bitmap height is worked out from
    // it.
    int m_pictures = 0;
};

int TextLayout::run(QByteArrayView text)
{
    for (qsizetype at = 0; at < text.size();) {
        if (!IsMarkedCode(text, at)) {
            addCharacter(at, uint8_t(text[at]));
            ++at;
            continue;
        }
        const auto code = uint8_t(text[at + 2]);
        if (!(m_flags & kTextFlagCodesNotApplied))
            applyCode(at, code);
        // A shown code is laid out where its marker stands, so that no line
        // breaks between the two.
        if (m_flags & kTextFlagCodesShown)
            addCharacter(at, code);
        // Marker and code are three bytes, passed over together whether or not the code was
        // applied or shown.
        at += 3;
    }
    // Closes a last line that no code ended. After a hidden break at the very end m_first equals
    // the size, and no empty line is added.
    if (text.size() > m_first)
        endLine(text.size(), m_width);
    // The last line is already in the list here. With exactly five lines the picture stays, with
    // six it is dropped, and with three two empty lines are added so that the bitmap is tall
    // enough for the slot.
    if (m_pendingPicture >= 0) {
        if (linesBelowPicture() > kPictureLines)
            dropPendingPicture();
        else
            while (linesBelowPicture() < kPictureLines)
                addEmptyLine(text.size());
    }
    return m_pictures;
}

void TextLayout::addCharacter(qsizetype at, uint8_t character)
{
    const int width = GlyphAdvance(m_wiz, character);
    // A blank doesn't break a line, even past the limit: it stays at the end of its line and
    // counts in the width.
    if (character == ' ') {
        m_width += width;
        m_blank = at;
        m_widthThroughBlank = m_width;
        return;
    }
    if (m_width + width > kTextLineWidth && m_blank >= 0) {
        const int rest = m_width - m_widthThroughBlank;
        endLine(m_blank + 1, m_widthThroughBlank);
        startLine(m_blank + 1);
        m_width = rest;
    }
    // A word wider than a line breaks before the character that overflows.
    if (m_width + width > kTextLineWidth && at > m_first) {
        endLine(at, m_width);
        startLine(at);
    }
    m_width += width;
}

// Only breaks reach startLine at the end. A picture slot or another code leaves the current line
// going, and a hidden code adds no width.
void TextLayout::applyCode(qsizetype at, uint8_t code)
{
    switch (code) {
    case '!':
    case '%':
    case '&':
        endLine(at, m_width);
        break;
    case '#':
        addPicture(at);
        return;
    case '@':
        endParagraph(at);
        break;
    default:
        return;
    }
    // Shown codes start the next line.
    startLine(m_flags & kTextFlagCodesShown ? at : at + 3);
}

// The end is exclusive. The caller starts the next line itself, because where that begins depends
// on whether codes are shown.
void TextLayout::endLine(qsizetype end, int width)
{
    m_lines.push_back({int(m_first), int(end), width, false});
}

void TextLayout::addEmptyLine(qsizetype at)
{
    m_lines.push_back({int(at), int(at), 0, false});
}

void TextLayout::startLine(qsizetype at)
{
    m_first = at;
    m_width = 0;
    m_blank = -1;
}

// The line being filled is not closed: it enters the list after the picture and counts as the
// first of the lines beside it.
void TextLayout::addPicture(qsizetype at)
{
    m_pendingPicture = int(m_lines.size());
    m_lines.push_back({int(at), int(at), 0, true});
    ++m_pictures;
}

void TextLayout::endParagraph(qsizetype at)
{
    // The text after a picture starts below it; a picture that already has
    // its lines beside it is dropped.
    const bool belowPicture = m_pendingPicture >= 0 && linesBelowPicture() < kPictureLines;
    if (m_pendingPicture >= 0 && !belowPicture)
        dropPendingPicture();
    // The current line isn't in the list when the picture is judged above. With two finished lines
    // it becomes the third, and two empty ones fill the slot; with five finished it would be the
    // sixth, so the picture has gone.
    endLine(at, m_width);
    if (!belowPicture)
        addEmptyLine(at);
    else
        while (linesBelowPicture() < kPictureLines)
            addEmptyLine(at);
    m_pendingPicture = -1;
}

void TextLayout::dropPendingPicture()
{
    // Erasing moves the later lines down by one, so the index must not be used afterwards.
    m_lines.erase(m_lines.begin() + m_pendingPicture);
    --m_pictures;
    m_pendingPicture = -1;
}

} // namespace

// '#' and '^' are ordinary characters on Wizardry VI and codes on the later game.
bool IsControlCodeChar(uint8_t character, bool bane)
{
    static constexpr QByteArrayView kCodes("!$%&@[]}");
    return kCodes.contains(char(character)) || (!bane && (character == '#' || character == '^'));
}

// Which characters below the blank have a glyph depends on the language: 28 to 31 in German, 23,
// 24 and 26 to 31 in Russian, none otherwise.
bool IsUnprintableGameChar(uint8_t character, int language)
{
    if (character > 31)
        return false;
    switch (language) {
    case 1:
        return character < 28;
    case 2:
        return character != 23 && character != 24 && character < 26;
    default:
        return true;
    }
}

bool IsHighlightedGameChar(uint8_t character, bool bane)
{
    return character < 128 && (character <= 21 || IsControlCodeChar(character, bane));
}

void ReplaceControlCode(QString& text, char code, const QString& replacement, int flags)
{
    const QString marker = GameTextToString(kCodeMarker);
    if (!text.contains(marker))
        return; // most texts: nothing to build the replacement for
    const QString codeCharacter = GameTextToString(QByteArray(1, code));
    // Codes not applied win over the blank, and the blank over the replacement. A shown code
    // follows whatever was chosen, so '@' becomes two line breaks and then "@", at the start of
    // the new line as in the layout.
    QString by = flags & kTextFlagCodesNotApplied ? QString()
                 : flags & kTextFlagCodeBlank     ? QStringLiteral(" ")
                                                  : replacement;
    if (flags & kTextFlagCodesShown)
        by += codeCharacter;
    text.replace(marker + codeCharacter, by);
}

QByteArray CWizardryData::expandTextBlock(QByteArrayView strings, int flags) const
{
    QByteArray text;
    for (qsizetype at = 0; at < strings.size();) {
        // A length byte that promises more than is left is cut to the rest: 10 with four bytes
        // remaining takes four.
        const qsizetype length = std::min<qsizetype>(uint8_t(strings[at]), strings.size() - at - 1);
        const QByteArrayView string = strings.sliced(at + 1, length);
        at += length + 1;
        bool afterCode = false;
        for (qsizetype i = 0; i < string.size(); ++i) {
            const auto character = uint8_t(string[i]);
            // A code character acts as one only at the start of a string, after another code, or
            // after a blank or lower character. In "AT&T" the '&' is therefore plain text, while
            // both characters of a leading "!!" are codes.
            const bool code =
                IsControlCodeChar(character, m_bBane) && (i == 0 || afterCode || uint8_t(string[i - 1]) <= ' ');
            if (code)
                text += kCodeMarker;
            else if (i == 0 && !text.isEmpty() && character != ' ' &&
                     !(flags & (kTextFlagOwnGroup | kTextFlagSeparators)))
                text += ' '; // strings without separators are joined by blanks
            if ((flags & kTextFlagByteEscapes) && IsUnprintableGameChar(character, m_nLanguage))
                text += ByteEscape(character);
            else
                text += char(character);
            afterCode = code;
        }
        if (flags & kTextFlagSeparators)
            text += "{#}";
    }
    // Takes off the separator after the last string, so that separators stand only between
    // strings.
    if (flags & kTextFlagSeparators)
        text.chop(3);
    return text;
}

QString CWizardryData::getTextBlockDisplay(int id, int flags) const
{
    const std::optional<QByteArray> strings = fetchTextBlock(id, flags);
    if (!strings)
        return {};
    QString text = GameTextToString(expandTextBlock(*strings, flags));
    const QString lineBreak = QStringLiteral("\r\n");
    // The codes that end a line or paragraph in TextLayout::applyCode become line breaks here; the
    // two lists have to agree for the string and the bitmap to break alike.
    const std::pair<char, QString> replacements[] = {{'!', lineBreak},
                                                     {'%', lineBreak},
                                                     {'&', lineBreak},
                                                     {'#', {}},
                                                     {'@', lineBreak + lineBreak},
                                                     {'$', {}},
                                                     {'^', m_bBane ? QStringLiteral(" ") : QString()},
                                                     {'}', {}},
                                                     {']', {}},
                                                     {'[', {}}};
    for (const auto& [code, replacement] : replacements)
        ReplaceControlCode(text, code, replacement, flags);
    return text;
}

QImage CWizardryData::renderTextBlock(int id, int flags) const
{
    const std::optional<QByteArray> strings = fetchTextBlock(id, flags);
    if (!strings)
        return {};
    // The strings are expanded here, so decoding is off: expanding them twice would take text for
    // length bytes.
    return RenderGameText(*this, expandTextBlock(*strings, flags), false, flags);
}

int LayoutGameText(const CWizardryData& wiz, QByteArrayView marked, int flags, std::vector<TextLayoutItem>& lines)
{
    return TextLayout(wiz, flags, lines).run(marked);
}

QImage RenderGameText(const CWizardryData& wiz, QByteArrayView text, bool decode, int flags)
{
    const MessageFont& font = wiz.getMessageFont();
    if (!font.isLoaded())
        return {};
    // With decode set the text is still Huffman-coded and is decoded and expanded first; otherwise
    // it must carry its code markers already.
    const QByteArray marked =
        decode ? wiz.expandTextBlock(DecodeTextBlock(wiz.getHuffmanTree(), text), flags) : text.toByteArray();
    std::vector<TextLayoutItem> items;
    const int pictures = LayoutGameText(wiz, marked, flags, items);
    const int lineHeight = font.cellHeight() - 2;
    // Lines overlap by two pixel rows and pictures add no height. With a cell height of 12, four
    // items of which one is a picture give 3 * 10 + 2 = 32 rows; the 2 completes the last line.
    QImage bitmap = CreateCompatibleBitmap(kRenderedTextWidth, (int(items.size()) - pictures) * lineHeight + 2);
    if (bitmap.isNull())
        return {};
    // The game shows monster picture 10 in a text's picture slots.
    const QImage picture = pictures > 0 ? pichelperGetMonsterPicFrame(10, 0, 1, qRgb(0, 0, 0)) : QImage();
    const bool showCodes = flags & kTextFlagCodesShown;
    int y = 0;
    for (const TextLayoutItem& item : items) {
        // y stays where it is, so the lines after the picture in the list are drawn over it.
        if (item.picture) {
            CopyPixels(bitmap, picture, {(kRenderedTextWidth - picture.width()) / 2, y});
            continue;
        }
        // Cut at the line's end but not at its start, so that positions remain those of the whole
        // text and no code is looked for past the line.
        const QByteArrayView line = QByteArrayView(marked).first(item.end);
        int x = (kRenderedTextWidth - item.width) / 2;
        for (qsizetype at = item.first; at < item.end; ++at) {
            const bool code = IsMarkedCode(line, at);
            if (code) {
                // Moves to the code character itself. If codes are hidden it is skipped, matching
                // the layout, which gave it no width.
                at += 2;
                if (!showCodes)
                    continue;
            }
            const auto character = uint8_t(marked[at]);
            const bool red = code || (showCodes && IsHighlightedGameChar(character, IsBane()));
            x += DrawGlyph(bitmap, wiz, character, {x, y}, red);
        }
        y += lineHeight;
    }
    return bitmap;
}
