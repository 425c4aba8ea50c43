// Runs the patcher as a real process, in a fresh current folder per test, on synthetic program
// files, and checks what the editor relies on: the text printed, the exit code, the report byte
// and the program file afterwards.

#include "patch_tables.h" // the synthetic tables (through RUNESHIM_PATTERNS) and their checks

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ByteVector = std::vector<std::uint8_t>;

const std::string kUsage = "\nText Algorithm Patcher for Wizardry 7 'Crusaders of the Dark Savant'."
                           "\n\nPurpose:\nPatcher changes text retrieval algorithm in the game engine so that it can\n"
                           "correctly read text database that were changed by the *Vellumark* editor."
                           "\n\nUsage:\nRuneshim.exe <w7_executable_file_name> <options>"
                           "\n\nOptions:\n/g\tfor Wizardry 7 Gold version."
                           "\n";
const std::string kNotFound = "\nA place to patch was not found! Probably already patched?\n\n";
const std::string kReport = "runeshim_report";
const std::string kProgram = "prog.exe";

std::string patchedText(const std::string& path)
{
    return "\n'" + path + "' was patched successfully!\n\n";
}

std::string cannotWriteText(const std::string& path)
{
    return "\nCannot open input file to write data: " + path + "\n\n";
}

// A table placed into a synthetic program file at an offset.
struct Placed {
    std::size_t offset;
    std::span<const std::uint8_t> table;
};

// `size` bytes of filler (NOPs, which no table holds) with the tables placed at their offsets.
ByteVector programFile(std::size_t size, const std::vector<Placed>& tables)
{
    ByteVector file(size, 0x90);
    for (const Placed& placed : tables)
        std::copy(placed.table.begin(), placed.table.end(), file.begin() + static_cast<std::ptrdiff_t>(placed.offset));
    return file;
}

struct Outcome {
    int exitCode = -1;
    std::string text;
};

// Runs the program in `folder` with its standard output captured. Below a file size limit,
// writes past it fail as on a full disk.
Outcome runProgram(const char* program, const fs::path& folder, const std::vector<std::string>& arguments,
                   rlim_t fileSizeLimit)
{
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string folderName = folder.string();
    int output[2];
    if (pipe(output) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        if (chdir(folderName.c_str()) != 0)
            _exit(126);
        if (fileSizeLimit != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(program, argv.data());
        _exit(127);
    }
    close(output[1]);
    Outcome outcome;
    char chunk[4096];
    for (ssize_t n; (n = read(output[0], chunk, sizeof chunk)) > 0;)
        outcome.text.append(chunk, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

class Runeshim : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "runeshim-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    Outcome run(const std::vector<std::string>& arguments, const char* program = RUNESHIM_SYNTHETIC,
                rlim_t fileSizeLimit = RLIM_INFINITY) const
    {
        return runProgram(program, folder_, arguments, fileSizeLimit);
    }

    void write(const std::string& name, const ByteVector& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    ByteVector read(const std::string& name) const
    {
        std::ifstream file(folder_ / name, std::ios::binary);
        return ByteVector(std::istreambuf_iterator<char>(file), {});
    }

    // The bytes of the report file, or nothing when it was not written.
    std::optional<ByteVector> report() const
    {
        if (!fs::exists(folder_ / kReport))
            return std::nullopt;
        return read(kReport);
    }

    std::set<std::string> names() const
    {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder_))
            result.insert(entry.path().filename().string());
        return result;
    }

    // Tells a rewritten file (a new one renamed over it) from one left alone.
    ino_t fileId(const std::string& name) const
    {
        struct stat status {};
        stat((folder_ / name).c_str(), &status);
        return status.st_ino;
    }

    // A failure on saving: its text, report 0, exit code 10, and the folder holds the program
    // file as it was and the report, nothing half-written beside them.
    void expectSaveFailed(const Outcome& outcome, const std::string& text, const std::string& name,
                          const ByteVector& before, ino_t id) const
    {
        EXPECT_EQ(outcome.text, text);
        EXPECT_EQ(outcome.exitCode, 10);
        EXPECT_EQ(report(), ByteVector{0});
        EXPECT_EQ(read(name), before);
        EXPECT_EQ(fileId(name), id);
        EXPECT_EQ(names(), (std::set<std::string>{name, kReport}));
    }

    fs::path folder_;
};

TEST_F(Runeshim, WithoutArgumentsPrintsTheUsageAndWritesNoReport)
{
    for (const char* program : {RUNESHIM_SHIPPED, RUNESHIM_SYNTHETIC}) {
        SCOPED_TRACE(program);
        const Outcome outcome = run({}, program);
        EXPECT_EQ(outcome.text, kUsage);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(report(), std::nullopt);
    }
}

// The editor waits for a report, so this one is written with or without "/o". The first
// argument is always the file, also when it reads "/g".
TEST_F(Runeshim, InputThatCannotBeOpenedIsReportedAlways)
{
    ASSERT_FALSE(fs::exists("/g"));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"missing.exe"}, {"missing.exe", "/o"}, {"/g", "/o"}}) {
        SCOPED_TRACE(arguments.size());
        fs::remove(folder_ / kReport);
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.text, "\nCannot open input file: " + arguments[0] + "\n\n");
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(report(), ByteVector{0});
    }
}

TEST_F(Runeshim, EmptyFileIsAnError)
{
    write(kProgram, {});
    Outcome outcome = run({kProgram});
    EXPECT_EQ(outcome.text, "\nCannot allocate memory of file has zero length!\n\n");
    EXPECT_EQ(outcome.exitCode, 10);
    EXPECT_EQ(report(), std::nullopt);

    outcome = run({kProgram, "/o"});
    EXPECT_EQ(outcome.exitCode, 10);
    EXPECT_EQ(report(), ByteVector{0});
    EXPECT_EQ(read(kProgram), ByteVector{});
}

// A sysfs attribute claims 4096 bytes and yields a few: a read that comes up short.
TEST_F(Runeshim, ShortReadIsAnError)
{
    const std::string path = "/sys/devices/system/cpu/online";
    std::ifstream file(path, std::ios::binary);
    const std::string content(std::istreambuf_iterator<char>(file), {});
    std::error_code error;
    if (!file || fs::file_size(path, error) <= content.size())
        GTEST_SKIP() << "no file here that reads shorter than its length";

    const Outcome outcome = run({path, "/o"});
    EXPECT_EQ(outcome.text, "\nCannot read file into memory!\n\n");
    EXPECT_EQ(outcome.exitCode, 10);
    EXPECT_EQ(report(), ByteVector{0});
}

// A run that gets as far as the search: the file, the options after its name, and what it
// must look like afterwards.
struct PatchCase {
    const char* name;
    ByteVector before;
    std::vector<std::string> options;
    ByteVector after;
    bool patched; // else nothing to patch: the file is not rewritten
    std::optional<std::uint8_t> report;
};

// Test names show the case, not its bytes.
void PrintTo(const PatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class RuneshimPatch : public Runeshim, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(RuneshimPatch, PatchesTheFirstPatternOfTheEdition)
{
    const PatchCase& c = GetParam();
    write(kProgram, c.before);
    const ino_t id = fileId(kProgram);
    std::vector<std::string> arguments{kProgram};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.text, c.patched ? patchedText(kProgram) : kNotFound);
    EXPECT_EQ(outcome.exitCode, c.patched ? 0 : 10);
    EXPECT_EQ(report(), c.report ? std::optional(ByteVector{*c.report}) : std::nullopt);
    EXPECT_EQ(read(kProgram), c.after);
    if (!c.patched) {
        EXPECT_EQ(fileId(kProgram), id);
    }
    std::set<std::string> expectedNames{kProgram};
    if (c.report)
        expectedNames.insert(kReport);
    EXPECT_EQ(names(), expectedNames);
}

std::vector<PatchCase> patchCases()
{
    constexpr std::size_t size = 4096;
    const std::span<const std::uint8_t> a = kDosPatternA, ra = kDosReplacementA;
    const std::span<const std::uint8_t> b = kDosPatternB, rb = kDosReplacementB;
    const std::span<const std::uint8_t> g = kGoldPattern, rg = kGoldReplacement;
    const ByteVector withA = programFile(size, {{1000, a}});
    const ByteVector patchedA = programFile(size, {{1000, ra}});
    const ByteVector withGold = programFile(size, {{1234, g}});
    const ByteVector patchedGold = programFile(size, {{1234, rg}});
    const ByteVector plain = programFile(size, {});
    const ByteVector shortOfA = programFile(a.size() - 1, {{0, a.first(a.size() - 1)}});
    const ByteVector shortOfGold = programFile(g.size() - 1, {{0, g.first(g.size() - 1)}});
    const ByteVector dosPatchedBefore = programFile(size, {{100, ra}});
    const ByteVector goldPatchedBefore = programFile(size, {{100, rg}});
    return {
        {"DosPatternA", withA, {"/o"}, patchedA, true, 1},
        {"DosPatternBWhenAIsMissing", programFile(size, {{2000, b}}), {"/o"}, programFile(size, {{2000, rb}}), true, 1},
        {"BothDosPatternsOnlyA",
         programFile(size, {{500, b}, {2500, a}}),
         {"/o"},
         programFile(size, {{500, b}, {2500, ra}}),
         true,
         1},
        {"TwiceOnlyTheLower",
         programFile(size, {{300, a}, {3000, a}}),
         {"/o"},
         programFile(size, {{300, ra}, {3000, a}}),
         true,
         1},
        {"AtTheVeryEnd",
         programFile(size, {{size - a.size(), a}}),
         {"/o"},
         programFile(size, {{size - a.size(), ra}}),
         true,
         1},
        {"FileIsThePattern", programFile(a.size(), {{0, a}}), {"/o"}, programFile(a.size(), {{0, ra}}), true, 1},
        {"Gold", withGold, {"/g", "/o"}, patchedGold, true, 1},
        {"OptionsInEitherOrder", withGold, {"/o", "/g"}, patchedGold, true, 1},
        {"RepeatedOptionIsHarmless", withA, {"/o", "/o"}, patchedA, true, 1},
        {"WithoutONoReport", withA, {}, patchedA, true, std::nullopt},
        {"FourthArgumentIgnored", withGold, {"/g", "x", "/o"}, patchedGold, true, std::nullopt},
        {"UpperCaseOIgnored", withA, {"/O"}, patchedA, true, std::nullopt},
        {"UpperCaseGIgnored", withGold, {"/G", "/o"}, withGold, false, 2},
        {"NoPattern", plain, {"/o"}, plain, false, 2},
        {"NoPatternWithoutO", plain, {}, plain, false, std::nullopt},
        {"ShorterThanTheDosPattern", shortOfA, {"/o"}, shortOfA, false, 2},
        {"ShorterThanTheGoldPattern", shortOfGold, {"/g", "/o"}, shortOfGold, false, 2},
        {"DosPatchedBefore", dosPatchedBefore, {"/o"}, dosPatchedBefore, false, 2},
        {"GoldPatchedBefore", goldPatchedBefore, {"/g", "/o"}, goldPatchedBefore, false, 2},
        {"GoldOptionWithDosFile", withA, {"/g", "/o"}, withA, false, 2},
    };
}

std::string caseName(const ::testing::TestParamInfo<PatchCase>& test)
{
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RuneshimPatch, ::testing::ValuesIn(patchCases()), caseName);

TEST_F(Runeshim, ShippedBuildHasNoPatternsAndSaysSo)
{
    const ByteVector before = programFile(4096, {{0, kDosPatternA}, {1000, kDosPatternB}, {2000, kGoldPattern}});
    write(kProgram, before);
    for (const auto& [arguments, edition] :
         {std::pair{std::vector<std::string>{kProgram, "/o"}, "DOS edition's"},
          std::pair{std::vector<std::string>{kProgram, "/g", "/o"}, "Gold edition's"}}) {
        SCOPED_TRACE(arguments.size());
        const Outcome outcome = run(arguments, RUNESHIM_SHIPPED);
        EXPECT_EQ(outcome.text, "\nThis build of Runeshim has no patterns for the " + std::string(edition) +
                                    " program: nothing was patched.\n\n");
        EXPECT_EQ(outcome.exitCode, 10);
        EXPECT_EQ(report(), ByteVector{3}) << "not 2: the file may well need the patch";
        EXPECT_EQ(read(kProgram), before);
    }
}

TEST_F(Runeshim, PatchingThroughALinkKeepsTheLinkAndThePermissions)
{
    write("real.exe", programFile(4096, {{1000, kDosPatternA}}));
    const auto permissions =
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(folder_ / "real.exe", permissions);
    fs::create_symlink("real.exe", folder_ / "link.exe");

    const Outcome outcome = run({"link.exe", "/o"});
    EXPECT_EQ(outcome.text, patchedText("link.exe"));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(report(), ByteVector{1});
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.exe"));
    EXPECT_EQ(read("real.exe"), programFile(4096, {{1000, kDosReplacementA}}));
    EXPECT_EQ(fs::status(folder_ / "real.exe").permissions(), permissions);
    EXPECT_EQ(names(), (std::set<std::string>{"link.exe", "real.exe", kReport}));
}

// Also when run as root, who may open such a file for writing.
TEST_F(Runeshim, ReadOnlyFileIsNotPatched)
{
    const ByteVector before = programFile(4096, {{1000, kDosPatternA}});
    write(kProgram, before);
    fs::permissions(folder_ / kProgram, fs::perms::owner_read);
    const ino_t id = fileId(kProgram);
    expectSaveFailed(run({kProgram, "/o"}), cannotWriteText(kProgram), kProgram, before, id);
}

// Files a killed run left where the new file goes, one of them a link to another file: the
// patch goes through beside them and leaves them, and what the link points to, as they were.
TEST_F(Runeshim, LeftoversOfAKilledRunAreNeitherInTheWayNorTouched)
{
    write(kProgram, programFile(4096, {{1000, kDosPatternA}}));
    const ByteVector leftover{1, 2, 3};
    const ByteVector other{4, 5, 6};
    write(kProgram + ".runeshim-new", leftover);
    write("other.exe", other);
    fs::create_symlink("other.exe", folder_ / (kProgram + ".runeshim-new-1"));

    const Outcome outcome = run({kProgram, "/o"});
    EXPECT_EQ(outcome.text, patchedText(kProgram));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(report(), ByteVector{1});
    EXPECT_EQ(read(kProgram), programFile(4096, {{1000, kDosReplacementA}}));
    EXPECT_EQ(read(kProgram + ".runeshim-new"), leftover);
    EXPECT_EQ(read("other.exe"), other);
    EXPECT_TRUE(fs::is_symlink(folder_ / (kProgram + ".runeshim-new-1")));
    EXPECT_EQ(names(), (std::set<std::string>{kProgram, kReport, "other.exe", kProgram + ".runeshim-new",
                                              kProgram + ".runeshim-new-1"}));
}

// The new file beside the program file cannot be made when its name would be too long.
TEST_F(Runeshim, NewFileThatCannotBeMadeLeavesTheFile)
{
    const std::string name = std::string(247, 'w') + ".exe";
    const ByteVector before = programFile(4096, {{1000, kDosPatternA}});
    write(name, before);
    const ino_t id = fileId(name);
    expectSaveFailed(run({name, "/o"}), cannotWriteText(name), name, before, id);
}

// Writes past the file size limit fail as on a full disk. A write larger than the stream's
// buffer comes up short at once; a smaller one stays buffered and fails on closing.
TEST_F(Runeshim, FailedWriteLeavesTheFileAsItWas)
{
    struct WriteCase {
        std::size_t fileSize;
        rlim_t limit;
        std::string text;
    };
    for (const WriteCase& c :
         {WriteCase{65536, 16384, "\nFailed to save patched file!\n\n"},
          WriteCase{2048, 1024, "\nError closing the input file. File was not patched correctly!\n\n"}}) {
        SCOPED_TRACE(c.fileSize);
        const ByteVector before = programFile(c.fileSize, {{1000, kDosPatternA}});
        write(kProgram, before);
        const ino_t id = fileId(kProgram);
        expectSaveFailed(run({kProgram, "/o"}, RUNESHIM_SYNTHETIC, c.limit), c.text, kProgram, before, id);
    }
}

// The build refuses tables that do not have the shape of the game's routines.
TEST(PatchTables, ChecksRejectTablesOfTheWrongShape)
{
    using table_checks::dosPairsHold;
    using table_checks::goldPairHolds;
    EXPECT_TRUE(dosPairsHold(kDosPairA, kDosPairB));
    EXPECT_TRUE(goldPairHolds(kGoldPair));
    EXPECT_TRUE(dosPairsHold({}, {}));
    EXPECT_TRUE(goldPairHolds({}));

    EXPECT_FALSE(dosPairsHold(kDosPairA, {})) << "one DOS form alone";
    EXPECT_FALSE(goldPairHolds({kGoldPair.pattern.first(440), kGoldPair.replacement.first(440)})) << "a byte short";

    auto outside = kGoldReplacement;
    outside[45] = kGoldPattern[45];
    outside[43] ^= 1;
    EXPECT_FALSE(goldPairHolds({kGoldPattern, outside})) << "178 changes, one before 44";

    auto oneMore = kGoldReplacement;
    oneMore[44] ^= 1;
    EXPECT_FALSE(goldPairHolds({kGoldPattern, oneMore})) << "179 changes";

    auto otherPlace = kDosReplacementB;
    otherPlace[14] = kDosPatternB[14];
    otherPlace[39] ^= 1;
    EXPECT_FALSE(dosPairsHold(kDosPairA, {kDosPatternB, otherPlace})) << "B changes another position than A";

    auto patternB = kDosPatternB;
    auto replacementB = kDosReplacementB;
    patternB[215] ^= 1;
    replacementB[215] ^= 1;
    EXPECT_FALSE(dosPairsHold(kDosPairA, {patternB, replacementB})) << "B 13 positions from A";
}

} // namespace
