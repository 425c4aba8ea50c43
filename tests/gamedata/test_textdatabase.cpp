#include "gamedata/textcodec.h"
#include "gamedata/textdatabase.h"
#include "gamedatatest.h"

#include <QFile>

namespace {

using fixtures::Edition;
using fixtures::Installation;
using fixtures::TextDatabase;

// The plain [count][characters] form of strings.
QByteArray Plain(const QList<QByteArray>& strings)
{
    QByteArray bytes;
    for (const QByteArray& text : strings)
        bytes += char(text.size()) + text;
    return bytes;
}

class TextDatabaseTest : public GameDataTest {
protected:
    // Writes the installation with its text files as the test shaped them.
    CWizardryData& load(Edition edition, const QString& folder = {})
    {
        data.reset(); // its settings are written before the next game starts
        installation = std::make_unique<Installation>(folder.isEmpty() ? gameFolder() : folder, edition);
        return GameDataTest::load(*installation);
    }
    TextDatabase& text() const { return installation->text; }

    std::unique_ptr<Installation> installation;
};

struct EditionCase {
    const char* name;
    Edition edition;
    bool goldNames;
};

class TextRoundTripTest : public TextDatabaseTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(TextRoundTripTest, EveryStringDecodesAndEncodesBackToItsStoredBytes)
{
    const EditionCase& c = GetParam();
    installation = std::make_unique<Installation>(gameFolder(), c.edition);
    installation->write();
    if (c.goldNames) {
        // Wizardry VI under the Gold names keeps its Huffman strings and 6-byte headers.
        for (const char* stem : {"scenario", "newgame", "msg"})
            QFile::rename(path(QString("game/%1.dbs").arg(stem)), path(QString("game/%1.gld").arg(stem)));
    }
    setProfile(gameFolder());
    const CWizardryData& wiz = start();
    ASSERT_TRUE(wiz.m_bInitialized);
    ASSERT_EQ(wiz.m_bGold, c.goldNames || c.edition == Edition::Gold);
    ASSERT_EQ(wiz.getTextLength(), text().database().size());
    ASSERT_EQ(wiz.getTextHeaderCount(), text().groups.size());

    for (size_t g = 0; g < text().groups.size(); ++g) {
        const fixtures::TextGroup& group = text().groups[g];
        EXPECT_EQ(wiz.getTextHeader(int(g)).position(), text().position(int(g)));
        for (int k = 0; k < group.strings.size(); ++k) {
            const std::optional<QByteArray> fetched = wiz.fetchTextBlock(group.firstId + k, kTextFlagOneString);
            ASSERT_TRUE(fetched) << group.firstId + k;
            EXPECT_EQ(*fetched, Plain({group.strings[k]})) << group.firstId + k;
            EXPECT_EQ(EncodeTextRecord(wiz.getHuffmanTree(), fetched->mid(1), wiz.hasPlainText()),
                      text().record(group.strings[k]))
                << group.firstId + k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, TextRoundTripTest,
                         ::testing::Values(EditionCase{"Bane", Edition::Bane, false},
                                           EditionCase{"Dos", Edition::Dos, false},
                                           EditionCase{"Gold", Edition::Gold, false},
                                           EditionCase{"BaneFromGoldNames", Edition::Bane, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TextDatabaseTest, AnIdFetchesItsStringAndTheGroupsThatContinueIt)
{
    const CWizardryData& wiz = load(Edition::Dos);
    const QByteArray fox = "THE QUICK BROWN FOX";
    const struct {
        int id;
        int flags;
        std::optional<QList<QByteArray>> strings;
    } cases[] = {
        {102, 0, QList<QByteArray>{fox, "continues", "the group before"}},
        {102, kTextFlagOwnGroup, QList<QByteArray>{fox}},
        {101, kTextFlagOwnGroup, QList<QByteArray>{"", fox}},
        {100, kTextFlagOneString, QList<QByteArray>{"Hello"}},
        {65536 + 100, kTextFlagOneString, QList<QByteArray>{"Hello"}}, // ids are 16-bit
        {104, 0, QList<QByteArray>{"the group before"}},
        {200, 0, QList<QByteArray>{"A lone string"}}, // 250 does not continue 200
        {201, 0, std::nullopt},
        {99, 0, std::nullopt},
        {250, 0, std::nullopt}, // a count byte of 255 is a group of no strings
        {601, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> fetched = wiz.fetchTextBlock(c.id, c.flags);
        ASSERT_EQ(fetched.has_value(), c.strings.has_value()) << c.id;
        if (c.strings) {
            EXPECT_EQ(*fetched, Plain(*c.strings)) << c.id;
        }
    }

    const struct {
        int id, index, distance;
    } found[] = {{102, 0, 2}, {150, 1, 47}, {300, 4, 0}, {700, 6, 100}, {99, -1, 0}};
    for (const auto& f : found) {
        int distance = -5;
        EXPECT_EQ(wiz.findTextHeader(f.id, distance), f.index) << f.id;
        EXPECT_EQ(distance, f.distance) << f.id;
    }
    EXPECT_EQ(wiz.getTextHeader(7).count, 0);
    EXPECT_EQ(wiz.getTextHeader(-1).firstId, 0);
}

TEST_F(TextDatabaseTest, MissingFilesAreReportedAndStartUpGoesOn)
{
    Installation game(gameFolder(), Edition::Dos);
    game.write();
    QFile::remove(path("game/msg.hdr"));
    QFile::remove(path("game/msg.dbs"));
    QFile::remove(path("game/misc.hdr"));
    setProfile(gameFolder());
    seam.answerMessage(IDOK).answerMessage(IDOK);
    const CWizardryData& wiz = start();
    EXPECT_TRUE(wiz.m_bInitialized);
    const QString tail = "\nMake sure you supplied the correct path to Wizardry installation folder.";
    EXPECT_EQ(seam.messages(), QStringList({"Error while opening file " + gameFolder() +
                                                "/msg.hdr\nTexts and names cannot be "
                                                "retrieved!" +
                                                tail,
                                            "Error while opening file " + gameFolder() +
                                                "/msg.dbs\nMain information cannot be "
                                                "accessed!" +
                                                tail}))
        << "a missing code tree is not reported";
    EXPECT_EQ(wiz.fetchTextBlock(100, 0), std::nullopt);
    EXPECT_EQ(wiz.getHuffmanTree().nodeCount(), 0);
}

TEST_F(TextDatabaseTest, WithoutTheCodeTreeStringsDecodeToZeroBytes)
{
    Installation game(gameFolder(), Edition::Dos);
    game.write();
    QFile::remove(path("game/misc.hdr"));
    setProfile(gameFolder());
    EXPECT_EQ(start().fetchTextBlock(100, kTextFlagOneString), "\x05" + QByteArray(5, '\0'));
}

TEST_F(TextDatabaseTest, BytesBehindTheLastGroupAreNotPartOfTheDatabase)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    installation->write();
    WriteFileBytes(path("game/msg.dbs"), text().database() + "padding");
    setProfile(gameFolder());
    EXPECT_EQ(start().getTextLength(), text().database().size());

    // Without headers nothing tells where the strings end.
    data.reset();
    QFile::remove(path("game/msg.hdr"));
    seam.answerMessage(IDOK);
    EXPECT_EQ(start().getTextLength(), text().database().size() + 7);
}

TEST_F(TextDatabaseTest, AGroupPlacedPastTheDatabaseGivesNothingAndTheOthersTheirStrings)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    installation->write();
    QByteArray headers = text().headers();
    headers[2 + 6 * 2 + 5] = char(200); // group 200 now lies at block 200
    WriteFileBytes(path("game/msg.hdr"), headers);
    setProfile(gameFolder());
    const CWizardryData& wiz = start();
    EXPECT_EQ(wiz.getTextLength(), text().database().size());
    EXPECT_EQ(wiz.fetchTextBlock(300, kTextFlagOwnGroup), Plain(text().groups[4].strings));
    EXPECT_EQ(wiz.fetchTextBlock(200, 0), QByteArray());
}

TEST_F(TextDatabaseTest, ADatabaseOrHeaderFileCutShortIsNotLoaded)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Dos);
    installation->write();
    const int cut = text().position(4) + int(text().record(text().groups[4].strings[0]).size()) + 3;
    WriteFileBytes(path("game/msg.dbs"), text().database().left(cut));
    setProfile(gameFolder());
    seam.answerMessage(IDOK);
    const CWizardryData* wiz = &start();
    EXPECT_EQ(wiz->getTextLength(), 0) << "the last group ends past the file";
    EXPECT_EQ(wiz->getTextHeaderCount(), 0) << "nor its headers, written with it";
    EXPECT_FALSE(wiz->fetchTextBlock(300, 0));

    installation->write();
    WriteFileBytes(path("game/msg.hdr"), text().headers().left(2 + 6 * 3 + 2));
    seam.answerMessage(IDOK);
    wiz = &start();
    EXPECT_EQ(wiz->getTextHeaderCount(), 0) << "no record made up for the three it lacks";
    EXPECT_FALSE(wiz->fetchTextBlock(200, 0));
    EXPECT_EQ(seam.messages(),
              QStringList({"The game file " + path("game/msg.dbs") + " is damaged and was not loaded.",
                           "The game file " + path("game/msg.hdr") + " is damaged and was not loaded."}));
}

// Resizing: the groups behind the resized one move with its end.
class ResizeTest : public TextDatabaseTest {
protected:
    // The group's records replaced by these strings, as the texts editor stores them.
    bool replace(int g, const QList<QByteArray>& strings)
    {
        text().groups[g].strings = strings;
        QByteArray records;
        for (const QByteArray& string : strings)
            records += text().record(string);
        const int id = text().groups[g].firstId;
        if (!data->resizeTextBlock(id, int(records.size())))
            return false;
        StoreTextBlock(id, records);
        return true;
    }
    // Every header and every string as the fixture lays them out.
    void expectLikeTheFixture()
    {
        ASSERT_EQ(data->getTextLength(), text().database().size());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->getTextImage().data()), data->getTextLength()),
                  text().database());
        for (size_t g = 0; g < text().groups.size(); ++g) {
            const TextHeader header = data->getTextHeader(int(g));
            EXPECT_EQ(header.block * 1024 + header.offset, text().position(int(g))) << g;
            EXPECT_LT(header.offset, 1024);
            if (!text().groups[g].strings.isEmpty()) {
                EXPECT_EQ(data->fetchTextBlock(text().groups[g].firstId, kTextFlagOwnGroup),
                          Plain(text().groups[g].strings));
            }
        }
    }
};

TEST_F(ResizeTest, ShrinkingAndGrowingMoveEveryFollowingGroup)
{
    for (const Edition edition : {Edition::Dos, Edition::Gold}) {
        data.reset();
        installation = std::make_unique<Installation>(path(edition == Edition::Gold ? "gold" : "dos"), edition);
        text().groups.push_back({700, QList<QByteArray>(60)});
        GameDataTest::load(*installation);

        ASSERT_TRUE(replace(4, text().groups[4].strings.mid(0, 20) + QList<QByteArray>(20))) << "shrinks";
        expectLikeTheFixture();
        ASSERT_TRUE(replace(0, {QByteArray(100, 'e'), "", QByteArray(120, 's')}));
        expectLikeTheFixture();
        ASSERT_TRUE(replace(7, QList<QByteArray>(60, QByteArray(96, char(0xFF))))) << "past the spare room";
        expectLikeTheFixture();
        ASSERT_TRUE(replace(6, {"The very end"}));
        expectLikeTheFixture();
        EXPECT_TRUE(data->isModified());
        EXPECT_TRUE(data->isModified(GameFile::Text));
    }
}

TEST_F(ResizeTest, AGroupMovedBackAcrossABlockBoundaryLandsInTheBlockBefore)
{
    installation = std::make_unique<Installation>(gameFolder(), Edition::Gold);
    // 42 strings of 122 bytes put the second group at block 5, offset 4.
    text().groups = {{10, QList<QByteArray>(42, QByteArray(121, 'w'))}, {20, {"x"}}};
    CWizardryData& wiz = GameDataTest::load(*installation);
    ASSERT_EQ(wiz.getTextHeader(1).block, 5);
    ASSERT_EQ(wiz.getTextHeader(1).offset, 4);
    ASSERT_TRUE(wiz.resizeTextBlock(10, 42 * 122 - 10));
    EXPECT_EQ(wiz.getTextHeader(1).block, 4);
    EXPECT_EQ(wiz.getTextHeader(1).offset, 1018);
    EXPECT_EQ(wiz.fetchTextBlock(20, 0), Plain({"x"}));
}

TEST_F(ResizeTest, OnlyTheFirstIdOfAGroupCanBeResizedOrStored)
{
    CWizardryData& wiz = load(Edition::Dos);
    const std::vector<uint8_t> before = wiz.getTextImage();
    seam.answerMessage(IDOK).answerMessage(IDOK);
    EXPECT_FALSE(wiz.resizeTextBlock(101, 3));
    EXPECT_FALSE(wiz.resizeTextBlock(99, 3));
    EXPECT_EQ(seam.messages()[0], "Cannot save text block!\n\nDetails:\nAttempt to shift single string detected. The "
                                  "text database is possibly corrupted. Please, contact the author of the program.");
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
    StoreTextBlock(101, "\x01\x00");
    StoreTextBlock(600, QByteArray(500, 'x')); // longer than the database
    EXPECT_EQ(wiz.getTextImage(), before);
    EXPECT_FALSE(wiz.isModified());
    EXPECT_FALSE(wiz.isModified(GameFile::Text));
}

TEST_F(ResizeTest, TheDatabaseMayGrowToItsLimitAndNotOneByteFurther)
{
    const struct {
        Edition edition;
        int limit;
    } cases[] = {{Edition::Dos, 0x40000}, {Edition::Gold, 0x4000000}};
    for (const auto& c : cases) {
        CWizardryData& wiz = load(c.edition, path(c.edition == Edition::Gold ? "gold" : "dos"));
        ASSERT_EQ(wiz.getTextDatabaseLimit(), c.limit);
        const int last = int(text().database().size()) - text().position(6);
        seam.answerMessage(IDOK);
        EXPECT_FALSE(wiz.resizeTextBlock(600, last + c.limit - wiz.getTextLength() + 1));
        EXPECT_TRUE(seam.messages().last().endsWith(
            "The resulting text database is trying to be 1 bytes larger then maximum allowed text database size."));
        EXPECT_FALSE(wiz.isModified());
        ASSERT_TRUE(wiz.resizeTextBlock(600, last + c.limit - wiz.getTextLength()));
        EXPECT_EQ(wiz.getTextLength(), c.limit);
        EXPECT_EQ(wiz.getTextHeader(6).position(), text().position(6)) << "the last group does not move";
    }
}

} // namespace
