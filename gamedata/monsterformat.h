#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

// Texts and pictures of monster records of the loaded edition.

// The label of the first monster, by index, that stands for NPC n (behaviour
// bit 0 and NPC id n); empty when none does.
QString FindNpcMonsterName(int npc);
// The monster's picture in the monster icon strip (bitmap 255 in Wizardry VI, 256 in VII).
int GetMonsterIconIndex(const uint8_t* record);
// That strip of the loaded edition as 16 x 16 images.
std::vector<QImage> GetMonsterGlyphs();
// The item glyph shown for a profession, -1 for a number beyond the professions.
int GetProfessionIconIndex(int profession);
