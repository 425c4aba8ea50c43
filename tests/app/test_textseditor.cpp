/*
 * Opens the texts editor from the main window, changes one string of one group and saves, once for
 * each of three editions. The edit goes from the editor's text field through Apply into the loaded
 * data, and the main window's save then writes it out. A fixture given the same new string
 * supplies the expected bytes, so a change to another group shows as a difference.
 */
#include "apptest.h"
#include "editors67/dlgtextseditor.h"

#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

namespace {

using fixtures::Edition;
using fixtures::Installation;

class TextsEditorAppTest : public AppTest, public ::testing::WithParamInterface<Edition> {
protected:
    std::vector<CDlgTextsEditor*> openEditors() const
    {
        std::vector<CDlgTextsEditor*> editors;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = dynamic_cast<CDlgTextsEditor*>(window); editor && editor->isVisible())
                editors.push_back(editor);
        return editors;
    }
};

TEST_P(TextsEditorAppTest, AnEditedGroupIsSavedAndEveryOtherGroupKeepsItsBytes)
{
    ASSERT_TRUE(start(GetParam()));
    mainWindow()->sendCommand(IDC_BUTTON_TEXT_EDITOR);
    mainWindow()->sendCommand(ID_TEXT_EDITOR);
    const std::vector<CDlgTextsEditor*> editors = openEditors();
    ASSERT_EQ(editors.size(), 2u) << "each press opens another editor";
    CDlgTextsEditor& editor = *editors[0];
    EXPECT_EQ(editor.parentWidget(), mainWindow());

    auto* groups = editor.item<QComboBox>(IDC_TEXTS_GROUP);
    // The group is found by the number held as item data, not by its row. Setting the index from
    // code does not emit activated, so the signal is sent by hand as a user's choice would.
    groups->setCurrentIndex(groups->findData(300));
    emit groups->activated(groups->currentIndex());
    QString text = editor.GetDlgItemText(IDC_TEXTS_EDIT);
    const QString longer = "a mighty quest, longer than the sentence it replaces, in the cave";
    // The first string ends at the first {#}, so the replacement stops before that mark and leaves
    // the following strings in the text.
    text.replace(0, text.indexOf("{#}"), longer);
    editor.item<QTextEdit>(IDC_TEXTS_EDIT)->setPlainText(text);
    editor.sendCommand(IDC_TEXTS_APPLY);

    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(IDC_BUTTON_SAVE);
    EXPECT_EQ(seam.messages(), QStringList{"Scenario data has been saved successfully!"});

    // The files as the fixture lays them out with the new first string of group 300.
    Installation expected(gameFolder(), GetParam());
    expected.text.groups[4].strings[0] = longer.toLatin1();
    const QString database = GetParam() == Edition::Gold ? "game/msg.gld" : "game/msg.dbs";
    EXPECT_EQ(ReadFileBytes(path(database)), expected.text.database());
    EXPECT_EQ(ReadFileBytes(path("game/msg.hdr")), expected.text.headers());
}

INSTANTIATE_TEST_SUITE_P(
    Editions, TextsEditorAppTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold), [](const auto& param) {
        return std::string(param.param == Edition::Bane ? "Bane" : param.param == Edition::Dos ? "Dos" : "Gold");
    });

} // namespace
