#include "CliPrompter.h"

namespace velkar::cli {

void CliPrompter::Message(const std::string& text, PromptIcon) { err_ << text << '\n'; }

bool CliPrompter::Confirm(const std::string& text, PromptIcon) {
    err_ << text << (yes_ ? " Yes (--yes)" : " No (give --yes to answer Yes)") << '\n';
    return yes_;
}

std::optional<std::string> CliPrompter::InputText(const std::string&, const std::string&,
                                                  const std::string& proposed) {
    return proposed;
}

} // namespace velkar::cli
