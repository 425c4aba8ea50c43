/*
 * Checks the number dialog in two ways: directly, for how it limits typing, and through the
 * functions that edit a number inside a record. typeAndPress must come before the dialog opens;
 * its handler notes the caption, the old text and the text left after typing, then clicks the
 * button. The stored bytes are compared together with their neighbours.
 */
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/dlgmodifynumber.h"
#include "uitest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>

namespace {

class ModifyNumberTest : public UiTest {
protected:
    // Answers the next Modify number dialog as a user: notes what it shows,
    // types the text over it and presses the button.
    void typeAndPress(const QString& typed, int button)
    {
        seam.answerModal(IDD_MODIFY_NUMBER, [this, typed, button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            auto* edit = dialog.item<QLineEdit>(IDC_EDIT_NUMBER);
            caption = dialog.windowTitle();
            shownText = edit->text();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            typedText = edit->text();
            dialog.item<QPushButton>(button)->click();
            return shown.result();
        });
    }

    QString caption, shownText, typedText;
};

TEST_F(ModifyNumberTest, TheTypedNumberIsKeptWithinTheBoundsAtOnceAndTakesDigitsAndASignOnly)
{
    // The limits apply after each key. For "1-2" the sign is refused after a digit, which makes 12
    // and then 10. For "abc" every key is refused, so the selected 4 stays.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"25", "10"},    {"-3", "0"},  {"7", "7"},    {"abc", "4"},
                 {"12abc", "10"}, {"+7", "+7"}, {"1-2", "10"}, {" 5x", "5"}};
    for (const auto& [typed, kept] : cases) {
        typeAndPress(typed, IDOK);
        CDlgModifyNumber dialog;
        dialog.setValue(4, 0, 10);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(caption, "Modify number");
        EXPECT_EQ(shownText, "4");
        EXPECT_EQ(typedText, kept) << typed;
        EXPECT_EQ(dialog.value(), QString(kept).toInt());
    }
}

TEST_F(ModifyNumberTest, OkStoresTheNumberInTheFieldAndCancelLeavesIt)
{
    using Modify = bool (*)(QWidget*, uint8_t*, int, int, int);
    // The short FF FF is read as -1 although the upper bound is 65000. 300 is held at 255 for a
    // byte, and -7 is held at the lower bound of -1, stored as FF.
    const struct {
        Modify modify;
        QByteArray field; // little-endian
        const char* shown;
        int min, max;
        const char* typed;
        QByteArray stored;
    } cases[] = {
        {ModifyNumberInt, QByteArray("\x40\x42\x0F\x00", 4), "1000000", 0, 4000000, "3999999",
         QByteArray("\xFF\x08\x3D\x00", 4)},
        {ModifyNumberShort, QByteArray("\xD0\x07", 2), "2000", 0, 2000, "1500", QByteArray("\xDC\x05", 2)},
        {ModifyNumberShort, QByteArray("\xFF\xFF", 2), "-1", -5, 65000, "-4", QByteArray("\xFC\xFF", 2)},
        {ModifyNumberByte, "\xC8", "200", 0, 255, "300", "\xFF"},
        {ModifyNumberSignedByte, "\xFF", "-1", -1, 100, "-1", "\xFF"},
        {ModifyNumberSignedByte, "\x05", "5", -1, 100, "-7", "\xFF"},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 8> record;
        // The field starts at offset 2 between filler bytes, so a write that is too wide or
        // misplaced shows up on either side.
        record.fill(0xAA);
        std::copy(c.field.begin(), c.field.end(), record.begin() + 2);
        const auto bytes = [&record] { return QByteArray(reinterpret_cast<const char*>(record.data()), 8); };
        const QByteArray before = bytes();

        typeAndPress(c.typed, IDCANCEL);
        EXPECT_FALSE(c.modify(nullptr, record.data(), 2, c.min, c.max));
        EXPECT_EQ(shownText, c.shown);
        EXPECT_EQ(bytes(), before) << "Cancel leaves the field";

        typeAndPress(c.typed, IDOK);
        EXPECT_TRUE(c.modify(nullptr, record.data(), 2, c.min, c.max));
        // Two filler bytes, the new field, then filler up to 8 bytes: a two-byte field leaves four
        // bytes behind it.
        QByteArray expected = QByteArray(2, '\xAA') + c.stored;
        expected += QByteArray(8 - expected.size(), '\xAA');
        EXPECT_EQ(bytes().toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << c.typed;
    }
}

} // namespace
