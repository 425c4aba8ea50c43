/*
 * Puts the program's questions to the user through Qt's dialogs and menus, and hands sound to a
 * module loaded at its first use. For a message box, Windows style bits become a Qt icon and
 * buttons, and the pressed button becomes a Windows id again. A cancelled chooser gives an empty
 * string or nullopt, and a dismissed menu gives 0. UseWidgetPlatform installs the single instance
 * before it switches to the widget window system.
 */
#include "seam.h"
#include "soundoutput.h"
#include "widgetplatform.h"
#include "winconst.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <memory>
#include <utility>

namespace {

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    // The position counts: the default-button bits of a style index into this list.
    QList<QPair<QMessageBox::StandardButton, int>> buttons; // in Windows order
};

ButtonSet ButtonsOf(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}};
    case MB_YESNOCANCEL:
        return {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}};
    case MB_YESNO:
        return {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}};
    default:
        // A style of any other type, MB_OK among them, gets a lone OK button.
        return {{{QMessageBox::Ok, IDOK}}};
    }
}

// Qt reads a filter's patterns from the parentheses at its end.
QString QtFilter(const Seam::FileFilter& filter)
{
    QString text = filter.text;
    const int open = text.lastIndexOf('(');
    // A text that starts with its only parenthesis, such as "(*.txt)", is kept whole, as cutting
    // there would leave no label.
    if (open > 0)
        text = text.left(open).trimmed();
    QStringList patterns = filter.pattern.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        pattern = pattern.trimmed();
    // "Text (*.txt)" with the pattern "*.txt; *.log" becomes "Text (*.txt *.log)". Both arguments
    // go into one arg call, so a "%2" within the text is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(text, patterns.join(' '));
}

// Qt breaks a message's lines only between words, so a longer run of
// characters without a blank gets a break opportunity after each of its
// characters: it wraps within the box instead of running past its edge.
QString BreakableText(const QString& text)
{
    constexpr qsizetype kLongestRun = 40;
    QString broken;
    broken.reserve(text.size());
    qsizetype runStart = 0;
    // Runs one step past the last character, so that the end of the text closes the last run as a
    // blank would.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !text[at].isSpace())
            continue;
        const QStringView run = QStringView(text).sliced(runStart, at - runStart);
        // A run of 40 characters is copied as it is; one of 41 gets a zero-width space (U+200B)
        // after each character.
        if (run.size() > kLongestRun)
            for (const QChar character : run)
                broken += QString(character) + QChar(0x200B);
        else
            broken += run;
        if (at < text.size())
            broken += text[at];
        runStart = at + 1;
    }
    return broken;
}

// Calls not overridden here keep the behaviour of HeadlessSeam.
class RealSeam final : public HeadlessSeam {
public:
    int messageBox(const Message& message) override
    {
        QMessageBox box(IconOf(message.style), message.caption, BreakableText(message.text), QMessageBox::NoButton,
                        message.owner);
        const ButtonSet set = ButtonsOf(message.style);
        for (const auto& [button, id] : set.buttons)
            box.addButton(button);
        // MB_DEFBUTTON2 is 0x100, which gives index 1: with MB_YESNO that makes No the default. An
        // index beyond the set, such as 2 with two buttons, leaves the choice to Qt.
        const int defaultIndex = int((message.style & MB_DEFMASK) >> 8);
        if (defaultIndex < set.buttons.size())
            box.setDefaultButton(set.buttons[defaultIndex].first);
        const auto chosen = QMessageBox::StandardButton(box.exec());
        for (const auto& [button, id] : set.buttons)
            if (button == chosen)
                return id;
        return ClosedMessageBoxResult(message.style); // closed through the title bar
    }

    QString chooseFile(const FileChoice& choice) override
    {
        // An owner that is not a widget casts to null, and the dialog then opens without a parent.
        QFileDialog dialog(qobject_cast<QWidget*>(choice.owner), choice.title, choice.initialFolder);
        dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QStringList filters;
        for (const FileFilter& filter : choice.filters)
            filters << QtFilter(filter);
        dialog.setNameFilters(filters);
        // The filters were converted one for one, so the caller's index still fits. An index past
        // the end selects nothing here.
        if (choice.selectedFilter < filters.size())
            dialog.selectNameFilter(filters.value(choice.selectedFilter));
        dialog.setDefaultSuffix(choice.defaultExtension);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    // The title's first line captions the chooser; the lines after it stand
    // in the chooser, below its buttons, as the note of a folder browser.
    QString chooseFolder(const FolderChoice& choice) override
    {
        const qsizetype lineEnd = choice.title.indexOf('\n');
        const QString note = lineEnd < 0 ? QString() : choice.title.mid(lineEnd + 1).trimmed();
        // Without a line break lineEnd is -1, and left(-1) returns the whole title. For
        // "Pick\nNote" it is 4: the caption is "Pick" and the note "Note".
        QFileDialog chooser(nullptr, choice.title.left(lineEnd), choice.initialFolder);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        if (!note.isEmpty()) {
            // A native chooser has no room for a note of ours.
            chooser.setOption(QFileDialog::DontUseNativeDialog);
            // The layout belongs to Qt's own dialog, so the option above has to be set first.
            // Should the layout not be a grid, the chooser still runs, without the note.
            if (auto* grid = qobject_cast<QGridLayout*>(chooser.layout())) {
                auto* label = new QLabel(note, &chooser);
                label->setWordWrap(true);
                // Rows count from 0, so rowCount() is the first row below the existing ones; the
                // label spans all columns.
                grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
            }
        }
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return {};
        return chooser.selectedFiles().constFirst();
    }

    std::optional<QString> chooseFont(QWidget* owner, const QFont& initial) override
    {
        bool ok = false;
        // getFont returns the initial font when cancelled, so only the flag tells a cancel from
        // choosing the same font again.
        const QFont font = QFontDialog::getFont(&ok, initial, owner);
        if (!ok)
            return std::nullopt;
        // Only the family is passed on; a size or style picked in the dialog is dropped.
        return font.family();
    }

    // The template id is not needed to show a real dialog; ScriptedSeam checks it against its
    // script.
    int runModal(QDialog& dialog, int) override { return dialog.exec(); }

    int trackPopupMenu(QMenu& menu, const QPoint& screenPos) override
    {
        const QAction* action = menu.exec(screenPos);
        // The id is the data that AppendMenuItems put on the action; an action without data also
        // gives 0.
        return action ? action->data().toInt() : 0;
    }

    bool soundOutputAvailable() override
    {
        SoundOutput* output = sound();
        return output && output->soundOutputAvailable();
    }

    bool playSound(const QByteArray& bytes, SoundEndHandler onEnd) override
    {
        SoundOutput* output = sound();
        // Without a module the right side is not evaluated: the result is false and onEnd is never
        // called.
        return output && output->playSound(bytes, std::move(onEnd));
    }

    bool playSoundFile(const QString& path, SoundEndHandler onEnd) override
    {
        SoundOutput* output = sound();
        return output && output->playSoundFile(path, std::move(onEnd));
    }

    void stopSound() override
    {
        if (m_sound)
            m_sound->stopSound(); // nothing plays before the module is loaded
    }

private:
    // The sound module, loaded at the first use; none when it cannot be
    // loaded, and then there is no audio output.
    SoundOutput* sound()
    {
        // The flag is set before the attempt, so a failed load is not tried again and later calls
        // return null at once.
        if (!std::exchange(m_soundLoaded, true)) {
            QLibrary module(QCoreApplication::applicationDirPath() + '/' + kSoundModule);
            // resolve loads the library itself and returns null when the file or the entry is
            // missing. The module stays loaded after the local QLibrary is gone, as its destructor
            // does not unload, so the created object keeps its code.
            if (const auto create = reinterpret_cast<SoundOutput* (*)()>(module.resolve(kSoundModuleEntry)))
                m_sound.reset(create());
        }
        return m_sound.get();
    }

    bool m_soundLoaded = false;
    std::unique_ptr<SoundOutput> m_sound;
};

// Its address is handed over as a plain pointer, hence an object that lasts for the whole run.
RealSeam g_realSeam;

} // namespace

void UseWidgetPlatform()
{
    SetPlatformSeam(&g_realSeam);
    UseWidgetWindowSystem();
}
