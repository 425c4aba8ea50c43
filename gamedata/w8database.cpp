/*
 * Finds the record count inside a database image and keeps it equal to the outside counts while
 * records are inserted or resized. adopt takes over a read image and must come before either
 * change, as both update the archive entry it stores. Both may also move the image's bytes, so
 * pointers from bytesAt or writableAt must be fetched again afterwards.
 */
#include "w8database.h"
#include "littleendian.h"
#include "w8databases.h"

bool W8Database::hasTwoCounts() const
{
    return m_name == kSpellTablesDbs || m_name == kMissileTablesDbs;
}

size_t W8Database::countOffset(const std::vector<uint8_t>& image) const
{
    if (hasTwoCounts())
        return kRowCountOffset;
    // The name table: its length, then its blocks.
    if ((m_name == kItemTablesDbs || m_name == kEncounterTablesDbs) && image.size() >= 4)
        return 4 + size_t(kNameTableBlockSize) * ReadU32(image.data());
    return 0;
}

void W8Database::adopt(std::vector<uint8_t> image, int count, SlfEntry* entry)
{
    m_image = std::move(image);
    m_entry = entry;
    m_entry->recordCount = count;
    m_entry->length = int(m_image.size());
    *m_count = count;
}

void W8Database::clear()
{
    m_image.clear();
    m_entry = nullptr;
    *m_count = 0;
}

uint8_t* W8Database::bytesAt(size_t offset, size_t size)
{
    // The offset is checked first, so the subtraction cannot wrap: of 100 bytes, offset 90 with
    // size 10 fits, with 11 gives null.
    return offset <= m_image.size() && size <= m_image.size() - offset ? m_image.data() + offset : nullptr;
}

const uint8_t* W8Database::bytesAt(size_t offset, size_t size) const
{
    return const_cast<W8Database*>(this)->bytesAt(offset, size);
}

uint8_t* W8Database::writableAt(const uint8_t* target, size_t size)
{
    const uint8_t* begin = m_image.data();
    const auto end = begin + m_image.size();
    return target >= begin && target <= end ? bytesAt(size_t(target - begin), size) : nullptr;
}

void W8Database::raiseCount(size_t offset)
{
    WriteU32(m_image.data() + offset, ReadU32(m_image.data() + offset) + 1);
}

int W8Database::insertRecord(size_t offset, size_t size)
{
    if (!isLoaded() || size == 0 || offset < recordsOffset() || offset > m_image.size())
        return -1;
    // The counts stand ahead of the records, so the insertion does not shift them.
    m_image.insert(m_image.begin() + std::ptrdiff_t(offset), size, 0);
    raiseCount(countOffset());
    // The game allocates no more rows than the first of two counts says.
    if (hasTwoCounts())
        raiseCount(kAllocatedRowsOffset);
    m_entry->length = int(m_image.size());
    m_entry->recordCount = ++*m_count;
    // This is the last index, which names the new record only when it was inserted behind all
    // others.
    return *m_count - 1;
}

bool W8Database::resizeRecord(size_t offset, size_t oldSize, size_t newSize)
{
    if (!isLoaded() || !bytesAt(offset, oldSize))
        return false;
    // Growth adds zeros at the record's end and shrinking cuts its tail: at offset 100, going from
    // 20 to 12 bytes erases 112 to 119.
    const auto end = m_image.begin() + std::ptrdiff_t(offset + oldSize);
    if (newSize > oldSize)
        m_image.insert(end, newSize - oldSize, 0);
    else
        m_image.erase(m_image.begin() + std::ptrdiff_t(offset + newSize), end);
    m_entry->length = int(m_image.size());
    return true;
}
