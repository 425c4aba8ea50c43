/*
 * Keeps the callables that higher layers register and runs them on request, all held in one
 * function-local object. Each Register function replaces what was registered before, and the
 * matching call returns a fixed answer when it finds nothing to run. Editors are looked up by kind
 * and generation together, so one kind number can open a different editor for each generation.
 */
#include "launchers.h"
#include "edition.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/winconst.h"

#include <map>

namespace {

struct Registrations {
    std::map<std::pair<int, Generation>, EditorLauncher> editors;
    ScriptEditor scriptEditor;
    std::function<int()> settingsDialog;
    std::function<bool(const QByteArray&, const QByteArray&)> npcScriptCopier;
};

Registrations& Registered()
{
    // Built on first use, so that a registration made during another file's static initialisation
    // finds it ready.
    static Registrations registrations;
    return registrations;
}

Generation LoadedGeneration()
{
    return IsW8() ? Generation::Wizardry8 : Generation::Wizardry67;
}

} // namespace

void RegisterEditorLauncher(int kind, Generation generation, EditorLauncher launcher)
{
    if (launcher)
        Registered().editors[{kind, generation}] = std::move(launcher);
    else
        Registered().editors.erase({kind, generation});
}

bool LaunchEditor(int kind, const EditorLaunch& launch, std::optional<Generation> generation)
{
    const auto found = Registered().editors.find({kind, generation.value_or(LoadedGeneration())});
    if (found == Registered().editors.end())
        return false;
    // The launcher runs in place inside the map, so it must not replace or take back its own
    // registration while it runs.
    found->second(launch);
    return true;
}

void RegisterScriptEditor(ScriptEditor editor)
{
    Registered().scriptEditor = std::move(editor);
}

std::optional<ScriptEdit> EditScript(QWidget* parent, const QString& name, int kind, const QString& recordWord)
{
    if (!Registered().scriptEditor)
        return std::nullopt;
    return Registered().scriptEditor(parent, name, kind, recordWord);
}

void RegisterSettingsDialog(std::function<int()> run)
{
    Registered().settingsDialog = std::move(run);
}

int RunSettingsDialog()
{
    return Registered().settingsDialog ? Registered().settingsDialog() : IDCANCEL;
}

void RegisterNpcScriptCopier(std::function<bool(const QByteArray&, const QByteArray&)> copier)
{
    Registered().npcScriptCopier = std::move(copier);
}

bool CopyNpcScripts(const QByteArray& oldBase, const QByteArray& newBase)
{
    return Registered().npcScriptCopier && Registered().npcScriptCopier(oldBase, newBase);
}
