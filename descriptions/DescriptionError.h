#pragma once
#include <stdexcept>
#include <string>

namespace velkar {

// A failure of the description file layer; what() is the UTF-8 text the user sees.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velkar
