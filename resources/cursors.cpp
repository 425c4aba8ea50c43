/*
 * Paints the tool cursors in code and hands them out by number. CursorResource looks the number up
 * in kCursors, and the row it finds says which picture goes into the badge beside the arrow.
 * CursorPicture then fills a 32 by 32 pixmap in a fixed order: transparent ground, badge, picture,
 * arrow. The drawing helpers share one QPainter and do not restore its pen or brush, so a new
 * drawing step has to set the ones it relies on. No cursor is cached: a call with a known number
 * paints a new one, and because a QPixmap is involved a QGuiApplication must exist by then.
 */
#include "cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <iterator>

namespace {

// What a cursor shows beside its arrow: the wall a wall tool paints, the mask
// tools' hatching, or the display feature the feature tool sets.
enum class Picture {
    NoWall,
    Wall,
    Mask,
    Battle,
    StairsUp,
    StairsDown,
    Unknown,
    LadderUp,
    LadderDown,
    PitUp,
    PitDown,
    // One pit with both triangles. Its number, 181, lies apart from the single pits' 172 and 173.
    PitsUpAndDown,
    Fountain,
    Sconce,
    SecretButton,
    Hole,
    Lever,
    Chest,
    Statue,
    FakeWater,
    Eggs,
    Portcullis,
    Shackles,
    Niche,
    NicheWithBlueBox,
    NicheWithRedChest,
    NicheWithBones,
    PressurePlate,
    Pencil,
    Bucket,
};

// How a wall tool's wall is drawn.
enum class WallStyle { Solid, Gaps, Door, Forest, Grid, Window };

// A row that gives just a number and a picture takes the defaults of the last two fields.
struct CursorRow {
    int id;
    Picture picture;
    // Read for Wall, Mask and Battle; the other pictures have their colours fixed in DrawPicture.
    // The default 0 would come out as opaque black, because QColor::fromRgb ignores the alpha
    // byte.
    QRgb colour = 0;
    // Counts only when the picture is Wall.
    WallStyle style = WallStyle::Solid;
};

// Numbers must stay unique, since the search stops at the first match; the order of the rows is
// free. They form a series apart from CharTableId: 157 is the NoWall cursor here and the English
// character table there.
const CursorRow kCursors[] = {
    {156, Picture::Pencil},
    {157, Picture::NoWall},
    {158, Picture::Wall, qRgb(128, 128, 128), WallStyle::Solid},
    {159, Picture::Wall, qRgb(150, 150, 150), WallStyle::Gaps},
    {160, Picture::Wall, qRgb(150, 90, 30), WallStyle::Door},
    {161, Picture::Wall, qRgb(30, 140, 30), WallStyle::Forest},
    {162, Picture::Wall, qRgb(140, 100, 60), WallStyle::Gaps},
    {163, Picture::Wall, qRgb(90, 90, 100), WallStyle::Grid},
    {164, Picture::Wall, qRgb(60, 120, 220), WallStyle::Window},
    {165, Picture::Mask, qRgb(200, 0, 0)},
    {166, Picture::Battle, qRgb(160, 0, 0)},
    {167, Picture::StairsUp},
    {168, Picture::StairsDown},
    {169, Picture::Unknown},
    {170, Picture::LadderUp},
    {171, Picture::LadderDown},
    {172, Picture::PitUp},
    {173, Picture::PitDown},
    {174, Picture::Fountain},
    {175, Picture::Sconce},
    {176, Picture::SecretButton},
    {177, Picture::Hole},
    {178, Picture::Lever},
    {179, Picture::Chest},
    {180, Picture::Statue},
    {181, Picture::PitsUpAndDown},
    {182, Picture::FakeWater},
    {183, Picture::Eggs},
    {184, Picture::Bucket},
    {185, Picture::Portcullis},
    {186, Picture::Shackles},
    {187, Picture::Niche},
    {188, Picture::NicheWithBlueBox},
    {189, Picture::NicheWithRedChest},
    {190, Picture::NicheWithBones},
    {191, Picture::PressurePlate},
};

// The badge just fits: a one-pixel outline round a rectangle 17 wide at 14 ends at 14 + 17 = 31,
// the last of the 32 pixels.
constexpr int kSize = 32;
// The picture's square, right of and below the arrow.
const QRect kBadge(14, 14, 17, 17);

// The tip is at (0, 0), the hot spot CursorResource passes to QCursor, so the two must move
// together. The arrow reaches x = 11 and thus stays clear of the badge, which begins at 14.
void DrawArrow(QPainter& dc)
{
    const QPolygon arrow(
        {QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17), QPoint(6, 11), QPoint(11, 11)});
    dc.setPen(Qt::black);
    dc.setBrush(Qt::white);
    dc.drawPolygon(arrow);
}

// A small triangle pointing up or down at the badge's right edge.
void DrawDirection(QPainter& dc, bool up, int y)
{
    // y is the top of the triangle in both directions. With y = 16, up puts the tip at 16 and the
    // base at 20; down puts the base at 16 and the tip at 20.
    const int tip = up ? y : y + 4;
    const int base = up ? y + 4 : y;
    dc.setPen(Qt::NoPen);
    dc.setBrush(QColor(0, 0, 160));
    dc.drawPolygon(QPolygon({QPoint(27, tip), QPoint(24, base), QPoint(30, base)}));
}

// Every style is built round the same band, so the wall cursors differ in pattern and height but
// not in place. fillRect ignores pen and brush; the polygon and line styles set their own.
void DrawWall(QPainter& dc, QColor colour, WallStyle style)
{
    // Covers x 16 to 29 and y 20 to 24, as QRect::right() is left + width - 1.
    const QRect band(16, 20, 14, 5);
    dc.setPen(Qt::NoPen);
    switch (style) {
    case WallStyle::Solid:
        dc.fillRect(band, colour);
        break;
    case WallStyle::Gaps:
        // Bars two pixels wide start at 16, 20, 24 and 28; the last one fills 28 and 29 and so
        // ends flush with the band.
        for (int x = band.left(); x <= band.right(); x += 4)
            dc.fillRect(QRect(x, band.top(), 2, band.height()), colour);
        break;
    case WallStyle::Door:
        // Three pixels higher and lower than a plain wall, y 17 to 27. The yellow knob has to
        // follow, or the door would cover it.
        dc.fillRect(band.adjusted(0, -3, 0, 3), colour);
        dc.fillRect(QRect(26, 22, 2, 2), Qt::yellow);
        break;
    case WallStyle::Forest:
        dc.setBrush(colour);
        // Three trees start at x = 16, 21 and 26, each with its top two pixels in from its left
        // foot.
        for (int x = 16; x < 30; x += 5)
            dc.drawPolygon(QPolygon({QPoint(x, 26), QPoint(x + 2, 17), QPoint(x + 4, 26)}));
        break;
    case WallStyle::Grid:
        // Replaces the NoPen set above, with which drawLine would leave no mark.
        dc.setPen(colour);
        for (int x = band.left(); x <= band.right(); x += 3)
            dc.drawLine(x, 17, x, 28);
        dc.drawLine(16, 20, 29, 20);
        dc.drawLine(16, 25, 29, 25);
        break;
    case WallStyle::Window:
        // The grey rectangle is x 16 to 29, y 17 to 27; the pane painted over it is x 18 to 27, y
        // 19 to 25, which leaves a frame two pixels wide on all sides.
        dc.fillRect(band.adjusted(0, -3, 0, 3), QColor(100, 100, 100));
        dc.fillRect(band.adjusted(2, -1, -2, 1), colour);
        break;
    }
}

// The arch is filled with an opaque brush, so whatever stands in the niche must be drawn after
// this call.
void DrawNiche(QPainter& dc)
{
    QPainterPath arch;
    arch.moveTo(17, 29);
    arch.lineTo(17, 21);
    // Angles start at three o'clock and grow anticlockwise, so this goes from the left end (17,
    // 21) clockwise over the top to (29, 21). It begins where the previous line ended, so no
    // joining line is added.
    arch.arcTo(QRectF(17, 16, 12, 10), 180, -180);
    arch.lineTo(29, 29);
    arch.closeSubpath();
    dc.setPen(QColor(80, 60, 40));
    dc.setBrush(QColor(60, 45, 30));
    dc.drawPath(arch);
}

// Draws onto the badge CursorPicture has already painted, with coordinates in the whole pixmap,
// not relative to the badge. There is no default case, so a compiler that checks enum switches can
// point out a Picture without a drawing.
void DrawPicture(QPainter& dc, const CursorRow& row)
{
    const QColor colour = QColor::fromRgb(row.colour);
    dc.setRenderHint(QPainter::Antialiasing, false);
    switch (row.picture) {
    case Picture::NoWall:
        dc.setPen(QPen(QColor(200, 0, 0), 2));
        dc.drawLine(18, 18, 27, 27);
        dc.drawLine(27, 18, 18, 27);
        break;
    case Picture::Wall:
        DrawWall(dc, colour, row.style);
        break;
    case Picture::Mask:
        dc.setPen(colour);
        // Diagonals with x - y = k, cut off at the square 16 to 29 by max and min. For k = 3 the
        // line runs from (19, 16) to (29, 26); k = -12 and k = 12 give the short strokes in two
        // corners.
        for (int k = -12; k < 14; k += 3)
            dc.drawLine(std::max(16, 16 + k), std::max(16, 16 - k), std::min(29, 29 + k), std::min(29, 29 - k));
        break;
    case Picture::Battle:
        dc.setPen(QPen(colour, 2));
        dc.drawLine(17, 28, 28, 17);
        dc.drawLine(17, 17, 28, 28);
        dc.setPen(QPen(QColor(120, 80, 30), 2));
        dc.drawLine(17, 25, 20, 28);
        dc.drawLine(25, 28, 28, 25);
        break;
    case Picture::StairsUp:
    case Picture::StairsDown:
        // Each step is 3 pixels higher and 3 shorter than the one below, and all end at x = 28:
        // the lowest is 13 wide at y = 26, the highest 4 wide at y = 17.
        for (int step = 0; step < 4; ++step)
            dc.fillRect(QRect(16 + 3 * step, 26 - 3 * step, 13 - 3 * step, 3), QColor(170, 140, 90));
        // Both stairs share the same steps, so the triangle alone tells them apart. It overlaps
        // the top step and therefore comes last.
        DrawDirection(dc, row.picture == Picture::StairsUp, 16);
        break;
    // The braces limit the QFont to this case; without them the later case labels would jump past
    // its initialisation, which C++ rejects.
    case Picture::Unknown: {
        QFont font = dc.font();
        // A size in pixels keeps the question mark inside the badge whatever the screen's dots per
        // inch; a point size would scale with them.
        font.setPixelSize(13);
        font.setBold(true);
        dc.setFont(font);
        dc.setPen(QColor(0, 0, 160));
        dc.drawText(kBadge, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Picture::LadderUp:
    case Picture::LadderDown:
        dc.setPen(QColor(140, 90, 40));
        dc.drawLine(17, 16, 17, 29);
        dc.drawLine(22, 16, 22, 29);
        for (int rung = 18; rung < 29; rung += 3)
            dc.drawLine(17, rung, 22, rung);
        DrawDirection(dc, row.picture == Picture::LadderUp, 20);
        break;
    case Picture::PitUp:
    case Picture::PitDown:
    case Picture::PitsUpAndDown:
        dc.setPen(Qt::NoPen);
        dc.setBrush(QColor(30, 30, 30));
        dc.drawEllipse(QRect(16, 19, 9, 7));
        // Each test excludes the opposite single pit, so PitsUpAndDown passes both. The triangles
        // take y 16 to 20 and 24 to 28 and do not touch.
        if (row.picture != Picture::PitDown)
            DrawDirection(dc, true, 16);
        if (row.picture != Picture::PitUp)
            DrawDirection(dc, false, 24);
        break;
    case Picture::Fountain:
        dc.setPen(Qt::NoPen);
        dc.setBrush(QColor(150, 150, 160));
        dc.drawRect(QRect(17, 24, 12, 4));
        dc.setBrush(QColor(40, 110, 230));
        dc.drawEllipse(QRect(21, 16, 4, 7));
        break;
    case Picture::Sconce:
        dc.fillRect(QRect(22, 23, 2, 6), QColor(110, 70, 30));
        dc.setPen(Qt::NoPen);
        dc.setBrush(QColor(250, 140, 0));
        dc.drawEllipse(QRect(20, 16, 6, 8));
        // The yellow core lies inside the orange flame and would vanish if painted first.
        dc.setBrush(QColor(255, 230, 80));
        dc.drawEllipse(QRect(22, 19, 2, 4));
        break;
    case Picture::SecretButton:
        dc.setPen(Qt::black);
        dc.setBrush(QColor(200, 60, 60));
        dc.drawRect(QRect(19, 19, 7, 7));
        break;
    case Picture::Hole:
        dc.setPen(Qt::NoPen);
        dc.setBrush(Qt::black);
        dc.drawEllipse(QRect(17, 17, 12, 12));
        break;
    case Picture::Lever:
        dc.fillRect(QRect(17, 26, 12, 3), QColor(100, 100, 100));
        dc.setPen(QPen(QColor(110, 70, 30), 2));
        dc.drawLine(23, 26, 27, 18);
        dc.setPen(Qt::NoPen);
        dc.setBrush(Qt::red);
        dc.drawEllipse(QRect(25, 16, 4, 4));
        break;
    case Picture::Chest:
        dc.setPen(Qt::black);
        dc.setBrush(QColor(150, 90, 30));
        dc.drawRect(QRect(17, 20, 12, 8));
        // The lid line ends at 29 because an outlined rectangle 12 wide at 17 has its right edge
        // at 17 + 12 = 29.
        dc.drawLine(17, 23, 29, 23);
        dc.fillRect(QRect(22, 23, 2, 2), Qt::yellow);
        break;
    case Picture::Statue:
        // Without a pen drawRect fills exactly its width and height, so head, body and base stack
        // without gaps: y 16 to 19, 20 to 25 and 26 to 28.
        dc.setPen(Qt::NoPen);
        dc.setBrush(QColor(150, 150, 150));
        dc.drawEllipse(QRect(21, 16, 4, 4));
        dc.drawRect(QRect(20, 20, 6, 6));
        dc.drawRect(QRect(18, 26, 10, 3));
        break;
    case Picture::FakeWater:
        dc.setPen(QPen(QColor(40, 110, 230), 2));
        // Three waves, at y = 19, 23 and 27. drawPath also fills with the current brush, which is
        // still the badge's own colour from CursorPicture, so only the blue strokes show.
        for (int y = 19; y < 30; y += 4) {
            QPainterPath wave;
            wave.moveTo(16, y);
            wave.cubicTo(19, y - 3, 22, y + 3, 25, y);
            wave.cubicTo(27, y - 2, 28, y - 1, 30, y);
            dc.drawPath(wave);
        }
        break;
    case Picture::Eggs:
        dc.setPen(QColor(120, 110, 80));
        dc.setBrush(QColor(240, 230, 190));
        dc.drawEllipse(QRect(16, 19, 6, 9));
        dc.drawEllipse(QRect(23, 18, 6, 9));
        break;
    case Picture::Portcullis: // a whole gate, where the wall tool draws a band
        dc.setPen(QColor(70, 70, 80));
        // Bars at x = 17, 20, 23, 26 and 29, crossed by rails at y = 18, 23 and 28.
        for (int x = 17; x <= 29; x += 3)
            dc.drawLine(x, 16, x, 29);
        for (int y = 18; y <= 28; y += 5)
            dc.drawLine(16, y, 29, y);
        break;
    case Picture::Shackles:
        dc.setPen(QPen(QColor(90, 90, 90), 2));
        // Drops the badge's brush, so the rings are drawn as outlines only.
        dc.setBrush(Qt::NoBrush);
        dc.drawEllipse(QRect(16, 20, 6, 6));
        dc.drawEllipse(QRect(23, 20, 6, 6));
        dc.drawLine(19, 17, 26, 17);
        break;
    case Picture::Niche:
        DrawNiche(dc);
        break;
    case Picture::NicheWithBlueBox:
        DrawNiche(dc);
        dc.fillRect(QRect(20, 23, 6, 5), QColor(40, 80, 230));
        break;
    case Picture::NicheWithRedChest:
        DrawNiche(dc);
        dc.fillRect(QRect(19, 23, 8, 5), QColor(200, 30, 30));
        break;
    case Picture::NicheWithBones:
        DrawNiche(dc);
        dc.setPen(QPen(QColor(240, 240, 230), 2));
        dc.drawLine(19, 27, 27, 23);
        dc.drawLine(19, 23, 27, 27);
        break;
    case Picture::PressurePlate:
        dc.setPen(Qt::black);
        dc.setBrush(QColor(160, 160, 150));
        dc.drawRect(QRect(16, 22, 13, 4));
        break;
    case Picture::Pencil:
        dc.setPen(QColor(60, 40, 20));
        dc.setBrush(QColor(240, 190, 60));
        dc.drawPolygon(QPolygon({QPoint(19, 29), QPoint(17, 27), QPoint(26, 18), QPoint(28, 20)}));
        dc.setBrush(QColor(30, 30, 30));
        // The dark tip shares the corners (17, 27) and (19, 29) with the shaft, so the two stay
        // joined; move them together.
        dc.drawPolygon(QPolygon({QPoint(16, 30), QPoint(17, 27), QPoint(19, 29)}));
        break;
    case Picture::Bucket:
        dc.setPen(QColor(50, 50, 60));
        dc.setBrush(QColor(190, 190, 200));
        dc.drawPolygon(QPolygon({QPoint(17, 20), QPoint(24, 17), QPoint(28, 25), QPoint(21, 28)}));
        dc.setPen(Qt::NoPen);
        dc.setBrush(QColor(40, 110, 230));
        dc.drawEllipse(QRect(15, 23, 4, 6));
        break;
    }
}

// The badge goes down before the picture because its fill would hide anything already there.
QPixmap CursorPicture(const CursorRow& row)
{
    QPixmap picture(kSize, kSize);
    // A new QPixmap has undefined contents; without this the area round the arrow and badge could
    // show garbage.
    picture.fill(Qt::transparent);
    QPainter dc(&picture);
    dc.setPen(QColor(60, 60, 60));
    dc.setBrush(QColor(255, 255, 240));
    dc.drawRect(kBadge);
    DrawPicture(dc, row);
    // Sets its own pen and brush, so it does not matter which ones DrawPicture left behind.
    DrawArrow(dc);
    return picture;
}

} // namespace

// For example 161 finds the Forest wall row and gets a painted cursor, while 192 finds no row and
// gets the system arrow. No number counts as an error.
QCursor CursorResource(int id)
{
    const auto row = std::ranges::find(kCursors, id, &CursorRow::id);
    if (row == std::end(kCursors))
        return QCursor(Qt::ArrowCursor);
    // The hot spot is given explicitly, because QCursor would otherwise put it at the pixmap's
    // centre.
    return QCursor(CursorPicture(*row), 0, 0);
}
