#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class AppKeyFilter;

// The application object: start-up with the five shared objects, the
// application keys, shutdown and the restart after a settings change.
class CEditorApp {
public:
    // The program's arguments after its name; they name the settings profile.
    explicit CEditorApp(QStringList arguments);
    ~CEditorApp();

    // True when start-up reached the main window.
    bool InitInstance();
    // Handles an application key; true when it was taken.
    bool PreTranslateMessage(int virtualKey, bool shift);
    int ExitInstance();

    // The profile name: the arguments joined by single blanks.
    QString commandLine() const { return m_arguments.join(' '); }
    QString programPath() const { return m_strProgramPath; }

private:
    void createMainWindow();

    QStringList m_arguments;
    QString m_strProgramPath;
    std::unique_ptr<AppKeyFilter> m_keyFilter;
};
