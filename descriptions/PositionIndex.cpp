#include "PositionIndex.h"

#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace velkar {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

PositionIndex::~PositionIndex() {
    Release();
}

PositionIndex& PositionIndex::operator=(PositionIndex&& other) noexcept {
    if (this != &other) {
        Release();
        slots_ = std::exchange(other.slots_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

void PositionIndex::Release() {
    if (mapped_ > 0)
        ::munmap(slots_, mapped_);
    else
        delete[] slots_;
    slots_ = nullptr;
    size_ = mapped_ = 0;
}

void PositionIndex::Reserve(std::size_t count) {
    Release();
    std::size_t size = count + count / 2 + 1;
    std::size_t bytes = size * sizeof(std::uint64_t);
    if (bytes >= kHugePage) {
        // Fresh anonymous memory reads as zeros: no clearing needed.
        std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            ::madvise(memory, length, MADV_HUGEPAGE);
            slots_ = static_cast<std::uint64_t*>(memory);
            size_ = size;
            mapped_ = length;
            return;
        }
    }
    slots_ = new std::uint64_t[size]();
    size_ = size;
}

} // namespace velkar
