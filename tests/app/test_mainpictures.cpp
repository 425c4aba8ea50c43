/*
 * Checks which picture each button of the main window shows, and how the window's layout follows
 * those pictures. The expected images are drawn again with the picture helpers the test can call
 * itself and compared whole; where the program chooses at random, the test builds the list of
 * permitted images and asks whether the button's is among them. Installation and picture files
 * must be written before a launch, and the helpers need the data that the launch loaded. The last
 * test exercises the predicates behind the random choices without a window.
 */
#include "apptest.h"

#include "app/mainpictures.h"
#include "gamedata/editionconstants.h"
#include "gamedata/picdraw.h"
#include "gamedata/picfile.h"
#include "gamedata/picturefiles.h"
#include "picturefiles.h"
#include "platform/syscolors.h"
#include "programfiles.h"
#include "resources/dialogs.h"
#include "ui/imagebutton.h"
#include "ui/imageviewer.h"

#include <QDir>
#include <algorithm>
#include <initializer_list>

using fixtures::Edition;

namespace {

constexpr int kButtons[] = {IDC_BUTTON_ITEM_EDITOR,     IDC_BUTTON_ITEM_LIST,   IDC_BUTTON_LOOT_EDITOR,
                            IDC_BUTTON_INCIDENT_EDITOR, IDC_BUTTON_TEXT_EDITOR, IDC_BUTTON_MAP_EDITOR,
                            IDC_BUTTON_MONSTER_LIST,    IDC_BUTTON_SAVE,        IDC_BUTTON_ABOUT,
                            IDC_BUTTON_PIC_EDITOR,      IDC_BUTTON_SAVE_FILES,  IDC_BUTTON_MONSTER_EDITOR};

class MainPicturesTest : public AppTest {
protected:
    // Looks the button up anew each time, so it also works after exit() and a second launch have
    // replaced the window.
    CImageButton* button(int id) const { return mainWindow()->item<CImageButton>(id); }
};

QRgb ButtonFace()
{
    return GetSysColor(COLOR_BTNFACE).rgb();
}

// Frame f of monster picture n as a button shows it: on the buttons' colour,
// which is also Wizardry VI's palette entry 255 meanwhile.
QImage MonsterFrame(int n, int f, int scale = 1)
{
    CWizardryData* wiz = GetWizData();
    // The palette belongs to the running program. It is put back after drawing, because the check
    // of the title screen later takes its colours from it.
    const QRgb kept = wiz->m_palette[255];
    if (wiz->m_bBane)
        wiz->m_palette[255] = ButtonFace();
    const QImage frame = pichelperGetMonsterPicFrame(n, f, scale, ButtonFace());
    wiz->m_palette[255] = kept;
    return frame;
}

QImage PicFrame(const QString& file, int f)
{
    return pichelperGetPicFrame(file, f, 1, ButtonFace());
}

// One of the frames from..to of monster picture n.
std::vector<QImage> MonsterFrames(int n, int from, int to)
{
    // Both ends count: 3 to 4 gives two frames. If to is below from, as for a file with no frames,
    // the list is empty and OneOf finds nothing in it.
    std::vector<QImage> frames;
    for (int f = from; f <= to; ++f)
        frames.push_back(MonsterFrame(n, f));
    return frames;
}

bool OneOf(const QImage& image, const std::vector<QImage>& candidates)
{
    // Null is refused first: two null images compare equal, so a missing picture could otherwise
    // match a candidate that failed to load.
    return !image.isNull() && std::ranges::find(candidates, image) != candidates.end();
}

struct PicturesCase {
    const char* name;
    Edition edition;
};

class MainPicturesEditionTest : public MainPicturesTest, public ::testing::WithParamInterface<PicturesCase> {};

} // namespace

// The pictures of the buttons' table, at random where it says so; the seam's
// clock seeds the choice, so each run shows the same window.
TEST_P(MainPicturesEditionTest, EachButtonShowsThePictureOfItsEdition)
{
    const Edition edition = GetParam().edition;
    const bool bane = edition == Edition::Bane;
    fixtures::Installation(gameFolder(), edition).write();
    if (bane)
        fixtures::WriteW6Pictures(gameFolder());
    else
        fixtures::WriteW7Pictures(gameFolder());
    setProfile({}, gameFolder());
    ASSERT_TRUE(launch());
    const CWizardryData* wiz = GetWizData();
    // Wizardry VI takes its button glyphs from its own list of large ones; the other editions use
    // the item images.
    const std::vector<QImage>& glyphs = bane ? wiz->m_ilItemGlyphsLarge : wiz->m_ilItemImages;
    ASSERT_GT(glyphs.size(), size_t(g_byMainGlyph1));
    const auto glyph = [&glyphs](int n) { return glyphs[size_t(n)]; };

    // What the random choices may show; the predicates are not asked here, as
    // they count their calls.
    const auto rejected = [](int n, std::initializer_list<std::pair<int, int>> ranges) {
        // Both ends of a range are rejected, so {20, 20} stands for the single number 20 and {125,
        // 126} for two.
        return std::ranges::any_of(ranges, [n](const auto& range) { return n >= range.first && n <= range.second; });
    };
    std::vector<QImage> itemIcons;
    // Wizardry VI allows the glyphs 1 to 102 without exception. The other editions allow the whole
    // list but for the numbers given here.
    for (int n = bane ? 1 : 0; n < (bane ? 103 : int(glyphs.size())); ++n)
        if (bane || !rejected(n, {{20, 20}, {77, 77}, {106, 106}, {117, 117}, {125, 126}}))
            itemIcons.push_back(glyph(n));
    EXPECT_TRUE(OneOf(button(IDC_BUTTON_ITEM_EDITOR)->image(), itemIcons));
    EXPECT_EQ(button(IDC_BUTTON_MAP_EDITOR)->image(), glyph(g_byMapGlyph));
    EXPECT_EQ(button(IDC_BUTTON_ABOUT)->image(), glyph(g_byMainGlyph1));
    EXPECT_EQ(button(IDC_BUTTON_TEXT_EDITOR)->image(), glyph(g_byMainGlyph2));
    if (bane) {
        // Where the choice is random, OneOf accepts each frame of the range; the plain comparisons
        // below are for buttons with a fixed picture.
        EXPECT_TRUE(OneOf(button(IDC_BUTTON_ITEM_LIST)->image(), MonsterFrames(7, 3, 4)));
        EXPECT_TRUE(OneOf(button(IDC_BUTTON_LOOT_EDITOR)->image(), MonsterFrames(7, 0, 2)));
        EXPECT_TRUE(OneOf(button(IDC_BUTTON_SAVE)->image(), MonsterFrames(55, 0, 3)));
        EXPECT_EQ(button(IDC_BUTTON_INCIDENT_EDITOR)->image(), MonsterFrame(53, 17));
        EXPECT_EQ(button(IDC_BUTTON_PIC_EDITOR)->image(), MonsterFrame(2, 1));
        EXPECT_EQ(button(IDC_BUTTON_SAVE_FILES)->image(), MonsterFrame(1, 2));
    } else {
        EXPECT_EQ(button(IDC_BUTTON_ITEM_LIST)->image(), MonsterFrame(4, 2));
        EXPECT_TRUE(OneOf(button(IDC_BUTTON_LOOT_EDITOR)->image(), MonsterFrames(13, 1, 3)));
        EXPECT_EQ(button(IDC_BUTTON_SAVE)->image(), PicFrame("video02.pic", 2));
        EXPECT_EQ(button(IDC_BUTTON_INCIDENT_EDITOR)->image(), MonsterFrame(68, 1));
        // Gold shows a monster's frame at scale 2 here, while the Dos edition shows a frame of a
        // picture file.
        EXPECT_EQ(button(IDC_BUTTON_PIC_EDITOR)->image(),
                  edition == Edition::Gold ? MonsterFrame(7, 1, 2) : PicFrame("video10.pic", 4));
        EXPECT_EQ(button(IDC_BUTTON_SAVE_FILES)->image(), MonsterFrame(11, 1));
    }
    // The random monster: a picture its predicate accepts, at one of its frames.
    std::vector<QImage> monsters;
    // Candidates are the pictures 9 to 58 on Wizardry VI and 17 to 84 on the others, less the
    // rejected ones. Wizardry VI's number 24, for instance, gives no candidate, while 25 gives one
    // for each of its frames.
    for (int n = bane ? 9 : 17; n < (bane ? 59 : 85); ++n) {
        const bool shown =
            bane ? !rejected(n, {{24, 24}, {38, 38}, {40, 40}, {55, 57}})
                 : !rejected(n, {{36, 36}, {45, 45}, {50, 50}, {52, 64}, {67, 68}, {70, 71}, {75, 76}, {81, 83}});
        if (shown) {
            const int frames = pichelperGetPicFrameCount(pichelperGetMonsterPicFileName(n));
            for (const QImage& frame : MonsterFrames(n, 0, frames - 1))
                monsters.push_back(frame);
        }
    }
    EXPECT_TRUE(OneOf(button(IDC_BUTTON_MONSTER_EDITOR)->image(), monsters));

    const CImageViewer* background = mainWindow()->item<CImageViewer>(IDC_MAIN_PICTURE);
    ASSERT_TRUE(background);
    if (bane) {
        const std::optional<PictureFrame> title = pichelperReadEgaScreen("titlepag.ega");
        ASSERT_TRUE(title);
        EXPECT_EQ(background->bitmap().size(), QSize(320, 200));
        // The screen's pixels are palette indexes, so the first is looked up in the palette before
        // it is compared with the colour drawn.
        EXPECT_EQ(background->bitmap().pixel(0, 0), wiz->m_palette[title->pixels[0]]);
    } else {
        // Picture 63 lies in the rejected range 52 to 64, so the monster button has no candidate
        // that repeats the background.
        EXPECT_EQ(background->bitmap(), pichelperGetMonsterPicFrame(63, 0, 2, kMonsterBackground));
    }

    // The window shows every button and the picture whole, the picture clear of the buttons.
    for (const int id : kButtons) {
        // Three rules for each button: its content fits, it lies inside the window, and it does
        // not overlap the background picture.
        EXPECT_TRUE(ContentFits(*button(id))) << id;
        EXPECT_TRUE(mainWindow()->rect().contains(button(id)->geometry())) << id;
        EXPECT_FALSE(background->geometry().intersects(button(id)->geometry())) << id;
    }
    EXPECT_TRUE(mainWindow()->rect().contains(background->geometry()));

    QDir().mkpath(QUILL_SCREENSHOTS);
    EXPECT_TRUE(mainWindow()->grab().save(QString(QUILL_SCREENSHOTS "/main_window_%1.png").arg(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Editions, MainPicturesEditionTest,
                         ::testing::Values(PicturesCase{"vi", Edition::Bane}, PicturesCase{"gold", Edition::Gold},
                                           PicturesCase{"dos", Edition::Dos}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainPicturesTest, EveryButtonShowsItsPictureAndTheMonsterEditorsPictureWidensItsColumnAndTheWindow)
{
    // The first run has no picture files and supplies the plain sizes. They are kept before
    // exit(), and the second launch finds the same installation with the pictures added.
    ASSERT_TRUE(start(Edition::Dos));
    const QSize plainWindow = mainWindow()->size();
    const QSize plainEditor = button(IDC_BUTTON_MONSTER_EDITOR)->size();
    exit();

    fixtures::WriteW7Pictures(gameFolder());
    ASSERT_TRUE(launch());
    for (const int id : kButtons)
        EXPECT_FALSE(button(id)->imageSize().isEmpty()) << id;
    // The seam's clock seeds the random choice: the same picture each run.
    const QSize picture = button(IDC_BUTTON_MONSTER_EDITOR)->imageSize();
    // The button takes the picture's size plus 102 pixels across and 12 down: a picture of 100 by
    // 80 makes it 202 by 92.
    EXPECT_EQ(button(IDC_BUTTON_MONSTER_EDITOR)->size(), picture + QSize(102, 12));
    EXPECT_EQ(button(IDC_BUTTON_PIC_EDITOR)->width(), picture.width() + 102);
    EXPECT_EQ(button(IDC_BUTTON_SAVE_FILES)->width(), picture.width() + 102);
    // The other buttons of the column follow in width only; their height is still that of a plain
    // button.
    EXPECT_EQ(button(IDC_BUTTON_SAVE_FILES)->height(), plainEditor.height());
    // The window grows by what the column gained. With a plain button of 120 pixels and a picture
    // of 100, that is 100 + 102 - 120 = 82.
    EXPECT_EQ(mainWindow()->width(), plainWindow.width() + picture.width() + 102 - plainEditor.width());
    // Wizardry VII's save button holds a frame of "video02.pic" at 10 pixels, its text at 50.
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->imagePos(), QPoint(10, -1));
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->textPos(), QPoint(50, -1));
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->text(), "&Save changes...");
    EXPECT_TRUE(mainWindow()->item<CImageViewer>(IDC_MAIN_PICTURE)) << "the background picture";
}

TEST_F(MainPicturesTest, WithoutPictureFilesTheButtonsKeepTheirTextOnlyAndTheWindowItsSize)
{
    ASSERT_TRUE(start(Edition::Dos));
    // The item images of the program remain; the game's pictures are missing.
    for (const int id : {IDC_BUTTON_ITEM_LIST, IDC_BUTTON_LOOT_EDITOR, IDC_BUTTON_SAVE, IDC_BUTTON_INCIDENT_EDITOR,
                         IDC_BUTTON_PIC_EDITOR, IDC_BUTTON_SAVE_FILES, IDC_BUTTON_MONSTER_EDITOR})
        EXPECT_TRUE(button(id)->imageSize().isEmpty()) << id;
    // This button's picture is one of the program's own, so it is there without the game's files.
    EXPECT_FALSE(button(IDC_BUTTON_MONSTER_LIST)->imageSize().isEmpty());
    EXPECT_FALSE(mainWindow()->item<CImageViewer>(IDC_MAIN_PICTURE)) << "no background picture";

    // Without a random monster picture the buttons and the window keep the sizes of the dialog resource.
    const DialogTemplate& resource = DialogResource(IDD_MAIN_DIALOG);
    for (const ControlTemplate& control : resource.controls) {
        // The resource also holds controls that are not picture buttons; those are passed over.
        if (std::ranges::find(kButtons, control.id) != std::end(kButtons)) {
            // The resource gives its sizes in dialog units, which mapDialogRect turns into pixels
            // for this window.
            EXPECT_EQ(button(control.id)->size(),
                      mainWindow()->mapDialogRect(control.x, control.y, control.cx, control.cy).size())
                << control.id;
        }
    }
    // The resource's height covers the client area alone, so what lies above it, clientTop(), is
    // added to the height and nothing to the width.
    EXPECT_EQ(mainWindow()->size(),
              mainWindow()->mapDialogRect(0, 0, resource.cx, resource.cy).size() + QSize(0, mainWindow()->clientTop()));
}

TEST_F(MainPicturesTest, WizardryVICallsItsSaveButtonSave)
{
    ASSERT_TRUE(start(Edition::Bane));
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->text(), "&Save");
}

TEST(ShowablePictures, FromThe51stCallOnEachPredicateAcceptsItsFallback)
{
    // For each predicate a number it turns down, one it takes, and the number it puts in place of
    // the argument once its calls are used up. None of the three fallbacks falls in a range the
    // button test rejects, so that test still holds if the limit was reached before it.
    const struct {
        bool (*accepts)(int&);
        int rejected;
        int accepted;
        int fallback;
    } predicates[] = {{IsShowableItemIcon, 125, 124, 97},
                      {IsShowableMonsterPicBane, 56, 54, 30},
                      {IsShowableMonsterPicW7, 60, 65, 84}};
    for (const auto& predicate : predicates) {
        // The predicate may write to its argument, so n is set afresh before each call.
        int n = predicate.rejected;
        int calls = 1;
        // Other tests of this program may have called it already.
        while (!predicate.accepts(n)) {
            ++calls;
            n = predicate.rejected;
        }
        EXPECT_EQ(n, predicate.fallback);
        // Fifty refusals and the accepting call make 51. Earlier calls in the same process count
        // as well, so there may be fewer here but not more.
        EXPECT_LE(calls, 51);
        // Past the limit even a number that would be accepted is replaced: 124 goes in and 97
        // comes back.
        n = predicate.accepted;
        EXPECT_TRUE(predicate.accepts(n));
        EXPECT_EQ(n, predicate.fallback) << "the fallback stays";
    }
}
