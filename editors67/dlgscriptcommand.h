#pragma once

#include "platform/dialog.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class CImageViewer;

// A monster picture in an image viewer, drawn anew only when its number
// changes; 0 shows none.
class MonsterPictureView {
public:
    void create(Dialog& dialog, int placeholderId);
    void show(int picture, int frame);
    CImageViewer* viewer() const { return m_view; }

private:
    CImageViewer* m_view = nullptr;
    int m_nShown = -1;
};

// Modify Script Command (dialog 201): one 4-byte command of an incident
// script (ScriptCommandLayout), shown through the fields of its type, each
// prefilled from the bytes it would write, so that another type reads the
// same bytes its own way. OK builds the four bytes by the type's table:
// for the stored type every byte whose field the user left alone keeps its
// value, so an unchanged OK keeps the command as it was; another type starts
// from zeros. The caller stores the bytes.
class CDlgScriptCommand : public Dialog {
public:
    explicit CDlgScriptCommand(QWidget* parent = nullptr);
    ~CDlgScriptCommand() override;

    // Copies command index (0-7) of script block block out of the script table.
    void setCommand(int block, int index);
    int block() const { return m_nBlock; }
    int index() const { return m_nIndex; }
    // After OK: the four bytes to store.
    const std::array<uint8_t, 4>& command() const { return m_command; }

    // The groups of fields; each shows for the types that read it.
    enum Group : int {
        kText,
        kDelayKind,
        kUnexpectedAnswer,
        kMonster,
        kLeave,
        kFlag1,
        kItem,
        kNotification,
        kSlot,
        kSilverCrossSlot,
        kEvent,
        kIncidentFlag,
        kSetOrReset,
        kIncident,
        kActivate,
        kChance,
        kDelay,
        kAttribute,
        kSlideShow,
        kNpc,
        kCheckFor,
        kAppearsAt,
        kRandomNumber,
        kMinimum,
        kPictureRow,
        kPicturePosition,
        kPictureGroup,
        kPicture,
        kGoldGiven,
        kGoldTaken,
        kBlock,
        kCells,
        kDirection,
        kEnding,
        kRandom,
        kGeneric,
        kGroupCount,
    };
    // The groups a type shows in the loaded edition, in order.
    static std::vector<Group> GroupsOf(int code);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    struct GroupRow;
    static const std::vector<GroupRow>& Rows();

    void fill(Group group, const uint8_t* bytes, int code);
    void write(Group group, uint8_t* bytes, int code);
    // Every change of a field's control marks the control changed.
    void bindChanges();
    void touch(int id);
    bool touched(Group group) const;

    void OnSelendokType();
    int selectedCode() const;
    void layOutGroups(const std::vector<Group>& shown);
    void updateEnabled();
    void updatePicture();
    void showText();
    void showMonster();
    void showItem();

    int m_nBlock = 0;
    int m_nIndex = 0;
    std::array<uint8_t, 4> m_command{};
    int m_nMonster = 0;
    int m_nItem = 0;
    MonsterPictureView m_picture;
    std::map<int, QPoint> m_origins; // each group control's place in the template
    std::set<int> m_changed;         // controls the user changed
    bool m_bReady = false;           // the fields are filled
};
