/*
 * Draws the main window's artwork from the global game data, with different picture numbers and
 * frames for Wizardry VI and VII. The item, map, about and text buttons take an entry of one
 * shared image list, while most others take a monster frame painted on the button colour. Random
 * picks repeat until a predicate accepts the number, and the predicates' call counts bound those
 * loops. The Monster Editor picture also decides the layout, since its column and the window are
 * resized around it. A game must be loaded first, because its palette and image lists are used
 * directly.
 */
#include "mainpictures.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/palettedraw.h"
#include "gamedata/picdraw.h"
#include "gamedata/picturefiles.h"
#include "gamedata/wizardrydata.h"
#include "platform/dialog.h"
#include "platform/seam.h"
#include "platform/syscolors.h"
#include "resources/bitmaps.h"
#include "resources/ids.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/imagebutton.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <initializer_list>

namespace {

constexpr int kFallbackCall = 51;

// A predicate that rejects the listed numbers until its 51st call.
bool Showable(int& n, int& calls, std::initializer_list<std::pair<int, int>> rejected, int fallback)
{
    // The number is replaced, not just accepted, so the caller must use n after the call. This
    // branch is what ends a retry loop whose draws keep being rejected.
    if (++calls >= kFallbackCall) {
        n = fallback;
        return true;
    }
    // Both ends of a range count, so {20, 20} rejects 20 alone and {125, 126} rejects two numbers.
    return std::ranges::none_of(rejected, [n](const auto& range) { return n >= range.first && n <= range.second; });
}

int Random(int k)
{
    // The test keeps an empty range from becoming a remainder by zero; such a range gives 0.
    return k > 0 ? TheSeam().random() % k : 0;
}

QRgb ButtonFace()
{
    return GetSysColor(COLOR_BTNFACE).rgb();
}

// Monster picture n, frame f, at scale 1 on the buttons' colour. Wizardry VI
// draws its background in palette entry 255, which takes the buttons' colour meanwhile.
QImage MonsterFrame(int n, int frame, int scale = 1)
{
    CWizardryData* wiz = GetWizData();
    // The palette belongs to the loaded game, so the entry must be put back before returning, or
    // later drawing would find the button colour in it.
    const QRgb kept = wiz->m_palette[255];
    if (IsBane())
        wiz->m_palette[255] = ButtonFace();
    QImage picture = pichelperGetMonsterPicFrame(n, frame, scale, ButtonFace());
    wiz->m_palette[255] = kept;
    return picture;
}

// Cell 1 of the item images, mirrored, with the cell drawn over the mirror image.
QImage MonsterListPicture()
{
    const QImage strip = BitmapResource(131);
    // Cell 1 covers x 26 to 51 and y 0 to 25, so a strip smaller than 52 x 26 cannot supply it.
    if (strip.width() < 52 || strip.height() < 26)
        return {};
    const QImage cell = strip.copy(26, 0, 26, 26).convertToFormat(QImage::Format_RGB32);
    // The cell's top left pixel decides which colour counts as background in both the cell and its
    // mirror image.
    const QRgb background = cell.pixel(0, 0);
    QImage picture = cell.mirrored(true, false);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            // The mirror's background is recoloured first and the cell's own pixels go on top, so
            // the unmirrored figure wins where the two overlap.
            if (picture.pixel(x, y) == background)
                picture.setPixel(x, y, ButtonFace());
            if (cell.pixel(x, y) != background)
                picture.setPixel(x, y, cell.pixel(x, y));
        }
    return picture;
}

// A random monster picture that the edition's predicate accepts, at its random frame.
QImage RandomMonsterPicture()
{
    const bool bane = IsBane();
    int n = 0;
    // The draws span 9 to 58 for Wizardry VI and 17 to 84 for VII. Once a predicate has used up
    // its 50 ordinary calls, every later pick is its fallback, 30 or 84.
    do
        n = bane ? 9 + Random(50) : 17 + Random(68);
    while (!(bane ? IsShowableMonsterPicBane(n) : IsShowableMonsterPicW7(n)));
    return MonsterFrame(n, pichelperGetRandomMonsterFrame(n));
}

CImageButton* ButtonOf(Dialog& window, int id)
{
    return window.item<CImageButton>(id);
}

void SetListImage(Dialog& window, int id, const std::vector<QImage>& list, int index)
{
    // An index outside the list leaves the button as it was. The sign is tested before the cast,
    // which would turn a negative index into a huge one. The button is handed a pointer to the
    // caller's list.
    if (CImageButton* button = ButtonOf(window, id); button && index >= 0 && size_t(index) < list.size())
        button->setImageList(&list, index);
}

// The Monster Editor button, its column and the window take the width of the
// picture; the button takes its height, and the window grows to hold it.
void FitMonsterEditorButton(Dialog& window, const QImage& picture)
{
    CImageButton* editor = ButtonOf(window, IDC_BUTTON_MONSTER_EDITOR);
    if (!editor || picture.isNull())
        return;
    const int width = picture.width() + 102;
    // Taken before any resize, as it needs the old width. A picture 100 wide gives a width of 202;
    // with a button 150 wide, the growth is 52. It is negative when the button was wider, and the
    // window then narrows.
    const int growth = width - editor->width();
    for (const int id : {IDC_BUTTON_MONSTER_EDITOR, IDC_BUTTON_PIC_EDITOR, IDC_BUTTON_SAVE_FILES})
        if (QWidget* button = window.GetDlgItem(id))
            button->resize(width, button->height());
    editor->resize(width, picture.height() + 12);
    // The picture right of the column keeps clear of its widened buttons.
    if (QWidget* background = window.GetDlgItem(IDC_MAIN_PICTURE); background && growth > 0)
        background->move(background->x() + growth, background->y());
    const QWidget* top = window.GetDlgItem(IDC_BUTTON_MONSTER_LIST);
    const int margin = top ? top->y() : 0;
    // QRect::bottom() is the last row inside the button, hence the 1. The gap above the Monster
    // List button is repeated below the editor button, and the window never gets lower than it
    // was.
    window.setFixedSize(window.width() + growth, std::max(window.height(), editor->geometry().bottom() + 1 + margin));
    SetButtonBitmap(picture, editor);
}

} // namespace

bool IsShowableItemIcon(int& n)
{
    // Each predicate keeps its own count, so using up one does not push the others to their
    // fallbacks.
    static int calls = 0;
    return Showable(n, calls, {{20, 20}, {77, 77}, {106, 106}, {117, 117}, {125, 126}}, 97);
}

bool IsShowableMonsterPicBane(int& n)
{
    static int calls = 0;
    return Showable(n, calls, {{INT_MIN, 8}, {24, 24}, {38, 38}, {40, 40}, {55, 57}}, 30);
}

bool IsShowableMonsterPicW7(int& n)
{
    static int calls = 0;
    return Showable(
        n, calls, {{INT_MIN, 16}, {36, 36}, {45, 45}, {50, 50}, {52, 64}, {67, 68}, {70, 71}, {75, 76}, {81, 83}}, 84);
}

void SetMainButtonPictures(Dialog& window)
{
    CWizardryData* wiz = GetWizData();
    const bool bane = IsBane();
    const std::vector<QImage>& images = bane ? wiz->getItemGlyphs(1) : wiz->getItemImages();
    if (bane) {
        SetListImage(window, IDC_BUTTON_ITEM_EDITOR, images, 1 + Random(102));
    } else if (!images.empty()) {
        int n = 0;
        // Once the fallback is reached n is 97 whatever the list's size; SetListImage ignores it
        // if the list is shorter.
        do
            n = Random(int(images.size()));
        while (!IsShowableItemIcon(n));
        SetListImage(window, IDC_BUTTON_ITEM_EDITOR, images, n);
    }
    SetListImage(window, IDC_BUTTON_MAP_EDITOR, images, g_byMapGlyph);
    SetListImage(window, IDC_BUTTON_ABOUT, images, g_byMainGlyph1);
    SetListImage(window, IDC_BUTTON_TEXT_EDITOR, images, g_byMainGlyph2);
    // In Wizardry VI the Item List and Loot Editor buttons share monster picture 7, but draw from
    // frames 3 to 4 and 0 to 2, so they never show the same frame.
    const auto set = [&window](int id, const QImage& picture) { SetButtonBitmap(picture, ButtonOf(window, id)); };
    set(IDC_BUTTON_ITEM_LIST, bane ? MonsterFrame(7, 3 + Random(2)) : MonsterFrame(4, 2));
    set(IDC_BUTTON_MONSTER_LIST, MonsterListPicture());
    set(IDC_BUTTON_LOOT_EDITOR, bane ? MonsterFrame(7, Random(3)) : MonsterFrame(13, 1 + Random(3)));
    CImageButton* save = ButtonOf(window, IDC_BUTTON_SAVE);
    if (bane) {
        SetButtonBitmap(MonsterFrame(55, Random(4)), save);
        if (save)
            save->setText(QStringLiteral("&Save"));
    } else {
        SetButtonBitmap(pichelperGetPicFrame(QStringLiteral("video02.pic"), 2, 1, ButtonFace()), save);
        if (save) {
            save->setImagePos(10, -1);
            save->setTextPos(50, -1);
        }
    }
    set(IDC_BUTTON_INCIDENT_EDITOR, bane ? MonsterFrame(53, 17) : MonsterFrame(68, 1));
    // This changes the size of the Picture Editor and Save Files buttons too, before their own
    // pictures are set below.
    FitMonsterEditorButton(window, RandomMonsterPicture());
    if (bane)
        set(IDC_BUTTON_PIC_EDITOR, MonsterFrame(2, 1));
    else if (HasGoldFileNames())
        set(IDC_BUTTON_PIC_EDITOR, MonsterFrame(7, 1, 2));
    else
        set(IDC_BUTTON_PIC_EDITOR, pichelperGetPicFrame(LoadResString(90), 4, 1, ButtonFace()));
    set(IDC_BUTTON_SAVE_FILES, bane ? MonsterFrame(1, 2) : MonsterFrame(11, 1));
}

QImage MainBackgroundPicture()
{
    if (IsBane()) {
        // Only Wizardry VI can lack this screen here, and the null image tells the caller so.
        const std::optional<PictureFrame> screen = pichelperReadEgaScreen(QStringLiteral("titlepag.ega"));
        if (!screen)
            return {};
        QImage bitmap(screen->width, screen->height, QImage::Format_RGB32);
        QPainter dc(&bitmap);
        DrawPalettePixels(dc, 0, 0, screen->width, screen->height, 1, screen->pixels.data(), true);
        return bitmap;
    }
    return pichelperGetMonsterPicFrame(63, 0, 2, kMonsterBackground);
}
