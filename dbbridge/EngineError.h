#pragma once
#include <stdexcept>

namespace velkar {

// A failure of the database engine layer; what() is the UTF-8 text the user
// sees, naming the table, the field or index and what is wrong.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velkar
