#pragma once

#include "gamedata/savefile.h"
#include "ui/bindingtable.h"
#include "ui/modelesswindow.h"

#include <QImage>
#include <QTimer>
#include <array>
#include <vector>

class CImageViewer;
class CPictureStatic;
class CSpellTree;
class CExtListCtrl;
class QLabel;

// The Save File Viewer (dialog 148): the characters of a Wizardry VI or VII
// save file, a Wizardry VII guild file or the game's character file, one at a
// time on a character sheet with its pictures, tips and spell tree; buttons
// open the character's items, NPC attitudes and professions and the save's
// world. It changes nothing. Its options are the registry value "vsavefiledata".
class CDlgSaveFileViewer : public CModelessWindow<Dialog> {
public:
    explicit CDlgSaveFileViewer(QWidget* parent = nullptr);
    ~CDlgSaveFileViewer() override;

    // The readers ("&Open file..." and "Open &Guild File"): each clears the
    // sheet and shows the characters of the file, or says why it cannot.
    void loadSaveOrGuildFile(const QString& path);
    void loadBaneSaveFile(const QString& path);
    void loadPcFile();

    // The option bits.
    enum Option : int {
        kOptionAnimation = 1,
        kOptionShowLearned = 2,
        kOptionShowUnknown = 4,
        kOptionLatestFileType = 8,
        kOptionSchoolIcons = 16,
        kOptionFilterByClass = 32,
    };

protected:
    bool OnInitDialog() override;
    // Every command hides the info tip first.
    bool OnCommand(int id) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setUpLists();
    void createPictures();
    // The file's bytes, after the sheet was cleared; nothing (with string 35)
    // when it cannot be read.
    std::optional<QByteArray> openFile(const QString& path);
    // Reads the file that the path names with the reader and shows what it
    // holds, or says the refusal when the reader finds no such file there.
    using SaveFileReader = std::optional<SaveFileContents> (*)(QByteArrayView);
    void loadFile(const QString& path, SaveFileReader read, const QString& refusal);
    void clearSheet();
    // The characters of a file that was read, the name chosen before selected again.
    void showFile(const SaveFileContents& contents);
    void showNote();
    void showCharacter();
    void showConditions(const uint8_t* record);
    void showState(const uint8_t* record);
    void showPortrait(const uint8_t* record);
    void showArmour(const uint8_t* record);
    void showHands(const uint8_t* record);
    void showEquipmentPicture(const uint8_t* record, int picture);
    void showSpells();
    void showGuildLines(const uint8_t* record);
    void updatePartyGold();
    void updateButtons();
    void setOption(int bit, bool on);
    void startAnimation(bool on);
    void animateRealms();
    void showInfoTip();
    void hideInfoTip();
    void hidePictureTip();
    // The picture under the point with a tip, -1 for none (tip ids: conditions
    // 1-10, equipment 22-30, state 20).
    int tipAt(const QPoint& point) const;
    void clickEquipment(int picture);
    // The shown character's record; null without one.
    uint8_t* shownRecord();
    template <class Dialog> void runCharacterDialog();
    void runWorldInfo();

    SaveFileContents m_file;
    int m_nSelected = -1;
    QString m_strPath;
    QString m_strSelectedName;
    int m_nOptions = kOptionAnimation | kOptionShowLearned | kOptionLatestFileType;

    BindingTable m_fields;
    std::array<CExtListCtrl*, 4> m_skillLists{};
    CExtListCtrl* m_listAttributes = nullptr;
    CExtListCtrl* m_listResistances = nullptr;
    CSpellTree* m_treeSpells = nullptr;
    std::vector<QImage> m_spellIcons;
    int m_nSpellIconBase = 0;
    std::array<int, 6> m_realmIcons{}; // the icon each realm shows now
    QTimer m_animationTimer;           // timer 2
    QTimer m_infoTimer;                // timer 3
    CImageViewer* m_portrait = nullptr;
    std::array<CPictureStatic*, 10> m_conditions{};
    CPictureStatic* m_state = nullptr;
    std::array<CPictureStatic*, 9> m_equipment{};
    // The tip of every picture that shows one, by tip id.
    std::map<int, QString> m_tips;
    int m_nShownTip = 0;
    QLabel* m_pictureTip = nullptr;
    QLabel* m_infoTip = nullptr;
};
