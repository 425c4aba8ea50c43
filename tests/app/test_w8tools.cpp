/*
 * Presses the string editor button and runs the SLF manager command in the main window of a
 * Wizardry 8 installation. String editors pile up as children of the main window, while the SLF
 * manager is modal.
 */
#include "apptest.h"
#include "editors8/dlgstringeditorw8.h"
#include "ui/imagebutton.h"
#include "w8.h"

namespace {

class W8ToolsTest : public AppTest {
protected:
    void launchGame()
    {
        game.write();
        setProfile({}, gameFolder());
        ASSERT_TRUE(launch());
    }

    fixtures::W8Installation game{gameFolder()};
};

TEST_F(W8ToolsTest, TheStringEditorButtonOpensAnotherStringsEditorEachTime)
{
    launchGame();
    mainWindow()->item<CImageButton>(IDC_BUTTON_STRING_EDITOR)->click();
    mainWindow()->item<CImageButton>(IDC_BUTTON_STRING_EDITOR)->click();
    // Both editors are found as children of the main window, so a second press must not reuse the
    // first.
    const auto editors = mainWindow()->findChildren<CDlgStringEditorW8*>();
    ASSERT_EQ(editors.size(), 2);
    EXPECT_TRUE(editors[0]->isVisible());
    EXPECT_EQ(editors[0]->windowTitle(), "Strings Editor");
}

TEST_F(W8ToolsTest, RummageSlfRunsTheSlfManagerModally)
{
    launchGame();
    // Queued before the command, which does not return until the modal dialog has closed.
    seam.answerModal(IDD_SLF_MANAGER, [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "SLF manager");
        return IDCANCEL;
    });
    mainWindow()->sendCommand(ID_RUMMAGE_SLF);
    EXPECT_TRUE(seam.allAnswered());
}

} // namespace
