// The STI reader: the input is a picture file. The first sub-images and
// those past the count are drawn on their own bitmaps and into a small box,
// and the picture as a font writes text; no pixel may be read past the file
// or written past a bitmap.
#include "fuzzsupport.h"

#include "gamedata/memorydc.h"
#include "gamedata/stiimage.h"
#include "sti.h"
#include "w8.h"

#include <cstdlib>

std::vector<fuzz::Seed> fuzz::Seeds()
{
    fixtures::W8Installation game{{}};
    std::vector<Seed> seeds;
    for (const char* picture :
         {"items\\bag.sti", "main interface\\item_inventorypool.sti", "level load\\swamp.sti", "fonts\\buttonfont.sti"})
        seeds.push_back(MakeSeed(QString::fromLatin1(picture).section('\\', -1), game.file(game.data, picture)));
    // A font of many large glyphs with no pixels: text in it draws only the glyphs it uses.
    const std::vector<fixtures::StiRawSprite> largeGlyphs(300, {2048, 2048, {}});
    seeds.push_back(MakeSeed("largefont.sti", fixtures::StiPaletteFileRaw({0x000000, 0xFFFFFF}, largeGlyphs)));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const StiImage sti(std::vector<uint8_t>(data, data + size));
    std::vector<int> drawn = fuzz::FramesToRead(sti.subImageCount(), 16);
    drawn.push_back(-1);
    for (const int n : drawn) {
        // Large pictures would only slow the fuzzer down; the box takes them.
        const QSize picture = sti.size(n);
        const QImage own = picture.width() * picture.height() <= 128 * 128
                               ? pichelperStiToBitmap(sti, n, true, qRgb(1, 2, 3))
                               : QImage();
        if (!own.isNull() && own.size() != picture)
            std::abort();
        QImage box = CreateCompatibleBitmap(24, 16);
        pichelperDrawSti(box, 3, 2, sti, n, true, 17, 9);
        if (box.size() != QSize(24, 16))
            std::abort();
    }
    // Every character, glyphs past the font among them, when the glyphs are small; two lines of two otherwise.
    bool smallGlyphs = true;
    for (int n = 0; n < sti.subImageCount(); ++n)
        smallGlyphs = smallGlyphs && sti.size(n).width() * sti.size(n).height() <= 64 * 64;
    QByteArray text = "A\nb";
    if (smallGlyphs)
        for (int character = 0; character < 256; ++character)
            text += char(character);
    const QImage written = pichelperRenderStiText(sti, text, 61, qRgb(1, 2, 3));
    if (!written.isNull() && written.width() != 61)
        std::abort();
    return 0;
}
