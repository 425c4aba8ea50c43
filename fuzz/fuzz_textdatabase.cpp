// The text database with its code tree: the input is a flag byte (bit 0:
// Gold, bit 1: German), the 16-bit lengths of "misc.hdr" and "msg.hdr", then
// those two files and the database. Every group is fetched and decoded, and
// its strings are encoded again; the display text is taken under varying flags.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/textcodec.h"
#include "gamedata/wizardrydata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Prepare();
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.size() < 5)
        return 0;
    const int flags = uint8_t(input[0]);
    const int treeLength = uint8_t(input[1]) | uint8_t(input[2]) << 8;
    const int headersLength = uint8_t(input[3]) | uint8_t(input[4]) << 8;
    const QByteArray tree = input.mid(5, treeLength);
    const QByteArray headers = input.mid(5 + tree.size(), headersLength);
    const QByteArray database = input.mid(5 + tree.size() + headers.size());

    const bool gold = flags & 1;
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, "misc.hdr", tree);
    fuzz::WriteGameFile(folder, "msg.hdr", headers);
    fuzz::WriteGameFile(folder, gold ? "msg.gld" : "msg.dbs", database);

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    wiz.m_bGold = gold;
    wiz.m_nLanguage = flags & 2 ? 1 : 0;
    wiz.loadMsgHeadersData();
    wiz.loadMsgDBData();
    wiz.loadMiscInfo();
    DecodeTextBlock(wiz.m_huffmanTree, database);
    const int groups = int(wiz.m_textHeaders.size());
    for (int g = 0; g < groups && g < 64; ++g) {
        const TextHeader header = wiz.getTextHeader(g);
        wiz.getTextBlockDisplay(header.firstId, g & 0x7F);
        const std::optional<QByteArray> block = wiz.fetchTextBlock(header.firstId, kTextFlagOwnGroup);
        if (!block)
            continue;
        QByteArray text;
        for (qsizetype at = 0; at < block->size(); at += uint8_t(block->at(at)) + 1) {
            const QByteArray string = block->mid(at + 1, uint8_t(block->at(at)));
            EncodeTextRecord(wiz.m_huffmanTree, string, gold);
            text += (at ? "{#}" : "") + string;
        }
        EncodeTextBlock(text, header.count);
    }
    g_pWizData = nullptr;
    return 0;
}
