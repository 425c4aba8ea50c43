#pragma once

#include <QByteArray>
#include <cstdint>

// The Wizardry VI/VII text database: "msg.dbs" ("msg.gld" on Gold) holds
// length-prefixed strings, "msg.hdr" maps groups of text ids to their place
// in it, "misc.hdr" holds the Huffman code tree. The loaders, look-ups and
// writers are members of CWizardryData.

// One record of "msg.hdr": a group of consecutive text ids whose strings lie
// back to back from block * 1024 + offset.
struct TextHeader {
    int firstId = 0;
    int offset = 0; // inside the 1024-byte block
    int count = 0;  // strings in the group, 0 to 255
    int block = 0;  // a byte on Wizardry VI and DOS, 16 bits on Gold

    int position() const { return block * 1024 + offset; }
};

// Text flags, passed through fetching, expanding, showing and rendering.
inline constexpr int kTextFlagCodesNotApplied = 0x01; // no breaks or pictures for control codes
inline constexpr int kTextFlagCodesShown = 0x02;      // code characters kept, drawn in red
inline constexpr int kTextFlagSeparators = 0x04;      // "{#}" between strings
inline constexpr int kTextFlagByteEscapes = 0x08;     // unprintable bytes as "{$%.3u$}"
inline constexpr int kTextFlagOwnGroup = 0x10;        // not the groups whose ids continue it, no blank between strings
inline constexpr int kTextFlagOneString = 0x20;       // only the string of the id
inline constexpr int kTextFlagCodeBlank = 0x40;       // control codes become one blank

// Writes a resized block's records at the group that the id starts; an id
// inside a group, or bytes that would run past the database, store nothing.
void StoreTextBlock(int id, const QByteArray& bytes);
