/*
 * Finds dialog templates by number across the tables of all subsystems. AllDialogResources gathers
 * pointers to the templates, Templates indexes them by id on first use, and DialogResource reads
 * that index. No template is copied, so the tables must outlive the index.
 */
#include "dialogs.h"
#include "dialogtables.h"

#include <map>

namespace {

// The first template of an id serves; the template test makes sure there is one.
const std::map<int, const DialogTemplate*>& Templates()
{
    // Built once, on the first call, and never refreshed. That call must come after static
    // initialisation, since the tables are vectors in other source files and could still be empty
    // before.
    static const std::map<int, const DialogTemplate*> templates = [] {
        std::map<int, const DialogTemplate*> byId;
        // emplace leaves an existing entry alone, so for a repeated id the table order in
        // AllDialogResources decides which template is found.
        for (const DialogTemplate* dialog : AllDialogResources())
            byId.emplace(dialog->id, dialog);
        return byId;
    }();
    return templates;
}

// Stands in for an unknown id, so that DialogResource can return a reference in every case: an
// empty dialog, 100 by 50, without controls.
const DialogTemplate kMissing{0, "", 100, 50, {}};

} // namespace

const DialogTemplate& DialogResource(int id)
{
    const auto found = Templates().find(id);
    return found == Templates().end() ? kMissing : *found->second;
}

std::vector<const DialogTemplate*> AllDialogResources()
{
    std::vector<const DialogTemplate*> all;
    // A new subsystem's table has to be added to this list, or DialogResource will not find its
    // dialogs.
    for (const auto table : {AppDialogTemplates(), UiDialogTemplates(), Editors67DialogTemplates(),
                             MapDialogTemplates(), Editors8DialogTemplates()})
        for (const DialogTemplate& dialog : table)
            all.push_back(&dialog);
    return all;
}
