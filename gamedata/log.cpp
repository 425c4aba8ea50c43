#include "log.h"

#include <QFile>

bool g_bLogEnabled = false;

namespace {

const char* const kLogFile = "zq.log";

// The log was written in text mode: every line-feed byte, also one inside a
// UTF-16 run, became CR LF.
void Append(const QByteArray& bytes)
{
    if (!g_bLogEnabled)
        return;
    QFile file(QString::fromLatin1(kLogFile));
    if (!file.open(QIODevice::Append))
        return;
    QByteArray line = bytes;
    line.append('\n');
    line.replace("\n", "\r\n");
    file.write(line);
}

} // namespace

void StartLog()
{
    QFile file(QString::fromLatin1(kLogFile));
    if (!file.open(QIODevice::ReadOnly))
        return;
    file.close();
    g_bLogEnabled = true;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.close();
    WriteLog("Starting log file...");
}

// A line is only built for a log that is written: a start logs hundreds.
void WriteLog(const char* text)
{
    if (g_bLogEnabled)
        Append(QByteArray(text));
}

void WriteLogW(const QString& text)
{
    if (!g_bLogEnabled)
        return;
    QByteArray bytes;
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    Append(bytes);
}
