#pragma once

#include "platform/dialogtemplate.h"

// The template of a dialog resource; every id the program uses has one.
const DialogTemplate& DialogResource(int id);
