/*
 * Works the texts editor through its controls and compares what the views show with the text
 * blocks held in the loaded game data. Most tests call open(), which builds an installation, loads
 * it and creates the dialog; then choose(), type() and click() act as the user and stored() reads
 * a group back. Answers to message boxes are queued on the seam in the order the boxes will
 * appear, before the action that raises them. The tests on damaged files do these steps
 * themselves, because the damage must fall between writing the files and loading them.
 */
#include "editors67/dlgtextseditor.h"
#include "gamedata/textdatabase.h"
#include "gamedata/textrender.h"
#include "gamedata/wndmgr.h"
#include "gamedatatest.h"
#include "namegroups.h"
#include "picturefiles.h"
#include "resources/ids.h"
#include "synthetic_patterns.h"
#include "textfit.h"
#include "ui/imageviewer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

namespace {

using fixtures::Edition;
using fixtures::Installation;
using fixtures::TextGroup;

const QString kSwitchQuestion = "You have made changes to current text block. Save it to memory?";

// The Texts Editor opened modeless on a synthetic installation, driven by control id.
// The fixture's groups: 100 "Hello", "", "THE QUICK BROWN FOX", continued by 103
// "continues", "the group before"; 200 "A lone string"; 250 empty; 300 forty
// sentences; 500 every byte value; 600 "The end".
class TextsEditorTest : public GameDataTest {
protected:
    TextsEditorTest() { g_pWndMgr = &windows; }
    ~TextsEditorTest() override
    {
        // Deleted while the window manager is still set; the pointer is null if closing has
        // already deleted the dialog.
        delete editor;
        g_pWndMgr = nullptr;
    }

    CWizardryData& open(Edition edition = Edition::Dos, std::vector<TextGroup> groups = {})
    {
        installation = std::make_unique<Installation>(gameFolder(), edition);
        if (!groups.empty())
            installation->text.groups = std::move(groups);
        CWizardryData& wiz = load(*installation);
        // The colour is changed before the font is reloaded, and both before the dialog exists, so
        // the first preview already uses the final state.
        wiz.m_palette[84] = qRgb(250, 250, 250);
        wiz.reloadMessageFont();
        editor = new CDlgTextsEditor(nullptr);
        editor->Create();
        return wiz;
    }

    QComboBox* groups() const { return editor->item<QComboBox>(IDC_TEXTS_GROUP); }
    QTextEdit* edit(int id) const { return editor->item<QTextEdit>(id); }
    QString text(int id) const { return editor->GetDlgItemText(id); }
    // Each entry carries the group's first id as data, while its text is that id in hexadecimal:
    // 100 shows as 0064.
    int shownGroup() const { return groups()->currentData().toInt(); }
    bool enabled(int id) const { return editor->GetDlgItem(id)->isEnabled(); }

    // The user picks a group in the combo.
    void choose(int firstId)
    {
        groups()->setCurrentIndex(groups()->findData(firstId));
        // Setting the index alone does not emit activated, so the editor would not notice the
        // choice.
        emit groups()->activated(groups()->currentIndex());
    }
    void type(const QString& text) { edit(IDC_TEXTS_EDIT)->setPlainText(text); }
    void click(int id) { editor->item<QAbstractButton>(id)->click(); }
    void search(const QString& text, int button)
    {
        editor->SetDlgItemText(IDC_TEXTS_SEARCH, text);
        click(button);
    }
    QString selectedDisplayText() const { return edit(IDC_TEXTS_DISPLAY)->textCursor().selectedText(); }
    // Reads the group's own strings without those of the group that continues it. A block that
    // cannot be fetched gives "none", which differs from an empty block.
    QByteArray stored(int id) const { return data->fetchTextBlock(id, kTextFlagOwnGroup).value_or("none"); }

    CWndMgr windows;
    std::unique_ptr<Installation> installation;
    QPointer<CDlgTextsEditor> editor;
};

TEST_F(TextsEditorTest, TheFirstGroupIsShownInEveryView)
{
    open();
    EXPECT_EQ(windows.windowCount(), 1);
    EXPECT_EQ(groups()->itemText(0), "0064") << "no <none> entry";
    EXPECT_EQ(groups()->count(), int(installation->text.groups.size()));
    EXPECT_EQ(shownGroup(), 100);
    // The empty second string leaves two separators side by side, since three strings are parted
    // by two separators.
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "Hello{#}{#}THE QUICK BROWN FOX");
    // The display view runs on into the continuing group 103, which the edit view leaves out.
    EXPECT_EQ(text(IDC_TEXTS_DISPLAY), "Hello THE QUICK BROWN FOX continues the group before");
    EXPECT_EQ(text(IDC_TEXTS_RELATION), "Extended by NEXT");
    EXPECT_EQ(text(IDC_TEXTS_SEPARATOR_SAMPLE), "{#}");
    EXPECT_EQ(text(IDC_TEXTS_ESCAPE_SAMPLE), "{$012$}");
    EXPECT_FALSE(enabled(IDC_TEXTS_APPLY));
    EXPECT_FALSE(enabled(IDC_TEXTS_DISCARD));
    choose(103);
    EXPECT_EQ(text(IDC_TEXTS_RELATION), "Extends PREVIOUS");
    choose(200);
    EXPECT_EQ(text(IDC_TEXTS_RELATION), "");
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "A lone string");
}

TEST_F(TextsEditorTest, ApplyStoresTheEditedGroupAndShowsItAfresh)
{
    CWizardryData& wiz = open();
    type("Goodbye{#}dear{#}friends{$033$}");
    EXPECT_TRUE(enabled(IDC_TEXTS_APPLY));
    click(IDC_TEXTS_APPLY);
    // Each string is a length byte and its characters, and {$033$} has become character 33, the
    // exclamation mark, which makes the last string 8 long. The literals are split because a hex
    // escape takes in every hex digit after it: \x04dear would read as \x04dea and r.
    EXPECT_EQ(stored(100), QByteArray("\x07"
                                      "Goodbye\x04"
                                      "dear\x08"
                                      "friends!"));
    // Group 100 shrank from 27 to 22 bytes counted this way, so its neighbour must still be found
    // at the right place.
    EXPECT_EQ(stored(103), QByteArray("\x09"
                                      "continues\x10"
                                      "the group before"))
        << "the next group moved intact";
    EXPECT_TRUE(wiz.isModified(GameFile::Text));
    EXPECT_FALSE(enabled(IDC_TEXTS_APPLY));
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "Goodbye{#}dear{#}friends!");
}

TEST_F(TextsEditorTest, ATextTooLongForItsBlockChangesNothing)
{
    CWizardryData& wiz = open();
    const QByteArray before = stored(100);
    seam.answerMessage(IDOK);
    type(QString(200, 'x'));
    click(IDC_TEXTS_APPLY);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages()[0].startsWith("Text block cannot be saved, because it has too long string!"));
    EXPECT_EQ(stored(100), before);
    EXPECT_FALSE(wiz.isModified(GameFile::Text));
    EXPECT_TRUE(enabled(IDC_TEXTS_APPLY)) << "the editor stays modified";
    EXPECT_EQ(text(IDC_TEXTS_EDIT), QString(200, 'x'));

    // A fourth string in a group of three.
    seam.answerMessage(IDOK);
    // Ids 100 to 102 belong to this group and 103 starts the next, so a fourth string has no id to
    // take.
    type("a{#}b{#}c{#}d");
    click(IDC_TEXTS_APPLY);
    EXPECT_TRUE(seam.messages().last().contains("trying to have 4 strings instead of 3"));
    EXPECT_EQ(stored(100), before);
}

TEST_F(TextsEditorTest, AFailedStoreAfterYesKeepsTheGroupAndItsText)
{
    open();
    const QByteArray before = stored(100);
    type(QString(200, 'x'));
    // Switching groups: Yes, and the store is refused.
    seam.answerMessage(IDYES).answerMessage(IDOK);
    choose(200);
    EXPECT_EQ(seam.messages().first(), kSwitchQuestion);
    EXPECT_EQ(shownGroup(), 100);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), QString(200, 'x'));
    EXPECT_TRUE(enabled(IDC_TEXTS_APPLY));
    // Closing: the same.
    seam.answerMessage(IDYES).answerMessage(IDOK);
    editor->sendCommand(IDCANCEL);
    EXPECT_FALSE(editor->isDestroyed());
    EXPECT_EQ(stored(100), before);
    // Cancel keeps it too; No drops the change and switches.
    seam.answerMessage(IDCANCEL);
    choose(200);
    EXPECT_EQ(shownGroup(), 100);
    seam.answerMessage(IDNO);
    choose(200);
    EXPECT_EQ(shownGroup(), 200);
    EXPECT_FALSE(enabled(IDC_TEXTS_APPLY));
    EXPECT_EQ(stored(100), before);
}

TEST_F(TextsEditorTest, YesOnTheSwitchQuestionStoresTheGroup)
{
    open();
    type("Hi{#}{#}there");
    seam.answerMessage(IDYES);
    choose(600);
    EXPECT_EQ(shownGroup(), 600);
    // The length 10 is given because the text holds a zero byte, the empty second string, at which
    // a plain literal would end.
    EXPECT_EQ(stored(100), QByteArray("\x02"
                                      "Hi\x00\x05"
                                      "there",
                                      10));
    // Closing without changes asks nothing.
    editor->sendCommand(IDCANCEL);
    EXPECT_EQ(seam.messages(), QStringList{kSwitchQuestion});
}

TEST_F(TextsEditorTest, WithoutSeparatorsTheWholeTextBecomesOneStringPaddedWithEmptyOnes)
{
    open();
    click(IDC_TEXTS_SEPARATORS);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "HelloTHE QUICK BROWN FOX");
    type("Hello{#}world");
    // Changing the notation asks first; No keeps the text.
    seam.answerMessage(IDNO);
    click(IDC_TEXTS_ESCAPES);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "Hello{#}world");
    seam.answerMessage(IDYES);
    // Yes gives up the typed text: the stored group is shown again, still without separators.
    click(IDC_TEXTS_ESCAPES);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "HelloTHE QUICK BROWN FOX");
    EXPECT_FALSE(enabled(IDC_TEXTS_APPLY));
    type("Hello world");
    click(IDC_TEXTS_APPLY);
    // 11 characters in the first string, then two length bytes of zero for the strings that got no
    // text: 1 + 11 + 2 = 14 bytes. The group keeps its three ids.
    EXPECT_EQ(stored(100), QByteArray("\x0B"
                                      "Hello world\x00\x00",
                                      14));
}

TEST_F(TextsEditorTest, TheDisplayFlagsChangeThePictureAndTheDisplayText)
{
    const CWizardryData& wiz = open();
    choose(300);
    const CImageViewer* viewer = editor->item<CImageViewer>(IDC_TEXTS_PICTURE);
    ASSERT_NE(viewer, nullptr);
    // The viewer fits its width to the picture, with room for its scroll bar.
    EXPECT_GE(viewer->contentsRect().width(), kRenderedTextWidth);
    EXPECT_LE(viewer->contentsRect().width(), kRenderedTextWidth + 30);
    EXPECT_EQ(text(IDC_TEXTS_DISPLAY), wiz.getTextBlockDisplay(300, kTextFlagCodesShown));
    // The preview is the group drawn in the game font with the same flags.
    ASSERT_FALSE(viewer->bitmap().isNull());
    EXPECT_EQ(viewer->bitmap(), wiz.renderTextBlock(300, kTextFlagCodesShown));
    // At first the codes are shown and applied; the two clicks reverse both, so the expected flags
    // drop the one and gain the other.
    click(IDC_TEXTS_SHOW_SYMBOLS);
    click(IDC_TEXTS_APPLY_SYMBOLS);
    EXPECT_EQ(text(IDC_TEXTS_DISPLAY), wiz.getTextBlockDisplay(300, kTextFlagCodesNotApplied));
    EXPECT_EQ(viewer->bitmap(), wiz.renderTextBlock(300, kTextFlagCodesNotApplied));
}

TEST_F(TextsEditorTest, FindSearchesFromTheSecondGroupAndFindPrevBackwards)
{
    open();
    seam.answerMessage(IDOK);
    // The search ignores case here, so Hello in group 100 would match; it fails only because it
    // starts behind that group.
    search("hello", IDC_TEXTS_FIND);
    EXPECT_EQ(seam.messages(), QStringList{"Text not found!"}) << "Find passes over the first group";

    choose(103);
    // These words are stored in group 103, but the display of group 100 runs on into it and so
    // matches too.
    search("group BEFORE", IDC_TEXTS_FIND_PREV);
    EXPECT_EQ(shownGroup(), 100) << "the group whose display holds the hit";
    EXPECT_EQ(selectedDisplayText(), "group before");

    seam.answerMessage(IDOK);
    click(IDC_TEXTS_FIND_PREV);
    EXPECT_EQ(seam.messages().last(), "Text not found!");
    EXPECT_EQ(shownGroup(), 100);

    search("the end", IDC_TEXTS_FIND_NEXT);
    EXPECT_EQ(shownGroup(), 600);
    seam.answerMessage(IDOK);
    click(IDC_TEXTS_FIND_NEXT);
    EXPECT_EQ(seam.messages().last(), "Text not found!");

    click(IDC_TEXTS_CASE_SENSITIVE);
    seam.answerMessage(IDOK);
    search("the End", IDC_TEXTS_FIND_PREV);
    EXPECT_EQ(seam.messages().last(), "Text not found!");
    // Group 600 is already shown, yet Find reaches it, since it starts from the second group and
    // not behind the current one.
    search("The end", IDC_TEXTS_FIND);
    EXPECT_EQ(shownGroup(), 600);
    EXPECT_EQ(selectedDisplayText(), "The end");
}

TEST_F(TextsEditorTest, PatchDisablesItsButtonOnceTheProgramIsPatched)
{
    open();
    QByteArray program(4000, '\x11');
    // The pattern sits at offset 1000 amid filler, so the patcher has to search for it.
    std::copy(kDosPatternA.begin(), kDosPatternA.end(), program.begin() + 1000);
    WriteFileBytes(path("game/ds.exe"), program);
    seam.answerProgram(RUNESHIM_SYNTHETIC).answerMessage(IDOK);
    click(IDC_TEXTS_PATCH);
    EXPECT_EQ(seam.messages(), QStringList{"Executable was successfully patched!"});
    EXPECT_FALSE(enabled(IDC_TEXTS_PATCH));
    // A disabled button cannot keep the keyboard focus, so the focus moves to the group combo.
    EXPECT_EQ(editor->focusedControlId(), IDC_TEXTS_GROUP);
}

TEST_F(TextsEditorTest, AFailedPatchLeavesTheButtonEnabled)
{
    open();
    seam.answerProgram(RUNESHIM_SYNTHETIC).answerMessage(IDOK); // no program file: report 0
    click(IDC_TEXTS_PATCH);
    EXPECT_EQ(seam.messages(),
              QStringList{"Error occured during the patching... Try to patch executable file manually using Text "
                          "Patcher."});
    EXPECT_TRUE(enabled(IDC_TEXTS_PATCH));
}

// The demo installation's messages as a user sees them, saved for review.
TEST_F(TextsEditorTest, TheDemoShowsAMessageWholeInEveryView)
{
    std::vector<TextGroup> groups = fixtures::NameGroups(Edition::Dos);
    for (const TextGroup& group : fixtures::MessageGroups())
        groups.push_back(group);
    open(Edition::Dos, groups);
    fixtures::WriteW7Pictures(gameFolder());
    choose(7000);
    EXPECT_EQ(text(IDC_TEXTS_RELATION), "Extended by NEXT");
    EXPECT_EQ(text(IDC_TEXTS_DISPLAY).count('\n'), 5);
    QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
    editor->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/texts-editor.png"));

    QList<QWidget*> shown;
    // Only visible direct children are compared: their geometry shares the editor's coordinates,
    // so it can be tested against the editor's rectangle and against each other.
    for (QWidget* child : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            shown << child;
    for (QWidget* child : shown) {
        EXPECT_TRUE(editor->rect().contains(child->geometry())) << child->property("controlId").toInt();
        EXPECT_EQ(TextFault(*child), "") << child->property("controlId").toInt();
        for (QWidget* other : shown)
            EXPECT_TRUE(other == child || !child->geometry().intersects(other->geometry()))
                << child->property("controlId").toInt() << " " << other->property("controlId").toInt();
    }
}

TEST_F(TextsEditorTest, DamagedGroupsShowWhatCanBeRead)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    // Group 200 lies past the database.
    installation->text.groups = {{100, {"Fine"}}, {200, {"A lone string"}}, {300, {"Last"}}};
    installation->write();
    QByteArray headers = installation->text.headers();
    // Two leading bytes and the six bytes of group 100's entry come first, so index 13 is the last
    // byte of the entry for group 200.
    headers[2 + 6 + 5] = char(200);
    WriteFileBytes(path("game/msg.hdr"), headers);
    QFile::remove(path("game/vbfont2.vga"));
    setProfile(gameFolder());
    start();
    editor = new CDlgTextsEditor(nullptr);
    editor->Create();
    choose(200);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "");
    EXPECT_EQ(text(IDC_TEXTS_DISPLAY), "");
    choose(100);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "Fine");
    EXPECT_TRUE(editor->item<CImageViewer>(IDC_TEXTS_PICTURE)->bitmap().isNull()) << "no font, no preview";
}

TEST_F(TextsEditorTest, WithoutATextDatabaseTheEditorOpensEmpty)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    installation->write();
    // Ten bytes are the two leading ones, one whole entry of six and two bytes of the next entry.
    WriteFileBytes(path("game/msg.hdr"), installation->text.headers().left(10)); // cut short: not loaded
    setProfile(gameFolder());
    // The failed load raises a message, so its answer must be waiting before start().
    seam.answerMessage(IDOK);
    start();
    editor = new CDlgTextsEditor(nullptr);
    editor->Create();
    EXPECT_EQ(editor->item<QComboBox>(IDC_TEXTS_GROUP)->count(), 0);
    EXPECT_EQ(text(IDC_TEXTS_EDIT), "");
    seam.answerMessage(IDOK);
    // With no groups the search has nowhere to go and must still end with its message.
    editor->sendCommand(IDC_TEXTS_FIND);
    EXPECT_EQ(seam.messages().last(), "Text not found!");
}

} // namespace
