#pragma once

#include "platform/dialog.h"

#include <optional>

// A text id shown in two controls: a combo box of the text groups (item data:
// the group's first id) and an edit with the offset into the group.

// Selects the group that holds the id (the entry with data 0 when none does)
// and writes the offset.
void SelectTextIdControls(Dialog* dialog, int comboId, int offsetId, int textId);
// The first id of the selected group plus the offset. With a spin delta the
// offset is stepped first (the up arrow adds one); either way it is kept
// within the group, and an offset outside it becomes the group's last.
int GetTextIdFromControls(Dialog* dialog, int comboId, int offsetId, std::optional<int> spinDelta);
