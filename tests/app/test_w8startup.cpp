/*
 * Starts the program on a synthetic Wizardry 8 folder and checks the main window: its pictures,
 * menus, closing, restart and the monster id fix. A test first alters the fixture in memory, then
 * launchGame writes it to disk and starts the program, so changes made to the fixture after that
 * call do not reach the files. Answers to messages and modal dialogs are queued before the command
 * that brings them up. Pictures are recognised by the frame colour and size that the fixtures give
 * them.
 */
#include "app/dlgmainw8.h"
#include "apptest.h"
#include "bmpbuilder.h"
#include "demo.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/userhelper.h"
#include "resources/dialogs.h"
#include "sti.h"
#include "ui/imagebutton.h"
#include "ui/imageviewer.h"
#include "w8.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>

namespace {

// Walks the menu depth first and puts the ids of a popup's children in its place, so the result
// has the order in which a user reads the menus. Entries with id 0 are dropped.
QList<int> Commands(const std::vector<MenuItem>& items)
{
    QList<int> ids;
    for (const MenuItem& item : items)
        ids << (item.popup ? Commands(item.children) : QList<int>{item.id});
    ids.removeAll(0);
    return ids;
}

// The alpha byte is forced to opaque so that the value can be compared with pixels treated the
// same way in Bounds.
QRgb PictureColour(int index)
{
    return fixtures::PictureColours()[size_t(index)] | 0xFF000000;
}

// The smallest rectangle holding every pixel of the colour.
QRect Bounds(const QImage& image, QRgb colour)
{
    // Starts as a null rectangle, which united with the first match becomes that one pixel. If no
    // pixel matches it stays null, and its size counts as empty. The comparison ignores alpha, so
    // alpha is tested separately and a transparent pixel of the same colour is left out.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) == colour && qAlpha(image.pixel(x, y)) == 255)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Holds the fixture as editable data until launchGame, so that each test can damage or replace
// files first.
class W8AppTest : public AppTest {
protected:
    void SetUp() override { setProfile({}, gameFolder()); }
    // Starts the program on the installation as it stands then.
    void launchGame()
    {
        // The files have to be on disk before the launch, because the program reads them as it
        // starts.
        game.write();
        ASSERT_TRUE(launch());
    }
    // Gives null when the main window is of another type, which is how the tests notice that the
    // wrong window was opened.
    CDlgMainW8* window() const { return dynamic_cast<CDlgMainW8*>(AppMainWindow()); }
    CImageButton* button(int id) const { return window()->item<CImageButton>(id); }
    // The size of the framed picture a button shows; empty without one.
    QSize pictureOn(int id) const { return Bounds(button(id)->image(), PictureColour(1)).size(); }

    fixtures::W8Installation game{gameFolder()};
    const QString question = QStringLiteral(
        "Scenario data has been changed but not saved. Do you want to save your changes before exiting?");
};

TEST_F(W8AppTest, AWizardry8FolderOpensTheWizardry8MainWindow)
{
    launchGame();
    const CWizardryData* wiz = GetWizData();
    EXPECT_TRUE(wiz->m_bW8);
    EXPECT_FALSE(wiz->m_bGold || wiz->m_bBane);
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->templateId(), IDD_MAIN_W8_DIALOG);
    EXPECT_EQ(window()->windowTitle(), "*Vellumark* v 1.52 [Wizardry 8]");
    // The list is compared in order, so a moved menu entry fails here just as a missing one does.
    EXPECT_EQ(Commands(window()->GetMenu().items()),
              (QList<int>{32776, 32777, 32779, 32845, 32844, 32846, 32833, 32834, 32843, 32820, 32847, 32791, 32781}));
    EXPECT_EQ(wiz->getW8Strings().size(), 5) << "the string files are read at start-up";
}

TEST_F(W8AppTest, TheButtonsShowTheirPictures)
{
    launchGame();
    const QList<QPair<int, QString>> buttons{
        {IDC_BUTTON_ITEM_EDITOR, "&Item Editor..."},
        {IDC_BUTTON_MONSTER_EDITOR, "&Monster Editor..."},
        {IDC_BUTTON_LOOT_EDITOR, "&Loot editor..."},
        {IDC_BUTTON_LOCATION_EDITOR, "Lo&cation editor..."},
        {IDC_BUTTON_NPC_EDITOR, "&NPC editor..."},
        {IDC_BUTTON_SPELL_EDITOR, "&Spell Editor..."},
        {IDC_BUTTON_ITEM_LIST, "It&em List..."},
        {IDC_BUTTON_MONSTER_LIST, "Monste&r List..."},
        {IDC_BUTTON_STRING_EDITOR, "S&tring Editor..."},
        {IDC_BUTTON_SAVE, "&Save changes..."},
        {IDC_BUTTON_ABOUT, ""},
        {IDC_BUTTON_IMAGE_CHANGER, "Img. Changer"},
    };
    for (const auto& [id, text] : buttons) {
        ASSERT_TRUE(button(id)) << id;
        EXPECT_EQ(button(id)->text(), text);
    }
    // Item pictures (fixture sizes), sub-images of interface pictures, and a random item picture.
    const std::pair<int, QSize> pictures[] = {
        {IDC_BUTTON_ABOUT, {16, 28}},           {IDC_BUTTON_ITEM_LIST, {26, 26}},
        {IDC_BUTTON_LOOT_EDITOR, {30, 22}},     {IDC_BUTTON_MONSTER_EDITOR, {18, 32}},
        {IDC_BUTTON_STRING_EDITOR, {24, 20}},   {IDC_BUTTON_NPC_EDITOR, {22, 18}},
        {IDC_BUTTON_MONSTER_LIST, {20, 20}},    {IDC_BUTTON_SAVE, {24, 24}},
        {IDC_BUTTON_LOCATION_EDITOR, {26, 20}}, {IDC_BUTTON_SPELL_EDITOR, {20, 24}},
    };
    // The sizes in the table are all different, so the measured frame tells which picture a button
    // received, not just that it has one.
    for (const auto& [id, size] : pictures)
        EXPECT_EQ(pictureOn(id), size) << id;
    // This picture is chosen at random, so there is no fixed size to compare with; a visible frame
    // is enough.
    EXPECT_FALSE(pictureOn(IDC_BUTTON_ITEM_EDITOR).isEmpty());
    EXPECT_TRUE(button(IDC_BUTTON_IMAGE_CHANGER)->image().isNull());
}

// One item picture 150 pixels wide makes the cells of every item picture as
// wide: each button draws its picture smaller and keeps its label whole.
TEST_F(W8AppTest, AWideItemPictureLeavesEveryButtonLabelWhole)
{
    // Replaced before launchGame, which writes the fixture as it stands.
    game.file(game.data, "items\\sword.sti") = fixtures::FramedPicture({{150, 30}}, 2);
    launchGame();
    // Makes sure the wide picture really widened the cells. Without that, whole labels would prove
    // nothing.
    ASSERT_GE(GetWizData()->m_ilItemGlyphsLarge.front().width(), 150);
    ExpectControlsWhole(*window());
    EXPECT_FALSE(pictureOn(IDC_BUTTON_LOOT_EDITOR).isEmpty());
}

TEST_F(W8AppTest, MissingAndDamagedPicturesLeaveTheirButtonsEmptyAndTheWindowOpens)
{
    // Three kinds of damage are prepared before the launch: pictures that are absent, one whose
    // first four bytes are wrong, and one cut off after 70 bytes.
    std::erase_if(game.data, [](const fixtures::SlfFile& file) {
        return file.name.startsWith("items\\") || file.name.startsWith("level load\\");
    });
    game.loose.erase(game.loose.begin() + 1); // the loose item picture
    game.file(game.data, "main interface\\options_disk.sti").replace(0, 4, "ITCS");
    game.file(game.data, "main interface\\search2h.sti").truncate(70);
    launchGame();
    ASSERT_TRUE(window());
    EXPECT_TRUE(GetWizData()->m_ilItemGlyphsLarge.empty());
    for (const int id :
         {int(IDC_BUTTON_ITEM_EDITOR), int(IDC_BUTTON_ABOUT), int(IDC_BUTTON_SAVE), int(IDC_BUTTON_LOCATION_EDITOR)})
        EXPECT_TRUE(button(id)->image().isNull()) << id;
    // This picture was left intact, so it shows that the failures around it do not stop the
    // loading of the others.
    EXPECT_EQ(pictureOn(IDC_BUTTON_NPC_EDITOR), QSize(22, 18));
    EXPECT_FALSE(window()->GetDlgItem(IDC_LEVEL_PICTURE)->isVisible());
}

TEST_F(W8AppTest, ALevelLoadingPictureStandsInTheMiddleBelowTheButtons)
{
    launchGame();
    QWidget* picture = window()->GetDlgItem(IDC_LEVEL_PICTURE);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isVisible());
    // Any of the fixture's level pictures may be shown, so the size has to match one of them and
    // not a particular one.
    bool known = false;
    for (int i = 0; i < fixtures::LevelLoadPictureNames().size(); ++i)
        known |= picture->size() == fixtures::LevelLoadPictureSize(i);
    EXPECT_TRUE(known) << picture->width() << " x " << picture->height();
    // The area below the menu bar: it starts at clientTop and is shorter than the window by the
    // same amount. Measuring against the whole window would put the centre too high.
    const QRect client(0, window()->clientTop(), window()->width(), window()->height() - window()->clientTop());
    // Halving odd sizes can move a centre by a pixel, so a total distance of up to 2 is accepted.
    EXPECT_LE((picture->geometry().center() - client.center()).manhattanLength(), 2);
    // Qt paints sibling widgets in the order of the child list, so the picture has to come before
    // the button to lie underneath it.
    EXPECT_LT(window()->children().indexOf(picture), window()->children().indexOf(button(IDC_BUTTON_ITEM_EDITOR)))
        << "stacked below the buttons";
    // Lets clicks pass through the picture to what lies below it.
    EXPECT_TRUE(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(W8AppTest, TheEditorsMenuShowsTheRecordIcons)
{
    launchGame();
    const std::vector<QImage>& icons = GetUserHelper()->getW8RecordImageList();
    ASSERT_EQ(icons.size(), 13u);
    // Scripts, sounds and facts: this program's own icons at the pictures' size.
    for (const std::size_t n : {10u, 11u, 12u}) {
        EXPECT_EQ(icons[n].size(), icons[0].size());
        // Counts the pixels that are not fully transparent. An icon of the right size could still
        // be blank, so more than 24 of them are required.
        int drawn = 0;
        for (int y = 0; y < icons[n].height(); ++y)
            for (int x = 0; x < icons[n].width(); ++x)
                drawn += qAlpha(icons[n].pixel(x, y)) != 0;
        EXPECT_GT(drawn, 24) << n;
    }
    QMenu* editors = window()->menuBarPopup(0);
    ASSERT_TRUE(editors);
    editors->popup(QPoint(0, 0));
    const QImage shot = editors->grab().toImage();
    editors->hide();
    // The item editor's icon: sub-image 5 of the item filters, framed round colour 2 + 5.
    EXPECT_FALSE(Bounds(shot, PictureColour(7)).isEmpty());
    // A box only 16 pixels wide around this colour means that its pixels all lie in one column of
    // that width, wherever they are in the menu.
    EXPECT_EQ(Bounds(shot, PictureColour(1)).width(), 16);
}

TEST_F(W8AppTest, ASuccessfulSaveClosesTheWindowAndAFailedOneKeepsIt)
{
    launchGame();
    CWizardryData* wiz = GetWizData();
    // This file appears after the data was loaded, so the program finds a file on disk that it did
    // not read. Being read-only, it then makes the write fail.
    WriteFileBytes(path("game/Data/Databases/items.dbs"), "read-only");
    QFile::setPermissions(path("game/Data/Databases/items.dbs"), QFileDevice::ReadOwner);
    wiz->markModified(GameFile::Items);
    // The loose file came after the load: the save asks before it replaces it.
    const QString replace = gameFolder() + "/Data/Databases/items.dbs was changed by another program since it was "
                                           "loaded.\n\nReplace it with the data in memory? No keeps the file as it "
                                           "is now.";
    // The answers are used in order: yes to saving, yes to replacing the changed file, and OK to
    // the failure message.
    seam.answerMessage(IDYES).answerMessage(IDYES).answerMessage(IDOK);
    mainWindow()->close();
    EXPECT_FALSE(mainWindow()->isDestroyed());
    EXPECT_EQ(seam.messages(),
              QStringList({question, replace, "Failed to modify: " + gameFolder() + "/Data/Databases/items.dbs\r\n"}));
    // The data has to stay marked as modified after the failure, or the next close would not ask
    // and the change would be lost.
    EXPECT_TRUE(wiz->isModified());

    QFile::setPermissions(path("game/Data/Databases/items.dbs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The same two questions come again, because the data is still unsaved and the file on disk is
    // still the foreign one.
    seam.answerMessage(IDYES).answerMessage(IDYES).answerMessage(IDOK);
    mainWindow()->close();
    EXPECT_TRUE(mainWindow()->isDestroyed());
    // The file is compared with the database image in memory, which shows that the nine bytes
    // written above were replaced completely.
    const std::vector<uint8_t>& items = wiz->getW8Database(kItemsDbs)->image();
    EXPECT_EQ(ReadFileBytes(path("game/Data/Databases/items.dbs")),
              QByteArray(reinterpret_cast<const char*>(items.data()), qsizetype(items.size())));
}

TEST_F(W8AppTest, EnterRunsTheFocusedButtonAndTheSaveButtonSaves)
{
    launchGame();
    // A widget gets the keyboard focus only in an active window, so the window is activated before
    // setFocus.
    window()->activateWindow();
    button(IDC_BUTTON_SAVE)->setFocus();
    seam.answerMessage(IDOK);
    // The key goes to the window and not to the button, so the window itself has to pass Return on
    // to the focused button.
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(seam.messages(), QStringList{"Nothing to save!"});
    EXPECT_FALSE(window()->isDestroyed());
    // Cancelling closes the dialog at once. The test only needs the queued answer to be used up,
    // which happens when the dialog opens.
    seam.answerModal(IDD_IMAGE_CHANGER, [](QDialog&) { return IDCANCEL; });
    button(IDC_BUTTON_IMAGE_CHANGER)->setFocus();
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(seam.allAnswered()) << "the image changer opened";
}

TEST_F(W8AppTest, ARestartAsksAboutUnsavedDataFirst)
{
    launchGame();
    GetWizData()->markModified(GameFile::Items);
    // Queues two steps: the settings dialog is accepted with another game folder, then the
    // question about unsaved data is cancelled.
    seam.answerModal(IDD_SETTINGS,
                     [this](QDialog& shown) {
                         auto& settings = static_cast<Dialog&>(shown);
                         settings.item<QLineEdit>(IDC_EDIT_WIZPATH)->setText(path("other"));
                         settings.sendCommand(IDOK);
                         // The command has already closed the dialog, so its own result is handed
                         // back rather than a fixed value.
                         return settings.result();
                     })
        .answerMessage(IDCANCEL);
    window()->sendCommand(ID_SETTINGS);
    EXPECT_EQ(seam.messages(), QStringList{question});
    EXPECT_FALSE(window()->isDestroyed());
    // Cancel has to undo the whole request: no restart is pending and the path is still the old
    // folder, although the dialog was accepted with another one.
    EXPECT_FALSE(GetWizData()->m_bRestart);
    EXPECT_EQ(GetWizData()->m_strWizPath, gameFolder());
}

// The demo installation, as scripts/run shows it: every window whole, saved as screenshots.
TEST_F(W8AppTest, OnTheDemoInstallationEveryWindowShowsWhole)
{
    // The demo files take the place of the small fixture, so launch is called directly; launchGame
    // would write the small fixture into the same folder.
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::W8);
    ASSERT_TRUE(launch());
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(QUILL_SCREENSHOTS);
    ExpectControlsWhole(*window());
    EXPECT_TRUE(window()->GetDlgItem(IDC_LEVEL_PICTURE)->isVisible());
    EXPECT_TRUE(window()->grab().save(QUILL_SCREENSHOTS "/main_window_w8.png"));
    QMenu* editors = window()->menuBarPopup(0);
    editors->popup(window()->mapToGlobal(QPoint(0, window()->clientTop())));
    EXPECT_TRUE(editors->grab().save(QUILL_SCREENSHOTS "/main_window_w8_editors_menu.png"));
    editors->hide();

    seam.answerModal(IDD_ABOUT, [](QDialog& about) {
        ExpectControlsWhole(static_cast<Dialog&>(about));
        EXPECT_TRUE(about.grab().save(QUILL_SCREENSHOTS "/about_w8.png"));
        return IDOK;
    });
    window()->sendCommand(ID_ABOUT);

    fixtures::BmpPicture bands{60, 40, 24, {}, {}};
    // Red rises with x, green rises with y and blue falls with x, so each slider has something to
    // act on. At x 10, y 5 the colour is red 40, green 30, blue 215, packed as 0x281ED7. The
    // factors keep each part within 0 to 255 for a 60 x 40 picture.
    for (int y = 0; y < bands.height; ++y)
        for (int x = 0; x < bands.width; ++x)
            bands.pixels.push_back(uint32_t(x * 4) << 16 | uint32_t(y * 6) << 8 | uint32_t(255 - x * 4));
    WriteFileBytes(path("bands.bmp"), fixtures::BmpFileBytes(bands));
    seam.answerModal(IDD_IMAGE_CHANGER, [this](QDialog& shown) {
        auto& changer = static_cast<Dialog&>(shown);
        // The file name is queued before the button is pressed, because the command asks for it
        // while it runs.
        seam.answerFile(path("bands.bmp"));
        changer.sendCommand(IDC_BUTTON_OPEN_BITMAP);
        changer.item<QSlider>(IDC_SLIDER_RED)->setSliderPosition(120);
        changer.item<QSlider>(IDC_SLIDER_BLUE)->setSliderPosition(-60);
        // The 60 x 40 bitmap is expected at twice its size.
        EXPECT_EQ(changer.item<CImageViewer>(IDC_CHANGED_PICTURE)->bitmap().size(), QSize(120, 80));
        ExpectControlsWhole(changer);
        EXPECT_TRUE(changer.grab().save(QUILL_SCREENSHOTS "/image_changer.png"));
        return IDCANCEL;
    });
    window()->sendCommand(IDC_BUTTON_IMAGE_CHANGER);
}

// Writes chosen ids into the monster file before the launch, runs the fix from the menu and then
// reads the ids from the loaded records. setIds also starts the program, so it is called once, at
// the beginning of a test.
class MonsterIdFixTest : public W8AppTest {
protected:
    // Gives each monster an id: its own number, or what the list says.
    void setIds(const std::map<int, int>& ids)
    {
        QByteArray& monsters = game.loose[0].second;
        for (int n = 0; n < fixtures::W8Installation::kMonsterCount; ++n) {
            // Monsters missing from the map get their own number, which is the state the fix
            // regards as right.
            const int id = ids.contains(n) ? ids.at(n) : n;
            // The records follow four bytes at the start of the file, and the id takes two bytes
            // at offset 391 of a record. For monster 2 that is 4 + 2 * kMonsterSize + 391. Two
            // bytes replace two, so the later records stay where they are.
            monsters.replace(4 + n * fixtures::W8Installation::kMonsterSize + 391, 2, fixtures::U16(quint16(id)));
        }
        launchGame();
    }
    // Reads the record in memory, so a test sees the effect of the fix without saving.
    int idOf(int n) const { return ReadField(GetWizData()->getMonsterRecord(n), MonsterLayout::monsterId); }

    const QString confirm = QStringLiteral(
        "Please, close all instances of monster editor dialogs before proceeding with the fix.\nIt will guarantee "
        "that they don't hold any local monster data that can later override fixed data.\n\nHave you closed all "
        "monster editor dialogs?");
    static QString report(int count)
    {
        return QStringLiteral("%1 monster(s) was(were) modified.\nYou will not require this fix any more, unless you "
                              "would use one of the previous versions of the editor.")
            .arg(count);
    }
};

TEST_F(MonsterIdFixTest, IdsThatDifferFromTheNumberAreFixedAndMarkTheMonstersModified)
{
    // Monster 2 gets 0xFFFF, which is no monster's number here, and monster 5 gets the id that
    // belongs to monster 3. Both differ from their own number, so the report has to say 2.
    setIds({{2, 0xFFFF}, {5, 3}});
    seam.answerMessage(IDYES).answerMessage(IDOK);
    window()->sendCommand(ID_FIX_MONSTER_IDS);
    EXPECT_EQ(seam.messages(), QStringList({confirm, report(2)}));
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
    for (int n = 0; n < fixtures::W8Installation::kMonsterCount; ++n)
        EXPECT_EQ(idOf(n), n);
    EXPECT_TRUE(GetWizData()->isModified(GameFile::Monsters));
}

TEST_F(MonsterIdFixTest, NoLeavesTheIds)
{
    setIds({{1, 4}});
    // One answer is enough: after No there is no report to confirm.
    seam.answerMessage(IDNO);
    window()->sendCommand(ID_FIX_MONSTER_IDS);
    EXPECT_EQ(seam.messages(), QStringList{confirm});
    EXPECT_EQ(idOf(1), 4);
    EXPECT_FALSE(GetWizData()->isModified());
}

TEST_F(MonsterIdFixTest, WithEveryIdRightTheFixReportsNoneAndChangesNothing)
{
    // With an empty map each id equals its number. The report still appears, with a count of 0,
    // but the data must not be marked as modified, or closing would ask about a save that changes
    // nothing.
    setIds({});
    seam.answerMessage(IDYES).answerMessage(IDOK);
    window()->sendCommand(ID_FIX_MONSTER_IDS);
    EXPECT_EQ(seam.messages(), QStringList({confirm, report(0)}));
    EXPECT_FALSE(GetWizData()->isModified());
}

} // namespace
