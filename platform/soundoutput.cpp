/*
 * Plays one sound at a time through a Qt media player and reports its end to the handler given
 * with it. Both ways to play call startPlayer, which ends the sound before, then set a source,
 * then call play, which stores the new handler. An end can come from the player's signals or from
 * stopSound; they meet in ended, where m_playing lets just the first one through.
 */
#include "soundoutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>
#include <utility>

namespace {

class MediaSoundOutput final : public SoundOutput {
public:
    bool soundOutputAvailable() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    bool playSound(const QByteArray& bytes, Seam::SoundEndHandler onEnd) override
    {
        if (!startPlayer())
            return false;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        m_player->setSourceDevice(buffer.get());
        // The player holds just a pointer to the buffer, so m_source has to keep it alive; moving
        // the unique_ptr leaves the buffer itself where it is.
        m_source = std::move(buffer);
        return play(std::move(onEnd));
    }

    bool playSoundFile(const QString& path, Seam::SoundEndHandler onEnd) override
    {
        // The file is checked first, so a missing one leaves the sound now playing alone.
        if (!QFileInfo(path).isFile() || !startPlayer())
            return false;
        m_player->setSource(QUrl::fromLocalFile(path));
        return play(std::move(onEnd));
    }

    void stopSound() override
    {
        if (m_player)
            m_player->stop();
        ended(Seam::SoundEnd::Stopped);
    }

private:
    // The player of the run, made at the first sound, with the sound before
    // stopped; false without audio output.
    bool startPlayer()
    {
        if (!soundOutputAvailable())
            return false;
        if (!m_player) {
            m_player = std::make_unique<QMediaPlayer>();
            m_output = std::make_unique<QAudioOutput>();
            m_player->setAudioOutput(m_output.get());
            QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged,
                             [this](QMediaPlayer::MediaStatus status) {
                                 if (status == QMediaPlayer::EndOfMedia)
                                     ended(Seam::SoundEnd::Completed);
                                 else if (status == QMediaPlayer::InvalidMedia)
                                     ended(Seam::SoundEnd::Failed);
                             });
            QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, [this] { ended(Seam::SoundEnd::Failed); });
        }
        stopSound();
        // The player lets go of its source before the buffer it may be reading is freed.
        m_player->setSource({});
        m_source.reset();
        return true;
    }

    bool play(Seam::SoundEndHandler onEnd)
    {
        // Flag and handler are set before the player starts, so that a failure signalled from
        // inside its play() is still reported.
        m_playing = true;
        m_onEnd = std::move(onEnd);
        m_player->play();
        return true;
    }

    // The sound's handler hears of its end once.
    void ended(Seam::SoundEnd end)
    {
        if (!std::exchange(m_playing, false))
            return;
        // The member is emptied before the call; doing it after would wipe the handler of a sound
        // started from inside this one.
        if (const Seam::SoundEndHandler onEnd = std::exchange(m_onEnd, {}))
            onEnd(end);
    }

    bool m_playing = false;
    Seam::SoundEndHandler m_onEnd;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QBuffer> m_source;
};

} // namespace

// C linkage keeps the exported name as written, which a lookup by kSoundModuleEntry needs.
extern "C" SoundOutput* CreateSoundOutput()
{
    return new MediaSoundOutput;
}
