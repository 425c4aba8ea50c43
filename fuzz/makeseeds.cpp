// Writes the seed inputs of every fuzzer from the test fixtures:
// make_fuzz_seeds <folder>, one subfolder per fuzzer.
#include "bmpbuilder.h"
#include "installation.h"
#include "maplevels.h"
#include "picturefiles.h"
#include "w8.h"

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
    // The map fuzzer takes the edition (1 Bane, 2 Gold) and the map number first.
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos, fixtures::Edition::Gold}) {
        const fixtures::MapLevel level = fixtures::SampleLevel(edition, 5);
        const char kind = edition == fixtures::Edition::Bane ? 1 : edition == fixtures::Edition::Gold ? 2 : 0;
        WriteSeed(folder, "fuzz_maplevel", QString::number(int(kind)),
                  QByteArray{kind, 5} + level.mapBlock() + level.eventBlock());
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
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos}) {
        const fixtures::Installation game(folder, edition);
        // The render fuzzer takes the font's length first, then the strings.
        const QByteArray& font = game.messageFont;
        QByteArray seed(1, char(edition == fixtures::Edition::Bane));
        seed += QByteArray{char(font.size() & 0xFF), char(font.size() >> 8)};
        for (const QByteArray& text : {QByteArray("\x02" "#@"), QByteArray("Go !Now and then"), QByteArray(60, 'a')})
            seed += char(text.size()) + text;
        WriteSeed(folder, "fuzz_textrender", edition == fixtures::Edition::Bane ? "bane" : "dos", seed);
    }
    const fixtures::BmpPicture bitmaps[] = {
        {3, 2, 8, {0x102030, 0xA0B0C0, 0xFFFFFF}, {0, 1, 2, 2, 1, 0}},
        {3, 2, 24, {}, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000000}},
        {2, 2, 32, {}, {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
    };
    for (const fixtures::BmpPicture& bitmap : bitmaps)
        WriteSeed(folder, "fuzz_bitmapfile", QStringLiteral("bits%1.bmp").arg(bitmap.bitCount),
                  fixtures::BmpFileBytes(bitmap));

    fixtures::W8Installation w8(folder);
    WriteSeed(folder, "fuzz_slf", "data", fixtures::SlfArchive(w8.data));
    WriteSeed(folder, "fuzz_slf", "levels", fixtures::SlfArchive(w8.levels));
    // The database fuzzer's first byte picks the file, in the order of its list.
    const char* const databases[] = {
        "databases\\items.dbs",    "databases\\spelltables.dbs",   "databases\\monsters.dbs",
        "databases\\itemtables.dbs", "Databases\\MissileTables.dbs", "databases\\fact.dbs",
        "databases\\levels.dbs",   "databases\\npc.dbs",           "databases\\encountertables.dbs",
        "databases\\itemdesc.dbs", "databases\\spelldesc.dbs",     "strings\\stringdata.dat",
    };
    for (int i = 0; i < int(std::size(databases)); ++i)
        WriteSeed(folder, "fuzz_w8databases", QString::number(i),
                  QByteArray(1, char(i)) + w8.file(w8.data, databases[i]));
    WriteSeed(folder, "fuzz_w8databases", "monsters", QByteArray(1, char(2)) + w8.loose[0].second);
    // The level fuzzer cuts its input at the fraction the first byte names.
    const QByteArray sts = w8.file(w8.levels, "arnika\\arnika2.sts");
    const QByteArray pvl = w8.file(w8.levels, "arnika\\arnika2.pvl");
    // Rounded down, so that the cut falls inside the tail of the location file.
    const int split = int(256 * sts.size() / (1 + sts.size() + pvl.size()));
    WriteSeed(folder, "fuzz_w8levels", "arnika", QByteArray(1, char(split)) + sts + pvl);

    // NPC scripts: a named one with phrases, commands and conditions of every form, and a bare one.
    const fixtures::NsfBlock talk{{"Hello", "Who goes?"},
                                  {{9, 2, 0, 0, 0, {}},
                                   {21, -15, 0, 0, 100, {{0, 100, "npc_guard"}}},
                                   {3, 4, 1, 2, 100, {{0, 100, "rpc_torin"}, {12, 0, {}}, {1, 0, {}}}}},
                                  100,
                                  100};
    WriteSeed(folder, "fuzz_npcscript", "named", fixtures::NsfFile({talk, {}, {{}, {{8}}, 100, 100}}, "guard", "TAIL"));
    WriteSeed(folder, "fuzz_npcscript", "bare", fixtures::NsfFile({{}}));

    // A length byte, the pattern, then the file: the pattern at the very end, twice, cut short, absent.
    const QByteArray pattern = "\x55\x8B\xEC\x83\xEC\x10";
    const QByteArray fileCases[][2] = {{"end", QByteArray(200, '\x90') + pattern},
                                       {"twice", pattern + QByteArray(50, '\x90') + pattern},
                                       {"short", pattern.left(5)},
                                       {"absent", QByteArray(300, '\x90')}};
    for (const auto& [name, file] : fileCases)
        WriteSeed(folder, "fuzz_patternsearch", QString::fromLatin1(name),
                  char(pattern.size() - 1) + pattern + file);

    // The kinds fuzzer's first byte picks the kind in the order of its list; portraits take the size header first.
    const int kindOrder[] = {0, -1, 1, 2, 3, 4, 5, 6};
    for (const fixtures::PictureFixture& picture : fixtures::PictureFixtures()) {
        const QByteArray& file = picture.files.front().second;
        if (picture.kind != 1) {
            QByteArray seed(1, char(kindOrder[picture.kind]));
            if (picture.files.size() > 1)
                seed += picture.files.back().second.left(16);
            WriteSeed(folder, "fuzz_picturekinds", picture.name, seed + file);
        } else {
            WriteSeed(folder, picture.bane ? "fuzz_pic6" : "fuzz_pic7", picture.name, file);
        }
    }
    return 0;
}
