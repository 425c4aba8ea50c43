#include "monsterformat.h"

#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "recordtext.h"
#include "wizardrydata.h"

#include "resources/bitmaps.h"
#include "resources/ids.h"

#include <array>

QString FindNpcMonsterName(int npc)
{
    CWizardryData* wiz = GetWizData();
    for (int n = 0; n < g_nMonsterCount; ++n) {
        const uint8_t* monster = wiz->getMonsterRecord(n);
        if (monster && ReadField(monster, MonsterLayout::behaviour) & 1 &&
            ReadField(monster, MonsterLayout::npcId) == npc)
            return GetRecordLabel(n, kRecordMonster, monster);
    }
    return {};
}

int GetMonsterIconIndex(const uint8_t* record)
{
    const int picture = ReadField(record, MonsterLayout::picture);
    if (IsBane())
        return picture - 9;
    // Wizardry VII's strip leaves out the pictures 36 to 49.
    return picture >= 50 ? picture - 31 : picture - 17;
}

std::vector<QImage> GetMonsterGlyphs()
{
    const int strip = IsBane() ? IDB_MONSTER_GLYPHS_BANE : IDB_MONSTER_GLYPHS;
    return BitmapResourceCells(strip, 16, 16, qRgb(96, 96, 128));
}

int GetProfessionIconIndex(int profession)
{
    constexpr std::array<int, 14> kBane{54, 40, 79, 1, 12, 101, 73, 83, 91, 51, 88, 17, 11, 22};
    constexpr std::array<int, 14> kW7{14, 39, 78, 0, 37, 102, 122, 82, 90, 50, 36, 16, 10, 21};
    if (profession < 0 || std::size_t(profession) >= kW7.size())
        return -1;
    return (IsBane() ? kBane : kW7)[std::size_t(profession)];
}
