/*
 * Launches the program on a demo installation of each edition and checks what a user would first
 * see. The parameterised test writes the installation, sets the profile, and only then launches,
 * drawing the window and, on Wizardry 8, the record pickers, while a WarningLog collects what Qt
 * complains of. After the log's scope ends, it walks the record counts and asks for each name. A
 * second test reads the pixels of the Wizardry VI message font.
 */
#include "apptest.h"
#include "demo.h"

#include "gamedata/editionconstants.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "ui/launchers.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace {

using fixtures::DemoEdition;

// What Qt warns of while it lives; the environment's own notes aside.
class WarningLog {
public:
    // The list is published before the handler is installed, so a message that arrives at once
    // already has a place to go.
    WarningLog()
    {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(Record);
    }
    // Puts the former handler back before clearing the pointer, so Record is never left with a
    // list that is gone. Only one log may live at a time: the end of a nested one would set
    // s_lines to null and the outer one would record nothing more.
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    // Qt takes a plain function here, which has no object, so the list is reached through the
    // static s_lines. Messages are not passed on to the former handler.
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // A test machine without a session of its own says so once; a desktop has one.
        if (type != QtDebugMsg && type != QtInfoMsg && s_lines && !text.contains("XDG_RUNTIME_DIR"))
            s_lines->append(text);
    }

    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

struct DemoCase {
    const char* name;
    DemoEdition edition;
};

class DemoTest : public AppTest, public ::testing::WithParamInterface<DemoCase> {};

// The names of a kind of record, by number.
struct NamedKind {
    const char* kind;
    // A pointer, so that the count is read when the loop runs and not copied into the table.
    const int* count;
    std::function<QString(int)> name;
    int named; // at least this many records have a name
};

// One character outside the set, such as a slash or an accented letter, fails the name. An empty
// name fails too, which is why the caller skips those first.
bool Readable(const QString& name)
{
    static const QRegularExpression text(QStringLiteral("^[A-Za-z0-9 '.,&!?_-]+$"));
    return text.match(name).hasMatch();
}

TEST_P(DemoTest, StartsWithoutAWarningAndNamesEveryRecordReadably)
{
    const bool w8 = GetParam().edition == DemoEdition::W8;
    fixtures::WriteDemoInstallation(gameFolder(), GetParam().edition);
    setProfile({}, gameFolder());
    {
        // The braces limit the log to launching and drawing; the name lookups further down are not
        // covered by it.
        const WarningLog warnings;
        ASSERT_TRUE(launch());
        mainWindow()->show();
        QDir().mkpath(QUILL_SCREENSHOTS);
        EXPECT_TRUE(mainWindow()->grab().save(QUILL_SCREENSHOTS "/demo-" + QString(GetParam().name) + ".png"));
        if (w8) {
            // The pickers draw every name of their kind.
            for (const int kind : {kRecordMissile, kRecordSpellW8, kRecordFact, kRecordNpc}) {
                // The answer is queued before SelectRecord, which runs the dialog modally.
                // Grabbing the dialog makes it paint, so a warning from drawing a name reaches the
                // log, and IDCANCEL then ends it without a choice.
                seam.answerModal(IDD_SELECT_OBJECT, [](QDialog& shown) {
                    shown.show();
                    shown.grab();
                    return int(IDCANCEL);
                });
                int index = 0;
                SelectRecord(nullptr, kind, true, index);
            }
        }
        EXPECT_EQ(warnings.lines(), QStringList());
    }

    // Fixes the kind and leaves a function of the number alone, the shape NamedKind::name asks
    // for.
    const auto record = [](int kind) { return [kind](int n) { return GetRecordName(n, kind); }; };
    std::vector<NamedKind> kinds{
        {"items", &g_nItemCount, record(kRecordItem), 12},
        {"monsters", &g_nMonsterCount, record(kRecordMonster), 12},
        {"loot", &g_nLootCount, [](int n) { return GetUserHelper()->getLootName(n); }, 4},
    };
    if (w8) {
        kinds.push_back({"spells", &g_nSpellCount, [](int n) { return GetTextHelper()->getSpellName(n); }, 6});
        kinds.push_back({"missiles", &g_nMissileCount, [](int n) { return GetTextHelper()->getMissileName(n); }, 5});
        kinds.push_back({"facts", &g_nFactCount, record(kRecordFact), 4});
        kinds.push_back({"NPCs", &g_nNpcCount, record(kRecordNpc), 3});
        kinds.push_back({"encounter tables", &g_nEncounterTableCount, record(kRecordEncounterTable), 3});
    } else {
        kinds.push_back({"incidents", &g_nIncidentCount, record(kRecordIncident), 10});
    }
    for (const NamedKind& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        int named = 0;
        for (int n = 0; n < *kind.count; ++n) {
            const QString name = kind.name(n);
            // A record without a name is allowed, so it is skipped and not counted; the minimum
            // below catches a table whose names went missing altogether.
            if (name.isEmpty())
                continue;
            ++named;
            EXPECT_TRUE(Readable(name)) << n << ": " << name.toStdString();
        }
        EXPECT_GE(named, kind.named);
    }
    if (!w8) {
        EXPECT_EQ(GetRecordName(g_nMonsterCount - 1, kRecordMonster).isEmpty(), false)
            << "the map's monster sets reach far into the table";
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DemoTest,
                         ::testing::Values(DemoCase{"vi", DemoEdition::Bane}, DemoCase{"dos", DemoEdition::Dos},
                                           DemoCase{"gold", DemoEdition::Gold}, DemoCase{"w8", DemoEdition::W8}),
                         [](const auto& param) { return std::string(param.param.name); });

// The Wizardry VI demo's message font draws letters: one ink on the
// background in every printable glyph, and nothing in the blank and the
// dollar sign, which the game draws as a shape of its own.
TEST_F(AppTest, TheWizardryViDemoFontIsAFont)
{
    fixtures::WriteDemoInstallation(gameFolder(), DemoEdition::Bane);
    setProfile({}, gameFolder());
    ASSERT_TRUE(launch());
    const MessageFont& font = GetWizData()->getMessageFont();
    ASSERT_TRUE(font.isLoaded());
    // The strip holds the glyphs side by side from character code 0: 'A', code 65, starts at
    // column 65 * cellWidth().
    for (int glyph = ' '; glyph <= '~'; ++glyph) {
        QSet<QRgb> colours;
        int inked = 0;
        for (int y = 0; y < font.cellHeight(); ++y)
            for (int x = 0; x < font.cellWidth(); ++x) {
                const QRgb pixel = font.strip.pixel(glyph * font.cellWidth() + x, y);
                colours.insert(pixel);
                inked += pixel != qRgb(0, 0, 0) ? 1 : 0;
            }
        // Two colours are the background and one ink; a blank cell has just one.
        EXPECT_LE(colours.size(), 2) << char(glyph);
        if (glyph == ' ' || glyph == '$')
            EXPECT_EQ(inked, 0);
        else
            EXPECT_GT(inked, 0) << char(glyph);
    }
}

} // namespace
