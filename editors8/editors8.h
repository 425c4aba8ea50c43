#pragma once

// Registers the Wizardry 8 record editors with the launchers of the game data.
void RegisterEditors8();
