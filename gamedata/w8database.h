#pragma once

#include "slf.h"

#include <QLatin1StringView>
#include <cstddef>
#include <cstdint>
#include <vector>

// A Wizardry 8 database held whole in memory, by its archive name. Its record
// count stands in four places: in the image (first; after the name table of
// the loot and encounter tables; twice in the spell and missile tables, rows
// allocated and rows read), in the edition's count that the getters read, and
// in its archive entry, beside the image's length. Every change of the image
// goes through here, so they stay in step.
class W8Database {
public:
    W8Database(QLatin1StringView name, int* count) : m_name(name), m_count(count) {}
    W8Database(const W8Database&) = delete;
    W8Database& operator=(const W8Database&) = delete;

    QLatin1StringView name() const { return m_name; }
    // Whether the file was read; a database that was not has nothing to save.
    bool isLoaded() const { return !m_image.empty(); }
    const std::vector<uint8_t>& image() const { return m_image; }
    // The records the game reads.
    int count() const { return *m_count; }
    // Where the count of the records the game reads stands in an image of this
    // database (behind a name table whose length it holds), and where the records begin.
    size_t countOffset(const std::vector<uint8_t>& image) const;
    size_t countOffset() const { return countOffset(m_image); }
    size_t recordsOffset() const { return countOffset() + 4; }

    // Takes a read image of count records, checked against it, and its entry.
    void adopt(std::vector<uint8_t> image, int count, SlfEntry* entry);
    // Not loaded: no image and no records.
    void clear();

    // size bytes of the image from offset; null when they leave it.
    uint8_t* bytesAt(size_t offset, size_t size);
    const uint8_t* bytesAt(size_t offset, size_t size) const;
    // The writable bytes of size bytes at target; null unless they lie in the image.
    uint8_t* writableAt(const uint8_t* target, size_t size);
    // A record of size zero bytes inserted at offset, counted everywhere; its
    // index, or -1 when nothing was loaded or offset lies outside the records.
    int insertRecord(size_t offset, size_t size);
    // The record at offset changes from oldSize to newSize bytes; the bytes
    // behind it move. False when nothing was loaded or it leaves the image.
    bool resizeRecord(size_t offset, size_t oldSize, size_t newSize);

private:
    bool hasTwoCounts() const;
    void raiseCount(size_t offset);

    QLatin1StringView m_name;
    int* m_count;
    SlfEntry* m_entry = nullptr;
    std::vector<uint8_t> m_image;
};
