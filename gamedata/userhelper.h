#pragma once

#include <QString>
#include <QStringList>

// What the user adds on top of the game data, kept in files of the program's
// folder: names for the Wizardry VI/VII loot records ("lootnames.usr") and the
// first strings of the Wizardry 8 string roles ("w8stringroles.usr").
class CUserHelper {
public:
    CUserHelper() = default;
    // Writes the user file of the loaded game, but only after Initialize ran.
    ~CUserHelper();
    CUserHelper(const CUserHelper&) = delete;
    CUserHelper& operator=(const CUserHelper&) = delete;

    // Reads the user file of the loaded game from the folder (ending with a separator).
    void Initialize(const QString& programFolder);

    // Empty for a number outside the loot records.
    QString getLootName(int n) const;
    void setLootName(int n, const QString& name);

private:
    QString userFile(const char* name) const;
    void loadLootNames();
    void saveLootNames() const;
    void loadStringRoles();
    void saveStringRoles() const;

    QString m_strProgramFolder;
    bool m_bInitialized = false;
    QStringList m_arrLootNames;
};
