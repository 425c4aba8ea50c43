#pragma once

#include <QString>

class QWidget;

// Why a control's text does not fit its rectangle, as this machine draws it;
// empty when it fits. Labels may wrap within their height; buttons, check
// boxes, group boxes, one-line edits and the shown entry of a combo keep
// their text on one line.
QString TextFault(const QWidget& control);
