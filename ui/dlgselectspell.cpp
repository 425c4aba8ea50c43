/*
 * Lets the user pick a spell from a tree and hands the spell and level back through m_nSpell and
 * m_nLevel. setSpell has to run before DoModal, because OnInitDialog reads both members to select
 * the current spell and to decide whether the level controls show. Wizardry 8 and the other
 * editions build their pictures and fill the tree by different calls. The members hold a new
 * choice only when DoModal returns IDOK.
 */
#include "dlgselectspell.h"
#include "dialogfunctions.h"
#include "launchers.h"
#include "spelltree.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/stiimage.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QTreeWidget>

namespace {

// Flags of the tree: every spell, with its school icon.
constexpr int kTreeFlags = kShowLearned | kShowUnknown | kSchoolIcons;

// The Wizardry 8 realm pictures.
const QString kRealmPictures[] = {
    QStringLiteral("flics\\realms\\fire.sti"),   QStringLiteral("flics\\realms\\water.sti"),
    QStringLiteral("flics\\realms\\air.sti"),    QStringLiteral("flics\\realms\\earth.sti"),
    QStringLiteral("flics\\realms\\mental.sti"), QStringLiteral("flics\\realms\\divine.sti"),
};
constexpr int kRealmSubImages[] = {0, 8, 8, 0, 1, 10};

// The spell of a tree item, -1 for a realm or no item.
int SpellOf(const QTreeWidgetItem* item)
{
    // Any negative item data counts as no spell, so the callers need only one test.
    const int value = item ? CSpellTree::getItemData(item) : -1;
    return value >= 0 ? value : -1;
}

} // namespace

CDlgSelectSpell::CDlgSelectSpell(QWidget* parent) : Dialog(DialogResource(IDD_SELECT_SPELL), parent)
{
    onDeltaPos(IDC_SELECT_SPELL_LEVEL_SPIN, [this](int delta) {
        SpinDeltaDlgItemInt(this, IDC_SELECT_SPELL_LEVEL, delta, 0, g_nMaxSpellLevel, -1);
    });
    onCommand(IDC_SELECT_NONE, [this] {
        // Ends the dialog here and not through OnOK, which would refuse when no spell is selected.
        m_nSpell = 0;
        m_nLevel = 0;
        EndDialog(IDOK);
    });
    onDblClk(IDC_SELECT_SPELL_TREE, [this](int) {
        const int spell = SpellOf(m_tree->currentItem());
        // A realm row gives -1 and opens nothing.
        if (spell >= 0 && IsW8())
            OpenSpellEditor(spell, this);
    });
}

void CDlgSelectSpell::setSpell(int spell, int level)
{
    m_nSpell = spell;
    m_nLevel = level;
}

void CDlgSelectSpell::buildImageList()
{
    // m_nIconBase is set only outside Wizardry 8, and only FillSpellTree reads it.
    m_ilSpells.clear();
    if (IsW8())
        pichelperGetStiImageList(kRealmPictures, kRealmSubImages, m_ilSpells, qRgb(96, 96, 128));
    else
        m_nIconBase = BuildSpellIconList(m_ilSpells);
}

bool CDlgSelectSpell::OnInitDialog()
{
    ApplyDialogFont(this);
    buildImageList();
    m_tree = new CSpellTree;
    m_tree->createFromPlaceholder(*this, IDC_SELECT_SPELL_TREE);
    // The tree gets the address of the member, so the pictures are built first and have to stay in
    // place while the tree lives.
    m_tree->setImageList(&m_ilSpells);
    if (IsW8()) {
        FillW8SpellTree(m_tree, m_nSpell);
        // The description of the spell under the mouse.
        for (int realm = 0; realm < m_tree->topLevelItemCount(); ++realm) {
            QTreeWidgetItem* parent = m_tree->topLevelItem(realm);
            for (int i = 0; i < parent->childCount(); ++i) {
                const QString description = GetTextHelper()->getSpellDescription(SpellOf(parent->child(i)));
                if (!description.isEmpty())
                    parent->child(i)->setToolTip(0, QStringLiteral("<p>%1</p>").arg(description.toHtmlEscaped()));
            }
        }
    } else {
        FillSpellTree(m_tree, nullptr, m_nIconBase, kTreeFlags, m_nSpell);
    }
    SetDlgItemInt(IDC_SELECT_SPELL_LEVEL, m_nLevel);
    for (const int id :
         {IDC_SELECT_SPELL_LEVEL, IDC_SELECT_SPELL_LEVEL_LABEL, IDC_SELECT_SPELL_LEVEL_SPIN, IDC_SELECT_NONE})
        ShowDlgItem(this, id, m_nLevel >= 0);
    return true;
}

void CDlgSelectSpell::OnOK()
{
    const int spell = SpellOf(m_tree->currentItem());
    // With a realm or nothing selected, OK does nothing and the dialog stays open.
    if (spell < 0)
        return;
    m_nSpell = spell;
    m_nLevel = GetDlgItemSignedInt(this, IDC_SELECT_SPELL_LEVEL);
    EndDialog(IDOK);
}

bool SelectItemSpell(QWidget* parent, uint8_t* item)
{
    CDlgSelectSpell dialog(parent);
    // An item without a spell passes -1, so no spell is preselected. The item is written only
    // after IDOK, and "&None" then writes 0 to both fields.
    dialog.setSpell(HasItemSpell(item) ? ReadField(item, ItemLayout::spell) : -1,
                    ReadField(item, ItemLayout::spellLevel));
    if (dialog.DoModal() != IDOK)
        return false;
    WriteField(item, ItemLayout::spell, dialog.getSpell());
    WriteField(item, ItemLayout::spellLevel, dialog.getLevel());
    return true;
}
