#pragma once

#include <QString>
#include <cstdint>

// What an item does when it is used or invoked: the usage codes 1-17 and
// 40-48 that potions, scrolls and invoked items raise attributes and skills by.

// The short text (list columns) or the long one; any other code gives "???"
// or "Should do something".
QString GetItemUsageText(int code, bool shortForm);
// The usage text of the item's power when invoked; empty when it has none.
QString FormatItemInvokePower(const uint8_t* item, bool shortForm);
