#pragma once

#include <QByteArray>
#include <array>
#include <functional>

class QWidget;

// What the layers above the game data offer it and each other, registered at
// start-up: the editor of each record kind (editors67/, editors8/ and
// mapeditor/ register theirs; the launchers of ui/ ask by kind), the settings
// dialog and the NPC script copier. A lower layer asks here and never
// includes the higher one.

// One record opened in its editor, modally: the record's index, the window
// that owns the editor and the further numbers some editors take (a tab page,
// an entry to preselect; -1, 0, 0 without context).
struct EditorLaunch {
    int record = 0;
    QWidget* parent = nullptr;
    std::array<int, 3> extra{-1, 0, 0};
};
using EditorLauncher = std::function<void(const EditorLaunch&)>;

enum class Generation { Wizardry67, Wizardry8 };

// A null launcher takes the kind's registration back.
void RegisterEditorLauncher(int kind, Generation generation, EditorLauncher launcher);
// Runs the editor of the kind for the loaded game and returns when it is
// closed; false, with nothing run, when no editor is registered for it.
bool LaunchEditor(int kind, const EditorLaunch& launch);

// The settings dialog: its modal result, IDCANCEL while none is registered.
void RegisterSettingsDialog(std::function<int()> run);
int RunSettingsDialog();

// Copies the NPC scripts of one base name to another (the NPC editor's, for a
// new NPC); false when one could not be copied, or while none is registered.
void RegisterNpcScriptCopier(std::function<bool(const QByteArray& oldBase, const QByteArray& newBase)> copier);
bool CopyNpcScripts(const QByteArray& oldBase, const QByteArray& newBase);
