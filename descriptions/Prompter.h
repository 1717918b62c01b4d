#pragma once
#include <optional>
#include <string>

namespace velkar {

enum class PromptIcon { Information, Question, Warning, Error };

// The answers to a question asked once for each item of a run.
enum class ConfirmAnswer { Yes, No, YesToAll, NoToAll };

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
    // A question asked for each item of a run, which Yes to All or No to All
    // answers for the rest of the run. A prompter that offers no such answers
    // asks the plain Yes/No question.
    virtual ConfirmAnswer ConfirmForAll(const std::string& text, PromptIcon icon = PromptIcon::Question) {
        return Confirm(text, icon) ? ConfirmAnswer::Yes : ConfirmAnswer::No;
    }
    // nullopt when the user cancels.
    virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& proposed) = 0;
};

} // namespace velkar
