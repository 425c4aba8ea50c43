#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>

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

// Locations have no record kind of their own; their editor registers under this one.
inline constexpr int kEditorLocation = 17;

// A null launcher takes the kind's registration back.
void RegisterEditorLauncher(int kind, Generation generation, EditorLauncher launcher);
// Runs the editor of the kind for the generation (the loaded game's when none
// is given) and returns when it is closed; false, with nothing run, when no
// editor is registered for it.
bool LaunchEditor(int kind, const EditorLaunch& launch, std::optional<Generation> generation = {});

// The Wizardry 8 text script editor, run modally on a script of a script kind
// (8 to 11) by its name; it returns the name the script has when it is
// closed, which a save under a new name changes. A null editor takes the
// registration back.
using ScriptEditor = std::function<QString(QWidget* parent, const QString& name, int kind)>;
void RegisterScriptEditor(ScriptEditor editor);
// The script's name after the editor closed; nothing, with nothing run, while none is registered.
std::optional<QString> EditScript(QWidget* parent, const QString& name, int kind);

// The settings dialog: its modal result, IDCANCEL while none is registered.
void RegisterSettingsDialog(std::function<int()> run);
int RunSettingsDialog();

// Copies the NPC scripts of one base name to another (the NPC editor's, for a
// new NPC); false when one could not be copied, or while none is registered.
void RegisterNpcScriptCopier(std::function<bool(const QByteArray& oldBase, const QByteArray& newBase)> copier);
bool CopyNpcScripts(const QByteArray& oldBase, const QByteArray& newBase);
