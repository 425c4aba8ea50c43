#pragma once

#include <QString>

// Names of the Wizardry VI/VII maps and directions that the games do not store.

// The name of map level n; empty outside the levels of the loaded edition.
QString GetMapName(int level);
// The name of a map wall type; empty for a type the edition lacks.
QString GetWallTypeName(int type);
// "NORTH", "EAST", "SOUTH" or "WEST" by the low 8 bits; empty for other values.
QString GetDirectionName(int direction);
