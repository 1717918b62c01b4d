#pragma once
#include <ostream>

#include "Prompter.h"

namespace velkar::cli {

// Answers the core's questions from the command line's flags: a question is
// answered Yes only when --yes was given, and is otherwise printed with the
// answer No. Messages go to standard error; the command line never waits on
// a terminal.
class CliPrompter : public Prompter {
public:
    CliPrompter(std::ostream& err, bool yes) : err_(err), yes_(yes) {}
    void Message(const std::string& text, PromptIcon icon) override;
    bool Confirm(const std::string& text, PromptIcon icon) override;
    // Answered Yes or No from --yes, question by question, each on one line.
    ConfirmAnswer ConfirmForAll(const std::string& text, PromptIcon icon) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& proposed) override;

private:
    std::ostream& err_;
    bool yes_;
};

} // namespace velkar::cli
