/*
 * Converts a window's geometry and show state to a fixed binary record and back. Both directions
 * go through an array of integers indexed by Field, and the byte order matters only where that
 * array is copied to or from the bytes, so a record reads the same on any machine. The minimised
 * and maximised positions are written but not used when a record is applied.
 */
#include "windowplacement.h"

#include <QWidget>
#include <QtEndian>
#include <array>

namespace {

// The order is the record's layout: field n lies at byte 4 * n, so Left, with the value 7, starts
// at byte 28.
enum Field { Length, Flags, ShowState, MinX, MinY, MaxX, MaxY, Left, Top, Right, Bottom, FieldCount };

enum : qint32 {
    WPF_RESTORETOMAXIMIZED = 2,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
};

using Fields = std::array<qint32, FieldCount>;

static_assert(sizeof(Fields) == kWindowPlacementSize);

} // namespace

std::optional<QByteArray> GetWindowPlacement(WindowHandle window)
{
    const QWidget* widget = qobject_cast<QWidget*>(window);
    if (!widget)
        return std::nullopt;
    const Qt::WindowStates state = widget->windowState();
    // A window never shown has no normal geometry of its own yet.
    const QRect normal = widget->normalGeometry().isValid() ? widget->normalGeometry() : widget->geometry();
    Fields fields{};
    fields[Length] = kWindowPlacementSize;
    // ShowState names only the minimised state when both are set, so this flag remembers that the
    // window was maximised before; SetWindowPlacement turns it back into both states.
    fields[Flags] =
        state.testFlag(Qt::WindowMinimized) && state.testFlag(Qt::WindowMaximized) ? WPF_RESTORETOMAXIMIZED : 0;
    fields[ShowState] = state.testFlag(Qt::WindowMinimized)   ? SW_SHOWMINIMIZED
                        : state.testFlag(Qt::WindowMaximized) ? SW_SHOWMAXIMIZED
                                                              : SW_SHOWNORMAL;
    fields[MinX] = fields[MinY] = fields[MaxX] = fields[MaxY] = -1;
    fields[Left] = normal.left();
    fields[Top] = normal.top();
    // One past the last pixel, unlike QRect::right(): left 100 and width 300 give 400, and reading
    // back 400 - 100 gives 300 again.
    fields[Right] = normal.left() + normal.width();
    fields[Bottom] = normal.top() + normal.height();
    QByteArray bytes(kWindowPlacementSize, '\0');
    for (int field = 0; field < FieldCount; ++field)
        qToLittleEndian(fields[field], bytes.data() + 4 * field);
    return bytes;
}

bool SetWindowPlacement(WindowHandle window, const QByteArray& placement)
{
    QWidget* widget = qobject_cast<QWidget*>(window);
    // The size has to be checked before the loop, which reads all 44 bytes.
    if (!widget || placement.size() != kWindowPlacementSize)
        return false;
    Fields fields{};
    for (int field = 0; field < FieldCount; ++field)
        fields[field] = qFromLittleEndian<qint32>(placement.constData() + 4 * field);
    if (fields[Length] != kWindowPlacementSize)
        return false;
    // Comes before the state, so that the rectangle is the one a maximised or minimised window
    // returns to.
    widget->setGeometry(fields[Left], fields[Top], fields[Right] - fields[Left], fields[Bottom] - fields[Top]);
    switch (fields[ShowState]) {
    case SW_SHOWMINIMIZED:
        widget->setWindowState(fields[Flags] & WPF_RESTORETOMAXIMIZED ? Qt::WindowMinimized | Qt::WindowMaximized
                                                                      : Qt::WindowMinimized);
        break;
    case SW_SHOWMAXIMIZED:
        widget->setWindowState(Qt::WindowMaximized);
        break;
    // Any other show state, not just SW_SHOWNORMAL, gives a normal window.
    default:
        widget->setWindowState(Qt::WindowNoState);
    }
    return true;
}
