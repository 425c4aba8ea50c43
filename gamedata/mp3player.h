#pragma once

#include "platform/seam.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>

// What the player tells the window that started a sound, as the message it
// sends: wParam 1 when playback completed or was stopped, 0 when an error
// aborted it (lParam then the error; the platform gives none, so 0).
inline constexpr int kMP3PlayerNotify = 0x800D;
using MP3Notify = std::function<void(int wParam, qintptr lParam)>;

// Plays MP3 sound data (the spoken quotes of NPCs), one sound at a time, and
// tells its client how each playback ended. The data is played from memory:
// no file is written for it.
class CMP3Player {
public:
    CMP3Player() = default;
    // Stops what plays.
    virtual ~CMP3Player();
    CMP3Player(const CMP3Player&) = delete;
    CMP3Player& operator=(const CMP3Player&) = delete;

    // Whether there is an audio output; without one the user is told that
    // playback is impossible.
    bool ensureWindow();
    // Stops the sound before, plays this one and tells the client window,
    // while it exists, how it ended; false when it could not start, after a
    // message.
    bool playData(QByteArrayView bytes, QObject* client, MP3Notify notify);
    bool playFile(const QString& path, QObject* client, MP3Notify notify);
    // Stops the sound playing; its client hears wParam 1. Nothing when none plays.
    void stop();
    void stopAndRemoveSource() { stop(); }

private:
    bool play(bool started);
    // How a playback ended, for its client while that exists.
    Seam::SoundEndHandler endHandler(QObject* client, MP3Notify notify);

    bool m_bPlaying = false;
};

// Plays a Wizardry 8 sound effect from the archives (the loose file first,
// then the archive; a name no archive holds as a loose file beside the
// fallback archive). Nothing happens, and nothing is reported, when it cannot
// be read or holds nothing.
void PlayW8Sound(const QString& archiveName, const QString& fallbackArchive);
