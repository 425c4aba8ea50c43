/*
 * Edits one item record through a table of bindings: ItemFields says, control by control, how a
 * value is read from and written to the working copy m_record and which group a change refills.
 * The constructor adds what a binding cannot express, the picture, the text panel and the effect
 * list, as extra steps of a group's refresh. setUpControls then builds the widgets and fills the
 * combos; several handlers test their pointers because they can be reached before that. The loot
 * and incident lists depend on the record number and not on the copy, so they are refilled on each
 * load.
 */
#include "dlgitemeditor.h"
#include "imageeditors.h"

#include "gamedata/attacktexts.h"
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/records.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/combobox.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/dlgattackeffects.h"
#include "ui/dlgitemattackmodes.h"
#include "ui/dlgitemresistances.h"
#include "ui/dlgselectimage.h"
#include "ui/dlgselectspell.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "ui/imageviewer.h"
#include "ui/itemcontrols.h"
#include "ui/launchers.h"
#include "ui/picturestatic.h"
#include "ui/whereused.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <set>

namespace {

// The refresh groups of the fields: a change refills the group it names.
enum Group : int {
    kName = 1,
    kValues,         // price, weight, damage, resistances, spell
    kBonus,          // to hit, initiative, regeneration, armour class
    kTypeFields,     // what depends on the type and the picture
    kIdentification, // the identification skill and spell
    kCharges,
    kSpecialUsage,
    kEffects, // the attack effect list
};

// The parameter field has two meanings: the reload count for this type and the text id for a
// readable item. Code that reads it has to check the type or the special usage first.
constexpr int kReloadType = 3; // a missile weapon: its parameter is the reload count
constexpr int kReadable = 2;   // the special usage that has a text
constexpr int kTipMilliseconds = 20000;
constexpr int kTipWidth = 350;

// The special usages each edition offers, after "<N/A>" (0).
constexpr int kBaneUsages[] = {1, 2, 3, 4, 5, 6, 7};
// The codes have gaps, so a combo row does not equal its code: 88 stands in row 8, after "<N/A>"
// in row 0. The combo is therefore bound by item data and not by index.
constexpr int kW7Usages[] = {1, 2, 3, 4, 6, 10, 11, 88};

// The information buttons and the strings of their tips.
constexpr std::pair<int, int> kTips[] = {
    {IDC_ITEM_INFO_EFFECTS, 4},
    {IDC_ITEM_INFO_CHARGES, 7},
    {IDC_ITEM_INFO_INITIATIVE, 10},
    {IDC_ITEM_INFO_SLAYS, 11},
};

int Type(const uint8_t* item)
{
    return ReadField(item, ItemLayout::type);
}

bool IsReadable(const uint8_t* item)
{
    return ReadField(item, ItemLayout::specialUsage) == kReadable;
}

// A bonus shows green while it helps (the armour class shown negated, so a
// stored +2 reads -2 in green) and red while it is 0 or hurts.
std::function<QColor(const uint8_t*)> BonusColour(const RecordField& field)
{
    // The lambda holds a reference to the field, so the field must outlive the bindings. The
    // ItemLayout constants do; a temporary such as the result of at() would not.
    return [&field](const uint8_t* item) { return ReadField(item, field) > 0 ? QColor(0, 120, 0) : QColor(200, 0, 0); };
}

std::function<QColor(const uint8_t*)> RegenerationColour()
{
    // Regeneration is read through GetItemRegeneration and not from a RecordField, so BonusColour
    // cannot serve it. The rule is the same: above 0 is green, 0 or less is red.
    return [](const uint8_t* item) { return GetItemRegeneration(item) > 0 ? QColor(0, 120, 0) : QColor(200, 0, 0); };
}

std::function<QColor(const uint8_t*)> Fixed(QColor colour)
{
    return [colour](const uint8_t*) { return colour; };
}

std::function<QString(const uint8_t*)> Signed(const RecordField& field, int flags)
{
    // The field is held by reference as in BonusColour, with the same need to outlive the
    // bindings; the flags are copied.
    return [&field, flags](const uint8_t* item) { return FormatSignedValue(ReadField(item, field), flags); };
}

// The text id of a readable item; no entry of the text combo for any other.
BoundValue ReadableText()
{
    // Returning -1 keeps a reload count from being taken for a text: a missile weapon with
    // parameter 20 and another special usage selects no row instead of text 20. The setter does
    // not test the usage itself; the binding's enabledWhile(IsReadable) keeps the combo for
    // readable items.
    return BoundValue::Accessor(
        [](const uint8_t* item) { return IsReadable(item) ? ReadField(item, ItemLayout::parameter) : -1; },
        [](uint8_t* item, int text) { WriteField(item, ItemLayout::parameter, text); });
}

// In each entry, in() names the group that refills the control and refreshes() the group refilled
// after the control changes the record. A control whose change alters other displays needs the
// right group here, or they keep showing the old value. Adding a field that depends on the type,
// for example, means putting it in kTypeFields.
std::vector<Binding> ItemFields()
{
    using V = BoundValue;
    const auto flag = [](int bit) { return V::Bits(ItemLayout::flags, bit); };
    // The "need to assay" box shows this same flag inverted: ticking it clears the bit, and its
    // refresh of kIdentification then enables the skill, the spell and the complexity spin.
    const auto notIdentified = [](const uint8_t* item) { return !HasItemFlag(item, kItemFlagAlwaysIdentified); };
    const auto reloadType = [](const uint8_t* item) { return Type(item) == kReloadType; };
    // Both combos on hands are bound to single flag bits, so their row 0 or 1 is the bit itself;
    // they are open to weapon types alone.
    const auto weapon = [](const uint8_t* item) { return IsItemWeaponType(Type(item)); };
    return {
        Text(IDC_ITEM_NAME, [](const uint8_t* item) { return ReadRecordName(item, kRecordItem); }).in(kName),
        RecordDialog(IDC_ITEM_RENAME,
                     [](QWidget* parent, uint8_t* item) {
                         // Only a result of 1 is reported as true; every other outcome of the name
                         // dialog counts as no change.
                         return EditRecordName(parent, item, g_nItemNameLength, NameEditMode::GameName, {}) == 1;
                     })
            .refreshes(kName),

        ComboIndex(IDC_ITEM_TYPE, V::Field(ItemLayout::type)).in(kTypeFields),
        Shown(IDC_ITEM_INVENTORY_ACTION_LABEL).on(kWizardry7),
        ComboIndex(IDC_ITEM_INVENTORY_ACTION, V::Field(ItemLayout::inventoryAction)).on(kWizardry7),
        RecordDialog(IDC_ITEM_CHANGE_PICTURE, SelectItemPicture).refreshes(kTypeFields),
        Text(IDC_ITEM_UNIDENTIFIED_NAME,
             [](const uint8_t* item) { return GetTextHelper()->getUnidentifiedName(GetItemAppearance(item)); })
            .in(kTypeFields)
            .on(kWizardry7),

        Text(IDC_ITEM_PRICE, [](const uint8_t* item) { return FormatItemPrice(item, false); }).in(kValues),
        ModifyNumber(IDC_ITEM_CHANGE_PRICE, V::Field(ItemLayout::price), 0, 4000000).refreshes(kValues),
        Text(IDC_ITEM_WEIGHT, [](const uint8_t* item) { return FormatItemWeight(item, false); }).in(kValues),
        ModifyNumber(IDC_ITEM_CHANGE_WEIGHT, V::Field(ItemLayout::weight), 0, 2000).refreshes(kValues),
        Text(IDC_ITEM_REGENERATION, [](const uint8_t* item) { return FormatItemRegeneration(item); })
            .in(kBonus)
            .coloured(RegenerationColour()),
        Spin(IDC_ITEM_SPIN_REGENERATION, V::Accessor(GetItemRegeneration, SetItemRegeneration), -1, -5, 5)
            .refreshes(kBonus),

        Check(IDC_ITEM_CRITICAL, flag(kItemFlagCritical)),
        Check(IDC_ITEM_NEED_TO_ASSAY, flag(kItemFlagAlwaysIdentified))
            .inverted()
            .refreshes(kIdentification)
            .on(kWizardry7),
        Shown(IDC_ITEM_IDENTIFY_LABEL).on(kWizardry7),
        Text(IDC_ITEM_IDENTIFY_SKILL, FormatItemIdentifySkill)
            .in(kIdentification)
            .on(kWizardry7)
            .enabledWhile(notIdentified),
        Text(IDC_ITEM_IDENTIFY_SPELL, FormatItemIdentifySpell)
            .in(kIdentification)
            .on(kWizardry7)
            .enabledWhile(notIdentified),
        Spin(IDC_ITEM_SPIN_IDENTIFY, V::Field(ItemLayout::identifyComplexity), -1, 0, 20)
            .in(kIdentification)
            .on(kWizardry7)
            .enabledWhile(notIdentified),

        Text(IDC_ITEM_AC, Signed(ItemLayout::armorClass, kNumberNegate | kNumberShowSign))
            .in(kBonus)
            .coloured(BonusColour(ItemLayout::armorClass)),
        Spin(IDC_ITEM_SPIN_AC, V::Field(ItemLayout::armorClass), -1, -20, 20).refreshes(kBonus),
        Check(IDC_ITEM_CURSED, V::Field(ItemLayout::cursed)),

        Text(IDC_ITEM_DAMAGE, FormatItemDamage).in(kValues),
        DieRoll(IDC_ITEM_CHANGE_DAMAGE, ItemLayout::damageModifier, ItemLayout::damageRolls, ItemLayout::damageDice)
            .refreshes(kValues),
        Shown(IDC_ITEM_SLAYS_LABEL).on(kWizardry7),
        ComboData(IDC_ITEM_SLAYS, V::Field(ItemLayout::slays)).on(kWizardry7),
        Shown(IDC_ITEM_INFO_SLAYS).on(kWizardry7),
        Text(IDC_ITEM_ATTACK_MODES, FormatItemAttackModes).in(kTypeFields),
        RecordDialog(IDC_ITEM_CHANGE_ATTACK_MODES, ModifyItemAttackModes).refreshes(kTypeFields),
        Shown(IDC_ITEM_INITIATIVE_LABEL).on(kWizardry7),
        Text(IDC_ITEM_INITIATIVE, Signed(ItemLayout::initiative, kNumberShowSign))
            .in(kBonus)
            .on(kWizardry7)
            .coloured(BonusColour(ItemLayout::initiative)),
        Spin(IDC_ITEM_SPIN_INITIATIVE, V::Field(ItemLayout::initiative), -1, -10, 10).refreshes(kBonus).on(kWizardry7),
        Shown(IDC_ITEM_INFO_INITIATIVE).on(kWizardry7),
        Text(IDC_ITEM_TO_HIT, Signed(ItemLayout::toHit, kNumberShowSign))
            .in(kBonus)
            .coloured(BonusColour(ItemLayout::toHit)),
        Spin(IDC_ITEM_SPIN_TO_HIT, V::Field(ItemLayout::toHit), -1, -10, 10).refreshes(kBonus),
        ComboIndex(IDC_ITEM_RANGE, V::Field(ItemLayout::range)),
        Text(IDC_ITEM_SKILL, FormatItemSkill).in(kTypeFields),
        Check(IDC_ITEM_RELOADABLE, flag(kItemFlagReloadable)).in(kTypeFields).on(kWizardry7).enabledWhile(reloadType),
        Text(IDC_ITEM_RELOAD_COUNT,
             [reloadType](const uint8_t* item) {
                 // Blank for other types, since the parameter may then be a text id and would read
                 // as a false count. The helper lambda is captured by value because it is a local
                 // of ItemFields and the binding lives on after that returns.
                 return reloadType(item) ? QString::number(ReadField(item, ItemLayout::parameter)) : QString();
             })
            .in(kTypeFields)
            .on(kWizardry7),
        ModifyNumber(IDC_ITEM_CHANGE_RELOAD_COUNT, V::Field(ItemLayout::parameter), 0, 50)
            .in(kTypeFields)
            .on(kWizardry7)
            .enabledWhile(reloadType),
        ComboIndex(IDC_ITEM_HANDS, flag(kItemFlagTwoHanded)).in(kTypeFields).enabledWhile(weapon),
        ComboIndex(IDC_ITEM_PRIMARY, flag(kItemFlagPrimarySecondary)).in(kTypeFields).enabledWhile(weapon),

        RecordDialog(IDC_ITEM_CHANGE_EFFECTS,
                     [](QWidget* parent, uint8_t* item) { return ModifyAttackEffects(parent, item, kEffectOwnerItem); })
            .refreshes(kEffects),
        Text(IDC_ITEM_RESISTANCES, FormatItemResistances).in(kValues).coloured(Fixed(QColor(210, 0, 210))),
        RecordDialog(IDC_ITEM_CHANGE_RESISTANCES, ModifyItemResistances).refreshes(kValues),
        // The spell's charges follow the spell.
        Text(IDC_ITEM_SPELL, [](const uint8_t* item) { return FormatItemSpell(item, false); })
            .in(kCharges)
            .coloured(Fixed(QColor(0, 0, 210))),
        RecordDialog(IDC_ITEM_CHANGE_SPELL, SelectItemSpell).refreshes(kCharges),
        ComboData(IDC_ITEM_INVOKE_POWER, V::Field(ItemLayout::invokePower)).refreshes(kCharges),
        Text(IDC_ITEM_CHARGES, [](const uint8_t* item) { return FormatItemCharges(item, nullptr); }).in(kCharges),
        Text(IDC_ITEM_CHARGES_LABEL,
             [](const uint8_t* item) {
                 // FormatItemCharges yields the value as its result and the caption through the
                 // pointer. This binding wants the caption alone and drops the result, while the
                 // one for IDC_ITEM_CHARGES passes nullptr and does the reverse.
                 QString label;
                 FormatItemCharges(item, &label);
                 return label;
             })
            .in(kCharges),
        DieRoll(IDC_ITEM_CHANGE_CHARGES, ItemLayout::chargesModifier, ItemLayout::chargesRolls, ItemLayout::chargesDice)
            .refreshes(kCharges),

        CheckList(IDC_ITEM_RACES, V::Field(ItemLayout::raceMask)),
        CheckList(IDC_ITEM_PROFESSIONS, V::Field(ItemLayout::professionMask)),
        Check(IDC_ITEM_MALE, V::Bits(ItemLayout::genderMask, 0)),
        Check(IDC_ITEM_FEMALE, V::Bits(ItemLayout::genderMask, 1)),

        ComboData(IDC_ITEM_SPECIAL_USAGE, V::Field(ItemLayout::specialUsage)).in(kSpecialUsage),
        Shown(IDC_ITEM_SHOW_TEXT).in(kSpecialUsage).on(kWizardry7).enabledWhile(IsReadable),
        ComboData(IDC_ITEM_TEXT_ID, ReadableText()).in(kSpecialUsage).on(kWizardry7).enabledWhile(IsReadable),
    };
}

} // namespace

CDlgItemEditor::CDlgItemEditor(QWidget* parent)
    : CDlgFieldEditor(DialogResource(IDD_ITEM_EDITOR), parent, kRecordItem, kItemEditorControls, ItemFields())
{
    m_hSmallIcon = LoadIconResource(IDI_ITEM_EDITOR, 16, 16);
    // Runs when the type, the picture or the attack modes change. The null test covers a refresh
    // before setUpControls has made the picture.
    m_fields.onRefresh(kTypeFields, [this] {
        if (m_picIcon)
            m_picIcon->setIcon(GetWizData()->getItemGlyphIcon(1, GetItemAppearance(m_record.data())));
        // Chained so that the spell and charge texts are worked out again as well. A refresh of
        // kCharges must not lead back to kTypeFields, or the two would call each other without
        // end.
        m_fields.refresh(kCharges);
    });
    m_fields.onRefresh(kSpecialUsage, [this] { updateTextPanel(); });
    m_fields.onRefresh(kEffects, [this] {
        // The effects are a list built from several parts of the record and not one bound value,
        // so the whole list is filled anew from the working copy.
        FillAttackEffectList(m_record.data(), item<QListWidget>(IDC_ITEM_EFFECTS), kEffectOwnerItem);
    });

    bindNameSearch(IDC_ITEM_NAME_MASK, IDC_ITEM_FIND, IDC_ITEM_FIND_NEXT, IDC_ITEM_FIND_PREV, 38);
    bindSwap(IDC_ITEM_SWAP, false, SwapItemRecords);
    onCommand(IDC_ITEM_SHOW_TEXT, [this] { updateTextPanel(); });
    bindRecreate(IDC_ITEM_RECREATE, m_record);
    // The init-captures give each handler its own copy of the button id and the string id.
    for (const auto& [button, tip] : kTips)
        onCommand(button, [this, button = button, tip = tip] { showTip(tip, button); });
    // A row below 0 means that no entry was hit. The item data, not the row, is what identifies
    // the loot record to open.
    onDblClk(IDC_ITEM_USED_IN_LOOT, [this](int row) {
        if (row >= 0)
            OpenLootEditor(m_listLoot->getItemData(row), this);
    });
    onDblClk(IDC_ITEM_GIFT_OF_INCIDENTS, [this](int row) {
        // The item data is the incident number that fillGiftOfIncidents stored; the row would be
        // wrong, as the list leaves out incidents that do not give the item.
        if (row >= 0)
            OpenIncidentEditor(m_listIncidents->getItemData(row), this);
    });

    // One timeout per showing: showTip starts the timer again each time, so a second tip gets its
    // full 20 seconds.
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(kTipMilliseconds);
    connect(&m_tipTimer, &QTimer::timeout, this, [this] { hideTip(); });
    // A combo, list or edit taking the focus hides the tip, as a command does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application: now is null when the focus leaves it, and a
        // widget of another window is no descendant. A button that takes the focus does so on the
        // press, before the click that shows its tip, so the new tip survives.
        if (now && isAncestorOf(now))
            hideTip();
    });
}

CDlgItemEditor::~CDlgItemEditor() = default;

void CDlgItemEditor::setUpControls()
{
    for (const auto& [button, tip] : kTips)
        item<QAbstractButton>(button)->setIcon(ButtonImageIcon(kButtonInformation));
    for (const int button : {IDC_ITEM_SWAP, IDC_ITEM_CHANGE_PRICE, IDC_ITEM_CHANGE_WEIGHT, IDC_ITEM_CHANGE_DAMAGE,
                             IDC_ITEM_CHANGE_ATTACK_MODES, IDC_ITEM_CHANGE_RELOAD_COUNT, IDC_ITEM_CHANGE_RESISTANCES,
                             IDC_ITEM_CHANGE_CHARGES})
        item<QAbstractButton>(button)->setIcon(ButtonImageIcon(kButtonPencil));
    item<QAbstractButton>(IDC_ITEM_CHANGE_SPELL)->setIcon(ButtonImageIcon(kButtonMagnifier));
    SetDlgItemText(IDC_ITEM_CURSED, GetTextHelper()->getCursedText());

    // From here on a kTypeFields refresh can set the icon and mousePressEvent can test its area.
    m_picIcon = CreateItemPicture(*this, IDC_ITEM_ICON);
    m_listRaces = CreateItemRaceList(*this, IDC_ITEM_RACES);
    m_listProfessions = CreateItemProfessionList(*this, IDC_ITEM_PROFESSIONS);
    m_listLoot = CreateListCtrl(*this, IDC_ITEM_USED_IN_LOOT, false);
    m_listIncidents = CreateListCtrl(*this, IDC_ITEM_GIFT_OF_INCIDENTS, false);

    m_viewText = new CImageViewer;
    m_viewText->createFromPlaceholder(*this, IDC_ITEM_TEXT_PICTURE);
    // Scrolls by one text line, taken as the cell height less 1: a cell of 9 gives steps of 8. The
    // lower limit of 1 keeps the step from becoming 0 with a cell height of 1.
    m_viewText->m_nVStep = std::max(GetWizData()->getMessageFont().cellHeight() - 1, 1);
    m_viewText->setAutoSize(true, false);
    // The picture and the edit start hidden, which has to agree with m_bTextPanel: updateTextPanel
    // changes their visibility only when that state changes.
    m_viewText->hide();
    ShowDlgItem(this, IDC_ITEM_TEXT_EDIT, false);

    m_tip = CreateTipWindow(this, kTipWidth);
    // The combos need their rows before a record is shown, as a value can only select a row that
    // exists.
    fillCombos();
}

void CDlgItemEditor::fillCombos()
{
    FillItemHandsCombos(this, IDC_ITEM_HANDS, IDC_ITEM_PRIMARY);
    FillWeaponRangeCombo(this, IDC_ITEM_RANGE);
    FillItemKindCombo(this, IDC_ITEM_TYPE);
    // The controls filled here are bound for Wizardry VII alone, so Bane leaves their combos
    // empty.
    if (!IsBane()) {
        FillTextIdCombo(this, IDC_ITEM_TEXT_ID);
        FillInventoryActionCombo(this, IDC_ITEM_INVENTORY_ACTION);
        FillMonsterTypeCombo(this, IDC_ITEM_SLAYS, true);
    }
    FillItemUsageCombo(this, IDC_ITEM_INVOKE_POWER);
    auto* usage = item<QComboBox>(IDC_ITEM_SPECIAL_USAGE);
    usage->clear();
    AddComboString(usage, QStringLiteral("<N/A>"), 0);
    // The two arrays differ in length and so in type; turning both into spans gives the
    // conditional one common type to loop over.
    for (const int code : IsBane() ? std::span<const int>(kBaneUsages) : std::span<const int>(kW7Usages))
        AddComboString(usage, GetSpecialUsageName(code), code);
}

void CDlgItemEditor::onRecordLoaded()
{
    // Searches by record number, so the result is the same whatever has been edited in the working
    // copy.
    FillItemLootList(m_listLoot, m_nRecord);
    m_listLoot->fitColumns(0, true);
    fillGiftOfIncidents();
}

// Works backwards from the item in two passes. The first collects the scripts that give it, the
// second lists the incidents with such a script in a slot. If script 12 gives the item and
// incident 3 names 12 in slots 0 and 4, the list gets one row for incident 3.
void CDlgItemEditor::fillGiftOfIncidents()
{
    constexpr int kGiveItem = 9;
    m_listIncidents->deleteAllItems();
    CWizardryData* wiz = GetWizData();
    // The scripts with a "Give Item" command for this item, then the incidents that run one.
    const RecordField& commands = ScriptBlockLayout::commands;
    std::set<int> scripts;
    for (int s = 0; s < g_nScriptCount; ++s) {
        const uint8_t* script = wiz->getScriptBlock(s);
        // A script without a block is null and is passed over by the loop condition.
        for (int c = 0; script && c < commands.count; ++c) {
            // The number is compared only under the "Give Item" code, because the same number
            // under another command need not be an item.
            if (ReadField(script, commands.at(c, ScriptCommandLayout::code)) == kGiveItem &&
                ReadField(script, commands.at(c, ScriptCommandLayout::number)) == m_nRecord)
                scripts.insert(s);
        }
    }
    // With no giving script the incidents are not searched at all and the list stays empty.
    for (int i = 0; !scripts.empty() && i < g_nIncidentCount; ++i) {
        const uint8_t* incident = wiz->getIncidentRecord(i);
        for (int slot = 0; incident && slot < 20; ++slot) {
            if (scripts.contains(ReadField(incident, IncidentLayout::scriptSlots.at(slot)))) {
                const int row =
                    m_listIncidents->insertItem(m_listIncidents->getItemCount(), GetRecordLabel(i, kRecordIncident));
                // Kept for the double click, which opens the incident by this number.
                m_listIncidents->setItemData(row, i);
                // One matching slot is enough; going on would list the incident again for each
                // further match.
                break;
            }
        }
    }
    m_listIncidents->fitColumns(0, true);
}

// Brings the panel into line with the item and the "show text" button. It is called both by that
// button and by each kSpecialUsage refresh, so it has to be harmless when nothing has changed.
void CDlgItemEditor::updateTextPanel()
{
    // A refresh may come before setUpControls has made the viewer.
    if (!m_viewText)
        return;
    const uint8_t* item = m_record.data();
    // Bane is ruled out here because the usage code alone does not tell: 2 is among its special
    // usages too.
    const bool readable = IsReadable(item) && !IsBane();
    const auto* showText = this->item<QAbstractButton>(IDC_ITEM_SHOW_TEXT);
    const bool show = readable && showText->isChecked();
    // Done before the early return below, so that going from one readable item to another with the
    // panel open draws the new text without resizing the dialog.
    if (show) {
        const int text = ReadField(item, ItemLayout::parameter);
        SetDlgItemText(IDC_ITEM_TEXT_EDIT, GetWizData()->getTextBlockDisplay(text, 0));
        m_viewText->setBitmap(GetWizData()->renderTextBlock(text, 0));
    }
    if (show == m_bTextPanel)
        return;
    // The panel lies right of the dialog's width; the dialog grows by the
    // panel's width and the margin of the first combo. The picture fits its
    // width to the text drawn, so the edit below it, which keeps its own, may
    // be the wider. While the panel is out of sight its controls are hidden,
    // so that Tab does not reach them.
    const int panel = std::max(GetDlgItem(IDC_ITEM_TEXT_PICTURE)->width(), GetDlgItem(IDC_ITEM_TEXT_EDIT)->width());
    // With a picture 300 wide, an edit 320 wide and the combo at x 8, showing the panel widens the
    // dialog by 328.
    const int by = panel + GetDlgItem(IDC_ITEM_BY_INDEX)->x();
    setFixedSize(width() + (show ? by : -by), height());
    ShowDlgItem(this, IDC_ITEM_TEXT_PICTURE, show);
    ShowDlgItem(this, IDC_ITEM_TEXT_EDIT, show);
    // Remembered so that the next call resizes only on a real change; without it every refresh
    // would widen the dialog again.
    m_bTextPanel = show;
}

bool CDlgItemEditor::OnCommand(int id)
{
    // Has to come before the base class handles the command: an information button shows its tip
    // there, and hiding afterwards would remove it at once.
    hideTip();
    return CDlgFieldEditor::OnCommand(id);
}

// A press anywhere that reaches the dialog hides the tip. The icon editor opens only if the press
// lies on the picture, and the type fields are refilled only if it returns true, so the new
// drawing appears at once. The event goes on to the base class in either case.
void CDlgItemEditor::mousePressEvent(QMouseEvent* event)
{
    hideTip();
    // The icon is drawn from the item icon file: a click on it edits that icon there.
    if (m_picIcon && m_picIcon->geometry().contains(event->position().toPoint()) &&
        EditItemIcons(GetItemAppearance(m_record.data()), this))
        m_fields.refresh(kTypeFields);
    CDlgFieldEditor::mousePressEvent(event);
}

void CDlgItemEditor::showTip(int stringId, int buttonId)
{
    m_tip->setText(LoadResString(stringId));
    // The width is fixed before adjustSize, so that only the height follows the length of the
    // text.
    m_tip->setFixedWidth(kTipWidth);
    m_tip->adjustSize();
    const QWidget* button = GetDlgItem(buttonId);
    // The tip is placed in screen coordinates, 2 pixels right of the button and level with its
    // top.
    m_tip->move(button->mapToGlobal(QPoint(button->width() + 2, 0)));
    m_tip->show();
    // Starting a running timer begins its interval afresh.
    m_tipTimer.start();
}

// May be called at any time: stopping an idle timer does nothing, and the test covers commands and
// focus changes that come before setUpControls has made the tip.
void CDlgItemEditor::hideTip()
{
    m_tipTimer.stop();
    if (m_tip)
        m_tip->hide();
}
