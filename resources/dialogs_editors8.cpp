/*
 * Holds the layout of the image changer and passes it on through Editors8DialogTemplates. Each
 * colour has a column of caption, slider and read-only shift field, and the columns are 30 units
 * apart: the fields start at 7, 37 and 67, and the narrower sliders at 10, 40 and 70, so both are
 * centred on the same line.
 */
#include "dialogtables.h"
#include "ids.h"

namespace {

using K = ControlKind;

// The Wizardry 8 editors.
const std::vector<DialogTemplate> kDialogs{
    // The image changer: three sliders of colour shifts and the doubled picture.
    {
        IDD_IMAGE_CHANGER,
        "Image Changer",
        300,
        185,
        {
            {IDC_BUTTON_OPEN_BITMAP, K::PushButton, "&Open...", 7, 7, 50, 14},
            {-1, K::Label, "Red", 7, 28, 26, 9, CS_CENTER},
            {-1, K::Label, "Green", 37, 28, 26, 9, CS_CENTER},
            {-1, K::Label, "Blue", 67, 28, 26, 9, CS_CENTER},
            {IDC_SLIDER_RED, K::Trackbar, "", 10, 39, 20, 120, CS_VERTICAL},
            {IDC_SLIDER_GREEN, K::Trackbar, "", 40, 39, 20, 120, CS_VERTICAL},
            {IDC_SLIDER_BLUE, K::Trackbar, "", 70, 39, 20, 120, CS_VERTICAL},
            {IDC_EDIT_RED_SHIFT, K::Edit, "", 7, 164, 26, 13, CS_READONLY},
            {IDC_EDIT_GREEN_SHIFT, K::Edit, "", 37, 164, 26, 13, CS_READONLY},
            {IDC_EDIT_BLUE_SHIFT, K::Edit, "", 67, 164, 26, 13, CS_READONLY},
            {IDC_CHANGED_PICTURE, K::Picture, "", 100, 7, 193, 171},
        },
    },
};

}  // namespace

std::span<const DialogTemplate> Editors8DialogTemplates()
{
    // A view of the static table, not a copy, so pointers to its templates stay valid until the
    // program ends.
    return kDialogs;
}
