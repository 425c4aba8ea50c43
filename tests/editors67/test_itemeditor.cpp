/*
 * Drives the item editor dialog against generated installations of each edition and checks both
 * what it shows and which scenario bytes it writes. The shared fixture patches an item's fields
 * into the game, keeps a copy of the scenario, loads it and opens the editor; the tests then work
 * the controls, press Apply and compare the list of differing bytes with an exact expectation.
 * Because that comparison covers the whole scenario, a stray write outside the item fails a test
 * as surely as a wrong value. Message boxes and modal dialogs are answered through the seam, whose
 * answers have to be queued before the action that raises them. The last tests measure the
 * controls for clipped or overlapping content and save pictures of the windows.
 */
#include "editors67/dlgeditimage.h"
#include "editors67/dlgitemeditor.h"
#include "editors67/editors67.h"
#include "editortest.h"
#include "gamedata/recordtext.h"
#include "picturefiles.h"
#include "platform/updown.h"
#include "programfiles.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "textfit.h"
#include "ui/extlistctrl.h"
#include "ui/imageviewer.h"
#include "ui/launchers.h"
#include "windowshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

namespace {

using fixtures::Edition;
using fixtures::Table;

// Item fields as each edition lays them out.
struct ItemOffsets {
    // Byte offsets from the start of an item record. A value of -1 means that no offset is given
    // for the edition, so it must never be used as an address: it would point at the last byte of
    // the record before.
    int price, flags, type, armorClass, races, slays, specialUsage, parameter;
};
// The values are positional and must follow the field order of the struct. Type directly follows
// flags in both layouts, while races lies below flags, which matters for the ascending order of
// expected changes.
constexpr ItemOffsets kBaneItem{16, 59, 60, 70, 56, -1, 69, -1};
constexpr ItemOffsets kW7Item{22, 55, 56, 64, 52, 67, 63, 38};

// Dos and Gold share one layout; Bane is the only edition with its own.
const ItemOffsets& OffsetsOf(Edition edition)
{
    return edition == Edition::Bane ? kBaneItem : kW7Item;
}

// The picture and the spell of a Wizardry VII item.
constexpr int kAppearance = 57, kSpell = 34, kSpellLevel = 35;

// The demo's readable item and its text.
constexpr int kOldMap = 30;

// Owns the editor and the reference copy of the scenario. Tests that open the editor by hand leave
// before and item at their defaults, so changes() means nothing there.
class ItemEditorTest : public EditorTest {
protected:
    // The editor goes first, while the base fixture's members still exist, since base members are
    // destroyed after this body. Deleting null is harmless when a test opened no editor.
    ~ItemEditorTest() override { delete editor; }

    // Loads the edition with item n's fields set, then opens the editor on it.
    void open(Edition edition, int n, std::initializer_list<std::pair<int, int>> bytes = {})
    {
        // The order is fixed: prepare() provides the game, the patches go into it, and only then
        // is it loaded.
        prepare(edition);
        for (const auto& [at, value] : bytes)
            fixtures::PutField(*game, Table::Items, n, at, 1, value);
        // The copy is taken after the patches, so the preset fields count as the starting state
        // and do not turn up in changes().
        before = game->scenario;
        load();
        item = n;
        editor = new CDlgItemEditor;
        editor->m_bModal = true;
        // The record number and the modal flag are set before Create(), so the dialog comes up on
        // the wanted item.
        editor->m_nRecord = n;
        editor->Create();
    }

    // The bytes of the scenario image that differ from the file as written, (offset in item n, value).
    std::vector<std::pair<int, int>> changes() const
    {
        // The scan runs upwards through the image, so the result is sorted by offset and expected
        // lists have to be written in ascending order. A difference before the item gives a
        // negative offset and one behind it gives an offset past the record size; neither is
        // filtered out.
        std::vector<std::pair<int, int>> differing;
        const int start = fixtures::RecordOffset(game->edition(), Table::Items, item);
        const std::vector<uint8_t>& image = data->getScenarioImage();
        for (int i = 0; i < before.size(); ++i)
            if (uint8_t(before[i]) != image[std::size_t(i)])
                differing.emplace_back(i - start, image[std::size_t(i)]);
        return differing;
    }

    QString shown(int id) const { return editor->GetDlgItemText(id); }
    template <class T> T* control(int id) const { return editor->item<T>(id); }
    void choose(int id, int index) { ChooseComboEntry(control<QComboBox>(id), index); }
    void apply() { control<QPushButton>(IDC_ITEM_APPLY)->click(); }

    using Changes = std::vector<std::pair<int, int>>;

    CDlgItemEditor* editor = nullptr;
    // The scenario as written to disk, which changes() compares with the loaded image.
    QByteArray before;
    int item = 0;
};

class EditionTest : public ItemEditorTest, public ::testing::WithParamInterface<Edition> {};

// Each edition opens its own installation and applies a spin, a check box and a combo at its offsets.
TEST_P(EditionTest, OpensAndAppliesAtTheEditionsOffsets)
{
    // The names bind by position and must keep the order of the struct's fields. Slays and
    // parameter are -1 on Bane, and this test leaves them alone.
    const auto [price, flags, type, armorClass, races, slays, usage, parameter] = OffsetsOf(GetParam());
    // Known starting values make the results exact: the spin takes armor class 4 to 5, and the
    // critical check box sets bit 0x02 in flags that start at 0.
    open(GetParam(), 3, {{flags, 0}, {armorClass, 4}});
    control<UpDownControl>(IDC_ITEM_SPIN_AC)->pressUp();
    control<QCheckBox>(IDC_ITEM_CRITICAL)->click();
    choose(IDC_ITEM_TYPE, 6);
    EXPECT_TRUE(changes().empty()) << "nothing reaches the game before Apply";
    EXPECT_TRUE(control<QPushButton>(IDC_ITEM_APPLY)->isEnabled());
    apply();
    Changes expected{{flags, 0x02}, {type, 6}, {armorClass, 5}};
    // changes() reports by rising offset, so sorting frees the expectation from the order in which
    // an edition lays out the fields.
    std::ranges::sort(expected);
    EXPECT_EQ(changes(), expected);
    EXPECT_TRUE(data->isModified(GameFile::Items));
    // A successful Apply leaves nothing pending, so the button is disabled again, and the editor
    // stays on the same item.
    EXPECT_FALSE(control<QPushButton>(IDC_ITEM_APPLY)->isEnabled());
    EXPECT_EQ(control<QComboBox>(IDC_ITEM_BY_INDEX)->currentIndex(), 3);
}

// The instantiation covers the whole suite, including the text check defined further down.
INSTANTIATE_TEST_SUITE_P(Editions, EditionTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

TEST_F(ItemEditorTest, AStoredAcOfTwoShowsMinusTwoInGreenAndTheUpArrowStoresThree)
{
    // The record stores the armor class as a positive bonus and the editor shows it negated:
    // stored 2 reads "-2", and the up arrow raises the stored value to 3, which reads "-3".
    open(Edition::Dos, 14, {{kW7Item.armorClass, 2}, {kW7Item.price, 0}});
    EXPECT_EQ(shown(IDC_ITEM_AC), "-2");
    EXPECT_EQ(control<QLineEdit>(IDC_ITEM_AC)->palette().color(QPalette::Text), QColor(0, 120, 0));
    control<UpDownControl>(IDC_ITEM_SPIN_AC)->pressUp();
    EXPECT_EQ(shown(IDC_ITEM_AC), "-3");
    apply();
    EXPECT_EQ(changes(), Changes({{kW7Item.armorClass, 3}}));
    EXPECT_EQ(shown(IDC_ITEM_TO_HIT), "") << "a to-hit of 0 shows nothing";
    // The colour is set even though the zero leaves the field empty.
    EXPECT_EQ(control<QLineEdit>(IDC_ITEM_TO_HIT)->palette().color(QPalette::Text), QColor(200, 0, 0));
}

TEST_F(ItemEditorTest, TwoHandedAndFemaleChangeOnlyTheirOwnBits)
{
    // Each preset has neighbouring bits set that must survive. Two-handed is bit 0x04, so 0x23
    // becomes 0x27; female is bit 0x02 of byte 54, so 0x81 becomes 0x83.
    open(Edition::Dos, 1, {{kW7Item.flags, 0x23}, {kW7Item.type, 0}, {54, 0x81}});
    choose(IDC_ITEM_HANDS, 1);
    EXPECT_EQ(shown(IDC_ITEM_HANDS), "2H");
    control<QCheckBox>(IDC_ITEM_FEMALE)->click();
    apply();
    EXPECT_EQ(changes(), Changes({{54, 0x83}, {kW7Item.flags, 0x27}}));
}

// The 16-bit parameter is a reload count only for a missile weapon (type 3):
// another type shows it empty with its button and "Reloadable:" disabled.
TEST_F(ItemEditorTest, OnlyAMissileWeaponShowsAndChangesItsReloadCount)
{
    constexpr int kShortBow = 8;
    open(Edition::Dos, kShortBow);
    // Reads the count's text and the two enabled states together, so one comparison checks that
    // they switch as a group.
    const auto reloadControls = [this] {
        return std::make_tuple(shown(IDC_ITEM_RELOAD_COUNT), control<QCheckBox>(IDC_ITEM_RELOADABLE)->isEnabled(),
                               control<QPushButton>(IDC_ITEM_CHANGE_RELOAD_COUNT)->isEnabled());
    };
    EXPECT_EQ(reloadControls(), std::make_tuple(QString("20"), true, true));
    EXPECT_TRUE(control<QCheckBox>(IDC_ITEM_RELOADABLE)->isChecked());
    choose(IDC_ITEM_TYPE, 0);
    EXPECT_EQ(reloadControls(), std::make_tuple(QString(), false, false)) << "a short weapon now";
    apply();
    // The count field is empty at this point, yet Apply must not write that back as 0; the type is
    // the only byte that may differ.
    EXPECT_EQ(changes(), Changes({{kW7Item.type, 0}})) << "the parameter and the reload bit stay";
}

TEST_F(ItemEditorTest, FindPrevOnTheFirstItemReportsItemNotFound)
{
    open(Edition::Dos, 0);
    // The answer is queued first because the message box is raised inside sendCommand().
    seam.answerMessage(IDOK);
    editor->sendCommand(IDC_ITEM_FIND_PREV);
    ASSERT_EQ(seam.messages(), QStringList{"Item not found."});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
    // The backward search does not wrap round to the end, and a failed search leaves the current
    // item in place.
    EXPECT_EQ(control<QComboBox>(IDC_ITEM_BY_INDEX)->currentIndex(), 0);
    // The lower-case mask finds upper-case names, so matching ignores case. Find Next then goes on
    // from the item just found.
    editor->SetDlgItemText(IDC_ITEM_NAME_MASK, "sword");
    editor->sendCommand(IDC_ITEM_FIND);
    EXPECT_EQ(shown(IDC_ITEM_NAME), "SHORT SWORD");
    editor->sendCommand(IDC_ITEM_FIND_NEXT);
    EXPECT_EQ(shown(IDC_ITEM_NAME), "LONG SWORD");
}

TEST_F(ItemEditorTest, ClosingAModifiedEditorAsksWithCancelPreselected)
{
    open(Edition::Dos, 2);
    control<QCheckBox>(IDC_ITEM_CURSED)->click();
    seam.answerMessage(IDCANCEL);
    // IDCANCEL has two roles here: as a command it asks the editor to close, while as the queued
    // answer it is the message box's Cancel button.
    editor->sendCommand(IDCANCEL);
    ASSERT_EQ(seam.messages(), QStringList{"You have made changes to current item. Save them to memory?"});
    // In a Yes/No/Cancel box the third button is Cancel, so pressing Enter by reflex neither saves
    // nor discards.
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
    EXPECT_TRUE(editor->isVisible()) << "Cancel keeps the editor";
    seam.answerMessage(IDNO);
    editor->sendCommand(IDCANCEL);
    EXPECT_TRUE(changes().empty()) << "No drops the change";
}

// Values no control names are shown without a fault and kept by Apply.
TEST_F(ItemEditorTest, FieldsOutsideTheControlsRangesSurviveAnApply)
{
    // Type 40, slays 99 and usage 50 have no combo entry, hence the index of -1 below. The
    // remaining presets set a high flag bit, the top bit of the second race byte and a large
    // picture number. All of them have to come through Apply although other bits in the same
    // fields are edited.
    open(Edition::Dos, 5,
         {{kW7Item.type, 40},
          {kW7Item.slays, 99},
          {kW7Item.flags, 0x80},
          {kW7Item.specialUsage, 50},
          {kW7Item.races + 1, 0x80},
          {57, 250}});
    EXPECT_EQ(control<QComboBox>(IDC_ITEM_TYPE)->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(IDC_ITEM_SLAYS)->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(IDC_ITEM_SPECIAL_USAGE)->currentIndex(), -1);
    control<QCheckBox>(IDC_ITEM_CRITICAL)->click();
    auto* races = control<CExtListCtrl>(IDC_ITEM_RACES);
    // Row 0 is selected and then clicked on its state image, which flips the check mark and with
    // it bit 0x01 of the race mask.
    races->setItemSelected(0, true);
    QTest::mouseClick(races->viewport(), Qt::LeftButton, {}, races->stateImageRect(0).center());
    apply();
    // The item's own race byte is not preset, so it is read from the copy at its absolute offset.
    // The XOR then holds whether the click sets or clears the bit. Flags go from 0x80 to 0x82.
    const int raceMask = uint8_t(before[fixtures::RecordOffset(Edition::Dos, Table::Items, 5) + kW7Item.races]);
    EXPECT_EQ(changes(), Changes({{kW7Item.races, raceMask ^ 0x01}, {kW7Item.flags, 0x82}}))
        << "the race without a row keeps its bit";
}

TEST_F(ItemEditorTest, AReadableItemsTextOpensAPanelThatCollapsesAgain)
{
    open(Edition::Dos, kOldMap);
    // Measured while the panel is still closed; collapsing must return to exactly this width.
    const int width = editor->width();
    auto* showText = control<QCheckBox>(IDC_ITEM_SHOW_TEXT);
    ASSERT_TRUE(showText->isEnabled());
    // The text number is shown in hexadecimal: 9000 is 0x2328.
    EXPECT_EQ(shown(IDC_ITEM_TEXT_ID), "2328") << "text 9000";
    showText->click();
    EXPECT_GT(editor->width(), width);
    EXPECT_TRUE(shown(IDC_ITEM_TEXT_EDIT).startsWith("THE MAP SHOWS A PATH"));
    showText->click();
    EXPECT_EQ(editor->width(), width);
    // Opened once more, so that the change of usage has a panel to collapse.
    showText->click();
    choose(IDC_ITEM_SPECIAL_USAGE, 0);
    EXPECT_EQ(editor->width(), width) << "another usage collapses the panel";
    EXPECT_FALSE(showText->isEnabled());
}

TEST_F(ItemEditorTest, AnInformationButtonShowsItsTipUntilTheNextCommand)
{
    open(Edition::Dos, 0);
    editor->sendCommand(IDC_ITEM_INFO_SLAYS);
    const auto tips = editor->findChildren<QLabel*>();
    // The tip is a label that is its own window, which sets it apart from the labels lying in the
    // dialog.
    const auto tip = std::find_if(tips.begin(), tips.end(), [](QLabel* label) { return label->isWindow(); });
    ASSERT_NE(tip, tips.end());
    EXPECT_TRUE((*tip)->isVisible());
    EXPECT_TRUE((*tip)->text().startsWith("Discovered a bug in DOS version of Wizardry 7"));
    // The tip is read again after this command, so the check relies on it being hidden rather than
    // destroyed.
    editor->sendCommand(IDC_ITEM_FIND_NEXT);
    EXPECT_FALSE((*tip)->isVisible());
}

// A "Give Item" command for the item in a script that an incident runs lists the incident.
TEST_F(ItemEditorTest, IncidentsThatGiveTheItemAreListed)
{
    prepare(Edition::Dos);
    constexpr int kScript = 7, kIncident = 11;
    // Clears the first 32 bytes of every script block, so that commands already there cannot list
    // the incident by accident.
    for (int s = 0; s < fixtures::PlaceOf(Edition::Dos, Table::ScriptBlocks).count; ++s)
        fixtures::PutBytes(*game, Table::ScriptBlocks, s, 0, QByteArray(32, '\0'));
    // The explicit length is needed because the bytes contain zeros, at which a plain string
    // constructor would stop. The first byte, 4, matches the item opened below.
    fixtures::PutBytes(*game, Table::ScriptBlocks, kScript, 8, QByteArray("\x04\x00\x00\x09", 4));
    // Makes the incident run the script: the two-byte value at 64 + 2 * 5 = 74 receives script
    // number 7.
    fixtures::PutField(*game, Table::Incidents, kIncident, 64 + 2 * 5, 2, kScript);
    load();
    editor = new CDlgItemEditor;
    editor->m_bModal = true;
    editor->m_nRecord = 4;
    editor->Create();
    auto* incidents = control<CExtListCtrl>(IDC_ITEM_GIFT_OF_INCIDENTS);
    ASSERT_GE(incidents->getItemCount(), 1);
    // Rows are matched by their item data rather than by position, and further incidents may be
    // listed as well.
    bool listed = false;
    for (int row = 0; row < incidents->getItemCount(); ++row)
        listed |= incidents->getItemData(row) == kIncident;
    EXPECT_TRUE(listed);
}

TEST_F(ItemEditorTest, PictureSpellAndRecreateGoThroughTheirPickers)
{
    prepare(Edition::Dos);
    fixtures::ProgramTables tables = fixtures::PatternProgramTables(Edition::Dos);
    // Gives each 6-byte spell record a first byte of s % 6, which spreads the 102 spells evenly
    // over six groups of 17. Spell 5 is thereby the first one in group 5, which is what the tree
    // selection below relies on.
    for (int s = 0; s < 102; ++s)
        tables.spells.replace(6 * s, 6, QByteArray(1, char(s % 6)) + QByteArray(5, '\1'));
    fixtures::WriteProgramFiles(gameFolder(), Edition::Dos, tables);
    fixtures::WriteW7Pictures(gameFolder()); // the item icons
    open(Edition::Dos, 3, {{kAppearance, 1}, {kSpell, 0}, {kSpellLevel, 0}});
    // The handler has to be in place before the click, because the modal dialog runs and returns
    // within click().
    seam.answerModal(IDD_SELECT_IMAGE, [](QDialog& shown) {
        auto* list = static_cast<Dialog&>(shown).item<QListWidget>(IDC_SELECT_IMAGE_LIST);
        EXPECT_EQ(list->currentRow(), 1) << "the item's picture";
        list->setCurrentRow(6);
        static_cast<Dialog&>(shown).sendCommand(IDOK);
        return shown.result();
    });
    control<QPushButton>(IDC_ITEM_CHANGE_PICTURE)->click();
    seam.answerModal(IDD_SELECT_SPELL, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SELECT_SPELL_LEVEL), "0");
        auto* tree = dialog.item<QTreeWidget>(IDC_SELECT_SPELL_TREE);
        EXPECT_EQ(tree->currentItem(), nullptr) << "the item holds no spell";
        tree->setCurrentItem(tree->topLevelItem(5)->child(0)); // spell 5
        // Two presses take the level from 0 to 2, the value expected after Apply.
        dialog.item<UpDownControl>(IDC_SELECT_SPELL_LEVEL_SPIN)->pressUp();
        dialog.item<UpDownControl>(IDC_SELECT_SPELL_LEVEL_SPIN)->pressUp();
        dialog.sendCommand(IDOK);
        return shown.result();
    });
    const QString spellBefore = shown(IDC_ITEM_SPELL);
    control<QPushButton>(IDC_ITEM_CHANGE_SPELL)->click();
    EXPECT_NE(shown(IDC_ITEM_SPELL), spellBefore) << "the spell's field follows";
    apply();
    EXPECT_EQ(changes(), Changes({{kSpell, 5}, {kSpellLevel, 2}, {kAppearance, 6}}));

    seam.answerModal(IDD_SELECT_OBJECT, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        EXPECT_EQ(dialog.windowTitle(), "Select an Item");
        // isVisibleTo() asks whether the button would show along with its dialog, so the check
        // does not depend on the dialog being on screen.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SELECT_NONE)->isVisibleTo(&dialog));
        auto* list = dialog.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
        EXPECT_EQ(list->getItemData(list->getFirstSelectedItem()), 0) << "item 0 preselected";
        // The row is looked up by item number, so the list's sort order does not matter.
        list->setCurrentItem(list->topLevelItem(list->findItemByData(2)));
        dialog.sendCommand(IDOK);
        return shown.result();
    });
    control<QPushButton>(IDC_ITEM_RECREATE)->click();
    EXPECT_TRUE(control<QPushButton>(IDC_ITEM_APPLY)->isEnabled()) << "a recreated item is a change";
    apply();
    // Recreating copies the chosen item as a whole, so item 3 must equal item 2 over the full
    // record size, not just in the fields with controls.
    const int size = fixtures::PlaceOf(Edition::Dos, Table::Items).size;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->getItemRecord(3)), size),
              QByteArray(reinterpret_cast<const char*>(data->getItemRecord(2)), size));
}

TEST_F(ItemEditorTest, AClickOnTheIconEditsItInTheItemIconFileAndTheIconIsDrawnAnew)
{
    prepare(Edition::Dos);
    fixtures::WriteW7Pictures(gameFolder()); // the item icons
    open(Edition::Dos, 3, {{kAppearance, 5}});
    QWidget* icon = editor->GetDlgItem(IDC_ITEM_ICON);
    // Grabbed before the edit as the reference for the comparison at the end.
    const QImage drawn = icon->grab().toImage();
    seam.answerModal(IDD_EDIT_IMAGE, [&](QDialog& shown) {
        auto& picture = static_cast<CDlgEditImage&>(shown);
        EXPECT_EQ(picture.imageKind(), kFrameFile);
        EXPECT_EQ(picture.imageFile(), "vcfont1.vga");
        EXPECT_EQ(picture.currentFrame(), 5) << "the item's icon";
        EXPECT_EQ(picture.m_nZoom, 24);
        auto* canvas = picture.item<CImageViewer>(IDC_IMAGE_CANVAS);
        shown.show();
        // At zoom 24 each picture pixel covers 24 screen pixels, so the clicks hit the first three
        // pixels of the top row: x = 2 gives 24 * 2 + 5 = 53, inside the span 48 to 71.
        for (const int x : {0, 1, 2})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->contentsRect().topLeft() + QPoint(24 * x + 5, 5));
        // The OK command raises a message box, which needs this answer; allAnswered() below proves
        // that it really appeared. The cancel command follows as a separate step.
        seam.answerMessage(IDOK);
        picture.sendCommand(IDOK);
        picture.sendCommand(IDCANCEL);
        return shown.result();
    });
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(seam.allAnswered());
    EXPECT_NE(icon->grab().toImage(), drawn) << "the icon as the file now holds it";
    // The picture belongs to the icon file, so editing it must not touch the scenario.
    EXPECT_TRUE(changes().empty()) << "the item stays as it was";
}

TEST_F(ItemEditorTest, TheItemLauncherRunsTheEditorOfTheGamesGenerationModallyOnTheItem)
{
    load(Edition::Dos);
    RegisterEditors67();
    QString index;
    // The index is read inside the handler, while the dialog is still open, and kept for the check
    // after the launcher returns.
    seam.answerModal(IDD_ITEM_EDITOR, [&index](QDialog& shown) {
        index = static_cast<Dialog&>(shown).GetDlgItemText(IDC_ITEM_INDEX);
        return IDCANCEL;
    });
    OpenItemEditor(7, nullptr);
    EXPECT_EQ(index, "7");
    EXPECT_EQ(windows.windowCount(), 0) << "a modal editor is no modeless window";

    // Switching the generation flag is enough to make the launcher look for another editor;
    // finding none, it reports this instead of opening a window.
    data->m_bW8 = true; // no Wizardry 8 item editor is registered here
    seam.answerMessage(IDOK);
    OpenItemEditor(7, nullptr);
    EXPECT_EQ(seam.messages(), QStringList({"The item editor is not available yet."}));
    // An empty launcher replaces the registered one, so the item editor does not stay registered
    // for later tests.
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, {});
}

// Every named item of the demo, in each edition, shows each of its texts whole:
// the values in the read-only edits, the chosen entries and the labels set on load.
TEST_P(EditionTest, EveryDemoItemShowsEachTextWhole)
{
    open(GetParam(), 0);
    auto* chooser = control<QComboBox>(IDC_ITEM_BY_INDEX);
    // The walk ends at the first entry without a name, which takes the named items to lie together
    // at the start.
    for (int n = 0; n < chooser->count() && !chooser->itemText(n).isEmpty(); ++n) {
        chooser->setCurrentIndex(n);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a user's choice, so
        // the test emits it to make the editor load the item.
        emit chooser->activated(n);
        for (const QWidget* child : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden controls are not measured, and neither are child windows such as the
            // information tip.
            if (child->isVisible() && !child->isWindow()) {
                const QString fault = TextFault(*child);
                const int id = child->property("controlId").toInt();
                EXPECT_TRUE(fault.isEmpty()) << chooser->itemText(n).toStdString() << ": control " << id << " \""
                                             << shown(id).toStdString() << "\" " << fault.toStdString();
            }
        }
    }
}

// One demo installation with the names of its pictures. A null textFile ends the test before the
// text panel is opened.
struct DemoShot {
    fixtures::DemoEdition demo;
    Edition edition;
    const char* file;
    const char* textFile; // with a readable item's text beside the fields; none on Wizardry VI
};

class DemoShotTest : public ItemEditorTest, public ::testing::WithParamInterface<DemoShot> {
protected:
    static void expectWholeAndApart(QWidget& window, const QString& file) { ExpectWholeAndApart(window, file); }
};

// The demo installation's item editor as a user sees it, saved for review.
TEST_P(DemoShotTest, TheDemoShowsEveryControlWholeAndApart)
{
    fixtures::WriteDemoInstallation(gameFolder(), GetParam().demo);
    // The demo files are already in the folder, so the installation object is built over them
    // directly, without prepare(), before the data is started.
    game = std::make_unique<fixtures::Installation>(gameFolder(), GetParam().edition);
    startData();
    editor = new CDlgItemEditor;
    editor->m_bModal = true;
    editor->m_nRecord = 3;
    editor->Create();
    expectWholeAndApart(*editor, GetParam().file);

    // The dialogs its buttons open, on the item's values.
    const QString prefix = QString(GetParam().file).chopped(4);
    const bool bane = GetParam().edition == Edition::Bane;
    // Pairs each button with the dialog it must open. Only the resistances dialog depends on the
    // edition.
    const struct {
        int button;
        int dialog;
        const char* name;
    } dialogs[] = {
        {IDC_ITEM_CHANGE_PRICE, IDD_MODIFY_NUMBER, "number"},
        {IDC_ITEM_RENAME, IDD_MODIFY_NAME, "name"},
        {IDC_ITEM_CHANGE_DAMAGE, IDD_DIE_ROLL, "die-roll"},
        {IDC_ITEM_CHANGE_ATTACK_MODES, IDD_ITEM_ATTACK_MODES, "attack-modes"},
        {IDC_ITEM_CHANGE_EFFECTS, IDD_ATTACK_EFFECTS, "attack-effects"},
        {IDC_ITEM_CHANGE_RESISTANCES, bane ? IDD_RESISTANCE_VALUES : IDD_ITEM_RESISTANCES, "resistances"},
    };
    for (const auto& d : dialogs) {
        // The handler captures by reference, which holds because it runs during the click in the
        // same pass of the loop.
        seam.answerModal(d.dialog, [&](QDialog& shown) {
            // The prefix is the picture's name without its four-character ending, so
            // "item-editor.png" leads to names such as "item-editor-number.png".
            expectWholeAndApart(shown, prefix + "-" + d.name + ".png");
            // Cancelling leaves the item as loaded, so each later dialog still opens on the
            // original values.
            return int(IDCANCEL);
        });
        control<QPushButton>(d.button)->click();
    }

    if (!GetParam().textFile)
        return;
    auto* chooser = control<QComboBox>(IDC_ITEM_BY_INDEX);
    chooser->setCurrentIndex(kOldMap);
    emit chooser->activated(kOldMap);
    control<QCheckBox>(IDC_ITEM_SHOW_TEXT)->click();
    // The picture has to be visible before its bitmap is examined; a failure here stops the test
    // before the window is saved.
    ASSERT_TRUE(control<CImageViewer>(IDC_ITEM_TEXT_PICTURE)->isVisible());
    EXPECT_FALSE(control<CImageViewer>(IDC_ITEM_TEXT_PICTURE)->bitmap().isNull()) << "drawn in the game font";
    expectWholeAndApart(*editor, GetParam().textFile);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, DemoShotTest,
    ::testing::Values(DemoShot{fixtures::DemoEdition::Dos, Edition::Dos, "item-editor.png", "item-editor-text.png"},
                      DemoShot{fixtures::DemoEdition::Bane, Edition::Bane, "item-editor-vi.png", nullptr}));

} // namespace
