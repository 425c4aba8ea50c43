#include "banepic.h"

#include <algorithm>

namespace {

// The bytes of the file; a read outside them gives 0 and is remembered.
class BaneBytes {
public:
    explicit BaneBytes(const QByteArray& bytes) : m_bytes(bytes) {}

    bool has(qsizetype at) const { return at >= 0 && at < m_bytes.size(); }
    int u8(qsizetype at)
    {
        if (!has(at)) {
            m_past = true;
            return 0;
        }
        return uint8_t(m_bytes[at]);
    }
    int s8(qsizetype at) { return int8_t(u8(at)); }
    int s16(qsizetype at) { return int16_t(u8(at) | u8(at + 1) << 8); }
    bool past() const { return m_past; }

private:
    const QByteArray& m_bytes;
    bool m_past = false;
};

// Token bytes after a header that end the header section.
bool IsEndMark(int last)
{
    const int byte = last & 0xFF;
    return byte == 0x80 || byte == 0x90 || byte == 0xA5 || byte == 0xD5;
}

int StartCell(int position)
{
    const int cell = (position - 600) / 32;
    if (cell >= 0)
        return cell;
    return cell == -36 ? 28 : 0;
}

// ceil(value / 8), also for a negative value.
int CeilEighth(int value)
{
    return value >= 0 ? (value + 7) / 8 : value / 8;
}

// One call of the header walker: the cursor moves over one frame header.
// Its steps follow the encoder of the game's files; the mask of a header may
// run on from its literal token into run tokens and further literals.
class HeaderWalk {
public:
    HeaderWalk(const QByteArray& file, qsizetype& cursor, BaneWalkState& state, BaneFrameInfo& info)
        : m_bytes(file), m_at(cursor), m_state(state), m_info(info)
    {
    }

    bool walk()
    {
        if (IsEndMark(m_state.last))
            return false;
        int a = 0;
        bool shortForm = false;
        if (m_state.mode == 1 || m_state.carry != 0) {
            a = int8_t(m_state.carry & 0xFF);
            m_state.carry = 0;
            m_at -= 1;
        } else {
            a = m_bytes.s8(m_at);
            if (a < 0)
                return false;
            if (m_bytes.u8(m_at + 1) == 0) {
                a -= 1;
                m_at += 1;
            }
            shortForm = a == 1;
        }
        const int position = m_bytes.s16(m_at + 1);
        const int width = m_bytes.s8(m_at + 3);
        int height = m_bytes.s8(m_at + 4);
        int need = CeilEighth(width * height);
        if (shortForm) {
            need = m_bytes.s8(m_at + 4);
            a = need + 4;
            height = width;
        }
        m_info.startCell = StartCell(position);
        if (a == 2) {
            // A two-byte literal holds only the position: the frame is one cell, present.
            m_info.width = 1;
            m_info.height = 1;
            pushRun({1, 0x01, 0, 0});
            m_at += 7;
            return true;
        }
        m_info.width = uint8_t(width);
        m_info.height = uint8_t(height);
        m_info.piecePosition = m_at + 5;
        m_info.pieceLength = shortForm ? m_bytes.u8(m_at + 4) : std::max(0, a - 4);
        const int m = std::max(0, a - 4);
        int e = need - m;
        if (e < 0) {
            // The literal run goes on into the next header.
            m_info.pieceLength -= -e;
            m_state.carry = -e;
            m_at += need + 5;
            skipZeros();
            m_state.mode = 2;
            return true;
        }
        if (e == 0 && m_state.mode == 2)
            m_state.mode = 0;
        m_at += m + 5;
        m_state.last = m_bytes.s8(m_at);
        while (e > 0) {
            if (m_bytes.past())
                return false;
            const int t = m_bytes.s8(m_at);
            m_state.last = t;
            if (m_state.mode == 1) {
                if (t >= -1) {
                    const int length = e & 0xFF;
                    if (length == 0)
                        return false; // the walk would stand still
                    pushRun({0, 0, m_at, length});
                    m_at += length;
                    e -= length;
                    m_state.last = m_bytes.s8(m_at);
                    continue;
                }
                e += t;
                const int l = m_bytes.s8(m_at + 2);
                if (e > 0 && l < 0) {
                    pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), 0, 0});
                    m_at += 2;
                    e += l;
                    m_state.last = m_bytes.s8(m_at);
                } else if (e > 0) {
                    e -= l;
                    if (e < 0) {
                        m_state.mode = 1;
                        return splitAfterRun(t, l, e);
                    }
                    if (e == 0)
                        m_state.mode = 0;
                    pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), m_at + 3, l});
                    m_at += l + 3;
                    m_state.last = m_bytes.s8(m_at);
                } else {
                    pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), 0, 0});
                    if (e == 0)
                        m_at += 2;
                    m_state.mode = 0;
                    m_state.last = m_bytes.s8(m_at);
                }
            } else if (t >= -1) {
                m_at += 1;
                e -= t;
                if (e < 0)
                    return splitInLiteral(t, e);
            } else {
                e += t;
                if (e > 0) {
                    const int l = m_bytes.s8(m_at + 2);
                    if (l < 0) {
                        pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), 0, 0});
                        m_at += 2;
                    } else {
                        e -= l;
                        if (e < 0) {
                            if (m_state.mode == 0)
                                m_state.mode = 1;
                            return splitAfterRun(t, l, e);
                        }
                        pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), m_at + 3, l});
                        m_at += l + 3;
                    }
                } else {
                    pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), 0, 0});
                    if (e == 0)
                        return finishAfterRun();
                }
            }
        }
        m_at += 2;
        return true;
    }

    bool pastEnd() const { return m_bytes.past(); }

private:
    void pushRun(const BaneMaskRun& run)
    {
        if (m_info.runCount < kMaxBaneMaskRuns)
            m_info.runs[size_t(m_info.runCount++)] = run;
    }

    void skipZeros()
    {
        while (m_bytes.has(m_at) && m_bytes.u8(m_at) == 0) {
            m_at += 1;
            m_state.carry -= 1;
        }
    }

    // The literal bytes of a run token reach beyond the mask, into the next header.
    bool splitAfterRun(int t, int l, int e)
    {
        m_state.carry = -e;
        pushRun({-t, uint8_t(m_bytes.u8(m_at + 1)), m_at + 3, l});
        m_at += 3 + l + e;
        skipZeros();
        return true;
    }

    // A literal token holds the rest of the mask and the start of the next header.
    bool splitInLiteral(int t, int e)
    {
        const int k = e + t;
        m_state.carry = -e;
        if (m_state.mode == 0)
            m_state.mode = 1;
        pushRun({0, 0, m_at, k});
        m_at += k;
        skipZeros();
        return true;
    }

    // The mask ended exactly with a run token.
    bool finishAfterRun()
    {
        m_at += 2;
        if (m_bytes.s8(m_at) > 0 && m_bytes.u8(m_at + 1) == 0)
            return true;
        m_at += 2;
        return true;
    }

    BaneBytes m_bytes;
    qsizetype& m_at;
    BaneWalkState& m_state;
    BaneFrameInfo& m_info;
};

// The stream position of the first cell, once every header was walked: past
// the end marks; the byte behind them may stand for another token byte.
qsizetype SkipEndMarks(QByteArray& stream, qsizetype cursor)
{
    const auto byteAt = [&stream](qsizetype at) { return at >= 0 && at < stream.size() ? uint8_t(stream[at]) : 0; };
    int marks = 0;
    while (byteAt(cursor) == 0x80) {
        cursor += 2;
        ++marks;
    }
    if (byteAt(cursor - 2) != 0x80)
        return cursor;
    const uint8_t byte = byteAt(cursor);
    if (byte == 0x8D || byte == 0xA4)
        stream[cursor] = char(0xFF);
    else if (byte == 0xD4 && marks == 2)
        stream[cursor] = char(0xF8);
    else
        cursor += 2;
    return cursor;
}

bool IsBlockEnd(qsizetype at)
{
    return at == 0xFFF || at == 0x1FFF || at == 0x2FFF || at == 0x3FFF || at == 0x4FFF;
}

// Paints the cells of one frame from the stream: row r of plane k of cell c,
// the frame's own cells starting at its start cell.
class CellPainter {
public:
    CellPainter(PictureFrame& frame, const std::vector<QPoint>& cells, int startCell)
        : m_frame(frame), m_cells(cells), m_startCell(startCell)
    {
        locate();
    }

    bool valid() const { return m_valid; }

    void advance()
    {
        if (++m_row <= 7)
            return;
        m_row -= 8;
        if (++m_plane <= 3)
            return;
        m_plane = 0;
        ++m_cell;
        locate();
    }

    // A clear bit of the stream sets the pixel's bit of the current plane.
    void paint(uint8_t byte)
    {
        if (m_cell < m_startCell || !m_valid)
            return;
        for (int bit = 0; bit < 8; ++bit)
            if (!(byte >> bit & 1))
                m_frame.pixels[size_t((m_origin.y() + m_row) * m_frame.width + m_origin.x() + 7 - bit)] |=
                    uint8_t(1 << m_plane);
    }

private:
    void locate()
    {
        const std::optional<QPoint> origin = pichelperGetBaneTileOrigin(m_cell - m_startCell, m_cells);
        m_valid = origin.has_value();
        if (origin)
            m_origin = *origin;
    }

    PictureFrame& m_frame;
    const std::vector<QPoint>& m_cells;
    int m_startCell;
    int m_row = 0;
    int m_plane = 0;
    int m_cell = 0;
    QPoint m_origin;
    bool m_valid = false;
};

void DecodeCells(const QByteArray& stream, qsizetype at, CellPainter& painter)
{
    BaneBytes bytes(stream);
    while (painter.valid() && bytes.has(at)) {
        if (IsBlockEnd(at)) {
            at += 1;
            continue;
        }
        const int t = bytes.s8(at);
        int literal = t;
        if (t > 0) {
            at += 1;
        } else {
            const uint8_t value = uint8_t(bytes.u8(at + 1));
            int l = bytes.s8(at + 2);
            // Count bytes the game's encoder moved by one at the ends of its 4 KB blocks.
            const auto moveOn = [&] {
                l = bytes.s8(at + 3);
                at += 1;
            };
            if (l == 0x45 && (at + 2) % 8192 == 0xFFF)
                moveOn();
            if (l == 0x54 && (at + 2) % 8192 == 0xFFF)
                moveOn();
            if (l == 0x30 && at + 2 == 0x1FFF)
                moveOn();
            if (l == 0x7F && at + 2 == 0xFFF)
                moveOn();
            for (int i = 0; i < -t; ++i) {
                painter.paint(value);
                painter.advance();
            }
            if (l < 0) {
                at += 2;
                continue;
            }
            at += 3;
            literal = l;
        }
        for (int i = 0; i < literal && painter.valid() && bytes.has(at); ++i) {
            painter.paint(uint8_t(bytes.u8(at)));
            at += 1;
            painter.advance();
        }
    }
}

} // namespace

bool pichelperDecodeBaneFrame(const QByteArray& file, qsizetype& cursor, BaneWalkState& state, BaneFrameInfo* info)
{
    BaneFrameInfo scratch;
    BaneFrameInfo& frame = info ? *info : scratch;
    frame = {};
    const qsizetype start = cursor;
    HeaderWalk walk(file, cursor, state, frame);
    // Reaching the end of the bytes ends the header section, and so does a
    // header that leaves the cursor where it was or behind it.
    return walk.walk() && !walk.pastEnd() && cursor > start;
}

std::vector<QPoint> pichelperBuildBaneTileList(const QByteArray& file, const BaneFrameInfo& info)
{
    std::vector<QPoint> cells;
    const size_t capacity = size_t(info.width) * size_t(info.height);
    int column = 0;
    int row = 0;
    // Takes the mask bits of one byte, bit 0 first; false once the walk is done.
    const auto take = [&](uint8_t byte) {
        for (int bit = 0; bit < 8; ++bit) {
            if (row >= info.height || cells.size() >= capacity)
                return false;
            if (byte >> bit & 1)
                cells.emplace_back(8 * column, 8 * row);
            if (++column == info.width) {
                column = 0;
                ++row;
            }
        }
        return true;
    };
    const auto takeBytes = [&](qsizetype position, int length) {
        for (int i = 0; i < length; ++i)
            if (position + i < 0 || position + i >= file.size() || !take(uint8_t(file[position + i])))
                return false;
        return true;
    };
    if (!takeBytes(info.piecePosition, info.pieceLength))
        return cells;
    for (int n = 0; n < info.runCount; ++n) {
        const BaneMaskRun& run = info.runs[size_t(n)];
        for (int i = 0; i < run.repeat; ++i)
            if (!take(run.value))
                return cells;
        if (!takeBytes(run.position, run.length))
            return cells;
    }
    return cells;
}

std::optional<QPoint> pichelperGetBaneTileOrigin(int index, const std::vector<QPoint>& cells)
{
    if (index < 0)
        return QPoint(0, 0);
    if (size_t(index) >= cells.size())
        return std::nullopt;
    return cells[size_t(index)];
}

std::optional<PictureFrame> pichelperReadBanePicFrame(const QByteArray& file, int n)
{
    if (n < 0)
        return std::nullopt;
    BaneWalkState state;
    qsizetype cursor = 0;
    for (int i = 0; i < n; ++i)
        if (!pichelperDecodeBaneFrame(file, cursor, state))
            return std::nullopt;
    BaneFrameInfo info;
    if (!pichelperDecodeBaneFrame(file, cursor, state, &info) || info.width == 0 || info.height == 0 ||
        !FitsLargestFrame(8 * info.width, 8 * info.height))
        return std::nullopt;
    const std::vector<QPoint> cells = pichelperBuildBaneTileList(file, info);
    while (pichelperDecodeBaneFrame(file, cursor, state)) {
    }
    QByteArray stream = file;
    const qsizetype first = SkipEndMarks(stream, cursor);

    PictureFrame frame{8 * info.width, 8 * info.height, std::vector<uint8_t>(size_t(64) * info.width * info.height)};
    CellPainter painter(frame, cells, info.startCell);
    DecodeCells(stream, first, painter);
    // The planes are stored inverted: what no bit reached reads as 255, like a pixel of 15.
    for (uint8_t& pixel : frame.pixels)
        pixel = pixel == 0 ? 255 : uint8_t(~pixel & 15);
    return frame;
}

int pichelperGetBanePicFrameCount(const QByteArray& file)
{
    return int(pichelperWalkBaneFrames(file).size());
}

std::vector<BaneFrameInfo> pichelperWalkBaneFrames(const QByteArray& file)
{
    std::vector<BaneFrameInfo> frames;
    BaneWalkState state;
    qsizetype cursor = 0;
    BaneFrameInfo info;
    while (pichelperDecodeBaneFrame(file, cursor, state, &info))
        frames.push_back(info);
    return frames;
}
