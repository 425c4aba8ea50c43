#pragma once

#include <span>

class QWidget;

// The commands of the main window's "Ima&ge Editors" menu: each opens the
// Picture Editor modally on one file of the game folder, or says that the
// file is missing, and refreshes the pictures drawn from the file after the
// editor wrote it.
std::span<const int> ImageEditorCommands();
// False for a command that is none of them.
bool RunImageEditorCommand(int command, QWidget* parent);
// The item icons at one icon, as a click on the Item Editor's icon opens them;
// true when the editor wrote the file (the item pictures are drawn anew by then).
bool EditItemIcons(int icon, QWidget* parent);
