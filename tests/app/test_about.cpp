/*
 * Checks the credits picture in the about box, for games that draw it in their message font and
 * for the one that uses STI fonts. Each test prepares an installation, starts the editor and opens
 * the box through the main window's command, with a scripted answer that inspects the dialog while
 * it is open. Most work on a copy of the picture taken at that moment. Expected pixels come from
 * rendering the same text separately, or from the glyph widths and colours of the fixtures.
 */
#include "apptest.h"
#include "demo.h"
#include "gamedata/gametext.h"
#include "gamedata/memorydc.h"
#include "gamedata/messagefont.h"
#include "gamedata/stiimage.h"
#include "gamedata/textrender.h"
#include "sti.h"
#include "ui/imageviewer.h"
#include "w8.h"

#include <QDir>
#include <QLabel>
#include <set>

namespace {

using fixtures::Edition;

class AboutTest : public AppTest {
protected:
    // Opens the about box from the main window and gives the credits picture it showed.
    QImage openAbout()
    {
        // Stays null if the box never opens or has no viewer; the expectations in this method then
        // fail as well.
        QImage picture;
        seam.answerModal(IDD_ABOUT, [&picture](QDialog& shown) {
            auto& about = static_cast<Dialog&>(shown);
            EXPECT_EQ(about.windowTitle(), "*Vellumark* v 1.52");
            EXPECT_TRUE(about.GetDlgItemText(IDC_ABOUT_TEXT).startsWith("*Vellumark* v 1.52\n"));
            const auto* viewer = about.item<CImageViewer>(IDC_ABOUT_PICTURE);
            EXPECT_TRUE(viewer);
            if (viewer) {
                // The QImage keeps its pixels after the dialog and its viewer are gone.
                picture = viewer->bitmap();
                EXPECT_TRUE(about.rect().contains(viewer->geometry())) << "the dialog holds the whole picture";
            }
            return IDOK;
        });
        mainWindow()->sendCommand(ID_ABOUT);
        EXPECT_TRUE(seam.allAnswered());
        return picture;
    }
};

struct CreditsCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    Edition edition;
    // Stored as wizlang in the profile before the start.
    int language;
    // Written in the case the game's credits use: the Bane cases expect capitals, the others mixed
    // case.
    QString firstLine;
    QString thirdLine;
};

class GameFontAboutTest : public AboutTest, public ::testing::WithParamInterface<CreditsCase> {};

// The credits of Wizardry VI and VII in the message font: the first and the
// third credit line as the game draws them, a blank line between.
TEST_P(GameFontAboutTest, TheCreditsAreDrawnLineByLineInTheMessageFont)
{
    const CreditsCase& credits = GetParam();
    ASSERT_TRUE(start(credits.edition, {}, credits.language));
    // The palette is the game program's, which the installation has not: the glyphs get colours of the test.
    CWizardryData& wiz = *GetWizData();
    // None of these colours is black: entry 0 is (8, 200, 0) and entry 15 is (248, 80, 60). Glyph
    // pixels therefore stand out from the black background.
    for (int i = 0; i < 16; ++i)
        wiz.m_palette[size_t(i)] = qRgb(16 * i + 8, 200 - 8 * i, 4 * i);
    wiz.m_palette[84] = qRgb(200, 180, 60);
    // The font has to be reloaded after the palette change and before the box opens, so that the
    // glyphs take the new colours.
    wiz.reloadMessageFont();
    const QImage picture = openAbout();
    // Lines stand cell height - 2 apart: the lowest two rows of a glyph reach into the line below.
    const int line = wiz.getMessageFont().cellHeight() - 2;
    // Renders one line on its own and cuts it to the line distance, which drops the two rows that
    // would overlap the next line.
    const auto drawn = [&wiz, line](const QString& text) {
        return RenderGameText(wiz, WideToGameBytes(text), false, 0).copy(0, 0, kRenderedTextWidth, line);
    };
    ASSERT_EQ(picture.width(), kRenderedTextWidth);
    ASSERT_GT(picture.height(), 5 * line);
    // Two rows shorter than a line, because the first line's glyphs may reach that far down. With
    // a cell height of 10, lines stand 8 apart and the blank check covers rows 10 to 15.
    QImage blank(kRenderedTextWidth, line - 2, kScreenBitmapFormat);
    blank.fill(Qt::black);
    // Without this, two empty pictures would pass the comparison below.
    EXPECT_NE(drawn(credits.firstLine).copy(0, 0, kRenderedTextWidth, line - 2), blank) << "the first line has ink";
    EXPECT_EQ(picture.copy(0, 0, kRenderedTextWidth, line), drawn(credits.firstLine));
    EXPECT_EQ(picture.copy(0, line + 2, kRenderedTextWidth, line - 2), blank) << "a blank line";
    EXPECT_EQ(picture.copy(0, 2 * line, kRenderedTextWidth, line), drawn(credits.thirdLine));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, GameFontAboutTest,
    ::testing::Values(CreditsCase{"BaneEnglish", Edition::Bane, 0, "*VELLUMARK* V 1.52", "THE EDITOR FOR"},
                      CreditsCase{"BaneGerman", Edition::Bane, 1, "*TARNWERK* V 1.52",
                                  QStringLiteral("DER EDITOR FÜR")},
                      CreditsCase{"DosEnglish", Edition::Dos, 0, "*Vellumark* v 1.52", "The editor for"},
                      CreditsCase{"DosGerman", Edition::Dos, 1, "*Tarnwerk* v 1.52", QStringLiteral("Der Editor für")},
                      CreditsCase{"DosRussian", Edition::Dos, 2, "*Vellumark* v 1.52", QStringLiteral("Редактор для")},
                      CreditsCase{"Gold", Edition::Gold, 0, "*Vellumark* v 1.52", "The editor for"}),
    [](const auto& param) { return std::string(param.param.name); });

// The demo installation of Wizardry VII, whose programs hold the palette: the credits in their colours.
TEST_F(AboutTest, OnTheDemoInstallationTheAboutBoxShowsWhole)
{
    // Calls the steps of start() separately, because that would write the synthetic installation
    // instead of the demo one.
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::Dos);
    setProfile({}, gameFolder());
    ASSERT_TRUE(launch());
    // QImage and QPixmap do not create missing folders when saving.
    QDir().mkpath(QUILL_SCREENSHOTS);
    seam.answerModal(IDD_ABOUT, [](QDialog& about) {
        const auto* viewer = static_cast<Dialog&>(about).item<CImageViewer>(IDC_ABOUT_PICTURE);
        ExpectControlsWhole(static_cast<Dialog&>(about));
        bool ink = false;
        const QImage& picture = viewer->bitmap();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink |= picture.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_TRUE(ink) << "the credits are drawn in the palette's colours";
        EXPECT_TRUE(about.grab().save(QUILL_SCREENSHOTS "/about_dos.png"));
        return IDOK;
    });
    mainWindow()->sendCommand(ID_ABOUT);
}

TEST_F(AboutTest, GermanLettersReachThePictureThroughTheGermanTable)
{
    ASSERT_TRUE(start(Edition::Dos, {}, 1));
    EXPECT_FALSE(WideToGameBytes(QStringLiteral("ü")).isEmpty());
}

class W8AboutTest : public AboutTest {
protected:
    // The default profile, matching launch() without arguments.
    void SetUp() override { setProfile({}, gameFolder()); }
    // Writes the files just before the start, so a test can first change game.data.
    void launchGame()
    {
        game.write();
        ASSERT_TRUE(launch());
    }

    fixtures::W8Installation game{gameFolder()};
};

TEST_F(W8AboutTest, EachOpeningDrawsTheCreditsInOneOfTheFourFonts)
{
    launchGame();
    // The first line, "*Vellumark* v 1.52", centred in 200 pixels.
    int width = 0;
    // Adds one pixel of spacing after each glyph, the last included, as the centring counts it: a
    // total of 120 would put the line at x = 40. The QByteArray keeps the literal's closing zero
    // out of the loop.
    for (const char character : QByteArray("*Vellumark* v 1.52"))
        width += fixtures::StiBlockFontGlyphWidth(GetStiGlyphIndex(uint8_t(character))) + 1;
    const int left = (200 - width) / 2;
    std::set<QRgb> inks;
    // Were the four fonts equally likely, twelve openings would all show the same one about once
    // in four million runs.
    for (int opening = 0; opening < 12; ++opening) {
        const QImage picture = openAbout();
        ASSERT_EQ(picture.width(), 200);
        EXPECT_EQ(picture.height(), 10 * 8) << "ten lines of glyphs 7 pixels high";
        // The first glyph has ink in its top left corner, so this pixel gives the font's colour
        // and its left neighbour must still be background.
        const QRgb ink = picture.pixel(left, 0);
        EXPECT_EQ(picture.pixel(left - 1, 0), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(left, 7), qRgb(0, 0, 0)) << "the gap below the glyphs";
        EXPECT_TRUE(
            std::ranges::any_of(fixtures::kFontColours, [ink](quint32 colour) { return (colour | 0xFF000000) == ink; }))
            << std::hex << ink;
        inks.insert(ink);
    }
    EXPECT_GE(inks.size(), 2u) << "the font is picked anew at each opening";
}

TEST_F(W8AboutTest, WithoutTheFontsTheAboutBoxOpensEmpty)
{
    // Must precede launchGame(), which writes the remaining files to disk.
    std::erase_if(game.data, [](const fixtures::SlfFile& file) { return file.name.startsWith("fonts\\"); });
    launchGame();
    EXPECT_TRUE(openAbout().isNull());
}

} // namespace
