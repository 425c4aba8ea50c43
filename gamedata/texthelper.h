#pragma once

// The name tables of the loaded edition (races, professions, spells and the
// other lists), built once at start.
class CTextHelper {
public:
    void LoadStringArrays();
};
