/*
 * Registers the item and script editors as callbacks, through which the game data's launchers can
 * open them.
 */
#include "editors8.h"
#include "dlgitemeditorw8.h"
#include "dlgtextscripteditorw8.h"

#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "ui/launchers.h"

void RegisterEditors8()
{
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry8, RunModalEditor<CDlgItemEditorW8>);
    RegisterScriptEditor(EditTextScript);
}
