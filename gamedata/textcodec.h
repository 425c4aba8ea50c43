#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Stored strings of the Wizardry VI/VII text database. Wizardry VI and the
// DOS edition of Wizardry VII store them Huffman-coded: [bytes that follow]
// [character count][code bits, most significant first]; Gold stores them
// plain: [character count][characters]. Decoded strings are always plain.

// The longest string, raw and as a stored record.
inline constexpr int kMaxTextString = 124;

// The code tree of "misc.hdr" with its reverse table. Nodes 2k and 2k + 1
// are the branches of position k; a value of 0 or more is a leaf, -k leads to
// position k.
class HuffmanTree {
public:
    // No tree: every node reads 0 and no byte has a code.
    HuffmanTree();
    // The signed 16-bit little-endian nodes of the whole file.
    explicit HuffmanTree(QByteArrayView file);

    int nodeCount() const { return int(m_nodes.size()); }
    // Node i, or 0 past the tree.
    int getHuffmanNode(int i) const;
    // The code of byte value b, its first bit taken at the root; a byte
    // without a code gives 0xFFFFFFFF and length 0.
    uint32_t getHuffmanCode(int b, int& length) const;

    // Decodes the bits from the root until count bytes are out or the bits
    // end; out has room for count + 3 bytes. Gives the bytes written.
    int decode(QByteArrayView bits, int count, char* out) const;

private:
    void buildReverseTable();
    void buildSteps();

    // Decoding goes four bits at a time: for every position and every four
    // bits, the bytes they yield and the position they lead to. The last
    // position stands for all past the tree, whose nodes read 0.
    struct Step {
        uint16_t next = 0;
        uint8_t count = 0;
        uint32_t bytes = 0; // the first in the lowest 8 bits
    };

    struct Code {
        uint32_t bits = 0xFFFFFFFF;
        int length = 0;
    };
    std::vector<int16_t> m_nodes;
    std::array<Code, 256> m_codes{};
    std::vector<Step> m_steps;
};

// Appends the characters of one Huffman record. Only the record's own bytes
// are read: a record cut short decodes to what its bytes hold.
void DecodeTextRecord(const HuffmanTree& tree, QByteArrayView record, QByteArray& output);
// The plain form of every Huffman record of a block.
QByteArray DecodeTextBlock(const HuffmanTree& tree, QByteArrayView records);
// One stored record; a byte without a code is left out.
QByteArray EncodeTextRecord(const HuffmanTree& tree, QByteArrayView text, bool gold);

// Every escape "{$065$}" replaced by the byte it names.
QByteArray ExpandByteEscapes(QByteArrayView text);
// The index of the last blank before position, or -1.
qsizetype FindLastBlankBefore(QByteArrayView text, qsizetype position);

// The stored records of an edited block in game bytes, strings separated by
// "{#}", padded with empty strings to the block's count. Uses the loaded
// game's edition, language and code tree; a refusal is shown and gives nothing.
std::optional<QByteArray> EncodeTextBlock(QByteArrayView gameText, int count);

// The German letters, which the game font keeps at other codes than the
// stored text.
uint8_t GermanCharToFontCode(uint8_t stored, int language);
uint8_t FontCodeToGermanChar(uint8_t code, int language);

// Lower-cases every letter that does not start a word: A-Z, and the capitals
// of the German and Russian game fonts.
void CapitalizeGameWords(QByteArray& text, int language);
