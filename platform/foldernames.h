#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The names of one folder's entries, found as they are written or else as the
// first entry listed whose name equals it but for case. ASCII names, nearly
// all of a game's, are kept as the system lists them, in one buffer, and
// hashed on their folded bytes: a folder of thousands of files costs little
// more than reading its listing. Other names are case-folded as Unicode.
class FolderNames {
public:
    // Reads the names of the folder's entries but "." and ".."; false when
    // the folder cannot be read.
    bool list(const QString& folder);
    // An entry written since the listing; a name already there changes nothing.
    void add(const QString& name);
    // The name itself when an entry has it; else the first entry listed that
    // has it but for case; else an empty string.
    QString find(const QString& name) const;

private:
    struct AsciiName {
        uint32_t at;   // in m_bytes
        uint32_t hash; // of the folded bytes
        int32_t next;  // the next name listed of the same folding, -1 for none
        uint16_t length;
    };
    struct OtherName {
        QString name;
        int32_t asciiBefore; // the ASCII names listed before it
    };

    void addNative(const char* name);
    void addAscii(const char* name, std::size_t length);
    void addOther(const QString& name);
    // Hashes every name anew, in slots enough for twice as many.
    void index();
    void place(int32_t index);
    // The first ASCII name listed that equals the ASCII bytes but for case; -1 for none.
    int32_t firstFolding(const char* name, std::size_t length) const;
    bool isName(int32_t index, const char* name, std::size_t length) const;
    // The first name listed of a folding among both kinds; empty for none.
    QString firstListed(int32_t ascii, const QString& folded) const;

    std::string m_bytes;
    std::vector<AsciiName> m_ascii;
    // Open addressing on the hash: the first name of each folding, -1 for an empty slot.
    std::vector<int32_t> m_slots;
    QSet<QString> m_others;
    QHash<QString, OtherName> m_othersByFolding; // the first listed of each folding
};

// A name case-folded; ASCII names without the Unicode tables.
QString Folded(const QString& name);
