#pragma once
#include <functional>

#include "Prompter.h"

// Passes every message and question on to another prompter, with pause run
// before and resume after each: a progress dialog steps aside while the user
// reads and answers.
class PausingPrompter : public velkar::Prompter {
public:
    PausingPrompter(velkar::Prompter& inner, std::function<void()> pause, std::function<void()> resume)
        : inner_(inner), pause_(std::move(pause)), resume_(std::move(resume)) {}

    void Message(const std::string& text, velkar::PromptIcon icon) override;
    bool Confirm(const std::string& text, velkar::PromptIcon icon) override;
    velkar::ConfirmAnswer ConfirmForAll(const std::string& text, velkar::PromptIcon icon) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& proposed) override;

private:
    template <typename Ask> auto Paused(Ask ask);

    velkar::Prompter& inner_;
    std::function<void()> pause_;
    std::function<void()> resume_;
};
