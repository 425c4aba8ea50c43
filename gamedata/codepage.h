#pragma once

#include <QByteArray>
#include <QString>

// The Windows "ANSI" code page that Wizardry 8 texts are written in:
// Windows-1252, or Windows-1251 for the Russian game.
enum class CodePage { Windows1252, Windows1251 };

// The text up to its terminating zero (length -1) or up to length bytes,
// stopping at a zero byte.
QString AnsiToString(const char* text, qsizetype length = -1, CodePage page = CodePage::Windows1252);
// Characters the code page cannot hold are dropped; no zero byte is written.
QByteArray StringToAnsi(const QString& text, CodePage page = CodePage::Windows1252);
// Where the first character stands that StringToAnsi would drop; -1 when the
// code page holds every character of the text.
qsizetype FirstCharacterNotInCodePage(const QString& text, CodePage page = CodePage::Windows1252);
// The code page of the game's texts in a game language (2: Russian).
CodePage CodePageOfLanguage(int language);
