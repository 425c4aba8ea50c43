#pragma once

// The edition of the loaded game, as edition detection found it. Code asks
// here instead of reading the flags of the game data itself.
enum class GameEdition { Bane, Dos, Gold, W8 };

GameEdition LoadedEdition();

inline bool IsBane()
{
    return LoadedEdition() == GameEdition::Bane;
}

inline bool IsW8()
{
    return LoadedEdition() == GameEdition::W8;
}

// Wizardry VII Gold; a Wizardry VI game under the Gold file names is Bane.
inline bool IsGold()
{
    return LoadedEdition() == GameEdition::Gold;
}

// The game's files carry the Gold names ("scenario.gld"), as a Wizardry VI
// game may too.
bool HasGoldFileNames();
