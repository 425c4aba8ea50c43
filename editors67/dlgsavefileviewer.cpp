/*
 * Shows the characters of a save, guild or character file on one sheet, with tips and clicks on
 * its pictures. Opening a file goes through openFile(), which empties the sheet, then a reader,
 * then showFile(), which fills the name list and calls showCharacter(). The name list, the wheel
 * and the spell boxes redraw from the contents held in m_file without reading the file again.
 * Pointers to the shown record lead into m_file and hold only until it is replaced. The sheet's
 * controls are created in OnInitDialog(), so a file can be loaded only after that.
 */
#include "dlgsavefileviewer.h"
#include "dlgcharacters.h"
#include "dlgsaveworldinfo.h"
#include "savefields.h"

#include "gamedata/attacktexts.h"
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/filefunctions.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/memorydc.h"
#include "gamedata/palettedraw.h"
#include "gamedata/picdraw.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/syscolors.h"
#include "platform/waitcursor.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "ui/imageviewer.h"
#include "ui/launchers.h"
#include "ui/picturestatic.h"
#include "ui/spelltree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

const char* const kOptionsValue = "vsavefiledata";
constexpr int kAnimationMilliseconds = 200;
constexpr int kInfoTipMilliseconds = 10000;
constexpr int kInfoTipWidth = 400;
constexpr int kNameBytes = 8;
constexpr int kConditionCount = 10;
constexpr int kCondition5 = 5; // its tip names its strength too
constexpr int kShieldType = 11;
constexpr int kHandSkill = 9; // what an empty hand fights with
constexpr int kPortraitScale = 4;
// Tip numbers are the keys of m_tips and the results of tipAt(): condition pictures count from 1,
// the state is 20, and an equipment picture is 22 plus its index, so the shield picture, index 8,
// is 30. A new kind of picture needs numbers outside these ranges, and below 22 if a click must
// not count as one on equipment.
constexpr int kStateTip = 20;
constexpr int kEquipmentTip = 22; // to 30

const QColor kGreen(0, 120, 0);
const QColor kRed(200, 0, 0);
const QColor kBodyPartColour(0, 96, 192);
const QColor kEquipmentBack(80, 96, 128);
const QColor kSkillColours[4] = {{0, 92, 188}, {0, 156, 0}, {96, 0, 0}, {180, 0, 184}};

// The tenth picture has an id of its own, so code should go through this table instead of adding
// to the first id.
constexpr int kConditionIds[kConditionCount] = {
    IDC_SAVE_CONDITION1,     IDC_SAVE_CONDITION1 + 1, IDC_SAVE_CONDITION1 + 2, IDC_SAVE_CONDITION1 + 3,
    IDC_SAVE_CONDITION1 + 4, IDC_SAVE_CONDITION1 + 5, IDC_SAVE_CONDITION1 + 6, IDC_SAVE_CONDITION1 + 7,
    IDC_SAVE_CONDITION1 + 8, IDC_SAVE_CONDITION10,
};
// Picture i shows the item of equipped slot i; the shield picture shows slot 1 again.
constexpr int kEquipmentIds[9] = {
    IDC_SAVE_EQUIP_PRIMARY,   IDC_SAVE_EQUIP_SECONDARY, IDC_SAVE_EQUIP_MISC,
    IDC_SAVE_EQUIP_BODY1,     IDC_SAVE_EQUIP_BODY1 + 1, IDC_SAVE_EQUIP_BODY1 + 2,
    IDC_SAVE_EQUIP_BODY1 + 3, IDC_SAVE_EQUIP_BODY1 + 4, IDC_SAVE_EQUIP_SHIELD,
};
constexpr int kShieldPicture = 8;
constexpr int kSkillTitles[4] = {IDC_SAVE_SKILLS1_TITLE, IDC_SAVE_SKILLS2_TITLE, IDC_SAVE_SKILLS3_TITLE,
                                 IDC_SAVE_SKILLS4_TITLE};
constexpr int kBodyPartLabels[5] = {IDC_SAVE_BODY_PART1_LABEL, IDC_SAVE_BODY_PART2_LABEL, IDC_SAVE_BODY_PART3_LABEL,
                                    IDC_SAVE_BODY_PART4_LABEL, IDC_SAVE_BODY_PART5_LABEL};
// Each realm's icons in the spell icon list, which the animation cycles through.
constexpr std::pair<int, int> kRealmAnimation[6] = {{0, 5}, {6, 10}, {11, 14}, {15, 21}, {22, 25}, {26, 28}};

// The state byte's text and its large state icon; 255 has none.
struct StateShown {
    // Plain text, turned into a QString when the tip is made.
    const char* text;
    int icon;
};
constexpr StateShown kStates[] = {{"", 255},    {"UNCONSCIOUS", 0}, {"STONED", 6},
                                  {"DEAD", 10}, {"SLAIN", 10},      {"LOST", 11}};

struct SkillGroup {
    int first;
    int count;
};

SkillGroup SkillGroupOf(int group)
{
    // The table is built at each call, so it follows the present values of the globals. Both the
    // skill names in setUpLists() and the values in showCharacter() take their rows from here,
    // which keeps names and values on the same lines.
    const SkillGroup groups[4] = {{g_nSkillGroup1First, g_nSkillGroup1Count},
                                  {g_nSkillGroup2First, g_nSkillGroup2Count},
                                  {g_nSkillGroup3First, g_nSkillGroup3Count},
                                  {g_nSkillGroup4First, g_nSkillGroup4Count}};
    return groups[group];
}

int Field(const uint8_t* record, const RecordField& field)
{
    return ReadField(record, field);
}

// Green below 0, red above, the window text colour at 0.
QColor SignColour(int value)
{
    return value < 0 ? kGreen : value > 0 ? kRed : GetSysColor(COLOR_WINDOWTEXT);
}

std::function<QColor(const uint8_t*)> FieldSignColour(const RecordField& field)
{
    // The field is captured by reference and read long after this call returns, so it must outlive
    // the binding. The layout's own named fields do; a temporary would not. The same holds for
    // ForcedSign() and Number(), and the body part rows therefore capture the part number by
    // value.
    return [&field](const uint8_t* record) { return SignColour(ReadField(record, field)); };
}

std::function<QString(const uint8_t*)> ForcedSign(const RecordField& field)
{
    return [&field](const uint8_t* record) { return FormatSigned(ReadField(record, field), true); };
}

std::function<QString(const uint8_t*)> Number(const RecordField& field)
{
    return [&field](const uint8_t* record) { return QString::number(ReadField(record, field)); };
}

int Regeneration(const uint8_t* record)
{
    // The net change: a regeneration of 3 with a drain of 5 gives -2.
    return Field(record, SaveFileLayout::hitPointRegeneration) - Field(record, SaveFileLayout::hitPointDrain);
}

// A body part's armour class: its own with the shield, the miscellaneous and the load penalty.
int BodyPartArmour(const uint8_t* record, int part)
{
    // All four terms are added as they are, so a load penalty worsens each body part by the same
    // amount.
    return Field(record, SaveFileLayout::miscArmorClass) + Field(record, SaveFileLayout::shieldArmorClass) +
           GetSaveLoadPenalty(record).penalty + Field(record, SaveFileLayout::bodyPartArmorClass.at(part));
}

std::vector<Binding> SheetFields()
{
    using L = SaveFileLayout;
    const auto windowText = [](const uint8_t*) { return GetSysColor(COLOR_WINDOWTEXT); };
    // Each row ties a control to a function of the record, with a colour function where one is
    // needed. The rows are built once in the constructor, and m_fields.load() runs them for
    // whichever record was set last, so they must not hold anything that belongs to one character.
    std::vector<Binding> rows{
        Text(IDC_SAVE_RACE, GetSaveRaceName),
        Text(IDC_SAVE_CLASS, GetSaveProfessionName),
        Text(IDC_SAVE_SEX, GetSaveGenderName),
        Text(IDC_SAVE_RANK, GetSaveRankName),
        Text(IDC_SAVE_REGEN, [](const uint8_t* record) { return FormatSigned(Regeneration(record), false); })
            .coloured([](const uint8_t* record) { return Regeneration(record) > 0 ? kGreen : kRed; }),
        Text(IDC_SAVE_EXPERIENCE, FormatSaveExperience),
        Text(IDC_SAVE_EXP_TO_NEXT, FormatSaveExpToNextLevel),
        Text(IDC_SAVE_KILLS, FormatSaveKills),
        Text(IDC_SAVE_HP, FormatSaveHitPoints),
        Text(IDC_SAVE_STAMINA, FormatSaveStamina),
        Text(IDC_SAVE_LOAD, FormatSaveLoad).coloured([windowText](const uint8_t* record) {
            // An invalid colour means the load has none of its own, and the text then takes the
            // window's colour.
            const QColor colour = GetSaveLoadPenalty(record).colour;
            return colour.isValid() ? colour : windowText(record);
        }),
        Text(IDC_SAVE_LEVEL, FormatSaveLevel),
        Text(IDC_SAVE_MAX_LEVEL, FormatSaveMaxLevel),
        Text(IDC_SAVE_LIVES, FormatSaveLives),
        Text(IDC_SAVE_AGE, FormatSaveAge),
        Text(IDC_SAVE_BASE_INITIATIVE, Number(L::baseInitiative)),
        Text(IDC_SAVE_BASE_MISS, Number(L::baseMissChance)),
        Text(IDC_SAVE_ATTACKS, FormatSaveAttacks),
        Text(IDC_SAVE_SWINGS, FormatSaveSwings),
        Text(IDC_SAVE_AC_BASE, ForcedSign(L::baseArmorClass)).coloured(windowText),
        Text(IDC_SAVE_AC_SHIELD, ForcedSign(L::shieldArmorClass)).coloured(FieldSignColour(L::shieldArmorClass)),
        Text(IDC_SAVE_AC_MISC, ForcedSign(L::miscArmorClass)).coloured(FieldSignColour(L::miscArmorClass)),
        Text(IDC_SAVE_AC_PENALTY,
             [](const uint8_t* record) { return FormatSigned(GetSaveLoadPenalty(record).penalty, true); })
            .coloured([](const uint8_t* record) { return SignColour(GetSaveLoadPenalty(record).penalty); }),
        Shown(IDC_SAVE_ANIMATION).on(kWizardry7),
        Shown(IDC_SAVE_PRIMARY_INITIATIVE_LABEL).on(kWizardry7),
        Shown(IDC_SAVE_PRIMARY_INITIATIVE).on(kWizardry7),
        Shown(IDC_SAVE_SECONDARY_INITIATIVE_LABEL).on(kWizardry7),
        Shown(IDC_SAVE_SECONDARY_INITIATIVE).on(kWizardry7),
    };
    for (int part = 0; part < 5; ++part)
        rows.push_back(Text(IDC_SAVE_BODY_PART1_AC + part, [part](const uint8_t* record) {
                           // The part is copied into the function, since the loop variable is gone
                           // when the sheet is filled.
                           return FormatSigned(BodyPartArmour(record, part), true);
                       }).coloured([part](const uint8_t* record) {
            // The comparison uses the stored values and not the displayed sum, so a shield or a
            // load penalty alone does not colour the part. Blue marks a part whose own armour
            // class differs from the base.
            const bool own = Field(record, SaveFileLayout::bodyPartArmorClass.at(part)) ==
                             Field(record, SaveFileLayout::baseArmorClass);
            return own ? GetSysColor(COLOR_WINDOWTEXT) : kBodyPartColour;
        }));
    return rows;
}

CPictureStatic* PictureOf(Dialog& dialog, int id)
{
    auto* picture = new CPictureStatic;
    picture->createFromPlaceholder(dialog, id, false, false);
    // The dialog tracks the mouse over its pictures for their tips and clicks.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture lets mouse events through, so the dialog has to find out by position which
    // picture was meant; tipAt() does that.
    return picture;
}

// A Wizardry VI portrait: n counts through the three portrait files in turn.
QImage BanePortrait(int n)
{
    for (const char* file : {"wport1.ega", "wport2.ega", "wport3.ega"}) {
        const QString name = QString::fromLatin1(file);
        const int count = pichelperGetEgaPortraitCount(name);
        // Takes this file's portraits off n and goes on to the next file. If the first held 14, n
        // = 16 would become portrait 2 of the second, counted from 0. A number beyond the last
        // file gives a null image.
        if (n >= count) {
            n -= count;
            continue;
        }
        const std::optional<PictureFrame> portrait = pichelperReadEgaPortrait(name, n);
        if (!portrait)
            return {};
        QImage bitmap = CreateCompatibleBitmap(kPortraitScale * portrait->width, kPortraitScale * portrait->height);
        BlitPalettePixels(bitmap, 0, 0, portrait->width, portrait->height, kPortraitScale, portrait->pixels.data(),
                          false);
        return bitmap;
    }
    return {};
}

QImage PortraitOf(int n)
{
    return IsBane() ? BanePortrait(n) : pichelperGetPortraitBitmap(n, kPortraitScale);
}

// An identified item's tip: its name and what it gives.
QString EquipmentTip(const uint8_t* item, int number)
{
    QString tip = GetRecordName(number, kRecordItem);
    // A value of 0 adds nothing, so an item without any bonus shows just its name. Each part
    // brings its own leading comma.
    const auto add = [&tip](const char* format, int value) {
        if (value != 0)
            tip += FormatText(QString::fromLatin1(format), value);
    };
    // A lower armour class is better and the tip shows the stored sign reversed: a stored -2 reads
    // as "+2 AC".
    add(",  %+i AC", -ReadField(item, ItemLayout::armorClass));
    add(",  %+i to hit", ReadField(item, ItemLayout::toHit));
    if (!IsBane())
        add(",  %+i initiative", ReadField(item, ItemLayout::initiative));
    if (const QString resistances = FormatItemResistances(item); !resistances.isEmpty())
        tip += QStringLiteral(",  ") + resistances;
    add(",  %+i Regen", GetItemRegeneration(item));
    return tip;
}

} // namespace

CDlgSaveFileViewer::CDlgSaveFileViewer(QWidget* parent)
    : CModelessWindow<Dialog>(DialogResource(IDD_SAVE_FILE_VIEWER), parent), m_fields(*this, SheetFields(), [] {})
{
    // Without a stored value m_nOptions keeps its initial bits. They are read here so that
    // OnInitDialog() can set the check boxes and the animation from them.
    if (const std::optional<quint32> options =
            registry::ReadDword(GetWizData()->getRegKey(), QString::fromLatin1(kOptionsValue)))
        m_nOptions = int(*options);

    onCommand(IDC_SAVE_OPEN_FILE, [this] {
        const QString path = GetWizData()->chooseSaveGameFile(this, m_nOptions & kOptionLatestFileType);
        if (IsBane())
            loadBaneSaveFile(path);
        else
            loadSaveOrGuildFile(path);
        // Both updates run whatever came of the choice. After a cancelled one m_file is unchanged
        // and so are the gold and buttons; after a refused file m_file has been reset, and the
        // sheet's gold and buttons must follow.
        updatePartyGold();
        updateButtons();
    });
    onCommand(IDC_SAVE_OPEN_GUILD, [this] {
        loadPcFile();
        SetDlgItemText(IDC_SAVE_PARTY_GOLD, QString());
        updateButtons();
    });
    onSelEndOk(IDC_SAVE_NAME, [this] { showCharacter(); });
    onCommand(IDC_SAVE_ANIMATION, [this] {
        const bool on = IsDlgButtonChecked(this, IDC_SAVE_ANIMATION);
        setOption(kOptionAnimation, on);
        startAnimation(on);
    });
    onCommand(IDC_SAVE_LATEST_TYPE,
              [this] { setOption(kOptionLatestFileType, IsDlgButtonChecked(this, IDC_SAVE_LATEST_TYPE)); });
    const std::pair<int, int> spellChecks[] = {{IDC_SAVE_SHOW_LEARNED, kOptionShowLearned},
                                               {IDC_SAVE_SHOW_UNKNOWN, kOptionShowUnknown},
                                               {IDC_SAVE_SCHOOL_ICONS, kOptionSchoolIcons},
                                               {IDC_SAVE_FILTER_BY_CLASS, kOptionFilterByClass}};
    for (const auto& [id, bit] : spellChecks)
        onCommand(id, [this, id = id, bit = bit] {
            setOption(bit, IsDlgButtonChecked(this, id));
            const CWaitCursor wait;
            showSpells();
        });
    onCommand(IDC_SAVE_PROFESSIONS, [this] { runCharacterDialog<CDlgCharProfessions>(); });
    onCommand(IDC_SAVE_ITEMS, [this] { runCharacterDialog<CDlgCharItems>(); });
    onCommand(IDC_SAVE_NPCS, [this] { runCharacterDialog<CDlgCharNPCs>(); });
    onCommand(IDC_SAVE_WORLD, [this] { runWorldInfo(); });
    onCommand(IDC_SAVE_INFO, [this] { showInfoTip(); });

    m_animationTimer.setInterval(kAnimationMilliseconds);
    connect(&m_animationTimer, &QTimer::timeout, this, [this] { animateRealms(); });
    // The info tip's timer fires once for each showing, while the animation timer repeats until it
    // is stopped.
    m_infoTimer.setSingleShot(true);
    m_infoTimer.setInterval(kInfoTipMilliseconds);
    connect(&m_infoTimer, &QTimer::timeout, this, [this] { hideInfoTip(); });
    // A combo or an edit taking the focus hides the info tip, as a command does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The application reports focus changes from all its windows, so only a widget inside this
        // dialog counts. Passing the dialog as the context ends the connection when the dialog is
        // destroyed.
        if (now && isAncestorOf(now))
            hideInfoTip();
    });
}

CDlgSaveFileViewer::~CDlgSaveFileViewer()
{
    // Changed options live only in memory until the viewer is destroyed; this is the one place
    // that stores them.
    registry::WriteDword(GetWizData()->getRegKey(), QString::fromLatin1(kOptionsValue), quint32(m_nOptions));
}

bool CDlgSaveFileViewer::OnInitDialog()
{
    CModelessWindow<Dialog>::OnInitDialog();
    ApplyDialogFont(this);
    setWindowIcon(LoadIconResource(IDI_SAVE_FILE_VIEWER, 16, 16));
    // Without tracking, Qt sends mouse moves only while a button is held, and the picture tips
    // would not appear on hovering.
    setMouseTracking(true);
    SetDlgItemText(IDC_SAVE_STAMINA_LABEL, QStringLiteral("Stamina:"));
    SetDlgItemText(IDC_SAVE_HP_LABEL, QStringLiteral("HP:"));
    // The animation box is a Wizardry 7 row of SheetFields(), so a stored bit could not be
    // switched off here. It is cleared before the boxes and the timer take their state from
    // m_nOptions.
    if (IsBane())
        m_nOptions &= ~kOptionAnimation;
    m_fields.showEdition();
    const CTextHelper& texts = *GetTextHelper();
    for (int group = 0; group < 4; ++group)
        SetDlgItemText(kSkillTitles[group], texts.getSkillGroupName(group));
    for (int part = 0; part < 5; ++part)
        SetDlgItemText(kBodyPartLabels[part], texts.getBodyPartName(part));

    // The picture tip gets its text at each showing, the info tip just once here. Both are plain
    // windows that the dialog moves, shows and hides itself.
    m_pictureTip = CreateTipWindow(this, 0);
    m_infoTip = CreateTipWindow(this, kInfoTipWidth);
    m_infoTip->setText(LoadResString(106));
    item<QAbstractButton>(IDC_SAVE_INFO)->setIcon(ButtonImageIcon(kButtonInformation));
    const std::pair<int, int> checks[] = {
        {IDC_SAVE_ANIMATION, kOptionAnimation},      {IDC_SAVE_SHOW_LEARNED, kOptionShowLearned},
        {IDC_SAVE_SHOW_UNKNOWN, kOptionShowUnknown}, {IDC_SAVE_LATEST_TYPE, kOptionLatestFileType},
        {IDC_SAVE_SCHOOL_ICONS, kOptionSchoolIcons}, {IDC_SAVE_FILTER_BY_CLASS, kOptionFilterByClass}};
    for (const auto& [id, bit] : checks)
        CheckDlgButton(this, id, m_nOptions & bit);
    setUpLists();
    // The icon list is filled before the tree gets its address, and the base index returned here
    // goes into every FillSpellTree() call.
    m_nSpellIconBase = BuildSpellIconList(m_spellIcons);
    m_treeSpells = new CSpellTree;
    m_treeSpells->createFromPlaceholder(*this, IDC_SAVE_SPELLS);
    m_treeSpells->setImageList(&m_spellIcons);
    // Started only now that the tree exists, because animateRealms() reads it at each tick. Before
    // a character is shown, the ticks skip realms that are missing or empty.
    startAnimation(m_nOptions & kOptionAnimation);
    createPictures();
    updateButtons();
    return true;
}

void CDlgSaveFileViewer::setUpLists()
{
    // The names in column 0 are written here once and stay for the life of the dialog. Loading a
    // character fills only the value columns, and clearSheet() empties only those, so the row
    // order set here is the order the fill functions must keep.
    const CTextHelper& texts = *GetTextHelper();
    const auto twoColumns = [this](int id) {
        auto* list = new CExtListCtrl;
        list->createFromPlaceholder(*this, id);
        list->insertColumn(0, QString());
        list->insertColumn(1, QString(), Qt::AlignRight);
        list->setSingleSelection(true);
        return list;
    };
    const auto colour = [](QWidget* list, const QColor& text, const QColor& base) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Text, text);
        // An invalid base colour leaves the list's background as it is, which the skill lists use.
        if (base.isValid())
            palette.setColor(QPalette::Base, base);
        list->setPalette(palette);
    };
    for (int group = 0; group < 4; ++group) {
        CExtListCtrl* list = m_skillLists[std::size_t(group)] = twoColumns(IDC_SAVE_SKILLS1 + group);
        const SkillGroup skills = SkillGroupOf(group);
        for (int row = 0; row < skills.count; ++row)
            list->insertItem(row, texts.getSkillName(skills.first + row));
        colour(list, kSkillColours[group], QColor());
        list->fitColumns(0, true);
    }
    m_listAttributes = twoColumns(IDC_SAVE_ATTRIBUTES);
    for (int a = 0; a < 8; ++a)
        m_listAttributes->insertItem(a, texts.getAttributeName(a));
    colour(m_listAttributes, QColor(252, 244, 0), Qt::black);
    m_listAttributes->fitColumns(0, true);

    m_listResistances = new CExtListCtrl;
    m_listResistances->createFromPlaceholder(*this, IDC_SAVE_RESISTANCES);
    m_listResistances->insertColumn(0, LoadResString(26));
    m_listResistances->insertColumn(1, LoadResString(27), Qt::AlignRight);
    m_listResistances->insertColumn(2, LoadResString(28), Qt::AlignRight);
    m_listResistances->setSingleSelection(true);
    // Resistance names count from 1 and rows from 0, so row 0 gets name 1.
    for (int r = 0; r < g_nResistanceCount; ++r)
        m_listResistances->insertItem(r, texts.getResistanceName(r + 1));
    m_listResistances->fitColumns(0, true);
}

void CDlgSaveFileViewer::createPictures()
{
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        m_conditions[i] = PictureOf(*this, kConditionIds[i]);
    m_state = PictureOf(*this, IDC_SAVE_STATE);
    for (std::size_t i = 0; i < m_equipment.size(); ++i) {
        m_equipment[i] = PictureOf(*this, kEquipmentIds[i]);
        m_equipment[i]->setBackColor(kEquipmentBack);
    }
    m_portrait = new CImageViewer;
    m_portrait->createFromPlaceholder(*this, IDC_SAVE_PORTRAIT);
    m_portrait->setAutoSize(true, true);
    // Portrait 0 is laid out once and then removed, so the viewer has been measured with a real
    // portrait before any character is loaded.
    m_portrait->setBitmap(PortraitOf(0));
    m_portrait->recalcLayout();
    m_portrait->setBitmap(QImage());
}

std::optional<QByteArray> CDlgSaveFileViewer::openFile(const QString& path)
{
    // A cancelled file dialog gives an empty path and leaves the sheet untouched.
    if (path.isEmpty())
        return std::nullopt;
    m_strPath = path;
    // Asks for one byte more than the limit. A file exactly at the limit passes, while a longer
    // one returns limit + 1 bytes and is caught below without being read whole.
    std::optional<QByteArray> bytes = ReadFilePart(path, 0, kMaxSaveFileBytes + 1);
    if (!bytes) {
        MessageBox(this, LoadResString(35), MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    // The old contents go only once the new file has been read, so a failed read leaves the
    // characters on view. Resetting the selection with them makes shownRecord() return null until
    // showCharacter() picks a new one.
    m_file = SaveFileContents();
    m_nSelected = -1;
    item<QComboBox>(IDC_SAVE_NAME)->clear();
    clearSheet();
    // No save, guild or character file is so large: the readers refuse it as it is none.
    if (bytes->size() > kMaxSaveFileBytes)
        bytes->clear();
    return bytes;
}

void CDlgSaveFileViewer::loadFile(const QString& path, SaveFileReader read, const QString& refusal)
{
    // By the time the reader decides, openFile() has emptied the sheet. A refused file therefore
    // leaves an empty sheet and its message, and not the previous file's characters.
    const std::optional<QByteArray> bytes = openFile(path);
    if (!bytes)
        return;
    if (const std::optional<SaveFileContents> contents = read(*bytes))
        showFile(*contents);
    else
        MessageBox(this, refusal, MB_OK | MB_ICONERROR);
}

void CDlgSaveFileViewer::loadSaveOrGuildFile(const QString& path)
{
    loadFile(path, ReadSaveOrGuildFile, LoadResString(36));
}

void CDlgSaveFileViewer::loadBaneSaveFile(const QString& path)
{
    loadFile(path, ReadBaneSaveFile, QStringLiteral("Cannot open Data file!"));
}

void CDlgSaveFileViewer::loadPcFile()
{
    const CWizardryData* wiz = GetWizData();
    const QString path = JoinGamePath(wiz->getWizPath(),
                                      HasGoldFileNames() ? QStringLiteral("pcfile.gld") : QStringLiteral("pcfile.dbs"));
    loadFile(path, ReadCharacterFile, QStringLiteral("Cannot open Data file!"));
}

void CDlgSaveFileViewer::clearSheet()
{
    // The search goes through all descendants, and an editable combo box has a line edit inside
    // it. The parent test keeps to the dialog's own edits.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (edit->parentWidget() == this)
            edit->clear();
    for (const int id : {IDC_SAVE_DELETED, IDC_SAVE_TOTAL_BONUS, IDC_SAVE_NOTE})
        SetDlgItemText(id, QString());
    for (CExtListCtrl* list :
         {m_skillLists[0], m_skillLists[1], m_skillLists[2], m_skillLists[3], m_listAttributes, m_listResistances})
        for (int row = 0; row < list->getItemCount(); ++row) {
            list->setItemText(row, 1, QString());
            list->setItemText(row, 2, QString());
        }
    for (const int id : {IDC_SAVE_PRIMARY_EFFECTS, IDC_SAVE_SECONDARY_EFFECTS})
        item<QListWidget>(id)->clear();
    m_portrait->setBitmap(QImage());
    for (CPictureStatic* picture : m_conditions)
        picture->setBitmap(QImage());
    m_state->setBitmap(QImage());
    for (CPictureStatic* picture : m_equipment)
        picture->setBitmap(QImage());
    m_treeSpells->clear();
    m_tips.clear();
    hidePictureTip();
}

void CDlgSaveFileViewer::showFile(const SaveFileContents& contents)
{
    m_file = contents;
    auto* names = item<QComboBox>(IDC_SAVE_NAME);
    // Names are added in the order of m_file.characters, so a combo index is also an index into
    // that list. showCharacter() and shownRecord() rely on this, so the combo box must not be
    // sorted or filtered.
    for (const SaveCharacter& character : m_file.characters)
        names->addItem(GetDisplayName(character.record.data(), kNameBytes));
    SetDlgItemText(IDC_SAVE_PATH, m_strPath);
    SetDlgItemText(IDC_SAVE_COUNT, FormatText(LoadResString(29), int(m_file.characters.size())));
    SetDlgItemText(IDC_SAVE_KIND, LoadResString(m_file.kind == SaveFileKind::Save ? 30 : 31));
    showNote();
    // m_strSelectedName survives the clearing in openFile(), so opening the file again, or a later
    // save of the same party, returns to the same character. If the name is gone the first
    // character is taken, and -1 if there are none, in which case showCharacter() leaves the sheet
    // empty.
    const int again = names->findText(m_strSelectedName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    names->setCurrentIndex(again >= 0 ? again : names->count() > 0 ? 0 : -1);
    showCharacter();
    names->setFocus();
}

void CDlgSaveFileViewer::showNote()
{
    // Up to three remarks are gathered and joined by semicolons into one sentence. With endsInSlot
    // = 3 alone it reads "The file is short: it ends inside the character of slot 3, which is not
    // shown." With none of them the line is empty.
    QStringList lacks;
    if (m_file.recordsShort)
        lacks << FormatText(QStringLiteral("its records hold %i bytes of the %i a character has, the rest shows as 0"),
                            m_file.recordSize, SaveRecordExtent());
    if (m_file.slotsDropped)
        lacks << FormatText(QStringLiteral("it counts %i characters, of which the first %i are read"),
                            m_file.recordCount, kMaxSaveSlots);
    // A negative slot means the file does not end inside a character; slot 0 is a real one.
    if (m_file.endsInSlot >= 0)
        lacks << FormatText(QStringLiteral("it ends inside the character of slot %i, which is not shown"),
                            m_file.endsInSlot);
    SetDlgItemText(IDC_SAVE_NOTE,
                   lacks.isEmpty() ? QString() : QStringLiteral("The file is short: ") + lacks.join("; ") + '.');
    if (QWidget* note = GetDlgItem(IDC_SAVE_NOTE)) {
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, kRed);
        note->setPalette(palette);
    }
}

uint8_t* CDlgSaveFileViewer::shownRecord()
{
    // Covers both no selection and an index beyond the loaded characters. Callers that can run
    // without a character, such as the spell boxes and clicks, must test for null.
    if (m_nSelected < 0 || std::size_t(m_nSelected) >= m_file.characters.size())
        return nullptr;
    return m_file.characters[std::size_t(m_nSelected)].record.data();
}

void CDlgSaveFileViewer::showCharacter()
{
    const int selected = item<QComboBox>(IDC_SAVE_NAME)->currentIndex();
    if (selected < 0)
        return;
    const CWaitCursor wait;
    // Set before shownRecord() is called, since that looks the record up by this number.
    m_nSelected = selected;
    m_strSelectedName = item<QComboBox>(IDC_SAVE_NAME)->currentText();
    hidePictureTip();
    // The old tips must go before the show methods below run: they add tips only for what the new
    // character has, and a leftover entry would give an empty picture the previous character's
    // text.
    m_tips.clear();
    uint8_t* record = shownRecord();
    // m_fields gets a pointer to the bytes in m_file, not to a copy made here, so it has to be set
    // again for each character shown.
    m_fields.setRecord(record);
    m_fields.load();
    FillSaveResistanceList(record, m_listResistances);
    for (int group = 0; group < 4; ++group) {
        const SkillGroup skills = SkillGroupOf(group);
        FillSaveSkillList(record, skills.first, skills.count, m_skillLists[std::size_t(group)]);
    }
    FillSaveAttributeList(record, m_listAttributes);
    showConditions(record);
    showState(record);
    showPortrait(record);
    showHands(record);
    showSpells();
    showGuildLines(record);
}

void CDlgSaveFileViewer::showConditions(const uint8_t* record)
{
    // Active conditions are packed into the first pictures without gaps. If only conditions 2 and
    // 5 have a power, they take pictures 0 and 1 with tips 1 and 2. The tip number therefore
    // belongs to the picture and not to the condition.
    std::size_t next = 0;
    for (int condition = 0; condition < kConditionCount; ++condition) {
        const int power = Field(record, SaveFileLayout::conditions.at(condition));
        if (power == 0)
            continue;
        m_conditions[next]->setIcon(GetWizData()->getStateIcon(1, MapSaveSheetIndex(condition)));
        m_tips[int(next) + 1] = condition == kCondition5
                                    ? FormatText(LoadResString(119), GetSaveSheetLabel(condition), power,
                                                 Field(record, SaveFileLayout::condition5Strength))
                                    : FormatText(LoadResString(32), GetSaveSheetLabel(condition), power);
        ++next;
    }
    // Pictures left over may still show the previous character's conditions.
    for (; next < m_conditions.size(); ++next)
        m_conditions[next]->setBitmap(QImage());
}

void CDlgSaveFileViewer::showState(const uint8_t* record)
{
    const int state = Field(record, SaveFileLayout::state);
    if (state == 0) {
        m_state->setBitmap(QImage());
        return;
    }
    // A state beyond the table gets icon 255 and an empty text instead of reading past its end.
    // State 2, for example, gives icon 6 and "STONED", while 6 is already outside.
    const StateShown shown = std::size_t(state) < std::size(kStates) ? kStates[state] : StateShown{"", 255};
    m_state->setIcon(GetWizData()->getStateIcon(1, shown.icon));
    m_tips[kStateTip] = QString::fromLatin1(shown.text);
}

void CDlgSaveFileViewer::showPortrait(const uint8_t* record)
{
    m_portrait->setBitmap(PortraitOf(Field(record, SaveFileLayout::portrait)));
    // Portraits may differ in size, so the layout is worked out again after each change.
    m_portrait->recalcLayout();
}

void CDlgSaveFileViewer::showEquipmentPicture(const uint8_t* record, int picture)
{
    CPictureStatic* shown = m_equipment[std::size_t(picture)];
    // Slot 1 feeds two pictures: the secondary hand shows whatever is there, the shield picture
    // only an item of the shield type.
    const std::optional<SaveInventoryEntry> entry = GetEquippedEntry(record, picture == kShieldPicture ? 1 : picture);
    const uint8_t* item = entry ? entry->record() : nullptr;
    // An empty slot, an entry without an item record, and a slot 1 item that is no shield all
    // leave the picture blank and add no tip.
    if (!item || (picture == kShieldPicture && ReadField(item, ItemLayout::type) != kShieldType)) {
        shown->setBitmap(QImage());
        return;
    }
    shown->setIcon(GetWizData()->getItemGlyphIcon(1, GetItemAppearance(item)));
    // The picture is the same either way, but an unidentified item's tip gives only the general
    // name for its appearance, not its real name or bonuses.
    m_tips[kEquipmentTip + picture] = entry->identified()
                                          ? EquipmentTip(item, entry->item)
                                          : GetTextHelper()->getUnidentifiedName(GetItemAppearance(item));
}

void CDlgSaveFileViewer::showHands(const uint8_t* record)
{
    for (int picture = 0; picture < int(m_equipment.size()); ++picture)
        showEquipmentPicture(record, picture);
    const std::optional<SaveInventoryEntry> primary = GetEquippedEntry(record, 0);
    const std::optional<SaveInventoryEntry> secondary = GetEquippedEntry(record, 1);
    const QString hands = GetTextHelper()->getSkillName(kHandSkill);
    const auto nameOf = [](const std::optional<SaveInventoryEntry>& entry) {
        return entry ? GetRecordName(entry->item, kRecordItem) : QString();
    };
    const QString primaryName = nameOf(primary);
    const QString secondaryName = nameOf(secondary);
    // An empty primary hand is named after the hand skill.
    SetDlgItemText(IDC_SAVE_PRIMARY_NAME, primaryName.isEmpty() ? hands : primaryName);
    // The second hand fights bare only if the first is empty too. With an item in the first hand
    // and none in the second, the name stays blank.
    SetDlgItemText(IDC_SAVE_SECONDARY_NAME, secondaryName.isEmpty() && !primary ? hands : secondaryName);

    const auto group = [](const std::optional<SaveInventoryEntry>& entry) {
        // An empty hand is looked up as type -1, so the rules below can treat both cases by group
        // number.
        return GetItemTypeGroup(entry ? ReadField(entry->record(), ItemLayout::type) : -1);
    };
    const int p = group(primary);
    const int q = group(secondary);
    const int attacks = Field(record, SaveFileLayout::attacksPerRound);
    // Splits the attacks between the hands, the first getting the odd one: 1 gives 1 and 0, 2
    // gives 1 and 1, 3 gives 2 and 1, 4 gives 2 and 2. The first hand starts with at least 1 and
    // at most 2.
    int a1 = attacks <= 2 ? 1 : 2;
    int a2 = attacks / 2;
    int s1 = Field(record, SaveFileLayout::swings);
    int s2 = s1;
    // Beside an item of a nonzero group in the first hand, a second hand of group 0, 4 or 5 makes
    // no attacks of its own.
    if (p != 0 && (q == 0 || q == 4 || q == 5))
        s2 = a2 = 0;
    // Groups 2 and 3 get a single swing whatever the record says. This comes before the move
    // below, so a moved attack also carries the single swing.
    if (p == 2 || p == 3)
        s1 = 1;
    if (q == 2 || q == 3)
        s2 = 1;
    // A missile weapon that is not reloaded shoots with the other hand's attacks.
    const bool shootsWithOther = p == 3 && !(ReadField(primary->record(), ItemLayout::flags) & 0x20);
    if (shootsWithOther) {
        // The first hand's numbers move to the second line and the first line becomes blank. With
        // 4 attacks, 3 swings, p = 3 and q = 0, the steps give a1 = 2 and s1 = 1, and the second
        // line then shows 2 attacks of 1d1. This must come after the rule that zeroes the second
        // hand, or the moved numbers would be lost.
        s2 = s1, a2 = a1;
        a1 = s1 = 0;
    }
    const auto showAttacks = [this](int attacksId, int swingsId, int count, int swings) {
        // No attacks blanks the swings as well, so a hand that does not strike shows no dice.
        SetDlgItemText(attacksId, count != 0 ? QString::number(count) : QString());
        SetDlgItemText(swingsId, count != 0 ? FormatText(QStringLiteral("1d%i"), swings) : QString());
    };
    showAttacks(IDC_SAVE_PRIMARY_ATTACKS, IDC_SAVE_PRIMARY_SWINGS, a1, s1);
    showAttacks(IDC_SAVE_SECONDARY_ATTACKS, IDC_SAVE_SECONDARY_SWINGS, a2, s2);

    using L = SaveFileLayout;
    SetDlgItemText(IDC_SAVE_PRIMARY_DAMAGE, shootsWithOther
                                                ? QString()
                                                : FormatDiceRange(record, L::primaryDamageModifier,
                                                                  L::primaryDamageRolls, L::primaryDamageDice));
    FillAttackEffectList(record, item<QListWidget>(IDC_SAVE_PRIMARY_EFFECTS), kEffectOwnerFirstWeapon);
    SetDlgItemText(IDC_SAVE_PRIMARY_MODES, FormatAttackModes(record, L::primaryAttackModes));
    SetDlgItemText(IDC_SAVE_PRIMARY_MISS, FormatSigned(Field(record, L::primaryMissChance), true));
    SetDlgItemText(IDC_SAVE_PRIMARY_INITIATIVE, FormatSigned(Field(record, L::primaryInitiative), true));

    // A negative index marks an empty slot. The second hand's figures are shown if it holds
    // something or if the first hand is empty, and are blanked only when the first holds an item
    // and the second does not.
    const bool secondHand = Field(record, L::equipped.at(0)) < 0 || Field(record, L::equipped.at(1)) >= 0;
    if (secondHand) {
        SetDlgItemText(IDC_SAVE_SECONDARY_DAMAGE, FormatDiceRange(record, L::secondaryDamageModifier,
                                                                  L::secondaryDamageRolls, L::secondaryDamageDice));
        FillAttackEffectList(record, item<QListWidget>(IDC_SAVE_SECONDARY_EFFECTS), kEffectOwnerSecondWeapon);
        SetDlgItemText(IDC_SAVE_SECONDARY_MODES, FormatAttackModes(record, L::secondaryAttackModes));
        SetDlgItemText(IDC_SAVE_SECONDARY_MISS, FormatSigned(Field(record, L::secondaryMissChance), true));
        SetDlgItemText(IDC_SAVE_SECONDARY_INITIATIVE, FormatSigned(Field(record, L::secondaryInitiative), true));
    } else {
        for (const int id : {IDC_SAVE_SECONDARY_DAMAGE, IDC_SAVE_SECONDARY_MODES, IDC_SAVE_SECONDARY_MISS,
                             IDC_SAVE_SECONDARY_INITIATIVE})
            SetDlgItemText(id, QString());
        item<QListWidget>(IDC_SAVE_SECONDARY_EFFECTS)->clear();
    }
}

void CDlgSaveFileViewer::showSpells()
{
    // The spell boxes call this directly, possibly before any character is loaded.
    const uint8_t* record = shownRecord();
    if (!record)
        return;
    const std::size_t learned = std::size_t(SaveFileLayout::learnedSpells.offset);
    const std::vector<uint8_t>& bytes = m_file.characters[std::size_t(m_nSelected)].record;
    SpellCharacter character;
    character.profession = Field(record, SaveFileLayout::profession);
    // The span covers the record from its first learned-spell byte to its end and refers to the
    // bytes in m_file. The record must therefore reach at least to that offset.
    character.learned = std::span<const uint8_t>(bytes).subspan(learned);
    for (int realm = 0; realm < 6; ++realm) {
        // Points and maximum are read from every second entry, regeneration from consecutive ones:
        // realm 3 takes entry 6 of the first two and entry 3 of the last.
        character.points[std::size_t(realm)] = Field(record, SaveFileLayout::spellPoints.at(2 * realm));
        character.maxPoints[std::size_t(realm)] = Field(record, SaveFileLayout::spellPointsMax.at(2 * realm));
        character.regeneration[std::size_t(realm)] = Field(record, SaveFileLayout::spellPointRegeneration.at(realm));
    }
    int flags = 0;
    // The option bits kept in the registry and the tree's flags are separate sets of values, so
    // each is translated. Renumbering the tree's flags does not disturb stored options.
    const std::pair<int, int> bits[] = {{kOptionShowLearned, kShowLearned},
                                        {kOptionShowUnknown, kShowUnknown},
                                        {kOptionSchoolIcons, kSchoolIcons},
                                        {kOptionFilterByClass, kFilterBySchools}};
    for (const auto& [option, flag] : bits)
        if (m_nOptions & option)
            flags |= flag;
    SetDlgItemInt(IDC_SAVE_SPELL_COUNT, FillSpellTree(m_treeSpells, &character, m_nSpellIconBase, flags, -1));
    m_treeSpells->expandAll();
    // Filling the tree sets the realm items' icons anew. They are read back so that
    // animateRealms() goes on from what is now shown.
    for (std::size_t realm = 0; realm < m_realmIcons.size(); ++realm)
        m_realmIcons[realm] = CSpellTree::getItemImage(GetSpellRealmItems(m_treeSpells)[realm]);
}

void CDlgSaveFileViewer::showGuildLines(const uint8_t* record)
{
    // The deleted mark and the bonus belong to guild files; for other kinds they are blanked, as
    // an earlier guild file may have left them filled.
    if (m_file.kind != SaveFileKind::Guild) {
        SetDlgItemText(IDC_SAVE_DELETED, QString());
        SetDlgItemText(IDC_SAVE_TOTAL_BONUS, QString());
        return;
    }
    // The flags are kept by slot in the file, which need not equal the position in the name list,
    // so the character's own slot number is used. A flag of 0 marks it as deleted.
    const int slot = m_file.characters[std::size_t(m_nSelected)].slot;
    SetDlgItemText(IDC_SAVE_DELETED, m_file.flags[std::size_t(slot)] == 0 ? LoadResString(33) : QString());
    if (QWidget* deleted = GetDlgItem(IDC_SAVE_DELETED)) {
        QPalette palette = deleted->palette();
        palette.setColor(QPalette::WindowText, kRed);
        deleted->setPalette(palette);
    }
    int total = 0;
    // Sums the first seven attributes, although the attribute list has eight rows.
    for (int a = 0; a < 7; ++a)
        total += Field(record, SaveFileLayout::attributes.at(a));
    const int race = Field(record, SaveFileLayout::race);
    // A nonzero gender lowers the base by 1. With a total of 70 and a race sum of 56, the base is
    // 55 and the line shows 70 and a bonus of 15.
    const int base = SumRaceBaseAttributes(uint8_t(race)) - (Field(record, SaveFileLayout::gender) != 0 ? 1 : 0);
    SetDlgItemText(IDC_SAVE_TOTAL_BONUS, FormatText(LoadResString(34), total, total - base));
}

void CDlgSaveFileViewer::updatePartyGold()
{
    if (m_file.kind != SaveFileKind::Save) {
        SetDlgItemText(IDC_SAVE_PARTY_GOLD, QString());
        return;
    }
    qint64 gold = 0;
    // Each character carries gold of their own, and the party's is the sum over all those loaded.
    for (const SaveCharacter& character : m_file.characters)
        gold += ReadField(character.record.data(), SaveFileLayout::gold);
    SetDlgItemText(IDC_SAVE_PARTY_GOLD, FormatGroupedNumber(int(gold)));
}

void CDlgSaveFileViewer::updateButtons()
{
    const bool loaded = m_file.kind != SaveFileKind::None;
    for (const int id : {IDC_SAVE_NPCS, IDC_SAVE_ITEMS, IDC_SAVE_PROFESSIONS})
        EnableDlgItem(this, id, loaded);
    // The world dialog works from a save file's path, so a guild or character file does not enable
    // it, while the other three need just a loaded character list.
    EnableDlgItem(this, IDC_SAVE_WORLD, m_file.kind == SaveFileKind::Save);
}

void CDlgSaveFileViewer::setOption(int bit, bool on)
{
    m_nOptions = on ? m_nOptions | bit : m_nOptions & ~bit;
}

void CDlgSaveFileViewer::startAnimation(bool on)
{
    if (on)
        m_animationTimer.start();
    else
        m_animationTimer.stop();
}

void CDlgSaveFileViewer::animateRealms()
{
    // The items are asked for at each tick because showSpells() may have refilled the tree since
    // the last one; a kept pointer could lead to a deleted item.
    const std::array<QTreeWidgetItem*, 6> realms = GetSpellRealmItems(m_treeSpells);
    for (std::size_t realm = 0; realm < realms.size(); ++realm) {
        if (!realms[realm] || realms[realm]->childCount() == 0)
            continue;
        const auto [first, last] = kRealmAnimation[realm];
        int& icon = m_realmIcons[realm];
        // Counts up to the last icon and wraps to the first: realm 1 goes 6, 7, 8, 9, 10, 6. An
        // icon from outside the range, whatever the tree was filled with, also starts at the
        // first.
        icon = icon >= first && icon < last ? icon + 1 : first;
        m_treeSpells->setItemImage(realms[realm], icon);
    }
}

bool CDlgSaveFileViewer::OnCommand(int id)
{
    // Hidden before the command runs, so that the info button's own handler can show the tip again
    // and it stays.
    hideInfoTip();
    return CModelessWindow<Dialog>::OnCommand(id);
}

void CDlgSaveFileViewer::showInfoTip()
{
    const QWidget* button = GetDlgItem(IDC_SAVE_INFO);
    m_infoTip->adjustSize();
    m_infoTip->move(button->mapToGlobal(QPoint(button->width() + 2, 0)));
    m_infoTip->show();
    // Starting a running timer begins its interval afresh, so each showing gets the full 10
    // seconds.
    m_infoTimer.start();
}

void CDlgSaveFileViewer::hideInfoTip()
{
    m_infoTimer.stop();
    // A focus change can come before OnInitDialog() has created the tip.
    if (m_infoTip)
        m_infoTip->hide();
}

void CDlgSaveFileViewer::hidePictureTip()
{
    // No picture has tip number 0, so the next mouse move over any picture with a tip shows it
    // again, even over the same picture with another character's text.
    m_nShownTip = 0;
    if (m_pictureTip)
        m_pictureTip->hide();
}

int CDlgSaveFileViewer::tipAt(const QPoint& point) const
{
    const auto inside = [this, &point](const QWidget* picture) {
        // The pictures' geometry and the point are both in the dialog's coordinates. Where
        // pictures overlap, the first found wins: conditions, then equipment, then the state.
        return picture && picture->isVisibleTo(this) && picture->geometry().contains(point);
    };
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        if (inside(m_conditions[i]))
            return int(i) + 1;
    for (std::size_t i = 0; i < m_equipment.size(); ++i)
        if (inside(m_equipment[i]))
            return kEquipmentTip + int(i);
    return inside(m_state) ? kStateTip : -1;
}

void CDlgSaveFileViewer::mouseMoveEvent(QMouseEvent* event)
{
    const int tip = tipAt(event->position().toPoint());
    const auto text = m_tips.find(tip);
    // Covers both -1, for no picture, and a picture that has no tip for this character.
    if (text == m_tips.end()) {
        hidePictureTip();
    } else if (tip != m_nShownTip) {
        // Text and position are set only when another tip is due, so the tip stays put while the
        // mouse moves within one picture.
        m_nShownTip = tip;
        m_pictureTip->setText(text->second);
        m_pictureTip->adjustSize();
        m_pictureTip->move(event->globalPosition().toPoint() + QPoint(12, 16));
        m_pictureTip->show();
    }
    CModelessWindow<Dialog>::mouseMoveEvent(event);
}

void CDlgSaveFileViewer::leaveEvent(QEvent* event)
{
    hidePictureTip();
    CModelessWindow<Dialog>::leaveEvent(event);
}

void CDlgSaveFileViewer::mousePressEvent(QMouseEvent* event)
{
    hideInfoTip();
    if (event->button() == Qt::LeftButton) {
        const int tip = tipAt(event->position().toPoint());
        // Equipment has the highest tip numbers, so this one test leaves out the conditions, the
        // state and -1.
        if (tip >= kEquipmentTip)
            clickEquipment(tip - kEquipmentTip);
    }
    CModelessWindow<Dialog>::mousePressEvent(event);
}

void CDlgSaveFileViewer::clickEquipment(int picture)
{
    const uint8_t* record = shownRecord();
    if (!record)
        return;
    const std::optional<SaveInventoryEntry> entry = GetEquippedEntry(record, picture == kShieldPicture ? 1 : picture);
    if (!entry)
        return;
    // The editor would reveal what an item is, so an unidentified one gets just the message, in
    // line with its tip.
    if (entry->identified())
        OpenItemEditor(entry->item, this);
    else
        MessageBox(this, LoadResString(103), MB_OK | MB_ICONINFORMATION);
}

void CDlgSaveFileViewer::wheelEvent(QWheelEvent* event)
{
    auto* names = item<QComboBox>(IDC_SAVE_NAME);
    const int step = event->angleDelta().y() < 0 ? 1 : -1;
    // Wheel down goes to the next name, and the list does not wrap: on the last of 6 names, index
    // 5, a further step is clamped back to 5 and nothing is redrawn.
    const int next = std::clamp(names->currentIndex() + step, 0, names->count() - 1);
    if (names->count() > 0 && next != names->currentIndex()) {
        names->setCurrentIndex(next);
        showCharacter();
    }
    event->accept();
}

template <class CharacterDialog> void CDlgSaveFileViewer::runCharacterDialog()
{
    // Works for any dialog that can be built from a parent and has an m_pRecord. That pointer
    // leads into m_file, so the dialog must stay modal: no other file can then be loaded from the
    // viewer while it is open.
    const uint8_t* record = shownRecord();
    if (!record)
        return;
    CharacterDialog dialog(this);
    dialog.m_pRecord = record;
    dialog.DoModal();
}

void CDlgSaveFileViewer::runWorldInfo()
{
    CDlgSaveWorldInfo dialog(this);
    // This dialog gets the path and not the record, as it concerns the whole save and not the
    // selected character.
    dialog.m_strPath = m_strPath;
    dialog.DoModal();
}
