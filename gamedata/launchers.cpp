#include "launchers.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/winconst.h"

#include <map>

namespace {

struct Registrations {
    std::map<std::pair<int, Generation>, EditorLauncher> editors;
    std::function<int()> settingsDialog;
    std::function<bool(const QByteArray&, const QByteArray&)> npcScriptCopier;
};

Registrations& Registered()
{
    static Registrations registrations;
    return registrations;
}

Generation LoadedGeneration()
{
    return GetWizData()->m_bW8 ? Generation::Wizardry8 : Generation::Wizardry67;
}

}  // namespace

void RegisterEditorLauncher(int kind, Generation generation, EditorLauncher launcher)
{
    if (launcher)
        Registered().editors[{kind, generation}] = std::move(launcher);
    else
        Registered().editors.erase({kind, generation});
}

bool LaunchEditor(int kind, const EditorLaunch& launch)
{
    const auto found = Registered().editors.find({kind, LoadedGeneration()});
    if (found == Registered().editors.end())
        return false;
    found->second(launch);
    return true;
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
