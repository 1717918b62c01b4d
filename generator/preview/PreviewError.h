#pragma once
#include "FormConversionError.h"

namespace velkar::preview {

// A form that reads well but cannot be drawn (too large), or a bad request
// (a scale out of range); what() is the UTF-8 message the user sees.
class PreviewError : public FormConversionError {
public:
    using FormConversionError::FormConversionError;
};

} // namespace velkar::preview
