// The text headers "msg.hdr" over a fixed database: the input is a flag byte
// (bit 0: Gold) and the header file. Every group is fetched, resized and
// stored, so that headers out of order or past the database are walked.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "textdb.h"

namespace {

// Strings of every length up to 40 with a filler, 4 kB in all.
QByteArray FixedDatabase()
{
    QByteArray database;
    for (int i = 0; database.size() < 4096; ++i) {
        const int length = i % 41;
        database += char(length);
        for (int k = 0; k < length; ++k)
            database += char('a' + (i + k) % 26);
    }
    return database;
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    for (const bool gold : {false, true})
        seeds.push_back(MakeSeed(gold ? "gold" : "huffman", char(gold) + fixtures::TextDatabase(gold).headers()));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    const bool gold = !input.isEmpty() && (input[0] & 1);
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, "msg.hdr", fuzz::WithTextHeaderCountNearItsRecords(input.mid(1), gold ? 7 : 6));
    fuzz::WriteGameFile(folder, gold ? "msg.gld" : "msg.dbs", FixedDatabase());

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    wiz.m_bGold = gold;
    wiz.loadMsgHeadersData();
    wiz.loadMsgDBData();
    const int groups = int(wiz.getTextHeaderCount());
    for (int g = 0; g < groups && g < 64; ++g) {
        const TextHeader header = wiz.getTextHeader(g);
        for (const int flags : {0, kTextFlagOwnGroup, kTextFlagOneString})
            for (const int id : {header.firstId, header.firstId + header.count - 1, header.firstId + header.count})
                wiz.fetchTextBlock(id, flags);
        // Each resize renumbers every later group: a few are enough.
        if (g < 4 && wiz.resizeTextBlock(header.firstId, g * 37 % 300))
            StoreTextBlock(header.firstId, QByteArray(g * 37 % 300, char(g)));
    }
    g_pWizData = nullptr;
    return 0;
}
