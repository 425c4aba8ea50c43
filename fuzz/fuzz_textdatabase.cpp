// The text database with its code tree: the input is a flag byte (bit 0:
// Gold names, bit 1: German, bit 2: Wizardry VI), the 16-bit lengths of
// "misc.hdr" and "msg.hdr", then those two files and the database. Every group
// is fetched, decoded, shown and encoded again, and every string that the tree
// can code must decode to itself; the name tables are built from the groups.
// Last the first group is rewritten as the texts editor does and both files
// are saved: the headers must read back as they were in memory, and the
// database must be on disk as it is in memory; a pair refused as damaged
// must be left as it was.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/textcodec.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/gamefiles.h"
#include "textdb.h"

namespace {

// The plain record of a string the code tree can code in full decodes to it
// again, when the record's length fits its first byte. A damaged tree's codes
// can make a longer one, which no store keeps: the texts editor cuts a string
// whose record passes the longest at its blanks.
void CheckCodes(const HuffmanTree& tree, const QByteArray& string)
{
    for (const char c : string) {
        int length = 0;
        tree.getHuffmanCode(uint8_t(c), length);
        if (length == 0)
            return;
    }
    const QByteArray record = EncodeTextRecord(tree, string, false);
    if (record.size() <= 256)
        fuzz::Check(DecodeTextBlock(tree, record) == char(string.size()) + string);
}

void WalkGroups(CWizardryData& wiz)
{
    const int groups = int(wiz.getTextHeaderCount());
    for (int g = 0; g < groups && g < 64; ++g) {
        const TextHeader header = wiz.getTextHeader(g);
        wiz.getTextBlockDisplay(header.firstId, g & 0x7F);
        QStringList strings;
        wiz.getTextBlockStrings(strings, header.firstId, g & 1, g & 2);
        const std::optional<QByteArray> block = wiz.fetchTextBlock(header.firstId, kTextFlagOwnGroup);
        if (!block)
            continue;
        QByteArray text;
        for (qsizetype at = 0; at < block->size(); at += uint8_t(block->at(at)) + 1) {
            const QByteArray string = block->mid(at + 1, uint8_t(block->at(at)));
            if (!wiz.hasPlainText())
                CheckCodes(wiz.getHuffmanTree(), string);
            text += (at ? "{#}" : "") + string;
        }
        EncodeTextBlock(text, header.count);
    }
}

// The texts editor's apply: the first group's strings, one of them longer, stored in place of the old ones.
void RewriteFirstGroup(CWizardryData& wiz)
{
    const TextHeader header = wiz.getTextHeader(0);
    const std::optional<QByteArray> block = wiz.fetchTextBlock(header.firstId, kTextFlagOwnGroup);
    if (!block || header.count == 0)
        return;
    QByteArray text = "AB";
    for (qsizetype at = 0; at < block->size(); at += uint8_t(block->at(at)) + 1)
        text += "{#}" + block->mid(at + 1, uint8_t(block->at(at)));
    const std::optional<QByteArray> records = EncodeTextBlock(text, header.count);
    if (records && wiz.resizeTextBlock(header.firstId, int(records->size())))
        StoreTextBlock(header.firstId, *records);
}

// A file the data holds reads back as it is in memory; one it refused as
// damaged is left on disk as it was written.
void CheckSaved(CWizardryData& wiz, const QString& folder, const QString& databaseName, const QByteArray& headers,
                const QByteArray& database)
{
    CWizardryData again;
    g_pWizData = &again;
    again.m_strWizPath = folder;
    again.m_bGold = wiz.m_bGold;
    again.m_bBane = wiz.m_bBane;
    // Inputs are far shorter than this.
    constexpr qint64 kLongest = 1 << 20;
    if (wiz.getTextHeaderCount() > 0 || ReadWholeFile(folder + "/msg.hdr", kLongest) != headers) {
        again.loadMsgHeadersData();
        fuzz::Check(again.getTextHeaderCount() == wiz.getTextHeaderCount());
        for (int n = 0; n < wiz.getTextHeaderCount(); ++n) {
            const TextHeader a = wiz.getTextHeader(n);
            const TextHeader b = again.getTextHeader(n);
            fuzz::Check(a.firstId == b.firstId && a.offset == b.offset && a.count == b.count && a.block == b.block);
        }
    }
    const std::optional<QByteArray> saved = ReadWholeFile(folder + "/" + databaseName, wiz.getTextLength());
    const bool held =
        saved && saved->size() == wiz.getTextLength() &&
        std::equal(saved->begin(), saved->end(), reinterpret_cast<const char*>(wiz.getTextImage().data()));
    fuzz::Check(held || (wiz.getTextLength() == 0 && ReadWholeFile(folder + "/" + databaseName, kLongest) == database));
    g_pWizData = &wiz;
}

QByteArray DatabaseSeed(int flags, bool gold)
{
    const fixtures::TextDatabase text(gold);
    const QByteArray tree = text.tree();
    const QByteArray headers = text.headers();
    QByteArray seed(1, char(flags));
    for (const qsizetype length : {tree.size(), headers.size()})
        seed += char(length & 0xFF) + QByteArray(1, char(length >> 8));
    return seed + tree + headers + text.database();
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    return {MakeSeed("huffman", DatabaseSeed(0, false)), MakeSeed("gold", DatabaseSeed(1, true)),
            MakeSeed("bane-german", DatabaseSeed(6, false))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.size() < 5)
        return 0;
    const int flags = uint8_t(input[0]);
    const QByteArray tree = input.mid(5, fuzz::U16At(input, 1));
    const QByteArray headers = input.mid(5 + tree.size(), fuzz::U16At(input, 3));
    const QByteArray database = input.mid(5 + tree.size() + headers.size());

    const bool gold = flags & 1;
    const bool bane = flags & 4;
    const QString databaseName = gold ? "msg.gld" : "msg.dbs";
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, "misc.hdr", tree);
    const QByteArray headerFile = fuzz::WithTextHeaderCountNearItsRecords(headers, gold && !bane ? 7 : 6);
    fuzz::WriteGameFile(folder, "msg.hdr", headerFile);
    fuzz::WriteGameFile(folder, databaseName, database);

    CWizardryData wiz;
    g_pWizData = &wiz;
    CTextHelper texts;
    g_pTextHelper = &texts;
    wiz.m_strWizPath = folder;
    wiz.m_bGold = gold;
    wiz.m_bBane = bane;
    wiz.m_nLanguage = flags & 2 ? 1 : 0;
    wiz.loadMsgHeadersData();
    wiz.loadMsgDBData();
    wiz.loadMiscInfo();
    DecodeTextBlock(wiz.getHuffmanTree(), database);
    WalkGroups(wiz);
    texts.LoadStringArrays();
    RewriteFirstGroup(wiz);
    if (wiz.saveMsgDBData() && wiz.saveMsgHeadersData())
        CheckSaved(wiz, folder, databaseName, headerFile, database);
    g_pTextHelper = nullptr;
    g_pWizData = nullptr;
    return 0;
}
