/*
 * Turns dialog templates into real widgets and measures them, so that a layout is judged as this
 * machine shows it. TemplateFaults gathers each fault as a line of text, Describe joins the lines
 * for a failure message, and the tests expect an empty list for the program's own templates. One
 * more test feeds it a copy broken on purpose, which shows that the check can fail.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "textfit.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Everything wrong with a template as this machine shows it: control ids that
// repeat, controls outside the dialog and texts that do not fit.
QStringList TemplateFaults(const DialogTemplate& dialogTemplate)
{
    QStringList faults;
    // Ids of zero or less, such as the -1 that several controls may share, are not compared.
    std::set<int> ids;
    for (const ControlTemplate& control : dialogTemplate.controls)
        if (control.id > 0 && !ids.insert(control.id).second)
            faults << QStringLiteral("control id %1 repeats").arg(control.id);

    Dialog dialog(dialogTemplate);
    dialog.Create();
    // expandedCx is in dialog units and the dialog may open narrower than that, so the wider of
    // the two counts and controls in the expanded part lie inside.
    const int width = std::max(dialog.width(), dialog.mapDialogRect(0, 0, dialogTemplate.expandedCx, 0).width());
    const QRect client(0, dialog.clientTop(), width, dialog.height() - dialog.clientTop());
    // Widgets are matched to template entries by position, so Create must add them in template
    // order; the index moves on only for a widget that carries a controlId.
    int index = 0;
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->property("controlId").isValid())
            continue; // the menu bar
        const ControlTemplate& source = dialogTemplate.controls[index++];
        const QString name = QStringLiteral("control %1 \"%2\"").arg(source.id).arg(source.text);
        if (!client.contains(control->geometry()))
            faults << name + QStringLiteral(" lies outside the dialog");
        if (const QString fault = TextFault(*control); !fault.isEmpty())
            faults << name + QStringLiteral(": the text ") + fault;
    }
    dialog.DestroyWindow();
    return faults;
}

std::string Describe(const QStringList& faults)
{
    return faults.join('\n').toStdString();
}

TEST(DialogResourceTest, EveryDialogIdHasItsOwnTemplate)
{
    std::set<int> seen;
    for (const DialogTemplate* dialog : AllDialogResources())
        EXPECT_TRUE(seen.insert(dialog->id).second) << "dialog " << dialog->id << " has two templates";
    for (const DialogId id : kDialogIds)
        EXPECT_EQ(DialogResource(id).id, id) << "dialog " << id << " has no template";
}

TEST(DialogResourceTest, EveryTemplateShowsEachControlWholeInsideItsDialog)
{
    // The second call runs only when the first found something, because a streamed message is
    // evaluated on failure.
    for (const DialogTemplate* dialog : AllDialogResources())
        EXPECT_TRUE(TemplateFaults(*dialog).isEmpty()) << "dialog " << dialog->id << ":\n"
                                                       << Describe(TemplateFaults(*dialog));
}

TEST(DialogResourceTest, TheCheckFindsATextTooLongARepeatedIdAndAControlOutside)
{
    DialogTemplate broken = DialogResource(IDD_SETTINGS);
    for (ControlTemplate& control : broken.controls)
        if (QString(control.text).startsWith("Language is ignored"))
            control.text = "Language is ignored if 'Game Installation Path' points to Wizardry VII GOLD "
                           "version or Wizardry VIII, or to any other game at all.";
    broken.controls.push_back({IDC_EDIT_FONT, ControlKind::Edit, "", 7, 130, 20, 13});
    broken.controls.push_back({-1, ControlKind::CheckBox, "&Outside", 270, 150, 40, 10});
    broken.controls.push_back({-1, ControlKind::PushButton, "Too long a caption", 7, 144, 40, 15});
    // The repeated id comes first because ids are checked before any widget is made. The rest
    // follow in template order: the long label, Outside, then the long caption.
    const QStringList faults = TemplateFaults(broken);
    ASSERT_EQ(faults.size(), 4) << Describe(faults);
    EXPECT_TRUE(faults[0].startsWith("control id 1785 repeats"));
    EXPECT_TRUE(faults[1].contains("Language is ignored") && faults[1].contains("the text needs"));
    EXPECT_TRUE(faults[2].contains("lies outside the dialog"));
    EXPECT_TRUE(faults[3].contains("Too long a caption\": the text needs"));
}

} // namespace
