#include "platform/registry.h"
#include "sandbox.h"

#include <QFile>
#include <QSettings>

namespace {

class RegistryTest : public SandboxTest {};

const QString kKey = QStringLiteral("SOFTWARE\\*Vellumark* (custom)\\my profile\\");

TEST_F(RegistryTest, ValuesKeepTheirTypesUnderTheKeyPath)
{
    const QString longPath(300, QChar('x'));
    ASSERT_TRUE(registry::WriteString(kKey, "wizpath", longPath));
    ASSERT_TRUE(registry::WriteDword(kKey, "wizlang", 0xFFFFFFFEu));
    ASSERT_TRUE(registry::WriteBinary(kKey + "DialogsData\\WizItemList\\", "Placement", QByteArray(44, '\x01')));

    EXPECT_EQ(registry::ReadString(kKey, "wizpath"), longPath);
    EXPECT_EQ(registry::ReadDword(kKey, "wizlang"), 0xFFFFFFFEu);
    EXPECT_EQ(registry::ReadBinary(kKey + "DialogsData\\WizItemList", "Placement"), QByteArray(44, '\x01'));
    EXPECT_FALSE(registry::ReadString(kKey, "wizfont"));
    EXPECT_FALSE(registry::ReadBinary(kKey, "wizpath")) << "a string is not a binary value";

    // The file is the one other tools and scripts read, keyed as documented.
    QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value("SOFTWARE/*Vellumark* (custom)/my profile/wizpath").toString(), longPath);
}

TEST_F(RegistryTest, AFileThatDoesNotParseIsNeitherReadNorOverwritten)
{
    const QByteArray garbage("[SOFTWARE\n\xff\xfe=\"unterminated\n[");
    WriteFileBytes(path("config/quillmere/registry.ini"), garbage);
    EXPECT_FALSE(registry::IsUsable());
    EXPECT_FALSE(registry::ReadString(kKey, "wizpath"));
    EXPECT_FALSE(registry::WriteString(kKey, "wizpath", "x"));
    EXPECT_EQ(ReadFileBytes(path("config/quillmere/registry.ini")), garbage);
}

TEST_F(RegistryTest, ABatchWritesItsValuesTogetherWhenItEnds)
{
    const QString file = path("config/quillmere/registry.ini");
    {
        const registry::Batch batch;
        {
            const registry::Batch inner;
            ASSERT_TRUE(registry::WriteString(kKey, "wizpath", "/games/bane"));
        }
        ASSERT_TRUE(registry::WriteDword(kKey, "wizlang", 2));
        EXPECT_EQ(registry::ReadString(kKey, "wizpath"), "/games/bane");
        EXPECT_FALSE(QFile::exists(file)) << "nothing reaches the disk before the outermost batch ends";
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("SOFTWARE/*Vellumark* (custom)/my profile/wizpath").toString(), "/games/bane");
    EXPECT_EQ(settings.value("SOFTWARE/*Vellumark* (custom)/my profile/wizlang").toInt(), 2);
}

}  // namespace
