#pragma once

#include <QImage>

class Dialog;

// The pictures of the Wizardry VI/VII main window, drawn from the loaded game
// when it opens, several of them chosen at random.

// Puts a picture on each command button; a random monster picture on the
// Monster Editor button widens that button's column and the window.
void SetMainButtonPictures(Dialog& window);
// The picture behind the buttons, or a null bitmap when the game has none.
QImage MainBackgroundPicture();

// The random choices accept a number or replace it; each counts its calls over
// the run, and from its 51st call on sets the number to its fallback and accepts.
bool IsShowableItemIcon(int& n);
bool IsShowableMonsterPicBane(int& n);
bool IsShowableMonsterPicW7(int& n);
