#pragma once

#include <QIcon>

// The program's icon resource by number; a null icon for an unknown one.
QIcon IconResource(int id);
