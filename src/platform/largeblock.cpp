/*
 * Owns one heap buffer, from posix_memalign at first and realloc on later changes, given back with
 * free. After each allocation, the whole 2 MiB stretches inside the buffer go to madvise as
 * large-page candidates.
 */
#include "platform/largeblock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit)
{
    // The masks need unit to be a power of two: with 2 MiB, 0x300001 rounds up to 0x400000 and
    // down to 0x200000.
    return (value + unit - 1) & ~(unit - 1);
}

std::uintptr_t roundDown(std::uintptr_t value, std::uintptr_t unit)
{
    return value & ~(unit - 1);
}

// Only a hint: where large pages are not offered, or the memory is already in use, the block
// fills as before.
void adviseLargePages(void *data, qsizetype bytes)
{
#ifdef MADV_HUGEPAGE
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = roundUp(start, largePage);
    const std::uintptr_t last = roundDown(start + std::uintptr_t(bytes), largePage);
    // A 5 MiB block at 1 MiB spans 1 to 6 MiB, and only 2 to 6 MiB is advised; a block inside one
    // 2 MiB stretch gets none.
    if (last > first)
        madvise(static_cast<char *>(data) + (first - start), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace

LargeBlock::~LargeBlock()
{
    release();
}

LargeBlock::LargeBlock(LargeBlock &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

LargeBlock &LargeBlock::operator=(LargeBlock &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

void LargeBlock::resize(qsizetype bytes)
{
    if (bytes == m_bytes)
        return;
    if (bytes == 0)
        release();
    else if (!m_data)
        allocate(bytes);
    else
        reallocate(bytes);
}

void LargeBlock::allocate(qsizetype bytes)
{
    const std::size_t alignment =
        std::uintptr_t(bytes) >= largePage ? largePage : alignof(std::max_align_t);
    if (posix_memalign(&m_data, alignment, std::size_t(bytes)) != 0) {
        // m_data goes back to null so the destructor never frees an unset pointer.
        m_data = nullptr;
        throw std::bad_alloc();
    }
    m_bytes = bytes;
    adviseLargePages(m_data, m_bytes);
}

void LargeBlock::reallocate(qsizetype bytes)
{
    // A failed realloc leaves the old block owned; a moved block may lose the 2 MiB alignment.
    void *moved = std::realloc(m_data, std::size_t(bytes));
    if (!moved)
        throw std::bad_alloc();
    m_data = moved;
    m_bytes = bytes;
    adviseLargePages(m_data, m_bytes);
}

void LargeBlock::release()
{
    std::free(m_data);
    m_data = nullptr;
    m_bytes = 0;
}
