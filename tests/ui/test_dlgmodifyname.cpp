/*
 * Checks how the name dialog edits the two kinds of stored name: single-byte game text and 16-bit
 * text. typeAndPress prepares the answer to the next dialog, so it comes before each
 * EditRecordName call. Its handler notes the hint and the offered text, types a new name and
 * presses the button. The tests then read the name back from the raw bytes.
 */
#include "gamedata/texthelper.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "ui/launchers.h"
#include "uitest.h"

#include <QLineEdit>
#include <QTest>
#include <array>

namespace {

class ModifyNameTest : public UiTest {
protected:
    ModifyNameTest() { g_pTextHelper = &texts; }
    ~ModifyNameTest() override { g_pTextHelper = nullptr; }

    // The next Modify name dialog: notes its note and text, types over the text and presses the button.
    void typeAndPress(const QString& typed, int button)
    {
        seam.answerModal(IDD_MODIFY_NAME, [this, typed, button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            // A hidden note is recorded as empty, so one string tells both its text and whether it
            // was visible.
            note = dialog.GetDlgItem(IDC_NAME_SYMBOLS)->isVisibleTo(&dialog) ? dialog.GetDlgItemText(IDC_NAME_SYMBOLS)
                                                                             : QString();
            auto* edit = dialog.item<QLineEdit>(IDC_EDIT_NAME);
            offered = edit->text();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            dialog.sendCommand(button);
            return shown.result();
        });
    }

    CTextHelper texts;
    QString note, offered;
};

TEST_F(ModifyNameTest, AGameNameKeepsItsSymbolsAndDropsCharactersTheTableLacks)
{
    // The copy brings no terminator along; the zeros already in the array end the name.
    std::array<uint8_t, 16> name{};
    std::ranges::copy(QByteArray("AXE=FIRE"), name.begin());
    // Both accented letters are dropped, while the symbols '/' and '=' stay, which leaves PE/OF=X.
    typeAndPress(QStringLiteral("\u00C9P\u00C9E/OF=X"), IDOK);
    EXPECT_EQ(EditRecordName(nullptr, name.data(), 15, NameEditMode::GameName, {}), 1);
    EXPECT_EQ(offered, "AXE=FIRE");
    EXPECT_EQ(note, "Special symbols: '/' - caret symbol;   '=' - 'of' symbol");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(name.data())), "PE/OF=X");

    typeAndPress(QStringLiteral("ANYTHING"), IDCANCEL);
    EXPECT_EQ(EditRecordName(nullptr, name.data(), 15, NameEditMode::GameName, {}), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(name.data())), "PE/OF=X") << "Cancel leaves the name";
}

TEST_F(ModifyNameTest, TheNoteDependsOnTheLanguageAndIsHiddenForWideText)
{
    // Two little-endian 16-bit characters, A and B. The array has room for 16 characters, the
    // length passed below, and a terminating zero.
    std::array<uint8_t, 34> name{'A', 0, 'B', 0};
    wiz.m_nLanguage = 1;
    typeAndPress(QStringLiteral("NAME"), IDOK);
    std::array<uint8_t, 16> game{};
    EditRecordName(nullptr, game.data(), 15, NameEditMode::GameName, {});
    EXPECT_EQ(note, "Special symbols: '/' - caret symbol");

    typeAndPress(QStringLiteral("\u00C9tienne"), IDOK);
    EXPECT_EQ(EditRecordName(nullptr, name.data(), 16, NameEditMode::Text, {}), 1);
    EXPECT_EQ(offered, "AB");
    EXPECT_TRUE(note.isEmpty());
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data())), QStringLiteral("\u00C9tienne"));
}

} // namespace
