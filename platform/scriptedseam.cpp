/*
 * Plays the user's part in a test from a queue of answers filled beforehand. Each question is
 * recorded first and then takes the answer at the front of the queue through next, which refuses
 * one of another kind. Sound calls and started programs are recorded without using up an answer; a
 * program run is recorded and needs one too. The object installs itself as the seam when it is
 * built and uninstalls itself when destroyed, so it has to outlive the code under test that asks
 * through it.
 */
#include "scriptedseam.h"
#include "winconst.h"

#include <QFileInfo>
#include <utility>

namespace {

const char* NameOf(ScriptedSeam::Kind kind)
{
    // There is no default case, so a compiler can warn when a new kind is left out.
    switch (kind) {
    case ScriptedSeam::Kind::Message:
        return "message box";
    case ScriptedSeam::Kind::File:
        return "file chooser";
    case ScriptedSeam::Kind::Folder:
        return "folder browser";
    case ScriptedSeam::Kind::Font:
        return "font chooser";
    case ScriptedSeam::Kind::Modal:
        return "modal dialog";
    case ScriptedSeam::Kind::Popup:
        return "pop-up menu";
    case ScriptedSeam::Kind::Program:
        return "program run";
    }
    return "?";
}

} // namespace

ScriptedSeam::ScriptedSeam()
{
    InstallSeam(this);
}

ScriptedSeam::~ScriptedSeam()
{
    // Passes null rather than an earlier seam, as none is remembered: scripted seams do not nest.
    InstallSeam(nullptr);
}

ScriptedSeam& ScriptedSeam::answerMessage(int result)
{
    m_script.push_back({.kind = Kind::Message, .result = result});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerFile(const QString& path)
{
    m_script.push_back({.kind = Kind::File, .text = path});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerFolder(const QString& path)
{
    m_script.push_back({.kind = Kind::Folder, .text = path});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerFont(std::optional<QString> face)
{
    // An empty face plays a cancelled font chooser.
    m_script.push_back({.kind = Kind::Font, .face = std::move(face)});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerModal(int templateId, ModalRun run)
{
    m_script.push_back({.kind = Kind::Modal, .templateId = templateId, .run = std::move(run)});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerPopup(int commandId)
{
    // A command id of 0 plays a dismissed menu.
    m_script.push_back({.kind = Kind::Popup, .result = commandId});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerPopup(PopupRun run)
{
    m_script.push_back({.kind = Kind::Popup, .popup = std::move(run)});
    return *this;
}

ScriptedSeam& ScriptedSeam::answerProgram(const QString& standIn)
{
    m_script.push_back({.kind = Kind::Program, .text = standIn});
    return *this;
}

void ScriptedSeam::setFailureHandler(std::function<void(const QString&)> handler)
{
    m_onFailure = std::move(handler);
}

QStringList ScriptedSeam::messages() const
{
    QStringList texts;
    for (const Asked& asked : m_asked)
        if (asked.kind == Kind::Message)
            texts << asked.text;
    return texts;
}

std::optional<ScriptedSeam::Answer> ScriptedSeam::next(Kind kind, const QString& what)
{
    // A mismatch leaves the queue untouched. With a message answer and then a file answer queued,
    // a file question is reported and gets nothing, but a message box asked after it still finds
    // its answer in front.
    if (m_script.empty() || m_script.front().kind != kind) {
        const QString expected =
            m_script.empty() ? QStringLiteral("nothing") : QString::fromLatin1(NameOf(m_script.front().kind));
        if (m_onFailure)
            m_onFailure(QStringLiteral("unexpected %1 \"%2\" (the script expected %3)")
                            .arg(QString::fromLatin1(NameOf(kind)), what, expected));
        return std::nullopt;
    }
    // Moved out before the pop, which destroys the front element. As the answer has then left the
    // queue, a run it carries can ask further questions and get the answers behind it.
    Answer answer = std::move(m_script.front());
    m_script.pop_front();
    return answer;
}

int ScriptedSeam::messageBox(const Message& message)
{
    // Recorded before the script is looked at, so asked() and messages() also show questions that
    // were not expected.
    m_asked.push_back(
        {.kind = Kind::Message, .text = message.text, .caption = message.caption, .style = message.style});
    const auto answer = next(Kind::Message, message.text);
    return answer ? answer->result : IDCANCEL;
}

QString ScriptedSeam::chooseFile(const FileChoice& choice)
{
    m_asked.push_back({.kind = Kind::File, .text = choice.title, .file = choice});
    const auto answer = next(Kind::File, choice.title);
    return answer ? answer->text : QString();
}

QString ScriptedSeam::chooseFolder(const FolderChoice& choice)
{
    m_asked.push_back({.kind = Kind::Folder, .text = choice.title});
    const auto answer = next(Kind::Folder, choice.title);
    return answer ? answer->text : QString();
}

std::optional<QString> ScriptedSeam::chooseFont(QWidget*, const QFont& initial)
{
    m_asked.push_back({.kind = Kind::Font, .text = initial.family()});
    const auto answer = next(Kind::Font, initial.family());
    // A scripted cancel and a missing answer look the same to the caller; only the failure handler
    // tells them apart.
    return answer ? answer->face : std::nullopt;
}

int ScriptedSeam::runModal(QDialog& dialog, int templateId)
{
    m_asked.push_back({.kind = Kind::Modal, .templateId = templateId});
    const auto answer = next(Kind::Modal, QStringLiteral("dialog %1").arg(templateId));
    if (!answer)
        return IDCANCEL;
    // A wrong dialog id is only reported: the answer is used up all the same and its run still
    // works the dialog that was shown.
    if (answer->templateId != templateId && m_onFailure)
        m_onFailure(QStringLiteral("modal dialog %1 shown where the script expected dialog %2")
                        .arg(templateId)
                        .arg(answer->templateId));
    // Message boxes that the run brings up take the next answers, so they are scripted after the
    // modal answer. An empty run counts as Cancel.
    return answer->run ? answer->run(dialog) : IDCANCEL;
}

int ScriptedSeam::trackPopupMenu(QMenu& menu, const QPoint&)
{
    m_asked.push_back({.kind = Kind::Popup});
    const auto answer = next(Kind::Popup, QString());
    if (!answer)
        return 0;
    // A run takes precedence over the plain command id, which stays 0 in an answer made from a
    // run.
    return answer->popup ? answer->popup(menu) : answer->result;
}

bool ScriptedSeam::startProgram(const ProgramStart& start)
{
    m_started.push_back(start);
    // Nothing is launched; the caller is told that the start succeeded.
    return true;
}

Seam::ProgramRun ScriptedSeam::runProgram(const ProgramStart& start)
{
    m_started.push_back(start);
    m_asked.push_back({.kind = Kind::Program, .text = start.program});
    const auto answer = next(Kind::Program, start.program);
    if (!answer)
        return ProgramRun::Failed;
    ProgramStart standIn = start;
    standIn.program = answer->text;
    return RunProgramToEnd(standIn);
}

bool ScriptedSeam::playSound(const QByteArray& bytes, SoundEndHandler onEnd)
{
    // The handler of a sound still playing hears Stopped before the new sound is recorded.
    endSound(SoundEnd::Stopped);
    m_sounds.push_back({.bytes = bytes});
    // The call is on record even without an output, but onEnd is then dropped and never called.
    if (!m_soundAvailable)
        return false;
    m_soundPlaying = true;
    m_onSoundEnd = std::move(onEnd);
    return true;
}

bool ScriptedSeam::playSoundFile(const QString& path, SoundEndHandler onEnd)
{
    endSound(SoundEnd::Stopped);
    m_sounds.push_back({.file = path});
    // The file has to exist, though its content is never read; for a missing file the call is
    // recorded and returns false.
    if (!m_soundAvailable || !QFileInfo(path).isFile())
        return false;
    m_soundPlaying = true;
    m_onSoundEnd = std::move(onEnd);
    return true;
}

void ScriptedSeam::stopSound()
{
    // The stop is recorded first, so a sound that the end handler starts comes after it in the
    // list.
    m_sounds.push_back({.stop = true});
    endSound(SoundEnd::Stopped);
}

void ScriptedSeam::endSound(SoundEnd end)
{
    // Clearing the flag here lets a handler run once per sound: a stop after the sound has ended
    // finds false and returns.
    if (!std::exchange(m_soundPlaying, false))
        return;
    // Taken first: the handler may start the next sound.
    if (const SoundEndHandler onEnd = std::exchange(m_onSoundEnd, {}))
        onEnd(end);
}
