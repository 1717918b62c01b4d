#include "CliPrompter.h"

#include <algorithm>

namespace velkar::cli {

void CliPrompter::Message(const std::string& text, PromptIcon) {
    err_ << text << '\n';
}

bool CliPrompter::Confirm(const std::string& text, PromptIcon) {
    err_ << text << (yes_ ? " Yes (--yes)" : " No (give --yes to answer Yes)") << '\n';
    return yes_;
}

ConfirmAnswer CliPrompter::ConfirmForAll(const std::string& text, PromptIcon icon) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return Confirm(line, icon) ? ConfirmAnswer::Yes : ConfirmAnswer::No;
}

std::optional<std::string> CliPrompter::InputText(const std::string&, const std::string&,
                                                  const std::string& proposed) {
    return proposed;
}

} // namespace velkar::cli
