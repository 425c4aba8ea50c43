/*
 * Builds the main window of Wizardry 8: a menu with icons, picture buttons, and a level picture in
 * the middle of the client area. The pictures come from the game's own STI files and its item
 * pictures, some of them picked at random. Opening the dialog runs the steps in a fixed order,
 * since the buttons must be replaced before they can take pictures and the random numbers seeded
 * before the first pick. Commands open modeless editors, run modal tools, or start the repair of
 * the monsters' ids after a question.
 */
#include "dlgmainw8.h"

#include "editors8/dlgimagechanger.h"
#include "editors8/dlgitemeditorw8.h"
#include "editors8/dlgslfmanager.h"
#include "editors8/dlgstringeditorw8.h"
#include "gamedata/globals.h"
#include "gamedata/records8.h"
#include "gamedata/stiimage.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/seam.h"
#include "platform/syscolors.h"
#include "resources/ids.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "ui/imagebutton.h"
#include "ui/imageviewer.h"

#include <array>

namespace {

// In the order of their pictures' table; the image changer last.
constexpr int kButtons[] = {
    IDC_BUTTON_ITEM_EDITOR,   IDC_BUTTON_MONSTER_EDITOR, IDC_BUTTON_LOOT_EDITOR, IDC_BUTTON_LOCATION_EDITOR,
    IDC_BUTTON_NPC_EDITOR,    IDC_BUTTON_SPELL_EDITOR,   IDC_BUTTON_ITEM_LIST,   IDC_BUTTON_MONSTER_LIST,
    IDC_BUTTON_STRING_EDITOR, IDC_BUTTON_SAVE,           IDC_BUTTON_ABOUT,       IDC_BUTTON_IMAGE_CHANGER,
};

// The icons of the Editors menu, in the Wizardry 8 record icon list.
constexpr MenuIconEntry kEditorIcons[] = {
    {ID_ITEM_EDITOR, 2, 1},
    {ID_MONSTER_EDITOR, 0, 1},
    {ID_LOOT_EDITOR, 3, 1},
    {ID_LOCATION_EDITOR, 5, 1},
    {ID_NPC_EDITOR, 1, 1},
    {ID_SPELL_EDITOR, 7, 1},
    {ID_ENCOUNTER_TABLE_EDITOR, 6, 1},
    {ID_MISSILE_EDITOR, 8, 1},
    {ID_FACT_EDITOR, 12, 1},
    {-1, 0, 0},
};

// Bare file names; showLevelPicture puts the folder in front and takes the count from the array,
// so a name can be added without another change.
const char* const kLevelPictures[] = {
    "arnika road.sti",
    "arnika.sti",
    "arnika-trynton road.sti",
    "ascension peak.sti",
    "bayjin shallows.sti",
    "bayjin.sti",
    "cosmic circle.sti",
    "lowermonastery.sti",
    "marten's bluff.sti",
    "marten's underground.sti",
    "mine tunnels.sti",
    "mountain wilderness.sti",
    "mtgigas caves.sti",
    "mtgigas peak.sti",
    "mtgigas upper caves.sti",
    "mtgigas water caves.sti",
    "northern wilderness.sti",
    "rapax castle cellar.sti",
    "rapax castle main level.sti",
    "rapax courtyard.sti",
    "rapax rift.sti",
    "rattkin tree.sti",
    "savanttower.sti",
    "sea caves.sti",
    "south east wilderness.sti",
    "swamp.sti",
    "trynton upper branches.sti",
    "trynton.sti",
    "umpani base camp.sti",
    "upper rapax castle.sti",
    "uppermonastery.sti",
    "wilderness clearing.sti",
    "wilderness clearing2.sti",
};

// A button's picture: an item picture by its file name, or sub-image n of a picture file.
struct ButtonPicture {
    int button;
    // When this is set, the picture is looked up among the item pictures, and file and subImage
    // are not read.
    const char* itemPicture;
    // Used only when itemPicture is null, so a row must fill one of the two.
    const char* file;
    int subImage;
};
// The item editor's button has no row here, because setButtonPictures gives it a random item
// picture.
constexpr ButtonPicture kButtonPictures[] = {
    {IDC_BUTTON_ABOUT, "questionmark.sti", nullptr, 0},
    {IDC_BUTTON_ITEM_LIST, "bag.sti", nullptr, 0},
    {IDC_BUTTON_LOOT_EDITOR, "rapax\\rapaxchestfull.sti", nullptr, 0},
    {IDC_BUTTON_MONSTER_EDITOR, "frapaxmannequin.sti", nullptr, 0},
    {IDC_BUTTON_NPC_EDITOR, nullptr, "main interface\\item_inventorypool.sti", 1},
    {IDC_BUTTON_MONSTER_LIST, nullptr, "main interface\\item_inventorypool.sti", 6},
    {IDC_BUTTON_SAVE, nullptr, "main interface\\options_disk.sti", 0},
    {IDC_BUTTON_STRING_EDITOR, "book.sti", nullptr, 0},
    {IDC_BUTTON_LOCATION_EDITOR, nullptr, "main interface\\search2h.sti", 0},
    {IDC_BUTTON_SPELL_EDITOR, nullptr, "review\\nonequipablefilteron.sti", 0},
};

} // namespace

// The modeless editors can stand open side by side; the image changer and the SLF manager have
// methods of their own because they run modally.
const CDlgMainW8::CommandRow<CDlgMainW8> CDlgMainW8::kCommands[] = {
    {{IDC_BUTTON_ITEM_EDITOR, ID_ITEM_EDITOR}, &CDlgMainW8::openModeless<CDlgItemEditorW8>},
    {{IDC_BUTTON_STRING_EDITOR, 0}, &CDlgMainW8::openModeless<CDlgStringEditorW8>},
    {{IDC_BUTTON_SAVE, 0}, &CDlgMainW8::OnButtonSave},
    {{0, ID_SETTINGS}, &CDlgMainW8::OnSettings},
    {{IDC_BUTTON_ABOUT, ID_ABOUT}, &CDlgMainW8::OnAbout},
    {{IDC_BUTTON_IMAGE_CHANGER, 0}, &CDlgMainW8::OnImageChanger},
    {{0, ID_RUMMAGE_SLF}, &CDlgMainW8::OnRummageSlf},
    {{0, ID_FIX_MONSTER_IDS}, &CDlgMainW8::OnFixMonsterIds},
};

CDlgMainW8::CDlgMainW8() : CDlgMainBase(IDD_MAIN_W8_DIALOG)
{
    bindCommands<CDlgMainW8>(kCommands);
}

bool CDlgMainW8::OnInitDialog()
{
    // Must come first: setButtonPictures looks the controls up as CImageButton, which they become
    // only here.
    replaceButtons(kButtons);
    initWindow();
    setMenuIcons();
    setWindowTitle(FormatText(LoadResString(57356), "Wizardry 8"));
    showLevelPicture();
    setButtonPictures();
    return true;
}

void CDlgMainW8::OnOK()
{
    runFocusedButton(kButtons);
}

void CDlgMainW8::setMenuIcons()
{
    // The menu is set before the icons, because both the entries and the popup are then taken from
    // the window's own menu. Index 0 and front() must mean the same menu, the one kEditorIcons is
    // written for.
    setMenu(LoadMenuResource(IDR_MAIN_W8_MENU));
    const MenuItem& editors = GetMenu().items().front();
    m_iconMenu.makeOwnerDrawn(editors, kEditorIcons, &GetUserHelper()->getW8RecordImageList());
    if (QMenu* popup = menuBarPopup(0))
        m_iconMenu.attachOwnerDrawn(*popup, editors);
}

void CDlgMainW8::showLevelPicture()
{
    // The remainder keeps the index inside the table of 33 names: 32 picks the last one, 33 the
    // first again.
    const QString name = QStringLiteral("level load\\%1")
                             .arg(QLatin1StringView(kLevelPictures[TheSeam().random() % std::size(kLevelPictures)]));
    m_levelPicture = new CImageViewer;
    m_levelPicture->createFromPlaceholder(*this, IDC_LEVEL_PICTURE);
    m_levelPicture->setFrameStyle(QFrame::NoFrame);
    m_levelPicture->setAutoSize(true, true);
    m_levelPicture->setMouseTransparent(true);
    // Below the buttons, which may stand over a large picture.
    m_levelPicture->lower();
    // The button face colour goes in as the background, so that the picture blends with the dialog
    // around it.
    const QImage picture = pichelperGetStiBitmap(name, 0, false, GetSysColor(COLOR_BTNFACE).rgb());
    // If the picture can't be had, the viewer is hidden and the window opens without it.
    m_levelPicture->setVisible(!picture.isNull());
    m_levelPicture->setBitmap(picture);
    // Centres the viewer in the area below clientTop, after setBitmap, because auto-sizing gives
    // the viewer its size. In a window of 800 by 600 with clientTop at 20 the centre is (399,
    // 309); a 640 by 480 viewer has its own centre at (319, 239), so it moves to (80, 70).
    const QRect client(0, clientTop(), width(), height() - clientTop());
    m_levelPicture->move(client.center() - m_levelPicture->rect().center());
}

void CDlgMainW8::setButtonPictures()
{
    // Held by reference because its address goes to the buttons; a local copy would be gone when
    // this method returns.
    const std::vector<QImage>& items = GetWizData()->getItemGlyphs(1);
    // The test for an empty list also guards the remainder below, which would otherwise divide by
    // zero.
    if (auto* button = item<CImageButton>(IDC_BUTTON_ITEM_EDITOR); button && !items.empty())
        button->setImageList(&items, TheSeam().random() % int(items.size()));
    for (const ButtonPicture& picture : kButtonPictures) {
        auto* button = item<CImageButton>(picture.button);
        // A control that the dialog doesn't have is skipped, and the other buttons still get their
        // pictures.
        if (!button)
            continue;
        // Item pictures are given as the shared list plus an index into it; a picture from another
        // file is loaded here as a single bitmap for this button.
        if (picture.itemPicture)
            button->setImageList(&items, GetWizData()->findItemPictureByFile(picture.itemPicture));
        else
            button->setBitmap(
                pichelperGetStiBitmap(picture.file, picture.subImage, false, GetSysColor(COLOR_BTNFACE).rgb()), 0, 0);
    }
}

void CDlgMainW8::OnImageChanger()
{
    CDlgImageChanger changer;
    changer.DoModal();
}

void CDlgMainW8::OnRummageSlf()
{
    CDlgSlfManager manager(this);
    manager.DoModal();
}

void CDlgMainW8::OnFixMonsterIds()
{
    // Only Yes goes on; No or closing the box leaves the monsters as they are.
    if (MessageBox(this,
                   QStringLiteral("Please, close all instances of monster editor dialogs before proceeding with the "
                                  "fix.\nIt will guarantee that they don't hold any local monster data that can later "
                                  "override fixed data.\n\nHave you closed all monster editor dialogs?"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The repair itself runs while this message is being put together: FixMonsterIdsW8 returns the
    // count shown for %i, so the box appears when the work is done, even for a count of 0.
    MessageBox(this,
               FormatText(QStringLiteral("%i monster(s) was(were) modified.\nYou will not require this fix any more, "
                                         "unless you would use one of the previous versions of the editor."),
                          FixMonsterIdsW8()),
               MB_ICONINFORMATION);
}
