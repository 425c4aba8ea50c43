#pragma once

// Plays MP3 sound data. Its temporary sound file in the current folder is
// deleted with it.
class CMP3Player {
public:
    CMP3Player() = default;
    virtual ~CMP3Player();
    CMP3Player(const CMP3Player&) = delete;
    CMP3Player& operator=(const CMP3Player&) = delete;
};
