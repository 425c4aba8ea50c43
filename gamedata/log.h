#pragma once

#include <QString>

// The diagnostic log ".\zq.log" in the current folder. It is kept only when
// the file exists at start; then every entry is appended as one line.
extern bool g_bLogEnabled;

// Switches logging on when the log file exists, empties it and writes the
// first entry. Without the file nothing is logged and no file is created.
void StartLog();

// Appends an 8-bit text.
void WriteLog(const char* text);
// Appends a text as raw UTF-16 code units, as the Windows program did.
void WriteLogW(const QString& text);
