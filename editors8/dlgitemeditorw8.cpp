/*
 * Edits one item record through a table of bindings that tie controls to fields of the working
 * copy m_record. ItemFields builds the table for the base class; a change in one row refills the
 * group it names, and the constructor hooks further work onto three of the groups. The description
 * lies outside the record: onRecordCopied fetches it and applyOwnChanges stores it when its flag
 * is set. setUpControls makes the lists and fills the combos the bindings select in, and
 * onRecordLoaded refills the two usage lists, whose rows open the editor of the place that uses
 * the item.
 */
#include "dlgitemeditorw8.h"

#include "gamedata/attacktexts.h"
#include "gamedata/codepage.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/mp3player.h"
#include "gamedata/records.h"
#include "gamedata/records8.h"
#include "gamedata/recordtext.h"
#include "gamedata/stiimage.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "npcscript.h"
#include "platform/combobox.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors8.h"
#include "ui/dialogfunctions.h"
#include "ui/dlgattackeffects.h"
#include "ui/dlgdieroll.h"
#include "ui/dlgitemattackmodes.h"
#include "ui/dlgitemresistances.h"
#include "ui/dlgmodifynumber.h"
#include "ui/dlgselectimage.h"
#include "ui/dlgselectspell.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "ui/itemcontrols.h"
#include "ui/launchers.h"
#include "ui/picturestatic.h"
#include "ui/whereused.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPixmap>
#include <algorithm>
#include <set>

namespace {

// The refresh groups of the fields: a change refills the group it names.
enum Group : int {
    kName = 1,
    kValues,         // price, weight, resistances, the Wizardry 7 id, the slot size
    kBonus,          // the signed values of the spins
    kTypeFields,     // what depends on the type
    kAppearance,     // the picture, its names and the model
    kIdentification, // the identification skill and spell
    kCharges,
    kAttackModes, // the attack modes and the throw flag
    // No row of ItemFields is in this group: the list is filled by the hook that the constructor
    // sets for it.
    kEffects,     // the attack effect list
    kModifiers,   // required and bonus attributes and skills
    kCombination, // the combining items and their skill
    kMissile,
    kSound,
};

constexpr int kBonusPercentType = 3; // its damage modifier is a bonus in tenths of a percent
constexpr int kThrownAttackMode = 4; // the attack mode that throws the item
// Stored in an index byte that names no skill or attribute. The comparison in HasIndex relies on
// the field being read as unsigned, as 255 and not as -1.
constexpr int kNoIndex = 255;
// Keeps a modifier inside a signed byte, which ends at 127, in both directions.
constexpr int kModifierLimit = 125;

const QColor kGreen(0, 0x78, 0);
const QColor kRed(0xC8, 0, 0);
const QColor kBlue(0, 0, 0xD2);
const QColor kMagenta(0xD2, 0, 0xD2);

int Type(const uint8_t* item)
{
    return ReadField(item, ItemLayout::type);
}

// Tests one bit of the mode mask: 0x12 has bit 4 set and gives true, 0x0F gives false. The check
// box for returning when thrown can be used only while this holds.
bool ThrowsItself(const uint8_t* item)
{
    return (ReadField(item, ItemLayout::attackModes) >> kThrownAttackMode) & 1;
}

QString NoneWhenEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("<none>") : text;
}

// A number shows green while it helps and red while it is 0 or hurts.
std::function<QColor(const uint8_t*)> ByNumber(BoundValue value)
{
    // The closure owns the bound value, so the colour rule can outlive this call. It needs just
    // the reading side; a value without a writer will do.
    return [value = std::move(value)](const uint8_t* item) { return value.read(item) > 0 ? kGreen : kRed; };
}

std::function<QColor(const uint8_t*)> Fixed(QColor colour)
{
    return [colour](const uint8_t*) { return colour; };
}

// One signed value with its sign, empty for 0, a spin within its limits and its colour.
void AddSignedSpin(std::vector<Binding>& rows, int editId, int spinId, const RecordField& field, int limit)
{
    // The text, its colour and the spin share one bound value, so they cannot drift onto different
    // fields. All spins made here refresh kBonus, so one step refills the texts of the others as
    // well, which costs little and changes nothing in them.
    const BoundValue value = BoundValue::Field(field);
    rows.push_back(
        Text(editId, [value](const uint8_t* item) { return FormatSignedValue(value.read(item), kNumberShowSign); })
            .in(kBonus)
            .coloured(ByNumber(value)));
    rows.push_back(Spin(spinId, value, -1, -limit, limit).refreshes(kBonus));
}

// A skill or attribute index with its value: the combo's entry 0 is "<none>"
// (index 255), entry k the index k - 1. The value is a signed byte, which an
// unsigned pair keeps at 0 and up.
struct ModifierPair {
    // The pair is copied into the closures of its rows, but index and value stay references. They
    // have to name descriptors that live as long as the dialog's bindings, as those of ItemLayout
    // do.
    int comboId, editId, spinId;
    const RecordField& index;
    const RecordField& value;
    // Chooses the lower limit, -125 or 0, and whether the text carries a sign.
    bool isSigned;
};

bool HasIndex(const uint8_t* item, const RecordField& index)
{
    return ReadField(item, index) != kNoIndex;
}

// Takes the low byte as signed, however wide the field is read: 0xFA, or 250, becomes -6, and 5
// stays 5. The text, the spin and ClampPair all read the value through here, so they agree on its
// sign.
int PairValue(const uint8_t* item, const ModifierPair& pair)
{
    return int8_t(ReadField(item, pair.value) & 0xFF);
}

// The value brought into the range the editor shows, written back into the copy.
void ClampPair(uint8_t* item, const ModifierPair& pair)
{
    // A stored 0xFA is -6: a signed pair keeps it, an unsigned pair turns it into 0. A stored 127
    // becomes 125 in both.
    WriteField(item, pair.value,
               std::clamp(PairValue(item, pair), pair.isSigned ? -kModifierLimit : 0, kModifierLimit));
}

// shown: while it fails, the combo shows "<none>" and the value nothing.
void AddModifierPair(
    std::vector<Binding>& rows, const ModifierPair& pair, int group, std::function<QColor(const uint8_t*)> colour,
    std::function<bool(const uint8_t*)> shown = [](const uint8_t*) { return true; })
{
    // The capture binds to the field descriptor itself and not to the parameter, so it stays valid
    // after this function returns. One test serves the combo, the text and the spin, so the three
    // agree on whether there is a value to show.
    const auto hasIndex = [&index = pair.index, shown](const uint8_t* item) {
        return shown(item) && HasIndex(item, index);
    };
    // A stored index of 4 selects entry 5, and choosing entry 5 stores 4 again. Choosing entry 0
    // stores 255 and leaves the value byte as it was; the text goes blank because hasIndex fails,
    // not because the value is 0.
    rows.push_back(ComboIndex(pair.comboId, BoundValue::Accessor(
                                                [&index = pair.index, hasIndex](const uint8_t* item) {
                                                    return hasIndex(item) ? ReadField(item, index) + 1 : 0;
                                                },
                                                [&index = pair.index](uint8_t* item, int entry) {
                                                    WriteField(item, index, entry == 0 ? kNoIndex : entry - 1);
                                                }))
                       .in(group));
    // A value of 0 is shown as 0 here, unlike in AddSignedSpin: with an index chosen, an empty
    // text would look like a missing pair.
    rows.push_back(Text(pair.editId,
                        [pair, hasIndex](const uint8_t* item) {
                            return hasIndex(item)
                                       ? FormatSignedValue(PairValue(item, pair),
                                                           kNumberShowZero | (pair.isSigned ? kNumberShowSign : 0))
                                       : QString();
                        })
                       .in(group)
                       .coloured(std::move(colour)));
    // The spin is tied to the same test as the text, so that no value is changed while it is
    // hidden.
    rows.push_back(Spin(pair.spinId,
                        BoundValue::Accessor([pair](const uint8_t* item) { return PairValue(item, pair); },
                                             [pair](uint8_t* item, int value) { WriteField(item, pair.value, value); }),
                        -1, pair.isSigned ? -kModifierLimit : 0, kModifierLimit)
                       .actsWhile(hasIndex)
                       .refreshes(group));
}

// Requirements are unsigned: their values run from 0 to 125. onRecordCopied walks the same table
// to clamp them, so a pair added here gets both its rows and its clamping.
const ModifierPair kRequirementPairs[] = {
    {IDC_W8ITEM_REQ_ATTRIBUTE1, IDC_W8ITEM_REQ_ATTRIBUTE1_VALUE, IDC_W8ITEM_SPIN_REQ_ATTRIBUTE1,
     ItemLayout::reqAttribute1, ItemLayout::reqAttribute1Value, false},
    {IDC_W8ITEM_REQ_ATTRIBUTE2, IDC_W8ITEM_REQ_ATTRIBUTE2_VALUE, IDC_W8ITEM_SPIN_REQ_ATTRIBUTE2,
     ItemLayout::reqAttribute2, ItemLayout::reqAttribute2Value, false},
    {IDC_W8ITEM_REQ_SKILL1, IDC_W8ITEM_REQ_SKILL1_VALUE, IDC_W8ITEM_SPIN_REQ_SKILL1, ItemLayout::reqSkill1,
     ItemLayout::reqSkill1Value, false},
    {IDC_W8ITEM_REQ_SKILL2, IDC_W8ITEM_REQ_SKILL2_VALUE, IDC_W8ITEM_SPIN_REQ_SKILL2, ItemLayout::reqSkill2,
     ItemLayout::reqSkill2Value, false},
};
// Bonuses may also be penalties, so these run from -125 to 125. ItemFields keeps references to the
// elements in its colour rules, which is why the table must have static lifetime.
const ModifierPair kBonusPairs[] = {
    {IDC_W8ITEM_BONUS_ATTRIBUTE, IDC_W8ITEM_BONUS_ATTRIBUTE_VALUE, IDC_W8ITEM_SPIN_BONUS_ATTRIBUTE,
     ItemLayout::bonusAttribute, ItemLayout::bonusAttributeValue, true},
    {IDC_W8ITEM_BONUS_SKILL, IDC_W8ITEM_BONUS_SKILL_VALUE, IDC_W8ITEM_SPIN_BONUS_SKILL, ItemLayout::bonusSkill,
     ItemLayout::bonusSkillValue, true},
};
// Stands apart from the other pairs because it is shown only while the item has a combination, and
// it is refilled together with the two combining items.
const ModifierPair kCombinationPair{IDC_W8ITEM_COMBINE_SKILL,      IDC_W8ITEM_COMBINE_SKILL_VALUE,
                                    IDC_W8ITEM_SPIN_COMBINE_SKILL, ItemLayout::combineSkill,
                                    ItemLayout::combineSkillValue, false};

// Type 3 keeps a damage bonus in tenths of a percent, changed as a percentage;
// the other types a die roll.
bool ChangeDamage(QWidget* parent, uint8_t* item)
{
    // The dice dialog is given the item itself and the three fields to work on, so nothing is
    // copied back here; the result just tells whether OK was chosen.
    if (Type(item) != kBonusPercentType) {
        CDlgDieRoll dialog(parent);
        dialog.setDiceFields(item, ItemLayout::damageModifier, ItemLayout::damageRolls, ItemLayout::damageDice);
        return dialog.DoModal() == IDOK;
    }
    CDlgModifyNumber dialog(parent);
    // The dialog works on ten times the stored number: a stored 5 is offered as 50, and the upper
    // limit of 1000 stands for a stored 100.
    dialog.setValue(ReadField(item, ItemLayout::damageModifier) * 10, 0, 1000);
    if (dialog.DoModal() != IDOK)
        return false;
    // The division drops the last digit: 57 is stored as 5 and comes back as 50. The roll and dice
    // fields are left alone for this type.
    WriteField(item, ItemLayout::damageModifier, dialog.value() / 10);
    return true;
}

QString ChargesLabel(const uint8_t* item)
{
    // FormatItemCharges gives two texts in one call, the charges as its result and their label
    // through the pointer. This row wants the label, so the result is dropped; the row for the
    // charges passes nullptr instead.
    QString label;
    FormatItemCharges(item, &label);
    return label;
}

// The model names of the loaded data, in the sorted order of the combo; the
// combo's item data is the position here.
std::vector<QString> ModelNames()
{
    // The set is ordered, so repeated calls give the same positions as long as the loaded names
    // stay the same. fillCombos and ModelName both count on that: names added later would shift
    // the positions held in a filled combo.
    const std::set<QString>& models = GetWizData()->m_setItemModels;
    return {models.begin(), models.end()};
}

BoundValue ModelName()
{
    return BoundValue::Accessor(
        [](const uint8_t* item) {
            // A model that is not among the loaded names gives -1, which is no entry's item data.
            const std::vector<QString> names = ModelNames();
            const auto found = std::ranges::find(names, GetItemModelNameW8(item));
            return found == names.end() ? -1 : int(found - names.begin());
        },
        [](uint8_t* item, int n) {
            // A position outside the list, such as -1 for no selection, leaves the record's model
            // as it is.
            const std::vector<QString> names = ModelNames();
            if (n < 0 || size_t(n) >= names.size())
                return;
            // A name longer than the field is cut, so that its terminator stays inside.
            const RecordField& model = ItemLayout::modelName;
            const QByteArray name = StringToAnsi(names[size_t(n)]).left(model.length - 1);
            uint8_t* field = item + model.offset;
            // The whole field is cleared first, so nothing of a longer old name stays behind a
            // shorter new one, and the zero after the copied bytes ends the text. In a field of 16
            // bytes, at most 15 are taken by the name.
            std::fill(field, field + model.length, uint8_t(0));
            std::copy(name.begin(), name.end(), field);
        });
}

// The record picker on a kind, "&None" giving -1.
std::function<std::optional<int>(QWidget*, int)> PickRecord(int kind)
{
    // An empty result means that nothing was chosen, which has to differ from -1, the choice of no
    // record. index starts at the current record and comes back holding the selection.
    return [kind](QWidget* parent, int current) -> std::optional<int> {
        int index = current;
        if (!SelectRecord(parent, kind, true, index))
            return std::nullopt;
        return index;
    };
}

// The item's picture is the name of a picture, kept in the icon name field.
bool ChangePicture(QWidget* parent, uint8_t* item)
{
    CDlgSelectImage dialog(parent);
    dialog.setImageList(&GetWizData()->getItemGlyphs(1), GetItemAppearance(item), false);
    if (dialog.DoModal() != IDOK)
        return false;
    // The dialog gives a picture number while the record keeps a name, so the number is translated
    // before it is written. The field's length goes along to bound the write into the record.
    WideToAnsi(reinterpret_cast<char*>(item + ItemLayout::iconName.offset), ItemLayout::iconName.length,
               GetWizData()->getItemPictureName(dialog.getCurrent()));
    return true;
}

// The level is offered only while the item holds a spell.
bool ChangeSpell(QWidget* parent, uint8_t* item)
{
    CDlgSelectSpell dialog(parent);
    // -1 in place of a level tells the dialog that there is none to offer.
    dialog.setSpell(ReadField(item, ItemLayout::spell),
                    HasItemSpell(item) ? ReadField(item, ItemLayout::spellLevel) : -1);
    if (dialog.DoModal() != IDOK)
        return false;
    // Spell and level are written together, and only after OK, so a cancelled dialog leaves the
    // old pair intact.
    WriteField(item, ItemLayout::spell, dialog.getSpell());
    WriteField(item, ItemLayout::spellLevel, dialog.getLevel());
    return true;
}

bool ChooseSound(QWidget* parent, uint8_t* item)
{
    // The name goes straight into the record's field, with the field's length as the limit.
    // Results other than 1 count as no change, so kSound is not refreshed for them.
    return SelectRecordName(parent, reinterpret_cast<char*>(item + ItemLayout::usageSound.offset),
                            ItemLayout::usageSound.length, kRecordSpellSound, true) == 1;
}

// Builds the whole table once, as an argument to the base class constructor. The rows must
// therefore not touch the dialog: they get the item, and a parent where they open a window, as
// parameters. What needs the dialog itself is added in the constructor's body.
std::vector<Binding> ItemFields()
{
    using V = BoundValue;
    const auto flag = [](int bit) { return V::Bits(ItemLayout::flags, bit); };
    // True while the always identified flag is clear; the identification skill, its spin and the
    // spell can be used then. The check box shows the same bit inverted, so ticking it clears the
    // flag.
    const auto notIdentified = [](const uint8_t* item) { return !HasItemFlag(item, kItemFlagAlwaysIdentified); };
    // The item type decides what can be used: the two hand combos need a weapon, the armour weight
    // needs armour. Those rows are in kTypeFields so that their state is brought up to date with
    // the type.
    const auto weapon = [](const uint8_t* item) { return IsItemWeaponType(Type(item)); };
    const auto armour = [](const uint8_t* item) { return IsItemArmorType(Type(item)); };
    // Governs both combining items and the skill pair, so the three show nothing while the item
    // has no combination.
    const auto combined = [](const uint8_t* item) { return HasItemCombinationW8(item); };
    // A row whose text or state depends on another field belongs in the group which that field's
    // row refreshes. The identification rows, for example, follow their check box through
    // kIdentification. A new row outside the right group would keep showing the old state until
    // the record is loaded again.
    std::vector<Binding> rows{
        Text(IDC_W8ITEM_NAME, [](const uint8_t* item) { return ReadRecordName(item, kRecordItem); }).in(kName),
        RecordDialog(IDC_W8ITEM_RENAME,
                     [](QWidget* parent, uint8_t* item) {
                         return EditRecordName(parent, item, g_nItemNameLength, NameEditMode::Text, {}) == 1;
                     })
            .refreshes(kName),

        ComboIndex(IDC_W8ITEM_TYPE, V::Field(ItemLayout::type)).in(kTypeFields),
        ComboIndex(IDC_W8ITEM_ARMOR_WEIGHT, V::Field(ItemLayout::armorWeight)).in(kTypeFields).enabledWhile(armour),
        ComboData(IDC_W8ITEM_ARMOR_MATTER, V::Field(ItemLayout::armorMatter)).in(kTypeFields),
        ComboData(IDC_W8ITEM_WEAPON_MATTER, V::Field(ItemLayout::weaponMatter)).in(kTypeFields),
        Text(IDC_W8ITEM_DAMAGE, FormatItemDamage).in(kTypeFields),
        RecordDialog(IDC_W8ITEM_CHANGE_DAMAGE, ChangeDamage).refreshes(kTypeFields),
        ComboIndex(IDC_W8ITEM_HANDS, flag(kItemFlagTwoHanded)).in(kTypeFields).enabledWhile(weapon),
        ComboIndex(IDC_W8ITEM_PRIMARY, flag(kItemFlagPrimarySecondary)).in(kTypeFields).enabledWhile(weapon),

        // The appearance is the low byte of a 16-bit field; the high byte stays.
        Text(IDC_W8ITEM_APPEARANCE,
             [](const uint8_t* item) { return QString::number(V::Bits(ItemLayout::appearance, 0, 8).read(item)); })
            .in(kAppearance),
        Spin(IDC_W8ITEM_SPIN_APPEARANCE, V::Bits(ItemLayout::appearance, 0, 8), -1, 0, 144).refreshes(kAppearance),
        Text(IDC_W8ITEM_UNIDENTIFIED_NAME,
             [](const uint8_t* item) {
                 // The name is looked up by the low byte alone, the same part that the spin
                 // changes, so both rows sit in kAppearance and move together.
                 return GetTextHelper()->getUnidentifiedName(V::Bits(ItemLayout::appearance, 0, 8).read(item));
             })
            .in(kAppearance),
        RecordDialog(IDC_W8ITEM_CHANGE_IMAGE, ChangePicture).refreshes(kAppearance),
        ComboData(IDC_W8ITEM_MODEL_NAME, ModelName()).in(kAppearance).refreshes(kAppearance),

        Check(IDC_W8ITEM_NEED_TO_ASSAY, flag(kItemFlagAlwaysIdentified)).inverted().refreshes(kIdentification),
        Text(IDC_W8ITEM_IDENTIFY_SKILL, FormatItemIdentifySkill).in(kIdentification).enabledWhile(notIdentified),
        Spin(IDC_W8ITEM_SPIN_IDENTIFY, V::Field(ItemLayout::identifyComplexity), -1, 0, 20)
            .in(kIdentification)
            .refreshes(kIdentification)
            .enabledWhile(notIdentified),
        Text(IDC_W8ITEM_IDENTIFY_SPELL, FormatItemIdentifySpell).in(kIdentification).enabledWhile(notIdentified),
        Check(IDC_W8ITEM_CRITICAL, flag(kItemFlagCritical)),
        Check(IDC_W8ITEM_PERSISTS_IN_NPC, flag(kItemFlagPersistsInNpc)),
        Check(IDC_W8ITEM_CURSED, V::Field(ItemLayout::cursed)),

        Text(IDC_W8ITEM_W7_SOURCE_ID,
             [](const uint8_t* item) { return QString::number(ReadField(item, ItemLayout::w7SourceId)); })
            .in(kValues),
        ModifyNumber(IDC_W8ITEM_CHANGE_W7_SOURCE_ID, V::Field(ItemLayout::w7SourceId), -1, 599).refreshes(kValues),
        Text(IDC_W8ITEM_PRICE, [](const uint8_t* item) { return FormatItemPrice(item, false); }).in(kValues),
        ModifyNumber(IDC_W8ITEM_CHANGE_PRICE, V::Field(ItemLayout::price), 0, 4000000).refreshes(kValues),
        Text(IDC_W8ITEM_WEIGHT, [](const uint8_t* item) { return FormatItemWeight(item, false); }).in(kValues),
        ModifyNumber(IDC_W8ITEM_CHANGE_WEIGHT, V::Field(ItemLayout::weight), 0, 2000).refreshes(kValues),
        Text(IDC_W8ITEM_MAX_PER_SLOT,
             [](const uint8_t* item) { return FormatByteValue(item, ItemLayout::maxPerSlot.offset, 0); })
            .in(kValues),
        ModifyNumber(IDC_W8ITEM_CHANGE_MAX_PER_SLOT, V::Field(ItemLayout::maxPerSlot), 0, 250).refreshes(kValues),
        Text(IDC_W8ITEM_RESISTANCES, FormatItemResistances).in(kValues).coloured(Fixed(kMagenta)),
        RecordDialog(IDC_W8ITEM_CHANGE_RESISTANCES, ModifyItemResistances).refreshes(kValues),

        Text(IDC_W8ITEM_MISSILE,
             [](const uint8_t* item) {
                 return NoneWhenEmpty(GetTextHelper()->getMissileName(ReadField(item, ItemLayout::missile)));
             })
            .in(kMissile),
        Picker(IDC_W8ITEM_CHOOSE_MISSILE, V::Field(ItemLayout::missile), PickRecord(kRecordMissile))
            .refreshes(kMissile),
        Text(IDC_W8ITEM_USAGE_SOUND,
             [](const uint8_t* item) { return NoneWhenEmpty(ReadText(item, ItemLayout::usageSound)); })
            .in(kSound),
        RecordDialog(IDC_W8ITEM_CHOOSE_SOUND, ChooseSound).refreshes(kSound),
        ComboData(IDC_W8ITEM_USAGE_SKILL, V::Bits(ItemLayout::usageSkill, 0, 8)),

        Text(IDC_W8ITEM_ATTACK_MODES, FormatItemAttackModes).in(kAttackModes),
        RecordDialog(IDC_W8ITEM_CHANGE_ATTACK_MODES, ModifyItemAttackModes).refreshes(kAttackModes),
        Check(IDC_W8ITEM_RETURNS_WHEN_THROWN, flag(kItemFlagReturnsWhenThrown))
            .in(kAttackModes)
            .enabledWhile(ThrowsItself),
        RecordDialog(IDC_W8ITEM_CHANGE_EFFECTS,
                     [](QWidget* parent, uint8_t* item) { return ModifyAttackEffects(parent, item, kEffectOwnerItem); })
            .refreshes(kEffects),
        ComboIndex(IDC_W8ITEM_RANGE, V::Field(ItemLayout::range)),
        ComboData(IDC_W8ITEM_SLAYS, V::Field(ItemLayout::slays)),

        Text(IDC_W8ITEM_SPELL, [](const uint8_t* item) { return FormatItemSpell(item, false); })
            .in(kCharges)
            .coloured(Fixed(kBlue)),
        RecordDialog(IDC_W8ITEM_CHANGE_SPELL, ChangeSpell).refreshes(kCharges),
        ComboIndex(IDC_W8ITEM_SPELL_USAGE_TYPE, V::Field(ItemLayout::spellUsageType)),
        ComboIndex(IDC_W8ITEM_CHARGE_TYPE, V::Field(ItemLayout::chargeType)),
        Text(IDC_W8ITEM_CHARGES, [](const uint8_t* item) { return FormatItemCharges(item, nullptr); }).in(kCharges),
        Text(IDC_W8ITEM_CHARGES_LABEL, ChargesLabel).in(kCharges),
        DieRoll(IDC_W8ITEM_CHANGE_CHARGES, ItemLayout::chargesModifier, ItemLayout::chargesRolls,
                ItemLayout::chargesDice)
            .refreshes(kCharges),

        CheckList(IDC_W8ITEM_RACES, V::Field(ItemLayout::raceMask)),
        CheckList(IDC_W8ITEM_PROFESSIONS, V::Field(ItemLayout::professionMask)),
        Check(IDC_W8ITEM_MALE, V::Bits(ItemLayout::genderMask, 0)),
        Check(IDC_W8ITEM_FEMALE, V::Bits(ItemLayout::genderMask, 1)),

        Text(IDC_W8ITEM_COMBINE_ITEM1,
             [combined](const uint8_t* item) {
                 // Without a combination the stored index is not looked up, so a leftover number
                 // does not appear as an item's name. Choosing either item refills the whole
                 // group, since it may create or end the combination.
                 return combined(item) ? GetRecordLabel(ReadField(item, ItemLayout::combineItem1), kRecordItem)
                                       : QString();
             })
            .in(kCombination),
        Picker(IDC_W8ITEM_CHOOSE_COMBINE_ITEM1, V::Field(ItemLayout::combineItem1), PickRecord(kRecordItem))
            .refreshes(kCombination),
        Text(IDC_W8ITEM_COMBINE_ITEM2,
             [combined](const uint8_t* item) {
                 return combined(item) ? GetRecordLabel(ReadField(item, ItemLayout::combineItem2), kRecordItem)
                                       : QString();
             })
            .in(kCombination),
        Picker(IDC_W8ITEM_CHOOSE_COMBINE_ITEM2, V::Field(ItemLayout::combineItem2), PickRecord(kRecordItem))
            .refreshes(kCombination),
    };
    // The last argument limits the spin in both directions: 10 allows -10 to 10, and the armour
    // class reaches from -20 to 20.
    AddSignedSpin(rows, IDC_W8ITEM_INITIATIVE, IDC_W8ITEM_SPIN_INITIATIVE, ItemLayout::initiative, 10);
    AddSignedSpin(rows, IDC_W8ITEM_TO_HIT, IDC_W8ITEM_SPIN_TO_HIT, ItemLayout::toHit, 10);
    AddSignedSpin(rows, IDC_W8ITEM_BONUS_SWINGS, IDC_W8ITEM_SPIN_BONUS_SWINGS, ItemLayout::bonusSwings, 5);
    AddSignedSpin(rows, IDC_W8ITEM_AC, IDC_W8ITEM_SPIN_AC, ItemLayout::armorClass, 20);
    AddSignedSpin(rows, IDC_W8ITEM_REGEN_HP, IDC_W8ITEM_SPIN_REGEN_HP, ItemLayout::regenHp, 5);
    AddSignedSpin(rows, IDC_W8ITEM_REGEN_STAMINA, IDC_W8ITEM_SPIN_REGEN_STAMINA, ItemLayout::regenStamina, 5);
    AddSignedSpin(rows, IDC_W8ITEM_REGEN_MP, IDC_W8ITEM_SPIN_REGEN_MP, ItemLayout::regenMp, 5);
    for (const ModifierPair& pair : kRequirementPairs)
        AddModifierPair(rows, pair, kModifiers, Fixed(kBlue));
    // The colour rule captures the pair by reference, which refers to the element of the static
    // table and so stays valid after the loop. It has no writer because ByNumber only reads. A
    // penalty of -5 shows red, a bonus of 5 green.
    for (const ModifierPair& pair : kBonusPairs)
        AddModifierPair(
            rows, pair, kModifiers,
            ByNumber(BoundValue::Accessor([&pair](const uint8_t* item) { return PairValue(item, pair); }, {})));
    // The empty function gives the value no colour rule. The last argument hides index and value
    // alike while the item has no combination.
    AddModifierPair(rows, kCombinationPair, kCombination, {}, combined);
    return rows;
}

// The fixed icons beside the groups: a picture of the game, recoloured for
// stamina (green to red) and MP (red and blue exchanged).
struct Decoration {
    int id;
    const char* picture;
    // 0 is used for the stamina icon and 1 for the MP icon; a negative number skips the
    // recolouring.
    int recolour; // -1 none
    // Selects the background the picture is drawn on: a greyish blue for these, black for the
    // others.
    bool travellingSpell;
};
// Three rows share one picture and differ in their recolouring alone, which tells HP, stamina and
// MP apart.
constexpr Decoration kDecorations[] = {
    {IDC_W8ITEM_DECORATION_HP, "icons\\conditions\\drained.sti", -1, false},
    {IDC_W8ITEM_DECORATION_STAMINA, "icons\\conditions\\drained.sti", 0, false},
    {IDC_W8ITEM_DECORATION_MP, "icons\\conditions\\drained.sti", 1, false},
    {IDC_W8ITEM_DECORATION_AC, "icons\\travelingspells\\armor_plate.sti", -1, true},
    {IDC_W8ITEM_DECORATION_RESISTANCES, "icons\\travelingspells\\magic_screen.sti", -1, true},
    {IDC_W8ITEM_DECORATION_ATTACK, "icons\\travelingspells\\enchanted_blade.sti", -1, true},
    {IDC_W8ITEM_DECORATION_SPELL, "icons\\travelingspells\\light.sti", -1, true},
    {IDC_W8ITEM_DECORATION_IDENTIFY, "icons\\conditions\\missing.sti", -1, false},
    {IDC_W8ITEM_DECORATION_CURSED, "icons\\conditions\\hexed.sti", -1, false},
};
constexpr int kDecorationSize = 15;

// The usage lists' item data: a location is -1 - its level; an NPC trader
// ~its index, an RPC -10001 - its number.
constexpr int kRpcRows = -10000;

} // namespace

// The base class gets the bindings first; the body then adds what they cannot express: hooks that
// need the dialog, buttons that open other windows, and the search, swap and duplicate commands.
// Handlers read m_record and m_nRecord when they run, so they act on the item shown at that
// moment.
CDlgItemEditorW8::CDlgItemEditorW8(QWidget* parent)
    : CDlgFieldEditor(DialogResource(IDD_ITEM_EDITOR_W8), parent, kRecordItem, kItemEditorControls, ItemFields())
{
    const std::vector<QImage>& icons = GetUserHelper()->getW8RecordImageList();
    constexpr int kItemIcon = 2;
    // With fewer than three icons loaded, the dialog keeps its default icon instead of reading
    // past the end.
    if (icons.size() > kItemIcon)
        m_hSmallIcon = QIcon(QPixmap::fromImage(icons[kItemIcon]));
    // A refill of the type fields also swaps the matter combos and refills the charges. kCharges
    // has no hook of its own here, so the chain ends there; a hook on it that refreshed
    // kTypeFields would run in a circle.
    m_fields.onRefresh(kTypeFields, [this] {
        showTypeControls();
        m_fields.refresh(kCharges);
    });
    m_fields.onRefresh(kAppearance, [this] { showAppearance(); });
    // The effects fill a list of several rows, which no single binding covers, so the list is
    // rebuilt from the working copy whenever the group is refreshed.
    m_fields.onRefresh(kEffects, [this] {
        FillAttackEffectList(m_record.data(), item<QListWidget>(IDC_W8ITEM_EFFECTS), kEffectOwnerItem);
    });

    bindNameSearch(IDC_W8ITEM_NAME_MASK, IDC_W8ITEM_FIND, IDC_W8ITEM_FIND_NEXT, IDC_W8ITEM_FIND_PREV, 38);
    bindSwap(IDC_W8ITEM_SWAP, true, SwapItemRecords);
    onEditChange(IDC_W8ITEM_DESCRIPTION, [this] {
        // Text put in by the program while a record is being loaded is no edit by the user;
        // without this test, moving to another item could mark it as modified.
        if (!m_bLoaded)
            return;
        m_bDescriptionChanged = true;
        setModified(true);
    });
    // Takes the missile from the working copy, so a missile just picked opens even before the item
    // is applied.
    onCommand(IDC_W8ITEM_OPEN_MISSILE,
              [this] { OpenMissileEditor(ReadField(m_record.data(), ItemLayout::missile), this); });
    onCommand(IDC_W8ITEM_PLAY_SOUND, [this] {
        // The field holds the bare name: "boom" is played as spells\sounds\boom.wav. An item
        // without a sound does nothing here.
        const QString sound = ReadText(m_record.data(), ItemLayout::usageSound);
        if (!sound.isEmpty())
            PlayW8Sound(QStringLiteral("spells\\sounds\\") + sound + QStringLiteral(".wav"),
                        QStringLiteral("\\data\\data.slf"));
    });
    // Every item has its description, a new one too.
    bindDuplicate(IDC_W8ITEM_CREATE, QStringLiteral("Select an Item to duplicate its properties"), IDC_W8ITEM_RENAME,
                  [](int) { PadItemDescriptions(g_nItemCount); });
    bindRecreate(IDC_W8ITEM_RECREATE, m_record);
    // Searches for the current item; the button after it passes -1 in place of an item number to
    // cover them all.
    onCommand(IDC_W8ITEM_ITEM_IN_NPC_SCRIPTS, [this] { SearchAllNpcScripts(m_nRecord, kRecordItem, this); });
    onCommand(IDC_W8ITEM_ALL_ITEMS_NPC_SCRIPTS, [this] { SearchAllNpcScripts(-1, kRecordItem, this); });
    onDblClk(IDC_W8ITEM_LOOT_USAGE, [this](int row) { openLootUsage(row); });
    onDblClk(IDC_W8ITEM_OTHER_USAGE, [this](int row) { openOtherUsage(row); });
}

CDlgItemEditorW8::~CDlgItemEditorW8() = default;

// Creates the custom controls before anything is put into them: the usage lists must exist before
// they get their icons. The combos are filled here as well, since a binding can select only an
// entry that is already in its list.
void CDlgItemEditorW8::setUpControls()
{
    for (const int button : {IDC_W8ITEM_CHOOSE_MISSILE, IDC_W8ITEM_CHOOSE_SOUND, IDC_W8ITEM_CHANGE_SPELL,
                             IDC_W8ITEM_CHOOSE_COMBINE_ITEM1, IDC_W8ITEM_CHOOSE_COMBINE_ITEM2})
        item<QAbstractButton>(button)->setIcon(ButtonImageIcon(kButtonMagnifier));
    for (const int button : {IDC_W8ITEM_SWAP, IDC_W8ITEM_CHANGE_W7_SOURCE_ID, IDC_W8ITEM_CHANGE_PRICE,
                             IDC_W8ITEM_CHANGE_WEIGHT, IDC_W8ITEM_CHANGE_ATTACK_MODES, IDC_W8ITEM_CHANGE_DAMAGE,
                             IDC_W8ITEM_CHANGE_RESISTANCES, IDC_W8ITEM_CHANGE_CHARGES, IDC_W8ITEM_CHANGE_MAX_PER_SLOT})
        item<QAbstractButton>(button)->setIcon(ButtonImageIcon(kButtonPencil));
    item<QAbstractButton>(IDC_W8ITEM_OPEN_MISSILE)->setIcon(ButtonImageIcon(kButtonOpen));
    item<QAbstractButton>(IDC_W8ITEM_PLAY_SOUND)
        ->setIcon(QIcon(QPixmap::fromImage(GetUserHelper()->getSpeakerBitmap())));
    SetDlgItemText(IDC_W8ITEM_CURSED, GetTextHelper()->getCursedText());

    m_picIcon = CreateItemPicture(*this, IDC_W8ITEM_ICON);
    m_listRaces = CreateItemRaceList(*this, IDC_W8ITEM_RACES);
    m_listProfessions = CreateItemProfessionList(*this, IDC_W8ITEM_PROFESSIONS);
    m_listLootUsage = CreateListCtrl(*this, IDC_W8ITEM_LOOT_USAGE, false);
    m_listOtherUsage = CreateListCtrl(*this, IDC_W8ITEM_OTHER_USAGE, false);
    // Both lists draw on the same shared icons of the record kinds, since their rows lead to
    // different kinds of records.
    for (CExtListCtrl* list : {m_listLootUsage, m_listOtherUsage})
        list->setImageList(&GetUserHelper()->getW8RecordImageList());
    setUpDecorations();
    fillCombos();
}

void CDlgItemEditorW8::setUpDecorations()
{
    for (const Decoration& decoration : kDecorations) {
        const QRgb background = decoration.travellingSpell ? qRgb(0x60, 0x60, 0x80) : qRgb(0, 0, 0);
        // The picture is requested at the final size, 15 by 15, so it needs no scaling afterwards.
        QImage picture = pichelperGetStiBitmap(QString::fromLatin1(decoration.picture), 0, false, background,
                                               kDecorationSize, kDecorationSize);
        // A picture that could not be loaded is null and is not recoloured. Its control is still
        // created, with nothing to show.
        if (decoration.recolour >= 0 && !picture.isNull())
            pichelperRecolorBitmap(picture, decoration.recolour, picture.rect(), qRgb(0, 0, 0));
        auto* shown = new CPictureStatic;
        shown->createFromPlaceholder(*this, decoration.id, true, false);
        shown->setBitmap(picture);
    }
}

void CDlgItemEditorW8::fillCombos()
{
    FillItemHandsCombos(this, IDC_W8ITEM_HANDS, IDC_W8ITEM_PRIMARY);
    FillItemKindCombo(this, IDC_W8ITEM_TYPE);
    FillArmorWeightClassCombo(this, IDC_W8ITEM_ARMOR_WEIGHT);
    FillArmorMatterCombo(this, IDC_W8ITEM_ARMOR_MATTER);
    FillWeaponMatterCombo(this, IDC_W8ITEM_WEAPON_MATTER);
    FillWeaponRangeCombo(this, IDC_W8ITEM_RANGE);
    FillMonsterTypeCombo(this, IDC_W8ITEM_SLAYS, true);
    for (const int id : {IDC_W8ITEM_REQ_ATTRIBUTE1, IDC_W8ITEM_REQ_ATTRIBUTE2, IDC_W8ITEM_BONUS_ATTRIBUTE})
        FillAttributeCombo(this, id, false, true);
    for (const int id : {IDC_W8ITEM_REQ_SKILL1, IDC_W8ITEM_REQ_SKILL2, IDC_W8ITEM_BONUS_SKILL, IDC_W8ITEM_COMBINE_SKILL,
                         IDC_W8ITEM_USAGE_SKILL})
        FillSkillCombo(this, id, true);
    QStringList charges;
    // The combo is bound by position, so the entry number is the stored charge type and the names
    // must be added in order.
    for (int type = 0; type < 5; ++type)
        charges << GetChargeTypeName(type);
    FillComboTexts(this, IDC_W8ITEM_CHARGE_TYPE, charges);
    const auto typeName = [](int n) { return GetTextHelper()->getItemTypeName(n); };
    FillComboTexts(this, IDC_W8ITEM_SPELL_USAGE_TYPE,
                   {QStringLiteral("<none>"), QStringLiteral("Item"), typeName(20), typeName(19), typeName(21),
                    typeName(22) + '/' + typeName(16), typeName(13), typeName(17) + '/' + typeName(18), typeName(14),
                    typeName(15)});
    auto* models = item<QComboBox>(IDC_W8ITEM_MODEL_NAME);
    models->clear();
    const std::vector<QString> names = ModelNames();
    // The item data is the position in ModelNames, which ModelName turns back into a name when the
    // choice is written.
    for (size_t n = 0; n < names.size(); ++n)
        AddComboString(models, names[n], int(n));
}

void CDlgItemEditorW8::onRecordCopied()
{
    // Setting the text may run the edit handler, so the changed flag is cleared after it and not
    // before. A description would otherwise count as edited as soon as it is shown.
    SetDlgItemText(IDC_W8ITEM_DESCRIPTION, GetTextHelper()->getItemDescription(m_nRecord));
    m_bDescriptionChanged = false;
    // Values outside the spins' ranges are corrected in the working copy before the user changes
    // them. The loops cover the same tables as ItemFields, and the combination pair follows by
    // itself.
    for (const ModifierPair& pair : kRequirementPairs)
        ClampPair(m_record.data(), pair);
    for (const ModifierPair& pair : kBonusPairs)
        ClampPair(m_record.data(), pair);
    ClampPair(m_record.data(), kCombinationPair);
}

// The usage lists depend on the item's number and not on its fields, so they are refilled when a
// record is loaded and not after an edit.
void CDlgItemEditorW8::onRecordLoaded()
{
    fillUsageLists();
}

bool CDlgItemEditorW8::applyOwnChanges()
{
    // m_nRecord must still be the item whose text is in the edit when this runs, or the
    // description would go to another item. Clearing the flag keeps an unchanged text from being
    // stored again; the result is true because nothing here can refuse the change.
    if (m_bDescriptionChanged) {
        StoreItemDescription(GetDlgItemText(IDC_W8ITEM_DESCRIPTION), m_nRecord);
        m_bDescriptionChanged = false;
    }
    return true;
}

void CDlgItemEditorW8::showTypeControls()
{
    // One of the two matter combos is shown at a time. The choice is armour or not, so a type that
    // is neither armour nor weapon gets the weapon matter as well. The hidden field keeps its
    // value in the record.
    const bool armour = IsItemArmorType(Type(m_record.data()));
    ShowDlgItem(this, IDC_W8ITEM_ARMOR_MATTER, armour);
    ShowDlgItem(this, IDC_W8ITEM_ARMOR_MATTER_LABEL, armour);
    EnableDlgItem(this, IDC_W8ITEM_ARMOR_MATTER, armour);
    ShowDlgItem(this, IDC_W8ITEM_WEAPON_MATTER, !armour);
    ShowDlgItem(this, IDC_W8ITEM_WEAPON_MATTER_LABEL, !armour);
    EnableDlgItem(this, IDC_W8ITEM_WEAPON_MATTER, !armour);
}

void CDlgItemEditorW8::showAppearance()
{
    // A refresh without the picture control is skipped, as the pointer would be null then.
    if (m_picIcon)
        m_picIcon->setIcon(GetWizData()->getItemGlyphIcon(1, GetItemAppearance(m_record.data())));
}

void CDlgItemEditorW8::fillUsageLists()
{
    // Loot rows come first and location rows are added to the same list; the sign of their item
    // data tells them apart later. The columns are fitted last, when the texts of both kinds are
    // in.
    FillItemLootList(m_listLootUsage, m_nRecord);
    AddItemLocationRows(m_listLootUsage, m_nRecord);
    m_listLootUsage->fitColumns(0, true);
    FillItemUsageList(m_listOtherUsage, m_nRecord);
    m_listOtherUsage->fitColumns(0, true);
}

void CDlgItemEditorW8::openLootUsage(int row)
{
    // A negative row stands for no row, which has no item data to read.
    if (row < 0)
        return;
    // A value of 0 or more is a loot number. Below that it is a location: -1 opens level 0 and -4
    // opens level 3. Starting at -1 keeps level 0 apart from loot 0.
    const int place = m_listLootUsage->getItemData(row);
    if (place >= 0)
        OpenLootEditor(place, this, m_nRecord);
    else
        OpenLocationEditor(-1 - place, this, 0, m_nRecord, 0);
}

void CDlgItemEditorW8::openOtherUsage(int row)
{
    if (row < 0)
        return;
    // Three ranges share one number: 12 is monster 12, -4 is NPC ~(-4) = 3, and -10006 is RPC
    // 10006 - 10001 = 5. The border holds while NPC indices stay below 10000: index 9999 gives
    // -10000, which is not below kRpcRows, but 10000 would be taken for RPC 0. The RPC test must
    // come before the NPC branch, which takes whatever is left. The wider type keeps the negation
    // from overflowing at the smallest int.
    const int place = m_listOtherUsage->getItemData(row);
    if (place >= 0)
        OpenMonsterEditor(place, this, m_nRecord, 0);
    else if (place < kRpcRows)
        OpenNpcEditor(int(-qint64(place) - 10001), this, 1, m_nRecord);
    else
        OpenNpcEditor(~place, this, 2, m_nRecord);
}
