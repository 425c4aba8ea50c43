/*
 * Drives the picture editors of the Wizardry VI and VII demos from the main window. The first test
 * sends each command of the edition's menu and compares the file the editor opened with the table
 * kFiles. The second goes through the picture browser to the editor of a single frame, and the
 * last removes a file to see the message given instead. Modal dialogs and messages are answered
 * through the seam, so each answer has to be queued before the command that needs it.
 */
#include "apptest.h"
#include "demo.h"
#include "editors67/dlgeditimage.h"
#include "editors67/dlgpicbrowser.h"
#include "gamedata/wndmgr.h"
#include "resources/ids_editors67.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <set>

namespace {

struct DemoCase {
    const char* name;
    fixtures::DemoEdition demo;
};

class ImageEditorsTest : public AppTest, public testing::WithParamInterface<DemoCase> {
protected:
    bool bane() const { return GetParam().demo == fixtures::DemoEdition::Bane; }
    void startDemo()
    {
        fixtures::WriteDemoInstallation(gameFolder(), GetParam().demo);
        setProfile({}, gameFolder());
        ASSERT_TRUE(launch());
        QDir().mkpath(QUILL_SCREENSHOTS);
    }
    // For the Wizardry VI demo and "browser" the file is "picture-editor-vi-browser.png"; the
    // edition in the name keeps the runs from overwriting each other's pictures.
    QString shot(const QString& name) const
    {
        return QStringLiteral(QUILL_SCREENSHOTS "/picture-editor-%1-%2.png").arg(GetParam().name, name);
    }
};

// The file each command opens: on Wizardry VI, and on Wizardry VII.
struct CommandFile {
    int command;
    // Null in either column means that the edition's menu does not have the command.
    const char* bane;
    const char* other;
};
// Command 32787, for example, opens "wfont4.ega" on Wizardry VI and "vcfont1.vga" on the others.
// Ten rows have a name in the first column and eighteen in the second, the numbers of menu
// commands the test expects.
constexpr CommandFile kFiles[] = {
    {32787, "wfont4.ega", "vcfont1.vga"}, {32788, nullptr, "portdata.vga"}, {32792, nullptr, "vbfont2.vga"},
    {32793, "wfont3.ega", "vbfont0.vga"}, {32794, nullptr, "vbfont1.vga"},  {32795, nullptr, "vbfont3.vga"},
    {32796, nullptr, "vcfont2.vga"},      {32797, nullptr, "vcfont3.vga"},  {32799, "wport1.ega", nullptr},
    {32800, "wport2.ega", nullptr},       {32801, "wport3.ega", nullptr},   {32802, "titlepag.ega", nullptr},
    {32803, "graveyrd.ega", nullptr},     {32804, "dragonsc.ega", nullptr}, {32805, nullptr, "mainscrn.vga"},
    {32806, nullptr, "tit1scrn.vga"},     {32807, nullptr, "tit2scrn.vga"}, {32808, nullptr, "vidscn01.vga"},
    {32809, nullptr, "vidscn02.vga"},     {32810, nullptr, "vidscn03.vga"}, {32811, nullptr, "vidscn04.vga"},
    {32812, nullptr, "vidscn05.vga"},     {32813, nullptr, "starscrn.vga"}, {32814, nullptr, "pcvwscrn.vga"},
    {32815, "wfont1.ega", nullptr},       {32816, "wfont2.ega", nullptr},
};

// The commands of the picture editors, as the edition's menu offers them.
QList<int> ImageMenuCommands(const Menu& menu)
{
    // Reads the second top-level menu. The command of the picture browser is left out, as it does
    // not open an editor on a fixed file.
    QList<int> commands;
    for (const MenuItem& item : menu.items()[1].children)
        if (!item.isSeparator() && item.id != ID_PIC_FILES_EDITOR)
            commands << item.id;
    return commands;
}

TEST_P(ImageEditorsTest, EveryImageEditorsCommandOpensTheEditorOnItsFileOrSaysItIsMissing)
{
    startDemo();
    const QList<int> commands = ImageMenuCommands(mainWindow()->GetMenu());
    // A command added to the menu needs a row in kFiles and a new count here.
    ASSERT_EQ(commands.size(), bane() ? 10 : 18);
    // A look at a font, a screen, a set of icons and the portraits of each edition.
    const std::set<int> shots{32787, 32792, 32794, 32799, 32803, 32806, 32788, 32808, 32815};
    for (const int command : commands) {
        const auto* row = std::ranges::find(kFiles, command, &CommandFile::command);
        ASSERT_NE(row, std::end(kFiles)) << command;
        // fromLatin1 turns a null column into an empty string, so the check below catches a
        // command that the table denies to this edition.
        const QString file = QString::fromLatin1(bane() ? row->bane : row->other);
        ASSERT_FALSE(file.isEmpty()) << command << " is not in this edition's menu";
        // This command shows a message and no dialog. The loop goes on before a dialog answer is
        // queued, since an unused one would make allAnswered() fail at the end.
        if (GetParam().demo == fixtures::DemoEdition::Gold && command == 32788) {
            // Gold keeps its portraits as bitmaps.
            seam.answerMessage(IDOK);
            mainWindow()->sendCommand(command);
            EXPECT_EQ(seam.messages().back(), "The portraits of the Gold edition are bitmap files (RES/BITS/PCA and "
                                              "RES/BITS/PCB), which this editor does not edit.");
            continue;
        }
        // Capturing by reference works because sendCommand runs the dialog within this same turn
        // of the loop, while command and file still exist.
        seam.answerModal(IDD_EDIT_IMAGE, [&](QDialog& shown) {
            auto& editor = static_cast<CDlgEditImage&>(shown);
            EXPECT_EQ(editor.imageFile(), file);
            EXPECT_GT(editor.item<QListWidget>(IDC_IMAGE_FRAMES)->count(), 0) << file.toStdString();
            ExpectControlsWhole(editor);
            if (shots.contains(command)) {
                // A font shows a letter, not the control characters it starts with.
                auto* frames = editor.item<QListWidget>(IDC_IMAGE_FRAMES);
                // The row of a font's list is the character code, so 'W' is row 87 and the list
                // needs at least 88 rows to have it.
                if (editor.imageKind() == kBitFont && frames->count() > 'W')
                    frames->setCurrentRow('W');
                shown.show();
                // Works on a copy, as replace changes the string in place: "wfont4.ega" becomes
                // "wfont4-ega" in the screenshot's name.
                EXPECT_TRUE(shown.grab().save(shot(QString(file).replace('.', '-'))));
            }
            return int(IDCANCEL);
        });
        mainWindow()->sendCommand(command);
    }
    // An answer still waiting here means that some command did not open its editor.
    EXPECT_TRUE(seam.allAnswered());
}

TEST_P(ImageEditorsTest, ThePicEditorButtonOpensTheBrowserWhoseEditButtonEditsTheFrameShown)
{
    startDemo();
    const QString folder = QDir::currentPath();
    // The button and the two menu commands are three ways to the same browser, and each has to
    // open a window of its own.
    mainWindow()->item<QAbstractButton>(IDC_BUTTON_PIC_EDITOR)->click();
    mainWindow()->sendCommand(ID_PICTURES_VIEWER);
    mainWindow()->sendCommand(ID_PIC_FILES_EDITOR);
    const QList<CDlgPicBrowser*> browsers = mainWindow()->findChildren<CDlgPicBrowser*>();
    ASSERT_EQ(browsers.size(), 3) << "each press opens another";
    EXPECT_EQ(GetWndMgr()->windowCount(), 3);
    QPointer<CDlgPicBrowser> browser = browsers.front();
    EXPECT_EQ(QDir::currentPath(), folder) << "the current folder stays the program's";
    auto* files = browser->item<QComboBox>(IDC_PICS_FILES);
    // Setting the index from code does not emit activated(), which Qt keeps for a user's choice,
    // so the signal is emitted by hand below.
    files->setCurrentIndex(files->findText("MON25.PIC"));
    // The seam's clock is moved by hand, one second on between choosing the file and stepping to
    // the next frame, so nothing has to wait for real time.
    seam.setTickCount(1000);
    emit files->activated(files->currentIndex());
    seam.setTickCount(2000);
    browser->sendCommand(IDC_PICS_NEXT);
    ExpectControlsWhole(*browser);
    EXPECT_TRUE(browser->grab().save(shot("browser")));
    seam.answerModal(IDD_EDIT_IMAGE, [&](QDialog& shown) {
        auto& editor = static_cast<CDlgEditImage&>(shown);
        EXPECT_EQ(editor.imageKind(), kPicFile);
        EXPECT_EQ(editor.imageFile(), "MON25.PIC");
        // The file opened at frame 0 and one step forward made it 1, so the editor must take the
        // frame from the browser and not start at the first.
        EXPECT_EQ(editor.currentFrame(), 1);
        EXPECT_EQ(editor.m_nZoom, 4);
        shown.show();
        EXPECT_TRUE(shown.grab().save(shot("monster")));
        return int(IDCANCEL);
    });
    browser->sendCommand(IDC_PICS_EDIT);
    browser->sendCommand(IDCANCEL);
}

TEST_F(AppTest, APictureCommandWhoseFileIsMissingSaysSoAndOpensNothing)
{
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::Dos);
    // Removed after the demo is written and before the launch, so the program never sees the file
    // that command 32813 opens.
    QFile::remove(QDir(gameFolder()).filePath("starscrn.vga"));
    setProfile({}, gameFolder());
    ASSERT_TRUE(launch());
    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(32813);
    // Comparing the whole list also shows that exactly one message appeared.
    EXPECT_EQ(seam.messages(), QStringList{QDir(gameFolder()).filePath("starscrn.vga") +
                                           " is missing from the game folder: there is no picture to edit."});
}

INSTANTIATE_TEST_SUITE_P(Demos, ImageEditorsTest,
                         testing::Values(DemoCase{"vi", fixtures::DemoEdition::Bane},
                                         DemoCase{"dos", fixtures::DemoEdition::Dos},
                                         DemoCase{"gold", fixtures::DemoEdition::Gold}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
