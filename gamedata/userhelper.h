#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// What the user adds on top of the game data, kept in files of the user's
// config folder: names for the Wizardry VI/VII loot records ("lootnames.usr")
// and the first strings of the Wizardry 8 string roles ("w8stringroles.usr");
// and the small pictures the editors share.
class CUserHelper {
public:
    // The speaker bitmap and the script icon.
    CUserHelper();
    // Writes the user file of the loaded game, but only after Initialize ran.
    ~CUserHelper();
    CUserHelper(const CUserHelper&) = delete;
    CUserHelper& operator=(const CUserHelper&) = delete;

    // Reads the user file of the loaded game from the user's folder, or, while
    // that has none, from the old folder (the program's, where files were kept
    // before); the file is written to the user's folder. Both end with a separator.
    void Initialize(const QString& userFolder, const QString& oldFolder = {});

    // Empty for a number outside the loot records.
    QString getLootName(int n) const;
    void setLootName(int n, const QString& name);

    // 16 x 16: 0 pencil, 1 star, 2 red cross, 3 magnifier, 4 magnifier with a plus, 5 information.
    const std::vector<QImage>& getButtonImageList() const { return m_ilButtons; }
    // Edit a script.
    const QIcon& getScriptIcon() const { return m_hScriptIcon; }
    // Play a sound: a bitmap on the button's face colour.
    const QImage& getSpeakerBitmap() const { return m_hbmSpeaker; }
    // Wizardry 8 only, 16 x 16: the script page's tree and buttons, 13 + type
    // the icon of an NPC script command type.
    const std::vector<QImage>& getW8ScriptImageList() const { return m_ilW8Script; }
    // Wizardry 8 only: the record icons (BuildW8RecordIconList).
    const std::vector<QImage>& getW8RecordImageList() const { return m_ilW8Records; }

private:
    // Where a user file is read from, and where it is written.
    QString userFileToRead(const char* name) const;
    QString userFileToWrite(const char* name) const;
    void loadLootNames();
    void saveLootNames() const;
    void loadStringRoles();
    void saveStringRoles() const;

    QString m_strUserFolder;
    QString m_strOldFolder;
    bool m_bInitialized = false;
    bool m_bW8 = false; // the edition of the game Initialize found
    QStringList m_arrLootNames;
    QImage m_hbmSpeaker;
    QIcon m_hScriptIcon;
    std::vector<QImage> m_ilButtons;
    std::vector<QImage> m_ilW8Script;
    std::vector<QImage> m_ilW8Records;
};

// The icons of the Wizardry 8 record kinds, from the game's pictures at their
// size: 0 monster, 1 NPC, 2 item, 3 loot, 4 search, 5 location, 6 encounter
// table, 7 spell, 8 missile; then this program's 10 script icon, and images 5
// (sound) and 20 (fact) of the script images. Empty when the first picture
// cannot be read.
void BuildW8RecordIconList(std::vector<QImage>& list, const QIcon& scriptIcon, const std::vector<QImage>& scriptImages);
