#include "dlgmain.h"
#include "dlgsettings.h"
#include "editors67/dlgtextseditor.h"
#include "mainmenu.h"
#include "mainpictures.h"

#include "editors67/dlgitemeditor.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "mapeditor/dlgmapviewer.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/seam.h"
#include "resources/dialogs.h"
#include "resources/icons.h"
#include "resources/ids.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "ui/imagebutton.h"
#include "ui/imageviewer.h"

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <array>

namespace {

constexpr std::array kButtons{
    IDC_BUTTON_ITEM_LIST,      IDC_BUTTON_MAP_EDITOR, IDC_BUTTON_MONSTER_LIST, IDC_BUTTON_ITEM_EDITOR,
    IDC_BUTTON_MONSTER_EDITOR, IDC_BUTTON_SAVE,       IDC_BUTTON_LOOT_EDITOR,  IDC_BUTTON_TEXT_EDITOR,
    IDC_BUTTON_INCIDENT_EDITOR, IDC_BUTTON_ABOUT,     IDC_BUTTON_PIC_EDITOR,   IDC_BUTTON_SAVE_FILES,
};

// Commands that Wizardry VII has no files for.
constexpr int kNotInW7[] = {
    ID_EDIT_MISC_ICONS_1,     ID_EDIT_MISC_ICONS_2,     ID_EDIT_PORTRAIT_1,  ID_EDIT_PORTRAIT_2,
    ID_EDIT_PORTRAIT_3,       ID_EDIT_TITLE_SCREEN_EGA, ID_EDIT_GRAVEYARD_SCREEN, ID_EDIT_GAME_SCREEN,
};

// Commands that Wizardry VI has no files or fixes for.
constexpr int kNotInBane[] = {
    ID_EDIT_MAIN_SCREEN,  ID_EDIT_CHARACTER_SCREEN, ID_EDIT_STAR_SCREEN, ID_EDIT_TITLE_SCREEN_1,
    ID_EDIT_TITLE_SCREEN_2, 32808, 32809, 32810, 32811, ID_EDIT_VIDEO_SCREEN_5,
    ID_FIX_SLAYING_WEAPONS, ID_FIX_MONSTERS_SLAYING, ID_EDIT_PORTRAITS, ID_EDIT_MESSAGE_FONT,
    ID_EDIT_TRAP_IMAGES,  ID_EDIT_SPELL_NUMBERS,    ID_EDIT_STATE_IMAGES, ID_EDIT_HAND_ICONS,
};

}  // namespace

const CDlgMain::CommandRow CDlgMain::kCommands[] = {
    {{IDC_BUTTON_ITEM_EDITOR, ID_ITEM_EDITOR}, &CDlgMain::openModeless<CDlgItemEditor>},
    {{IDC_BUTTON_SAVE, 0}, &CDlgMain::OnButtonSave},
    {{IDC_BUTTON_MAP_EDITOR, ID_MAP_EDITOR}, &CDlgMain::openModeless<CDlgMapViewer>},
    {{0, ID_SETTINGS}, &CDlgMain::OnSettings},
    {{IDC_BUTTON_TEXT_EDITOR, ID_TEXT_EDITOR}, &CDlgMain::openModeless<CDlgTextsEditor>},
};

CDlgMain::CDlgMain() : Dialog(DialogResource(IDD_MAIN_DIALOG))
{
    setWindowIcon(IconResource(IDI_MAINFRAME));
    for (const CommandRow& row : kCommands)
        for (const int id : row.ids)
            if (id != 0)
                onCommand(id, [this, run = row.run] { (this->*run)(); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            QTimer::singleShot(0, this, [this] { OnActivateEditor(); });
    });
}

void CDlgMain::pruneMenu()
{
    Menu menu = LoadMenuResource(IDR_MAIN_MENU);
    if (GetWizData()->m_bW8) {
        // The editors of this menu are those of Wizardry VI and VII: a Wizardry 8 game keeps only its settings
        // and the about box here.
        std::erase_if(menu.items(), [](const MenuItem& popup) {
            const Menu single({popup});
            return !single.hasCommand(ID_SETTINGS) && !single.hasCommand(ID_ABOUT);
        });
    } else if (GetWizData()->m_bBane) {
        std::ranges::for_each(kNotInBane, [&menu](int id) { menu.deleteCommand(id); });
    } else {
        std::ranges::for_each(kNotInW7, [&menu](int id) { menu.deleteCommand(id); });
    }
    CleanMenuSeparators(menu);
    setMenu(std::move(menu));
}

QString CDlgMain::caption() const
{
    const CWizardryData* wiz = GetWizData();
    if (wiz->m_bW8)
        return FormatText(LoadResString(57356), "Wizardry 8");
    const char* edition = wiz->m_bGold ? "CODS Gold" : wiz->m_bBane ? "BANE" : "CODS";
    const char* language = wiz->m_nLanguage == 2   ? "Russian"
                           : wiz->m_nLanguage == 1 ? "German"
                                                    : "English";
    return FormatText(LoadResString(57355), edition, language);
}

void CDlgMain::DoDataExchange()
{
    // In template order, so that the buttons keep their tab order.
    for (const ControlTemplate& control : DialogResource(IDD_MAIN_DIALOG).controls)
        if (std::ranges::find(kButtons, control.id) != kButtons.end())
            CImageButton::replaceDlgItem(*this, control.id);
}

bool CDlgMain::OnInitDialog()
{
    pruneMenu();
    DoDataExchange();
    CWizardryData* wiz = GetWizData();
    wiz->setFontName(wiz->getFontName());
    SetFontOnAllChildren(this, wiz->m_font ? &*wiz->m_font : nullptr, true);
    setWindowTitle(caption());
    TheSeam().seedRandom(TheSeam().tickCount());
    SetMainButtonPictures(*this);
    m_bmpBackground = MainBackgroundPicture();
    if (!m_bmpBackground.isNull()) {
        auto* viewer = new CImageViewer;
        viewer->createFromPlaceholder(*this, IDC_MAIN_PICTURE);
        viewer->setAutoSize(true, true);
        viewer->setBitmap(m_bmpBackground);
        viewer->recalcLayout();
        FitWindowAround(*this, *viewer);
    }
    return true;
}

void CDlgMain::OnOK()
{
    const int focused = focusedControlId();
    if (std::ranges::find(kButtons, focused) != kButtons.end())
        sendCommand(focused);
}

bool CDlgMain::querySaveBeforeClosing()
{
    CWizardryData* wiz = GetWizData();
    if (!wiz->isModified())
        return true;
    switch (MessageBox(this,
                       QStringLiteral("Scenario data has been changed but not saved. Do you want to save your "
                                      "changes before exiting?"),
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES: return wiz->saveAllData();
    case IDNO: return true;
    default: return false;
    }
}

void CDlgMain::OnCancel()
{
    if (querySaveBeforeClosing())
        DestroyWindow();
}

void CDlgMain::PostNcDestroy()
{
    deleteLater();
}

void CDlgMain::OnButtonSave()
{
    GetWizData()->saveAllData();
}

void CDlgMain::OnSettings()
{
    CWizardryData* wiz = GetWizData();
    const QString oldPath = wiz->m_strWizPath;
    const int oldLanguage = wiz->m_nLanguage;
    CDlgSettings settings(this);
    if (settings.DoModal() != IDOK)
        return;
    if (!settings.needsRestart()) {
        RedrawWindow(this);
        return;
    }
    // Unsaved data belongs to the loaded folder: it is asked about and saved
    // there before the restart; Cancel keeps the loaded game and its settings.
    const QString newPath = wiz->m_strWizPath;
    const int newLanguage = wiz->m_nLanguage;
    wiz->m_strWizPath = oldPath;
    wiz->m_nLanguage = oldLanguage;
    if (!querySaveBeforeClosing())
        return;
    wiz->m_strWizPath = newPath;
    wiz->m_nLanguage = newLanguage;
    MessageBox(this, QStringLiteral("Program should be restarted now"), MB_ICONINFORMATION);
    wiz->m_bRestart = true;
    DestroyWindow();
}

void CDlgMain::OnActivateEditor()
{
    GetWndMgr()->activateCurrent();
}
