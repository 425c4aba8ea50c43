#pragma once

#include "seam.h"
#include "windowops.h"

// The Save As and Open choosers; the first filter is preselected, the current
// folder is left as it is. Cancel gives an empty path.
QString ChooseSaveFile(WindowHandle owner, const QString& title, const QList<Seam::FileFilter>& filters,
                       const QString& defaultExtension, const QString& initialFolder);
// The file must exist.
QString ChooseOpenFile(WindowHandle owner, const QString& title, const QList<Seam::FileFilter>& filters,
                       const QString& defaultExtension, const QString& initialFolder);
