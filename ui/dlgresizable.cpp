/*
 * Lays out anchored controls by increments: each resize is compared with the last size laid out,
 * the difference is applied to the controls in the anchor map, and the new size becomes the next
 * reference. The window placement is read at the first show and written at destruction, both under
 * one registry key built from the persistence name.
 */
#include "dlgresizable.h"
#include "dialogfunctions.h"
#include "sizegrip.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/registry.h"
#include "platform/windowplacement.h"

#include <QLabel>
#include <QResizeEvent>

CDlgResizable::CDlgResizable(const DialogTemplate& dialogTemplate, QString persistName, QWidget* parent)
    : Dialog(dialogTemplate, parent), m_strPersistName(std::move(persistName))
{
}

void CDlgResizable::addAnchor(int id, unsigned flags)
{
    m_mapAnchors.emplace(id, flags);
}

bool CDlgResizable::OnInitDialog()
{
    Dialog::OnInitDialog();
    ApplyDialogFont(this);
    // Qt keeps the minimum as a client size; the designed size is the smallest.
    if (m_sizeMin.isNull())
        m_sizeMin = size();
    setMinimumSize(m_sizeMin);
    // Qt's largest widget size lifts the upper bound, so the dialog can grow freely.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_sizeInitial.isNull())
        m_sizeInitial = m_sizeLast = size();
    return true;
}

void CDlgResizable::OnDestroy()
{
    if (!m_strPersistName.isEmpty())
        savePlacement();
    Dialog::OnDestroy();
}

void CDlgResizable::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    if (!m_bFirstShow)
        return;
    // A later show must neither put the saved placement over the user's current one nor make a
    // second grip.
    m_bFirstShow = false;
    if (!m_strPersistName.isEmpty())
        loadPlacement();
    // Made after the placement is restored, so the grip is placed by the restored size.
    m_pGrip = new CSizeGrip(this);
    m_pGrip->setGeometry(width() - CSizeGrip::kSize, height() - CSizeGrip::kSize, CSizeGrip::kSize, CSizeGrip::kSize);
    m_pGrip->show();
}

void CDlgResizable::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CDlgResizable::OnSize(int cx, int cy)
{
    if (cx == 0 && cy == 0)
        return; // minimised: the controls stay laid out for the last real size
    if (m_sizeInitial.isNull())
        m_sizeInitial = m_sizeLast = QSize(cx, cy);
    if (m_pGrip)
        m_pGrip->move(cx - CSizeGrip::kSize, cy - CSizeGrip::kSize);
    // Going from 400 by 300 to 450 by 280 gives dx = 50 and dy = -20: a control with ANCHOR_MOVEX
    // goes 50 to the right, and one with ANCHOR_SIZEY loses 20 of its height.
    const int dx = cx - m_sizeLast.width();
    const int dy = cy - m_sizeLast.height();
    if (dx == 0 && dy == 0)
        return;
    for (const auto& [id, flags] : m_mapAnchors) {
        QWidget* control = GetDlgItem(id);
        if (!control)
            continue;
        QRect place = control->geometry();
        if (flags & ANCHOR_MOVEX)
            place.translate(dx, 0);
        if (flags & ANCHOR_SIZEX)
            place.setRight(place.right() + dx);
        if (flags & ANCHOR_SIZEY)
            place.setBottom(place.bottom() + dy);
        if (flags & ANCHOR_MOVEY)
            place.translate(0, dy);
        control->setGeometry(place);
        if ((flags & ANCHOR_REDRAW) && qobject_cast<QLabel*>(control))
            control->update();
    }
    // The reference must advance together with the controls, or the next resize would apply this
    // difference again.
    m_sizeLast = QSize(cx, cy);
}

QString CDlgResizable::placementKey() const
{
    return GetWizData()->m_strRegKey + QStringLiteral("DialogsData\\") + m_strPersistName + QStringLiteral("\\");
}

void CDlgResizable::loadPlacement()
{
    // A value of any size but the record's is ignored by SetWindowPlacement:
    // the dialog stays where its template put it.
    if (const auto placement = registry::ReadBinary(placementKey(), QStringLiteral("Placement")))
        SetWindowPlacement(this, *placement);
}

void CDlgResizable::savePlacement()
{
    if (const auto placement = GetWindowPlacement(this))
        registry::WriteBinary(placementKey(), QStringLiteral("Placement"), *placement);
}
