// Writes the seed inputs of every fuzzer from the test fixtures:
// make_fuzz_seeds <folder>, one subfolder per fuzzer.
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
    return 0;
}
