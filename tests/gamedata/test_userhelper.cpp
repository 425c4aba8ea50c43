/*
 * Checks how the user helper reads and writes the files it keeps in a folder, the loot names and,
 * in Wizardry 8 mode, the string role numbers, and which pictures it offers. A test puts bytes in
 * the folder, starts a helper on it and asks its getters. The files are written when a helper is
 * destroyed, so tests end its scope or reset it before reading the disk. The mode in data->m_bW8
 * has to be set before the helper starts.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/stringroles.h"
#include "gamedata/userhelper.h"
#include "gamedatatest.h"

#include "platform/gamefiles.h"
#include "platform/imagelist.h"
#include "platform/syscolors.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>
#include <ranges>

namespace {

// 16-bit little-endian characters, as the user files hold them.
QByteArray Wide(const QString& text)
{
    // Two bytes per UTF-16 unit in the order of the host, so "A" gives 41 00 on a little-endian
    // machine. No terminator is included; callers add kZero.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Built from a count and a character, because a conversion from a literal would stop at its first
// zero and give no bytes.
const QByteArray kZero(2, '\0');

class UserHelperTest : public GameDataTest {
protected:
    UserHelperTest()
    {
        QDir().mkpath(folder());
        bare();
        SetEditionConstants(ConstantSet::W7);
    }
    // The role table is global and some tests change it, so it goes back to its defaults here,
    // even after a failed assertion.
    ~UserHelperTest() override { W8StringRoleTable = kDefaultW8StringRoles; }

    QString folder() const { return path("program/"); }
    void writeFile(const char* name, const QByteArray& bytes)
    {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives "missing", which keeps it apart from an empty one.
    QByteArray readFile(const char* name)
    {
        QFile file(folder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }
    // A helper of the run, initialised on the program folder.
    std::unique_ptr<CUserHelper> startHelper()
    {
        // Held by pointer so that a test can choose the moment of destruction, and with it the
        // moment of writing.
        auto helper = std::make_unique<CUserHelper>();
        helper->Initialize(folder());
        return helper;
    }
};

TEST_F(UserHelperTest, WithoutTheFileLootRecordsHaveNumberedNames)
{
    auto helper = startHelper();
    EXPECT_EQ(helper->getLootName(0), "0th loot entry");
    EXPECT_EQ(helper->getLootName(1), "1th loot entry");
    EXPECT_EQ(helper->getLootName(199), "199th loot entry");
    EXPECT_EQ(helper->getLootName(200), "");
    EXPECT_EQ(helper->getLootName(-1), "");
}

TEST_F(UserHelperTest, NamesAreWrittenAtTheEndAndReadBack)
{
    // U+010A is stored as the bytes 0A 01, so line end translation or an 8-bit encoding on the way
    // would show.
    const QString named = QStringLiteral("Dragon \u010A hoard");
    {
        auto helper = startHelper();
        helper->setLootName(1, named);
        helper->setLootName(200, "past the records");
    }
    // The file has no count: 200 names in record order, each closed by a zero. The name set for
    // 200 must leave no trace.
    QByteArray expected;
    for (int i = 0; i < 200; ++i)
        expected += Wide(i == 1 ? named : QStringLiteral("%1th loot entry").arg(i)) + kZero;
    EXPECT_EQ(readFile("lootnames.usr"), expected);

    auto helper = startHelper();
    EXPECT_EQ(helper->getLootName(1), named);
    EXPECT_EQ(helper->getLootName(2), "2th loot entry");
}

TEST_F(UserHelperTest, AnEndWithTheNamesTheFileHoldsLeavesItUnwritten)
{
    startHelper().reset();
    const QByteArray generated = readFile("lootnames.usr");
    QStringList writes;
    // The hook is used to list the paths written; returning false lets the write go through. It
    // refers to a local list, so it is removed before the test ends.
    SetWriteFaultForTesting([&writes](const QString& path) {
        writes << path;
        return false;
    });
    startHelper().reset();
    const int unchangedWrites = int(writes.size());
    // The temporary helper is destroyed at the end of this statement, so its write falls while the
    // hook is still in place.
    startHelper()->setLootName(3, "Changed");
    SetWriteFaultForTesting({});
    EXPECT_EQ(unchangedWrites, 0);
    EXPECT_EQ(writes.size(), 1);
    // The zero in front ties the match to record 3; without it the tail of "13th loot entry" would
    // be replaced too.
    EXPECT_EQ(readFile("lootnames.usr"),
              QByteArray(generated).replace(kZero + Wide("3th loot entry"), kZero + Wide("Changed")));
}

TEST_F(UserHelperTest, AShortFileNamesOnlyTheRecordsItHolds)
{
    writeFile("lootnames.usr", Wide("Gold") + kZero + Wide("Gems"));
    auto helper = startHelper();
    EXPECT_EQ(helper->getLootName(0), "Gold");
    EXPECT_EQ(helper->getLootName(1), "Gems") << "a last name without its zero";
    EXPECT_EQ(helper->getLootName(2), "2th loot entry");
}

TEST_F(UserHelperTest, OnlyTheBytesOfTheLootRecordsAreRead)
{
    // 114 bytes per record: the last name is cut where they end.
    QByteArray file;
    // A name of 56 characters and its zero fill 114 bytes. The 199 of them take 22686 of the 200 *
    // 114 = 22800 bytes read, which leaves 114 bytes, or 57 characters, for the last name.
    for (int i = 0; i < 199; ++i)
        file += Wide(QString(56, 'a')) + kZero;
    writeFile("lootnames.usr", file + Wide(QString(60, 'b')) + kZero);
    auto helper = startHelper();
    EXPECT_EQ(helper->getLootName(198), QString(56, 'a'));
    EXPECT_EQ(helper->getLootName(199), QString(57, 'b'));
}

TEST_F(UserHelperTest, TheButtonPicturesComeWithTheStartAndTheUserFileOutlivesTheGameData)
{
    auto helper = startHelper();
    ASSERT_EQ(helper->getButtonImageList().size(), 6u);
    for (const QImage& image : helper->getButtonImageList())
        EXPECT_EQ(image.size(), QSize(16, 16));
    helper->setLootName(0, "Kept");
    g_pWizData = nullptr; // the file is the one of the game that was loaded, whatever is left of it
    // The write happens with g_pWizData already null, so whatever it needs must be kept outside
    // the game data.
    helper.reset();
    EXPECT_TRUE(readFile("lootnames.usr").startsWith(Wide("Kept") + kZero));
}

TEST_F(UserHelperTest, TheScriptIconIsDrawnAndTheSpeakerSitsOnTheButtonFace)
{
    auto helper = startHelper();
    const QImage script = helper->getScriptIcon().pixmap(16, 16).toImage();
    ASSERT_EQ(script.size(), QSize(16, 16));
    // The index runs over the 256 pixels row by row: 35 is column 3 of row 2.
    EXPECT_GT(std::ranges::count_if(std::views::iota(0, 256),
                                    [&](int i) { return qAlpha(script.pixel(i % 16, i / 16)) != 0; }),
              64);

    const QImage& speaker = helper->getSpeakerBitmap();
    ASSERT_EQ(speaker.size(), QSize(16, 16));
    const QRgb face = GetSysColor(COLOR_BTNFACE).rgb();
    EXPECT_EQ(speaker.pixel(0, 0), face) << "the magenta corner";
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_NE(speaker.pixel(x, y), kMaskMagenta);
            drawn += speaker.pixel(x, y) != face;
        }
    EXPECT_GT(drawn, 32);
    EXPECT_TRUE(helper->getW8ScriptImageList().empty()) << "Wizardry 8 only";
}

TEST_F(UserHelperTest, TheScriptImagesOfWizardry8HoldAnIconForEveryCommandType)
{
    data->m_bW8 = true;
    auto helper = startHelper();
    const std::vector<QImage>& images = helper->getW8ScriptImageList();
    constexpr int kLastCommandType = 29;
    // Types 0 to 29 are 30 images, and with the 13 others the list holds 43.
    ASSERT_EQ(images.size(), std::size_t(13 + kLastCommandType + 1));
    for (std::size_t n = 0; n < images.size(); ++n) {
        ASSERT_EQ(images[n].size(), QSize(16, 16));
        int opaque = 0;
        for (int i = 0; i < 256; ++i)
            opaque += qAlpha(images[n].pixel(i % 16, i / 16)) != 0;
        EXPECT_GT(opaque, 24) << "image " << n << " is drawn";
        EXPECT_LT(opaque, 256) << "image " << n << " is masked";
    }
    EXPECT_NE(images[5], images[20]) << "sounds and facts";
}

TEST_F(UserHelperTest, AStartThatEndedEarlyWritesNoUserFile)
{
    {
        // Initialize is not called, so the destructor has nothing it may write, in either mode.
        CUserHelper helper;
    }
    EXPECT_EQ(readFile("lootnames.usr"), "missing");

    data->m_bW8 = true;
    {
        CUserHelper helper;
    }
    EXPECT_EQ(readFile("w8stringroles.usr"), "missing");
}

TEST_F(UserHelperTest, StringRolesTakeTheNumbersOfTheFileInRoleOrder)
{
    data->m_bW8 = true;
    // An entry is a name, a tab and a number between "=$" and "$", with nothing between entries.
    // Roles past the last entry keep their default numbers.
    writeFile("w8stringroles.usr", Wide("Resistances\t=$100$Attributes\t=$7x$"));
    {
        auto helper = startHelper();
        EXPECT_EQ(W8StringRoleTable[0].first, 100);
        EXPECT_EQ(W8StringRoleTable[1].first, 7) << "the number ends at the first other character";
        for (int role = 2; role < kW8StringRoleCount; ++role)
            EXPECT_EQ(W8StringRoleTable[std::size_t(role)].first, kDefaultW8StringRoles[std::size_t(role)].first);
        // Changed in the table itself while the helper lives, as its end writes what the table
        // holds by then.
        W8StringRoleTable[kRoleRaces].first = 5000;
    }
    std::array<W8StringRole, kW8StringRoleCount> written = kDefaultW8StringRoles;
    written[0].first = 100;
    written[1].first = 7;
    written[kRoleRaces].first = 5000;
    QString expected;
    for (const W8StringRole& role : written)
        expected += QStringLiteral("%1\t=$%2$").arg(QLatin1StringView(role.name)).arg(role.first);
    EXPECT_EQ(readFile("w8stringroles.usr"), Wide(expected));
}

// Files an older version kept beside the program, which is read-only once
// installed: read while the user's folder has none, then never written.
TEST_F(UserHelperTest, OldFilesBesideTheProgramAreReadUntilTheUserFolderHasItsOwn)
{
    const QString user = path("config/quillmere/");
    writeFile("lootnames.usr", Wide("Gold") + kZero + Wide("Gems") + kZero);
    data->m_bW8 = true;
    writeFile("w8stringroles.usr", Wide("Resistances\t=$100$"));
    {
        CUserHelper helper;
        helper.Initialize(user, folder());
        EXPECT_EQ(W8StringRoleTable[0].first, 100);
    }
    // The number read from the old folder reaches the user's folder although nothing was changed
    // in between.
    EXPECT_TRUE(ReadFileBytes(user + "w8stringroles.usr").contains(Wide("=$100$")));
    EXPECT_EQ(readFile("w8stringroles.usr"), Wide("Resistances\t=$100$"));
    data->m_bW8 = false;
    {
        CUserHelper helper;
        helper.Initialize(user, folder());
        EXPECT_EQ(helper.getLootName(1), "Gems");
        helper.setLootName(1, "Kept");
    }
    EXPECT_EQ(readFile("lootnames.usr"), Wide("Gold") + kZero + Wide("Gems") + kZero) << "the old file is left";
    EXPECT_TRUE(ReadFileBytes(user + "lootnames.usr").startsWith(Wide("Gold") + kZero + Wide("Kept") + kZero));

    // The old file now differs from the user's copy, so the names below show which of the two was
    // read.
    writeFile("lootnames.usr", Wide("Other") + kZero);
    CUserHelper helper;
    helper.Initialize(user, folder());
    EXPECT_EQ(helper.getLootName(0), "Gold") << "the user's own file wins from now on";
    EXPECT_EQ(helper.getLootName(1), "Kept");
}

} // namespace
