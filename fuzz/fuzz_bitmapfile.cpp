// The bitmap-file reader: the input is a .bmp file in the game folder. A
// bitmap it reads must come back unchanged through the writer.
#include "fuzzsupport.h"

#include "gamedata/bitmapfile.h"
#include "gamedata/filefunctions.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Prepare();
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, "pc1.bmp", fuzz::Bytes(data, size));
    const QImage bitmap = LoadBitmapFile(JoinGamePath(folder, "PC1.BMP"));
    if (bitmap.isNull())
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
