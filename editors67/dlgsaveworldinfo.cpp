/*
 * Reads the world part of one save file into m_world when the dialog opens and shows it: the
 * party's place and clock, running effects, items lying about, alliances, wandering NPCs, and the
 * state and wares of the NPC chosen in the incident combo. OnInitDialog runs the steps in order,
 * since the filling methods draw on m_world and on the glyphs and lists made before them. m_listed
 * holds the items shown and serves the item list, its double click and the map picture. Under
 * IsBane() the item, alliance, wanderer and sale lists are never created, so their pointers must
 * not be used there.
 */
#include "dlgsaveworldinfo.h"
#include "dlgmappicture.h"
#include "savefields.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/lootinfo.h"
#include "gamedata/mapnames.h"
#include "gamedata/memorydc.h"
#include "gamedata/monsterformat.h"
#include "gamedata/palettedraw.h"
#include "gamedata/picdraw.h"
#include "gamedata/picturefiles.h"
#include "gamedata/recordtext.h"
#include "gamedata/savefile.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "mapeditor/maptexts.h"
#include "platform/combobox.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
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

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// What the Map dialog marks an item with when the user asks for noticeable icons.
constexpr int kNoticeableItemIcon = 84;
// Used for the items marked together on a level, while 84 marks the one item picked with the view
// button.
constexpr int kNoticeableListIcon = 38;
constexpr int kSaleItemsFirst = 400; // bit j of a wandering NPC's sales: item 400 + j
constexpr int kSaleItems = 11;
// Tested only while loot items are added. Rows from the sale mask count towards it, but neither
// they nor gold rows are stopped by it.
constexpr int kSaleRows = 30; // the most items the sale list offers
// A delayed item is in stock when its counter is below this. Its own chance value is compared with
// the delay code instead.
constexpr int kDelayedLimit = 50;
// The wandering NPC id of a monster that does not wander, and the one the
// sale list treats alike.
constexpr int kNoWanderer = 255;
// Place p has its map level in the first of its 4 bytes, so place 10 is read at 9387 + 40 = 9427.
constexpr int kPlacesAt = 9387; // the place table of the new-game file: 4 bytes a place
constexpr int kPlaceSize = 4;

// The running effects: a slot's kind, and per kind the spell, its icon and its tip.
constexpr int kW7EffectKinds[kEffectSlotCount] = {3, 1, 4, 2, 0, 5};
// A tip is a string id. String 37 is formatted with the spell and duration alone, the other tips
// also with the effect's value, so a new tip id must fit the branch in showEffects.
struct EffectKind {
    int baneSpell, w7Spell;
    int baneIconX; // of the 22 x 22 block at (x, 4) of "dragonsc.ega"
    int w7Frame;   // of monster picture 12
    int tip;
};
// Indexed by kind, not by slot. Under IsBane() the two are the same number; otherwise
// kW7EffectKinds translates, so slot 0 is kind 3 and shows spell 82 with frame 1.
constexpr EffectKind kEffectKinds[kEffectSlotCount] = {
    {38, 46, 221, 10, 37}, {41, 49, 45, 3, 41}, {53, 63, 253, 7, 69},
    {68, 82, 13, 1, 41},   {70, 84, 77, 5, 69}, {30, 37, 285, 9, 37},
};
constexpr int kBaneIconSize = 22, kBaneIconY = 4, kW7IconSize = 16, kW7EffectPicture = 12;
// The glyph of each alliance in the monster glyph strip.
constexpr int kAllianceGlyphs[kAllianceCount] = {35, 1, 2, 4, 3, 5, 6, 7};

int Field(const uint8_t* record, const RecordField& field)
{
    return ReadField(record, field);
}

// The map level of a place, from the new-game file; 0 past its end.
int PlaceLevel(int place)
{
    CWizardryData* wiz = GetWizData();
    const qsizetype at = kPlacesAt + qsizetype(kPlaceSize) * place;
    return at < wiz->getNewGameLength() ? wiz->getNewGameImage()[std::size_t(at)] : 0;
}

// The first monster that wanders as NPC n; null for none.
const uint8_t* WanderingMonster(int npc)
{
    // Scans the monsters from the start on each call, passing over numbers without a record, so
    // the lowest matching monster number wins.
    for (int m = 0; m < g_nMonsterCount; ++m)
        if (const uint8_t* monster = GetWizData()->getMonsterRecord(m);
            monster && Field(monster, MonsterLayout::wanderNpc) == npc)
            return monster;
    return nullptr;
}

// Returns a null image when the picture file or frame cannot be had. showEffects tests for that
// and paints a plain square instead.
QImage EffectIcon(int kind)
{
    const EffectKind& effect = kEffectKinds[kind];
    if (IsBane()) {
        const std::optional<PictureFrame> screen = pichelperReadEgaScreen(QStringLiteral("dragonsc.ega"));
        if (!screen)
            return {};
        QImage icon = CreateCompatibleBitmap(kBaneIconSize, kBaneIconSize);
        std::vector<uint8_t> block;
        for (int y = 0; y < kBaneIconSize; ++y)
            for (int x = 0; x < kBaneIconSize; ++x) {
                // For kind 0 the block covers x 221 to 242 and y 4 to 25 of the screen. Points
                // outside a smaller screen become pixel 0, which keeps the index within the pixel
                // array and the block at its full 22 x 22 size.
                const int sx = effect.baneIconX + x, sy = kBaneIconY + y;
                block.push_back(sx < screen->width && sy < screen->height
                                    ? screen->pixels[std::size_t(sy * screen->width + sx)]
                                    : 0);
            }
        BlitPalettePixels(icon, 0, 0, kBaneIconSize, kBaneIconSize, 1, block.data(), true);
        return icon;
    }
    const QImage frame = pichelperGetMonsterPicFrame(kW7EffectPicture, effect.w7Frame, 1, kMonsterBackground);
    if (frame.isNull())
        return {};
    // The frame is drawn unscaled from the top left corner, so whatever exceeds 16 x 16 is cut
    // off.
    QImage icon = CreateCompatibleBitmap(kW7IconSize, kW7IconSize);
    QPainter dc(&icon);
    dc.drawImage(QPoint(), frame);
    return icon;
}

CExtListCtrl* ListOf(Dialog& dialog, int id, const std::vector<QImage>* images)
{
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(dialog, id);
    list->setImageList(images);
    list->setSingleSelection(true);
    return list;
}

} // namespace

// The handlers look up the list members only when they fire, which is why they can be registered
// here although OnInitDialog creates the lists later.
CDlgSaveWorldInfo::CDlgSaveWorldInfo(QWidget* parent) : Dialog(DialogResource(IDD_SAVE_WORLD_INFO), parent)
{
    onCommand(IDC_WORLD_VIEW_PARTY, [this] { showLevel(m_world.party.level, nullptr); });
    onCommand(IDC_WORLD_VIEW_ITEM, [this] {
        const int row = m_listItems->getFocusedItem();
        if (row < 0) {
            MessageBox(this, LoadResString(117), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The row's data is an index into m_listed, not the item number. Several rows can hold the
        // same item, and the map needs the place of this very one.
        const ListedItem& item = m_listed[std::size_t(m_listItems->getItemData(row))];
        showLevel(item.level, &item);
    });
    onItemChanged(IDC_WORLD_ITEMS, [this](const ItemChange&) {
        EnableDlgItem(this, IDC_WORLD_VIEW_ITEM, m_listItems->getFocusedItem() >= 0);
    });
    onDblClk(IDC_WORLD_ITEMS, [this](int row) {
        if (row < 0)
            return;
        // Unidentified items are kept as -1, so a double click gives a message rather than opening
        // an editor that would reveal what the item is.
        const int item = m_listed[std::size_t(m_listItems->getItemData(row))].item;
        if (item == -1)
            MessageBox(this, LoadResString(103), MB_OK | MB_ICONINFORMATION);
        else
            OpenItemEditor(item, this);
    });
    onDblClk(IDC_WORLD_WANDERERS, [this](int row) {
        if (row < 0)
            return;
        const int npc = m_listWanderers->getItemData(row);
        // A plain double click opens the incident editor with the NPC number; with Ctrl held it
        // shows the map of the NPC's place with its quadrant highlighted.
        if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
            OpenIncidentEditor(npc, this);
            return;
        }
        const WanderingNpc& wanderer = m_world.wanderers[std::size_t(npc)];
        showLevel(PlaceLevel(wanderer.place), nullptr, wanderer.quadrant);
    });
    onSelEndOk(IDC_WORLD_INCIDENTS, [this] { showIncident(); });
    onDblClk(IDC_WORLD_SALES, [this](int row) {
        // Gold rows carry -1 as their data and have no item to open.
        if (row >= 0 && m_listSales->getItemData(row) != -1)
            OpenItemEditor(m_listSales->getItemData(row), this);
    });
}

bool CDlgSaveWorldInfo::OnInitDialog()
{
    ApplyDialogFont(this);
    // Without tracking, Qt sends move events only while a button is held, and the effect tips
    // would not appear on hovering.
    setMouseTracking(true);
    m_tip = CreateTipWindow(this, 0);
    for (int i = 0; i < kEffectSlotCount; ++i) {
        m_effects[std::size_t(i)] = new CPictureStatic;
        m_effects[std::size_t(i)]->createFromPlaceholder(*this, IDC_WORLD_EFFECT1 + i, true, true);
        // The pictures let mouse events through to the dialog, whose mouseMoveEvent finds the
        // picture under the pointer itself.
        m_effects[std::size_t(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Must come before setUpLists, which hands out the address of this vector, and before
    // fillIncidents, which takes icons from it.
    m_ilMonsters = GetMonsterGlyphs();
    setUpLists();
    fillIncidents();
    readWorld();
    showParty();
    if (!IsBane()) {
        fillWorldItems();
        fillAlliances();
        fillWanderers();
    }
    showEffects();
    // Comes last because it needs both the combo filled by fillIncidents and the world read by
    // readWorld.
    showIncident();
    return true;
}

void CDlgSaveWorldInfo::setUpLists()
{
    if (IsBane()) {
        for (const int id : {IDC_WORLD_ITEMS_LABEL, IDC_WORLD_ITEMS, IDC_WORLD_ALLIANCES_LABEL, IDC_WORLD_ALLIANCES,
                             IDC_WORLD_VIEW_ITEM, IDC_WORLD_NOTICEABLE, IDC_WORLD_WANDERERS_LABEL, IDC_WORLD_WANDERERS,
                             IDC_WORLD_SALES_LABEL, IDC_WORLD_SALES, IDC_WORLD_ITEM_TOTAL})
            ShowDlgItem(this, id, false);
        // The dialog loses the height between the bottoms of the hidden wanderer list and the
        // incident combo. With bottoms at 400 and 250 it becomes 150 pixels shorter.
        const QRect lowest = GetDlgItem(IDC_WORLD_WANDERERS)->geometry();
        const QRect incidents = GetDlgItem(IDC_WORLD_INCIDENTS)->geometry();
        setFixedSize(width(), height() - (lowest.bottom() - incidents.bottom()));
        // Leaving here keeps the list members unset, which is what showIncident tests before it
        // clears the sale list.
        return;
    }
    CWizardryData* wiz = GetWizData();
    m_listItems = ListOf(*this, IDC_WORLD_ITEMS, &wiz->getItemGlyphs(0));
    // The shares 1/2, 3/8 and 1/8 fill the list: 400 pixels give 200, 150 and 50.
    const int width = m_listItems->clientWidth();
    m_listItems->insertColumn(0, LoadResString(99), Qt::AlignLeft, width / 2);
    m_listItems->insertColumn(1, LoadResString(107), Qt::AlignLeft, width * 3 / 8);
    m_listItems->insertColumn(2, LoadResString(102), Qt::AlignLeft, width / 8);
    m_listAlliances = ListOf(*this, IDC_WORLD_ALLIANCES, &m_ilMonsters);
    m_listAlliances->insertColumn(0, LoadResString(110));
    m_listAlliances->insertColumn(1, LoadResString(111));
    m_listWanderers = ListOf(*this, IDC_WORLD_WANDERERS, &m_ilMonsters);
    m_listWanderers->insertColumn(0, LoadResString(133));
    m_listWanderers->insertColumn(1, LoadResString(134));
    m_listWanderers->insertColumn(2, LoadResString(135));
    m_listSales = ListOf(*this, IDC_WORLD_SALES, &wiz->getItemGlyphs(0));
    // The single column leaves room for the vertical scroll bar, so its appearance does not make
    // the column wider than the view.
    m_listSales->insertColumn(0, LoadResString(99), Qt::AlignLeft,
                              m_listSales->clientWidth() - m_listSales->verticalScrollBar()->sizeHint().width());
}

void CDlgSaveWorldInfo::fillIncidents()
{
    auto* combo = item<QComboBox>(IDC_WORLD_INCIDENTS);
    CWizardryData* wiz = GetWizData();
    for (int i = 0; i < g_nIncidentCount; ++i) {
        const uint8_t* incident = wiz->getIncidentRecord(i);
        const uint8_t* monster = incident ? wiz->getMonsterRecord(Field(incident, IncidentLayout::monster)) : nullptr;
        // Keeps incidents whose first byte is not 0 and whose monster exists and has behaviour bit
        // 0 set. The null tests must stand before the reads they guard. showIncident tests the
        // same bit before it looks up the NPC bits.
        if (!incident || incident[0] == 0 || !monster || !(Field(monster, MonsterLayout::behaviour) & 1))
            continue;
        // The incident number is stored with the entry, since skipped incidents make combo
        // positions differ from incident numbers.
        const int entry = AddComboString(combo, GetRecordLabel(i, kRecordIncident), i);
        const int glyph = GetMonsterIconIndex(monster);
        if (glyph >= 0 && std::size_t(glyph) < m_ilMonsters.size())
            combo->setItemIcon(entry, QIcon(QPixmap::fromImage(m_ilMonsters[std::size_t(glyph)])));
    }
    // With no entries the index is -1, and showIncident then stops after clearing the state text
    // and sales.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void CDlgSaveWorldInfo::readWorld()
{
    // The file is read afresh from m_strPath, so the path must be set before the dialog starts. A
    // failed read is passed on as empty bytes, which lets the later steps run as usual; m_bRead
    // tells that case from a file that is merely short.
    const std::optional<QByteArray> file = ReadFilePart(m_strPath, 0, kMaxSaveFileBytes);
    m_bRead = file.has_value();
    m_world = ReadSaveWorld(file.value_or(QByteArray()));
    if (!m_bRead)
        showNote(FormatText(QStringLiteral("%s can no longer be read: nothing of its world is shown."), m_strPath));
    else if (!m_world.complete())
        showNote(FormatText(QStringLiteral("The file ends at byte %i, before the world data it should hold end "
                                           "(byte %i): what lies beyond shows as 0."),
                            int(m_world.fileLength), int(m_world.extent)));
}

void CDlgSaveWorldInfo::showNote(const QString& text)
{
    SetDlgItemText(IDC_WORLD_NOTE, text);
    if (QWidget* note = GetDlgItem(IDC_WORLD_NOTE)) {
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
        note->setPalette(palette);
    }
}

void CDlgSaveWorldInfo::showParty()
{
    const PartyPlace& party = m_world.party;
    SetDlgItemText(IDC_WORLD_MAP, FormatText(LoadResString(42), party.level, GetMapName(party.level)));
    SetDlgItemText(IDC_WORLD_QUADRANT, FormatText(LoadResString(43), party.quadrant, party.x, party.y));
    SetDlgItemText(IDC_WORLD_FACING, GetDirectionName(party.facing));
    // The clock is a running count of minutes. 3000 gives 2 days, 50 - 48 = 2 hours and 0 minutes,
    // and since days start at midnight the same hours and minutes serve as the time, 02:00.
    const int minutes = m_world.minutes;
    const int days = minutes / 1440;
    const int hours = minutes / 60 - 24 * days;
    SetDlgItemText(IDC_WORLD_TIME, FormatText(QStringLiteral("%i Day(s), %i Hour(s), %i Minute(s); Time: %.2i:%.2i"),
                                              days, hours, minutes % 60, hours, minutes % 60));
}

void CDlgSaveWorldInfo::fillWorldItems()
{
    for (std::size_t n = 0; n < m_world.items.size(); ++n) {
        const WorldItem& entry = m_world.items[n];
        if (!entry.listed())
            continue;
        // This one flag decides the name shown, whether the item number is kept in m_listed, and
        // whether a count appears, so an unidentified item gives nothing away.
        const bool identified = entry.identified();
        const int row = m_listItems->insertItem(int(n), GetKnownItemName(entry.item, identified),
                                                GetItemAppearance(GetWizData()->getItemRecord(entry.item)));
        // The data is the index the entry is about to get, so this must stay before the push_back.
        m_listItems->setItemData(row, int(m_listed.size()));
        m_listed.push_back(
            {identified ? entry.item : -1, entry.level, entry.quadrant, entry.x(), entry.y(), entry.icon});
        m_listItems->setItemText(
            row, 1, FormatText(LoadResString(68), int(entry.level), int(entry.quadrant), entry.x(), entry.y()));
        if (identified && entry.count != 0)
            m_listItems->setItemText(row, 2, FormatText(LoadResString(96), int(entry.count)));
    }
    SetDlgItemText(IDC_WORLD_ITEM_TOTAL, FormatText(LoadResString(108), m_listItems->getItemCount()));
    m_listItems->fitColumns(0, true);
    // No row has the focus before the user gives it one.
    m_listItems->selectionModel()->clearCurrentIndex();
    // Matches the focus just cleared. The item-changed handler enables the button once a row is
    // focused.
    EnableDlgItem(this, IDC_WORLD_VIEW_ITEM, false);
}

void CDlgSaveWorldInfo::fillAlliances()
{
    for (int i = 0; i < kAllianceCount; ++i) {
        // Faction names are numbered from 1 but the alliances from 0: alliance 0 takes name 1 and
        // glyph 35.
        const int row =
            m_listAlliances->insertItem(i, GetTextHelper()->getMonsterFactionName(i + 1), kAllianceGlyphs[i]);
        m_listAlliances->setItemText(row, 1, QString::number(m_world.alliances[std::size_t(i)]));
    }
    m_listAlliances->spreadColumns(1);
}

void CDlgSaveWorldInfo::fillWanderers()
{
    const CTextHelper& texts = *GetTextHelper();
    for (int n = 0; n < kWanderingNpcCount; ++n) {
        const WanderingNpc& npc = m_world.wanderers[std::size_t(n)];
        // The save holds no picture for a wanderer, so the icon comes from the first monster
        // record that names this NPC, or is -1 when none does.
        const uint8_t* monster = WanderingMonster(n);
        const int row =
            m_listWanderers->insertItem(n, texts.getNpcName(n), monster ? GetMonsterIconIndex(monster) : -1);
        m_listWanderers->setItemData(row, n);
        // The place and quadrant come from the save, but the map level of that place is looked up
        // in the new-game file.
        m_listWanderers->setItemText(row, 1,
                                     FormatText(QStringLiteral("%s (Map {%.2i}), quadrant %i"),
                                                texts.getPlaceName(npc.place), PlaceLevel(npc.place), npc.quadrant));
        m_listWanderers->setItemText(row, 2, npc.alive ? QStringLiteral("Alive") : QStringLiteral("Dead"));
    }
    m_listWanderers->fitColumns(0, true);
}

void CDlgSaveWorldInfo::showEffects()
{
    // Counts pictures, not slots, so running effects stand side by side without gaps. If only
    // slots 1 and 4 run, they use pictures 0 and 1.
    std::size_t next = 0;
    for (int slot = 0; slot < kEffectSlotCount; ++slot) {
        const EffectSlot& effect = m_world.effects[std::size_t(slot)];
        if (effect.duration == 0)
            continue;
        const int kind = IsBane() ? slot : kW7EffectKinds[slot];
        const EffectKind& shown = kEffectKinds[kind];
        // Without its picture the effect keeps its place and its tip.
        if (const QImage icon = EffectIcon(kind); !icon.isNull())
            m_effects[next]->setBitmap(icon);
        else
            m_effects[next]->setFillColor(GetSysColor(COLOR_BTNFACE));
        const QString spell = GetTextHelper()->getSpellName(IsBane() ? shown.baneSpell : shown.w7Spell);
        // Keyed by picture position, because mouseMoveEvent looks tips up by the picture it finds
        // under the pointer.
        m_tips[int(next)] = shown.tip == 37
                                ? FormatText(LoadResString(37), spell, effect.duration)
                                : FormatText(LoadResString(shown.tip), spell, effect.duration, effect.value);
        ++next;
    }
}

void CDlgSaveWorldInfo::showIncident()
{
    // The state and sales are cleared before any early return, so nothing of the incident chosen
    // before stays on show.
    SetDlgItemText(IDC_WORLD_STATE, QString());
    auto* combo = item<QComboBox>(IDC_WORLD_INCIDENTS);
    if (m_listSales)
        m_listSales->deleteAllItems();
    if (combo->currentIndex() < 0)
        return;
    CWizardryData* wiz = GetWizData();
    const uint8_t* incident = wiz->getIncidentRecord(combo->currentData().toInt());
    const uint8_t* monster = incident ? wiz->getMonsterRecord(Field(incident, IncidentLayout::monster)) : nullptr;
    if (!monster)
        return;
    // An NPC without a wandering record (ids 20 to 254 have none either) keeps its state in the NPC bits.
    const int wanderer = IsBane() ? kNoWanderer : Field(monster, MonsterLayout::wanderNpc);
    // A wanderer's own record decides when there is one. Otherwise the NPC bits are consulted, and
    // only for a monster with behaviour bit 0 set; without that bit it counts as alive.
    const bool dead = wanderer < kWanderingNpcCount ? !m_world.wanderers[std::size_t(wanderer)].alive
                                                    : (Field(monster, MonsterLayout::behaviour) & 1) &&
                                                          m_world.isNpcGone(Field(monster, MonsterLayout::npcId));
    SetDlgItemText(IDC_WORLD_STATE, dead ? QStringLiteral("Dead") : QStringLiteral("Alive"));
    if (!IsBane())
        fillSales(monster, Field(incident, IncidentLayout::loot));
}

// Lists first the wares set in the wanderer's sale mask, which need no stock counter, then those
// of the loot record, which do. The order of the loot entries matters, since the counters are
// handed out one after another.
void CDlgSaveWorldInfo::fillSales(const uint8_t* monster, int loot)
{
    CWizardryData* wiz = GetWizData();
    const auto addItem = [this, wiz](int item) {
        if (const uint8_t* record = wiz->getItemRecord(item)) {
            const int row = m_listSales->insertItem(m_listSales->getItemCount(), GetRecordName(item, kRecordItem),
                                                    GetItemAppearance(record));
            m_listSales->setItemData(row, item);
        }
    };
    const int wanderer = Field(monster, MonsterLayout::wanderNpc);
    if (wanderer < kWanderingNpcCount) {
        // Bit j stands for item 400 + j: a mask of 5 has bits 0 and 2 set and offers items 400 and
        // 402.
        const int mask = m_world.wanderers[std::size_t(wanderer)].saleMask;
        for (int j = 0; j < kSaleItems; ++j)
            if (mask >> j & 1)
                addItem(kSaleItemsFirst + j);
    }
    // Each offer takes the next stock counter; with none left, nothing more is in stock.
    int h = 0;
    // The counter is used up even when it fails the limit, so a refused item still shifts the ones
    // after it. Calling this once more or less would change the rest of the list.
    const auto inStock = [this, &h](int limit) {
        return h < kStockCounterCount && m_world.stock[std::size_t(h++)] < limit;
    };
    // A delayed entry whose chance is above the delay code is skipped whole and takes no counters.
    for (const LootEntry& entry : GetLootInfo(loot).entries) {
        if (entry.type == kLootDelayedItems && entry.chance > m_world.delayCode())
            continue;
        const int limit = entry.type == kLootDelayedItems ? kDelayedLimit : entry.chance;
        if (entry.type == kLootItems || entry.type == kLootDelayedItems) {
            // The range is b items from a. With a = 100, b = 3, a limit of 40 and counters 10, 60
            // and 39, items 100 and 102 are offered. Once 30 rows are listed the loop ends without
            // drawing further counters. An item without a record uses its counter but adds no row.
            for (int item = entry.a; item < entry.a + entry.b && m_listSales->getItemCount() < kSaleRows; ++item)
                if (inStock(limit))
                    addItem(item);
        } else if (entry.type == kLootGold && inStock(limit)) {
            // For gold, b is printed as the lower end and a as the upper. The type test comes
            // before inStock, so entries of other types draw no counter.
            const int row = m_listSales->insertItem(
                m_listSales->getItemCount(), FormatText(QStringLiteral("%i-%i gp"), entry.b, entry.a), g_byGoldGlyph);
            m_listSales->setItemData(row, -1);
        }
    }
    m_listSales->fitColumns(0, true);
}

// Shared by the party, item and wanderer views. The item may be null, in which case no single mark
// is set, but the listed items of the level are marked all the same.
void CDlgSaveWorldInfo::showLevel(int level, const ListedItem* item, int highlightedQuadrant)
{
    const bool noticeable = IsDlgButtonChecked(this, IDC_WORLD_NOTICEABLE);
    MapPictureMarks marks;
    // The party is marked only when the level asked for is the one it stands on.
    if (level == m_world.party.level)
        marks.party = m_world.party;
    if (item)
        marks.single = {item->quadrant, item->x, item->y, noticeable ? kNoticeableItemIcon : item->icon};
    std::vector<MapMarker> markers;
    // Goes through m_listed, so items that fillWorldItems left out get no marker here. The item
    // picked as the single mark is among these too.
    for (const ListedItem& listed : m_listed)
        if (listed.level == level)
            markers.push_back({listed.quadrant, listed.x, listed.y, noticeable ? kNoticeableListIcon : listed.icon});
    marks.markers = markers;
    marks.highlightedQuadrant = highlightedQuadrant;
    ShowMapPicture(this, level, marks, m_world.items);
}

void CDlgSaveWorldInfo::mouseMoveEvent(QMouseEvent* event)
{
    int over = -1;
    for (std::size_t i = 0; i < m_effects.size(); ++i)
        if (m_effects[i]->isVisibleTo(this) && m_effects[i]->geometry().contains(event->position().toPoint()))
            over = int(i);
    // The tips are keyed from 0, so -1 for no picture is not found, and neither is a picture
    // without an effect. Both cases hide the tip.
    const auto tip = m_tips.find(over);
    if (tip == m_tips.end()) {
        m_nShownTip = -1;
        // Setting -1 along with hiding makes the next picture entered count as new, even if it is
        // the same one.
        m_tip->hide();
    } else if (over != m_nShownTip) {
        // The text and position are set only when the picture changes, not on each move within it.
        m_nShownTip = over;
        m_tip->setText(tip->second);
        m_tip->adjustSize();
        const QWidget* picture = m_effects[std::size_t(over)];
        m_tip->move(picture->mapToGlobal(QPoint(0, picture->height() + 2)));
        m_tip->show();
    }
    Dialog::mouseMoveEvent(event);
}

void CDlgSaveWorldInfo::leaveEvent(QEvent* event)
{
    // Without this reset, coming back straight onto the same picture would look like no change,
    // and its tip would stay hidden.
    m_nShownTip = -1;
    // The tip window is made in OnInitDialog, so it is tested here in case the pointer leaves
    // before that.
    if (m_tip)
        m_tip->hide();
    Dialog::leaveEvent(event);
}
