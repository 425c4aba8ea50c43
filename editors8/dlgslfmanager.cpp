/*
 * Lists the directory of a chosen SLF archive and moves the bytes of selected entries between the
 * archive and files on disk. Browsing fills m_directory, and m_rows keeps iterators into that map,
 * so the two have to be rebuilt together. Extracting and packing both take their rows from
 * selectedRowsOfOpenArchive and follow each row's item data to its directory entry. Both also
 * derive their folder from the same extraction root and archive path, which is how packing finds
 * the files that extraction wrote.
 */
#include "dlgslfmanager.h"

#include "gamedata/filefunctions.h"
#include "gamedata/globals.h"
#include "gamedata/slfpacking.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "platform/waitcursor.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors8.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"

#include <QProgressBar>
#include <QSet>

namespace {

// The values are the column indexes given to insertColumn, so their order is the order on screen.
enum Column { kColumnName, kColumnType, kColumnOffset, kColumnSize };

// The part of a path before its last separator.
QString FolderOf(const QString& path)
{
    // A path may mix both separators, so the later of the two counts. With neither present both
    // searches give -1, and left(-1) returns the whole text.
    return path.left(std::max(path.lastIndexOf('\\'), path.lastIndexOf('/')));
}

} // namespace

// The file chooser starts in the game folder, and UNPACKED_DATA below it is the root from which
// extraction and packing derive their folder.
CDlgSlfManager::CDlgSlfManager(QWidget* parent)
    : CDlgResizable(DialogResource(IDD_SLF_MANAGER), QStringLiteral("Wiz8SLFManager"), parent),
      m_strFolder(GetWizData()->getWizPath()),
      m_strExtractPath(JoinGamePath(GetWizData()->getWizPath(), QStringLiteral("UNPACKED_DATA")))
{
    onCommand(IDC_SLF_BROWSE, [this] { OnBrowse(); });
    onCommand(IDC_SLF_EXTRACT, [this] { OnExtract(); });
    onCommand(IDC_SLF_PACK_UP, [this] { OnPackUp(); });
}

bool CDlgSlfManager::OnInitDialog()
{
    CDlgResizable::OnInitDialog();
    constexpr std::pair<int, unsigned> kAnchors[] = {
        {IDC_SLF_ENTRIES, ANCHOR_SIZEX | ANCHOR_SIZEY},
        {IDC_SLF_BROWSE, ANCHOR_MOVEX},
        {IDC_SLF_FILE_COUNT_LABEL, ANCHOR_MOVEX},
        {IDC_SLF_FILE_COUNT, ANCHOR_MOVEX},
        {IDC_SLF_EXTRACT, ANCHOR_MOVEY},
        {IDC_SLF_PACK_UP, ANCHOR_MOVEY},
        {IDC_SLF_EXTRACT_PATH_LABEL, ANCHOR_MOVEY},
        {IDC_SLF_CHOOSE_EXTRACT_PATH, ANCHOR_MOVEX | ANCHOR_MOVEY},
        {IDCANCEL, ANCHOR_MOVEX | ANCHOR_MOVEY},
        {IDC_SLF_STATUS, ANCHOR_MOVEX | ANCHOR_MOVEY},
        {IDC_SLF_PROGRESS, ANCHOR_MOVEX | ANCHOR_MOVEY},
        {IDC_SLF_EXTRACT_PATH, ANCHOR_MOVEY | ANCHOR_SIZEX},
        {IDC_SLF_PATH, ANCHOR_SIZEX},
    };
    for (const auto& [id, flags] : kAnchors)
        addAnchor(id, flags);
    m_progress = item<QProgressBar>(IDC_SLF_PROGRESS);
    m_progress->setTextVisible(false);
    // A range of 0 to 1 with the value 0 draws an empty bar; a range of 0 to 0 would make Qt show
    // a busy indicator instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_listEntries = new CExtListCtrl;
    m_listEntries->createFromPlaceholder(*this, IDC_SLF_ENTRIES);
    m_listEntries->insertColumn(kColumnName, QStringLiteral("name"));
    m_listEntries->insertColumn(kColumnType, QStringLiteral("type"));
    m_listEntries->insertColumn(kColumnOffset, QStringLiteral("offset"));
    m_listEntries->insertColumn(kColumnSize, QStringLiteral("size"));
    m_listEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listEntries->fitColumns(0, true);
    SetDlgItemText(IDC_SLF_EXTRACT_PATH, NativePath(m_strExtractPath));
    return true;
}

void CDlgSlfManager::OnBrowse()
{
    const QString path = ChooseOpenFile(
        this, QStringLiteral("Select SLF file"),
        {{QStringLiteral("SLF type (*.slf)"), QStringLiteral("*.slf")}, {QStringLiteral("All Files (*.*)"), "*.*"}},
        QStringLiteral("slf"), m_strFolder);
    // A cancelled chooser leaves the archive shown and its rows as they were.
    if (path.isEmpty())
        return;
    // Set before loadDirectory, which reads the archive through this member.
    m_strSlfPath = path;
    m_strFolder = FolderOf(path);
    SetDlgItemText(IDC_SLF_PATH, path);
    loadDirectory();
}

// Replaces the rows, the map and the iterators with those of m_strSlfPath. If the read yields
// nothing, all three stay empty, so a later extract or pack finds no rows to work on.
void CDlgSlfManager::loadDirectory()
{
    const CWaitCursor wait;
    // Clearing the map invalidates the iterators in m_rows, so the list and m_rows must be emptied
    // along with it, before anything looks up a row.
    m_listEntries->deleteAllItems();
    m_directory.clear();
    m_rows.clear();
    GetWizData()->readSlfDirectory(m_strSlfPath, m_directory, false, true);
    // An empty map is the only sign of failure looked at, so an archive without entries gets this
    // message too.
    if (m_directory.empty()) {
        MessageBox(this, QStringLiteral("Probably selected file is not a SLF!"), MB_OK);
        return;
    }
    beginProgress(int(m_directory.size()), QStringLiteral("Loading..."));
    // The iterators stored here stay valid because the map is not changed again until the next
    // load.
    for (auto entry = m_directory.cbegin(); entry != m_directory.cend(); ++entry) {
        const int row = int(m_rows.size());
        m_rows.push_back(entry);
        m_listEntries->insertItem(row, entry->first);
        // The type is simply the last three characters of the name: "sword.sti" gives "sti".
        m_listEntries->setItemText(row, kColumnType, entry->first.right(3));
        // Eight hexadecimal digits, padded with zeros: an offset of 4660 reads 0x00001234.
        m_listEntries->setItemText(row, kColumnOffset, FormatText(QStringLiteral("0x%.8X"), entry->second.offset));
        m_listEntries->setItemText(row, kColumnSize, FormatText(QStringLiteral("%i"), entry->second.length));
        // The index into m_rows travels with the item, so extracting and packing find the entry by
        // this number and not by the item's place in the list.
        m_listEntries->setItemData(row, row);
        m_progress->setValue(row + 1);
    }
    m_listEntries->fitColumns(0, true);
    endProgress();
    SetDlgItemInt(IDC_SLF_FILE_COUNT, int(m_directory.size()));
}

// Looks at the archive on disk again, since it may have gone after its directory was read. Each
// empty result has already been explained to the user, so the callers return without a message of
// their own.
std::vector<int> CDlgSlfManager::selectedRowsOfOpenArchive()
{
    if (m_strSlfPath.isEmpty() || GameFileLength(m_strSlfPath) < 0) {
        MessageBox(this, QStringLiteral("Cannot open SLF file!"), MB_OK);
        return {};
    }
    const std::vector<int> rows = m_listEntries->getSelectedRows();
    if (rows.empty())
        MessageBox(this, QStringLiteral("No files selected!"), MB_OK);
    return rows;
}

void CDlgSlfManager::beginProgress(int count, const QString& status)
{
    // At least 1, so that a count of 0 does not turn the bar into Qt's busy indicator.
    m_progress->setRange(0, std::max(count, 1));
    m_progress->setValue(0);
    SetDlgItemText(IDC_SLF_STATUS, status);
}

void CDlgSlfManager::endProgress()
{
    m_progress->setValue(0);
    SetDlgItemText(IDC_SLF_STATUS, QString());
}

// Tries every selected row even when an earlier one fails, then reports how many succeeded.
void CDlgSlfManager::OnExtract()
{
    const CWaitCursor wait;
    const std::vector<int> rows = selectedRowsOfOpenArchive();
    if (rows.empty())
        return;
    beginProgress(int(rows.size()), QStringLiteral("Extracting..."));
    const QString folder = SlfExtractionFolder(m_strExtractPath, m_strSlfPath);
    QSet<QString> madeFolders;
    int extracted = 0;
    for (const int row : rows) {
        // The item data leads to the iterator and that to the map's pair; name and entry are
        // references into m_directory, not copies.
        const auto& [name, entry] = *m_rows[size_t(m_listEntries->getItemData(row))];
        // Only successes move the bar: with 3 failures among 10 rows it ends at 7, the number the
        // report then gives.
        if (ExtractSlfEntry(m_strSlfPath, name, entry, folder, &madeFolders))
            m_progress->setValue(++extracted);
    }
    endProgress();
    const int selected = int(rows.size());
    MessageBox(this,
               extracted == selected
                   ? QStringLiteral("All selected files were successfully extracted!")
                   : FormatText(QStringLiteral("%i out of %i selected file(s) were successfully extracted!"), extracted,
                                selected),
               MB_OK);
}

// The reverse of OnExtract: the same selection and folder, but each entry has three possible
// outcomes, and one that is not packed does not stop the rest.
void CDlgSlfManager::OnPackUp()
{
    const CWaitCursor wait;
    const std::vector<int> rows = selectedRowsOfOpenArchive();
    if (rows.empty())
        return;
    beginProgress(int(rows.size()), QStringLiteral("Packing up..."));
    const QString folder = SlfExtractionFolder(m_strExtractPath, m_strSlfPath);
    int packed = 0;
    int skipped = 0;
    for (const int row : rows) {
        const auto& [name, entry] = *m_rows[size_t(m_listEntries->getItemData(row))];
        switch (PackSlfEntry(m_strSlfPath, name, entry, folder)) {
        case SlfPacking::Packed:
            m_progress->setValue(++packed);
            break;
        case SlfPacking::Skipped:
            ++skipped;
            break;
        // Not counted, so a failure shows only as a difference: of 10 selected with 7 packed and 2
        // skipped, the report names the 7 and the 2, and the remaining one failed.
        case SlfPacking::Failed:
            break;
        }
    }
    endProgress();
    const int selected = int(rows.size());
    QString report;
    // Tested first, since when all were packed none can have been skipped; the reason for skipping
    // is given only if it applied to some file.
    if (packed == selected)
        report = QStringLiteral("All selected files were successfully packed up!");
    else if (skipped > 0)
        report = FormatText(QStringLiteral("%i out of %i selected file(s) were successfully packed up!\n%i files were "
                                           "not packed up because of either size mismatch or file absence"),
                            packed, selected, skipped);
    else
        report =
            FormatText(QStringLiteral("%i out of %i selected file(s) were successfully packed up!"), packed, selected);
    MessageBox(this, report, MB_OK);
}
