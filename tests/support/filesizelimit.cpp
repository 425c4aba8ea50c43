/*
 * Carries the text a body returns from a forked child to the parent through a pipe. The child
 * limits itself before it runs the body; the parent collects the text and then asks how the child
 * ended.
 */
#include "filesizelimit.h"

#include "platform/gamefiles.h"

#include <QByteArray>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ChildOutcome RunWithFileSizeLimit(long maxFileSize, const std::function<QString()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const rlimit limit{rlim_t(maxFileSize), rlim_t(maxFileSize)};
        setrlimit(RLIMIT_FSIZE, &limit);
        IgnoreFileSizeSignal();
        // A pipe is no file: what the body says reaches the parent whatever the limit.
        const QByteArray said = body().toUtf8();
        for (qsizetype done = 0; done < said.size();) {
            const ssize_t count = write(channel[1], said.constData() + done, size_t(said.size() - done));
            if (count <= 0)
                break;
            done += count;
        }
        // Leaves without exit handlers or static destructors, which belong to the parent's copy of
        // the test program.
        _exit(0);
    }
    // While the parent held this end open, its read would never see the end of the text.
    close(channel[1]);
    QByteArray said;
    char buffer[4096];
    // Reading comes before waiting, because a child whose text overfills the pipe blocks until
    // someone reads it.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, count);
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return {};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(said)};
}
