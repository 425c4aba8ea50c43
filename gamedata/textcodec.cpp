/*
 * Turns stored strings of the text database into plain ones and edited text back into stored
 * records. DecodeTextBlock walks the records and lets DecodeTextRecord run each through
 * HuffmanTree::decode, which reads a table of four-bit steps. The way back starts at
 * EncodeTextBlock: it expands escapes, maps German letters, splits the text at the separator and
 * has EncodeString cut and encode each string, using the tree's reverse table unless the edition
 * is Gold. The tree's tables are set up on construction and only read afterwards.
 */
#include "textcodec.h"
#include "gametext.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/messagebox.h"
#include "resources/strings.h"

#include <QtEndian>
#include <cstdlib>
#include <span>
#include <utility>

namespace {

// Stored letter and the font glyph that shows it.
constexpr std::pair<uint8_t, uint8_t> kGermanLetters[] = {{129, 124}, {132, 95}, {142, 28}, {148, 61},
                                                          {153, 29},  {154, 30}, {225, 31}};
constexpr int kGerman = 1;
// Codes are gathered in 32 bits, so a longer climb would shift bits out of the word.
constexpr int kLongestCode = 32;

QByteArray EmptyRecord(bool gold)
{
    // Gold has the count 0 alone; a Huffman record has the size 1, then the count 0. The length 2
    // is given because the zero byte would otherwise end the text early.
    return gold ? QByteArray(1, '\0') : QByteArray("\x01\x00", 2);
}

// The strings of a block, split at "{#}".
std::vector<QByteArrayView> SplitStrings(QByteArrayView text)
{
    static constexpr QByteArrayView separator("{#}");
    std::vector<QByteArrayView> strings;
    qsizetype start = 0;
    for (qsizetype at; (at = text.indexOf(separator, start)) >= 0; start = at + separator.size())
        strings.push_back(text.sliced(start, at - start));
    // The rest is pushed even when empty, so two separators make three strings. The views point
    // into text, which must outlive them.
    strings.push_back(text.sliced(start));
    return strings;
}

// Appends the records of one string, cut at blanks until every piece fits;
// false after showing why a piece cannot be cut.
bool EncodeString(const HuffmanTree& tree, bool gold, QByteArrayView text, QByteArray& records, int& strings)
{
    while (true) {
        qsizetype end = text.size();
        QByteArray record = EncodeTextRecord(tree, text, gold);
        // Both the text and its record must fit: in Gold a piece of 124 characters makes a record
        // of 125 bytes, so 123 is the most there.
        while (end > kMaxTextString || record.size() > kMaxTextString) {
            // Searches strictly before end, so each turn shortens the piece and the loop ends.
            const qsizetype blank = FindLastBlankBefore(text, end);
            if (blank < 0) {
                AppMessageBox(FormatText(LoadResString(57349), GameTextToString(text.first(end)), int(end),
                                         int(record.size()), kMaxTextString, kMaxTextString),
                              MB_ICONINFORMATION);
                return false;
            }
            end = blank;
            record = EncodeTextRecord(tree, text.first(end), gold);
        }
        records += record;
        ++strings;
        if (end == text.size())
            return true;
        text = text.sliced(end + 1); // the blank is dropped
    }
}

} // namespace

// decode indexes m_steps without a check, so the steps are needed even without nodes: one position
// with sixteen steps, each giving four 0 bytes.
HuffmanTree::HuffmanTree()
{
    buildSteps();
}

HuffmanTree::HuffmanTree(QByteArrayView file)
{
    m_nodes.resize(file.size() / 2);
    for (size_t i = 0; i < m_nodes.size(); ++i)
        m_nodes[i] = int16_t(uint8_t(file[2 * i]) | uint8_t(file[2 * i + 1]) << 8);
    buildReverseTable();
    buildSteps();
}

int HuffmanTree::getHuffmanNode(int i) const
{
    return i >= 0 && i < nodeCount() ? m_nodes[i] : 0;
}

uint32_t HuffmanTree::getHuffmanCode(int b, int& length) const
{
    const Code code = b >= 0 && b < 256 ? m_codes[b] : Code{};
    length = code.length;
    return code.bits;
}

// Finds each byte's code by climbing from its leaf to the root. Node i is branch i & 1 of position
// i / 2, and the next node up is the one holding minus that position. With the nodes -1, 65, 66,
// 67, byte 67 is node 3: bit 1 of position 1, which node 0 leads to by bit 0, so its code is 01
// with length 2.
void HuffmanTree::buildReverseTable()
{
    // The first node of every value a climb looks for (the bytes, and the
    // positions as negative values), so that each climb step is one look-up.
    const int lowest = -(nodeCount() / 2 + 1);
    std::vector<int> firstNode(size_t(256 - lowest), -1);
    // Runs backwards so that the lowest-numbered node wins when a value occurs twice.
    for (int i = nodeCount() - 1; i >= 0; --i)
        if (m_nodes[size_t(i)] >= lowest && m_nodes[size_t(i)] < 256)
            firstNode[size_t(m_nodes[size_t(i)] - lowest)] = i;
    const auto nodeOf = [&firstNode, lowest](int value) {
        return value >= lowest ? firstNode[size_t(value - lowest)] : -1;
    };

    // Byte 0 is passed over and keeps length 0, so EncodeTextRecord leaves it out.
    for (int value = 1; value < 256; ++value) {
        int node = nodeOf(value);
        uint32_t bits = 0;
        int length = 0;
        // A climb that has not reached the root after the longest code is a
        // cycle or a detour: the byte gets no code.
        while (node >= 0 && length < kLongestCode) {
            bits |= uint32_t(node & 1) << length;
            ++length;
            const int position = node / 2;
            if (position == 0) {
                m_codes[value] = {bits, length};
                break;
            }
            node = nodeOf(-position);
        }
    }
}

void HuffmanTree::buildSteps()
{
    // Every position from the last on reads nodes past the tree, all 0, so a
    // branch beyond it may stop there. That lets the four-bit steps be made of
    // two-bit steps, and those of one-bit steps, instead of walking four
    // nodes for each of the sixteen bit patterns of every position.
    const int positions = (nodeCount() + 1) / 2 + 1;
    const auto node = [this](int i) { return size_t(i) < m_nodes.size() ? m_nodes[size_t(i)] : 0; };
    // Joins two steps: the bytes of the second go above those of the first. Counts reach at most
    // four, which just fills the 32 bits.
    const auto then = [](Step step, const Step& next) {
        step.bytes |= next.bytes << (8 * step.count);
        step.count = uint8_t(step.count + next.count);
        step.next = next.next;
        return step;
    };
    std::vector<Step> one(size_t(positions) * 2);
    for (int branch = 0; branch < 2 * positions; ++branch) {
        Step& step = one[size_t(branch)];
        if (const int value = node(branch); value < 0)
            step.next = uint16_t(std::min(-value, positions - 1));
        else
            step = Step{0, 1, uint8_t(value)};
    }
    std::vector<Step> two(size_t(positions) * 4);
    for (int index = 0; index < 2 * positions; ++index) {
        const Step& first = one[size_t(index)];
        for (int bit = 0; bit < 2; ++bit)
            two[size_t(index) * 2 + size_t(bit)] = then(first, one[size_t(first.next) * 2 + size_t(bit)]);
    }
    // Indexed by position * 16 + four bits. For the nodes -1, 65, 66, 67 the bits 0100 at the root
    // give 67, then 66: count 2, bytes 0x4243, next 0.
    m_steps.resize(size_t(positions) * 16);
    for (int index = 0; index < 4 * positions; ++index) {
        const Step& first = two[size_t(index)];
        for (int bits = 0; bits < 4; ++bits)
            m_steps[size_t(index) * 4 + size_t(bits)] = then(first, two[size_t(first.next) * 4 + size_t(bits)]);
    }
}

int HuffmanTree::decode(QByteArrayView bits, int count, char* out) const
{
    int written = 0;
    int index = 0;
    for (qsizetype i = 0; i < bits.size() && written < count; ++i) {
        const auto byte = uint8_t(bits[i]);
        for (const int half : {byte >> 4, byte & 15}) {
            const Step& step = m_steps[size_t(index) * 16 + size_t(half)];
            // Stores four bytes whatever step.count is; the next store overwrites the surplus.
            // With written at most count - 1 here, this reaches count + 3 bytes, the room asked of
            // out.
            qToLittleEndian(step.bytes, out + written);
            written += step.count;
            index = step.next;
            if (written >= count)
                return count;
        }
    }
    return written;
}

void DecodeTextRecord(const HuffmanTree& tree, QByteArrayView record, QByteArray& output)
{
    if (record.size() < 2)
        return;
    // The count is read as signed: 128 to 255 turn negative and give no characters.
    const int count = int8_t(record[1]);
    if (count <= 0)
        return;
    const qsizetype start = output.size();
    output.resize(start + count + 3);
    output.resize(start + tree.decode(record.sliced(2), count, output.data() + start));
}

QByteArray DecodeTextBlock(const HuffmanTree& tree, QByteArrayView records)
{
    QByteArray output;
    output.reserve(records.size() * 3 / 2);
    for (qsizetype at = 0; at < records.size();) {
        const qsizetype size = std::min<qsizetype>(uint8_t(records[at]) + 1, records.size() - at);
        const qsizetype countAt = output.size();
        // The count byte is filled in after decoding, since a record cut short yields fewer
        // characters than it states.
        output.append('\0');
        DecodeTextRecord(tree, records.sliced(at, size), output);
        output[countAt] = char(output.size() - countAt - 1);
        at += size;
    }
    return output;
}

QByteArray EncodeTextRecord(const HuffmanTree& tree, QByteArrayView text, bool gold)
{
    if (gold)
        return char(text.size()) + text.toByteArray();
    QByteArray record = EmptyRecord(false);
    if (text.isEmpty())
        return record;
    int encoded = 0;
    // The codes, first bit first, gathered until they fill whole bytes.
    uint64_t pending = 0;
    int pendingBits = 0;
    for (const char character : text) {
        int length = 0;
        const uint32_t code = tree.getHuffmanCode(uint8_t(character), length);
        if (length == 0)
            continue;
        ++encoded;
        // At most 7 bits wait from before, so a code of 32 bits still fits; bits already written
        // are pushed out at the top.
        pending = pending << length | code;
        for (pendingBits += length; pendingBits >= 8; pendingBits -= 8)
            record.append(char(pending >> (pendingBits - 8)));
    }
    // Zero bits fill the last byte; the count keeps them from being taken for characters. The
    // codes 01 and 00 leave 0100, stored as 0x40 in the record 02 02 40.
    if (pendingBits > 0)
        record.append(char(pending << (8 - pendingBits)));
    if (record.size() == 2)
        record.append('\0'); // the count byte is followed by at least one byte of bits
    record[0] = char(record.size() - 1);
    record[1] = char(encoded);
    return record;
}

QByteArray ExpandByteEscapes(QByteArrayView text)
{
    QByteArray output;
    output.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (i + 7 <= text.size() && text[i] == '{' && text[i + 1] == '$' && text[i + 5] == '$' && text[i + 6] == '}') {
            const char digits[4] = {text[i + 2], text[i + 3], text[i + 4], '\0'};
            // {$321$} gives 321 & 0xFF = 65; characters that do not start with a number give 0.
            output.append(char(std::atoi(digits) & 0xFF));
            i += 7;
        } else {
            output.append(text[i]);
            ++i;
        }
    }
    return output;
}

qsizetype FindLastBlankBefore(QByteArrayView text, qsizetype position)
{
    for (qsizetype i = std::min(position, text.size()) - 1; i >= 0; --i)
        if (text[i] == ' ')
            return i;
    return -1;
}

std::optional<QByteArray> EncodeTextBlock(QByteArrayView gameText, int count)
{
    const CWizardryData& wiz = *GetWizData();
    const bool gold = wiz.hasPlainText();
    QByteArray text = ExpandByteEscapes(gameText);
    // Comes after the escapes, so letters named by an escape are mapped too. No glyph code is '{',
    // '#' or '}', so the separators survive.
    if (wiz.m_nLanguage == kGerman)
        for (char& character : text)
            character = char(FontCodeToGermanChar(uint8_t(character), kGerman));

    QByteArray records;
    int strings = 0;
    for (const QByteArrayView string : SplitStrings(text))
        if (!EncodeString(wiz.getHuffmanTree(), gold, string, records, strings))
            return std::nullopt;
    // Cuts made by EncodeString add strings, so a text with few enough separators can still be
    // refused.
    if (strings > count) {
        AppMessageBox(FormatText(LoadResString(57348), strings, count), MB_ICONINFORMATION);
        return std::nullopt;
    }
    for (; strings < count; ++strings)
        records += EmptyRecord(gold);
    return records;
}

uint8_t GermanCharToFontCode(uint8_t stored, int language)
{
    if (stored < 128)
        return stored;
    if (language != kGerman)
        return 62;
    for (const auto& [letter, glyph] : kGermanLetters)
        if (letter == stored)
            return glyph;
    return stored;
}

uint8_t FontCodeToGermanChar(uint8_t code, int language)
{
    if (language != kGerman)
        return code;
    for (const auto& [letter, glyph] : kGermanLetters)
        if (glyph == code)
            return letter;
    return code;
}

// The German pairs are the stored letters, not the font glyphs, so this has to run before
// GermanCharToFontCode.
void CapitalizeGameWords(QByteArray& text, int language)
{
    // Capital and small letter of the German and Russian game fonts.
    static constexpr std::pair<uint8_t, uint8_t> kGermanCapitals[] = {{142, 132}, {153, 148}, {154, 129}};
    static constexpr std::pair<uint8_t, uint8_t> kRussianCapitals[] = {{27, 26}, {28, 96}, {29, 23},
                                                                       {30, 31}, {60, 62}, {61, 24}};
    const auto lower = [language](uint8_t code) -> uint8_t {
        if (code >= 'A' && code <= 'Z')
            return uint8_t(code - 'A' + 'a');
        const std::span<const std::pair<uint8_t, uint8_t>> capitals =
            language == 1   ? std::span(kGermanCapitals)
            : language == 2 ? std::span(kRussianCapitals)
                            : std::span<const std::pair<uint8_t, uint8_t>>();
        for (const auto& [capital, small] : capitals)
            if (code == capital)
                return small;
        return code;
    };
    // Only a blank starts a new word: "ANTI-HERO" becomes "Anti-hero".
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i - 1] != ' ')
            text[i] = char(lower(uint8_t(text[i])));
}
