#pragma once

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"

#include <gtest/gtest.h>

// The constants and the save-file layout of an edition, set as start-up sets
// them, for the readers of save files; no game folder is needed.
class SaveLayoutTest : public ::testing::Test {
protected:
    ~SaveLayoutTest() override { g_pWizData = nullptr; }

    void layOut(fixtures::Edition edition)
    {
        wiz.m_bBane = edition == fixtures::Edition::Bane;
        wiz.m_bGold = edition == fixtures::Edition::Gold;
        g_pWizData = &wiz;
        SetEditionConstants(wiz.m_bBane ? ConstantSet::Bane : ConstantSet::W7);
        InitializeSaveFileLayout();
    }

    CWizardryData wiz;
};
