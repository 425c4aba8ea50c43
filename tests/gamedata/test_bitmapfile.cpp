/*
 * Checks that bitmaps are saved as BMP files byte for byte, that BMP files are read back in the
 * screen's format, and that indexed pixels reach the clipboard. Saved files are compared with
 * bytes built by the fixtures and also read by Qt, so a mistake shared by the writer and the
 * fixture would still show. The failure tests force errors through a write hook, a blocked folder,
 * an empty image and damaged files. Message boxes are answered in advance through seam, one answer
 * for each expected message.
 */
#include "bmpbuilder.h"
#include "gamedata/bitmapfile.h"
#include "gamedata/clipboard.h"
#include "gamedata/filefunctions.h"
#include "gamedata/memorydc.h"
#include "gamedata/palettedraw.h"
#include "palettetest.h"
#include "platform/gamefiles.h"
#include "platform/winconst.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>

namespace {

using fixtures::BmpFileBytes;
using fixtures::BmpPicture;

// Works from the highest byte down, so 36 00 00 00 in hexadecimal gives 54. The cast stops bytes
// above 0x7F from being sign-extended where char is signed.
uint32_t Little32(const QByteArray& bytes, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[offset + i]);
    return value;
}

// What a second reader, Qt's own, makes of the file, in the screen's form.
QImage ReadByQt(const QString& file)
{
    QImageReader reader(file);
    return reader.read().convertToFormat(kScreenBitmapFormat);
}

class BitmapFileTest : public PaletteTest {
protected:
    void TearDown() override
    {
        // The write fault is global and would make writes in later tests fail. Clearing it here
        // also covers a test that stops at a failed assertion.
        SetWriteFaultForTesting({});
        PaletteTest::TearDown();
    }
};

TEST_F(BitmapFileTest, APalettePictureDrawnIntoABitmapIsSavedInTheFileLayout)
{
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6}; // 3 x 2
    CMemoryDC surface;
    QPainter& dc = surface.create();
    surface.createBitmap(3, 2);
    DrawPalettePixels(dc, 0, 0, 3, 2, 1, pixels, false);
    const QImage bitmap = surface.detachBitmap();

    SaveDibToBmpFile(path("picture.bmp"), bitmap);

    BmpPicture expected{3, 2, 32, {}, {}};
    // Palette entries made by qRgb have 0xFF in the top byte. The mask removes it, because the
    // fourth byte of each pixel is expected to be 0 in the file.
    for (const uint8_t index : pixels)
        expected.pixels.push_back(wiz.m_palette[index] & 0xFFFFFF);
    const QByteArray file = ReadFileBytes(path("picture.bmp"));
    EXPECT_EQ(file, BmpFileBytes(expected));
    // 14 bytes of file header and 40 of info header, then two rows of three 4-byte pixels: 54 + 24
    // = 78. Rows of 12 bytes need no padding.
    ASSERT_EQ(file.size(), 54 + 3 * 4 * 2);
    EXPECT_EQ(Little32(file, 10), 54u) << "no colour table before the bits";
    // Pixel 3 of the array, with index 4, starts the second row, and BMP files store the bottom
    // row first.
    EXPECT_EQ(Little32(file, 54), wiz.m_palette[4] & 0xFFFFFF) << "the bottom row comes first";
    EXPECT_EQ(ReadByQt(path("picture.bmp")), bitmap);
}

TEST_F(BitmapFileTest, EachDepthIsWrittenWithItsColourTableAndPaddedRows)
{
    QList<QRgb> palette(wiz.m_palette.begin(), wiz.m_palette.end());
    QImage indexed(5, 2, QImage::Format_Indexed8); // rows of 5 bytes, padded to 8
    indexed.setColorTable(palette);
    QImage rgb(3, 2, QImage::Format_BGR888); // rows of 9 bytes, padded to 12
    BmpPicture indexedFile{5, 2, 8, {}, {}};
    BmpPicture rgbFile{3, 2, 24, {}, {}};
    for (const QRgb entry : palette)
        indexedFile.colours.push_back(entry & 0xFFFFFF);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Gives 0 to 4 in the first row and 10 to 14 in the second, so swapped rows or columns
            // change the bytes.
            indexed.setPixel(x, y, uint(10 * y + x));
            indexedFile.pixels.push_back(uint32_t(10 * y + x));
        }
        for (int x = 0; x < 3; ++x) {
            // Red follows x, green follows y and blue stays at 7, so exchanged channels are
            // noticed.
            rgb.setPixel(x, y, qRgb(x * 80, y * 90, 7));
            rgbFile.pixels.push_back(qRgb(x * 80, y * 90, 7) & 0xFFFFFF);
        }
    }

    struct Case {
        const char* name;
        QImage bitmap;
        BmpPicture expected;
        uint32_t bitsOffset;
    };
    // The bits of the indexed file start after 256 table entries of 4 bytes, at 54 + 1024 = 1078.
    // The 24-bit file has no table.
    for (const Case& c : {Case{"indexed.bmp", indexed, indexedFile, 54 + 4 * 256}, Case{"rgb.bmp", rgb, rgbFile, 54}}) {
        SCOPED_TRACE(c.name);
        SaveDibToBmpFile(path(c.name), c.bitmap);
        const QByteArray file = ReadFileBytes(path(c.name));
        EXPECT_EQ(file, BmpFileBytes(c.expected));
        EXPECT_EQ(Little32(file, 10), c.bitsOffset);
        // The info header starts at byte 14 and keeps the number of colours used 32 bytes in. It
        // is 0 when there is no table.
        EXPECT_EQ(Little32(file, 46), c.expected.bitCount == 8 ? 256u : 0u) << "colours used";
        EXPECT_EQ(ReadByQt(path(c.name)), c.bitmap.convertToFormat(kScreenBitmapFormat));
    }
}

TEST_F(BitmapFileTest, AFailedWriteLeavesNoFileAndIsReported)
{
    const QImage bitmap = CreateCompatibleBitmap(4, 4);
    // Written before the fault is set, so that a file exists for the second save to endanger.
    WriteFileBytes(path("old.bmp"), "old picture");
    SetWriteFaultForTesting([](const QString&) { return true; });
    // Each failed save shows two messages, the cause and then the general error, so two saves need
    // four answers.
    seam.answerMessage(IDOK).answerMessage(IDOK).answerMessage(IDOK).answerMessage(IDOK);
    SaveDibToBmpFile(path("new.bmp"), bitmap);
    SaveDibToBmpFile(path("old.bmp"), bitmap);

    EXPECT_EQ(seam.messages(), QStringList({"Write color bits failed!", "Error saving bitmap!",
                                            "Write color bits failed!", "Error saving bitmap!"}));
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(seam.asked()[1].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(ReadFileBytes(path("old.bmp")), "old picture");
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files), QStringList{"old.bmp"}) << "no half file, no temporary file";
}

TEST_F(BitmapFileTest, AFileThatCannotBeMadeOrABitmapThatIsMissingIsReported)
{
    seam.answerMessage(IDOK).answerMessage(IDOK).answerMessage(IDOK);
    // A plain file takes the folder's name, so nothing can be created beneath it.
    WriteFileBytes(path("folder"), "a file where the folder should be");
    SaveDibToBmpFile(path("folder/picture.bmp"), CreateCompatibleBitmap(2, 2));
    // An empty image gives only the general error. Together with the two messages of the save
    // above, that makes three.
    SaveDibToBmpFile(path("nothing.bmp"), QImage());
    EXPECT_EQ(seam.messages(),
              QStringList({"Failed to create specified file!", "Error saving bitmap!", "Error saving bitmap!"}));
    EXPECT_FALSE(QFile::exists(path("nothing.bmp")));
}

TEST_F(BitmapFileTest, ABitmapFileIsReadAtItsOwnSizeWhateverTheCaseOfItsPath)
{
    // The pixels here are indices into the two colours. Pixel (0, 1) is the fourth value, 1, and
    // so has the colour A0B0C0.
    BmpPicture indexed{3, 2, 8, {0x102030, 0xA0B0C0}, {0, 1, 1, 1, 0, 0}};
    BmpPicture rgb{2, 1, 24, {}, {0x112233, 0x445566}};
    // One file is stored in upper case and asked for in lower case, the other the opposite way.
    // Their different sizes show that the folder, and not just the file name, decides which one is
    // read.
    WriteFileBytes(path("game/RES/BITS/PCA/PC1.BMP"), BmpFileBytes(indexed));
    WriteFileBytes(path("game/RES/BITS/PCB/pc1.bmp"), BmpFileBytes(rgb));

    const QImage small = LoadBitmapFile(JoinGamePath(gameFolder(), "\\RES\\BITS\\PCA\\pc1.bmp"));
    ASSERT_EQ(small.size(), QSize(3, 2));
    EXPECT_EQ(small.format(), kScreenBitmapFormat);
    EXPECT_EQ(small.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(small.pixel(1, 0), qRgb(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(small.pixel(0, 1), qRgb(0xA0, 0xB0, 0xC0));
    const QImage large = LoadBitmapFile(JoinGamePath(gameFolder(), "\\res\\bits\\pcb\\PC1.bmp"));
    ASSERT_EQ(large.size(), QSize(2, 1));
    EXPECT_EQ(large.pixel(1, 0), qRgb(0x44, 0x55, 0x66));
}

TEST_F(BitmapFileTest, AMissingTruncatedOrForeignFileGivesNoBitmap)
{
    // Each row takes 12 bytes, so the bits take 48 and the file 102. Cutting 20 bytes removes one
    // whole row and part of another, while 30 bytes end inside the info header.
    const QByteArray file = BmpFileBytes({4, 4, 24, {}, std::vector<uint32_t>(16, 0x808080)});
    WriteFileBytes(path("game/short.bmp"), file.left(file.size() - 20));
    WriteFileBytes(path("game/header.bmp"), file.left(30));
    WriteFileBytes(path("game/text.bmp"), "BM is not enough");
    for (const char* name : {"missing.bmp", "short.bmp", "header.bmp", "text.bmp"})
        EXPECT_TRUE(LoadBitmapFile(JoinGamePath(gameFolder(), name)).isNull()) << name;
}

TEST_F(BitmapFileTest, IndexedPixelsGoToTheClipboardWithTheTransparentIndexDrawn)
{
    // 255 is the transparent index set by PaletteTest. It must arrive as its palette colour and
    // not be left out.
    const uint8_t pixels[] = {255, 3, 4, 5};
    CopyIndexedImageToClipboard(2, 2, pixels);
    // The clipboard may hand back another pixel format, and colour gives opaque values of the
    // screen's format.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(kScreenBitmapFormat);
    ASSERT_EQ(copied.size(), QSize(2, 2));
    EXPECT_EQ(copied.pixel(0, 0), colour(255));
    EXPECT_EQ(copied.pixel(1, 1), colour(5));
}

} // namespace
