#include "platform/scriptedseam.h"
#include "platform/soundoutput.h"
#include "platform/winconst.h"
#include "sandbox.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SeamTest, AQuestionClosedWithoutAButtonIsAnsweredAsWindowsDoes)
{
    // The headless seam, where no window can be shown, answers every box so.
    HeadlessSeam headless;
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
    EXPECT_EQ(ends, (std::vector{Seam::SoundEnd::Stopped, Seam::SoundEnd::Completed}))
        << "each sound that played ends once, and only those";
    ASSERT_EQ(seam.sounds().size(), 5u);
    EXPECT_EQ(seam.sounds()[0].bytes, "ID3 quote");
    EXPECT_EQ(seam.sounds()[1].bytes, "RIFF");
    EXPECT_TRUE(seam.sounds()[2].stop);
    EXPECT_EQ(seam.sounds()[3].file, "/nonexistent/spell.wav");
    EXPECT_TRUE(seam.allAnswered());
}

// A program that takes its time, as a patcher may: a script that sleeps.
class ProgramRunTest : public SandboxTest {
protected:
    Seam::ProgramStart sleeper(const char* seconds)
    {
        const QString script = path(QStringLiteral("sleep%1").arg(seconds));
        WriteFileBytes(script, QByteArray("#!/bin/sh\nsleep ") + seconds + "\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return {script, {}, {}, true};
    }
};

// While a program runs the event loop goes on under the wait cursor, and the
// user's click, key and closing of the window reach nothing, then or after.
TEST_F(ProgramRunTest, WhileAProgramRunsWindowsGoOnAndTheUsersInputIsDropped)
{
    QPushButton button(QStringLiteral("Patch"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    bool looped = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        looped = true;
        cursor = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
        button.close();
    });
    EXPECT_EQ(RunProgramToEnd(sleeper("1")), Seam::ProgramRun::Finished);
    EXPECT_TRUE(looped) << "the event loop ran during the run";
    EXPECT_EQ(cursor, Qt::WaitCursor);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.isVisible()) << "the window did not close";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "input reaches the window again after the run";
}

TEST_F(ProgramRunTest, AProgramStillRunningAtItsTimeLimitIsEndedAndCountsAsFailed)
{
    Seam::ProgramStart start = sleeper("30");
    start.timeLimit = 200;
    EXPECT_EQ(RunProgramToEnd(start), Seam::ProgramRun::Failed);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
