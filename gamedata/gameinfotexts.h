#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct GameInfo;

// The texts of the Game Info Viewer's tables, from the game-information block,
// the rule tables and the name tables.

// The cells of a race's row after its name: one per attribute but the last,
// then "Resistance Modifers" and "Features".
QStringList RaceInfoCells(const GameInfo& info, int race);
// The cells of a profession's row after its name: one per attribute but the
// last (empty for 0), then "Gen HP" to "Features".
QStringList ProfessionInfoCells(const GameInfo& info, int profession, bool bane);
// The Base and Level texts of each resistance of the profession, then the sums.
struct ResistanceRow {
    QString base;
    QString level;
};
std::vector<ResistanceRow> ProfessionResistanceRows(const GameInfo& info, int profession);
// The experience of levels 2 to 17, then "+" and the increment beyond.
QStringList ProfessionExperienceRows(int profession);
