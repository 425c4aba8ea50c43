#pragma once

// The file system in memory that the fuzzers build the game files on
// (memoryfiles.cpp, in place of the files on disk): it starts with the root
// folder "/" alone, and this empties it again.
void ClearMemoryFiles();
