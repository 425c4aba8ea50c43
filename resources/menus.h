#pragma once

#include "platform/menu.h"

// A fresh copy of a menu resource; an unknown id gives an empty menu.
Menu LoadMenuResource(int id);
