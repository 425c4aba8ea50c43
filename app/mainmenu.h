#pragma once

#include "platform/menu.h"

// Removes the separators that stand first, follow another separator or stand
// last, in every pop-up of the menu and its sub-menus. Empty pop-ups stay.
void CleanMenuSeparators(Menu& menu);
