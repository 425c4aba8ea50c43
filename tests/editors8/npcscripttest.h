#pragma once

#include "editors8/npcscript.h"
#include "platform/gamefiles.h"
#include "w8test.h"

#include <functional>

using fixtures::NsfBlock;
using fixtures::NsfCommand;
using fixtures::NsfCondition;
using fixtures::NsfFile;

inline QByteArray Bytes(const std::vector<uint8_t>& bytes)
{
    return ToBytes(bytes);
}

// The blocks of the guard's conversation, as the tests change them.
struct GuardScript {
    QList<NsfBlock> blocks{
        {{"Hello", "Who goes?"},
         {{9, 2, 0, 0, 0, {}},
          {21, -15, 0, 0, 100, {{0, 100, "npc_guard"}}},
          // The target script, then fact 12 tested twice.
          {3, 4, 1, 2, 100, {{0, 100, "rpc_torin"}, {12, 0, {}}, {1, 0, {}}, {12, 5, {}}, {0, 6, {}}}}},
         100,
         100},
        {},
        // A phrase value with no phrase: the count byte is there and 0.
        {{}, {{7, 3, 1, 0, 0, {}}}, 100, 100},
        {{"Bye"}, {}, 100, 0},
        {},
        {{}, {{8, 0, 0, 0, 0, {}}}, 0, 100},
    };
    QByteArray name = "guard conversation";
    QByteArray tail = "TAIL";

    QByteArray bytes() const { return NsfFile(blocks, name, tail); }
};

// The command and quote dialogs as a test answers them.
class ScriptedScriptWindows : public NpcScriptWindows {
public:
    struct Asked {
        int dialogId;
        Mode mode;
        NpcScriptCommand command; // as the dialog got it
        int blockCount;
        int kind;
    };

    ScriptedScriptWindows() { SetNpcScriptWindows(this); }
    ~ScriptedScriptWindows() override { SetNpcScriptWindows(nullptr); }

    // What the command dialog does with the command; false cancels. Accepts unchanged by default.
    std::function<bool(NpcScriptCommand&)> onCommand = [](NpcScriptCommand&) { return true; };
    std::function<bool(QString&)> onQuote = [](QString&) { return true; };

    std::vector<Asked> asked;
    std::vector<NpcScriptHit> shownHits;
    int shownEntity = 0, shownKind = 0, shownTimes = 0;

    bool editCommand(int dialogId, Mode mode, NpcScriptCommand& command, int blockCount, int kind) override
    {
        asked.push_back({dialogId, mode, command, blockCount, kind});
        return onCommand(command);
    }
    bool editQuote(QString& text) override { return onQuote(text); }
    void showHits(QWidget*, int entityId, int kind, const std::vector<NpcScriptHit>& hits) override
    {
        shownEntity = entityId;
        shownKind = kind;
        shownHits = hits;
        ++shownTimes;
    }
};

// A Wizardry 8 folder whose NPC 0 is the guard (number 7) and NPC 1 Torin,
// a recruitable character; their scripts lie in the data archive.
class NpcScriptTest : public W8Test {
protected:
    NpcScriptTest()
    {
        const QByteArray npcs = fixtures::NpcRecordWith({"Guard", "Guard", 7, false, false}, 0, 1) +
                                fixtures::NpcRecordWith({"Torin", "Torin", 1, false, true}, 1, 2);
        game.file(game.data, "databases\\npc.dbs") = fixtures::PlainDatabase(2, npcs);
        putScript("npc_guard", guard.bytes());
    }

    void putScript(const QByteArray& fileName, const QByteArray& bytes)
    {
        game.file(game.data, "npc scripts\\" + fileName + ".nsf") = bytes;
    }

    // The loose file of a script below the game folder, on disk.
    QString loosePath(const QString& fileName) const
    {
        return NativePath(gameFolder() + "\\data\\npc scripts\\" + fileName + ".nsf");
    }

    GuardScript guard;
};
