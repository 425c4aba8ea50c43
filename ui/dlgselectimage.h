#pragma once

#include "dlgresizable.h"

#include <QImage>
#include <cstdint>
#include <vector>

class QListWidget;

// Every image of an image list as a large icon with its label; the user picks one.
class CDlgSelectImage : public CDlgResizable {
public:
    explicit CDlgSelectImage(QWidget* parent = nullptr);

    // The list is not owned. Numbered: Wizardry VII labels images by number
    // instead of by the unidentified names of the appearances.
    void setImageList(const std::vector<QImage>* images, int current, bool numbered);
    // After OK: the chosen image.
    int getCurrent() const { return m_nCurrent; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void fill();
    QString label(int image) const;

    QListWidget* m_list = nullptr;
    const std::vector<QImage>* m_pImages = nullptr;
    int m_nCurrent = 0;
    bool m_bNumbered = false;
};

// The Item Editor's picture: the Select image dialog on the large item glyphs
// with the item's appearance; true on OK, when the item takes the choice.
bool SelectItemPicture(QWidget* parent, uint8_t* item);
