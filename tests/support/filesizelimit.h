#pragma once

#include <QString>
#include <functional>

// How a child process ended and what it handed back.
struct ChildOutcome {
    bool exited = false; // ended by returning, not by a signal
    QString said;
};

// Runs the body in a forked copy of the test process in which no file can grow
// past maxFileSize bytes, as on a disk that is full there, and hands back what
// the body returned. The child ignores SIGXFSZ as the program does, so a write
// past the limit fails as on a full disk instead of ending the process.
ChildOutcome RunWithFileSizeLimit(long maxFileSize, const std::function<QString()>& body);
