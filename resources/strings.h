#pragma once

#include <QString>

// The program's string table; an id it does not hold gives an empty string.
QString LoadResString(int id);
