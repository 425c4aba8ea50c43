#pragma once

#include "seam.h"

#include <deque>
#include <functional>
#include <vector>

// The test form of the seam: every question is answered from a script, in
// order, and recorded. A question the script did not expect is reported to
// the failure handler and answered with Cancel (or nothing), so a test never
// hangs on a modal loop.
class ScriptedSeam final : public Seam {
public:
    enum class Kind { Message, File, Folder, Font, Modal, Popup, Program };

    struct Asked {
        Kind kind;
        QString text;       // message text, chooser title
        QString caption;    // message caption
        unsigned style = 0; // message-box style
        int templateId = 0; // modal dialog
        Seam::FileChoice file;
    };

    // A sound call: the bytes or the file played, or a stop.
    struct Sound {
        QByteArray bytes;
        QString file;
        bool stop = false;
    };

    using ModalRun = std::function<int(QDialog&)>;
    using PopupRun = std::function<int(QMenu&)>;

    ScriptedSeam();
    ~ScriptedSeam() override;

    ScriptedSeam& answerMessage(int result);
    ScriptedSeam& answerFile(const QString& path);
    ScriptedSeam& answerFolder(const QString& path);
    ScriptedSeam& answerFont(std::optional<QString> face);
    // The run gets the initialised dialog and returns its result; it may work
    // the dialog's controls and end it as a user would.
    ScriptedSeam& answerModal(int templateId, ModalRun run);
    ScriptedSeam& answerPopup(int commandId);
    // The run gets the menu as shown and returns the chosen command.
    ScriptedSeam& answerPopup(PopupRun run);
    // The next program run is carried out by the stand-in program, with the
    // arguments and folder it was given.
    ScriptedSeam& answerProgram(const QString& standIn);

    void setFailureHandler(std::function<void(const QString&)> handler);
    void setTickCount(quint32 ticks) { m_ticks = ticks; }
    // Whether there is an audio output to play through; there is by default.
    void setSoundAvailable(bool available) { m_soundAvailable = available; }
    // The sound playing ends as the player would end it; nothing when none plays.
    void endSound(SoundEnd end);
    bool soundPlaying() const { return m_soundPlaying; }

    const std::vector<Asked>& asked() const { return m_asked; }
    // The texts of the message boxes shown so far, in order.
    QStringList messages() const;
    // The programs started or run so far, in order.
    const std::vector<Seam::ProgramStart>& started() const { return m_started; }
    // Every sound call so far, in order; sounds are recorded, not asked.
    const std::vector<Sound>& sounds() const { return m_sounds; }
    bool allAnswered() const { return m_script.empty(); }
    int pending() const { return int(m_script.size()); }

    int messageBox(const Message& message) override;
    QString chooseFile(const FileChoice& choice) override;
    QString chooseFolder(const FolderChoice& choice) override;
    std::optional<QString> chooseFont(QWidget* owner, const QFont& initial) override;
    int runModal(QDialog& dialog, int templateId) override;
    int trackPopupMenu(QMenu& menu, const QPoint& screenPos) override;
    bool startProgram(const ProgramStart& start) override;
    ProgramRun runProgram(const ProgramStart& start) override;
    bool soundOutputAvailable() override { return m_soundAvailable; }
    bool playSound(const QByteArray& bytes, SoundEndHandler onEnd) override;
    bool playSoundFile(const QString& path, SoundEndHandler onEnd) override;
    void stopSound() override;
    quint32 tickCount() override { return m_ticks; }
    void seedRandom(unsigned seed) override { m_random.seed(seed); }
    int random() override { return m_random.next(); }

private:
    struct Answer {
        Kind kind;
        int result = 0;
        QString text;
        std::optional<QString> face;
        int templateId = 0;
        ModalRun run;
        PopupRun popup;
    };

    std::optional<Answer> next(Kind kind, const QString& what);

    std::deque<Answer> m_script;
    std::vector<Asked> m_asked;
    std::vector<Seam::ProgramStart> m_started;
    std::vector<Sound> m_sounds;
    bool m_soundAvailable = true;
    bool m_soundPlaying = false;
    SoundEndHandler m_onSoundEnd;
    std::function<void(const QString&)> m_onFailure;
    quint32 m_ticks = 0;
    RuntimeRandom m_random;
};
