#pragma once

#include "platform/largeblock.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#define ASAN_UNPOISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#endif

// An array of plain values in a large block (see LargeBlock): for the lists of
// megabytes that are filled once and then read. Elements added by resize() are not set. The
// address sanitizer sees the room past the last element as out of bounds, as on the heap.
template <typename T> class LargeArray
{
    static_assert(std::is_trivially_copyable_v<T>, "the array moves its values as bytes");

public:
    LargeArray() = default;
    LargeArray(const LargeArray &other) { append(other.data(), other.size()); }
    LargeArray &operator=(const LargeArray &other)
    {
        if (this != &other) {
            clear();
            append(other.data(), other.size());
        }
        return *this;
    }
    LargeArray(LargeArray &&) noexcept = default;
    LargeArray &operator=(LargeArray &&) noexcept = default;
    ~LargeArray() { unfenceRoom(); }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    qsizetype capacity() const { return m_block.bytes() / qsizetype(sizeof(T)); }
    T *data() { return static_cast<T *>(m_block.data()); }
    const T *data() const { return static_cast<const T *>(m_block.data()); }
    const T *begin() const { return data(); }
    const T *end() const { return data() + m_size; }
    T &operator[](qsizetype index) { return data()[index]; }
    const T &operator[](qsizetype index) const { return data()[index]; }

    void reserve(qsizetype count)
    {
        if (count > capacity())
            remap(count);
    }
    void resize(qsizetype count)
    {
        if (count > capacity())
            reserve(std::max(count, 2 * capacity()));
        setSize(count);
    }
    void append(T value)
    {
        resize(m_size + 1);
        data()[m_size - 1] = value;
    }
    // The values must not lie in this array: growing may move it.
    void append(const T *values, qsizetype count)
    {
        if (count == 0)
            return;
        const qsizetype at = m_size;
        resize(m_size + count);
        std::memcpy(data() + at, values, size_t(count) * sizeof(T));
    }
    void truncate(qsizetype count) { setSize(std::min(m_size, count)); }
    void clear() { setSize(0); }
    // Gives back the pages past the last element.
    void squeeze() { remap(m_size); }

private:
    void setSize(qsizetype count)
    {
        if (count > m_size)
            ASAN_UNPOISON_MEMORY_REGION(data() + m_size, size_t(count - m_size) * sizeof(T));
        else
            ASAN_POISON_MEMORY_REGION(data() + count, size_t(m_size - count) * sizeof(T));
        m_size = count;
    }
    // Memory given back must not stay fenced: the next mapping there would find it so.
    void unfenceRoom()
    {
        ASAN_UNPOISON_MEMORY_REGION(data() + m_size, size_t(capacity() - m_size) * sizeof(T));
    }
    void remap(qsizetype count)
    {
        unfenceRoom();
        m_block.resize(count * qsizetype(sizeof(T)));
        ASAN_POISON_MEMORY_REGION(data() + m_size, size_t(capacity() - m_size) * sizeof(T));
    }

    LargeBlock m_block;
    qsizetype m_size = 0;
};
