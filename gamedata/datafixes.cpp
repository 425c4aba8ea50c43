/*
 * Holds three repairs that the user confirms first: two replace zero slays fields in item or
 * monster records, one patches the game program's code. The record repairs pass records through
 * ClearZeroSlays, which stores only what changed, and finish with ReportFix. The patch tries the
 * byte patterns that fit the loaded edition, so the edition flags and record counts must be set
 * before.
 */
#include "bonuspatch.h"
#include "editionconstants.h"
#include "globals.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "recordkinds.h"
#include "resources/strings.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include <initializer_list>
#include <vector>

namespace {

// The second button, No, is the default, so pressing Enter at once changes nothing.
bool AskToFix(int stringId)
{
    const QString text = FormatText(LoadResString(stringId), g_pTextHelper->getProfessionName(0));
    return AppMessageBox(text, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// Sets each zero slays field of the record to "no monster type"; whether one changed.
bool ClearZeroSlays(int kind, int n, std::initializer_list<RecordField> fields)
{
    const uint8_t* stored = RecordOf(n, kind);
    if (!stored)
        return false;
    // Edited as a copy and handed to StoreRecord whole, once, after the given fields have been
    // looked at.
    std::vector<uint8_t> record(stored, stored + RecordSize(kind, stored));
    bool changed = false;
    for (const RecordField& field : fields) {
        if (field.present() && ReadField(record.data(), field) == 0) {
            WriteField(record.data(), field, g_nNoMonsterType);
            changed = true;
        }
    }
    // A false from StoreRecord keeps the record out of the caller's count.
    return changed && StoreRecord(kind, n, record.data());
}

void ReportFix(int count, int doneStringId)
{
    AppMessageBox(count ? FormatText(LoadResString(doneStringId), count) : LoadResString(132), MB_ICONINFORMATION);
}

bool IsWeaponType(int type)
{
    return (type >= 0 && type <= 5) || (type >= 12 && type <= 16);
}

} // namespace

void CWizardryData::fixSlayingWeaponsBug()
{
    if (m_bW8 || !AskToFix(128))
        return;
    int count = 0;
    for (int n = 0; n < g_nItemCount; ++n) {
        const uint8_t* item = getItemRecord(n);
        if (item && IsWeaponType(ReadField(item, ItemLayout::type)))
            count += ClearZeroSlays(kRecordItem, n, {ItemLayout::slays});
    }
    ReportFix(count, 129);
}

void CWizardryData::fixMonstersSlayingBug()
{
    if (!AskToFix(130))
        return;
    int count = 0;
    // Counts monsters, not attacks: one with three zero fields adds 1.
    for (int n = 0; n < g_nMonsterCount; ++n)
        count += ClearZeroSlays(
            kRecordMonster, n,
            {MonsterLayout::attacks[0].slays, MonsterLayout::attacks[1].slays, MonsterLayout::attacks[2].slays});
    ReportFix(count, 131);
}

void CWizardryData::patchAttributeBonusAlgorithm()
{
    if (AppMessageBox(LoadResString(137), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    const bool german = m_nLanguage == 1;
    std::vector<BonusPattern> patterns;
    // Bane is tested first because a game under the Gold file names can also be Bane; the file
    // name below is chosen in the same order.
    if (m_bBane)
        patterns = {german ? BonusPattern::BaneGerman : BonusPattern::Bane};
    else if (m_bGold)
        patterns = {BonusPattern::GoldA, BonusPattern::GoldB};
    else
        patterns = {german ? BonusPattern::DosGerman : BonusPattern::DosA, BonusPattern::DosB};
    const QString file = m_strWizPath + (m_bBane ? "\\wpcmk.ovr" : m_bGold ? "\\wizard.exe" : "\\vpcmk.ovr");

    // Trying a pattern that is not there leaves the file alone, so the candidates can go one after
    // another; the first success ends the search.
    for (BonusPattern pattern : patterns) {
        if (PatchFileBytes(BonusPatternBytes(pattern), BonusReplacementBytes(pattern), file)) {
            AppMessageBox("Algorithm was successfully changed!", MB_ICONINFORMATION);
            return;
        }
    }
    // A patched file holds a replacement; it is looked for without writing the file again.
    const std::optional<QByteArray> bytes = ReadWholeFile(file, kLargestGameProgram);
    // PatchFileBytes gives false for several reasons, so only finding a replacement shows an
    // earlier patch; an unreadable file ends in the last message.
    for (BonusPattern pattern : patterns) {
        if (bytes && bytes->contains(BonusReplacementBytes(pattern))) {
            AppMessageBox("Algorithm was already patched, no further patching available!", MB_ICONINFORMATION);
            return;
        }
    }
    AppMessageBox("Failed to change algorithm - unsupported version!", MB_ICONERROR);
}
