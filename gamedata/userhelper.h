#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// What the user adds on top of the game data, kept in files of the program's
// folder: names for the Wizardry VI/VII loot records ("lootnames.usr") and the
// first strings of the Wizardry 8 string roles ("w8stringroles.usr"); and the
// small pictures the editors share.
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

    // 16 x 16: 0 pencil, 1 star, 2 red cross, 3 magnifier, 4 magnifier with a plus, 5 information.
    const std::vector<QImage>& getButtonImageList() const { return m_ilButtons; }

private:
    QString userFile(const char* name) const;
    void loadLootNames();
    void saveLootNames() const;
    void loadStringRoles();
    void saveStringRoles() const;

    QString m_strProgramFolder;
    bool m_bInitialized = false;
    bool m_bW8 = false;  // the edition of the game Initialize found
    QStringList m_arrLootNames;
    std::vector<QImage> m_ilButtons;
};
