#pragma once

#include <QObject>
#include <functional>

// Sees every key press with Ctrl held before the focused window does, also
// inside modal loops, and offers it to the application as a virtual-key code
// ('A' to 'Z', VK_TAB). Keys the handler takes are not passed on.
class AppKeyFilter : public QObject {
public:
    static constexpr int VK_TAB = 0x09;

    using Handler = std::function<bool(int virtualKey, bool shift)>;

    explicit AppKeyFilter(Handler handler, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};
