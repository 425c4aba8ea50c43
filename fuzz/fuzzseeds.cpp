/*
 * Writes the linked fuzzer's seeds from libFuzzer's start hook, so that the process exits before
 * any input runs; without the variable it returns and fuzzing goes on.
 */
#include "fuzzseeds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("QUILL_FUZZ_SEEDS");
    if (!folder)
        return 0;
    std::filesystem::create_directories(folder);
    for (const fuzz::Seed& seed : fuzz::Seeds()) {
        std::ofstream file(std::filesystem::path(folder) / seed.name, std::ios::binary | std::ios::trunc);
        file.write(seed.bytes.data(), std::streamsize(seed.bytes.size()));
        if (!file)
            std::exit(1);
    }
    std::exit(0);
}
