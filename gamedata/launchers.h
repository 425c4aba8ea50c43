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
// (8 to 11) by its name. An opener whose record names the script gives the
// record's word ("Monster", "Spell"): when the user saved the script under a
// new name, the editor asks whether that record should use it.
struct ScriptEdit {
    QString name;    // the script's name when the editor closed: a save under a new name changes it
    QString newName; // the name the user chose for the opener's record; empty: the record keeps its own
};
using ScriptEditor =
    std::function<ScriptEdit(QWidget* parent, const QString& name, int kind, const QString& recordWord)>;
// A null editor takes the registration back.
void RegisterScriptEditor(ScriptEditor editor);
// What the editor ends with; nothing, with nothing run, while none is
// registered. Without a record word nothing is asked about a new name.
std::optional<ScriptEdit> EditScript(QWidget* parent, const QString& name, int kind, const QString& recordWord = {});

// The settings dialog: its modal result, IDCANCEL while none is registered.
void RegisterSettingsDialog(std::function<int()> run);
int RunSettingsDialog();

// Copies the NPC scripts of one base name to another (the NPC editor's, for a
// new NPC); false when one could not be copied, or while none is registered.
void RegisterNpcScriptCopier(std::function<bool(const QByteArray& oldBase, const QByteArray& newBase)> copier);
bool CopyNpcScripts(const QByteArray& oldBase, const QByteArray& newBase);
