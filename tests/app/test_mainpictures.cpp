#include "apptest.h"

#include "app/mainpictures.h"
#include "picturefiles.h"
#include "programfiles.h"
#include "ui/imagebutton.h"
#include "ui/imageviewer.h"

#include <QDir>

using fixtures::Edition;

namespace {

constexpr int kButtons[] = {IDC_BUTTON_ITEM_EDITOR, IDC_BUTTON_ITEM_LIST,   IDC_BUTTON_LOOT_EDITOR,
                            IDC_BUTTON_INCIDENT_EDITOR, IDC_BUTTON_TEXT_EDITOR, IDC_BUTTON_MAP_EDITOR,
                            IDC_BUTTON_MONSTER_LIST, IDC_BUTTON_SAVE,        IDC_BUTTON_ABOUT,
                            IDC_BUTTON_PIC_EDITOR,  IDC_BUTTON_SAVE_FILES,  IDC_BUTTON_MONSTER_EDITOR};

class MainPicturesTest : public AppTest {
protected:
    CImageButton* button(int id) const { return mainWindow()->item<CImageButton>(id); }
};

}  // namespace

TEST_F(MainPicturesTest, EveryButtonShowsItsPictureAndTheMonsterEditorsPictureWidensItsColumnAndTheWindow)
{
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
    EXPECT_EQ(button(IDC_BUTTON_MONSTER_EDITOR)->size(), picture + QSize(102, 12));
    EXPECT_EQ(button(IDC_BUTTON_PIC_EDITOR)->width(), picture.width() + 102);
    EXPECT_EQ(button(IDC_BUTTON_SAVE_FILES)->width(), picture.width() + 102);
    EXPECT_EQ(button(IDC_BUTTON_SAVE_FILES)->height(), plainEditor.height());
    EXPECT_EQ(mainWindow()->width(), plainWindow.width() + picture.width() + 102 - plainEditor.width());
    // Wizardry VII's save button holds a frame of "video02.pic" at 10 pixels, its text at 50.
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->imagePos(), QPoint(10, -1));
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->textPos(), QPoint(50, -1));
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->text(), "&Save changes...");
    EXPECT_TRUE(mainWindow()->item<CImageViewer>(IDC_MAIN_PICTURE)) << "the background picture";

    QDir().mkpath(QUILL_SCREENSHOTS);
    EXPECT_TRUE(mainWindow()->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/main_window_dos.png")));
}

TEST_F(MainPicturesTest, WithoutPictureFilesTheButtonsKeepTheirTextOnlyAndTheWindowItsSize)
{
    ASSERT_TRUE(start(Edition::Dos));
    // The item images of the program remain; the game's pictures are missing.
    for (const int id : {IDC_BUTTON_ITEM_LIST, IDC_BUTTON_LOOT_EDITOR, IDC_BUTTON_SAVE, IDC_BUTTON_INCIDENT_EDITOR,
                         IDC_BUTTON_PIC_EDITOR, IDC_BUTTON_SAVE_FILES, IDC_BUTTON_MONSTER_EDITOR})
        EXPECT_TRUE(button(id)->imageSize().isEmpty()) << id;
    EXPECT_FALSE(button(IDC_BUTTON_MONSTER_LIST)->imageSize().isEmpty());
    EXPECT_FALSE(mainWindow()->item<CImageViewer>(IDC_MAIN_PICTURE)) << "no background picture";
}

TEST_F(MainPicturesTest, WizardryVICallsItsSaveButtonSave)
{
    ASSERT_TRUE(start(Edition::Bane));
    EXPECT_EQ(button(IDC_BUTTON_SAVE)->text(), "&Save");
}

TEST(ShowablePictures, FromThe51stCallOnEachPredicateAcceptsItsFallback)
{
    const struct {
        bool (*accepts)(int&);
        int rejected;
        int accepted;
        int fallback;
    } predicates[] = {{IsShowableItemIcon, 125, 124, 97},
                      {IsShowableMonsterPicBane, 56, 54, 30},
                      {IsShowableMonsterPicW7, 60, 65, 84}};
    for (const auto& predicate : predicates) {
        int n = predicate.rejected;
        int calls = 1;
        // Other tests of this program may have called it already.
        while (!predicate.accepts(n)) {
            ++calls;
            n = predicate.rejected;
        }
        EXPECT_EQ(n, predicate.fallback);
        EXPECT_LE(calls, 51);
        n = predicate.accepted;
        EXPECT_TRUE(predicate.accepts(n));
        EXPECT_EQ(n, predicate.fallback) << "the fallback stays";
    }
}
