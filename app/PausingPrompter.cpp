#include "PausingPrompter.h"

template <typename Ask> auto PausingPrompter::Paused(Ask ask) {
    struct Resumer {
        const std::function<void()>& resume;
        ~Resumer() { resume(); }
    };
    pause_();
    Resumer resumeAfterwards{resume_}; // also when the question throws
    return ask();
}

void PausingPrompter::Message(const std::string& text, velkar::PromptIcon icon) {
    Paused([&] { inner_.Message(text, icon); });
}

bool PausingPrompter::Confirm(const std::string& text, velkar::PromptIcon icon) {
    return Paused([&] { return inner_.Confirm(text, icon); });
}

velkar::ConfirmAnswer PausingPrompter::ConfirmForAll(const std::string& text, velkar::PromptIcon icon) {
    return Paused([&] { return inner_.ConfirmForAll(text, icon); });
}

std::optional<std::string> PausingPrompter::InputText(const std::string& caption, const std::string& prompt,
                                                      const std::string& proposed) {
    return Paused([&] { return inner_.InputText(caption, prompt, proposed); });
}
