#include "monsterformat.h"

#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "recordtext.h"
#include "wizardrydata.h"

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
    if (GetWizData()->m_bBane)
        return picture - 9;
    // Wizardry VII's strip leaves out the pictures 36 to 49.
    return picture >= 50 ? picture - 31 : picture - 17;
}
