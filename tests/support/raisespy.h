#pragma once

#include <QEvent>
#include <QObject>

// Notes when a window is brought to the top of the Z order.
class RaiseSpy : public QObject {
public:
    explicit RaiseSpy(QObject* window) : m_window(window) { window->installEventFilter(this); }
    ~RaiseSpy() override { m_window->removeEventFilter(this); }

    bool raised = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        raised |= event->type() == QEvent::ZOrderChange;
        return false;
    }

private:
    QObject* m_window;
};
