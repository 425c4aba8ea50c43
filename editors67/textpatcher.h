#pragma once

#include <QString>

class QWidget;

// The game's own text retrieval fails on a rewritten text database; Runeshim,
// the patcher beside our program, patches the game's program file so that it
// reads one. The patcher writes its outcome into "runeshim_report" in its
// current folder: 0 error, 1 patched, 2 nothing to patch, 3 no patterns in
// this build of it.

// Runs the patcher on the loaded game's program and shows its outcome; true
// when the program is patched now (just patched, or nothing left to patch).
bool RunTextPatcher(QWidget* owner);

// Runeshim's path: beside our own program.
QString TextPatcherPath();
