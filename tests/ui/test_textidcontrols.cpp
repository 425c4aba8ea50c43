/*
 * Checks the pair of controls that stand for one text id: a combo naming the first id of a group
 * and an edit holding the offset within it. The fixture writes a small text database, loads its
 * headers and builds a dialog with both controls. One test goes from an id to the controls, the
 * other from the controls back to an id, with and without a spin step.
 */
#include "platform/combobox.h"
#include "textdb.h"
#include "ui/textidcontrols.h"
#include "uitest.h"

#include <QComboBox>

namespace {

enum { kGroups = 1317, kOffset = 1673 };

const DialogTemplate kTemplate{
    951,
    "Text id",
    200,
    60,
    {
        {kGroups, ControlKind::ComboList, "", 10, 10, 80, 60},
        {kOffset, ControlKind::Edit, "", 100, 10, 40, 12},
    },
};

// The fixture's groups: 100 (3 strings), 103 (2), 200 (1), 250 (none), 300 (40), 500 (3), 600 (1).
class TextIdControlsTest : public UiTest {
protected:
    TextIdControlsTest()
    {
        // The database has to be on disk and its folder set before the headers are loaded.
        fixtures::TextDatabase(false).write(gameFolder());
        wiz.setWizPath(gameFolder());
        wiz.loadMsgHeadersData();
        dialog.Create();
        AddComboString(combo(), "<none>", 0);
        for (const int first : {100, 103, 200, 250, 300, 500, 600})
            AddComboString(combo(), QString::number(first, 16), first);
    }

    QComboBox* combo() { return dialog.item<QComboBox>(kGroups); }
    void show(int first, const char* offset)
    {
        combo()->setCurrentIndex(combo()->findData(first));
        dialog.SetDlgItemText(kOffset, offset);
    }

    Dialog dialog{kTemplate};
};

TEST_F(TextIdControlsTest, AnIdSelectsItsGroupAndItsOffset)
{
    const struct {
        int id;
        int group;
        const char* offset;
    } cases[] = {{101, 100, "1"}, {103, 103, "0"}, {399, 300, "99"}, {50, 0, "0"}};
    // 399 lies past the 40 strings of group 300, yet its offset stays 99, so selecting does not
    // clamp. 50 is below the first group and falls to the entry with data 0.
    for (const auto& c : cases) {
        SelectTextIdControls(&dialog, kGroups, kOffset, c.id);
        EXPECT_EQ(combo()->currentData().toInt(), c.group) << c.id;
        EXPECT_EQ(dialog.GetDlgItemText(kOffset), c.offset) << c.id;
    }
}

TEST_F(TextIdControlsTest, TheOffsetIsKeptWithinItsGroup)
{
    const struct {
        int group;
        const char* offset;
        std::optional<int> spin;
        int id;
        const char* shown;
    } cases[] = {
        {100, "2", std::nullopt, 102, "2"},
        {100, "3", std::nullopt, 102, "2"},
        {100, "-1", std::nullopt, 102, "2"},
        {100, "1", -1, 102, "2"},
        {100, "2", -1, 102, "2"},
        {100, "1", 1, 100, "0"},
        {100, "0", 1, 100, "0"},
        {250, "3", std::nullopt, 250, "0"},
        {0, "4", std::nullopt, 0, "0"},
    };
    for (const auto& c : cases) {
        // Both controls are set anew for each case, since reading the id also rewrites the offset.
        show(c.group, c.offset);
        // A spin of -1 raises the offset and 1 lowers it: 1 becomes 2, or 0. Past the last string
        // it stays at 2, and a typed -1 also ends there.
        EXPECT_EQ(GetTextIdFromControls(&dialog, kGroups, kOffset, c.spin), c.id) << c.group << " " << c.offset;
        EXPECT_EQ(dialog.GetDlgItemText(kOffset), c.shown) << c.group << " " << c.offset;
    }
}

} // namespace
