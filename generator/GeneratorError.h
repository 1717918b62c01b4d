#pragma once
#include <stdexcept>
#include <string>

namespace velkar {

// A failure that ends a generator run: a file that cannot be created or
// written, or a Size cell that is not a whole number. what() is the UTF-8
// text the user sees.
class GeneratorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velkar
