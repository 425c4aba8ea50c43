/*
 * Checks sound playback against a scripted output that records the sounds it is asked to play or
 * stop and the messages shown. The fixture builds a small game with archived, empty and loose
 * sounds and loads it. Effects then go through PlayW8Sound and quotes through a player, and a
 * quote's client hears of its end through a callback that appends to a list. The tests compare
 * that list with the recorded sounds and messages.
 */
#include "gamedata/mp3player.h"
#include "gamedata/userhelper.h"
#include "w8test.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

namespace {

constexpr const char* kDirectShowMessage =
    "DirectShow failed to initialize. Playback is impossible.\n\nTry to install DirectX.";

// What a client window heard: wParam and lParam of each notification.
using Heard = std::vector<std::pair<int, qintptr>>;

class SoundTest : public W8Test {
protected:
    SoundTest()
    {
        game.file(game.data, "spells\\sounds\\fire.wav") = "RIFF fire WAVE";
        game.file(game.data, "missiles\\sounds\\empty.wav") = "";
        // Upper case here but lower case in the request of the first test, so finding this file
        // also shows that the lookup ignores case.
        game.loose.push_back({"Data/Missiles/Sounds/ARROW.WAV", "RIFF loose arrow"});
        load(game);
    }

    static MP3Notify listener(Heard& to)
    {
        // The callback holds a reference, so the list must outlive the playback it listens to.
        return [&to](int wParam, qintptr lParam) { to.push_back({wParam, lParam}); };
    }
    QStringList played() const
    {
        // Starts and stops share one list in the order they happened, so a test checks the order
        // together with the contents.
        QStringList sounds;
        for (const ScriptedSeam::Sound& sound : seam.sounds())
            sounds << (sound.stop ? QStringLiteral("stop") : QString::fromLatin1(sound.bytes));
        return sounds;
    }

    // Declared before the player, which tells them of its last sound when it goes.
    Heard heard;
    QObject client;
    CMP3Player player;
};

TEST_F(SoundTest, AWizardry8SoundPlaysTheBytesOfItsEntryFromMemory)
{
    PlayW8Sound("spells\\sounds\\fire.wav", "\\data\\data.slf");
    PlayW8Sound("missiles\\sounds\\arrow.wav", "\\data\\data.slf");
    PlayW8Sound("missiles\\sounds\\empty.wav", "\\data\\data.slf");
    PlayW8Sound("spells\\sounds\\none.wav", "\\data\\data.slf");
    EXPECT_EQ(played(), QStringList({"RIFF fire WAVE", "RIFF loose arrow"}))
        << "the loose file wins; an empty or missing sound plays nothing";
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList()) << "no file is written to play it";
}

TEST_F(SoundTest, EachPlaybackStopsTheOneBeforeAndItsClientHearsIt)
{
    Heard first, second;
    ASSERT_TRUE(player.playData("ID3 quote one", &client, listener(first)));
    ASSERT_TRUE(player.playData("ID3 quote two", &client, listener(second)));
    EXPECT_EQ(first, Heard({{1, 0}})) << "stopped before the second started";
    // The effect takes over without a recorded stop: the list below has "stop" between the two
    // quotes but none before the fire sound.
    PlayW8Sound("spells\\sounds\\fire.wav", "\\data\\data.slf");
    EXPECT_EQ(second, Heard({{1, 0}})) << "a sound effect stops the quote too";
    player.stop();
    EXPECT_EQ(played(), QStringList({"ID3 quote one", "stop", "ID3 quote two", "RIFF fire WAVE"}))
        << "a stop while the quote no longer plays asks for nothing";
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(SoundTest, TheClientHearsHowPlaybackEndedWhileItExists)
{
    struct Case {
        Seam::SoundEnd end;
        Heard heard;
    } cases[] = {{Seam::SoundEnd::Completed, {{1, 0}}}, {Seam::SoundEnd::Failed, {{0, 0}}}};
    for (const Case& c : cases) {
        heard.clear();
        ASSERT_TRUE(player.playData("ID3", &client, listener(heard)));
        seam.endSound(c.end);
        // The sound has already ended, so this stop must not add a second entry to the one
        // expected: 1 for completed, 0 for failed.
        player.stop();
        EXPECT_EQ(heard, c.heard);
    }
    heard.clear();
    // The list outlives this client, so a notification sent after the client is gone would show up
    // in it.
    auto gone = std::make_unique<QObject>();
    ASSERT_TRUE(player.playData("ID3", gone.get(), listener(heard)));
    gone.reset();
    player.stop();
    EXPECT_TRUE(heard.empty()) << "a closed window is told nothing";
}

TEST_F(SoundTest, WithoutAnAudioOutputEachPlaybackSaysSoOnce)
{
    seam.setSoundAvailable(false);
    seam.answerMessage(IDOK).answerMessage(IDOK);
    EXPECT_FALSE(player.playData("ID3", &client, listener(heard)));
    // Nothing in this test creates quote.mp3, yet the message is the one about the output, so the
    // output is checked before the file.
    EXPECT_FALSE(player.playFile(path("quote.mp3"), &client, listener(heard)));
    EXPECT_EQ(seam.messages(), QStringList({kDirectShowMessage, kDirectShowMessage}));
    EXPECT_EQ(seam.asked().front().style, unsigned(MB_ICONERROR));
    PlayW8Sound("spells\\sounds\\fire.wav", "\\data\\data.slf");
    EXPECT_EQ(seam.messages().size(), 2) << "the sound effect preview reports nothing";
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundTest, DataOrAFileThatCannotBePlayedIsRefusedWithItsMessage)
{
    seam.answerMessage(IDOK).answerMessage(IDOK);
    EXPECT_FALSE(player.playData("", &client, listener(heard)));
    EXPECT_FALSE(player.playFile(path("missing.mp3"), &client, listener(heard)));
    EXPECT_EQ(seam.messages(), QStringList(2, "Failed to open sound file. Playback is impossible."));
    WriteFileBytes(path("quote.mp3"), "ID3");
    EXPECT_TRUE(player.playFile(path("quote.mp3"), &client, listener(heard)));
    EXPECT_EQ(seam.sounds().back().file, path("quote.mp3"));
}

TEST_F(SoundTest, ShutdownStopsTheSoundAndLeavesTheFilesOfTheCurrentFolder)
{
    // After the picture browser the current folder is the game folder: its
    // files are the user's, whatever their names.
    WriteFileBytes(QDir::current().filePath("tmp_sound.wav"), "user's");
    WriteFileBytes(QDir::current().filePath("tmp_sound.mp3"), "user's");
    {
        // Locals go in reverse order at the end of the block, the helper first and then the
        // player, so the checks below see the state after both are gone.
        CMP3Player quotes;
        ASSERT_TRUE(quotes.playData("ID3", &client, listener(heard)));
        CUserHelper user;
        user.Initialize(path("program/"));
    }
    EXPECT_TRUE(seam.sounds().back().stop);
    EXPECT_FALSE(seam.soundPlaying());
    // A relative name is looked up in the current folder, the same one the files were written to.
    EXPECT_TRUE(QFile::exists("tmp_sound.wav"));
    EXPECT_TRUE(QFile::exists("tmp_sound.mp3"));
}

} // namespace
