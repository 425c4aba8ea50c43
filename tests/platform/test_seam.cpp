#include "platform/scriptedseam.h"
#include "platform/winconst.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

TEST(SeamTest, AQuestionClosedWithoutAButtonIsAnsweredAsWindowsDoes)
{
    // The headless seam, where no window can be shown, answers every box so.
    HeadlessSeam headless;
    const struct {
        unsigned style;
        int result;
    } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL | MB_DEFBUTTON1, IDCANCEL},
                 {MB_YESNO | MB_ICONQUESTION, IDNO}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClosedMessageBoxResult(c.style), c.result) << c.style;
        EXPECT_EQ(headless.messageBox({nullptr, "?", "", c.style}), c.result) << c.style;
    }
    QDialog dialog;
    EXPECT_EQ(headless.runModal(dialog, 102), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(headless.playSound("RIFF"));
}

TEST(SeamTest, TheScriptedSeamRecordsSoundsInsteadOfAskingForThem)
{
    ScriptedSeam seam;
    seam.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    EXPECT_TRUE(TheSeam().playSound("ID3 quote"));
    TheSeam().stopSound();
    seam.setSoundAvailable(false);
    EXPECT_FALSE(TheSeam().playSoundFile("/tmp/spell.wav"));
    ASSERT_EQ(seam.sounds().size(), 3u);
    EXPECT_EQ(seam.sounds()[0].bytes, "ID3 quote");
    EXPECT_TRUE(seam.sounds()[1].stop);
    EXPECT_EQ(seam.sounds()[2].file, "/tmp/spell.wav");
    EXPECT_TRUE(seam.allAnswered());
}

}  // namespace
