/*
 * Ties the item, loot and incident record kinds of the Wizardry67 generation to their modal
 * editors, so that launchers can open them by kind.
 */
#include "editors67.h"
#include "dlgincidenteditor.h"
#include "dlgitemeditor.h"
#include "dlglooteditor.h"

#include "gamedata/recordtext.h"
#include "ui/launchers.h"

void RegisterEditors67()
{
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, RunModalEditor<CDlgItemEditor>);
    RegisterEditorLauncher(kRecordLoot, Generation::Wizardry67, RunModalEditor<CDlgLootEditor>);
    RegisterEditorLauncher(kRecordIncident, Generation::Wizardry67, RunModalEditor<CDlgIncidentEditor>);
}
