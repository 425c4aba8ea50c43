// The user files of the program's folder: the input is a flag byte (bit 0:
// Wizardry 8, bit 1: Wizardry VI) and the file, "w8stringroles.usr" or
// "lootnames.usr". What is read is written back at the end of the run, with
// one loot name changed, and must read the same again.
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/stringroles.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"

#include <algorithm>

namespace {

// Two bytes per UTF-16 unit in the machine's byte order, with no terminator; the caller adds one
// where needed.
QByteArray Utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Runs from -1 through g_nLootCount inclusive, so the lookup is also asked for an index on either
// side of the range.
QStringList LootNames(const CUserHelper& users)
{
    QStringList names;
    for (int n = -1; n <= g_nLootCount; ++n)
        names << users.getLootName(n);
    return names;
}

// Compares only the first values; a difference in names goes unnoticed.
bool SameRoles(const std::array<W8StringRole, kW8StringRoleCount>& a,
               const std::array<W8StringRole, kW8StringRoleCount>& b)
{
    return std::ranges::equal(a, b, [](const W8StringRole& x, const W8StringRole& y) { return x.first == y.first; });
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    QByteArray roles;
    // Each number is moved 7 from its default, so a loaded table differs from the built-in one:
    // 100 becomes "=$107$" after the name and a tab.
    for (const W8StringRole& role : kDefaultW8StringRoles)
        roles += Utf16(QString::fromLatin1(role.name) + "\t=$" + QString::number(role.first + 7) + '$');
    QByteArray loot;
    for (const QString& name : {QStringLiteral("Chest"), QStringLiteral("Große Truhe"), QString(), QStringLiteral("Ĉ")})
        loot += Utf16(name) + QByteArray(2, '\0');
    // The last seed ends in "cut" without the two zero bytes, a name broken off by the file's end.
    return {MakeSeed("w8stringroles.usr", '\1' + roles), MakeSeed("lootnames.usr", '\0' + loot),
            MakeSeed("bane-lootnames.usr", '\2' + loot + Utf16("cut"))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    if (size == 0)
        return 0;
    const bool w8 = data[0] & 1;
    const QString folder = fuzz::FreshGameFolder() + '/';
    fuzz::WriteGameFile(folder, w8 ? "w8stringroles.usr" : "lootnames.usr", fuzz::Bytes(data + 1, size - 1));

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_bW8 = w8;
    // Bit 0 wins: flag byte 3 selects W8, not Bane.
    SetEditionConstants(w8 ? ConstantSet::W8 : data[0] & 2 ? ConstantSet::Bane : ConstantSet::W7);
    // The table is global and would otherwise carry the previous input's roles into this run.
    W8StringRoleTable = kDefaultW8StringRoles;
    QStringList names;
    std::array<W8StringRole, kW8StringRoleCount> roles{};
    {
        // The block destroys this helper before the second one reads the folder.
        CUserHelper users;
        users.Initialize(folder);
        users.setLootName(1, QStringLiteral("Ĉhanged"));
        names = LootNames(users);
        roles = W8StringRoleTable;
    }
    // Back to the defaults, so that matching roles must come from the file and not from memory.
    W8StringRoleTable = kDefaultW8StringRoles;
    CUserHelper again;
    again.Initialize(folder);
    fuzz::Check(LootNames(again) == names && SameRoles(W8StringRoleTable, roles));
    g_pWizData = nullptr;
    return 0;
}
