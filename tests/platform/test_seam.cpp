/*
 * Checks what the seam between the program and the desktop answers when nobody is there to answer.
 * The headless seam gives boxes and dialogs a fixed result and refuses sound, the sound module is
 * loaded at run time and asked for its output object, and the scripted seam logs sound requests.
 * In the last test the calls go through TheSeam() while the results are read from the local
 * object, so constructing a ScriptedSeam is what makes it the current seam.
 */
#include "platform/scriptedseam.h"
#include "platform/soundoutput.h"
#include "platform/winconst.h"

#include <QDialog>
#include <QLibrary>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SeamTest, AQuestionClosedWithoutAButtonIsAnsweredAsWindowsDoes)
{
    // The headless seam, where no window can be shown, answers every box so.
    HeadlessSeam headless;
    // A box with a Cancel button answers IDCANCEL. MB_YESNO has none and answers IDNO, and a lone
    // OK answers IDOK. The default-button and icon bits must not change the result.
    const struct {
        unsigned style;
        int result;
    } cases[] = {{MB_OK, IDOK},
                 {MB_OKCANCEL, IDCANCEL},
                 {MB_YESNOCANCEL | MB_DEFBUTTON1, IDCANCEL},
                 {MB_YESNO | MB_ICONQUESTION, IDNO}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClosedMessageBoxResult(c.style), c.result) << c.style;
        EXPECT_EQ(headless.messageBox({nullptr, "?", "", c.style}), c.result) << c.style;
    }
    QDialog dialog;
    EXPECT_EQ(headless.runModal(dialog, 102), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(static_cast<Seam&>(headless).playSound("RIFF"));
}

TEST(SeamTest, TheSoundModuleGivesTheRealSeamItsSound)
{
    QLibrary module(QStringLiteral(QUILL_SOUND_MODULE));
    const auto create = reinterpret_cast<SoundOutput* (*)()>(module.resolve(kSoundModuleEntry));
    // Stops the test here when the entry was not found, since the next line calls through the
    // pointer.
    ASSERT_TRUE(create) << module.errorString().toStdString();
    const std::unique_ptr<SoundOutput> output(create());
    bool heard = false;
    EXPECT_FALSE(output->playSoundFile("/nonexistent/spell.wav", [&heard](Seam::SoundEnd) { heard = true; }));
    output->stopSound();
    EXPECT_FALSE(heard) << "a sound that never started has no end";
}

TEST(SeamTest, TheScriptedSeamRecordsSoundsInsteadOfAskingForThem)
{
    ScriptedSeam seam;
    seam.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    std::vector<Seam::SoundEnd> ends;
    const auto heard = [&ends](Seam::SoundEnd end) { ends.push_back(end); };
    EXPECT_TRUE(TheSeam().playSound("ID3 quote", heard));
    EXPECT_TRUE(TheSeam().playSound("RIFF", heard)) << "the quote stops for it";
    seam.endSound(Seam::SoundEnd::Completed);
    seam.endSound(Seam::SoundEnd::Failed);
    TheSeam().stopSound();
    EXPECT_FALSE(TheSeam().playSoundFile("/nonexistent/spell.wav", heard));
    seam.setSoundAvailable(false);
    EXPECT_FALSE(TheSeam().soundOutputAvailable());
    EXPECT_FALSE(TheSeam().playSound("RIFF", heard));
    // The second sound stops the quote, and Completed ends the second. Failed and stopSound() then
    // find nothing playing, so neither adds an end.
    EXPECT_EQ(ends, (std::vector{Seam::SoundEnd::Stopped, Seam::SoundEnd::Completed}))
        << "each sound that played ends once, and only those";
    // Five requests are logged: two sounds, the stop, the missing file and the refused last sound.
    // A refusal is recorded too, while endSound() and the availability question leave no entry.
    ASSERT_EQ(seam.sounds().size(), 5u);
    EXPECT_EQ(seam.sounds()[0].bytes, "ID3 quote");
    EXPECT_EQ(seam.sounds()[1].bytes, "RIFF");
    EXPECT_TRUE(seam.sounds()[2].stop);
    EXPECT_EQ(seam.sounds()[3].file, "/nonexistent/spell.wav");
    EXPECT_TRUE(seam.allAnswered());
}

} // namespace
