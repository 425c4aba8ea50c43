/*
 * Builds the main window of Wizardry VI and VII and leads its buttons and menu commands to the
 * editors, viewers and data fixes. The constructor binds the commands, from a table and from the
 * list of image editor commands. Opening the dialog then fits the menu to the loaded game,
 * replaces the buttons, sets font, caption and pictures, and lays a background picture behind them
 * if there is one. Edition and language come from the shared game data, which must be loaded by
 * then.
 */
#include "dlgmain.h"
#include "mainmenu.h"
#include "mainpictures.h"

#include "editors67/dlgincidenteditor.h"
#include "editors67/dlgitemeditor.h"
#include "editors67/dlglooteditor.h"
#include "editors67/dlgpicbrowser.h"
#include "editors67/dlgsavefileviewer.h"
#include "editors67/dlgtextseditor.h"
#include "editors67/imageeditors.h"
#include "gamedata/edition.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "mapeditor/dlgmapviewer.h"
#include "platform/format.h"
#include "resources/ids.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/imageviewer.h"

#include <algorithm>

namespace {

// Serves two purposes: these controls are turned into image buttons, and these are the ones that
// Enter may run.
constexpr int kButtons[] = {
    IDC_BUTTON_ITEM_LIST,       IDC_BUTTON_MAP_EDITOR, IDC_BUTTON_MONSTER_LIST, IDC_BUTTON_ITEM_EDITOR,
    IDC_BUTTON_MONSTER_EDITOR,  IDC_BUTTON_SAVE,       IDC_BUTTON_LOOT_EDITOR,  IDC_BUTTON_TEXT_EDITOR,
    IDC_BUTTON_INCIDENT_EDITOR, IDC_BUTTON_ABOUT,      IDC_BUTTON_PIC_EDITOR,   IDC_BUTTON_SAVE_FILES,
};

// Commands that Wizardry VII has no files for.
constexpr int kNotInW7[] = {
    ID_EDIT_MISC_ICONS_1, ID_EDIT_MISC_ICONS_2,     ID_EDIT_PORTRAIT_1,       ID_EDIT_PORTRAIT_2,
    ID_EDIT_PORTRAIT_3,   ID_EDIT_TITLE_SCREEN_EGA, ID_EDIT_GRAVEYARD_SCREEN, ID_EDIT_GAME_SCREEN,
};

// Commands that Wizardry VI has no files or fixes for.
constexpr int kNotInBane[] = {
    ID_EDIT_MAIN_SCREEN,
    ID_EDIT_CHARACTER_SCREEN,
    ID_EDIT_STAR_SCREEN,
    ID_EDIT_TITLE_SCREEN_1,
    ID_EDIT_TITLE_SCREEN_2,
    32808,
    32809,
    32810,
    32811,
    ID_EDIT_VIDEO_SCREEN_5,
    ID_FIX_SLAYING_WEAPONS,
    ID_FIX_MONSTERS_SLAYING,
    ID_EDIT_PORTRAITS,
    ID_EDIT_MESSAGE_FONT,
    ID_EDIT_TRAP_IMAGES,
    ID_EDIT_SPELL_NUMBERS,
    ID_EDIT_STATE_IMAGES,
    ID_EDIT_HAND_ICONS,
};

} // namespace

// A row has room for one button and one menu command, so the picture browser, reached by three
// ids, takes two rows. Inherited handlers are named through CDlgMain because C++ lets a derived
// class take the address of a protected member only through its own name.
const CDlgMain::CommandRow<CDlgMain> CDlgMain::kCommands[] = {
    {{IDC_BUTTON_ITEM_EDITOR, ID_ITEM_EDITOR}, &CDlgMain::openModeless<CDlgItemEditor>},
    {{IDC_BUTTON_LOOT_EDITOR, ID_LOOT_EDITOR}, &CDlgMain::openModeless<CDlgLootEditor>},
    {{IDC_BUTTON_SAVE, 0}, &CDlgMain::OnButtonSave},
    {{IDC_BUTTON_MAP_EDITOR, ID_MAP_EDITOR}, &CDlgMain::openModeless<CDlgMapViewer>},
    {{0, ID_SETTINGS}, &CDlgMain::OnSettings},
    {{IDC_BUTTON_ABOUT, ID_ABOUT}, &CDlgMain::OnAbout},
    {{IDC_BUTTON_TEXT_EDITOR, ID_TEXT_EDITOR}, &CDlgMain::openModeless<CDlgTextsEditor>},
    {{IDC_BUTTON_SAVE_FILES, ID_SAVE_FILES_VIEWER}, &CDlgMain::openModeless<CDlgSaveFileViewer>},
    {{IDC_BUTTON_PIC_EDITOR, ID_PICTURES_VIEWER}, &CDlgMain::openModeless<CDlgPicBrowser>},
    {{IDC_BUTTON_INCIDENT_EDITOR, ID_INCIDENTS_EDITOR}, &CDlgMain::openModeless<CDlgIncidentEditor>},
    {{0, ID_PIC_FILES_EDITOR}, &CDlgMain::openModeless<CDlgPicBrowser>},
};

CDlgMain::CDlgMain() : CDlgMainBase(IDD_MAIN_DIALOG)
{
    bindCommands<CDlgMain>(kCommands);
    // The command number is captured by value, since the loop variable is gone by the time the
    // command runs.
    for (const int command : ImageEditorCommands())
        onCommand(command, [this, command] { RunImageEditorCommand(command, this); });
    onCommand(ID_FIX_SLAYING_WEAPONS, [] { GetWizData()->fixSlayingWeaponsBug(); });
    onCommand(ID_FIX_MONSTERS_SLAYING, [] { GetWizData()->fixMonstersSlayingBug(); });
    onCommand(ID_PATCH_ATTRIBUTE_BONUS, [] { GetWizData()->patchAttributeBonusAlgorithm(); });
}

// Removes just the menu entries; the handlers bound in the constructor stay bound for both games.
void CDlgMain::pruneMenu()
{
    Menu menu = LoadMenuResource(IDR_MAIN_MENU);
    if (IsBane())
        std::ranges::for_each(kNotInBane, [&menu](int id) { menu.deleteCommand(id); });
    else
        std::ranges::for_each(kNotInW7, [&menu](int id) { menu.deleteCommand(id); });
    // Comes after the deletions, which can leave separators side by side or at the end of a menu.
    CleanMenuSeparators(menu);
    setMenu(std::move(menu));
}

QString CDlgMain::caption() const
{
    const CWizardryData* wiz = GetWizData();
    // The Gold test comes first and wins over the other two. Without Gold file names, Wizardry VI
    // with language 1 puts "BANE" and "German" into the caption text.
    const char* edition = HasGoldFileNames() ? "CODS Gold" : IsBane() ? "BANE" : "CODS";
    const char* language = wiz->m_nLanguage == 2 ? "Russian" : wiz->m_nLanguage == 1 ? "German" : "English";
    return FormatText(LoadResString(57355), edition, language);
}

bool CDlgMain::OnInitDialog()
{
    pruneMenu();
    // Before initWindow, so that the new image buttons are among the children that receive the
    // font.
    replaceButtons(kButtons);
    initWindow();
    setWindowTitle(caption());
    SetMainButtonPictures(*this);
    m_bmpBackground = MainBackgroundPicture();
    // Without a background picture the placeholder control stays and the dialog keeps its template
    // size.
    if (!m_bmpBackground.isNull()) {
        auto* viewer = new CImageViewer;
        viewer->createFromPlaceholder(*this, IDC_MAIN_PICTURE);
        viewer->setAutoSize(true, true);
        viewer->setBitmap(m_bmpBackground);
        // The layout is brought up to date before the dialog is grown around the viewer.
        viewer->recalcLayout();
        GrowDialogAround(this, viewer);
    }
    return true;
}

// Does not call the base handler, so Enter runs a focused button but does not end the dialog.
void CDlgMain::OnOK()
{
    runFocusedButton(kButtons);
}
