#pragma once
#include <optional>
#include <string>

namespace velkar {

enum class PromptIcon { Information, Question, Warning, Error };

// The one way core operations talk to the user: a message, a Yes/No
// question and a line of text. The window answers with dialog boxes, the
// command line with its flags, tests with scripted answers.
// All texts here are UTF-8 (core data is converted before it is shown).
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void Message(const std::string& text, PromptIcon icon = PromptIcon::Information) = 0;
    // True only for an explicit Yes.
    virtual bool Confirm(const std::string& text, PromptIcon icon = PromptIcon::Question) = 0;
    // nullopt when the user cancels.
    virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& proposed) = 0;
};

} // namespace velkar
