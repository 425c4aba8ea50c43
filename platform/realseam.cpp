#include "seam.h"
#include "winconst.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

namespace {

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    QList<QPair<QMessageBox::StandardButton, int>> buttons;  // in Windows order
};

ButtonSet ButtonsOf(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}};
    case MB_YESNOCANCEL:
        return {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}};
    case MB_YESNO: return {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}};
    default: return {{{QMessageBox::Ok, IDOK}}};
    }
}

// Qt reads a filter's patterns from the parentheses at its end.
QString QtFilter(const Seam::FileFilter& filter)
{
    QString text = filter.text;
    const int open = text.lastIndexOf('(');
    if (open > 0)
        text = text.left(open).trimmed();
    QStringList patterns = filter.pattern.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        pattern = pattern.trimmed();
    return QStringLiteral("%1 (%2)").arg(text, patterns.join(' '));
}

class RealSeam final : public Seam {
public:
    int messageBox(const Message& message) override
    {
        QMessageBox box(IconOf(message.style), message.caption, message.text, QMessageBox::NoButton,
                        message.owner);
        const ButtonSet set = ButtonsOf(message.style);
        for (const auto& [button, id] : set.buttons)
            box.addButton(button);
        const int defaultIndex = int((message.style & MB_DEFMASK) >> 8);
        if (defaultIndex < set.buttons.size())
            box.setDefaultButton(set.buttons[defaultIndex].first);
        const auto chosen = QMessageBox::StandardButton(box.exec());
        for (const auto& [button, id] : set.buttons)
            if (button == chosen)
                return id;
        // Closed through the title bar: Windows answers with Cancel, or OK/No
        // when the box has no Cancel button.
        const bool hasCancel = (message.style & MB_TYPEMASK) == MB_OKCANCEL
                               || (message.style & MB_TYPEMASK) == MB_YESNOCANCEL;
        if (hasCancel)
            return IDCANCEL;
        return (message.style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }

    QString chooseFile(const FileChoice& choice) override
    {
        QFileDialog dialog(choice.owner, choice.title, choice.initialFolder);
        dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QStringList filters;
        for (const FileFilter& filter : choice.filters)
            filters << QtFilter(filter);
        dialog.setNameFilters(filters);
        if (choice.selectedFilter < filters.size())
            dialog.selectNameFilter(filters.value(choice.selectedFilter));
        dialog.setDefaultSuffix(choice.defaultExtension);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString chooseFolder(const FolderChoice& choice) override
    {
        return QFileDialog::getExistingDirectory(nullptr, choice.title, choice.initialFolder);
    }

    std::optional<QString> chooseFont(QWidget* owner, const QFont& initial) override
    {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, owner);
        if (!ok)
            return std::nullopt;
        return font.family();
    }

    int runModal(QDialog& dialog, int) override { return dialog.exec(); }

    int trackPopupMenu(QMenu& menu, const QPoint& screenPos) override
    {
        const QAction* action = menu.exec(screenPos);
        return action ? action->data().toInt() : 0;
    }

    bool startProgram(const ProgramStart& start) override
    {
        return QProcess::startDetached(start.program, start.arguments, start.workingFolder);
    }

    quint32 tickCount() override
    {
        static QElapsedTimer clock = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return quint32(clock.elapsed());
    }

    void seedRandom(unsigned seed) override { m_random.seed(seed); }
    int random() override { return m_random.next(); }

private:
    RuntimeRandom m_random;
};

RealSeam g_realSeam;
Seam* g_seam = &g_realSeam;

}  // namespace

Seam& TheSeam()
{
    return *g_seam;
}

void InstallSeam(Seam* seam)
{
    g_seam = seam ? seam : &g_realSeam;
}
