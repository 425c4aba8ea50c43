#pragma once

#include <span>

// The character tables of the game languages: entry b is the character of
// game byte b in the game font of that language.
enum CharTableId : int {
    IDR_CHARTABLE_ENGLISH = 157, // 128 characters
    IDR_CHARTABLE_GERMAN = 159,  // 256 characters
    IDR_CHARTABLE_RUSSIAN = 161, // 128 characters
};

// The table of the resource, empty for an unknown id.
std::span<const char16_t> CharTableResource(int id);
