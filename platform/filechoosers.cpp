/*
 * Packs a caller's arguments into one choice record, has the seam run the chooser, and hands back
 * the path it gives without a look at it.
 */
#include "filechoosers.h"

namespace {

// Saving and opening share this path and differ only in the save flag, so a field added to the
// choice needs filling just here.
QString Choose(bool save, WindowHandle owner, const QString& title, const QList<Seam::FileFilter>& filters,
               const QString& defaultExtension, const QString& initialFolder)
{
    Seam::FileChoice choice;
    choice.owner = owner;
    choice.save = save;
    choice.title = title;
    choice.filters = filters;
    choice.defaultExtension = defaultExtension;
    choice.initialFolder = initialFolder;
    return TheSeam().chooseFile(choice);
}

} // namespace

QString ChooseSaveFile(WindowHandle owner, const QString& title, const QList<Seam::FileFilter>& filters,
                       const QString& defaultExtension, const QString& initialFolder)
{
    return Choose(true, owner, title, filters, defaultExtension, initialFolder);
}

QString ChooseOpenFile(WindowHandle owner, const QString& title, const QList<Seam::FileFilter>& filters,
                       const QString& defaultExtension, const QString& initialFolder)
{
    return Choose(false, owner, title, filters, defaultExtension, initialFolder);
}
