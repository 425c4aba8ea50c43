// The tables read from the game's programs and the palette: the input's first
// byte picks the edition (Wizardry VI, DOS, Gold), the rest is every program
// file of that edition and "palette.def".
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "programfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Each edition's character-creation program from shortly before its pattern, to stay quick.
std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos, fixtures::Edition::Gold}) {
        QTemporaryDir folder;
        fixtures::WriteProgramFiles(folder.path(), edition, fixtures::PatternProgramTables(edition));
        const QString name = edition == fixtures::Edition::Bane  ? "wpcmk.ovr"
                             : edition == fixtures::Edition::Dos ? "vpcmk.ovr"
                                                                 : "wizard.exe";
        QFile program(QDir(folder.path()).filePath(name));
        program.open(QIODevice::ReadOnly);
        const QByteArray bytes = program.readAll();
        const qsizetype start = std::max<qsizetype>(0, bytes.indexOf("PCFILE") - 16);
        seeds.push_back(MakeSeed(name, char(int(edition)) + bytes.mid(start, 2000)));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.isEmpty())
        return 0;
    const int edition = uint8_t(input[0]) % 3;
    const QByteArray file = input.mid(1);
    const QString folder = fuzz::FreshGameFolder();
    for (const char* name :
         {"wroot.exe", "wpcmk.ovr", "wpcvw.ovr", "ds.exe", "vpcmk.ovr", "vpcvw.ovr", "wizard.exe", "palette.def"})
        fuzz::WriteGameFile(folder, name, file);

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    wiz.m_bBane = edition == 0;
    wiz.m_bGold = edition == 2;
    SetEditionConstants(wiz.m_bBane ? ConstantSet::Bane : ConstantSet::W7);
    wiz.loadPalette();
    wiz.loadSpellInfo();
    wiz.loadGameInfo();
    wiz.loadItemSkills();
    g_pWizData = nullptr;
    return 0;
}
