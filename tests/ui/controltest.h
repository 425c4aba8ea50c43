#pragma once

#include "platform/dialog.h"
#include "uitest.h"

#include <QImage>
#include <QWidget>

// A shown dialog whose placeholders the controls take over: 10 and 12
// pictures, 11 a button.
class ControlTest : public UiTest {
protected:
    ControlTest() { dialog.Create(); }

    static const DialogTemplate kHost;

    Dialog dialog{kHost};
};

// What the widget shows, as a screen bitmap.
QImage Shot(QWidget& widget);
// A picture whose every pixel differs from its neighbours.
QImage Gradient(int width, int height);
