// The whole start of the program on a game folder in memory, then every
// picture the windows draw from its files. The input's first byte picks the
// edition (Wizardry VI, VII DOS, VII Gold, 8). For Wizardry VI and VII the
// folder holds the synthetic installation of the tests, and the rest of the
// input gives files over it: each a byte that picks its name from the list
// below, its 16-bit length (cut at the input's end) and its bytes. For
// Wizardry 8 the rest is a game folder as w8game.h reads it.
#include "fuzzsupport.h"
#include "w8game.h"

#include "demo.h"
#include "gamedata/globals.h"
#include "gamedata/picdraw.h"
#include "gamedata/picfile.h"
#include "gamedata/stiimage.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <map>
#include <memory>

namespace {

// The files of a Wizardry VI or VII folder that the start and the main
// window's pictures read beside the data files.
const char* const kFiles[] = {"MON14.PIC",   "MON04.PIC",   "MON07.PIC",    "MON13.PIC",   "MON43.PIC",  "MON55.PIC",
                              "video02.pic", "vcfont1.vga", "vcfont2.vga",  "vbfont2.vga", "wfont1.ega", "wfont3.ega",
                              "wfont4.ega",  "vcport0.vga", "portdata.vga", "palette.def", "misc.hdr",   "msg.hdr"};
// The monster pictures above, by number.
constexpr int kPictures[] = {14, 4, 7, 13, 43, 55};

// The profile the game data reads at its start names the fuzzers' game folder.
void MakeProfile()
{
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QSettings profile(config.filePath("quillmere/registry.ini"), QSettings::IniFormat);
    profile.setValue("SOFTWARE/*Vellumark* (default)/wizpath", "/fuzz/game");
    profile.setValue("SOFTWARE/*Vellumark* (default)/wizlang", 0);
}

const fixtures::Installation& Base(fixtures::Edition edition)
{
    static std::map<fixtures::Edition, std::unique_ptr<fixtures::Installation>> games;
    std::unique_ptr<fixtures::Installation>& game = games[edition];
    if (!game)
        game = std::make_unique<fixtures::Installation>(QString(), edition);
    return *game;
}

void WriteBase(const QString& folder, const fixtures::Installation& game)
{
    fuzz::WriteGameFile(folder, game.scenarioName(), game.scenario);
    fuzz::WriteGameFile(folder, game.newGameName(), game.newGame);
    fuzz::WriteGameFile(folder, game.text.databaseName, game.text.database());
    fuzz::WriteGameFile(folder, "msg.hdr", game.text.headers());
    fuzz::WriteGameFile(folder, "misc.hdr", game.text.tree());
    fuzz::WriteGameFile(folder, game.messageFontName(), game.messageFont);
    if (!game.palette.isEmpty())
        fuzz::WriteGameFile(folder, "palette.def", game.palette);
}

void WriteGivenFiles(const QString& folder, const QByteArray& input)
{
    for (qsizetype at = 0; at + 3 <= input.size();) {
        const char* name = kFiles[uint8_t(input[at]) % std::size(kFiles)];
        const QByteArray bytes = input.mid(at + 3, fuzz::U16At(input, at + 1));
        fuzz::WriteGameFile(folder, QString::fromLatin1(name), bytes);
        at += 3 + bytes.size();
    }
}

// What the windows of Wizardry VI and VII draw from the picture files.
void DrawPictures(CWizardryData& wiz)
{
    const QRgb background = qRgb(0x60, 0x60, 0x80);
    for (const int n : kPictures) {
        for (const int scale : {1, 2}) {
            std::vector<QImage> bitmaps;
            pichelperGetMonsterPicFrames(n, bitmaps, scale, 0, 0, background);
        }
        const int frame = pichelperGetRandomMonsterFrame(n);
        pichelperGetMonsterPicFrame(n, frame, 1, background);
        const QString name = pichelperGetMonsterPicFileName(n);
        for (const int f : fuzz::FramesToRead(pichelperGetPicFrameCount(name), 2))
            pichelperReadPicFrame(name, f);
    }
    pichelperGetPicFrame(QStringLiteral("video02.pic"), 2, 1, background);
    for (const int size : {1, 2, 4})
        pichelperGetPortraitBitmap(0, size);
    for (const int selector : {0, 1, 2})
        wiz.getStateIcon(selector, 1);
    wiz.getItemGlyphIcon(1, 1);
    wiz.getMapDetailBitmap(2, 0);
    wiz.getItemImages();
    wiz.getMapEventIcons();
    wiz.reloadMessageFont();
    wiz.UpdateNativeItemImageLists();
}

// What the windows of Wizardry 8 draw beside the lists the start made.
void DrawW8Pictures(CWizardryData& wiz)
{
    for (const char* name : {"items\\loose.sti", "icons\\conditions\\asleep.sti"}) {
        const StiImage picture = ReadStiFile(QString::fromLatin1(name));
        const QSize size = picture.size(0);
        if (size.isEmpty())
            continue;
        QImage bitmap(size, QImage::Format_RGB32);
        pichelperDrawSti(bitmap, 0, 0, picture, 0, true);
    }
    wiz.getStateIcon(0, 12);
    wiz.getItemGlyphIcon(1, 0);
}

QByteArray FileOf(const QString& folder, const char* name)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.read(0xFFFF) : QByteArray();
}

} // namespace

// The demo's pictures and fonts of each edition, and the Wizardry 8 installation of the tests.
std::vector<fuzz::Seed> fuzz::Seeds()
{
    // The demo draws its pictures' lettering, which takes the application's fonts.
    const Run run;
    std::vector<Seed> seeds;
    const std::pair<const char*, fixtures::DemoEdition> editions[] = {{"bane", fixtures::DemoEdition::Bane},
                                                                      {"dos", fixtures::DemoEdition::Dos},
                                                                      {"gold", fixtures::DemoEdition::Gold}};
    for (int e = 0; e < int(std::size(editions)); ++e) {
        QTemporaryDir folder;
        fixtures::WriteDemoInstallation(folder.path(), editions[e].second);
        QByteArray input(1, char(e));
        for (int n = 0; n < int(std::size(kFiles)); ++n) {
            const QByteArray bytes = FileOf(folder.path(), kFiles[n]);
            if (bytes.isEmpty())
                continue;
            input += char(n);
            input += char(bytes.size() & 0xFF);
            input += char(bytes.size() >> 8);
            input += bytes;
        }
        seeds.push_back(MakeSeed(editions[e].first, input));
    }
    seeds.push_back(MakeSeed("w8", QByteArray(1, char(3)) + W8Input(W8InstallationFiles())));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool profileMade = (MakeProfile(), true);
    (void)profileMade;
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.isEmpty())
        return 0;
    const int edition = uint8_t(input[0]) % 4;
    if (edition == 3) {
        fuzz::W8Folder(input.mid(1), false);
    } else {
        const QString folder = fuzz::FreshGameFolder();
        WriteBase(folder, Base(fixtures::Edition(edition)));
        WriteGivenFiles(folder, input.mid(1));
    }
    CWizardryData wiz;
    CTextHelper texts;
    g_pWizData = &wiz;
    g_pTextHelper = &texts;
    wiz.Initialize();
    if (wiz.m_bInitialized) {
        texts.LoadStringArrays();
        if (wiz.m_bW8)
            DrawW8Pictures(wiz);
        else
            DrawPictures(wiz);
        // The profile stays as it is: the next input reads it again.
        wiz.m_bInitialized = false;
    }
    g_pWizData = nullptr;
    g_pTextHelper = nullptr;
    return 0;
}
