/*
 * Shows three views of one character record: the items carried, the attitudes of the NPCs, and the
 * professions with their attribute requirements. Each dialog builds and fills its lists in
 * OnInitDialog from m_pRecord, which must be set before that runs; nothing here writes to the
 * record. A row carries the number of its item, monster or profession as row data, and the items
 * dialog uses it to open the item editor.
 */
#include "dlgcharacters.h"
#include "savefields.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/monsterformat.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/syscolors.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/launchers.h"
#include "ui/picturestatic.h"

#include <QScrollBar>

namespace {

constexpr int kGroupSize = 10; // Wizardry VII lists entries 0-9 and 10-19
constexpr int kBagImage = 99;
constexpr int kCursedLabel = 19;
constexpr int kFemaleOnlyProfession = 8;
constexpr int kRequirementStride = 15; // attribute k of profession j at 15 k + j
constexpr int kRaceStride = 16;        // attribute k of race r at 16 k + r
const QColor kOwnColour(0, 92, 188);
const QColor kAllowedColour(0, 156, 0);

QString CharacterName(const uint8_t* record)
{
    return GetDisplayName(record, 8);
}

// The titles are string resource numbers, and their order fixes the column numbers that the
// filling code counts on.
CExtListCtrl* ListWithColumns(Dialog& dialog, int id, std::initializer_list<int> titles)
{
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(dialog, id);
    int column = 0;
    for (const int title : titles)
        list->insertColumn(column++, LoadResString(title));
    list->setSingleSelection(true);
    return list;
}

// "Item was not identified by your characters!" for row data -1, else the item in its editor.
void OpenKnownItem(QWidget* parent, int item)
{
    if (item == -1)
        MessageBox(parent, LoadResString(103), MB_OK | MB_ICONINFORMATION);
    else
        OpenItemEditor(item, parent);
}

// The NPC attitudes of a record end where its learned spells begin.
int AttitudeCount()
{
    // Each attitude takes one byte, so the distance between the two offsets is the count.
    return SaveFileLayout::learnedSpells.offset - SaveFileLayout::npcAttitudes.offset;
}

} // namespace

int SumRaceBaseAttributes(uint8_t race)
{
    // The table holds 16 races per attribute. Race 16 would read the next attribute of race 0, as
    // 16 * 0 + 16 = 16 * 1 + 0.
    if (race >= kRaceStride)
        return 0;
    const auto& table = GetWizData()->m_gameInfo.raceAttributes;
    int sum = 0;
    // The last attribute is left out, as in the profession list.
    for (int k = 0; k < g_nAttributeCount - 1; ++k)
        sum += int8_t(table[std::size_t(kRaceStride * k + race)]);
    // The bytes are signed: a stored 254 counts as -2.
    return sum;
}

CDlgCharItems::CDlgCharItems(QWidget* parent) : Dialog(DialogResource(IDD_CHAR_ITEMS), parent)
{
    // The lists do not exist until OnInitDialog, so the handler captures the id and looks up the
    // member when the click comes.
    for (const int id : {IDC_CHAR_ITEMS_FIRST, IDC_CHAR_ITEMS_SECOND})
        onDblClk(id, [this, id](int row) { openRow(id == IDC_CHAR_ITEMS_FIRST ? m_listFirst : m_listSecond, row); });
}

bool CDlgCharItems::OnInitDialog()
{
    ApplyDialogFont(this);
    setWindowTitle(FormatText(LoadResString(97), CharacterName(m_pRecord)));
    m_listFirst = ListWithColumns(*this, IDC_CHAR_ITEMS_FIRST, {99, 100, 101, 102, 104});
    m_listSecond = ListWithColumns(*this, IDC_CHAR_ITEMS_SECOND, {99, 102, 104});
    CWizardryData* wiz = GetWizData();
    for (CExtListCtrl* list : {m_listFirst, m_listSecond})
        list->setImageList(&wiz->getItemGlyphs(0));
    auto* bag = new CPictureStatic;
    bag->createFromPlaceholder(*this, IDC_CHAR_ITEMS_PICTURE, true, true);
    // With fewer than 100 item images the picture stays empty.
    if (const std::vector<QImage>& images = wiz->getItemImages(); std::size_t(kBagImage) < images.size())
        bag->setBitmap(images[kBagImage]);

    // Wizardry VI keeps how many entries each group lists; the first ends where the second begins.
    const bool bane = IsBane();
    // The cap keeps the first group out of the second: a stored 12 would otherwise list entries 10
    // and 11 in both.
    const int first = bane ? std::min(ReadField(m_pRecord, SaveFileLayout::itemsListedFirst), kGroupSize) : kGroupSize;
    const int second = bane ? ReadField(m_pRecord, SaveFileLayout::itemsListedSecond) : kGroupSize;
    fillGroup(m_listFirst, 0, first, true);
    fillGroup(m_listSecond, kGroupSize, second, false);
    m_listFirst->spreadColumns(1);
    m_listSecond->spreadColumns(1);
    return true;
}

// Lists count inventory entries from index first on, leaving out empty ones. withMarks must match
// the list's columns: with it they are name, equipped, cursed, count and weight, without it name,
// count and weight.
void CDlgCharItems::fillGroup(CExtListCtrl* list, int first, int count, bool withMarks)
{
    for (int n = first; n < first + count; ++n) {
        const std::optional<SaveInventoryEntry> entry = GetSaveInventoryEntry(m_pRecord, n);
        if (!entry)
            break; // the inventory ends
        const uint8_t* item = entry->record();
        if (entry->item == 0 || !item)
            continue;
        const bool identified = entry->identified();
        // n - first is the wanted position, but skipped entries leave the list with fewer rows
        // than that; the steps below use the row insertItem returned.
        const int row = list->insertItem(n - first, GetKnownItemName(entry->item, identified), GetItemAppearance(item));
        // The -1 keeps an unidentified item from being opened: OpenKnownItem answers it with a
        // message.
        list->setItemData(row, identified ? entry->item : -1);
        int column = 1;
        if (withMarks) {
            list->setItemText(row, column++, entry->equipped() ? LoadResString(98) : QString());
            list->setItemText(row, column++,
                              entry->cursed() ? GetTextHelper()->getPropertyLabel(kCursedLabel) : QString());
        }
        // An unidentified item shows no count, and neither does a count of 0. The column advances
        // all the same, so the weight stays under its title.
        if (identified && entry->count != 0)
            list->setItemText(row, column, FormatText(LoadResString(96), entry->count));
        ++column;
        // Weights are in tenths and shown for the whole stack: 15 with a count of 4 gives 15 /
        // 10.0 * 4 = 6.0. Other types show the weight of one, whatever their count.
        const int stack = IsItemStackType(ReadField(item, ItemLayout::type)) ? entry->count : 1;
        list->setItemText(row, column, FormatText(QStringLiteral("%.1f"), entry->weight / 10.0 * stack));
    }
}

void CDlgCharItems::openRow(CExtListCtrl* list, int row)
{
    // A click without a row, or before the list exists, does nothing.
    if (list && row >= 0)
        OpenKnownItem(this, list->getItemData(row));
}

CDlgCharNPCs::CDlgCharNPCs(QWidget* parent) : Dialog(DialogResource(IDD_CHAR_NPCS), parent) {}

bool CDlgCharNPCs::OnInitDialog()
{
    ApplyDialogFont(this);
    // The list gets a pointer to these images, so they are held in a member and not in a local of
    // this method.
    m_ilMonsters = GetMonsterGlyphs();
    setWindowTitle(FormatText(LoadResString(116), CharacterName(m_pRecord)));
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(*this, IDC_CHAR_NPCS);
    // Room for the scroll bar is taken off first: a width of 416 with a bar of 16 gives columns of
    // 300 and 100.
    const int w = (list->clientWidth() - list->verticalScrollBar()->sizeHint().width()) / 4;
    list->insertColumn(0, LoadResString(133), Qt::AlignLeft, 3 * w);
    list->insertColumn(1, LoadResString(111), Qt::AlignLeft, w);
    list->setImageList(&m_ilMonsters);
    list->setSingleSelection(true);
    CWizardryData* wiz = GetWizData();
    for (int n = 0; n < g_nMonsterCount; ++n) {
        const uint8_t* monster = wiz->getMonsterRecord(n);
        // Bit 0 of the behaviour field selects the monsters listed here; numbers without a record
        // are passed over.
        if (!monster || !(ReadField(monster, MonsterLayout::behaviour) & 1))
            continue;
        const int npc = ReadField(monster, MonsterLayout::npcId);
        const QString name = GetDisplayName(monster + MonsterLayout::name1.offset, g_nMonsterNameLength + 1);
        const int row = list->insertItem(list->getItemCount(), FormatText(LoadResString(109), name, n, npc),
                                         GetMonsterIconIndex(monster));
        // Rows are appended and monsters skipped, so the row number differs from n, which is kept
        // as row data.
        list->setItemData(row, n);
        // An id past the table would read into the learned spells, so its cell stays empty. The
        // byte is signed: 246 shows as -10.
        if (npc < AttitudeCount())
            list->setItemText(row, 1, QString::number(int8_t(m_pRecord[SaveFileLayout::npcAttitudes.offset + npc])));
    }
    return true;
}

CDlgCharProfessions::CDlgCharProfessions(QWidget* parent) : Dialog(DialogResource(IDD_CHAR_PROFESSIONS), parent) {}

bool CDlgCharProfessions::OnInitDialog()
{
    ApplyDialogFont(this);
    setWindowTitle(FormatText(LoadResString(94), CharacterName(m_pRecord)));
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(*this, IDC_CHAR_PROFESSIONS);
    list->setImageList(&GetWizData()->getItemGlyphs(0));
    list->insertColumn(0, LoadResString(95));
    // Column 0 holds the profession, so attribute k stands in column k + 1, here and in
    // addProfession.
    for (int k = 0; k < g_nAttributeCount - 1; ++k)
        list->insertColumn(k + 1, GetTextHelper()->getAttributeName(k).left(3), Qt::AlignRight);
    list->setSingleSelection(true);
    // Gender 0 is male; such a character does not get profession 8 listed.
    const bool male = ReadField(m_pRecord, SaveFileLayout::gender) == 0;
    for (int j = 0; j < g_nProfessionCount; ++j)
        if (j != kFemaleOnlyProfession || !male)
            addProfession(list, j);
    list->spreadColumns(0);

    // The colours, the ids and the strings 91 to 93 run in parallel, so all three must keep the
    // same order.
    const QColor legend[] = {kOwnColour, kAllowedColour, GetSysColor(COLOR_WINDOWTEXT)};
    const int ids[] = {IDC_CHAR_LEGEND_CURRENT, IDC_CHAR_LEGEND_ALLOWED, IDC_CHAR_LEGEND_RESTRICTED};
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(ids[i], LoadResString(91 + i));
        if (QWidget* edit = GetDlgItem(ids[i])) {
            QPalette palette = edit->palette();
            // The field takes the dialog's face colour as its background, so it reads as a label
            // in the colour it explains.
            palette.setColor(QPalette::Base, GetSysColor(COLOR_BTNFACE));
            palette.setColor(QPalette::Text, legend[i]);
            edit->setPalette(palette);
        }
    }
    return true;
}

// Adds one profession row and compares the character's attributes with its requirements. The
// character's own profession shows the current values; the others show what is needed or missing.
void CDlgCharProfessions::addProfession(CExtListCtrl* list, int j)
{
    const GameInfo& info = GetWizData()->m_gameInfo;
    const int race = ReadField(m_pRecord, SaveFileLayout::race);
    const bool own = j == ReadField(m_pRecord, SaveFileLayout::profession);
    const int row =
        list->insertItem(list->getItemCount(), GetTextHelper()->getProfessionName(j), GetProfessionIconIndex(j));
    list->setItemData(row, j);
    bool allowed = true;
    for (int k = 0; k < g_nAttributeCount - 1; ++k) {
        const int r = info.professionAttributes[std::size_t(kRequirementStride * k + j)];
        const int c = ReadField(m_pRecord, SaveFileLayout::attributes.at(k));
        // A race outside the table has a base of 0, which leaves the requirement as the larger
        // value below.
        const int b = race < kRaceStride ? int8_t(info.raceAttributes[std::size_t(kRaceStride * k + race)]) : 0;
        allowed = allowed && c >= r;
        // With a requirement of 12 and a race base of 8, a current 15 shows 12 and a current 9
        // shows the shortfall -3. A base of 14 would show 14 in place of the 12.
        const int shown = own ? c : c >= r ? std::max(r, b) : c - r;
        list->setItemText(row, k + 1, QString::number(shown));
        const QColor colour = own ? kOwnColour : int8_t(c - r) < 0 ? GetSysColor(COLOR_WINDOWTEXT) : kAllowedColour;
        list->topLevelItem(row)->setForeground(k + 1, colour);
    }
    // One unmet attribute is enough to mark the name as restricted, but the character's own
    // profession keeps its colour even then.
    list->topLevelItem(row)->setForeground(0, own       ? kOwnColour
                                              : allowed ? kAllowedColour
                                                        : GetSysColor(COLOR_WINDOWTEXT));
}
