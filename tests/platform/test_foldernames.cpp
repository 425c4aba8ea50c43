/*
 * Tests how FolderNames finds a name among those read from a folder by list and those put in later
 * by add. Named builds such an object from a real temporary folder, and the tests then ask find
 * for various spellings. An exact spelling wins, otherwise a name differing only in case is given,
 * and an empty string means no match.
 */
#include "platform/foldernames.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kKelvin = QStringLiteral("\u212Aey.dat"); // the Kelvin sign folds to "k"

// A folder of empty files of the listed names, listed, then the written ones added in order.
FolderNames Named(const QStringList& listed, const QStringList& written = {})
{
    // Deleted with its files when this function returns, so find has to answer from the names held
    // in the object.
    const QTemporaryDir folder;
    for (const QString& name : listed)
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    FolderNames names;
    EXPECT_TRUE(names.list(folder.path()));
    // No file is made for these; add alone makes them known.
    for (const QString& name : written)
        names.add(name);
    return names;
}

TEST(FolderNamesTest, ANameIsFoundAsWrittenElseAsTheFirstThatDiffersOnlyInCase)
{
    struct Case {
        QStringList listed;
        QStringList written;
        QString name;
        QString found;
    };
    // With Data listed and DATA written, dATA matches neither exactly and gives Data, the earlier
    // one. Two listed names that differ only in case are asked for just by their exact spelling,
    // since the order of a listing is not settled here. Accents count, so Arger does not find
    // Ärger.
    const Case cases[] = {
        {{"SCENARIO.DBS", "MSG.HDR"}, {}, "scenario.dbs", "SCENARIO.DBS"},
        {{"SCENARIO.DBS", "MSG.HDR"}, {}, "MSG.HDR", "MSG.HDR"},
        {{"SCENARIO.DBS", "MSG.HDR"}, {}, "msg.dbs", ""},
        {{"SCENARIO.DBS"}, {}, "SCENARIO.DB", ""},
        {{"Data", "DATA"}, {}, "DATA", "DATA"},
        {{"Data", "DATA"}, {}, "Data", "Data"},
        {{}, {"Data", "DATA"}, "data", "Data"},
        {{"Data"}, {"DATA"}, "dATA", "Data"},
        {{"Ärger.TXT"}, {}, "ÄRGER.txt", "Ärger.TXT"},
        {{"Ärger.TXT", "ärger.txt"}, {}, "ärger.txt", "ärger.txt"},
        {{"Ärger.TXT"}, {}, "Arger.txt", ""},
        {{kKelvin}, {"KEY.DAT"}, "key.dat", kKelvin},
        {{"KEY.DAT"}, {kKelvin}, "key.dat", "KEY.DAT"},
        {{"KEY.DAT"}, {kKelvin}, kKelvin, kKelvin},
        {{"key.dat"}, {}, "\u212AEY.DAT", "key.dat"},
        {{"SWORD.STI"}, {"sword.sti"}, "Sword.sti", "SWORD.STI"},
        {{"SWORD.STI"}, {"sword.sti"}, "sword.sti", "sword.sti"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.listed.join(' ') + " + " + c.written.join(' ') + " finding " + c.name).toStdString());
        EXPECT_EQ(Named(c.listed, c.written).find(c.name), c.found);
    }
}

TEST(FolderNamesTest, NamesThatDifferOnlyInCaseFindTheSameOneWhateverTheSpelling)
{
    const FolderNames names = Named({"Data", "DATA", "data.slf", kKelvin, "KEY.DAT"});
    const QString data = names.find("data");
    // Either may win, but every other spelling must then give the same one.
    EXPECT_TRUE(data == "Data" || data == "DATA") << data.toStdString();
    EXPECT_EQ(names.find("dAtA"), data);
    const QString key = names.find("Key.Dat");
    EXPECT_TRUE(key == kKelvin || key == "KEY.DAT") << key.toStdString();
    EXPECT_EQ(names.find("\u212AEY.DAT"), key);
}

TEST(FolderNamesTest, AFolderOfThousandsFindsEveryNameAndThoseWrittenSince)
{
    QStringList listed;
    for (int n = 0; n < 3000; ++n)
        listed << QStringLiteral("FILE%1.DAT").arg(n);
    QStringList written;
    for (int n = 0; n < 3000; ++n)
        written << QStringLiteral("new%1.dat").arg(n);
    const FolderNames names = Named(listed, written);
    for (int n = 0; n < 3000; n += 7) {
        ASSERT_EQ(names.find(QStringLiteral("file%1.dat").arg(n)), QStringLiteral("FILE%1.DAT").arg(n));
        ASSERT_EQ(names.find(QStringLiteral("NEW%1.DAT").arg(n)), QStringLiteral("new%1.dat").arg(n));
    }
    // One past the last number listed, 2999.
    EXPECT_EQ(names.find("file3000.dat"), "");
}

TEST(FolderNamesTest, AFolderThatCannotBeReadListsNothing)
{
    FolderNames names;
    EXPECT_FALSE(names.list(QTemporaryDir().path() + "/missing"));
}

} // namespace
