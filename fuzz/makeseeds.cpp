// Writes the seed inputs of every fuzzer from the test fixtures:
// make_fuzz_seeds <folder>, one subfolder per fuzzer.
#include "bmpbuilder.h"
#include "installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

void WriteSeed(const QString& folder, const QString& fuzzer, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder + '/' + fuzzer);
    QFile file(folder + '/' + fuzzer + '/' + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos}) {
        const fixtures::Installation game(folder, edition);
        // The fuzzer cuts its input at the fraction the first byte names.
        const QByteArray seed = QByteArray(1, char(240)) + game.scenario.left(4000) + game.newGame.left(400);
        WriteSeed(folder, "fuzz_scenario", edition == fixtures::Edition::Bane ? "bane" : "dos", seed);
    }
    for (const bool gold : {false, true}) {
        const fixtures::TextDatabase text(gold);
        const QString name = gold ? "gold" : "huffman";
        WriteSeed(folder, "fuzz_textheaders", name, char(gold) + text.headers());
        // The database fuzzer takes the lengths of the tree and the headers first.
        const QByteArray tree = text.tree();
        const QByteArray headers = text.headers();
        QByteArray seed(1, char(gold));
        for (const qsizetype length : {tree.size(), headers.size()})
            seed += QByteArray{char(length & 0xFF), char(length >> 8)};
        WriteSeed(folder, "fuzz_textdatabase", name, seed + tree + headers + text.database());
    }
    const fixtures::BmpPicture bitmaps[] = {
        {3, 2, 8, {0x102030, 0xA0B0C0, 0xFFFFFF}, {0, 1, 2, 2, 1, 0}},
        {3, 2, 24, {}, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000000}},
        {2, 2, 32, {}, {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
    };
    for (const fixtures::BmpPicture& bitmap : bitmaps)
        WriteSeed(folder, "fuzz_bitmapfile", QStringLiteral("bits%1.bmp").arg(bitmap.bitCount),
                  fixtures::BmpFileBytes(bitmap));
    return 0;
}
