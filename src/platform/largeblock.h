#pragma once

#include <QtGlobal>

// Memory for a buffer of megabytes, from the heap. A block of a large page or more begins on a
// large-page boundary, and its whole 2 MiB blocks are offered to the system for large pages:
// filling tens of megabytes of fresh memory then costs a few page faults instead of thousands,
// while memory the heap hands out again costs none. A last, partial block keeps small pages,
// so a block takes no more memory than is written to it.
class LargeBlock
{
public:
    LargeBlock() = default;
    ~LargeBlock();
    LargeBlock(LargeBlock &&other) noexcept;
    LargeBlock &operator=(LargeBlock &&other) noexcept;
    LargeBlock(const LargeBlock &) = delete;
    LargeBlock &operator=(const LargeBlock &) = delete;

    // Makes the block that many bytes, keeping the bytes it holds up to the new size. Throws
    // std::bad_alloc when the system has no room.
    void resize(qsizetype bytes);
    void *data() const { return m_data; }
    qsizetype bytes() const { return m_bytes; }

private:
    void allocate(qsizetype bytes);
    void reallocate(qsizetype bytes);
    void release();

    void *m_data = nullptr;
    qsizetype m_bytes = 0;
};
