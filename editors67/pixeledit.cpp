/*
 * Paints palette indexes straight into a frame buffer the caller owns and keeps a history of the
 * changes. The pencil line, fill, colour replacement and paste all pass through setPixel, which
 * skips pixels without a change and appends a record of the old and new value. beginStep and
 * endStep bracket a run of those records as one step, and undo and redo replay such a run. Every
 * write also widens one changed rectangle, which takeChanged hands out for repainting.
 */
#include "pixeledit.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CPixelEdit::CPixelEdit()
{
    // setPixel stops recording at this same count, so the vector never has to grow while painting.
    m_records.reserve(kMaxRecords);
}

void CPixelEdit::setFrame(int width, int height, uint8_t* pixels)
{
    // Without a buffer the size becomes 0 by 0, so contains refuses every pixel and m_pPixels is
    // never read.
    m_nWidth = pixels ? width : 0;
    m_nHeight = pixels ? height : 0;
    m_pPixels = pixels;
    m_changed = QRect(0, 0, m_nWidth, m_nHeight);
}

void CPixelEdit::beginStep()
{
    // With all 100 steps in use no start is noted and endStep stops early as well, until undo or
    // clearHistory lowers m_nUndoPos.
    if (m_nUndoPos < kMaxSteps)
        m_steps[size_t(m_nUndoPos)].first = int(m_records.size());
}

// Does no range check: setPixel and replayStep test contains first.
void CPixelEdit::putPixel(int column, int row, uint8_t value)
{
    m_pPixels[row * m_nWidth + column] = value;
    m_changed |= QRect(column, row, 1, 1);
}

void CPixelEdit::setPixel(int column, int row, int value)
{
    // Since equal values are skipped, painting over a pixel again in the same colour adds no
    // second record to the step.
    if (!contains(column, row) || pixelAt(column, row) == value)
        return;
    const auto old = uint8_t(pixelAt(column, row));
    putPixel(column, row, uint8_t(value));
    if (int(m_records.size()) < kMaxRecords)
        m_records.push_back({int16_t(column), int16_t(row), old, uint8_t(value)});
}

void CPixelEdit::endStep()
{
    if (m_nUndoPos >= kMaxSteps)
        return;
    Step& step = m_steps[size_t(m_nUndoPos)];
    step.end = int(m_records.size());
    if (step.end == step.first)
        return;
    // Setting both counts drops the steps that could still be redone: with 3 done and 5 recorded,
    // a new step leaves 4 and 4.
    m_nUndoPos = m_nUndoEnd = m_nUndoPos + 1;
    historyChanged();
}

void CPixelEdit::undo()
{
    if (m_nUndoPos == 0)
        return;
    // Step n lies at index n - 1, hence the decrement before the access: from position 3, undo
    // replays m_steps[2] and leaves 2, and redo replays m_steps[2] again and returns to 3.
    replayStep(m_steps[size_t(--m_nUndoPos)], true);
}

void CPixelEdit::redo()
{
    if (m_nUndoPos == m_nUndoEnd)
        return;
    replayStep(m_steps[size_t(m_nUndoPos++)], false);
}

// Runs forward for undo too, which is right as long as a step holds one record per pixel; with
// two, undo would end on the later one's old value.
void CPixelEdit::replayStep(const Step& step, bool back)
{
    for (int i = step.first; i < step.end; ++i) {
        const Record& record = m_records[size_t(i)];
        if (contains(record.column, record.row))
            putPixel(record.column, record.row, back ? record.oldValue : record.newValue);
    }
    historyChanged();
}

void CPixelEdit::clearHistory()
{
    m_records.clear(); // keeps its room
    m_nUndoPos = m_nUndoEnd = 0;
    historyChanged();
}

void CPixelEdit::historyChanged()
{
    if (m_onHistory)
        m_onHistory();
}

bool CPixelEdit::drawLine(int x1, int y1, int x2, int y2, int value)
{
    // Also keeps std::clamp from getting an upper bound of -1, below its lower one.
    if (m_nWidth == 0)
        return false;
    x1 = std::clamp(x1, 0, m_nWidth - 1);
    x2 = std::clamp(x2, 0, m_nWidth - 1);
    y1 = std::clamp(y1, 0, m_nHeight - 1);
    y2 = std::clamp(y2, 0, m_nHeight - 1);
    // Going left to right leaves only the row direction to a sign.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int s = y2 >= y1 ? 1 : -1;
    const int dy = std::abs(y2 - y1);
    if (dx <= 1 && dy <= 1)
        return false;
    // Steps along the longer axis; the other moves by the slope from half a
    // pixel on, so that a shallow line takes its rows in even runs. Upward the
    // rows are counted down from the first one, as downward they are counted
    // up, so that both ends lie on the line's own pixels.
    if (dx > dy) {
        // A line from (0,0) to (8,2) has m = 0.25 and start = 0.5, so its rows are
        // 0,0,1,1,1,1,2,2,2: the end rows get short runs and the middle one a full run.
        const double m = double(dy) / dx;
        const double start = m == 0 ? 0 : std::trunc(0.5 / m) * m;
        for (int i = 0; i <= dx; ++i)
            setPixel(x1 + i, y1 + s * int(start + i * m), value);
    } else {
        const double m = double(dx) / dy;
        const double start = m == 0 ? 0 : std::trunc(0.5 / m) * m;
        for (int i = 0; i <= dy; ++i)
            setPixel(x1 + int(start + i * m), y1 + s * i, value);
    }
    return true;
}

void CPixelEdit::fillRun(int column, int row, int dx, int dy, int target, uint8_t value)
{
    // Across the walk: up and down for a walk along the row, left and right for one along the column.
    const int across = dy == 0 ? m_nWidth : 1;
    // The target is a byte value, so kOutside never equals it and the walk ends at the frame's
    // edge by itself.
    for (int x = column + dx, y = row + dy; pixelAt(x, y) == target; x += dx, y += dy) {
        const uint8_t* pixel = m_pPixels + y * m_nWidth + x;
        // The edge tests must come before the reads: in the first column pixel[-1] would be the
        // last pixel of the row above.
        const bool before = dy == 0 ? y > 0 && pixel[-across] == target : x > 0 && pixel[-across] == target;
        const bool after =
            dy == 0 ? y + 1 < m_nHeight && pixel[across] == target : x + 1 < m_nWidth && pixel[across] == target;
        // One seed serves both sides, as floodFill walks from it both ways across. The direction
        // just walked is barred, since this walk covers it.
        if (before || after)
            m_seeds.push_back({x, y, dy == 0, dy != 0});
        setPixel(x, y, value);
    }
}

void CPixelEdit::floodFill(int column, int row, int value)
{
    const int target = pixelAt(column, row);
    // With equal values painted pixels would still match the target, and seeds could go on
    // producing each other without end.
    if (target == kOutside || target == value)
        return;
    beginStep();
    setPixel(column, row, value);
    m_seeds.clear(); // keeps its room for the next fill
    m_seeds.push_back({column, row, false, false});
    // Filling a 2 by 2 area from its top left pixel seeds (1,0) going right and (0,1) going down.
    // The seed (0,1) is popped first and fills (1,1); the walks from (1,0) then find nothing left
    // and end at once.
    while (!m_seeds.empty()) {
        const Seed seed = m_seeds.back();
        m_seeds.pop_back();
        if (!seed.noHorizontal) {
            fillRun(seed.column, seed.row, 1, 0, target, uint8_t(value));
            fillRun(seed.column, seed.row, -1, 0, target, uint8_t(value));
        }
        if (!seed.noVertical) {
            fillRun(seed.column, seed.row, 0, 1, target, uint8_t(value));
            fillRun(seed.column, seed.row, 0, -1, target, uint8_t(value));
        }
    }
    endStep();
}

void CPixelEdit::replaceColor(int from, int to)
{
    beginStep();
    for (int row = 0; row < m_nHeight; ++row)
        for (int column = 0; column < m_nWidth; ++column)
            if (pixelAt(column, row) == from)
                setPixel(column, row, to);
    endStep();
}

int CPixelEdit::nearestPaletteIndex(QRgb colour)
{
    const CWizardryData& wiz = *GetWizData();
    int best = 0;
    // Above the largest possible distance, 3 * 255 = 765, so the first entry is always taken. An
    // empty palette gives index 0.
    int bestDistance = 1000;
    for (int i = 0; i < wiz.m_nPaletteCount; ++i) {
        const QRgb entry = wiz.m_palette[size_t(i)];
        const int distance = std::abs(qRed(entry) - qRed(colour)) + std::abs(qGreen(entry) - qGreen(colour)) +
                             std::abs(qBlue(entry) - qBlue(colour));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

void CPixelEdit::paste(const QImage& picture)
{
    if (m_nWidth == 0 || picture.isNull())
        return;
    const QImage colours = picture.convertToFormat(QImage::Format_RGB32);
    // Negative when the picture is wider than the frame: 15 columns on 10 give -2, so the loop
    // below starts at x = 2 and fills columns 0 to 9 from picture columns 2 to 11.
    const int left = (m_nWidth - colours.width()) / 2;
    const int top = (m_nHeight - colours.height()) / 2;
    beginStep();
    for (int y = std::max(0, -top); y < colours.height() && top + y < m_nHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        for (int x = std::max(0, -left); x < colours.width() && left + x < m_nWidth; ++x) {
            // Drops the top byte, so that a colour has a single key in the cache and its palette
            // search runs once.
            const QRgb colour = line[x] & RGB_MASK;
            auto cached = m_colourCache.find(colour);
            if (cached == m_colourCache.end())
                cached = m_colourCache.emplace(colour, uint8_t(nearestPaletteIndex(colour))).first;
            setPixel(left + x, top + y, cached->second);
        }
    }
    endStep();
    m_changed = QRect(0, 0, m_nWidth, m_nHeight);
    historyChanged();
}

QRect CPixelEdit::takeChanged()
{
    // Hands out the rectangle and empties it in one go, so the next call reports later changes
    // only.
    return std::exchange(m_changed, QRect());
}
