// The profile's settings: read once at start, written once at exit.
#include "wizardrydata.h"

#include "platform/filechoosers.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

namespace {

// The folder of a chosen path up to and including its last separator, when
// there is one after the first character.
std::optional<QString> FolderOf(const QString& path)
{
    // Either separator may occur, even both in one path, so the later of the two counts. A missing
    // one gives -1 and loses the comparison.
    const int separator = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    // Without a usable folder the callers keep the one they remembered before.
    if (separator <= 0)
        return std::nullopt;
    return path.left(separator + 1);
}

// The extension of the file's own name; "*" when it has none.
QString ExtensionOf(const QString& path)
{
    const int separator = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    const int dot = path.lastIndexOf('.');
    // A dot before the last separator belongs to a folder: "C:\old.v1\game" gives "*", while
    // "C:\old.v1\game.sav" gives "sav".
    if (dot <= 0 || dot < separator)
        return QStringLiteral("*");
    return path.mid(dot + 1);
}

} // namespace

// A value missing from the registry leaves its member as it was, so defaults must be set before
// this call. When the registry is not usable at all, the method returns before the language
// message.
void CWizardryData::readInfo()
{
    if (!registry::IsUsable())
        return;
    const registry::Batch batch;
    const auto readString = [this](const char* name, QString& member) {
        if (const auto value = registry::ReadString(m_strRegKey, QString::fromLatin1(name)))
            member = *value;
    };
    readString("wizpath", m_strWizPath);
    readString("bmpsavepath", m_strBmpSavePath);
    readString("wizsavepath", m_strSavePath);
    readString("wizsaveext", m_strSaveExt);
    // Only the language is reported when missing; m_nLanguage then keeps the value it already had.
    if (const auto language = registry::ReadDword(m_strRegKey, QStringLiteral("wizlang")))
        m_nLanguage = int(*language);
    else
        AppMessageBox(QStringLiteral("Language is not defined. Using default setting for Game Language: "
                                     "English.\nIf you view or edit DOS version of the Game of other language, "
                                     "please select Setup->Settings command in main menu to change Game "
                                     "Language."),
                      MB_OK);
    readString("wizfont", m_strFontName);
}

// The value names must match those in readInfo, or a setting is lost at the next start. The
// language is stored unsigned and cast back to int on reading.
void CWizardryData::writeInfo() const
{
    const registry::Batch batch;
    registry::WriteString(m_strRegKey, QStringLiteral("wizpath"), m_strWizPath);
    registry::WriteString(m_strRegKey, QStringLiteral("bmpsavepath"), m_strBmpSavePath);
    registry::WriteString(m_strRegKey, QStringLiteral("wizsavepath"), m_strSavePath);
    registry::WriteString(m_strRegKey, QStringLiteral("wizsaveext"), m_strSaveExt);
    registry::WriteDword(m_strRegKey, QStringLiteral("wizlang"), quint32(m_nLanguage));
    registry::WriteString(m_strRegKey, QStringLiteral("wizfont"), m_strFontName);
}

// The name is kept even when there is no main window to take a font from. An empty name is
// replaced by the family of the window's font, and m_font is then left alone.
void CWizardryData::setFontName(const QString& name)
{
    m_strFontName = name;
    const WindowHandle mainWindow = AppMainWindow();
    if (!mainWindow)
        return;
    // Starting from the window's font keeps its size and style; only the family is exchanged.
    QFont font = WindowFont(mainWindow);
    if (name.isEmpty()) {
        m_strFontName = font.family();
        return;
    }
    font.setFamily(name);
    m_font = font;
}

bool CWizardryData::chooseGameFolder()
{
    const QString folder = TheSeam().chooseFolder(
        {QStringLiteral("Select Wizardy Installation Path.\n*Vellumark* requires access to Game Installation Path."),
         m_strWizPath});
    // An empty result means that no folder was chosen, and the old path stays in force.
    if (folder.isEmpty())
        return false;
    m_strWizPath = folder;
    return true;
}

QString CWizardryData::chooseBitmapSaveFile(WindowHandle owner)
{
    const QString path = ChooseSaveFile(owner, QStringLiteral("Select a file to save bitmap"),
                                        {{QStringLiteral("Bmp Files (*.bmp)"), QStringLiteral("*.bmp")},
                                         {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}},
                                        QStringLiteral("bmp"), m_strBmpSavePath);
    // A cancelled dialog needs no test of its own: an empty path has no separator, so the
    // remembered folder stays and the caller gets the empty path.
    if (const auto folder = FolderOf(path))
        m_strBmpSavePath = *folder;
    return path;
}

QString CWizardryData::chooseSaveGameFile(WindowHandle owner, bool offerLatestType)
{
    QList<Seam::FileFilter> filters{
        {QStringLiteral("Wizardry 7 save files (*.dbs; *.end)"), QStringLiteral("*.dbs;*.end")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
    // The latest type goes first in the list. A remembered "sav" is offered as "*.sav", and the
    // "*" of a file without an extension as "*.*".
    if (offerLatestType && !m_strSaveExt.isEmpty())
        filters.prepend({FormatText(QStringLiteral("Latest file type used (*.%s)"), m_strSaveExt),
                         FormatText(QStringLiteral("*.%s"), m_strSaveExt)});
    const QString path = ChooseOpenFile(owner, QStringLiteral("Select Wizardry 7 save file to view"), filters,
                                        QStringLiteral("dbs"), m_strSavePath);
    if (path.isEmpty())
        return path;
    if (const auto folder = FolderOf(path))
        m_strSavePath = *folder;
    // Only callers that offer the latest type change it, so the others cannot disturb what is
    // remembered.
    if (offerLatestType)
        m_strSaveExt = ExtensionOf(path);
    return path;
}
