/*
 * Edits one loot record in the working copy m_record through a table of bindings whose accessors
 * read and write the record's bytes. A change of an entry's type goes through retype, while edits
 * of chances and amounts also leave notes in m_defaults and m_goldEdited. applyChanges settles
 * those notes in the copy before the base class stores it, and onRecordCopied drops them so that
 * they do not reach another record. The lists beside the fields are filled by record number, and
 * double clicks on them lead to other editors or to the map picture of a cell.
 */
#include "dlglooteditor.h"
#include "dlgmappicture.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/lootinfo.h"
#include "gamedata/recordkinds.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "mapeditor/mapdata.h"
#include "mapeditor/maptexts.h"
#include "platform/format.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/choicelistctrl.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "ui/launchers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>
#include <iterator>

namespace {

// The refresh groups: the trap, then one per entry row.
enum Group : int {
    kTrap = 1,
    // Rows 0 to 7 take groups 10 to 17, clear of the trap's 1.
    kEntry = 10, // + row
};

constexpr FieldEditorControls kLootEditorControls{{IDC_LOOT_COMBO, 0}, 0, IDC_LOOT_APPLY, IDC_LOOT_DISCARD};

// String ids of the label at the chance edit, which holds days instead of a chance for a delayed
// item.
constexpr int kChanceLabel = 151, kDelayLabel = 152;
constexpr int kMaxGold = 30000, kMaxExperience = 25000;
constexpr int kMaxTrapLevel = 30;
// What the game takes when an amount is left at 0.
constexpr int kDefaultChance = 10, kDefaultMaxGold = 100, kDefaultMinGold = 50, kDefaultExperience = 100;
constexpr int kExplodeAnyway = 2; // the explosion byte of a trap that goes off whatever the party does
// The marker of the cell the places list shows.
constexpr int kPlaceIconBane = 85, kPlaceIcon = 84;

// Turns a field relative to one entry into the same field of entry i, counted from 0, relative to
// the whole record. The offset of the result is also the key of m_defaults.
RecordField EntryField(int i, const RecordField& inside)
{
    return LootLayout::entries.at(i, inside);
}

int TypeOf(const uint8_t* loot, int i)
{
    return ReadField(loot, EntryField(i, LootEntryLayout::type));
}

// Both item types read a as the first item and b as the count, so a range can pass from one to the
// other unchanged.
bool IsItemType(int type)
{
    return type == kLootItems || type == kLootDelayedItems;
}

// The delay of an item entry is stored as a code: days = code x 5 + 11.
constexpr int kDelayBase = 11, kDelayStep = 5;

// The chance edit's number: the chance, or the delay in days of a delayed item.
int ShownChance(const uint8_t* loot, int i)
{
    // A stored 7 shows as 7 x 5 + 11 = 46 days for a delayed item and as 7 for the other types.
    const int stored = ReadField(loot, EntryField(i, LootEntryLayout::chance));
    return TypeOf(loot, i) == kLootDelayedItems ? stored * kDelayStep + kDelayBase : stored;
}

// The type in the record picks the encoding, so a new type must be written before its chance. The
// division drops the remainder: 50 days become code (50 - 11) / 5 = 7, which shows again as 46. A
// delay has to be 16 or more, since 15 would already give code 0.
void StoreChance(uint8_t* loot, int i, int shown)
{
    const int stored = TypeOf(loot, i) == kLootDelayedItems ? (shown - kDelayBase) / kDelayStep : shown;
    WriteField(loot, EntryField(i, LootEntryLayout::chance), stored);
}

// A delay of 16 to 511 days (codes 1 to 100) in steps of five; a chance of 0 to 100.
NumberRange ChanceRange(const uint8_t* loot, int i)
{
    if (TypeOf(loot, i) == kLootDelayedItems)
        return {kDelayBase + kDelayStep, kDelayBase + 100 * kDelayStep, -kDelayStep};
    return {0, 100, -1};
}

// The items a range of the entry's first item may hold.
NumberRange CountRange(const uint8_t* loot, int i)
{
    // Counts from the entry's first item to the end of the item table: with 500 items and a first
    // item of 498, at most 2 fit. A first item past the table gives a limit of 0, not a negative
    // one.
    return {0, std::max(g_nItemCount - ReadField(loot, EntryField(i, LootEntryLayout::a)), 0)};
}

// An item without a label still gets a readable text, such as {id 12} for item 12.
QString ItemLabel(int item)
{
    const QString label = GetRecordLabel(item, kRecordItem);
    return label.isEmpty() ? FormatText(QStringLiteral("{id %i}"), item) : label;
}

bool Trapped(const uint8_t* loot)
{
    return ReadField(loot, LootLayout::trapMask) != 0;
}

// The trap mask; clearing every trap clears the trap's level and explosion,
// and a trap set on a loot without one takes the explosion its control shows.
BoundValue TrapMask()
{
    return BoundValue::Accessor([](const uint8_t* loot) { return ReadField(loot, LootLayout::trapMask); },
                                [](uint8_t* loot, int mask) {
                                    // Read before the new mask goes in: afterwards nothing tells a
                                    // first trap from a further one.
                                    const bool was = Trapped(loot);
                                    WriteField(loot, LootLayout::trapMask, mask);
                                    const int explosion = ReadField(loot, LootLayout::explosion);
                                    if (mask == 0) {
                                        WriteField(loot, LootLayout::trapLevel, 0);
                                        WriteField(loot, LootLayout::explosion, 0);
                                    } else if (!was && explosion != 1 && explosion != kExplodeAnyway) {
                                        // 1 and 2 are the values the explosion controls write, so
                                        // they stay. Any other value, such as the 0 left when the
                                        // last trap was cleared, becomes 1, which shows as the
                                        // cleared check box or as the combo's first choice.
                                        WriteField(loot, LootLayout::explosion, 1);
                                    }
                                });
}

// The explosion byte has a different control in each edition: the check box writes 2 or 1, the
// combo its index plus 1. The trap list refreshes the kTrap group because storing the mask can
// also change the level and the explosion, and because those controls are enabled only while the
// mask is not 0.
std::vector<Binding> TrapFields()
{
    using V = BoundValue;
    return {
        CheckList(IDC_LOOT_TRAPS, TrapMask()).refreshes(kTrap),
        Shown(IDC_LOOT_ENTRY7_LABEL).on(kWizardry7),
        Shown(IDC_LOOT_ENTRY8_LABEL).on(kWizardry7),
        Shown(IDC_LOOT_TRAP_LEVEL_LABEL).on(kWizardry7),
        Text(IDC_LOOT_TRAP_LEVEL,
             [](const uint8_t* loot) { return QString::number(ReadField(loot, LootLayout::trapLevel)); })
            .in(kTrap)
            .on(kWizardry7)
            .enabledWhile(Trapped),
        Spin(IDC_LOOT_SPIN_TRAP_LEVEL, V::Field(LootLayout::trapLevel), -1, 0, kMaxTrapLevel)
            .in(kTrap)
            .on(kWizardry7)
            .enabledWhile(Trapped),
        Check(IDC_LOOT_EXPLODE_ANYWAY,
              V::Accessor(
                  [](const uint8_t* loot) { return ReadField(loot, LootLayout::explosion) == kExplodeAnyway; },
                  [](uint8_t* loot, int on) { WriteField(loot, LootLayout::explosion, on ? kExplodeAnyway : 1); }))
            .in(kTrap)
            .on(kWizardry7)
            .enabledWhile(Trapped),
        // Wizardry VI's parameter of 1 or 2 (a stored 0 shows as 1).
        Shown(IDC_LOOT_PARAMETER_LABEL).on(kBane),
        ComboIndex(
            IDC_LOOT_PARAMETER,
            V::Accessor([](const uint8_t* loot) { return std::max(ReadField(loot, LootLayout::explosion) - 1, 0); },
                        [](uint8_t* loot, int index) { WriteField(loot, LootLayout::explosion, index + 1); }))
            .in(kTrap)
            .on(kBane)
            .enabledWhile(Trapped),
    };
}

} // namespace

// LootFields(this) runs before the members of this class exist. The bindings may therefore only
// keep the pointer while they are built, and use it later, when a control is shown or changed.
CDlgLootEditor::CDlgLootEditor(QWidget* parent)
    : CDlgFieldEditor(DialogResource(IDD_LOOT_EDITOR), parent, kRecordLoot, kLootEditorControls, LootFields(this))
{
    m_hSmallIcon = LoadIconResource(IDI_LOOT_EDITOR, 16, 16);
    // All eight rows are registered whatever the edition; showEntryRow itself turns away the rows
    // the edition lacks.
    for (int i = 0; i < 8; ++i)
        m_fields.onRefresh(kEntry + i, [this, i] { showEntryRow(i); });

    // The name is not part of the record, so it changes at once, without Apply. The choosers are
    // renamed only when the name dialog reports a change.
    onCommand(IDC_LOOT_NAME, [this] {
        if (EditLootName(this, m_nRecord))
            RenameRecordCombos(m_nRecord, recordName(m_nRecord));
    });
    onDblClk(IDC_LOOT_CONTAINS, [this](int row) { OpenItemEditorForListRow(this, m_listContains, row); });
    onDblClk(IDC_LOOT_REFERRERS, [this](int row) {
        if (row < 0)
            return;
        // Monsters and incidents share one list. A monster is kept as its number and an incident
        // as the complement, so incident 0 is -1 and incident 5 is -6; the sign tells which editor
        // to open.
        const int referrer = m_listReferrers->getItemData(row);
        if (referrer >= 0)
            OpenMonsterEditor(referrer, this);
        else
            OpenIncidentEditor(~referrer, this);
    });
    onDblClk(IDC_LOOT_PLACES, [this](int row) { showPlace(row); });
}

// Static because it is called for the base class's constructor argument, when the editor is not
// built yet.
std::vector<Binding> CDlgLootEditor::LootFields(CDlgLootEditor* editor)
{
    std::vector<Binding> rows = TrapFields();
    for (int i = 0; i < 8; ++i) {
        std::vector<Binding> entry = EntryFields(editor, i);
        std::move(entry.begin(), entry.end(), std::back_inserter(rows));
    }
    return rows;
}

// Builds the bindings of row i. Fields a and b mean different things by type: the largest and
// smallest gold, the first item and the count, or the experience in a alone. Several controls are
// therefore bound to the same bytes, and showEntryRow leaves only those of the current type
// visible.
std::vector<Binding> CDlgLootEditor::EntryFields(CDlgLootEditor* editor, int i)
{
    using V = BoundValue;
    const LootEntryControls ids = LootEntryControlIds(i);
    const RecordField a = EntryField(i, LootEntryLayout::a);
    const RecordField b = EntryField(i, LootEntryLayout::b);
    const RecordField chance = EntryField(i, LootEntryLayout::chance);
    const auto some = [i](const uint8_t* loot) { return TypeOf(loot, i) != kLootNone; };
    const auto chanceRange = [i](const uint8_t* loot) { return ChanceRange(loot, i); };
    // Shared by the edit and its spin, so both convert days to codes alike and both note the
    // default. The note is only made here; a 0 stays in the copy until Apply.
    const auto chanceValue = [editor, i, chance] {
        return V::Accessor([i](const uint8_t* loot) { return ShownChance(loot, i); },
                           [editor, i, chance](uint8_t* loot, int shown) {
                               StoreChance(loot, i, shown);
                               editor->m_defaults[chance.offset] = {chance, kDefaultChance};
                           });
    };
    // Wraps a plain field so that an edit also notes which value replaces a 0 at Apply. The notes
    // are keyed by offset, so edits of the same bytes share one note and the last edit decides its
    // value.
    const auto defaulted = [editor](RecordField field, int value) {
        return V::Accessor([field](const uint8_t* loot) { return ReadField(loot, field); },
                           [editor, field, value](uint8_t* loot, int number) {
                               WriteField(loot, field, number);
                               editor->m_defaults[field.offset] = {field, value};
                           });
    };
    // Adds a second note on top of the wrapped value: the entry's gold was edited, so applyChanges
    // may put its two amounts in order. This can't be done while typing, when one amount may pass
    // the other for a moment.
    const auto gold = [editor, i](V value) {
        return V::Accessor([value](const uint8_t* loot) { return value.read(loot); },
                           [editor, i, value](uint8_t* loot, int amount) {
                               value.write(loot, amount);
                               editor->m_goldEdited.insert(i);
                           });
    };
    // Rows 7 and 8 are Wizardry VII's alone.
    const unsigned editions = i < 6 ? kWizardry67 : kWizardry7;
    // The type combo writes through retype and not straight into the byte, since the other fields
    // of the entry depend on the type. The limits of the chance and the count also depend on the
    // record, so they come from rangedBy and not from the fixed numbers in the row.
    std::vector<Binding> rows{
        ComboIndex(ids.type, V::Accessor([i](const uint8_t* loot) { return TypeOf(loot, i); },
                                         [editor, i](uint8_t* loot, int type) { editor->retype(loot, i, type); })),
        Text(ids.chanceLabel,
             [i](const uint8_t* loot) {
                 return LoadResString(TypeOf(loot, i) == kLootDelayedItems ? kDelayLabel : kChanceLabel);
             }),
        Number(ids.chance, chanceValue(), 0, 0).rangedBy(chanceRange).enabledWhile(some).actsWhile(some),
        Spin(ids.spin, chanceValue(), 0, 0, 0).rangedBy(chanceRange).enabledWhile(some).actsWhile(some),
        Shown(ids.percent),
        Shown(ids.minLabel),
        Number(ids.min, gold(defaulted(b, kDefaultMinGold)), 0, kMaxGold),
        Shown(ids.maxLabel),
        Number(ids.max, gold(defaulted(a, kDefaultMaxGold)), 0, kMaxGold),
        Number(ids.experience, defaulted(a, kDefaultExperience), 0, kMaxExperience),
        Text(ids.item,
             [editor, i, a](const uint8_t* loot) {
                 // While no item is chosen, a holds 0, which would otherwise be shown as item 0.
                 return editor->m_noItem[size_t(i)] ? QString() : ItemLabel(ReadField(loot, a));
             }),
        RecordDialog(ids.picker,
                     [editor, i, a, b](QWidget* parent, uint8_t* loot) {
                         // -1 stands for no item chosen yet. If the dialog is cancelled or the
                         // number is still negative, the record is left as it was.
                         int item = editor->m_noItem[size_t(i)] ? -1 : ReadField(loot, a);
                         if (!SelectRecord(parent, kRecordItem, false, item) || item < 0)
                             return false;
                         WriteField(loot, a, item);
                         // A later first item leaves less room: with 500 items, a count of 10
                         // drops to 2 when item 498 is picked.
                         WriteField(loot, b, std::clamp(ReadField(loot, b), 0, std::max(g_nItemCount - item, 0)));
                         editor->m_noItem[size_t(i)] = false;
                         return true;
                     }),
        Number(ids.count, defaulted(b, 1), 0, 0).rangedBy([i](const uint8_t* loot) { return CountRange(loot, i); }),
    };
    // Group and editions are the same for the whole row, so they are set here once for each
    // binding.
    for (Binding& row : rows)
        row = std::move(row).in(kEntry + i).on(editions);
    return rows;
}

// Works in a fixed order because ShownChance, ChanceRange and StoreChance all read the type from
// the record: the shown number is taken under the old type, then the type is written, then the
// number is stored under the new one. Choosing the current type again changes nothing, so the
// amounts survive.
void CDlgLootEditor::retype(uint8_t* loot, int i, int type)
{
    const int old = TypeOf(loot, i);
    if (type == old)
        return;
    const RecordField a = EntryField(i, LootEntryLayout::a);
    const RecordField b = EntryField(i, LootEntryLayout::b);
    if (type == kLootNone) {
        for (const RecordField& field :
             {a, b, EntryField(i, LootEntryLayout::type), EntryField(i, LootEntryLayout::chance)})
            WriteField(loot, field, 0);
        return;
    }
    // An item range stays the range when only its delay comes or goes.
    if (!IsItemType(old) || !IsItemType(type)) {
        // The pair goes to a and b. An item entry starts with a at 0 and a count of 1, and
        // m_noItem tells this 0 from a chosen item 0.
        const std::pair<int, int> amounts = type == kLootGold  ? std::pair{kDefaultMaxGold, kDefaultMinGold}
                                            : IsItemType(type) ? std::pair{0, 1}
                                                               : std::pair{kDefaultExperience, 1};
        WriteField(loot, a, amounts.first);
        WriteField(loot, b, amounts.second);
        m_noItem[size_t(i)] = IsItemType(type);
    }
    // The chance edit keeps its number, brought into the new type's range.
    const int shown = ShownChance(loot, i);
    WriteField(loot, EntryField(i, LootEntryLayout::type), type);
    const NumberRange range = ChanceRange(loot, i);
    // A chance of 50 turned into a delay is stored as code 7 and shows as 46 days; a chance of 5
    // is raised to 16 days. The other way, a delay of 200 days becomes a chance of 100.
    StoreChance(loot, i, std::clamp(shown, range.min, range.max));
    const RecordField chance = EntryField(i, LootEntryLayout::chance);
    // Happens when an entry without a type, its chance at 0, becomes gold, an item or experience:
    // it starts at 10. A delay can't get here with 0, since its smallest code is 1.
    if (ReadField(loot, chance) == 0)
        WriteField(loot, chance, kDefaultChance);
}

QString CDlgLootEditor::recordName(int n) const
{
    return GetUserHelper()->getLootName(n);
}

void CDlgLootEditor::setUpControls()
{
    for (int i = 0; i < 8; ++i) {
        const LootEntryControls ids = LootEntryControlIds(i);
        item<QAbstractButton>(ids.picker)->setIcon(ButtonImageIcon(kButtonMagnifier));
        auto* type = item<QComboBox>(ids.type);
        // The combo's index is stored as the type, so the names must stay in the order of the type
        // codes.
        for (const char* name : {"<none>", "Gold", "Item", "Advanced item", "Experience"})
            type->addItem(QString::fromLatin1(name));
    }
    m_listContains = new CChoiceListCtrl;
    m_listContains->createFromPlaceholder(*this, IDC_LOOT_CONTAINS);
    SetupTwoColumnList(m_listContains);
    m_listTraps = CreateListCtrl(*this, IDC_LOOT_TRAPS, true);
    for (int trap = 0; trap < g_nTrapCount; ++trap)
        m_listTraps->insertItem(trap, GetTextHelper()->getLootListLabel(trap));
    m_listTraps->fitColumns(0, true);
    m_listReferrers = CreateListCtrl(*this, IDC_LOOT_REFERRERS, false);
    m_listPlaces = CreateListCtrl(*this, IDC_LOOT_PLACES, false);
    if (IsBane()) {
        auto* parameter = item<QComboBox>(IDC_LOOT_PARAMETER);
        parameter->addItem(QStringLiteral("1"));
        parameter->addItem(QStringLiteral("2"));
    }
}

// The three notes describe edits of the copy just replaced. Left over, they would put defaults
// into fields of the next record that the user never touched, or hide its items.
void CDlgLootEditor::onRecordCopied()
{
    m_noItem.fill(false);
    m_defaults.clear();
    m_goldEdited.clear();
}

void CDlgLootEditor::onRecordLoaded()
{
    FillLootEntryList(m_nRecord, m_listContains, true);
    fillReferrers();
    fillPlaces();
}

// Runs on each refresh of the row's group. The percent sign goes only for a delayed item, whose
// number is in days; an entry without a type shows no amounts at all.
void CDlgLootEditor::showEntryRow(int i)
{
    if (i >= g_nLootEntryCount)
        return;
    const LootEntryControls ids = LootEntryControlIds(i);
    const int type = TypeOf(m_record.data(), i);
    for (const int id : {ids.minLabel, ids.min, ids.maxLabel, ids.max})
        ShowDlgItem(this, id, type == kLootGold);
    ShowDlgItem(this, ids.experience, type == kLootExperience);
    for (const int id : {ids.item, ids.picker, ids.count})
        ShowDlgItem(this, id, IsItemType(type));
    ShowDlgItem(this, ids.percent, type != kLootDelayedItems);
}

bool CDlgLootEditor::applyChanges()
{
    // Only what the user set takes a default: every other byte stays as stored.
    uint8_t* loot = m_record.data();
    // Must come before the gold is put in order, since a default can itself turn the order round.
    // With a largest amount of 30 and a smallest one set to 0, the smallest becomes 50, and the
    // swap below then gives 30 to 50.
    for (const auto& [offset, fallback] : m_defaults)
        if (ReadField(loot, fallback.field) == 0)
            WriteField(loot, fallback.field, fallback.value);
    for (const int i : m_goldEdited) {
        const RecordField most = EntryField(i, LootEntryLayout::a);
        const RecordField least = EntryField(i, LootEntryLayout::b);
        const int a = ReadField(loot, most), b = ReadField(loot, least);
        // The type is checked again because the entry may have been gold when edited and something
        // else now. Gold the user did not touch keeps its stored order.
        if (TypeOf(loot, i) == kLootGold && a < b) {
            WriteField(loot, most, b);
            WriteField(loot, least, a);
        }
    }
    // On failure the notes stay, so the next Apply goes through them again.
    if (!CDlgFieldEditor::applyChanges())
        return false;
    onRecordCopied();
    // Shows the numbers as they were stored, with defaults filled in and gold swapped. The
    // contents list is built from the record number, not from the copy, so it can follow only
    // after the store.
    m_fields.load();
    FillLootEntryList(m_nRecord, m_listContains, true);
    return true;
}

// Goes through all monsters and incidents on each load. Records that are null or empty, a monster
// without a name or an incident whose first byte is 0, are passed over, as their loot field would
// otherwise count as a reference.
void CDlgLootEditor::fillReferrers()
{
    m_listReferrers->deleteAllItems();
    CWizardryData* wiz = GetWizData();
    for (int n = 0; n < g_nMonsterCount; ++n) {
        const uint8_t* monster = wiz->getMonsterRecord(n);
        if (monster && !ReadText(monster, MonsterLayout::name1).isEmpty() &&
            ReadField(monster, MonsterLayout::loot) == m_nRecord) {
            const int row =
                m_listReferrers->insertItem(m_listReferrers->getItemCount(), GetRecordLabel(n, kRecordMonster));
            m_listReferrers->setItemData(row, n);
        }
    }
    for (int n = 0; n < g_nIncidentCount; ++n) {
        const uint8_t* incident = wiz->getIncidentRecord(n);
        if (incident && incident[0] != 0 && ReadField(incident, IncidentLayout::loot) == m_nRecord) {
            const int row = m_listReferrers->insertItem(
                m_listReferrers->getItemCount(),
                FormatText(QStringLiteral("Incident '%s'"), GetRecordLabel(n, kRecordIncident)));
            // The complement keeps incident 0 apart from monster 0; the double click handler
            // reverses it.
            m_listReferrers->setItemData(row, ~n);
        }
    }
    m_listReferrers->fitColumns(0, true);
}

// Looks through the event slots of each level for loot events that hold this loot. Levels without
// an event block are skipped.
void CDlgLootEditor::fillPlaces()
{
    m_places.clear();
    m_listPlaces->deleteAllItems();
    const MapEventLayout events = MapEventLayout::ForSlots(g_nMapEventCount);
    for (int level = 0; level < g_nLevelCount; ++level) {
        const uint8_t* block = GetWizData()->getLevelEventBlock(level);
        for (int p = 0; block && p < g_nMapEventCount; ++p) {
            // The block keeps each property of the events in an array of its own, so slot p is
            // read at the same index from each.
            const auto field = [block, p](const RecordField& array) { return ReadField(block, array.at(p)); };
            if (GetMapEventType(field(events.kind), field(events.param3)) != kEventLoot ||
                field(events.param4) != m_nRecord)
                continue;
            const Place place{level, field(events.quadrant), field(events.x), field(events.y)};
            // The list row and the element of m_places are added together, so that a row number is
            // also an index into m_places.
            m_places.push_back(place);
            m_listPlaces->insertItem(m_listPlaces->getItemCount(),
                                     FormatText(LoadResString(124),
                                                FormatCellRef(place.quadrant, place.x, place.y, {}, false, false),
                                                FormatMapRef(level, -1, false)));
        }
    }
    m_listPlaces->fitColumns(0, true);
}

void CDlgLootEditor::showPlace(int row)
{
    // The first selected row goes before the clicked one; the clicked row counts only when nothing
    // is selected. The result is checked against m_places, as it may be -1 or the list may be
    // empty.
    const std::vector<int> selected = m_listPlaces->getSelectedRows();
    const int shown = selected.empty() ? row : selected.front();
    if (shown < 0 || shown >= int(m_places.size()))
        return;
    const Place& place = m_places[size_t(shown)];
    MapPictureMarks marks;
    marks.single = {place.quadrant, place.x, place.y, IsBane() ? kPlaceIconBane : kPlaceIcon};
    ShowMapPicture(this, place.level, marks);
}
