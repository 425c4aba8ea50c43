#pragma once

#include "platform/dialog.h"

#include <QSize>
#include <QString>
#include <map>

class CSizeGrip;

// How an anchored control follows the dialog's edges when the dialog is sized.
enum AnchorFlags : unsigned {
    ANCHOR_MOVEX = 0x01,  // moves with the right edge
    ANCHOR_MOVEY = 0x02,  // moves with the bottom edge
    ANCHOR_SIZEX = 0x04,  // its right edge follows the dialog's
    ANCHOR_SIZEY = 0x08,  // its bottom edge follows the dialog's
    ANCHOR_REDRAW = 0x10, // a static control is repainted after the move
};

// The base of every dialog the user may size: anchored controls keep their
// distances to the edges, the dialog never gets smaller than designed, a grip
// sits in the bottom-right corner, and the window's placement is kept in the
// profile under the persistence name (none kept for an empty name).
class CDlgResizable : public Dialog {
public:
    CDlgResizable(const DialogTemplate& dialogTemplate, QString persistName, QWidget* parent = nullptr);

    // Derived dialogs anchor their controls in OnInitDialog, after the base's;
    // a control anchored twice keeps its first flags.
    void addAnchor(int id, unsigned flags);

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    // The client size changed; derived dialogs that handle sizing call the base.
    virtual void OnSize(int cx, int cy);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString placementKey() const;
    void loadPlacement();
    void savePlacement();

    std::map<int, unsigned> m_mapAnchors;
    QSize m_sizeInitial{0, 0}; // the first client size seen; zero until then
    QSize m_sizeMin{0, 0};
    QSize m_sizeLast{0, 0}; // the size the anchored controls are laid out for
    QString m_strPersistName;
    bool m_bFirstShow = true;
    CSizeGrip* m_pGrip = nullptr; // a child of the dialog, made at the first show
};
