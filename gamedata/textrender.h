#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

class CWizardryData;

// Game text as the games lay it out. The strings of a Wizardry VI/VII text
// group carry control codes (line and paragraph breaks, a picture slot); a
// code is a code character at the start of a string or after another code,
// a blank or a control byte. Expanded, the strings become one marked text in
// which the marker bytes 2, 1 stand before every code (the member
// expandTextBlock); the display text (getTextBlockDisplay) and the drawing in
// the message font (renderTextBlock) start from it.

inline constexpr char kCodeMarker[] = "\x02\x01";
// Rendered text is this wide; a line holds at most kTextLineWidth pixels of glyphs.
inline constexpr int kRenderedTextWidth = 182;
inline constexpr int kTextLineWidth = 178;

bool IsControlCodeChar(uint8_t character, bool bane);
// Control bytes without a glyph; the German and Russian fonts keep letters among them.
bool IsUnprintableGameChar(uint8_t character, int language);
// Drawn in red while codes are shown.
bool IsHighlightedGameChar(uint8_t character, bool bane);

// Replaces every marked code of the character in a widened marked text: by
// nothing with kTextFlagCodesNotApplied, a blank with kTextFlagCodeBlank,
// else by the replacement; kTextFlagCodesShown keeps the character after it.
void ReplaceControlCode(QString& text, char code, const QString& replacement, int flags);

// A line of a laid-out text (the positions [first, end) of the marked text
// and its width in pixels) or a picture slot.
struct TextLayoutItem {
    int first = 0;
    int end = 0;
    int width = 0;
    bool picture = false;
};

// Breaks a marked text into lines of at most kTextLineWidth pixels and
// picture slots; returns the number of slots. A slot is followed by five
// lines, over which the picture is drawn.
int LayoutGameText(const CWizardryData& wiz, QByteArrayView marked, int flags, std::vector<TextLayoutItem>& lines);

// The text drawn in the message font, kRenderedTextWidth pixels wide; with
// decode, the text is Huffman records, decoded and expanded first. A null
// image without a message font.
QImage RenderGameText(const CWizardryData& wiz, QByteArrayView text, bool decode, int flags);
