// Wizardry 8 NPC records: their texts, and the NPCs found by kind and by script name.
#include "npcrecord.h"
#include "codepage.h"
#include "editionconstants.h"
#include "globals.h"
#include "littleendian.h"
#include "recordtext.h"
#include "wizardrydata.h"

#include <cstring>

namespace {

// The first NPC, in index order, that the test accepts; null when none does.
template <class Test> const uint8_t* FindNpc(Test accepts)
{
    CWizardryData* data = GetWizData();
    const uint8_t* npc = nullptr;
    for (int i = 0; data && i < g_nNpcCount; ++i) {
        npc = data->getNpcRecord(i, npc);
        if (npc && accepts(npc))
            return npc;
    }
    return nullptr;
}

} // namespace

QString GetNpcName(const uint8_t* npc)
{
    return ReadText(npc, NpcLayout::name);
}

QByteArray GetNpcScriptName(const uint8_t* npc)
{
    const char* text = reinterpret_cast<const char*>(npc + NpcLayout::scriptName.offset);
    return QByteArray(text, qsizetype(qstrnlen(text, NpcLayout::scriptName.length)));
}

QString GetNpcLabel(const uint8_t* npc)
{
    return FormatIdLabel(ReadField(npc, NpcLayout::npcId), GetNpcName(npc));
}

bool IsW8NpcTrader(const uint8_t* npc)
{
    return ReadField(npc, NpcLayout::tradesItems) != 0;
}

bool IsW8NpcRecruitable(const uint8_t* npc)
{
    return ReadField(npc, NpcLayout::recruitable) != 0;
}

const uint8_t* FindFirstRpc()
{
    return FindNpc(IsW8NpcRecruitable);
}

const uint8_t* FindNpcByScriptName(const QString& name, bool skipFirst)
{
    // The terminator takes part in the comparison, so a longer stored name never matches.
    const QByteArray wanted = StringToAnsi(skipFirst ? name.mid(4) : name) + '\0';
    if (wanted.size() > NpcLayout::scriptName.length)
        return nullptr;
    return FindNpc([&wanted](const uint8_t* npc) {
        return std::memcmp(npc + NpcLayout::scriptName.offset, wanted.constData(), size_t(wanted.size())) == 0;
    });
}
