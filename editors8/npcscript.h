#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QWidget;

// A Wizardry 8 NPC talks and acts through up to three scripts, one of each kind.
enum NpcScriptKind : int {
    kNpcScriptNpc = 0, // "npc_": the NPC's own conversation
    kNpcScriptRpc = 1, // "rpc_": the lines of a recruitable character
    kNpcScriptVoc = 2, // "voc_"
};

struct NpcScriptCondition {
    int32_t value1 = 0;
    int32_t value2 = 0; // not 0 exactly when a text follows in the file
    QString text;
};

// A command as its 18-byte head holds it, with its conditions.
struct NpcScriptCommand {
    uint8_t type = 0; // 1-29; 0 in a result: nothing was done
    int32_t id = 0;
    int32_t flag = 0;
    int32_t param = 0;
    uint8_t conditionCount = 0;
    int32_t value = 0;
    std::vector<NpcScriptCondition> conditions;
};

// One command of an NPC's scripts that names the item or fact searched for.
struct NpcScriptHit {
    QString npcLabel;
    int npcId = 0;
    int scriptKind = 0;
    int commandType = 0;
    int block = 0;
    int entityId = 0;
};

// The command and quote dialogs and the search result window belong to the
// editors; they register here so that the script model needs no window.
class NpcScriptWindows {
public:
    enum class Mode { Add, Modify };
    virtual ~NpcScriptWindows() = default;
    // Edits the command in place in the command dialog of that template id;
    // false when the user cancels.
    virtual bool editCommand(int dialogId, Mode mode, NpcScriptCommand& command, int blockCount, int kind) = 0;
    // "Edit Script Quote" on the text; false when the user cancels.
    virtual bool editQuote(QString& text) = 0;
    virtual void showHits(QWidget* parent, int entityId, int kind, const std::vector<NpcScriptHit>& hits) = 0;
};
// Null: every dialog counts as cancelled and no result window opens.
void SetNpcScriptWindows(NpcScriptWindows* windows);

// A block of a script as parsed: its phrases and commands, and where each
// part begins in the file.
struct NpcScriptBlock {
    QStringList phrases;
    std::vector<NpcScriptCommand> commands;
    std::vector<qsizetype> phraseAt;
    std::vector<qsizetype> commandAt;
    qsizetype commandsAt = 0; // behind the phrases
    qsizetype end = 0;        // behind the last command
};

// One NPC script (".nsf") held as the bytes of its file. Edits insert and
// remove bytes in place and keep the counts of the header and the block, so
// bytes the program does not interpret are written back as they were read.
// Blocks are parsed one at a time, walking forward from the last one parsed.
class CNpcScript {
public:
    // The file "npc scripts\<prefix><base name>.nsf", loose file first. False
    // when it is in no archive, not loose, or damaged (refusal() says how);
    // the names stay set and the data empty.
    bool load(const QString& baseName, int kind);
    // The kind from a case-sensitive "npc_", "rpc_" or "voc_" (anything else:
    // npc_), the base name from the fifth character on.
    bool loadByFileName(const QString& fileName);
    // Takes the bytes of a script file; false, with nothing kept, when they
    // are not a whole script.
    bool setData(std::vector<uint8_t> bytes);
    void setBaseName(const QString& baseName);
    QString getFileName() const { return m_strFileName; }
    int getKind() const { return m_nKind; }
    bool isChanged() const { return m_bChanged; }
    const std::vector<uint8_t>& data() const { return m_data; }
    // Why the last load or setData refused the file; empty otherwise.
    const QString& refusal() const { return m_strRefusal; }
    // Where save writes: the loose file below the game folder; empty when
    // the base name holds a folder.
    QString getLooseFilePath() const;
    // Writes the whole script as that file, making its folders.
    bool save();
    void clear();

    int getBlockCount() const;
    // Block n with phrases() and commands() filled from it; null when there is
    // no block n. Valid until the next edit.
    const uint8_t* getBlock(int n);
    const QStringList& phrases() const { return m_block.phrases; }
    const std::vector<NpcScriptCommand>& commands() const { return m_block.commands; }

    // Byte-level edits of block n. k is the index of a command or phrase; for
    // the inserts, the one after which the new one goes (-1: first). False,
    // with the script unchanged, when the block or index does not exist or a
    // count or length would leave what the game reads.
    bool insertCommand(int n, int k, NpcScriptCommand& command);
    bool deleteCommand(int n, int k, bool resetWhenEmpty);
    bool insertPhrase(int n, int k, const QString& text);
    bool deletePhrase(int n, int k, bool resetWhenEmpty);

    // Asks for a new command of the type and inserts it after command k; the
    // result's type is 0 when nothing was added.
    NpcScriptCommand addCommand(int n, int k, int type);
    // Edits command k in its dialog and writes it back in its place; type 0
    // when nothing changed.
    NpcScriptCommand modifyCommand(int n, int k);
    // Ask for a phrase and insert it after phrase k, or edit phrase k; the
    // text, or an empty one when nothing changed.
    QString addQuote(int n, int k);
    QString modifyQuote(int n, int k);

    // The archive name of the speech file of a phrase; variant 0 names the
    // first phrase of the block, variant v > 0 the one with the suffix 'a' + v - 1.
    QString getQuoteSoundPath(int quote, int variant) const;

private:
    void buildNames(const QString& baseName);
    void resetCache();
    // Where block 0 begins, behind the header and its name.
    qsizetype firstBlock() const;
    // The edits of the block at the cached position.
    void insertBytes(qsizetype at, const QByteArray& bytes);
    void removeBytes(qsizetype from, qsizetype to);
    // Marks the script changed and reads the edited block again.
    void edited();
    bool runCommandDialog(NpcScriptWindows::Mode mode, NpcScriptCommand& command) const;

    int m_nKind = kNpcScriptNpc;
    QString m_strBaseName;
    QString m_strFileName;    // prefix and base name, lower case
    QString m_strArchivePath; // "npc scripts\" + m_strFileName + ".nsf"
    std::vector<uint8_t> m_data;
    bool m_bChanged = false;
    QString m_strRefusal;
    // The block parsed last and where it begins.
    int m_nCachedBlock = 0;
    qsizetype m_nCachedPos = 0;
    NpcScriptBlock m_block;
};

// Appends every command of the NPC's three scripts that names the entity
// (kind 0 an item, 7 a fact; -1 any of them).
void FindEntityInNpcScripts(const uint8_t* npc, int entityId, int kind, std::vector<NpcScriptHit>& hits);
// Searches every NPC and shows the commands found.
void SearchAllNpcScripts(int entityId, int kind, QWidget* parent);
// Copies every script of one base name to another, as loose files; false,
// after telling the user which could not be written, when one failed.
bool CopyNpcScriptFiles(const QString& oldBaseName, const QString& newBaseName);
// Registers the copy as the game data's CopyNpcScripts.
void InstallNpcScriptCopier();
