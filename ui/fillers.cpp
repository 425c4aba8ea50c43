/*
 * Fills the combos and lists of the dialogs with names and numbers from the loaded game. Most
 * combo fillers pass a name function and a number range to FillNames, which empties the combo and
 * adds the entries; those that skip numbers or use other data add entries in their own loops.
 * Where an entry's place need not match its number, the number is kept as item data. The loot and
 * attack-effect lists are built from records, and the latter are drawn by a delegate that reads
 * the record at each paint.
 */
#include "fillers.h"
#include "choicelistctrl.h"
#include "extlistctrl.h"

#include "gamedata/attacktexts.h"
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/itemusage.h"
#include "gamedata/lootinfo.h"
#include "gamedata/mapnames.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "gamedata/scriptcommands.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/combobox.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "resources/strings.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kNone = QStringLiteral("<none>");

constexpr int kNoSkill = 255;
constexpr int kNoMatter = -1;
constexpr int kSkillCount = 41;
constexpr int kPlaceCount = 27;
constexpr int kMaterialCount = 12;
constexpr int kWeaponKindCount = 38;
constexpr int kMonsterBodyTypeCount = 6;
constexpr int kWeaponRangeCount = 4;
constexpr int kArmorWeightClassCount = 6; // "<none>" and classes 1 to 5
constexpr int kInventoryActionCount = 9;
constexpr int kNpcActionCount = 20;
constexpr int kScriptCommandCount = 50;
// Wizardry VII lists type 15 nowhere; the others do.
constexpr int kTypeOnlyOutsideW7 = 15;
// The bit in a monster's behaviour field that admits it to the NPC combo.
constexpr int kNpcBehaviourBit = 1;
// The picture of the one row of a loot without entries.
constexpr int kEmptyLootImage = 158;
// The second column of a two-column list, in sixtieths of the width.
constexpr int kSecondColumnShare = 14;

const CTextHelper& Texts()
{
    // There is no null test, so the text helper has to exist before a filler asks for a name.
    return *GetTextHelper();
}

CWizardryData& Wiz()
{
    return *GetWizData();
}

using Name = std::function<QString(int)>;

// A combo of the dialog, emptied; null when the dialog has none of that id.
QComboBox* EmptiedCombo(Dialog* dialog, int id)
{
    // Emptying first lets a filler run again without doubling entries. Callers have to test for
    // null, since dialogs may lack the combo.
    auto* combo = dialog->item<QComboBox>(id);
    if (combo)
        combo->clear();
    return combo;
}

// Entries for the numbers from first to before end: their names, each with its
// number as item data when withData is set; after an optional leading entry.
void FillNames(Dialog* dialog, int id, const Name& name, int first, int end, bool withData,
               std::optional<std::pair<QString, QVariant>> leading = std::nullopt)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    if (!combo)
        return;
    // The leading entry is added even when the range is empty. For first 1 and end 6 with a
    // leading entry, the combo gets six entries: that one and the names of 1 to 5.
    if (leading)
        AddComboString(combo, leading->first, leading->second);
    for (int n = first; n < end; ++n)
        AddComboString(combo, name(n), withData ? QVariant(n) : QVariant());
}

void FillTexts(Dialog* dialog, int id, std::initializer_list<const char*> texts)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    for (const char* text : texts)
        if (combo)
            AddComboString(combo, QString::fromLatin1(text));
}

// Turns a getter of the text helper into a name function. The helper is looked up at each call,
// not when the function is made.
Name TextName(QString (CTextHelper::*getter)(int) const)
{
    return [getter](int n) { return (Texts().*getter)(n); };
}

// Adds rows after those already there, so callers that want only these rows empty the list first.
// The end is not included.
void FillListRows(CListCtrl* list, int first, int end, const Name& name)
{
    for (int n = first; n < end; ++n)
        list->insertItem(list->getItemCount(), name(n));
}

// A missing record gives an empty name, so a row can still be made for it.
QString ItemName(const uint8_t* item)
{
    return item ? GetDisplayName(item, g_nItemSize) : QString();
}

// The choices of an item range: every item from the first on.
CChoiceList ItemRangeChoices(int first, int count)
{
    CChoiceList choices;
    // The size is set before the entries are stored by place. Place i stands for item first + i:
    // first 120 and count 3 give items 120, 121 and 122.
    choices.setSize(count);
    for (int i = 0; i < count; ++i) {
        const uint8_t* item = Wiz().getItemRecord(first + i);
        choices.setAt(i, ItemName(item), GetItemAppearance(item));
    }
    return choices;
}

// Draws the rows of an attack-effect list from the record they belong to.
class AttackEffectDelegate : public QStyledItemDelegate {
public:
    // Only the pointer is kept, so the record has to outlive the delegate. In return, a repaint
    // shows the record's present values.
    AttackEffectDelegate(const uint8_t* record, int owner, QObject* parent)
        : QStyledItemDelegate(parent), m_record(record), m_owner(owner)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The rows carry no display text, only the effect number, so the base class adds no text
        // of its own.
        QStyledItemDelegate::paint(painter, option, index); // the selection behind the row
        DrawAttackEffectItem(painter, option.rect, index.data(Qt::UserRole).toInt(), m_record, m_owner);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The height is that of the font or the state icon, whichever is larger, so neither is cut
        // off.
        return {option.rect.width(), std::max(option.fontMetrics.height(), g_nStateIconSize)};
    }

private:
    const uint8_t* m_record;
    int m_owner;
};

} // namespace

void FillLootNameCombo(Dialog* dialog, int id)
{
    FillNames(
        dialog, id, [](int n) { return GetUserHelper()->getLootName(n); }, 0, g_nLootCount, true);
}

void FillMonsterTypeCombo(Dialog* dialog, int id, bool withNone)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    if (!combo)
        return;
    if (withNone)
        AddComboString(combo, kNone, g_nNoMonsterType);
    // Wizardry VII is what remains when neither other edition is loaded. Leaving out type 15 there
    // makes a gap in the numbers, so the type has to be read from the item data and not from the
    // position.
    const bool w7 = !IsBane() && !IsW8();
    for (int type = 0; type < g_nMonsterTypeCount; ++type)
        if (type != kTypeOnlyOutsideW7 || !w7)
            AddComboString(combo, Texts().getMonsterTypeName(type), type);
}

void FillMonsterFactionCombo(Dialog* dialog, int id, int noneData)
{
    const Name name = TextName(&CTextHelper::getMonsterFactionName);
    if (IsW8())
        FillNames(dialog, id, name, 0, g_nFactionCount, true);
    else
        FillNames(dialog, id, name, 1, g_nFactionCount + 1, true, std::pair{kNone, QVariant(noneData)});
}

void FillGenderCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getGenderName), 0, 2, false);
    if (auto* combo = dialog->item<QComboBox>(id))
        AddComboString(combo, kNone);
}

void FillSpecialAttackCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getSpecialAttackName), 1, g_nSpecialAttackCount, false,
              std::pair{kNone, QVariant()});
}

void FillMonsterBodyTypeCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getMonsterBodyTypeName), 0, kMonsterBodyTypeCount, false);
}

void FillWeaponRangeCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getWeaponRangeName), 0, kWeaponRangeCount, false);
}

// The texts keep the order given and carry no item data, so their meaning lies in their position.
void FillComboTexts(Dialog* dialog, int id, const QStringList& texts)
{
    if (QComboBox* combo = EmptiedCombo(dialog, id))
        combo->addItems(texts);
}

void FillItemHandsCombos(Dialog* dialog, int handsId, int primaryId)
{
    FillComboTexts(dialog, handsId, {QStringLiteral("1H"), QStringLiteral("2H")});
    FillComboTexts(dialog, primaryId, {QStringLiteral("P"), QStringLiteral("P/S")});
}

void FillArmorWeightClassCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getArmorWeightClassName), 1, kArmorWeightClassCount, false,
              std::pair{kNone, QVariant()});
}

void FillItemKindCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getItemTypeName), 0, g_nItemTypeCount, false);
}

void FillInventoryActionCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getInventoryActionName), 0, kInventoryActionCount, false);
}

void FillItemUsageCombo(Dialog* dialog, int id)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    if (!combo)
        return;
    AddComboString(combo, kNone, 0);
    for (const auto& [first, last] : {std::pair{1, 17}, std::pair{40, 48}})
        for (int code = first; code <= last; ++code)
            AddComboString(combo, GetItemUsageText(code, false), code);
}

void FillNpcMonsterCombo(Dialog* dialog, int id)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    for (int n = 0; combo && n < g_nMonsterCount; ++n) {
        const uint8_t* monster = Wiz().getMonsterRecord(n);
        // The item data is the NPC's id from the record, not the monster's index that the label is
        // made from. Empty monster records are passed over.
        if (monster && ReadField(monster, MonsterLayout::behaviour) & kNpcBehaviourBit)
            AddComboString(combo, GetRecordLabel(n, kRecordMonster), ReadField(monster, MonsterLayout::npcId));
    }
}

void FillAttributeCombo(Dialog* dialog, int id, bool withRandom, bool withNone)
{
    FillNames(dialog, id, TextName(&CTextHelper::getAttributeName), 0, g_nAttributeCount, false,
              withNone ? std::optional(std::pair{kNone, QVariant()}) : std::nullopt);
    // The random entry is added after the attributes and, like them, has no item data.
    if (auto* combo = dialog->item<QComboBox>(id); combo && withRandom)
        AddComboString(combo, QStringLiteral("Random Attribute"));
}

void FillSkillCombo(Dialog* dialog, int id, bool withNone)
{
    FillNames(dialog, id, TextName(&CTextHelper::getSkillName), 0, kSkillCount, true,
              withNone ? std::optional(std::pair{kNone, QVariant(kNoSkill)}) : std::nullopt);
}

void FillArmorMatterCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getMaterialName), 0, kMaterialCount, true,
              std::pair{kNone, QVariant(kNoMatter)});
}

void FillWeaponMatterCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getWeaponKindName), 0, kWeaponKindCount, true,
              std::pair{kNone, QVariant(kNoMatter)});
}

void FillPlaceNameCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, TextName(&CTextHelper::getPlaceName), 0, kPlaceCount, true);
}

void FillNpcActionCombo(Dialog* dialog, int id, bool withNone)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    if (!combo)
        return;
    if (withNone)
        AddComboString(combo, kNone, 0);
    for (int code = 0; code < kNpcActionCount; ++code)
        if (const QString name = GetNpcActionName(code); !name.isEmpty())
            AddComboString(combo, name, code);
}

void FillScriptCommandCombo(Dialog* dialog, int id)
{
    // Codes the game never runs; Wizardry VI lacks the last ones too.
    static const std::initializer_list<int> kUnused = {7, 14, 18};
    static const std::initializer_list<int> kUnusedOnBane = {45, 46, 48, 49};
    const auto listed = [](int code) {
        const auto in = [code](std::initializer_list<int> codes) {
            return std::find(codes.begin(), codes.end(), code) != codes.end();
        };
        // Of the 50 codes, 47 are listed as a rule and 43 on Wizardry VI, where four more are
        // dropped. The gaps make the item data the only sure source of the code.
        return !in(kUnused) && !(IsBane() && in(kUnusedOnBane));
    };
    QComboBox* combo = EmptiedCombo(dialog, id);
    for (int code = 0; combo && code < kScriptCommandCount; ++code)
        if (listed(code))
            AddComboString(combo, GetScriptCommandName(code), code);
}

void FillTextIdCombo(Dialog* dialog, int id)
{
    QComboBox* combo = EmptiedCombo(dialog, id);
    if (!combo)
        return;
    AddComboString(combo, kNone);
    const int count = int(Wiz().getTextHeaderCount());
    for (int n = 0; n < count; ++n) {
        // Each text header adds one entry, its first id, shown as at least four hexadecimal
        // digits: id 300 appears as "012C" and is stored as the number 300.
        const int textId = Wiz().getTextHeader(n).firstId;
        AddComboString(combo, FormatText("%.4X", textId), textId);
    }
}

void FillMapNameCombo(Dialog* dialog, int id)
{
    // The string resource is the format and takes the level number and the map name. Levels count
    // from 0, and the entries have no item data.
    FillNames(
        dialog, id, [](int level) { return FormatText(LoadResString(42), level, GetMapName(level)); }, 0, g_nLevelCount,
        false);
}

void FillNumberCombo(Dialog* dialog, int id)
{
    FillNames(
        dialog, id, [](int n) { return QString::number(n); }, 1, g_nEventIdCount, false, std::pair{kNone, QVariant()});
}

void FillIncidentCombo(Dialog* dialog, int id)
{
    FillNames(
        dialog, id, [](int n) { return GetRecordLabel(n, kRecordIncident); }, 0, g_nIncidentCount, true);
}

void FillWallTypeCombo(Dialog* dialog, int id)
{
    FillNames(dialog, id, GetWallTypeName, 0, g_nWallTypeCount, false);
}

void FillUpDownCombo(Dialog* dialog, int id)
{
    FillTexts(dialog, id, {"DOWN", "UP"});
}

void FillAxisCombo(Dialog* dialog, int id)
{
    FillTexts(dialog, id, {"South-North", "West-East", "Any"});
}

void FillRaceList(CListCtrl* list)
{
    list->deleteAllItems();
    FillListRows(list, 0, g_nRaceCount, TextName(&CTextHelper::getRaceName));
}

void FillProfessionList(CListCtrl* list)
{
    list->deleteAllItems();
    FillListRows(list, 0, g_nProfessionCount, TextName(&CTextHelper::getProfessionName));
}

// The skill "to" is not included. Row 0 is skill "from", so a row's skill is its number plus
// "from": with 10 and 20 there are ten rows, and row 3 is skill 13.
void FillSkillList(CExtListCtrl* list, int from, int to)
{
    list->deleteAllItems();
    FillListRows(list, from, to, TextName(&CTextHelper::getSkillName));
    // Fitting measures the contents, so it comes after the rows are in.
    list->fitColumns(0, false);
}

// The list is not emptied here, so it has to arrive empty for the four flags to stand at rows 0 to
// 3. Only the last flag's text depends on the edition.
void FillMonsterFlagList(CListCtrl* list)
{
    const QString last = IsBane() ? QStringLiteral("?Unknown2") : Texts().getGameWord(25);
    for (const QString& flag :
         {QStringLiteral("Is NPC"), Texts().getGameWord(18).left(6), QStringLiteral("?Unknown1"), last})
        list->insertItem(list->getItemCount(), flag);
}

void SetupTwoColumnList(CListCtrl* list)
{
    // Columns are added only up to two, so the setup can run again on the same list.
    while (list->columnCount() < 2)
        list->insertColumn(list->columnCount(), QString());
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The width inside the frame: the viewport's is not known before the list is first shown.
    const int width = list->clientWidth();
    // Multiplying first matters, as 14 / 60 alone is 0 in whole numbers. A width of 300 gives 300
    // * 14 / 60 = 70 for the second column and 230 for the first, which takes the rounding too.
    const int second = width * kSecondColumnShare / 60;
    list->setColumnWidth(1, second);
    list->setColumnWidth(0, width - second);
    list->setImageList(&Wiz().getItemGlyphs(0));
}

void FillLootEntryList(int loot, CChoiceListCtrl* list, bool showEmpty)
{
    const LootInfo info = GetLootInfo(loot);
    // The buttons belong to rows of the old contents, so they go before those rows do.
    list->removeChoiceButtons();
    list->deleteAllItems();
    for (const LootEntry& entry : info.entries) {
        int row = -1;
        switch (entry.type) {
        case kLootGold:
            // The second value is shown first: a = 50 and b = 10 read "10-50 gp". The item data
            // marks the row as holding no item, so a reader does not take it for an item number.
            row = list->insertItem(list->getItemCount(), FormatText("%i-%i gp", entry.b, entry.a), g_byGoldGlyph);
            list->setItemData(row, kLootRowWithoutItem);
            break;
        case kLootItems:
        case kLootDelayedItems: {
            const uint8_t* item = Wiz().getItemRecord(entry.a);
            row = list->insertItem(list->getItemCount(), ItemName(item), GetItemAppearance(item));
            list->setItemData(row, entry.a);
            // The entry covers b items in a row from item a. The row shows the first, and with
            // more than one a button offers them all: a = 120 and b = 3 offer 120 to 122.
            if (entry.b > 1)
                list->addChoiceButton(row, ItemRangeChoices(entry.a, entry.b));
            break;
        }
        case kLootExperience:
            row = list->insertItem(list->getItemCount(), FormatText("%i EXP", entry.a), g_byExperienceGlyph);
            list->setItemData(row, kLootRowWithoutItem);
            break;
        default:
            // Entries of other types add no row, and skipping the rest keeps row -1 from being
            // used below.
            continue;
        }
        // The value is read as signed, so 255 counts as -1. For a delayed entry, 3 gives "Delay
        // 26" (3 * 5 + 11) and -1 gives "Delay 6"; for the others the number is a percentage.
        const int chance = int8_t(entry.chance);
        list->setItemText(row, 1,
                          entry.type == kLootDelayedItems ? FormatText("Delay %i", chance * 5 + 11)
                                                          : FormatText("%i%%", chance));
    }
    // Tests the rows, not the entries, so a loot holding only entries of skipped types shows as
    // empty too.
    if (list->getItemCount() == 0 && showEmpty) {
        const int row = list->insertItem(0, QStringLiteral("EMPTY"), kEmptyLootImage);
        list->setItemText(row, 1, FormatText("%i%%", 100));
    }
}

void FillAttackEffectList(const uint8_t* record, QListWidget* list, int owner)
{
    list->clear();
    QAbstractItemDelegate* old = list->itemDelegate();
    // The list does not own a delegate set on it, so the new one gets the list as parent and is
    // freed with it.
    list->setItemDelegate(new AttackEffectDelegate(record, owner, list));
    // Each refill replaces the delegate, so the old one would pile up if kept. It is deleted only
    // if it belongs to this list, and later, in case the view is still using it.
    if (old && old->parent() == list)
        old->deleteLater();
    RecordField strength;
    const RecordField chances = GetAttackEffectOffsets(owner, &strength);
    for (int effect = 0; effect < g_nAttackEffectCount; ++effect) {
        // The chance alone decides: an effect with chance 0 gets no row, whatever its strength.
        if (ReadField(record, chances.at(effect)) == 0)
            continue;
        auto* row = new QListWidgetItem(list);
        // Effects are skipped, so a row's position is not its effect number. The delegate reads
        // the number from this role when it paints.
        row->setData(Qt::UserRole, effect);
    }
}

void DrawAttackEffectItem(QPainter* painter, const QRect& rect, int effect, const uint8_t* record, int owner)
{
    if (effect < 0)
        return;
    int icon = -1;
    // The call returns the text and sets the number of the picture that goes with it.
    const QString text = FormatAttackEffect(effect, record, owner, &icon);
    const int size = g_nStateIconSize;
    const QIcon picture = Wiz().getStateIcon(0, icon);
    // The picture is centred in the row's height: 16 in a row of 20 starts 2 below the top.
    if (!picture.isNull())
        picture.paint(painter, QRect(rect.left() + 1, rect.top() + (rect.height() - size) / 2, size, size));
    // The text is indented by the icon size plus 3 even when there is no picture, so the texts of
    // all rows line up.
    painter->drawText(rect.adjusted(size + 3, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
