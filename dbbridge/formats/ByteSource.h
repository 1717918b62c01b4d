#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velkar {

// Bytes of a file read where they are needed: index files can be large, and
// describing needs a few of their pages. Read returns fewer bytes than asked
// for at the end of the file; callers check the length they need.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Size() const = 0;
    virtual std::string Read(std::size_t at, std::size_t length) const = 0;
};

class StringBytes : public ByteSource {
public:
    explicit StringBytes(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Size() const override { return bytes_.size(); }
    std::string Read(std::size_t at, std::size_t length) const override {
        return at >= bytes_.size() ? std::string() : std::string(bytes_.substr(at, length));
    }

private:
    std::string_view bytes_;
};

// A file opened for reading only. Throws EngineError naming the table when
// the file cannot be opened or read.
class FileBytes : public ByteSource {
public:
    FileBytes(std::string_view table, const std::filesystem::path& file);
    std::size_t Size() const override { return size_; }
    std::string Read(std::size_t at, std::size_t length) const override;

private:
    std::string table_;
    std::filesystem::path file_;
    mutable std::ifstream in_;
    std::size_t size_ = 0;
};

} // namespace velkar
