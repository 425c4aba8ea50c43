#pragma once

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "sandbox.h"

#include <QImage>

// A sandbox whose game data holds a palette of 256 distinct colours and the
// Wizardry VII transparent index.
class PaletteTest : public SandboxTest {
protected:
    PaletteTest()
    {
        for (int i = 0; i < 256; ++i)
            wiz.m_palette[size_t(i)] = qRgb(i, 255 - i, (i * 37) & 0xFF);
        wiz.m_nPaletteCount = 256;
        g_pWizData = &wiz;
        g_byTransparentIndex = 255;
    }
    ~PaletteTest() override
    {
        g_pWizData = nullptr;
        g_byTransparentIndex = 0;
    }

    // The colour of a palette index as a bitmap of the screen holds it.
    QRgb colour(int index) const { return wiz.m_palette[size_t(index)] | 0xFF000000; }

    CWizardryData wiz;
};
