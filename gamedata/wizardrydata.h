#pragma once

#include "editionconstants.h"
#include "messagefont.h"
#include "slf.h"
#include "textcodec.h"
#include "textdatabase.h"
#include "w8database.h"
#include "w8databases.h"
#include "w8levels.h"

#include "platform/gamefiles.h"
#include "platform/seam.h"
#include "platform/windowops.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

// The kinds of file the game data stores, each with its dirty flag.
enum class GameFile {
    Items,
    Monsters,
    Loot,
    Text,
    Incidents,
    Maps,
    LevelBits,
    Scripts,
    Npcs,
    ItemDescriptions,
    SpellDescriptions,
    Locations,
    EncounterTables,
    Strings,
    SpellTables,
    Missiles,
    Facts,
};
inline constexpr int kGameFileCount = int(GameFile::Facts) + 1;

// The character-creation tables of the game, indexed as the game stores them.
struct GameInfo {
    std::array<uint64_t, 15> professionSkills{};        // one bit per skill, numbered by the skill groups
    std::array<uint8_t, 8 * 15> professionAttributes{}; // attribute a of profession p at 15 a + p
    std::array<uint8_t, 8 * 16> raceAttributes{};       // attribute a of race r at 16 a + r
    std::array<int32_t, 13 * 10> elementBase{};         // element i, column c at 10 i + c
    std::array<int32_t, 13 * 10> elementLevel{};
    std::array<int32_t, 14> professionColumns{}; // the element column of each profession
};

struct W8StringCodec;

// The loaded game installation: the profile's settings, the edition, the
// whole images of the game files and the flags that drive saving.
class CWizardryData {
public:
    CWizardryData();
    ~CWizardryData();
    CWizardryData(const CWizardryData&) = delete;
    CWizardryData& operator=(const CWizardryData&) = delete;

    // Start-up: settings, edition detection, constants and every loader.
    void Initialize();
    bool loadScenarioData();
    bool loadNewGameDBData();

    // The settings dialog is the application's; it registers how to run it.
    // The runner returns IDOK or IDCANCEL.

    QString getRegKey() const { return m_strRegKey; }
    QString getWizPath() const { return m_strWizPath; }
    QString getFontName() const { return m_strFontName; }
    // The game program relative to the game folder ("\\ds.exe" and so on).
    QString getGameExeName() const;
    // String 21 with the path and the text of the given string; returns false.
    bool ShowFileOpenError(int stringId, const QString& path) const;

    // Settings.
    void readInfo();
    void writeInfo() const;
    void setWizPath(const QString& path) { m_strWizPath = path; }
    void setFontName(const QString& name);
    bool chooseGameFolder();
    QString chooseBitmapSaveFile(WindowHandle owner);
    QString chooseSaveGameFile(WindowHandle owner, bool offerLatestType);

    // Saving. A new-game or text file that could not be read at start is left
    // as it is (or absent), and that counts as saved.
    bool saveAllData();
    bool saveScenarioData();
    bool saveNewGameDBData();
    // Wizardry 8: each file whose dirty flag is set, as a loose file, with a
    // report of every file; false when one of them failed.
    bool saveW8Data();
    bool saveLevelFiles();
    bool saveNamedPoints(const NamedPointSet& set);
    // A level the game has no file for is still named in the report; true: the file stays unsaved.
    bool reportNoLevelFile(int level, const char* extension);

    // Record access (records.cpp). The getters point into the loaded images,
    // which change only through the commit functions (records.h, records8.h);
    // they give null for a number out of range and for a record that would
    // lie past the bytes that were loaded (a missing or short file).
    const uint8_t* getItemRecord(int n) const;
    const uint8_t* getMonsterRecord(int n) const;
    const uint8_t* getLootRecord(int n) const;
    const uint8_t* getIncidentRecord(int n) const;
    const uint8_t* getLevelMapBlock(int level) const;
    const uint8_t* getLevelEventBlock(int level) const;
    // The 12-byte entry n at the start of a level's map block.
    const uint8_t* getLevelMapEntry(int level, int n) const;
    // The 32 bytes of script block n: eight commands of 4 bytes.
    const uint8_t* getScriptBlock(int n) const;
    // A level's row of initial event states (g_nEventIdCount / 8 bytes) at the start of the new-game file.
    const uint8_t* getLevelBitRow(int level) const;
    // The unsigned 32-bit experience a profession needs for a level (1 to 16).
    const uint8_t* getClassExperience(int profession, int level) const;
    // The 6 bytes of a spell's information.
    const uint8_t* getSpellInfo(int n) const;
    // The glyph of a game character code: code - 1, but Wizardry VI draws its blank with glyph 63.
    int getGlyphIndex(int code) const;
    // The first loot record whose name equals the 8-bit name, ignoring case; -1 for none.
    int findLootByName(const QByteArray& name) const;
    // New icons and a kept bitmap of the shared pictures; null when the list has no image n.
    // Item glyphs: selector 0 small, else large. States: selector 0 small, 2 (and any on
    // Wizardry VI) large, else the font glyphs. Map details: scale 2 large, else small.
    // Each list is decoded at its first use (usePictures).
    QIcon getItemGlyphIcon(int selector, int n);
    QIcon getStateIcon(int selector, int n);
    const QImage* getMapDetailBitmap(int scale, int n);
    // The map-detail picture of a named map tile, numbered as the map
    // renderer names them (7 to 58); -1 when no picture was loaded for it.
    int getMapTileIndex(int entry);
    // The lists that controls show whole: the item glyphs (selector as above),
    // this program's item images and its map-event icons.
    const std::vector<QImage>& getItemGlyphs(int selector);
    const std::vector<QImage>& getItemImages();
    const std::vector<QImage>& getMapEventIcons();

    // The Patches menu (datafixes.cpp): two repairs of the loaded Wizardry VII
    // data, saved like any edit, and a change written into the game's program
    // at once. Each asks first and reports what it did by message box.
    void fixSlayingWeaponsBug();
    void fixMonstersSlayingBug();
    void patchAttributeBonusAlgorithm();

    // Whether anything, or the file, changed since the last save.
    bool isModified() const { return m_bModified; }
    bool isModified(GameFile file) const { return m_abModified[size_t(file)]; }
    // The one way a change is recorded: the file's dirty flag and the data modified.
    void markModified(GameFile file);
    // What the commit functions store through: size bytes over the bytes a
    // getter gave, which must lie in a loaded image, and the file marked.
    void commitBytes(const uint8_t* target, const uint8_t* bytes, int size, GameFile file);
    // Exchanges size bytes at two places a getter gave, in place, and marks the file.
    void swapBytes(const uint8_t* first, const uint8_t* second, int size, GameFile file);

    // The files as read, for what takes them whole; the lengths count the
    // bytes of the file, which a save writes back whole.
    const std::vector<uint8_t>& getScenarioImage() const { return m_pScenarioData; }
    int getScenarioLength() const { return m_nScenarioLength; }
    const std::vector<uint8_t>& getNewGameImage() const { return m_pNewGameData; }
    int getNewGameLength() const { return m_nNewGameLength; }

    QString m_strWizPath;
    int m_nLanguage = 0; // 0 English, 1 German, 2 Russian
    QString m_strBmpSavePath;
    QString m_strSavePath;
    QString m_strSaveExt;
    bool m_bGold = false;
    bool m_bBane = false;
    bool m_bW8 = false;
    bool m_bInitialized = false;
    bool m_bRestart = false;
    QString m_strRegKey;
    QBrush m_hbrBlack;

    // Spell records read from the game program, 6 bytes a spell; empty until loaded.
    std::vector<uint8_t> m_pSpellInfo;
    // Shared pictures that the record accessors hand out; empty until loaded.
    std::vector<QImage> m_ilCharStates;
    std::vector<QImage> m_ilCharStatesLarge;
    std::vector<QImage> m_ilFontGlyphs;
    std::vector<QImage> m_ilItemGlyphs;
    std::vector<QImage> m_ilItemGlyphsLarge;
    std::vector<QImage> m_arrMapDetailLarge;
    std::vector<QImage> m_arrMapDetailSmall;
    // Entry k: the index in both map-detail arrays of named map tile k, -1 for none.
    std::array<int, 59> m_mapTileIndex;

    // Text database: "msg.hdr", "msg.dbs" ("msg.gld" for Gold names) and the
    // code tree of "misc.hdr".
    bool loadMsgHeadersData();
    bool loadMsgDBData();
    bool loadMiscInfo();
    bool saveMsgDBData();
    bool saveMsgHeadersData();
    // The header record of the group that holds id, and how far into the
    // group id lies; -1 when no group holds it.
    int findTextHeader(int id, int& distance) const;
    // Record n; an empty record when n is not one.
    TextHeader getTextHeader(int n) const;
    int getTextHeaderCount() const { return int(m_textHeaders.size()); }
    // The text database as read and changed: the used length of its bytes, and the code tree of "misc.hdr".
    const std::vector<uint8_t>& getTextImage() const { return m_pTextData; }
    int getTextLength() const { return m_nTextLength; }
    const HuffmanTree& getHuffmanTree() const { return m_huffmanTree; }
    void setTextHeader(int n, int block, int offset);
    // The largest used length the database may grow to.
    int getTextDatabaseLimit() const;
    // Makes room for new length bytes of records at the group that id starts
    // and moves the groups behind it; false after a message.
    bool resizeTextBlock(int id, int newLength);
    // The strings from id on as plain [count][characters] records.
    std::optional<QByteArray> fetchTextBlock(int id, int flags) const;
    // The strings as one marked text (textrender.h), under the text flags.
    QByteArray expandTextBlock(QByteArrayView strings, int flags) const;
    // The strings from id on as one text for an edit box: line breaks for
    // the codes that break, under the text flags.
    QString getTextBlockDisplay(int id, int flags) const;
    // The strings from id on drawn in the message font; a null image when
    // there are none or no font.
    QImage renderTextBlock(int id, int flags) const;
    // Appends the strings of the id, widened (lower: words lower-cased after
    // their first letter; display: in the display form of record names).
    bool getTextBlockStrings(QStringList& strings, int id, bool lower, bool display) const;
    // Gold stores plain strings behind 7-byte headers; Wizardry VI keeps its
    // own form even under the Gold file names.
    bool hasPlainText() const { return m_bGold && !m_bBane; }

    // The message font, glyphs drawn through the palette; nothing on Wizardry 8.
    bool loadMessageFont();
    // After a picture editor changed one of the font files.
    void reloadMessageFont();
    const MessageFont& getMessageFont() const { return m_messageFont; }

    // The game palette that palette pictures are drawn through; loadPalette fills it.
    std::array<QRgb, 256> m_palette{};
    int m_nPaletteCount = 0;
    // The skill of a Wizardry VI/VII weapon by its appearance; loadItemSkills fills it.
    std::array<uint8_t, 128> m_abyItemSkill{};
    // The character-creation tables of the game's programs; loadGameInfo fills them.
    GameInfo m_gameInfo;

    // Tables and pictures that the game keeps in its programs and icon files, or
    // that come with this program; each loader gives false when it could not
    // read what it needs and leaves its tables zero (or at their start values).
    bool loadPalette();
    bool loadSpellInfo();
    bool loadGameInfo();
    bool loadItemSkills();
    // The item glyph lists, again after the item, state or hand icons
    // changed; the item pictures on Wizardry 8.
    void UpdateNativeItemImageLists();
    bool loadItemImageList();
    bool loadMapEventsImageList();
    bool loadMapDetailBitmaps();
    // The character-state lists (the condition icons on Wizardry 8), and the glyph list of every edition but
    // Wizardry VI.
    void loadCharStateImageLists();
    void loadFontGlyphs();
    // The map-detail picture of a named map tile as the loader numbers them (3 to 54): the
    // map renderer's entry + 4.
    int getMapDetailIndex(int entry) { return getMapTileIndex(entry + 4); }
    // The shared picture lists that start-up leaves to their first use: the
    // start decodes only what the main window shows, and that through these.
    enum class PictureList { CharStates, ItemGlyphs, FontGlyphs, ItemImages, MapEvents, MapDetails };
    // Decodes the list when Initialize left it to its first use.
    void usePictures(PictureList list);
    // 26 x 26 item images and 16 x 16 map-event icons of this program.
    std::vector<QImage> m_ilItemImages;
    std::vector<QImage> m_ilMapEvents;

    // The dialog font, once the main window gave it its attributes.
    std::optional<QFont> m_font;
    QString m_strFontName;

    // Wizardry 8 archives: the directories of the game's archives, reads with
    // the loose file beside the archive first, and loose files written in
    // place of archive entries (the archives themselves are never written).
    bool readSlfDirectory(const QString& archivePath, SlfMap& map, bool override, bool absolute);
    SlfEntry* lookupArchiveEntry(const QString& name);
    static QString buildSiblingPath(const QString& path, const QString& name);
    // Empty when the name would lead outside the game folder, or, unless
    // noTest is set, when the loose file cannot be opened.
    QString getLooseFilePath(const QString& homeArchive, const QString& name, bool noTest) const;
    // Into bytes, whose room is kept for the next read; false when it cannot be read.
    bool readArchiveEntry(const QString& name, SlfEntry& entry, std::vector<uint8_t>& bytes);
    // A file of the levels archive by its name there, with its length when asked; nothing without one.
    std::optional<std::vector<uint8_t>> readLevelFile(const QString& path, int* length = nullptr);
    // A name in no archive is read as a loose file beside the fallback archive.
    SlfEntry* readArchiveFile(const QString& name, std::vector<uint8_t>& buffer, const QString& fallbackArchive = {});
    // Writes length bytes of data (the entry's length when negative) as the
    // loose file and adds a line to the save report.
    bool saveArchiveFile(const QString& name, std::span<const uint8_t> data, int length = -1);
    bool writeArchiveTextFile(const QString& name, const QString& fallbackArchive, const QString& text,
                              bool askOverwrite);
    void scanLooseFiles(const QString& archivePath, const QString& subfolder, const QString& extension,
                        std::set<QString>& names) const;
    SlfMap m_mapDataSlf;
    SlfMap m_mapMonstersSlf;
    SlfMap m_mapLevelsSlf;
    SlfMap m_mapSoundSlf;
    QString m_strSaveLog;

    // Wizardry 8 databases, description files, the game's string table and
    // the names of the game's resource files. A database image is the whole
    // file; its record count and size go to the edition's constants.
    // The database of an archive name ("databases\\items.dbs"); null for another name.
    const W8Database* getW8Database(QLatin1StringView name) const;
    // The database that the file is; null for a file that is none.
    const W8Database* getW8Database(GameFile file) const;
    void loadStringDatabase(const QString& name, QStringList& strings);
    bool saveStringDatabase(const QString& name, const QStringList& strings);
    void loadStringData(const QString& name, QStringList& strings);
    bool saveStringData(const QString& name, const QStringList& strings);
    // The item and spell descriptions and the string table, read after start-up.
    void loadW8StringFiles();
    // The image index of an item picture by its file name ("sword.sti"), or -1.
    // The image of an item's picture, -1 without one.
    int findItemPicture(const uint8_t* item) const;
    int findItemPictureByFile(const QString& fileName) const;
    // The picture name of an image index, or an empty string.
    QString getItemPictureName(int index) const;
    // The item pictures of Wizardry 8: every picture the archives and loose
    // files name, decoded into m_ilItemGlyphsLarge and the picture maps (using
    // up m_setItemPictures); a picture that does not decode gets no image.
    void loadItemPictures();
    void loadMonsterFileNames();
    void loadResourceNames();
    // A name more in the name set of a resource kind (8 to 14, RecordNameSet);
    // other kinds are ignored.
    void addResourceName(int kind, const QString& name);
    // The file name (prefix and base name) of an NPC script written as a loose file.
    void addNpcScriptName(const QString& fileName) { m_setNpcScripts.insert(fileName); }
    // One record more at the end of a database; its index, or -1.
    int growItemTable();
    int growMonsterTable();
    int growLootTable();
    int growFactTable();
    int growMissileTable();
    int growEncounterTables(int recordSize);
    // A record of another size in place of record n; false when it cannot take its place.
    bool replaceEncounterTable(int n, const uint8_t* table);
    bool updateNpcRecord(int n, const uint8_t* record);
    uint8_t* addNpc(int n, const QByteArray& scriptName);
    // "strings\\stringdata.dat" in file order; the name tables take their
    // names from it by string role.
    const QStringList& getW8Strings() const { return m_arrW8Strings; }
    // "databases\\itemdesc.dbs" and "databases\\spelldesc.dbs": one text per
    // item and per spell, in record order.
    const QStringList& getItemDescriptions() const { return m_arrItemDescriptions; }
    const QStringList& getSpellDescriptions() const { return m_arrSpellDescriptions; }
    // Text n of the list of the file (the string table or a description
    // file) becomes text, and the file is marked; nothing for another n.
    void storeW8Text(GameFile file, int n, const QString& text);
    // The list of the file grows by empty texts to count entries, and is marked when it grew.
    void growW8Texts(GameFile file, int count);
    std::set<QString> m_setMonsterFiles;
    std::set<QString> m_setMonsterScripts;
    std::set<QString> m_setItemPictures;
    std::set<QString> m_setItemModels;
    std::set<QString> m_setSpellSounds;
    std::set<QString> m_setMissileSounds;
    std::set<QString> m_setSpellFiles;
    std::set<QString> m_setMissileFiles;
    std::set<QString> m_setNpcScripts;
    // Item pictures: the lower-cased name below "items\\" without ".sti" to
    // its image in m_ilItemGlyphsLarge, and back.
    std::map<QString, int> m_mapPictureIndex;
    std::map<int, QString> m_mapPictureName;

    // Wizardry 8 level files, one location file and one named-point set per
    // level of "databases\levels.dbs"; the points are read at their first use.
    void loadLocations();
    // The location editor's copies of level n's files, each taken when it is
    // marked changed; the locations are marked modified in any case.
    void storeLocation(int n, const LocationFile& location, const NamedPointSet& points);
    // The loot name newName in every treasure that named oldName (ignoring
    // case); a line per changed treasure.
    QString renameTreasures(const QByteArray& oldName, const QByteArray& newName);

    // Wizardry 8 records, found in the database images.
    const uint8_t* getNpcRecord(int n, const uint8_t* previous = nullptr) const;
    const uint8_t* getEncounterTable(int n, const uint8_t* previous = nullptr) const;
    const uint8_t* getSpellTableRecord(int n) const;
    const uint8_t* getMissileRecord(int n) const;
    const uint8_t* getFactRecord(int n) const;
    const LocationFile* getLocation(int n) const;
    // Reads the named points of every level at the first call.
    const NamedPointSet* getNamedPointSet(int n);

private:
    // Files another program changes while they are loaded: each file's stamp
    // as it was read or last written, and whether a save may replace it, which
    // the user is asked when it changed since (No keeps it, and the data stays
    // modified).
    void noteFileStamp(const QString& path, const FileStamp& stamp) { m_fileStamps[path] = stamp; }
    bool mayReplace(const QString& path);
    QHash<QString, FileStamp> m_fileStamps;
    bool m_bFileKept = false; // the last save kept a file so changed

    // Whole-file images. The buffers are at least as large as the program
    // reads records from.
    std::vector<uint8_t> m_pScenarioData;
    int m_nScenarioLength = 0;
    std::vector<uint8_t> m_pNewGameData;
    int m_nNewGameLength = 0;
    QStringList& w8Texts(GameFile file);
    QStringList m_arrW8Strings;
    QStringList m_arrItemDescriptions;
    QStringList m_arrSpellDescriptions;
    std::vector<TextHeader> m_textHeaders;
    std::vector<uint8_t> m_pTextData; // the file, with room to grow
    int m_nTextLength = 0;            // the used length
    HuffmanTree m_huffmanTree;

    // A save clears the flags of what it wrote.
    void clearModified(GameFile file) { m_abModified[size_t(file)] = false; }
    std::array<bool, kGameFileCount> m_abModified{};
    bool m_bModified = false;

    // size bytes at `at` into a level's block of a table. Wizardry VI keeps a
    // level's map block and event block together in the new-game file,
    // Wizardry VII has a table of each in the scenario file.
    const uint8_t* levelRecord(int level, int tableOffset, int blockSize, qint64 at, int size) const;
    // The writable bytes of a loaded image at target; null unless size bytes from there lie in one.
    uint8_t* writableBytes(const uint8_t* target, int size);

    enum class LoadResult { Loaded, ReadFailed, NoMemory, TooLarge };
    // The room of a whole-file image: a file longer than the most its kind
    // holds is refused with a message; the image has at least least bytes,
    // and spare bytes to grow into beyond the file.
    struct ImageRoom {
        int most;
        int least;
        int spare = 0;
    };
    // The whole file, read once, into a zero-filled buffer of its room.
    LoadResult loadImage(const QString& path, const ImageRoom& room, std::vector<uint8_t>& image, int& length);
    // The same with the loaders' log entries for a failure.
    bool loadWholeFile(const QString& path, const ImageRoom& room, std::vector<uint8_t>& image, int& length,
                       const char* noMemoryEntry);
    bool saveImage(const QString& path, const std::vector<uint8_t>& image, int length, const char* fileName);
    bool saveFile(const QString& path, const QByteArray& bytes, const char* fileName);
    QString textDatabaseName() const;
    int textHeaderSize() const;
    // The longest text database the headers can reach.
    int textDatabaseMost() const;
    // The position behind count strings from position on; stops at the used end.
    int skipTextStrings(int position, int count) const;
    // The same, or nothing when a string lies past the used end.
    std::optional<int> textStringsEnd(int position, int count) const;

    // The lists Initialize left to their first use; a loader that runs takes its list off.
    std::bitset<6> m_pendingPictures;
    void picturesLoaded(PictureList list) { m_pendingPictures.reset(size_t(list)); }

    bool loadBaneMessageFont();
    MessageFont m_messageFont;

    // Wizardry 8 archives: steps 1 to 3 of the Wizardry 8 load; false when
    // "\data\data.slf" cannot be read.
    bool openW8Archives();
    // Edition detection found neither scenario file: the archives, then the
    // databases, resource names and level files.
    bool loadW8ScenarioData();
    SlfEntry m_tempEntry;
    SlfEntry m_textEntry;
    // Writes a loose file and reports it; nothing is written without bytes.
    bool writeLooseFile(const QString& name, const std::optional<QByteArray>& bytes, const QString& successLine);
    // The save report's line for a file that no archive holds.
    void reportNoArchive(const QString& shownName);
    // Where a file of an archive name lies on disk, for messages: its loose
    // file, else the name in its archive.
    QString describeArchiveFile(const QString& name);

    // Wizardry 8: the 16 condition icons of the character states.
    void loadConditionIcons();

    // Wizardry 8 string files of a kind (W8StringCodec): whether they were
    // read; the name of a file no archive or loose file holds goes to missing.
    bool loadStrings(const QString& name, QStringList& strings, const W8StringCodec& codec, QStringList& missing);
    bool saveStrings(const QString& name, const QStringList& strings, const W8StringCodec& codec);
    bool m_bItemDescriptionsRead = false;
    bool m_bSpellDescriptionsRead = false;
    bool m_bW8StringsRead = false;
    // Whether a Wizardry 8 file was read: one that was not has nothing to save,
    // and an empty loose file would hide the archive's copy from the game.
    bool isW8FileLoaded(GameFile file) const;

    // Wizardry 8 databases, in the order they are loaded.
    W8Database m_w8Items{kItemsDbs, &g_nItemCount};
    W8Database m_w8SpellTables{kSpellTablesDbs, &g_nSpellCount};
    W8Database m_w8Monsters{kMonstersDbs, &g_nMonsterCount};
    W8Database m_w8Loot{kItemTablesDbs, &g_nLootCount};
    W8Database m_w8Missiles{kMissileTablesDbs, &g_nMissileCount};
    W8Database m_w8Facts{kFactDbs, &g_nFactCount};
    W8Database m_w8Levels{kLevelsDbs, &g_nW8LevelCount};
    W8Database m_w8Npcs{kNpcDbs, &g_nNpcCount};
    W8Database m_w8EncounterTables{kEncounterTablesDbs, &g_nEncounterTableCount};
    std::array<W8Database*, 9> w8Databases();
    W8Database* findW8Database(QLatin1StringView name);
    // Reads a database; its derived record size, 0 when there are no records.
    // A damaged file is reported and leaves the database not loaded; the name
    // of one that is nowhere goes to missing.
    int loadDatabase(W8Database& database, QStringList& missing);
    void loadW8Databases();
    // Tells the user that a file, named as the user finds it on disk, was not loaded.
    void reportDamagedFile(const QString& shownName);
    // Tells the user, in one message, which game files (archive names) were
    // found nowhere and not loaded; nothing when there are none.
    void reportMissingFiles(const QStringList& names);
    // A zero record at the end of a database's records, in Wizardry 8 only; its index, or -1.
    int growDatabase(W8Database& database, int recordSize, size_t end);
    // Where the records of the databases of variable-sized records end.
    size_t encounterTablesEnd();
    size_t npcRecordsEnd();

    // Wizardry 8 level files; the named points are read at their first use.
    void loadNamedPoints();
    std::vector<LocationFile> m_arrLocations;
    std::vector<NamedPointSet> m_arrNamedPoints;
    bool m_bNamedPointsLoaded = false;

    // Whether the file's bytes were read. A file that could not be read holds
    // nothing to write back, and writing it would empty or create the game's file.
    bool m_bNewGameRead = false;
    bool m_bTextRead = false;
    bool m_bTextHeadersRead = false;
};
