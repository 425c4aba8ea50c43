// The bitmap-file reader: the input is a .bmp file in the game folder. A
// bitmap it reads of at most 256 x 256 pixels must come back unchanged
// through the writer.
#include "fuzzsupport.h"

#include "bmpbuilder.h"
#include "gamedata/bitmapfile.h"
#include "gamedata/filefunctions.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>

std::vector<fuzz::Seed> fuzz::Seeds()
{
    const fixtures::BmpPicture bitmaps[] = {
        {3, 2, 8, {0x102030, 0xA0B0C0, 0xFFFFFF}, {0, 1, 2, 2, 1, 0}},
        {3, 2, 24, {}, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000000}},
        {2, 2, 32, {}, {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
    };
    std::vector<Seed> seeds;
    for (const fixtures::BmpPicture& bitmap : bitmaps)
        seeds.push_back(MakeSeed(QStringLiteral("bits%1.bmp").arg(bitmap.bitCount), fixtures::BmpFileBytes(bitmap)));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, "pc1.bmp", fuzz::Bytes(data, size));
    const QImage bitmap = LoadBitmapFile(JoinGamePath(folder, "PC1.BMP"));
    // Writing and reading back pictures larger than 256 x 256 pixels, which a
    // few header bytes can ask for, only slows the fuzzer down.
    if (bitmap.isNull() || qint64(bitmap.width()) * bitmap.height() > 256 * 256)
        return 0;
    auto info = BuildBitmapInfo(bitmap);
    auto file = info ? BitmapFileBytes(bitmap, *info) : std::nullopt;
    if (!file)
        std::abort();
    QBuffer buffer(&*file);
    buffer.open(QIODevice::ReadOnly);
    if (QImageReader(&buffer, "bmp").read().convertToFormat(bitmap.format()) != bitmap)
        std::abort();
    return 0;
}
