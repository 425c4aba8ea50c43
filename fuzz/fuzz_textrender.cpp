// The message font and the game text drawn in it: the input is a flag byte
// (bit 0: Wizardry VI, bit 1: German, bits 4-7: the text flags), the 16-bit
// length of the font file ("wfont3.ega" or "vbfont2.vga"), the font file, then
// the strings ([count][characters] each, 128 bytes at most). The strings are
// expanded under the text flags, laid out and drawn, and drawn once more as
// they are.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/textdatabase.h"
#include "gamedata/textrender.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"

std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos}) {
        const QByteArray font = fixtures::Installation(QString(), edition).messageFont;
        const bool bane = edition == fixtures::Edition::Bane;
        // The codes applied, then shown with separators and byte escapes.
        for (const int textFlags : {0, kTextFlagCodesShown | kTextFlagSeparators | kTextFlagByteEscapes}) {
            QByteArray seed(1, char(textFlags << 4 | (bane ? 1 : 0)));
            seed += char(font.size() & 0xFF) + QByteArray(1, char(font.size() >> 8)) + font;
            for (const QByteArray& text : {QByteArray("\x02"
                                                      "#@"),
                                           QByteArray("Go !Now and then"), QByteArray(60, 'a')})
                seed += char(text.size()) + text;
            seeds.push_back(MakeSeed(QString(bane ? "bane" : "dos") + (textFlags ? "-shown" : ""), seed));
        }
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.size() < 3)
        return 0;
    const int flags = uint8_t(input[0]);
    const int fontLength = uint8_t(input[1]) | uint8_t(input[2]) << 8;
    const QByteArray font = input.mid(3, fontLength);
    // Longer texts and cells larger than 16 x 16 pixels (the games' are 9 or
    // 10 square) take the fuzzer's time and reach nothing more.
    const QByteArray strings = input.mid(3 + font.size(), 128);
    const bool bane = flags & 1;
    if (!bane && font.size() >= 2 && (uint8_t(font[0]) > 16 || uint8_t(font[1]) > 16))
        return 0;
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, bane ? "wfont3.ega" : "vbfont2.vga", font);

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    wiz.m_bBane = bane;
    wiz.m_nLanguage = flags & 2 ? 1 : 0;
    wiz.m_palette.fill(0xFFFFFFFF);
    wiz.loadMessageFont();
    const int textFlags = flags >> 4;
    RenderGameText(wiz, wiz.expandTextBlock(strings, textFlags | kTextFlagOwnGroup), false, textFlags);
    RenderGameText(wiz, strings, true, 0);
    g_pWizData = nullptr;
    return 0;
}
