#pragma once

#include "winconst.h"

#include <QString>

class QWidget;

// The caption of the program's own message boxes.
inline constexpr const char* kAppTitle = "*Vellumark*";

// A message box with the Windows button sets, icons and default buttons;
// returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(QWidget* owner, const QString& text, unsigned style = MB_OK);
// The same without an owner, as the application's own box.
int AppMessageBox(const QString& text, unsigned style = MB_OK);
