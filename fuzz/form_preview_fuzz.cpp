// The form preview on any bytes: reading them as a binary form (or form
// text) and drawing what was read either succeeds or reports the reader's or
// the preview's error; it never crashes, hangs or allocates beyond bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <QGuiApplication>

#include "FormConversionError.h"
#include "FormPreview.h"
#include "GuiApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Drawing text needs the application; one for the whole run.
    static std::unique_ptr<QGuiApplication> app = velkar::preview::EnsureGuiApplication();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        velkar::preview::DrawForm(velkar::preview::ReadForm(bytes));
    } catch (const velkar::FormConversionError&) {
    }
    return 0;
}
