/*
 * Shows one map cell: its place as text, its picture and an editable tree of its events. setCell
 * just notes the level and the position, and OnInitDialog reads everything from them, so setCell
 * has to be called before the dialog opens.
 */
#include "dlgmapcell.h"

#include "mapdata.h"
#include "mapeventtree.h"
#include "maptexts.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/icons.h"
#include "resources/ids.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/picturestatic.h"

namespace {

constexpr int kCellOnMapText = 124;
constexpr int kNormalScale = 2;

} // namespace

CDlgMapCell::CDlgMapCell(QWidget* parent)
    : CDlgResizable(DialogResource(IDD_MAP_CELL), QStringLiteral("WizMapCell"), parent),
      m_treeEvents(new CMapEventTree(this)), m_pPicture(new CPictureStatic(this))
{
}

void CDlgMapCell::setCell(CMapData* level, int q, int x, int y)
{
    // Keeps the caller's pointer, not a copy, so the level has to outlive the dialog and the tree.
    m_pMap = level;
    m_nQuadrant = q;
    m_nX = x;
    m_nY = y;
}

bool CDlgMapCell::OnInitDialog()
{
    CDlgResizable::OnInitDialog();
    ApplyDialogFont(this);
    setWindowIcon(IconResource(IDI_MAP_CELL));
    addAnchor(IDC_EVENT_TREE, ANCHOR_SIZEX | ANCHOR_SIZEY);
    addAnchor(IDC_MAP_CELL_PLACE, ANCHOR_SIZEX | ANCHOR_REDRAW);
    addAnchor(IDOK, ANCHOR_MOVEX | ANCHOR_MOVEY);

    // Never "This Map": the window names the map it shows.
    SetDlgItemText(IDC_MAP_CELL_PLACE,
                   FormatText(LoadResString(kCellOnMapText), FormatCellRef(m_nQuadrant, m_nX, m_nY, {}, false, false),
                              FormatMapRef(m_pMap->m_nMap, -1, false)));

    m_pPicture->createFromPlaceholder(*this, IDC_MAP_CELL_PICTURE, false, true);
    CWizardryData* wiz = GetWizData();
    // A negative picture number is never looked up, and a null tile is passed over as well; in
    // both cases the picture control simply gets no bitmap.
    const int picture = m_pMap->getCellPicture(m_nQuadrant, m_nX, m_nY);
    if (const QImage* tile = picture >= 0 ? wiz->getMapDetailBitmap(kNormalScale, picture) : nullptr)
        m_pPicture->setBitmap(*tile);

    m_treeEvents->createFromPlaceholder(*this, IDC_EVENT_TREE);
    m_treeEvents->setImageList(&wiz->getMapEventIcons());
    m_treeEvents->setEditable(true);
    m_treeEvents->fill(m_pMap, {m_nQuadrant, m_nX, m_nY});
    return true;
}
