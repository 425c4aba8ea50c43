// Runeshim: replaces the text-retrieval routine of a Wizardry VII program file, so that the game
// reads a text database the editor has rewritten. The editor starts it and reads its exit code
// and the one-byte report file; nothing else passes between the two programs.

#include "patch_tables.h"
#include "patternsearch.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <system_error>

namespace {

// The byte the report file receives: a build without the edition's tables
// can never patch, which the editor tells apart from a file patched before.
enum ResultCode : std::uint8_t { kError = 0, kPatched = 1, kNothingToPatch = 2, kNoPatterns = 3 };

constexpr int kExitPatched = 0;
constexpr int kExitUsageOrNoInput = 1;
constexpr int kExitFailed = 10;

constexpr const char* kReportFileName = "runeshim_report";

void PrintUsage()
{
    constexpr const char* pieces[] = {
        "\nText Algorithm Patcher for Wizardry 7 'Crusaders of the Dark Savant'.",
        "\n\nPurpose:\nPatcher changes text retrieval algorithm in the game engine so that it can\n"
        "correctly read text database that were changed by the *Vellumark* editor.",
        "\n\nUsage:\nRuneshim.exe <w7_executable_file_name> <options>",
        "\n\nOptions:\n/g\tfor Wizardry 7 Gold version.",
        "\n",
    };
    for (const char* piece : pieces)
        std::fputs(piece, stdout);
}

// The length of the file, taken through a second open; -1 when the file cannot be opened or
// its length does not fit the signed 32 bits the length is carried in.
std::int32_t GetInputFileLength(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return -1;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    std::fclose(file);
    if (length < 0 || length > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(length);
}

// A report file that cannot be created is passed over: the run goes on.
void WriteReport(std::uint8_t code)
{
    std::FILE* report = std::fopen(kReportFileName, "wb");
    if (!report)
        return;
    std::fputc(code, report);
    std::fclose(report);
}

// The file to replace, or an empty path when the program file may not be written: a file the
// user made read-only stays unpatched, though its folder would allow the rename, and for root
// too, who could open it for writing. Through a link the file it points to is replaced, and the
// link stays.
std::filesystem::path WritableTarget(const char* path)
{
    using std::filesystem::perms;
    constexpr perms anyWrite = perms::owner_write | perms::group_write | perms::others_write;
    std::error_code error;
    const perms permissions = std::filesystem::status(path, error).permissions();
    if (error || (permissions & anyWrite) == perms::none)
        return {};
    std::FILE* probe = std::fopen(path, "r+b");
    if (!probe)
        return {};
    std::fclose(probe);
    return std::filesystem::canonical(path, error);
}

// Gives the new file the program file's permissions, where they can be read and set, and
// renames it over the program file.
bool ReplaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target)
{
    std::error_code permissionError;
    const auto permissions = std::filesystem::status(target, permissionError).permissions();
    if (!permissionError)
        std::filesystem::permissions(replacement, permissions, permissionError);
    std::error_code renameError;
    std::filesystem::rename(replacement, target, renameError);
    return !renameError;
}

// Makes a new file beside the program file, exclusively ("x": never a file or link that is there
// already). A name taken, by what a killed run left behind for one, gives way to the next, so a
// leftover neither blocks the patch nor is written through.
std::FILE* CreateTemporaryFile(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    constexpr int kNames = 1000;
    for (int n = 0; n < kNames; ++n) {
        temporary = std::filesystem::path(target).concat(".runeshim-new");
        if (n > 0)
            temporary.concat("-" + std::to_string(n));
        if (std::FILE* file = std::fopen(temporary.string().c_str(), "wbx"))
            return file;
        // A name that is free and still cannot be made: another name fares no better.
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(temporary, error)))
            return nullptr;
    }
    return nullptr;
}

// Writes the patched bytes to a new file beside the program file and renames it over the
// program file only when every byte is on disk: a failed write leaves the game's program as it
// was instead of truncated.
std::uint8_t SavePatchedFile(const char* path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path target = WritableTarget(path);
    std::filesystem::path temporary;
    std::FILE* output = target.empty() ? nullptr : CreateTemporaryFile(target, temporary);
    if (!output) {
        std::printf("\nCannot open input file to write data: %s\n\n", path);
        return kError;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), output) == bytes.size();
    const bool closed = std::fclose(output) == 0;
    if (written && closed && ReplaceFile(temporary, target))
        return kPatched;
    // A short write is told rather than the failed close that comes with it.
    std::fputs(written && !closed ? "\nError closing the input file. File was not patched correctly!\n\n"
                                  : "\nFailed to save patched file!\n\n",
               stdout);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return kError;
}

// Whether this build carries the tables of the edition.
bool HasPatterns(bool gold)
{
    return gold ? !kGoldPair.pattern.empty() : !kDosPairA.pattern.empty() || !kDosPairB.pattern.empty();
}

// Reads the open program file whole, patches the first pattern of its edition and saves it.
std::uint8_t PatchProgramFile(const char* path, std::FILE* input, bool gold)
{
    if (!HasPatterns(gold)) {
        std::fclose(input);
        std::printf("\nThis build of Runeshim has no patterns for the %s program: nothing was patched.\n\n",
                    gold ? "Gold edition's" : "DOS edition's");
        return kNoPatterns;
    }
    const std::int32_t length = GetInputFileLength(path);
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
    const std::unique_ptr<std::uint8_t[]> buffer(size > 0 ? new (std::nothrow) std::uint8_t[size] : nullptr);
    const bool readWhole = buffer && std::fread(buffer.get(), 1, size, input) == size;
    std::fclose(input);
    if (!buffer) {
        std::printf("\nCannot allocate memory of file has zero length!\n\n");
        return kError;
    }
    if (!readWhole) {
        std::printf("\nCannot read file into memory!\n\n");
        return kError;
    }

    const std::span<std::uint8_t> bytes(buffer.get(), size);
    // Pattern B is a second form of the DOS routine, looked for only when A is not there.
    const bool found = gold ? PatchFirstMatch(bytes, kGoldPair)
                            : PatchFirstMatch(bytes, kDosPairA) || PatchFirstMatch(bytes, kDosPairB);
    if (!found) {
        std::printf("\nA place to patch was not found! Probably already patched?\n\n");
        return kNothingToPatch;
    }
    return SavePatchedFile(path, bytes);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        PrintUsage();
        return kExitUsageOrNoInput;
    }
    // Options are looked for in arguments 2 and 3 only; anything else there is ignored.
    bool gold = false;
    bool report = false;
    for (int i = 2; i < argc && i <= 3; ++i) {
        gold = gold || std::strcmp(argv[i], "/g") == 0;
        report = report || std::strcmp(argv[i], "/o") == 0;
    }

    const char* path = argv[1];
    std::FILE* input = std::fopen(path, "rb");
    if (!input) {
        std::printf("\nCannot open input file: %s\n\n", path);
        // The editor waits for a report, so this one is written even without "/o".
        WriteReport(kError);
        return kExitUsageOrNoInput;
    }
    const std::uint8_t result = PatchProgramFile(path, input, gold);
    if (report)
        WriteReport(result);
    if (result != kPatched)
        return kExitFailed;
    std::printf("\n'%s' was patched successfully!\n\n", path);
    return kExitPatched;
}
