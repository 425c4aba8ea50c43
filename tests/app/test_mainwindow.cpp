/*
 * Drives the running main window through its menu, buttons, shortcuts and settings dialog, and
 * checks what the user is asked, which windows stay open and what reaches the disk. The tests
 * share the AppTest fixture: start() brings the program up on a game of the given edition, seam
 * holds scripted answers for message boxes and dialogs, and exit() ends the program. Answers have
 * to be queued before the command that needs them, because the dialogs run inside that command.
 * Message answers are used up in the order they were queued. What the program stores in its
 * profile or starts anew is read after exit().
 */
#include "app/mainmenu.h"
#include "apptest.h"
#include "editors67/dlgsavefileviewer.h"
#include "gamedata/editionconstants.h"
#include "gamedata/records.h"
#include "gamedata/wndmgr.h"
#include "mapeditor/dlgmapviewer.h"
#include "programfiles.h"
#include "raisespy.h"
#include "ui/imagebutton.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using fixtures::Edition;

// Every command of the menu, with the separators of each pop-up checked.
QList<int> CommandsOf(const std::vector<MenuItem>& items)
{
    // A pop-up adds the ids of its children in place of its own, by recursion, so the result is
    // one flat list in menu order.
    QList<int> ids;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // The checks are EXPECTs, so the loop goes on after a failure; that is why the third one
        // tests i > 0 itself before it reads items[i - 1].
        if (item.isSeparator()) {
            EXPECT_NE(i, 0u) << "a separator stands first";
            EXPECT_NE(i + 1, items.size()) << "a separator stands last";
            EXPECT_FALSE(i > 0 && items[i - 1].isSeparator()) << "two separators follow each other";
        }
        ids << (item.popup ? CommandsOf(item.children) : QList<int>{item.id});
    }
    // Entries with id 0 stand for no command and are dropped, so the callers can look up plain
    // command numbers.
    ids.removeAll(0);
    return ids;
}

TEST_F(AppTest, WizardryVIOffersOnlyItsOwnFilesAndTheAttributePatch)
{
    // ASSERT leaves the test when the start fails, as the lines below would otherwise use a main
    // window that is not there.
    ASSERT_TRUE(start(Edition::Bane));
    const QList<int> commands = CommandsOf(mainWindow()->GetMenu().items());
    for (int absent : {32775, 32785, 32788, 32792, 32794, 32795, 32796, 32797, 32805, 32806, 32810, 32813, 32814})
        EXPECT_FALSE(commands.contains(absent)) << absent;
    for (int present : {32818, 32787, 32799, 32800, 32801, 32802, 32803, 32804, 32793, 32815, 32816, 32789})
        EXPECT_TRUE(commands.contains(present)) << present;
    // The third top-level pop-up holds the patches; for this edition a single entry must be left
    // in it.
    const MenuItem& patches = mainWindow()->GetMenu().items()[2];
    ASSERT_EQ(patches.children.size(), 1u);
    EXPECT_EQ(patches.children[0].id, 32818);
}

TEST_F(AppTest, WizardryVIIOffersItsVgaFilesAndFixes)
{
    ASSERT_TRUE(start(Edition::Gold));
    const QList<int> commands = CommandsOf(mainWindow()->GetMenu().items());
    for (int absent : {32815, 32816, 32799, 32800, 32801, 32802, 32803, 32804})
        EXPECT_FALSE(commands.contains(absent)) << absent;
    for (int present : {32775, 32785, 32788, 32792, 32793, 32794, 32795, 32796, 32797, 32805, 32812, 32814})
        EXPECT_TRUE(commands.contains(present)) << present;
}

TEST(MenuSeparatorsTest, LeadingDoubledAndTrailingSeparatorsGoAtEveryDepth)
{
    // Traced through: pop-up A holds separator, 1, separator, separator, 2, B, separator. The
    // first and last separators go and the doubled one becomes one, which leaves 1, separator, 2,
    // B: four children. B loses both its separators but stays, as a pop-up without children.
    Menu menu({Popup("A", {Separator(), Command(1, "one"), Separator(), Separator(), Command(2, "two"),
                           Popup("B", {Separator(), Separator()}), Separator()}),
               Popup("Empty", {Separator()})});
    CleanMenuSeparators(menu);
    const auto& a = menu.items()[0].children;
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].id, 1);
    EXPECT_TRUE(a[1].isSeparator());
    EXPECT_EQ(a[2].id, 2);
    EXPECT_TRUE(a[3].popup);
    EXPECT_TRUE(a[3].children.empty());
    EXPECT_TRUE(menu.items()[1].children.empty()) << "an empty pop-up stays";
}

TEST_F(AppTest, EnterRunsTheFocusedButtonOnly)
{
    ASSERT_TRUE(start(Edition::Dos));
    mainWindow()->activateWindow();
    mainWindow()->GetDlgItem(IDC_BUTTON_SAVE)->setFocus();
    // One answer is queued for two presses of Return. The second press comes when the window
    // itself has the focus, so it must run no button and the message count stays at 1.
    seam.answerMessage(IDOK);
    QTest::keyClick(mainWindow(), Qt::Key_Return);
    EXPECT_EQ(seam.messages(), QStringList{"Nothing to save!"});
    mainWindow()->setFocus();
    QTest::keyClick(mainWindow(), Qt::Key_Return);
    EXPECT_EQ(seam.messages().size(), 1);
}

TEST_F(AppTest, TheSaveButtonWritesTheEditedTextDatabase)
{
    ASSERT_TRUE(start(Edition::Dos));
    CWizardryData& wiz = *GetWizData();
    // Built in memory as the reference for the expected bytes; write() is not called on it, so the
    // files of the running game are left alone.
    const fixtures::Installation installation(gameFolder(), Edition::Dos);
    const QByteArray record = installation.text.record("Farewell");
    // The block gets the size of the new record before the record is stored in it.
    ASSERT_TRUE(wiz.resizeTextBlock(600, int(record.size())));
    StoreTextBlock(600, record);
    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(IDC_BUTTON_SAVE);
    EXPECT_EQ(seam.messages(), QStringList{"Scenario data has been saved successfully!"});
    const QByteArray database = ReadFileBytes(path("game/msg.dbs"));
    // Everything before position(6) must be byte for byte the old database, and the new record
    // must end the file. A wrong block size or leftover old text behind the record would show
    // here.
    EXPECT_EQ(database, installation.text.database().left(installation.text.position(6)) + record);
    EXPECT_EQ(ReadFileBytes(path("game/msg.hdr")), installation.text.headers()) << "the last group did not move";
}

TEST_F(AppTest, TheTwelveCommandButtonsAreImageButtonsInTemplateOrder)
{
    ASSERT_TRUE(start(Edition::Dos));
    const QList<QPair<int, QString>> buttons{
        {IDC_BUTTON_ITEM_EDITOR, "&Item Editor..."},
        {IDC_BUTTON_ITEM_LIST, "It&em List..."},
        {IDC_BUTTON_LOOT_EDITOR, "&Loot editor..."},
        {IDC_BUTTON_INCIDENT_EDITOR, "I&ncident editor..."},
        {IDC_BUTTON_TEXT_EDITOR, "&Text editor..."},
        {IDC_BUTTON_MAP_EDITOR, "Ma&p Editor..."},
        {IDC_BUTTON_MONSTER_LIST, "Monste&r List..."},
        {IDC_BUTTON_SAVE, "&Save changes..."},
        {IDC_BUTTON_ABOUT, ""},
        {IDC_BUTTON_PIC_EDITOR, "Pi&c Editor..."},
        {IDC_BUTTON_SAVE_FILES, "Saved &Files Viewer..."},
        {IDC_BUTTON_MONSTER_EDITOR, "&Monster Editor..."},
    };
    // Null in the first round, as the first button has no predecessor: twelve buttons give eleven
    // checked steps of the tab order.
    QWidget* previous = nullptr;
    for (const auto& [id, text] : buttons) {
        auto* button = mainWindow()->item<CImageButton>(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), text);
        if (previous) {
            // The next control that Tab reaches; statics between them take no focus.
            QWidget* next = previous->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            EXPECT_EQ(next, button) << "the tab order of the template";
        }
        previous = button;
    }
    // Clicking the control itself, and not sending its command id, shows that the image button is
    // wired to the command.
    seam.answerMessage(IDOK);
    mainWindow()->item<CImageButton>(IDC_BUTTON_SAVE)->click();
    EXPECT_EQ(seam.messages(), QStringList{"Nothing to save!"});
}

// Starts each closing test with a loaded game that counts as changed. Only the mark is set and no
// record is touched, so a comparison with the original scenario file still holds as long as
// nothing is written.
class ClosingTest : public AppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(Edition::Dos));
        GetWizData()->markModified(GameFile::Items);
    }
    const QString question = QStringLiteral(
        "Scenario data has been changed but not saved. Do you want to save your changes before exiting?");
};

TEST_F(ClosingTest, CancelKeepsTheWindowAndNoClosesWithoutWriting)
{
    // Cancel answers the question raised by close(), No the one raised by Escape. Both ways out
    // must therefore pass through the same question.
    seam.answerMessage(IDCANCEL).answerMessage(IDNO);
    mainWindow()->close();
    EXPECT_FALSE(mainWindow()->isDestroyed());
    QTest::keyClick(mainWindow(), Qt::Key_Escape);
    EXPECT_TRUE(mainWindow()->isDestroyed());
    EXPECT_EQ(seam.messages(), QStringList({question, question}));
    // With three buttons, MB_DEFBUTTON3 makes Cancel the default, so a stray Enter keeps the
    // window and the unsaved data.
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), fixtures::Installation(gameFolder(), Edition::Dos).scenario);
}

TEST_F(ClosingTest, AFailedSaveKeepsTheWindowOpen)
{
    // The scenario file becomes read-only after it was loaded, so that opening it for writing is
    // what fails. Yes then answers the question and OK the error message.
    QFile::setPermissions(path("game/scenario.dbs"), QFileDevice::ReadOwner);
    seam.answerMessage(IDYES).answerMessage(IDOK);
    mainWindow()->close();
    EXPECT_FALSE(mainWindow()->isDestroyed());
    EXPECT_EQ(seam.messages().last(), "Cannot open Scenario File to write down the data!");
}

// Runs the settings dialog: a new folder, language and face as given.
ScriptedSeam::ModalRun ChangeSettings(QString folder, int language, QString face = {})
{
    // The lambda copies its arguments because it runs later, when the dialog opens, long after
    // this function has returned. An empty folder or face leaves that field as the dialog filled
    // it, while the language is set in any case; callers that want no change of language pass the
    // current index, 0.
    return [=](QDialog& shown) {
        auto& settings = static_cast<Dialog&>(shown);
        if (!folder.isEmpty())
            settings.item<QLineEdit>(IDC_EDIT_WIZPATH)->setText(folder);
        settings.item<QComboBox>(IDC_COMBO_LANGUAGE)->setCurrentIndex(language);
        if (!face.isEmpty())
            settings.item<QLineEdit>(IDC_EDIT_FONT)->setText(face);
        // OK goes through the dialog's own command handling, so its checks run, and result() hands
        // the code it ended with back to the caller.
        settings.sendCommand(IDOK);
        return settings.result();
    };
}

TEST_F(AppTest, ANewFolderRestartsTheProgramWithTheSameArguments)
{
    ASSERT_TRUE(start(Edition::Dos, {"p1"}));
    // The modal answer changes the folder and the message answer confirms the restart notice. No
    // question about saving is expected, as nothing was modified.
    seam.answerModal(IDD_SETTINGS, ChangeSettings(path("other"), 0)).answerMessage(IDOK);
    mainWindow()->sendCommand(ID_SETTINGS);
    EXPECT_EQ(seam.messages(), QStringList{"Program should be restarted now"});
    EXPECT_TRUE(mainWindow()->isDestroyed());
    EXPECT_TRUE(GetWizData()->m_bRestart);
    // Taken before exit(), after which the test no longer touches the application object.
    const QString program = app->programPath();
    // The restart has two stages: the settings command sets m_bRestart and closes the window, and
    // the new program is looked for once exit() has run.
    exit();
    ASSERT_EQ(seam.started().size(), 1u);
    EXPECT_EQ(seam.started()[0].program, program);
    EXPECT_EQ(seam.started()[0].arguments, QStringList{"p1"});
    EXPECT_EQ(profileValue({"p1"}, "wizpath").toString(), path("other")) << "written before the new start";
}

TEST_F(AppTest, ANewLanguageRestartsToo)
{
    ASSERT_TRUE(start(Edition::Dos));
    // The empty folder leaves the path alone, so the language index 1 is the sole reason for the
    // restart.
    seam.answerModal(IDD_SETTINGS, ChangeSettings({}, 1)).answerMessage(IDOK);
    mainWindow()->sendCommand(ID_SETTINGS);
    EXPECT_TRUE(GetWizData()->m_bRestart);
    exit();
    EXPECT_EQ(profileValue({}, "wizlang").toInt(), 1);
}

TEST_F(AppTest, UnsavedDataIsAskedAboutBeforeARestartAndCancelKeepsTheLoadedGame)
{
    ASSERT_TRUE(start(Edition::Dos));
    GetWizData()->markModified(GameFile::Items);
    // Folder and language are both changed here, so that Cancel has to leave both at their old
    // values. Were the path taken over before the question, a later save would write the old
    // game's data into the new folder.
    seam.answerModal(IDD_SETTINGS, ChangeSettings(path("other"), 2)).answerMessage(IDCANCEL);
    mainWindow()->sendCommand(ID_SETTINGS);
    EXPECT_FALSE(mainWindow()->isDestroyed());
    EXPECT_FALSE(GetWizData()->m_bRestart);
    EXPECT_EQ(GetWizData()->m_strWizPath, gameFolder()) << "a later save still goes to the loaded game";
    EXPECT_EQ(GetWizData()->m_nLanguage, 0);
    exit();
    EXPECT_TRUE(seam.started().empty());
}

TEST_F(AppTest, UnsavedDataIsSavedToTheLoadedGameBeforeTheRestart)
{
    ASSERT_TRUE(start(Edition::Dos));
    // The record is copied out before it is changed, so the loaded data changes through
    // StoreRecord alone. XOR with 0xFF flips all bits of byte 5, which makes it differ from the
    // old value whatever that was.
    std::vector<uint8_t> item(GetWizData()->getItemRecord(0), GetWizData()->getItemRecord(0) + g_nItemSize);
    item[5] ^= 0xFF;
    StoreRecord(kRecordItem, 0, item.data());
    // The answers in order: Yes to saving, OK to the report of success, OK to the restart notice.
    // The check below skips the first message with mid(1).
    seam.answerModal(IDD_SETTINGS, ChangeSettings(path("other"), 0))
        .answerMessage(IDYES)
        .answerMessage(IDOK)
        .answerMessage(IDOK);
    mainWindow()->sendCommand(ID_SETTINGS);
    EXPECT_EQ(seam.messages().mid(1),
              QStringList({"Scenario data has been saved successfully!", "Program should be restarted now"}));
    // The old folder must hold the change and the new one no scenario file at all, which proves
    // that the save ran before the path was switched.
    EXPECT_NE(ReadFileBytes(path("game/scenario.dbs")), fixtures::Installation(gameFolder(), Edition::Dos).scenario);
    EXPECT_FALSE(QFile::exists(path("other/scenario.dbs")));
    EXPECT_TRUE(GetWizData()->m_bRestart);
    EXPECT_EQ(GetWizData()->m_strWizPath, path("other"));
}

TEST_F(AppTest, ANewFontAloneNeedsNoRestartAndReachesEveryWindow)
{
    ASSERT_TRUE(start(Edition::Dos));
    // The dialog lives on the stack and is registered by pointer, so it has to be removed from the
    // window manager before the test returns.
    QDialog editor(mainWindow());
    auto* child = new QPushButton(&editor);
    GetWndMgr()->addWindow(&editor);
    // No message answer is queued, as a change of font alone must raise neither a question nor a
    // restart notice.
    seam.answerModal(IDD_SETTINGS, ChangeSettings({}, 0, "DejaVu Serif"));
    mainWindow()->sendCommand(ID_SETTINGS);
    EXPECT_FALSE(mainWindow()->isDestroyed());
    EXPECT_FALSE(GetWizData()->m_bRestart);
    EXPECT_EQ(GetWizData()->getFontName(), "DejaVu Serif");
    // The button inside the editor is checked, and not the editor itself, to show that the font
    // gets down to the controls of a registered window.
    EXPECT_EQ(child->font().family(), "DejaVu Serif");
    EXPECT_EQ(mainWindow()->GetDlgItem(IDC_BUTTON_SAVE)->font().family(), "DejaVu Serif");
    GetWndMgr()->removeWindow(&editor);
}

TEST_F(AppTest, BrowseShowsTheChosenFolderAndCancelUndoesIt)
{
    // Three outcomes: a folder chosen but the dialog cancelled, the browser cancelled but the
    // dialog confirmed, and both confirmed. Only the last changes the path. It also stands last,
    // so the number of started programs reads 0, 0 and then 1.
    const struct {
        QString chosen; // empty: the browser was cancelled
        int end;
        QString folder;
        bool restart;
    } cases[] = {
        {path("other"), IDCANCEL, gameFolder(), false},
        {QString(), IDOK, gameFolder(), false},
        {path("other"), IDOK, path("other"), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(start(Edition::Dos));
        QString shown;
        // Capturing by reference works here because the lambda runs inside the
        // sendCommand(ID_SETTINGS) call below, while shown and c still exist. The text is read
        // between the browser and the end of the dialog, so it shows the field before OK or Cancel
        // decides.
        seam.answerModal(IDD_SETTINGS, [&](QDialog& dialog) {
            auto& settings = static_cast<Dialog&>(dialog);
            settings.sendCommand(IDC_BUTTON_BROWSE);
            shown = settings.GetDlgItemText(IDC_EDIT_WIZPATH);
            settings.sendCommand(c.end);
            return settings.result();
        });
        seam.answerFolder(c.chosen);
        // The notice is answered just where a restart is due; in the other rounds the answer would
        // stay unused and allAnswered() would fail.
        if (c.restart)
            seam.answerMessage(IDOK);
        mainWindow()->sendCommand(ID_SETTINGS);
        EXPECT_EQ(shown, c.chosen.isEmpty() ? gameFolder() : c.chosen);
        EXPECT_EQ(GetWizData()->m_strWizPath, c.folder);
        EXPECT_EQ(GetWizData()->m_bRestart, c.restart);
        EXPECT_EQ(mainWindow()->isDestroyed(), c.restart);
        exit();
        EXPECT_EQ(seam.started().size(), c.restart ? 1u : 0u);
        EXPECT_EQ(profileValue({}, "wizpath").toString(), c.folder);
        EXPECT_TRUE(seam.allAnswered());
    }
}

TEST_F(AppTest, ChangeFontPutsTheChosenFaceIntoTheDialog)
{
    ASSERT_TRUE(start(Edition::Dos));
    const struct {
        // No value means that the font chooser was cancelled, and the dialog then keeps the face
        // it showed.
        std::optional<QString> chosen;
        QString face;
    } cases[] = {
        {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif")},
        {std::nullopt, QStringLiteral("Ms Sans Serif")},
    };
    for (const auto& c : cases) {
        QString shown;
        seam.answerModal(IDD_SETTINGS, [&](QDialog& dialog) {
            auto& settings = static_cast<Dialog&>(dialog);
            settings.sendCommand(IDC_BUTTON_CHANGE_FONT);
            shown = settings.GetDlgItemText(IDC_EDIT_FONT);
            settings.sendCommand(IDCANCEL);
            return settings.result();
        });
        seam.answerFont(c.chosen);
        mainWindow()->sendCommand(ID_SETTINGS);
        // The last request on record is the chooser's. It names the old face in the second round
        // too, because Cancel threw away the face picked in the first.
        EXPECT_EQ(seam.asked()[seam.asked().size() - 1].text, "Ms Sans Serif") << "the chooser starts at the face";
        EXPECT_EQ(shown, c.face);
        EXPECT_EQ(GetWizData()->getFontName(), "Ms Sans Serif") << "Cancel keeps the font";
    }
    // The same choice confirmed with OK: now the font is taken over and reaches the main window,
    // again without a restart.
    seam.answerModal(IDD_SETTINGS, [](QDialog& dialog) {
        auto& settings = static_cast<Dialog&>(dialog);
        settings.sendCommand(IDC_BUTTON_CHANGE_FONT);
        settings.sendCommand(IDOK);
        return settings.result();
    });
    seam.answerFont(QStringLiteral("DejaVu Serif"));
    mainWindow()->sendCommand(ID_SETTINGS);
    EXPECT_EQ(GetWizData()->getFontName(), "DejaVu Serif");
    EXPECT_FALSE(GetWizData()->m_bRestart);
    EXPECT_EQ(mainWindow()->GetDlgItem(IDC_BUTTON_SAVE)->font().family(), "DejaVu Serif");
}

TEST_F(AppTest, CtrlSAsksToSaveOnlyWhenSomethingChanged)
{
    ASSERT_TRUE(start(Edition::Dos));
    // Nothing is modified yet and no answer is queued, so the shortcut has to return without
    // asking.
    QTest::keyClick(mainWindow(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(seam.asked().empty());
    GetWizData()->markModified(GameFile::Items);
    // No belongs to the first Ctrl+S, which must leave the data marked as modified so that the
    // second one asks again; Yes and the OK for the report belong to the second.
    seam.answerMessage(IDNO).answerMessage(IDYES).answerMessage(IDOK);
    QTest::keyClick(mainWindow(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(GetWizData()->isModified());
    QTest::keyClick(mainWindow(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(GetWizData()->isModified());
    EXPECT_EQ(seam.messages()[0], "Scenario data has been modified in memory. Do you want to save changes to "
                                  "scenario file?");
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNO));
}

TEST_F(AppTest, CtrlTabCyclesTheEditorsAlsoFromAModalDialog)
{
    ASSERT_TRUE(start(Edition::Dos));
    QDialog first(mainWindow()), second(mainWindow());
    // The order of registration gives the indices: first is 0 and second is 1.
    for (QDialog* editor : {&first, &second}) {
        editor->show();
        GetWndMgr()->addWindow(editor);
    }
    QTest::keyClick(mainWindow(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(GetWndMgr()->currentIndex(), 0);
    // Declared after its parent, so it is destroyed before it; the other way round the parent
    // would delete an object on the stack.
    QDialog modal(&second);
    modal.setModal(true);
    modal.show();
    QTest::keyClick(&modal, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(GetWndMgr()->currentIndex(), 1);
    // Qt reports Shift+Tab as Key_Backtab, so stepping back has to be sent with that key. It leads
    // from index 1 back to 0.
    QTest::keyClick(&modal, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(GetWndMgr()->currentIndex(), 0);

    // Ctrl+M brings the main window in front of the editors.
    RaiseSpy spy(mainWindow());
    // The key goes to an editor and not to the main window, so the shortcut has to work from
    // there.
    QTest::keyClick(&first, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(spy.raised);
    GetWndMgr()->removeWindow(&first);
    GetWndMgr()->removeWindow(&second);
}

} // namespace

namespace {

TEST_F(AppTest, ReactivatingTheProgramBringsTheCurrentEditorBack)
{
    ASSERT_TRUE(start(Edition::Dos));
    QDialog editor(mainWindow());
    editor.show();
    GetWndMgr()->addWindow(&editor);
    GetWndMgr()->setCurrentWindow(&editor);
    RaiseSpy spy(&editor);
    // The signal is emitted by hand, so the test does not depend on a window system that really
    // switches programs.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(spy.raised) << "the main window posts itself a message first";
    // Delivers the posted message; the editor is raised here and not within the signal.
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.raised);
    GetWndMgr()->removeWindow(&editor);
}

} // namespace

TEST_F(AppTest, TheMapEditorButtonAndMenuCommandOpenANewMapEditorEachTime)
{
    ASSERT_TRUE(start(fixtures::Edition::Dos));
    // The button and the menu entry have different ids, and the second command must not just bring
    // back the editor opened by the first: two commands, two windows.
    mainWindow()->sendCommand(IDC_BUTTON_MAP_EDITOR);
    mainWindow()->sendCommand(ID_MAP_EDITOR);
    const QList<CDlgMapViewer*> editors = mainWindow()->findChildren<CDlgMapViewer*>();
    ASSERT_EQ(editors.size(), 2);
    EXPECT_EQ(GetWndMgr()->windowCount(), 2);
    EXPECT_EQ(editors[0]->windowTitle(), "Map Editor");
    EXPECT_TRUE(editors[1]->isVisible());
    for (CDlgMapViewer* editor : editors)
        editor->close();
    // Outside an event loop Qt does not run deferred deletions by itself, so they are sent here
    // before the window count is compared with 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetWndMgr()->windowCount(), 0);
}

TEST_F(AppTest, ExitWithAMapEditorOpenClosesItBeforeTheGameDataGoes)
{
    ASSERT_TRUE(start(fixtures::Edition::Dos));
    mainWindow()->sendCommand(IDC_BUTTON_MAP_EDITOR);
    ASSERT_EQ(mainWindow()->findChildren<CDlgMapViewer*>().size(), 1);
    // The editor is left open on purpose. Its options can be in the profile only if it was closed
    // while the program could still write them.
    exit();
    EXPECT_TRUE(profileValue({}, "vmapdata").isValid()) << "the editor wrote its options as it closed";
}

TEST_F(AppTest, TheSavedFilesViewerButtonAndMenuCommandOpenANewViewerEachTime)
{
    ASSERT_TRUE(start(fixtures::Edition::Dos));
    mainWindow()->sendCommand(IDC_BUTTON_SAVE_FILES);
    mainWindow()->sendCommand(ID_SAVE_FILES_VIEWER);
    const QList<CDlgSaveFileViewer*> viewers = mainWindow()->findChildren<CDlgSaveFileViewer*>();
    ASSERT_EQ(viewers.size(), 2);
    EXPECT_EQ(GetWndMgr()->windowCount(), 2);
    EXPECT_EQ(viewers[0]->windowTitle(), "Save File Viewer");
    for (CDlgSaveFileViewer* viewer : viewers)
        viewer->close();
    // As with the map editors, the closed viewers are deleted here, and the count must fall from 2
    // to 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetWndMgr()->windowCount(), 0);
}

TEST_F(AppTest, ThePatchesMenuRunsTheFixesAndThePatch)
{
    ASSERT_TRUE(start(fixtures::Edition::Dos));
    fixtures::ProgramTables tables = fixtures::PatternProgramTables(fixtures::Edition::Dos);
    // The pattern tables get the bonus code named DOS A, so that the patch command finds code it
    // knows in the program files written next.
    tables.bonusCode = fixtures::BonusCode("DOS A");
    fixtures::WriteProgramFiles(gameFolder(), fixtures::Edition::Dos, tables);
    // Both fixes are declined with No, the patch is accepted with Yes and its report closed with
    // OK. That makes four messages, with the patch's question at index 2 and its report at index
    // 3.
    seam.answerMessage(IDNO).answerMessage(IDNO).answerMessage(IDYES).answerMessage(IDOK);
    mainWindow()->sendCommand(ID_FIX_SLAYING_WEAPONS);
    mainWindow()->sendCommand(ID_FIX_MONSTERS_SLAYING);
    mainWindow()->sendCommand(ID_PATCH_ATTRIBUTE_BONUS);
    const QStringList messages = seam.messages();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_TRUE(messages[0].startsWith("This option will fix 'Slaying Weapons Bug'."));
    EXPECT_TRUE(messages[1].startsWith("This option will fix 'Monsters Slaying Ability Bug'."));
    EXPECT_EQ(messages[3], "Algorithm was successfully changed!");
    // Neither the declined fixes nor the patch may mark the scenario data as changed, or closing
    // would ask to save it.
    EXPECT_FALSE(GetWizData()->isModified());
}
