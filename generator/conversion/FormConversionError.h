#pragma once
#include <stdexcept>

namespace velkar {

// Base of every error of the form text <-> binary form conversion; what() is
// the UTF-8 message the user sees.
class FormConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file of the conversion cannot be read, created or written.
class FormFileError : public FormConversionError {
public:
    using FormConversionError::FormConversionError;
};

// A binary form file that is damaged or not a binary form at all.
class FormBinaryError : public FormConversionError {
public:
    using FormConversionError::FormConversionError;
};

} // namespace velkar
