#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QMenu;
class QPoint;
class QWidget;

// Everything modal or outside the program goes through one interface: message
// boxes, choosers, modal runs of dialogs, pop-up menus, program starts, the
// clock and the random generator. The program uses the real one; a test
// installs a scripted one that answers in order.
class Seam {
public:
    struct Message {
        QWidget* owner = nullptr;
        QString text;
        QString caption;
        unsigned style = 0;  // MB_* buttons, icon and default button
    };

    // One entry of a chooser's type list: "Bmp Files (*.bmp)" for "*.bmp".
    struct FileFilter {
        QString text;
        QString pattern;  // patterns separated by ';'
    };

    struct FileChoice {
        QWidget* owner = nullptr;
        bool save = false;  // Save As, else Open (the file must exist)
        QString title;
        QList<FileFilter> filters;
        int selectedFilter = 0;
        QString defaultExtension;
        QString initialFolder;
    };

    struct FolderChoice {
        QString title;
        QString initialFolder;
    };

    struct ProgramStart {
        QString program;
        QStringList arguments;
        QString workingFolder;  // empty: the current one
        bool hidden = false;
    };

    virtual ~Seam() = default;

    virtual int messageBox(const Message& message) = 0;
    // The chosen path, or an empty string when cancelled.
    virtual QString chooseFile(const FileChoice& choice) = 0;
    virtual QString chooseFolder(const FolderChoice& choice) = 0;
    // The chosen face name, or nothing when cancelled.
    virtual std::optional<QString> chooseFont(QWidget* owner, const QFont& initial) = 0;
    // Runs an initialised dialog modally; the result is what it ended with.
    virtual int runModal(QDialog& dialog, int templateId) = 0;
    // The chosen command id, 0 when none.
    virtual int trackPopupMenu(QMenu& menu, const QPoint& screenPos) = 0;
    virtual bool startProgram(const ProgramStart& start) = 0;
    virtual quint32 tickCount() = 0;
    // The C runtime's generator: seed, then values 0 to 0x7FFF.
    virtual void seedRandom(unsigned seed) = 0;
    virtual int random() = 0;
};

// The C runtime's rand(): the same sequence for the same seed, on every platform.
class RuntimeRandom {
public:
    void seed(unsigned seed) { m_state = seed; }
    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }

private:
    unsigned m_state = 1;
};

// The seam in use; the real one unless a test installed another.
Seam& TheSeam();
// Installs a seam for the caller's lifetime of it; null restores the real one.
void InstallSeam(Seam* seam);
