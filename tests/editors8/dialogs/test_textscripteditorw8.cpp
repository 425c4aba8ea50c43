/*
 * Runs the Wizardry 8 text script editor the way its callers do, through EditScript(), and checks
 * captions, questions, saved bytes and the result handed back. A test may put loose files in
 * place, then calls startGame() to write and load the installation, then edit() with a function
 * that works the open dialog. The dialog is modal, so that function and the answers to questions
 * are queued on the seam before the step that needs them. Scripts come from the archive or from a
 * loose file that takes its place, and saves go to the loose file.
 */
#include "demo.h"
#include "editors8/dlgtextscripteditorw8.h"
#include "editors8/editors8.h"
#include "gamedata/launchers.h"
#include "gamedata/recordkinds.h"
#include "resources/ids_editors8.h"
#include "ui/tabedit.h"
#include "uitest.h"
#include "w8.h"

#include <QDir>
#include <QTest>
#include <functional>

namespace {

constexpr int kBehaviour = kRecordMonsterBehaviourScript;

class TextScriptEditorTest : public LoadedGameTest {
protected:
    TextScriptEditorTest()
    {
        // Added before startGame() writes the installation, so the orc script is in the archive
        // for the tests that use it.
        game.monsters.push_back({"scripts\\orc.msf", "archived orc"});
        // EditScript() reaches the editor through a registration, which the destructor clears
        // again for later tests.
        RegisterEditors8();
    }
    ~TextScriptEditorTest() override { RegisterScriptEditor({}); }

    void startGame()
    {
        // Loose files a test needs from the start are written before this call, so the game finds
        // them on loading.
        game.write();
        start(game.folder());
    }
    QString looseScript(const QString& name) const { return path("game/Data/Monsters/Scripts/" + name + ".msf"); }

    // Opens the script in the editor as an opener does; the run works the editor.
    ScriptEdit edit(const QString& name, const std::function<void(CDlgTextScriptEditorW8&)>& run,
                    const QString& recordWord = {}, int kind = kBehaviour)
    {
        // Queued before EditScript() because that call returns when the dialog is done. The run
        // has to close the editor itself, and shown.result() then passes on how it closed.
        seam.answerModal(IDD_TEXT_SCRIPT_EDITOR_W8, [run](QDialog& shown) {
            run(static_cast<CDlgTextScriptEditorW8&>(shown));
            return shown.result();
        });
        const std::optional<ScriptEdit> edited = EditScript(nullptr, name, kind, recordWord);
        // A plain expectation, because a fatal assertion cannot be used in a function that returns
        // a value; value_or() then covers an empty result.
        EXPECT_TRUE(edited);
        return edited.value_or(ScriptEdit{});
    }
    static CTabEdit* text(CDlgTextScriptEditorW8& editor) { return editor.item<CTabEdit>(IDC_SCRIPT_TEXT); }
    // Types at the end of the text; Enter for a line break, a paste for a character off the keyboard.
    static void type(CDlgTextScriptEditorW8& editor, const QString& keys)
    {
        // Opening leaves the cursor wherever the editor puts it, so it is moved before typing.
        text(editor)->moveCursor(QTextCursor::End);
        for (const QChar key : keys) {
            if (key == '\n')
                QTest::keyClick(text(editor), Qt::Key_Return);
            else if (key.unicode() < 0x80)
                QTest::keyClick(text(editor), key.toLatin1());
            else
                text(editor)->insertPlainText(key);
        }
    }
    // Answers "Save as..." with the name typed.
    void answerSaveAs(const QString& name)
    {
        // Has to be called before ID_SCRIPT_SAVE_AS is sent, since the name dialog runs inside
        // that command.
        seam.answerModal(IDD_MODIFY_NAME, [name](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            EXPECT_EQ(dialog.windowTitle(), "Specify a new name for the script file.");
            dialog.SetDlgItemText(IDC_EDIT_NAME, name);
            dialog.sendCommand(IDOK);
            return shown.result();
        });
    }

    // Members are built before the constructor body runs, so the body can already add a monster
    // script.
    fixtures::W8Installation game{gameFolder()};
};

TEST_F(TextScriptEditorTest, TheLooseFileIsShownAndSavedWithItsLineEnds)
{
    // The loose file differs from the archived "archived orc", so the text shown tells which one
    // was read.
    WriteFileBytes(looseScript("orc"), "begin\r\n\tattack\r\nend");
    startGame();
    const ScriptEdit edited = edit("orc", [this](CDlgTextScriptEditorW8& editor) {
        EXPECT_EQ(editor.windowTitle(), "Text Script Editor [\\data\\monsters\\scripts\\orc.msf]");
        // The editor holds bare line feeds; the carriage returns come back on saving.
        EXPECT_EQ(text(editor)->toPlainText(), "begin\n\tattack\nend");
        type(editor, "\nflee");
        // Tab must enter a tab character and not move the focus; it is the last byte of the saved
        // file.
        QTest::keyClick(text(editor), Qt::Key_Tab);
        EXPECT_EQ(editor.windowTitle(), "Text Script Editor [\\data\\monsters\\scripts\\orc.msf *]");
        editor.sendCommand(ID_SCRIPT_SAVE); // over the loose file, without a question
        EXPECT_EQ(editor.windowTitle(), "Text Script Editor [\\data\\monsters\\scripts\\orc.msf]");
        editor.sendCommand(IDCANCEL);
    });
    // The break typed before "flee" is written as CR LF like those already in the file.
    EXPECT_EQ(ReadFileBytes(looseScript("orc")), "begin\r\n\tattack\r\nend\r\nflee\t");
    EXPECT_EQ(edited.name, "orc");
    // Saving under the same name gives the opener nothing new to take.
    EXPECT_EQ(edited.newName, "");
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(TextScriptEditorTest, TheArchivedScriptIsSavedAsTheLooseFileAndAnUnchangedOneNotAtAll)
{
    startGame();
    // Kept to show at the end that saving leaves the archive's bytes alone.
    const QByteArray archive = ReadFileBytes(path("game/Data/Monsters/Monsters.slf"));
    edit("orc", [](CDlgTextScriptEditorW8& editor) {
        EXPECT_EQ(text(editor)->toPlainText(), "archived orc");
        editor.sendCommand(IDCANCEL);
    });
    // Opening and closing without an edit must not leave a loose copy behind.
    EXPECT_FALSE(QFile::exists(looseScript("orc")));
    edit("orc", [](CDlgTextScriptEditorW8& editor) {
        type(editor, "\nlines");
        editor.sendCommand(ID_SCRIPT_SAVE);
        editor.sendCommand(IDCANCEL);
    });
    // The archived text has no line break, and the one typed is saved as a bare line feed, unlike
    // the CR LF file of the test before.
    EXPECT_EQ(ReadFileBytes(looseScript("orc")), "archived orc\nlines");
    EXPECT_EQ(ReadFileBytes(path("game/Data/Monsters/Monsters.slf")), archive);
}

TEST_F(TextScriptEditorTest, EachKindIsFoundInItsArchivesFolder)
{
    startGame();
    const struct {
        int kind;
        const char* name;
        const char* caption;
    } kinds[] = {
        {kRecordMonsterModelScript, "goblin", "\\data\\monsters\\goblin.mls"},
        {kRecordSpellAppearanceScript, "fireball", "\\data\\spells\\fireball.mls"},
        {kRecordMissileScript, "arrow", "\\data\\missiles\\arrow.mls"},
    };
    // The three scripts hold the same text, "mls", so the caption is what shows that the right
    // folder and extension were used.
    for (const auto& kind : kinds)
        edit(
            kind.name,
            [&kind](CDlgTextScriptEditorW8& editor) {
                EXPECT_EQ(editor.windowTitle(), QString("Text Script Editor [") + kind.caption + "]");
                EXPECT_EQ(text(editor)->toPlainText(), "mls");
                editor.sendCommand(IDCANCEL);
            },
            {}, kind.kind);
}

TEST_F(TextScriptEditorTest, SaveAsWritesANewLowerCaseNameThatTheOpenerMayTake)
{
    startGame();
    const struct {
        int answer;
        const char* newName;
    } answers[] = {{IDYES, "orc_fast"}, {IDNO, ""}, {IDCANCEL, ""}};
    for (const auto& answer : answers) {
        // The round before left this file; without the removal Save as would ask about
        // overwriting, and no answer is queued for that.
        QFile::remove(looseScript("orc_fast"));
        const ScriptEdit edited = edit(
            "orc",
            [this, &answer](CDlgTextScriptEditorW8& editor) {
                type(editor, " quick");
                answerSaveAs("ORC_Fast");
                editor.sendCommand(ID_SCRIPT_SAVE_AS);
                EXPECT_EQ(editor.windowTitle(), "Text Script Editor [\\data\\monsters\\scripts\\orc_fast.msf]");
                // Save as has cleared the change, so closing asks just whether the opener should
                // take the new script.
                seam.answerMessage(answer.answer);
                editor.sendCommand(IDCANCEL);
            },
            "Monster");
        EXPECT_EQ(edited.name, "orc_fast");
        // Yes alone fills newName. No and Cancel both leave it empty, while name is the saved
        // script in all three rounds.
        EXPECT_EQ(edited.newName, answer.newName);
        EXPECT_EQ(seam.messages().back(),
                  "You have saved script as another file. Would you like to use that new script with the current "
                  "Monster?");
        EXPECT_EQ(seam.asked().back().style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    }
    // Every round starts from the archived text, as "orc" itself is not saved, so " quick" appears
    // once.
    EXPECT_EQ(ReadFileBytes(looseScript("orc_fast")), "archived orc quick");
    EXPECT_FALSE(QFile::exists(looseScript("orc"))) << "the script saved as another is left as it was";
    EXPECT_TRUE(RecordNameSet(kBehaviour)->contains("orc_fast")) << "the pickers offer the new script";
}

TEST_F(TextScriptEditorTest, SaveAsOverAnExistingFileAsksAndNoKeepsTheFileAndTheName)
{
    WriteFileBytes(looseScript("goblin"), "kept");
    startGame();
    const ScriptEdit edited = edit(
        "orc",
        [this](CDlgTextScriptEditorW8& editor) {
            type(editor, "!");
            answerSaveAs("goblin");
            // Two answers for one command: No to overwriting, then OK to the failure message,
            // because a declined overwrite is reported as a failed save.
            seam.answerMessage(IDNO).answerMessage(IDOK);
            editor.sendCommand(ID_SCRIPT_SAVE_AS);
            EXPECT_EQ(seam.messages(), QStringList({"File already exists, overwrite?", "Failed to save file!"}));
            EXPECT_EQ(seam.asked().back().style, unsigned(MB_ICONERROR));
            EXPECT_TRUE(editor.windowTitle().endsWith("orc.msf *]")) << "still the script opened, still changed";
            // The close question comes, and No closes without saving.
            seam.answerMessage(IDNO);
            // IDCANCEL is the close command here, not the answer to the question; that answer is
            // the IDNO queued before it.
            editor.sendCommand(IDCANCEL);
            EXPECT_EQ(seam.messages().back(), "Script has changed. Do you want to save it before exit?");
            EXPECT_EQ(seam.asked().back().style, unsigned(MB_YESNOCANCEL));
        },
        "Monster");
    EXPECT_EQ(edited.name, "orc");
    EXPECT_EQ(edited.newName, "") << "nothing was saved as another script: nothing is asked";
    EXPECT_EQ(ReadFileBytes(looseScript("goblin")), "kept");
    EXPECT_FALSE(QFile::exists(looseScript("orc")));
    EXPECT_TRUE(seam.allAnswered());
}

TEST_F(TextScriptEditorTest, TheCloseQuestionKeepsTheEditorOnCancelAndOnAFailedSave)
{
    startGame();
    edit("orc", [this](CDlgTextScriptEditorW8& editor) {
        // Shown explicitly, since isVisible() is how the test tells an open editor from a closed
        // one.
        editor.show();
        type(editor, " more");
        seam.answerMessage(IDCANCEL);
        editor.sendCommand(IDCANCEL);
        EXPECT_TRUE(editor.isVisible());
        // A character the game's code page lacks refuses the save: the editor stays.
        type(editor, QString::fromUtf8(" \xD0\x96"));
        // Closing now raises three boxes: the question, answered Yes, and two messages answered
        // OK, of which "Failed to save file!" is the last.
        seam.answerMessage(IDYES).answerMessage(IDOK).answerMessage(IDOK);
        editor.sendCommand(IDCANCEL);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(seam.messages().back(), "Failed to save file!");
        // Removes the one refused character. The space typed before it stays, hence the trailing
        // space in the saved file.
        text(editor)->textCursor().deletePreviousChar();
        seam.answerMessage(IDYES);
        editor.sendCommand(IDCANCEL);
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(ReadFileBytes(looseScript("orc")), "archived orc more ");
    EXPECT_TRUE(seam.allAnswered());
}

TEST_F(TextScriptEditorTest, AMissingScriptIsReportedAndTheEditorCloses)
{
    startGame();
    // Queued before edit(), because the message appears while the editor is starting, before the
    // run gets control.
    seam.answerMessage(IDOK);
    const ScriptEdit edited = edit(
        "nowhere",
        [this](CDlgTextScriptEditorW8& editor) {
            EXPECT_EQ(seam.messages(), QStringList{"Script file not found!"});
            // The editor closes itself through the event loop, so its result is known after the
            // pending events have run.
            QCoreApplication::processEvents();
            EXPECT_EQ(editor.result(), IDCANCEL);
        },
        "Monster");
    EXPECT_EQ(edited.newName, "");
    EXPECT_EQ(seam.asked().size(), 2u) << "the message and the editor: no question on closing";
}

TEST_F(TextScriptEditorTest, TheDemoScriptIsShownWhole)
{
    // Uses the demo installation in place of startGame(), so the orc script added by the
    // constructor plays no part.
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::W8);
    start(gameFolder());
    edit("rapax_warrior", [](CDlgTextScriptEditorW8& editor) {
        editor.show();
        EXPECT_TRUE(text(editor)->toPlainText().contains("Rapax"));
        QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
        editor.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/text-script-editor-w8.png"));
        editor.sendCommand(IDCANCEL);
    });
}

} // namespace
