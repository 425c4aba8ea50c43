#pragma once

#include "seam.h"

// The real seam's sound, on Qt Multimedia. It is a module of its own, loaded
// beside the program at the first sound, so that a start loads neither Qt
// Multimedia nor the audio and network libraries below it.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool soundOutputAvailable() = 0;
    virtual bool playSound(const QByteArray& bytes, Seam::SoundEndHandler onEnd) = 0;
    virtual bool playSoundFile(const QString& path, Seam::SoundEndHandler onEnd) = 0;
    virtual void stopSound() = 0;
};

// The module's file name without prefix and suffix, and its one entry point.
inline constexpr char kSoundModule[] = "quill_sound";
inline constexpr char kSoundModuleEntry[] = "CreateSoundOutput";
extern "C" SoundOutput* CreateSoundOutput();
