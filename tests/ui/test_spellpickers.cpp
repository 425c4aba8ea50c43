/*
 * Builds small game installations with known spells, loads them and checks the spell tree, the
 * spell and image picker dialogs and the code that writes a picked spell into an item. The fixture
 * loads a Wizardry VII game with a chosen number of picture frames, flattens a tree into rows, and
 * scripts the next spell dialog. Such a script has to be queued before the dialog is run, because
 * the modal call is answered from it. The expected realms, labels and icons follow from the spell
 * number, by the same rules that fill the test's spell table.
 */
#include "demo.h"
#include "gamedata/editionconstants.h"
#include "gamedata/itemformat.h"
#include "gamedata/launchers.h"
#include "gamedata/picturefiles.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "installation.h"
#include "namegroups.h"
#include "picturefiles.h"
#include "platform/updown.h"
#include "programfiles.h"
#include "recordtables.h"
#include "resources/ids.h"
#include "ui/dlgselectimage.h"
#include "ui/dlgselectspell.h"
#include "ui/spelltree.h"
#include "uitest.h"
#include "w8.h"

#include <QDir>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ranges>

namespace {

using fixtures::Edition;

// The spells of the test's Wizardry VII: spell s in realm s % 6 with the
// numbers s and 7 in its label and school mask s % 16.
QByteArray SpellTable(int count)
{
    // A record is six bytes: realm, the two label numbers, two zero bytes and the school mask.
    // Spell 40 gets realm 40 % 6 = 4 and mask 40 % 16 = 8.
    QByteArray spells;
    for (int s = 0; s < count; ++s)
        spells += QByteArray(1, char(s % 6)) + char(s) + char(7) + QByteArray(2, '\0') + char(s % 16);
    return spells;
}

// The offsets of the school icons from the icon base, by school mask.
constexpr int kSchoolOffsets[16] = {0, 10, 11, 7, 12, 4, 3, 1, 13, 5, 2, 6, 8, 0, 9, 0};
// 102 is 6 * 17, so every realm holds exactly 17 spells.
constexpr int kW7Spells = 102;

class SpellPickerTest : public LoadedGameTest {
protected:
    // A test may register a launcher that refers to its own local variable. Putting an empty one
    // in its place keeps later tests from calling it after that variable is gone.
    ~SpellPickerTest() override { RegisterEditorLauncher(kRecordSpellW8, Generation::Wizardry8, {}); }

    // Wizardry VII (DOS) with the test's spells and a monster picture 3 of that many frames.
    void loadW7(int spellFrames = 30)
    {
        // The frame count is part of the folder name, so a test that loads twice with different
        // counts gets separate installations.
        const QString folder = path(QStringLiteral("w7-%1").arg(spellFrames));
        fixtures::Installation game(folder, Edition::Dos);
        game.text.groups = fixtures::NameGroups(Edition::Dos);
        game.write();
        fixtures::ProgramTables tables = fixtures::PatternProgramTables(Edition::Dos);
        tables.spells = SpellTable(kW7Spells);
        fixtures::WriteProgramFiles(folder, Edition::Dos, tables);
        std::vector<fixtures::Frame> frames;
        for (int f = 0; f < spellFrames; ++f)
            frames.push_back(fixtures::PatternFrame(32, 24, f, 255));
        // The picture must be in the folder before the game is started on it. With no frames the
        // loop above adds nothing, and the file is written from an empty list.
        fixtures::WriteFile(folder, "MON03.PIC", fixtures::CodsPicBytes(frames));
        start(folder);
    }

    // The tree's items: realm rows (item data) with the spells beneath.
    struct Row {
        // Data is the spell number for a spell and a negative number for a realm.
        int data;
        int image;
        QString text;
    };
    static std::vector<std::vector<Row>> rows(const CSpellTree& tree)
    {
        std::vector<std::vector<Row>> realms;
        for (int r = 0; r < tree.topLevelItemCount(); ++r) {
            const QTreeWidgetItem* realm = tree.topLevelItem(r);
            // Element 0 is the realm's own row, so the spells of a realm start at index 1.
            std::vector<Row> spells{{CSpellTree::getItemData(realm), CSpellTree::getItemImage(realm), realm->text(0)}};
            for (int i = 0; i < realm->childCount(); ++i) {
                const QTreeWidgetItem* spell = realm->child(i);
                spells.push_back({CSpellTree::getItemData(spell), CSpellTree::getItemImage(spell), spell->text(0)});
            }
            realms.push_back(spells);
        }
        return realms;
    }

    // The next Select spell dialog: its tree, then the user's steps.
    void answerSpell(std::function<void(CDlgSelectSpell&, CSpellTree&)> steps)
    {
        // The steps are captured by value because they run later, inside the modal call, when this
        // function has already returned.
        seam.answerModal(IDD_SELECT_SPELL, [steps](QDialog& shown) {
            auto& dialog = static_cast<CDlgSelectSpell&>(shown);
            dialog.show();
            steps(dialog, *dialog.item<CSpellTree>(IDC_SELECT_SPELL_TREE));
            // Steps that leave the dialog open count as a cancel. Otherwise the result is the one
            // the dialog closed with.
            return shown.isVisible() ? IDCANCEL : shown.result();
        });
    }
    static QTreeWidgetItem* spellItem(CSpellTree& tree, int spell)
    {
        // Only spells are compared, not realm rows. A spell that the tree does not list gives
        // null.
        for (int r = 0; r < tree.topLevelItemCount(); ++r)
            for (int i = 0; i < tree.topLevelItem(r)->childCount(); ++i)
                if (CSpellTree::getItemData(tree.topLevelItem(r)->child(i)) == spell)
                    return tree.topLevelItem(r)->child(i);
        return nullptr;
    }
};

TEST_F(SpellPickerTest, WithoutACharacterEverySpellShowsUnderItsRealmWithItsSchoolIcon)
{
    loadW7();
    std::vector<QImage> icons;
    const int base = BuildSpellIconList(icons);
    EXPECT_EQ(base, 30) << "one realm cell per frame of the picture";
    // After the realm cells comes one not-learned icon at the base itself, then 13 school icons at
    // offsets 1 to 13.
    EXPECT_EQ(icons.size(), std::size_t(base + 1 + 13));
    CSpellTree tree;
    tree.setImageList(&icons);
    EXPECT_EQ(FillSpellTree(&tree, nullptr, base, kShowLearned | kShowUnknown | kSchoolIcons, 40), kW7Spells);
    const auto realms = rows(tree);
    ASSERT_EQ(realms.size(), 6u);
    constexpr int kRealmIcons[] = {0, 6, 11, 15, 22, 26};
    for (int r = 0; r < 6; ++r) {
        const std::vector<Row>& realm = realms[std::size_t(r)];
        // Realm r is stored as -1 - r, so even realm 0 differs from spell 0.
        EXPECT_EQ(realm[0].data, -1 - r);
        EXPECT_EQ(realm[0].image, kRealmIcons[r]);
        EXPECT_EQ(realm[0].text, texts.getMagicSphereName(r));
        ASSERT_EQ(realm.size(), std::size_t(1 + 17));
        for (std::size_t i = 1; i < realm.size(); ++i) {
            const int spell = realm[i].data;
            EXPECT_EQ(spell % 6, r);
            // Offset 0 means that the mask has no school icon and the realm's icon is used, as for
            // masks 0, 13 and 15. Spell 40 has mask 8 and offset 13, so its image is 30 + 13 = 43,
            // the last in the list.
            const int offset = kSchoolOffsets[spell % 16];
            EXPECT_EQ(realm[i].image, offset ? base + offset : kRealmIcons[r]) << spell;
            EXPECT_EQ(realm[i].text, QStringLiteral("%1 [%2/7]").arg(texts.getSpellName(spell)).arg(spell));
        }
    }
    ASSERT_TRUE(tree.currentItem());
    EXPECT_EQ(CSpellTree::getItemData(tree.currentItem()), 40);
    EXPECT_TRUE(tree.currentItem()->isSelected());
}

TEST_F(SpellPickerTest, ACharacterShowsItsLearnedOrUnknownSpellsAndTheSchoolsOfItsProfession)
{
    loadW7();
    // 13 bytes hold 104 bits, enough for one bit per spell, counted from the lowest bit of the
    // first byte.
    std::vector<uint8_t> learned(13, 0);
    learned[0] = 0b0000'0110; // spells 1 and 2
    SpellCharacter character{.profession = 0, .learned = learned};
    // Only realm 1 gets spell points, so its label alone should carry the MP part. The
    // regeneration differs per realm, to show which entry a label uses.
    character.maxPoints[1] = 9;
    character.points[1] = 4;
    character.regeneration = {1, 2, 3, 4, 5, 6};
    const int base = 30;
    CSpellTree tree;
    const struct {
        int flags;
        uint64_t skills;
        int shown;
    } cases[] = {
        {kShowLearned, ~0ull, 2},
        {kShowUnknown, ~0ull, g_nRecordSpellCount - 2},
        {kShowLearned | kShowUnknown | kFilterBySchools, 0, 0},
    };
    for (const auto& c : cases) {
        // Entry 0 belongs to the character's profession. With no skills at all, the school filter
        // leaves no spell.
        data->m_gameInfo.professionSkills[0] = c.skills;
        EXPECT_EQ(FillSpellTree(&tree, &character, base, c.flags, -1), c.shown) << c.flags;
    }
    // A school mask shares a bit with the profession's schools: the first school skill alone.
    data->m_gameInfo.professionSkills[0] = uint64_t(1) << GlobalSkillsLayout::bits[34];
    // The pointer is taken before the tree is filled again, so that the comparison below can tell
    // a kept item from a new one.
    QTreeWidgetItem* firstRealm = tree.topLevelItem(0);
    // The remainder is taken before the bit test, so this counts the odd spell numbers, 51 of the
    // 102.
    EXPECT_EQ(FillSpellTree(&tree, &character, base, kShowLearned | kShowUnknown | kFilterBySchools, -1),
              std::ranges::count_if(std::views::iota(0, g_nRecordSpellCount), [](int s) { return s % 16 & 1; }));
    EXPECT_EQ(tree.topLevelItem(0), firstRealm) << "the realm items are kept";
    EXPECT_EQ(CSpellTree::getItemData(tree.topLevelItem(5)), -6);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), texts.getMagicSphereName(1) + " [MP 4/9, Regen 2]");
    EXPECT_EQ(tree.topLevelItem(2)->text(0), texts.getMagicSphereName(2) + " [Regen 3]");

    // Without school icons an unknown spell shows the not-learned icon; with them a "?".
    FillSpellTree(&tree, &character, base, kShowUnknown, -1);
    // Spell 6 is not among the learned spells 1 and 2, so it is listed as unknown.
    EXPECT_EQ(CSpellTree::getItemImage(spellItem(tree, 6)), base);
    FillSpellTree(&tree, &character, base, kShowUnknown | kSchoolIcons, -1);
    EXPECT_TRUE(spellItem(tree, 6)->text(0).startsWith('?'));
}

TEST_F(SpellPickerTest, AMonsterPictureWithFewFramesLeavesTheCellsItLacksEmpty)
{
    for (const int frames : {0, 5}) {
        loadW7(frames);
        std::vector<QImage> icons;
        // Fewer frames do not lower the base below 29, so the icons behind the realm cells keep a
        // fixed place. With 30 frames the base was 30.
        EXPECT_EQ(BuildSpellIconList(icons), 29) << frames;
        ASSERT_EQ(icons.size(), std::size_t(29 + 1 + 13));
        // Cells without a frame behind them are fully transparent, from cell 5 on in the second
        // round and from cell 0 in the first.
        for (int cell = frames; cell < 29; ++cell)
            EXPECT_EQ(qAlpha(icons[std::size_t(cell)].pixel(10, 9)), 0) << cell;
        // With frames the first cell must not be transparent at this point, and without them it
        // must not be opaque.
        EXPECT_NE(qAlpha(icons[0].pixel(10, 9)), frames ? 0 : 255) << "a cell cut from a frame";
        CSpellTree tree;
        tree.setImageList(&icons);
        EXPECT_EQ(FillSpellTree(&tree, nullptr, 29, kShowLearned | kShowUnknown | kSchoolIcons, -1), kW7Spells);
    }
}

TEST_F(SpellPickerTest, WithLevelMinusOneTheLevelAndNoneAreHiddenAndOkOnARealmDoesNothing)
{
    loadW7();
    int hidden = 0;
    answerSpell([&hidden](CDlgSelectSpell& dialog, CSpellTree& tree) {
        // Visibility is asked relative to the dialog, so a control counts as hidden through its
        // own state and not because the dialog is off screen.
        for (const int id :
             {IDC_SELECT_SPELL_LEVEL_LABEL, IDC_SELECT_SPELL_LEVEL, IDC_SELECT_SPELL_LEVEL_SPIN, IDC_SELECT_NONE})
            hidden += !dialog.GetDlgItem(id)->isVisibleTo(&dialog);
        tree.setCurrentItem(tree.topLevelItem(2));
        dialog.sendCommand(IDOK);
        EXPECT_TRUE(dialog.isVisible()) << "a realm is no spell";
        // The second OK, now on a real spell, is the one that closes the dialog.
        tree.setCurrentItem(spellItem(tree, 9));
        dialog.sendCommand(IDOK);
    });
    CDlgSelectSpell picker;
    // Level -1 asks for a spell without a level, and the same value comes back after OK.
    picker.setSpell(3, -1);
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(hidden, 4);
    EXPECT_EQ(picker.getSpell(), 9);
    EXPECT_EQ(picker.getLevel(), -1);
}

TEST_F(SpellPickerTest, TheLevelStaysWithinTheGamesLevelsAndNoneGivesZero)
{
    loadW7();
    QStringList levels;
    answerSpell([&levels](CDlgSelectSpell& dialog, CSpellTree&) {
        auto* spin = dialog.item<UpDownControl>(IDC_SELECT_SPELL_LEVEL_SPIN);
        // The level starts at 2, so the third press would go below zero. Nine presses up from 0
        // would reach 9, but the level stops at 7.
        for (int i = 0; i < 3; ++i)
            spin->pressDown();
        levels << dialog.GetDlgItemText(IDC_SELECT_SPELL_LEVEL);
        for (int i = 0; i < 9; ++i)
            spin->pressUp();
        levels << dialog.GetDlgItemText(IDC_SELECT_SPELL_LEVEL);
        dialog.sendCommand(IDOK);
    });
    uint8_t item[72] = {};
    // The layout is initialised after the game is loaded and before the fields are written through
    // it.
    InitializeItemLayout();
    WriteField(item, ItemLayout::spell, 12);
    WriteField(item, ItemLayout::spellLevel, 2);
    EXPECT_TRUE(SelectItemSpell(nullptr, item));
    EXPECT_EQ(levels, QStringList({"0", "7"}));
    // The script never touches the tree, so 12 can only come back if the dialog opened on that
    // spell.
    EXPECT_EQ(ReadField(item, ItemLayout::spell), 12) << "the item's spell was preselected";
    EXPECT_EQ(ReadField(item, ItemLayout::spellLevel), 7);

    answerSpell([](CDlgSelectSpell& dialog, CSpellTree&) { dialog.sendCommand(IDC_SELECT_NONE); });
    // None is an answer and not a cancel: the call still returns true and both fields become zero.
    EXPECT_TRUE(SelectItemSpell(nullptr, item));
    EXPECT_EQ(ReadField(item, ItemLayout::spell), 0);
    EXPECT_EQ(ReadField(item, ItemLayout::spellLevel), 0);
}

TEST_F(SpellPickerTest, Wizardry8ListsTheSpellsOfTheTableUnderTheirRealmsAndOpensTheSpellEditor)
{
    fixtures::W8Installation w8(path("w8"));
    // This is a reference into the installation's data, so the changes below reach the disk when
    // the installation is written.
    QByteArray& table = w8.file(w8.data, "databases\\spelltables.dbs");
    // first value, second value, realm
    const int spells[][3] = {{5, 2, 0}, {0, 0, 1}, {1, 1, 7}, {0, 4, 5}, {1, 1, 2}, {3, 0, 2}};
    for (int s = 0; s < 6; ++s) {
        // The installation names spell s "Spell s" at 412.
        const qsizetype at = table.indexOf(fixtures::Utf16(QStringLiteral("Spell %1").arg(s))) - 412;
        // A name that is not found gives -1 - 412, which stops the test before anything is
        // overwritten at a wrong place.
        ASSERT_GE(at, 0);
        table.replace(at + 343, 4, fixtures::U32(quint32(spells[s][0])));
        table.replace(at + 330, 4, fixtures::U32(quint32(spells[s][1])));
        table.replace(at + 564, 4, fixtures::U32(quint32(spells[s][2])));
    }
    w8.write();
    start(w8.folder());
    CSpellTree tree;
    // Four of the six spells are listed. Spell 1 has both values zero, and spell 2 has realm 7,
    // outside the realms 0 to 5. One value other than zero is enough, as spells 3 and 5 show.
    EXPECT_EQ(FillW8SpellTree(&tree, 4), 4);
    const auto realms = rows(tree);
    ASSERT_EQ(realms.size(), 6u);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(realms[std::size_t(r)][0].text, texts.getResistanceName(r + 1));
    // Collects the spell numbers of one realm, skipping element 0, which is the realm itself.
    const auto spellsOf = [&realms](int r) {
        QList<int> shown;
        for (std::size_t i = 1; i < realms[std::size_t(r)].size(); ++i)
            shown << realms[std::size_t(r)][i].data;
        return shown;
    };
    EXPECT_EQ(spellsOf(0), QList<int>({0}));
    EXPECT_EQ(spellsOf(1), QList<int>()) << "both values 0: no spell";
    EXPECT_EQ(spellsOf(2), QList<int>({4, 5}));
    EXPECT_EQ(spellsOf(5), QList<int>({3}));
    EXPECT_EQ(realms[0][1].text, "Spell 0 [5/2]");
    EXPECT_EQ(CSpellTree::getItemData(tree.currentItem()), 4);

    std::vector<int> opened;
    // The launcher records which spell it was asked to open instead of showing an editor.
    RegisterEditorLauncher(kRecordSpellW8, Generation::Wizardry8,
                           [&opened](const EditorLaunch& launch) { opened.push_back(launch.record); });
    answerSpell([this](CDlgSelectSpell& dialog, CSpellTree& picker) {
        EXPECT_EQ(picker.topLevelItem(0)->child(0)->toolTip(0), "<p>Fire</p>") << "the spell's description";
        picker.setCurrentItem(spellItem(picker, 3));
        // Item views receive their mouse events on the viewport, and the item's rectangle is in
        // viewport coordinates.
        QTest::mouseDClick(picker.viewport(), Qt::LeftButton, {}, picker.visualItemRect(spellItem(picker, 3)).center());
        dialog.sendCommand(IDCANCEL);
    });
    CDlgSelectSpell picker;
    picker.setSpell(0, 1);
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    // The double click opened the editor once, and the dialog was still open to be cancelled
    // afterwards.
    EXPECT_EQ(opened, std::vector<int>{3});
}

TEST_F(SpellPickerTest, SelectImageLabelsBlankAppearancesAndOkNeedsASelection)
{
    loadW7();
    std::vector<QImage> images(4, QImage(26, 26, QImage::Format_RGB32));
    QStringList labels, numbered;
    // Two answers are queued for the same dialog id, and the two modal calls below use them in
    // this order.
    seam.answerModal(IDD_SELECT_IMAGE, [&labels](QDialog& shown) {
        auto* list = static_cast<Dialog&>(shown).item<QListWidget>(IDC_SELECT_IMAGE_LIST);
        for (int i = 0; i < list->count(); ++i)
            labels << list->item(i)->text();
        // The selection is cleared first, because OK with an image selected would close the
        // dialog.
        list->clearSelection();
        static_cast<Dialog&>(shown).sendCommand(IDOK);
        EXPECT_EQ(shown.result(), 0) << "OK without a selection does nothing";
        list->setCurrentRow(3);
        static_cast<Dialog&>(shown).sendCommand(IDOK);
        return shown.result();
    });
    seam.answerModal(IDD_SELECT_IMAGE, [&numbered](QDialog& shown) {
        auto* list = static_cast<Dialog&>(shown).item<QListWidget>(IDC_SELECT_IMAGE_LIST);
        numbered << list->item(0)->text() << list->item(3)->text();
        EXPECT_EQ(list->currentRow(), 2) << "the current image";
        return int(IDCANCEL);
    });
    CDlgSelectImage dialog;
    dialog.setImageList(&images, 1, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.getCurrent(), 3);
    for (int i = 0; i < 4; ++i) {
        const QString name = texts.getUnidentifiedName(i);
        // An index past the end of the labels gives an empty string, so a short list fails the
        // comparison instead of crashing.
        EXPECT_EQ(labels.value(i), name.isEmpty() ? "<blank>" : name);
    }
    // The same dialog object is used again. With the last argument true the labels are three-digit
    // numbers instead of names.
    dialog.setImageList(&images, 2, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(numbered, QStringList({"[000]", "[003]"}));
    // Cancel leaves the current image as it was set.
    EXPECT_EQ(dialog.getCurrent(), 2);
}

// The spell picker on the test's spells and the image picker on the demo installation, saved for a look.
TEST_F(SpellPickerTest, ScreenshotsOfThePickersOnTheDemo)
{
    loadW7();
    // The folder is created first, since saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
    // These steps leave the dialog open, so the script answers with a cancel and the modal call
    // returns.
    answerSpell([](CDlgSelectSpell& dialog, CSpellTree& tree) {
        tree.expandAll();
        tree.scrollToItem(tree.currentItem());
        dialog.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/select-spell.png"));
    });
    CDlgSelectSpell spells;
    spells.setSpell(14, 3);
    spells.DoModal();

    fixtures::WriteDemoInstallation(path("demo"));
    // The demo is loaded in place of the test's game before its item pictures are used.
    start(path("demo"));
    seam.answerModal(IDD_SELECT_IMAGE, [](QDialog& shown) {
        shown.show();
        shown.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/select-image.png"));
        return int(IDCANCEL);
    });
    CDlgSelectImage images;
    images.setImageList(&data->m_ilItemGlyphsLarge, 5, false);
    images.DoModal();
}

} // namespace
