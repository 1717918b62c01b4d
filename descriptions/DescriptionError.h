#pragma once
#include <stdexcept>
#include <string>

namespace velkar {

// A failure of the description file layer; what() is the UTF-8 text the user sees.
class DescriptionError : public std::runtime_error {
public:
    // Refused: the operation was refused for what it was asked to do (a name
    // the file cannot hold, a corrupted description). CannotWrite: the file
    // (or its lock) could not be written; a caller that needs no write may
    // go on without it.
    enum class Kind { Refused, CannotWrite };

    explicit DescriptionError(const std::string& message, Kind kind = Kind::Refused)
        : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace velkar
