#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The frame the picture editor paints: one palette index per pixel, row after
// row, in a buffer that stays its owner's. The pencil's lines, the flood fill,
// colour replacement and paste change it in steps that can be undone: up to
// 100 steps over up to 1,000,000 pixel changes, in room taken once, so that
// painting costs no allocation. Beyond 100 steps nothing more is recorded
// until the history is cleared; beyond the pixel changes, a change is made
// but not recorded.
class CPixelEdit {
public:
    static constexpr int kMaxSteps = 100;
    static constexpr int kMaxRecords = 1'000'000;
    // What pixelAt gives outside the frame, a value no pixel holds.
    static constexpr int kOutside = 400;

    CPixelEdit();

    // The history is kept: a frame that changed its size undoes within its new size.
    void setFrame(int width, int height, uint8_t* pixels);
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    const uint8_t* pixels() const { return m_pPixels; }
    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < m_nWidth && row < m_nHeight; }
    int pixelAt(int column, int row) const
    {
        return contains(column, row) ? m_pPixels[row * m_nWidth + column] : kOutside;
    }

    // A step gathers the pixel changes of one user action.
    void beginStep();
    // Nothing outside the frame or for a pixel that has the value already.
    void setPixel(int column, int row, int value);
    void endStep();

    bool canUndo() const { return m_nUndoPos > 0; }
    bool canRedo() const { return m_nUndoPos < m_nUndoEnd; }
    void undo();
    void redo();
    void clearHistory();
    // Told whenever what undo and redo can do may have changed.
    void setHistoryHandler(std::function<void()> handler) { m_onHistory = std::move(handler); }

    // The pencil's line between two pixels, each moved into the frame first;
    // false, with nothing set, for two pixels that are the same or touch.
    bool drawLine(int x1, int y1, int x2, int y2, int value);
    // Each of these is one step. The fill takes the pixel's 4-connected area of its value.
    void floodFill(int column, int row, int value);
    void replaceColor(int from, int to);
    // The picture centred on the frame, each colour the nearest of the game
    // palette; what lies outside the frame is cut, and the pixels the picture
    // does not cover keep their values.
    void paste(const QImage& picture);
    // The palette index nearest to a colour by the sum of the channel
    // differences; the first of equals wins.
    static int nearestPaletteIndex(QRgb colour);

    // The frame pixels changed since the last call, as one rectangle; empty when none.
    QRect takeChanged();

private:
    struct Record {
        int16_t column;
        int16_t row;
        uint8_t oldValue;
        uint8_t newValue;
    };
    struct Step {
        int first = 0;
        int end = 0;
    };
    struct Seed {
        int column;
        int row;
        bool noHorizontal;
        bool noVertical;
    };

    void putPixel(int column, int row, uint8_t value);
    // Sets the step's pixels back to their old values, or on to their new ones, within the frame.
    void replayStep(const Step& step, bool back);
    void historyChanged();
    // Walks from a pixel in one direction while the pixels keep the fill's
    // target, filling them and leaving a seed beside each that has more of it across.
    void fillRun(int column, int row, int dx, int dy, int target, uint8_t value);

    int m_nWidth = 0;
    int m_nHeight = 0;
    uint8_t* m_pPixels = nullptr;
    std::vector<Record> m_records; // room for kMaxRecords, taken once
    std::array<Step, kMaxSteps> m_steps{};
    int m_nUndoPos = 0; // the steps that can be undone
    int m_nUndoEnd = 0; // and redone up to
    std::vector<Seed> m_seeds;
    QRect m_changed;
    std::function<void()> m_onHistory;
    // Colours pasted before, with their palette index.
    std::map<QRgb, uint8_t> m_colourCache;
};
