/*
 * Plays sounds through the seam and reports how each one ended to the client that started it. A
 * start checks for an output, stops the current sound, then hands the seam a handler; it is this
 * handler, not stop(), that clears m_bPlaying and calls the client. PlayW8Sound works without a
 * player object, so stop() does not track its sounds.
 */
#include "mp3player.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/messagebox.h"

#include <QPointer>
#include <vector>

CMP3Player::~CMP3Player()
{
    stopAndRemoveSource();
}

bool CMP3Player::ensureWindow()
{
    if (TheSeam().soundOutputAvailable())
        return true;
    AppMessageBox(QStringLiteral("DirectShow failed to initialize. Playback is impossible.\n\nTry to install DirectX."),
                  MB_ICONERROR);
    return false;
}

bool CMP3Player::playData(QByteArrayView bytes, QObject* client, MP3Notify notify)
{
    if (!ensureWindow())
        return false;
    stopAndRemoveSource();
    // Nothing to play is refused as the player refuses a file that is no sound.
    return play(!bytes.isEmpty() && TheSeam().playSound(bytes.toByteArray(), endHandler(client, std::move(notify))));
}

bool CMP3Player::playFile(const QString& path, QObject* client, MP3Notify notify)
{
    if (!ensureWindow())
        return false;
    stopAndRemoveSource();
    return play(TheSeam().playSoundFile(path, endHandler(client, std::move(notify))));
}

bool CMP3Player::play(bool started)
{
    if (!started) {
        AppMessageBox(QStringLiteral("Failed to open sound file. Playback is impossible."), MB_ICONERROR);
        return false;
    }
    // Set only after a successful start, so stop() does nothing after a failed one.
    m_bPlaying = true;
    return true;
}

void CMP3Player::stop()
{
    if (m_bPlaying)
        TheSeam().stopSound(); // the end handler tells the client
}

Seam::SoundEndHandler CMP3Player::endHandler(QObject* client, MP3Notify notify)
{
    // The handler holds a plain this, so the player must still exist when it runs; the client is
    // held by a QPointer, which turns null when the client is destroyed.
    return [this, window = QPointer<QObject>(client), notify = std::move(notify)](Seam::SoundEnd end) {
        // Cleared before the client is called, so a client that starts the next sound from its
        // callback does not have the flag reset afterwards.
        m_bPlaying = false;
        if (!window || !notify)
            return;
        if (end == Seam::SoundEnd::Failed)
            notify(0, 0);
        else
            notify(1, 0);
    };
}

void PlayW8Sound(const QString& archiveName, const QString& fallbackArchive)
{
    std::vector<uint8_t> bytes;
    if (!GetWizData()->readArchiveFile(archiveName, bytes, fallbackArchive) || bytes.empty())
        return;
    TheSeam().playSound(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}
