#pragma once

#include "gamedata/slf.h"
#include "ui/dlgresizable.h"

#include <QString>
#include <vector>

class CExtListCtrl;
class QProgressBar;

// The directory of one SLF archive the user chooses, sorted by name: chosen
// entries are extracted as files below the archive's folder in the extraction
// folder, and such files, at their entry's length still, are packed back over
// the entry's bytes in place. The archive keeps its length and its directory.
class CDlgSlfManager : public CDlgResizable {
public:
    explicit CDlgSlfManager(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnBrowse();
    void loadDirectory();
    void OnExtract();
    void OnPackUp();
    // The rows selected, once the archive opened; empty, with the message given, otherwise.
    std::vector<int> selectedRowsOfOpenArchive();
    // The progress over count rows, with the status text; an empty text ends it.
    void beginProgress(int count, const QString& status);
    void endProgress();

    QProgressBar* m_progress = nullptr;
    CExtListCtrl* m_listEntries = nullptr;
    QString m_strFolder;      // where the file chooser starts
    QString m_strExtractPath; // the extraction root
    QString m_strSlfPath;     // the archive shown; empty until one is chosen
    SlfMap m_directory;
    std::vector<SlfMap::const_iterator> m_rows; // the entries in map order: a row's item data is its index
};
