#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QMenu;
class QObject;
class QPoint;
class QWidget;

// Everything modal or outside the program goes through one interface: message
// boxes, choosers, modal runs of dialogs, pop-up menus, program starts, sound,
// the clock and the random generator. The program uses the real one of the
// widgets layer; a test installs a scripted one that answers in order. The
// interface names widget classes but never uses them, so code without widgets
// can ask through it.
class Seam {
public:
    struct Message {
        QWidget* owner = nullptr;
        QString text;
        QString caption;
        unsigned style = 0; // MB_* buttons, icon and default button
    };

    // One entry of a chooser's type list: "Bmp Files (*.bmp)" for "*.bmp".
    struct FileFilter {
        QString text;
        QString pattern; // patterns separated by ';'
    };

    struct FileChoice {
        QObject* owner = nullptr; // a window handle
        bool save = false;        // Save As, else Open (the file must exist)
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
        QString workingFolder; // empty: the current one
        bool hidden = false;
    };

    // How a program that was run to its end went.
    enum class ProgramRun {
        Finished, // it ran and ended by itself, whatever its exit code
        NotFound, // no such program file
        Failed,   // it could not start, crashed or ran past the time allowed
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
    // Runs the program and waits for its end; its output is dropped.
    virtual ProgramRun runProgram(const ProgramStart& start) = 0;
    // How a sound that was playing ended.
    enum class SoundEnd {
        Completed, // played to its end
        Stopped,   // by stopSound or by the next sound
        Failed,    // the player could not go on with it (data that is no sound)
    };
    using SoundEndHandler = std::function<void(SoundEnd)>;

    // Whether the platform has an audio output to play through.
    virtual bool soundOutputAvailable() = 0;
    // One sound at a time: a new one stops the one playing. The handler hears
    // once how the sound ended. False, and no handler called, when it cannot
    // start (no audio output, no such file).
    virtual bool playSound(const QByteArray& bytes, SoundEndHandler onEnd = {}) = 0;
    virtual bool playSoundFile(const QString& path, SoundEndHandler onEnd = {}) = 0;
    virtual void stopSound() = 0;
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

// The program run as the real seam runs it, for at most a minute.
Seam::ProgramRun RunProgramToEnd(const Seam::ProgramStart& start);

// What a message box answers when it is closed without a button: Cancel, or
// OK / No when the box has no Cancel button.
int ClosedMessageBoxResult(unsigned style);

// The seam in use: the one a test installed, else the platform's own (the
// widgets layer sets it at start), else a headless one that starts programs
// and keeps time but answers every question as a user who closes it.
Seam& TheSeam();
// Installs a seam for the caller's lifetime of it; null restores the platform's.
void InstallSeam(Seam* seam);
void SetPlatformSeam(Seam* seam);

// The headless seam, also the base of the real one: program starts, the
// clock and the random generator; no question, no sound.
class HeadlessSeam : public Seam {
public:
    int messageBox(const Message& message) override;
    QString chooseFile(const FileChoice&) override { return {}; }
    QString chooseFolder(const FolderChoice&) override { return {}; }
    std::optional<QString> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    int runModal(QDialog& dialog, int templateId) override;
    int trackPopupMenu(QMenu&, const QPoint&) override { return 0; }
    bool startProgram(const ProgramStart& start) override;
    ProgramRun runProgram(const ProgramStart& start) override { return RunProgramToEnd(start); }
    bool soundOutputAvailable() override { return false; }
    bool playSound(const QByteArray&, SoundEndHandler) override { return false; }
    bool playSoundFile(const QString&, SoundEndHandler) override { return false; }
    void stopSound() override {}
    quint32 tickCount() override;
    void seedRandom(unsigned seed) override { m_random.seed(seed); }
    int random() override { return m_random.next(); }

private:
    RuntimeRandom m_random;
};
