/*
 * Shows the program's credits as a picture drawn in a font of the loaded game. When the dialog
 * opens, it puts an image viewer in the place of a template control, has the picture rendered and
 * then grows around it. For Wizardry 8 the English lines are drawn with an STI font; for the other
 * games the lines are chosen by game and language, encoded as game text records and handed to the
 * game text renderer. The shared game data must be loaded before the dialog opens, because
 * language, message font and text coding come from it.
 */
#include "dlgabout.h"

#include "gamedata/codepage.h"
#include "gamedata/edition.h"
#include "gamedata/gametext.h"
#include "gamedata/globals.h"
#include "gamedata/stiimage.h"
#include "gamedata/textcodec.h"
#include "gamedata/textrender.h"
#include "gamedata/wizardrydata.h"
#include "platform/seam.h"
#include "resources/dialogs.h"
#include "resources/icons.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/imageviewer.h"

#include <QLabel>
#include <QStringList>

namespace {

// The credits line by line, short enough for every game font; an empty line is a blank line.
const QStringList kEnglishCredits{
    "*Vellumark* v 1.52", "", "The editor for",         "Wizardry VI, VII and VIII", "", "Written by the",
    "Quillmere team",     "", "Thanks to everyone who", "charted the games files"};
const QStringList kGermanCredits{"*Tarnwerk* v 1.52",
                                 "",
                                 QStringLiteral("Der Editor für"),
                                 "Wizardry VI, VII und VIII",
                                 "",
                                 "Geschrieben vom",
                                 "Quillmere-Team",
                                 "",
                                 "Dank an alle, die die",
                                 "Dateien der Spiele erkundet haben"};
const QStringList kRussianCredits{"*Vellumark* v 1.52",
                                  "",
                                  QStringLiteral("Редактор для"),
                                  QStringLiteral("Wizardry VI, VII и VIII"),
                                  "",
                                  QStringLiteral("Написан командой"),
                                  "Quillmere",
                                  "",
                                  QStringLiteral("Спасибо всем, кто"),
                                  QStringLiteral("изучил файлы игр")};

// The Wizardry 8 fonts under "fonts\\", one picked at each opening.
const char* const kW8Fonts[] = {"buttonfont.sti", "wiz_text_font.sti", "wiz_text_font_bold.sti", "calligraphyfont.sti"};
constexpr int kW8CreditsWidth = 200;

// Takes its own copy of the list, so the constant credits stay as they are; "für" becomes "FÜR".
QStringList UpperCase(QStringList lines)
{
    for (QString& line : lines)
        line = line.toUpper();
    return lines;
}

// The credits of the loaded Wizardry VI or VII and its language.
QStringList Credits(const CWizardryData& wiz)
{
    const bool german = wiz.m_nLanguage == 1;
    // Wizardry VI is tested first and has no Russian choice: language 2 gets the English lines
    // there, in capitals.
    if (IsBane())
        return UpperCase(german ? kGermanCredits : kEnglishCredits);
    // With the Gold file names the language is not looked at, so even language 1 gives the English
    // lines.
    if (HasGoldFileNames())
        return kEnglishCredits;
    return german ? kGermanCredits : wiz.m_nLanguage == 2 ? kRussianCredits : kEnglishCredits;
}

// The credits as text records of the game, one string a line, each line after
// the first opening with the line-break code "!", which is a code at the start of a string.
QByteArray CreditRecords(const CWizardryData& wiz)
{
    QByteArray records;
    const QStringList lines = Credits(wiz);
    // Each line is encoded as a record of its own. The empty second line (i = 1) becomes a record
    // that holds just "!", which is how a blank line survives the encoding.
    for (qsizetype i = 0; i < lines.size(); ++i)
        records +=
            EncodeTextRecord(wiz.getHuffmanTree(), (i > 0 ? "!" : "") + WideToGameBytes(lines[i]), wiz.hasPlainText());
    return records;
}

} // namespace

CDlgAbout::CDlgAbout(QWidget* parent) : Dialog(DialogResource(IDD_ABOUT), parent) {}

bool CDlgAbout::OnInitDialog()
{
    ApplyDialogFont(this);
    const QIcon icon = IconResource(IDI_MAINFRAME);
    setWindowIcon(icon);
    if (auto* label = item<QLabel>(IDC_ABOUT_ICON))
        label->setPixmap(icon.pixmap(32, 32));

    m_viewer = new CImageViewer;
    m_viewer->createFromPlaceholder(*this, IDC_ABOUT_PICTURE);
    // One less than the height of a font cell, but not below 0: a cell height of 8 gives a step of
    // 7, a height of 0 gives 0.
    m_viewer->m_nVStep = std::max(GetWizData()->getMessageFont().cellHeight() - 1, 0);
    m_viewer->setAutoSize(true, true);
    m_bitmap = renderCredits();
    m_viewer->setBitmap(m_bitmap);
    GrowDialogAround(this, m_viewer);
    return true;
}

QImage CDlgAbout::renderCredits() const
{
    const CWizardryData& wiz = *GetWizData();
    if (IsW8()) {
        // The 4 is the length of kW8Fonts written out, so it has to change together with that
        // table.
        const QString font = QStringLiteral("fonts\\%1").arg(QLatin1StringView(kW8Fonts[TheSeam().random() % 4]));
        return pichelperRenderStiText(font, StringToAnsi(kEnglishCredits.join('\n')), kW8CreditsWidth, qRgb(0, 0, 0));
    }
    const QByteArray records = CreditRecords(wiz);
    // Plain-text records are expanded first and drawn with the flag false; Huffman-coded ones go
    // to the renderer as they are, with the flag true. The two must match the coding chosen in
    // CreditRecords.
    if (wiz.hasPlainText())
        return RenderGameText(wiz, wiz.expandTextBlock(records, 0), false, 0);
    return RenderGameText(wiz, records, true, 0);
}
