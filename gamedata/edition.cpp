/*
 * Reduces the flags of the shared game data to one edition; Bane comes first because it can
 * coincide with Gold.
 */
#include "edition.h"
#include "globals.h"
#include "wizardrydata.h"

GameEdition LoadedEdition()
{
    const CWizardryData* wiz = GetWizData();
    if (wiz->m_bBane)
        return GameEdition::Bane;
    if (wiz->m_bW8)
        return GameEdition::W8;
    return wiz->m_bGold ? GameEdition::Gold : GameEdition::Dos;
}

bool HasGoldFileNames()
{
    return GetWizData()->m_bGold;
}
