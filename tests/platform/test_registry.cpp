/*
 * Tests the registry functions, which keep their values in an ini file under the sandbox's config
 * folder. Values are written and read back through the functions, then the file is opened with
 * QSettings or compared byte for byte to see what reached the disk. The tests settle that types
 * are kept, that a file that does not parse is left alone, that a batch delays writing to its end,
 * and that equal values cause no write.
 */
#include "platform/registry.h"
#include "sandbox.h"

#include <QFile>
#include <QSettings>
#include <functional>

namespace {

class RegistryTest : public SandboxTest {};

const QString kKey = QStringLiteral("SOFTWARE\\*Vellumark* (custom)\\my profile\\");

TEST_F(RegistryTest, ValuesKeepTheirTypesUnderTheKeyPath)
{
    const QString longPath(300, QChar('x'));
    ASSERT_TRUE(registry::WriteString(kKey, "wizpath", longPath));
    // Above the range of a signed int, so the value must come back unsigned.
    ASSERT_TRUE(registry::WriteDword(kKey, "wizlang", 0xFFFFFFFEu));
    ASSERT_TRUE(registry::WriteBinary(kKey + "DialogsData\\WizItemList\\", "Placement", QByteArray(44, '\x01')));

    EXPECT_EQ(registry::ReadString(kKey, "wizpath"), longPath);
    EXPECT_EQ(registry::ReadDword(kKey, "wizlang"), 0xFFFFFFFEu);
    // Read without the trailing backslash used when writing; both forms name the same key.
    EXPECT_EQ(registry::ReadBinary(kKey + "DialogsData\\WizItemList", "Placement"), QByteArray(44, '\x01'));
    EXPECT_FALSE(registry::ReadString(kKey, "wizfont"));
    EXPECT_FALSE(registry::ReadBinary(kKey, "wizpath")) << "a string is not a binary value";

    // The file is the one other tools and scripts read, keyed as documented.
    QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
    // Backslashes of the key path are slashes in the file's keys.
    EXPECT_EQ(file.value("SOFTWARE/*Vellumark* (custom)/my profile/wizpath").toString(), longPath);
}

TEST_F(RegistryTest, AFileThatDoesNotParseIsNeitherReadNorOverwritten)
{
    const QByteArray garbage("[SOFTWARE\n\xff\xfe=\"unterminated\n[");
    WriteFileBytes(path("config/quillmere/registry.ini"), garbage);
    EXPECT_FALSE(registry::IsUsable());
    EXPECT_FALSE(registry::ReadString(kKey, "wizpath"));
    // Refused, because writing would replace contents that could not be read.
    EXPECT_FALSE(registry::WriteString(kKey, "wizpath", "x"));
    EXPECT_EQ(ReadFileBytes(path("config/quillmere/registry.ini")), garbage);
}

TEST_F(RegistryTest, ABatchWritesItsValuesTogetherWhenItEnds)
{
    const QString file = path("config/quillmere/registry.ini");
    {
        const registry::Batch batch;
        {
            // The inner batch ends first and must not write; its value can still be read below,
            // before the file exists.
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

TEST_F(RegistryTest, AValueTheFileHoldsAlreadyLeavesTheFileUntouched)
{
    const QString file = path("config/quillmere/registry.ini");
    const QByteArray placement(44, '\x01');
    ASSERT_TRUE(registry::WriteString(kKey, "wizpath", "/games/bane"));
    ASSERT_TRUE(registry::WriteDword(kKey, "wizlang", 2));
    ASSERT_TRUE(registry::WriteBinary(kKey, "Placement", placement));
    // A line the program never writes shows whether the file was written again.
    const QByteArray edited = ReadFileBytes(file) + "; kept\n";
    WriteFileBytes(file, edited);

    {
        const registry::Batch batch;
        EXPECT_TRUE(registry::WriteString(kKey, "wizpath", "/games/bane"));
        EXPECT_TRUE(registry::WriteDword(kKey, "wizlang", 2));
        EXPECT_TRUE(registry::WriteBinary(kKey, "Placement", placement));
        EXPECT_TRUE(registry::WriteString(kKey, "wizlang", "2")) << "the file holds a number as its digits";
    }
    EXPECT_EQ(ReadFileBytes(file), edited);

    // Each entry changes one value and runs outside a batch, so the write reaches the disk at
    // once.
    const std::pair<const char*, std::function<bool()>> changes[] = {
        {"wizpath", [] { return registry::WriteString(kKey, "wizpath", "/games/cods"); }},
        {"wizlang", [] { return registry::WriteDword(kKey, "wizlang", 1); }},
        {"Placement", [] { return registry::WriteBinary(kKey, "Placement", QByteArray(44, '\x02')); }},
    };
    for (const auto& [name, write] : changes) {
        // Each turn starts from the marked file again, since the write before it dropped the mark.
        WriteFileBytes(file, edited);
        ASSERT_TRUE(write()) << name;
        EXPECT_FALSE(ReadFileBytes(file).endsWith("; kept\n")) << name << " changed, so the file is written";
    }
}

} // namespace
