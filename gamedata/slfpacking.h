#pragma once

#include "slf.h"

#include <QSet>
#include <QString>

// What the SLF manager does to an archive the user chose: entries written out
// as files below an extraction folder, and such files, at the entry's length
// still, written back over the entry's bytes in place. No entry moves or
// changes its length, so the archive keeps its length and its directory.

// The folder the entries of an archive go to: the root, a backslash, the
// archive's file name and a backslash.
QString SlfExtractionFolder(const QString& root, const QString& archivePath);

// Writes the entry's bytes as the file of its name below the folder, making
// the folders on the way that madeFolders does not hold yet. False when the
// name would lead outside the folder, the bytes cannot be read or the file
// cannot be written.
bool ExtractSlfEntry(const QString& archivePath, const QString& name, const SlfEntry& entry, const QString& folder,
                     QSet<QString>* madeFolders);

enum class SlfPacking {
    Packed,
    Skipped, // no file of the entry's length: another length, or no file
    Failed,  // the name leads outside the folder, or a read or the write failed
};
// Writes the file of the entry's name below the folder over the entry's bytes
// when it has the entry's length, and only once all of it was read.
SlfPacking PackSlfEntry(const QString& archivePath, const QString& name, const SlfEntry& entry, const QString& folder);
