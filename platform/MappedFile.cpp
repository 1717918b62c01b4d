#include "platform/MappedFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"

namespace velkar {

namespace {

// The mappings watched for a shrinking file. The bus error handler reads
// these slots, so they are plain atomics, never allocated or freed.
struct Guard {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> changed{false};
};
constexpr int kGuards = 64;
std::array<Guard, kGuards> guards;
std::mutex guardsMutex; // taking and giving back slots; never in the handler
struct sigaction previousBusAction;

// A read past the end of a shrunk file: the rest of the mapping becomes
// line ends and the file is marked changed. Line ends, not zeros: a reader
// looking for the end of a line stops at once instead of scanning the rest of
// a large file for each line it still looks at. A bus error elsewhere goes to the
// handler that was there before (it strikes again once this one returns).
void OnBusError(int, siginfo_t* info, void*) {
    auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (auto& g : guards) {
        std::uintptr_t begin = g.begin.load(), end = g.end.load();
        if (begin != 0 && address >= begin && address < end) {
            auto page = address & ~std::uintptr_t(::sysconf(_SC_PAGESIZE) - 1);
            void* filler = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (filler != MAP_FAILED) {
                std::memset(filler, '\n', end - page);
                ::mprotect(filler, end - page, PROT_READ);
            }
            g.changed.store(true);
            return;
        }
    }
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
}

void InstallBusErrorHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previousBusAction);
    });
}

// A free slot watching [begin, end), or -1 when all are taken.
int Watch(const char* begin, std::size_t size) {
    InstallBusErrorHandler();
    std::lock_guard lock(guardsMutex);
    for (int i = 0; i < kGuards; ++i)
        if (guards[std::size_t(i)].begin.load() == 0) {
            Guard& g = guards[std::size_t(i)];
            g.changed.store(false);
            g.end.store(reinterpret_cast<std::uintptr_t>(begin) + size);
            g.begin.store(reinterpret_cast<std::uintptr_t>(begin));
            return i;
        }
    return -1;
}

void StopWatching(int slot) {
    std::lock_guard lock(guardsMutex);
    guards[std::size_t(slot)].begin.store(0);
    guards[std::size_t(slot)].end.store(0);
}

// Reads what a descriptor gives (a pipe, a file that cannot be mapped).
std::string ReadAll(int fd, std::size_t maxSize, int& error) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, std::size_t(got));
        if (bytes.size() > maxSize) { // a file that grows while it is read
            error = EFBIG;
            return {};
        }
    }
}

} // namespace

int OpenRegularFileToRead(const std::filesystem::path& path, int& error) {
    // Without O_NONBLOCK, opening a pipe that has no writer waits for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st {};
    error = ::fstat(fd, &st) != 0     ? errno
            : S_ISDIR(st.st_mode)     ? EISDIR
            : !S_ISREG(st.st_mode)    ? NotARegularFile
            : ::fcntl(fd, F_SETFL, 0) ? errno
                                      : 0;
    if (error != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

MappedFile::MappedFile(const std::filesystem::path& path, std::size_t maxSize) {
    int fd = OpenRegularFileToRead(path, error_);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || std::uintmax_t(st.st_size) > maxSize) {
        error_ = st.st_size > 0 ? EFBIG : errno;
        ::close(fd);
        return;
    }
    identity_ = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        std::size_t size = std::size_t(st.st_size);
        // Every page is read at once: fault them all in with one call.
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (mapped != MAP_FAILED) {
            int slot = Watch(static_cast<const char*>(mapped), size);
            if (slot >= 0) {
                data_ = static_cast<const char*>(mapped);
                size_ = mappedSize_ = size;
                guard_ = slot;
                ::close(fd);
                return;
            }
            ::munmap(mapped, size); // unwatched, a shrinking file could kill us: read it instead
        }
    }
    std::string bytes = ReadAll(fd, maxSize, error_);
    ::close(fd);
    if (!bytes.empty()) {
        char* copy = new char[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        data_ = copy;
        size_ = bytes.size();
    }
}

MappedFile::~MappedFile() {
    Release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mappedSize_(std::exchange(other.mappedSize_, 0)), guard_(std::exchange(other.guard_, -1)),
      error_(std::exchange(other.error_, 0)),
      changedBeforeCopy_(std::exchange(other.changedBeforeCopy_, false)),
      identity_(std::exchange(other.identity_, {})) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mappedSize_ = std::exchange(other.mappedSize_, 0);
        guard_ = std::exchange(other.guard_, -1);
        error_ = std::exchange(other.error_, 0);
        changedBeforeCopy_ = std::exchange(other.changedBeforeCopy_, false);
        identity_ = std::exchange(other.identity_, {});
    }
    return *this;
}

void MappedFile::ForgetBefore(std::size_t offset) const {
    constexpr std::size_t kMargin = std::size_t(1) << 20;
    if (mappedSize_ == 0 || offset <= kMargin)
        return;
    auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    std::size_t end = (offset - kMargin) / page * page;
    if (end > 0)
        ::madvise(const_cast<char*>(data_), end, MADV_DONTNEED);
}

bool MappedFile::StillAt(const std::filesystem::path& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return !identity_.opened && error_ == ENOENT && errno == ENOENT;
    auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return identity_.opened && !Changed() && st.st_dev == identity_.device && st.st_ino == identity_.inode &&
           st.st_size == identity_.size && same(st.st_mtim, identity_.modified) &&
           same(st.st_ctim, identity_.changed);
}

bool MappedFile::Changed() const {
    return changedBeforeCopy_ || (guard_ >= 0 && guards[std::size_t(guard_)].changed.load());
}

void MappedFile::KeepOwnCopy() {
    if (mappedSize_ == 0)
        return;
    char* copy = new char[size_];
    std::memcpy(copy, data_, size_);
    changedBeforeCopy_ = Changed();
    StopWatching(guard_);
    ::munmap(const_cast<char*>(data_), mappedSize_);
    data_ = copy;
    mappedSize_ = 0;
    guard_ = -1;
}

void MappedFile::Release() {
    if (mappedSize_ > 0) {
        StopWatching(guard_);
        ::munmap(const_cast<char*>(data_), mappedSize_);
    } else {
        delete[] data_;
    }
    data_ = nullptr;
    size_ = mappedSize_ = 0;
    guard_ = -1;
}

} // namespace velkar
