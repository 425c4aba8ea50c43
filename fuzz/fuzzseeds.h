#pragma once

#include <string>
#include <vector>

// Every fuzzer brings the inputs it starts from. Run with the environment
// variable QUILL_FUZZ_SEEDS naming a folder, a fuzzer writes them there, one
// file each, and ends (scripts/fuzz does this before fuzzing).
namespace fuzz {

struct Seed {
    std::string name;
    std::string bytes;
};

// Defined by each fuzzer.
std::vector<Seed> Seeds();

} // namespace fuzz
