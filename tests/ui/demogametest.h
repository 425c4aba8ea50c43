/*
 * Lets one test body run on three editions, each with its own demo installation. A suite derives
 * from DemoGameTest and is instantiated with kRecordForms and DemoCaseName.
 */
#pragma once

#include "demo.h"
#include "uitest.h"

#include <string>

// One edition for each record form (Wizardry VI, VII and 8), started on its
// demo installation.
struct DemoCase {
    fixtures::DemoEdition edition;
    const char* name;
};
inline constexpr DemoCase kRecordForms[] = {
    {fixtures::DemoEdition::Bane, "vi"}, {fixtures::DemoEdition::Dos, "dos"}, {fixtures::DemoEdition::W8, "w8"}};

// GoogleTest builds the test's name from this, so the names must differ and hold only letters,
// digits and underscores.
inline std::string DemoCaseName(const testing::TestParamInfo<DemoCase>& info)
{
    return info.param.name;
}

class DemoGameTest : public LoadedGameTest, public testing::WithParamInterface<DemoCase> {
protected:
    void SetUp() override
    {
        // The files have to be in place before start() is pointed at the folder.
        fixtures::WriteDemoInstallation(path("demo"), GetParam().edition);
        start(path("demo"));
    }
    bool w8() const { return GetParam().edition == fixtures::DemoEdition::W8; }
    bool bane() const { return GetParam().edition == fixtures::DemoEdition::Bane; }
};
