// Writing the loaded images back to the game's own files.
#include "filefunctions.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "resources/strings.h"

bool CWizardryData::saveAllData()
{
    if (!m_bModified) {
        AppMessageBox(QStringLiteral("Nothing to save!"), MB_ICONINFORMATION);
        return true;
    }
    if (!saveScenarioData() || !saveNewGameDBData() || !saveMsgDBData() || !saveMsgHeadersData())
        return false;
    m_bModified = false;
    AppMessageBox(QStringLiteral("Scenario data has been saved successfully!"), MB_ICONINFORMATION);
    return true;
}

bool CWizardryData::saveImage(const QString& path, const std::vector<uint8_t>& image, int length,
                              const char* fileName)
{
    return saveFile(path, QByteArray(reinterpret_cast<const char*>(image.data()), length), fileName);
}

bool CWizardryData::saveFile(const QString& path, const QByteArray& bytes, const char* fileName)
{
    const QString name = QString::fromLatin1(fileName);
    switch (WriteWholeFile(path, bytes)) {
    case WriteResult::Ok: return true;
    case WriteResult::CannotOpen: AppMessageBox(FormatText(LoadResString(145), name), MB_ICONERROR); return false;
    case WriteResult::WriteFailed:
        AppMessageBox(FormatText(LoadResString(146), name, name), MB_ICONERROR);
        return false;
    }
    return false;
}

bool CWizardryData::saveScenarioData()
{
    const QString name = m_bGold ? QStringLiteral("scenario.gld") : QStringLiteral("scenario.dbs");
    return saveImage(JoinGamePath(m_strWizPath, name), m_pScenarioData, m_nScenarioLength, "Scenario File");
}

bool CWizardryData::saveNewGameDBData()
{
    const QString name = m_bGold ? QStringLiteral("newgame.gld") : QStringLiteral("newgame.dbs");
    return saveImage(JoinGamePath(m_strWizPath, name), m_pNewGameData, m_nNewGameLength,
                     "Newgame Database File");
}
