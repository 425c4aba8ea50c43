#pragma once

#include "windowops.h"

#include <QByteArray>
#include <optional>

// The window-placement record of Windows, kept as its 44 bytes so that stored
// placements have the size the program checks for. Eleven 32-bit
// little-endian fields: the length (44), flags, the show state (1 normal,
// 2 minimised, 3 maximised), the minimised and the maximised position, and the
// normal rectangle (left, top, right, bottom) in screen coordinates. The
// rectangle is the window's client area, which is what Qt places windows by.
inline constexpr int kWindowPlacementSize = 44;

// The window's placement; nothing for a handle that is no window.
std::optional<QByteArray> GetWindowPlacement(WindowHandle window);
// Puts the window where the record says and in its show state; false when the
// handle is no window or the record is not a placement record.
bool SetWindowPlacement(WindowHandle window, const QByteArray& placement);
