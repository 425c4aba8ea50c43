#pragma once

#include <QCursor>

// The program's cursor resources by number: the map tools' cursors 157-183
// and 185-191 and the picture editor's pencil 156 and fill 184, an arrow with
// the tool's picture beside it, hot spot at the arrow's tip. Any other number
// gives the system arrow.
QCursor CursorResource(int id);
