#include "monsterformat.h"

#include "attacktexts.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "recordtext.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include "platform/format.h"

#include "resources/bitmaps.h"
#include "resources/ids.h"

#include <QStringList>
#include <array>
#include <bit>

namespace {

constexpr int kModeCount = 9;
constexpr int kMaskedAction = 1; // the slot's modes name its action
constexpr int kActionWithoutWeapon = 5;
constexpr int kDoubleDamageMode = 3;
constexpr int kPlusTwoMode = 6;

int AttackModes(const uint8_t* record, const MonsterAttackLayout& attack)
{
    return ReadField(record, attack.modes);
}

} // namespace

const MonsterAttackLayout* GetMonsterAttack(int slot)
{
    return slot >= 1 && slot <= 3 ? &MonsterLayout::attacks[slot - 1] : nullptr;
}

bool IsMonsterAttackSlotUsed(const uint8_t* record, int slot)
{
    const MonsterAttackLayout* attack = GetMonsterAttack(slot);
    if (!attack)
        return false;
    if (IsW8())
        return ReadField(record, attack->inUse) != 0;
    return ReadField(record, attack->action) != 0 || AttackModes(record, *attack) != 0 ||
           ReadField(record, attack->weapon) != 0;
}

QString FormatMonsterAttackAction(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const MonsterAttackLayout& attack = *GetMonsterAttack(slot);
    const int action = ReadField(record, attack.action);
    if (action != kMaskedAction)
        return GetAttackActionName(IsW8() ? action : action - 2);
    QStringList names;
    for (int mode = 0; mode < kModeCount; ++mode)
        if (AttackModes(record, attack) & (1 << mode))
            names << GetTextHelper()->getAttackModeAltName(mode);
    return names.join('/');
}

QString FormatMonsterAttackWeapon(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const MonsterAttackLayout& attack = *GetMonsterAttack(slot);
    if (ReadField(record, attack.action) == kActionWithoutWeapon)
        return {};
    return GetTextHelper()->getMonsterWeaponName(ReadField(record, attack.weapon));
}

QString FormatMonsterAttack(const uint8_t* record, int slot)
{
    const QString action = FormatMonsterAttackAction(record, slot);
    const QString weapon = FormatMonsterAttackWeapon(record, slot);
    if (action.isEmpty() || weapon.isEmpty())
        return action;
    return action + ' ' + weapon;
}

QString FormatMonsterAttackMultiplier(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const int modes = AttackModes(record, *GetMonsterAttack(slot)) & ((1 << kModeCount) - 1);
    const int count = std::popcount(unsigned(modes));
    const bool doubles = modes & (1 << kDoubleDamageMode);
    const bool plusTwo = modes & (1 << kPlusTwoMode);
    if (doubles && plusTwo)
        return FormatText(QStringLiteral("x2 (%i/%i)   +2 (%i/%i)"), 1, count, 1, count);
    if (!doubles && !plusTwo)
        return {};
    const QString effect = doubles ? QStringLiteral("x2") : QStringLiteral("+2");
    return count == 1 ? effect + QStringLiteral(" always") : FormatText(QStringLiteral("%s (%i/%i)"), effect, 1, count);
}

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
