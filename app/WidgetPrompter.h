#pragma once
#include "Prompter.h"

class QWidget;

// Questions and messages as Qt's standard boxes, captioned with the
// application title.
class WidgetPrompter : public velkar::Prompter {
public:
    explicit WidgetPrompter(QWidget* parent) : parent_(parent) {}
    void Message(const std::string& text, velkar::PromptIcon icon) override;
    bool Confirm(const std::string& text, velkar::PromptIcon icon) override;
    velkar::ConfirmAnswer ConfirmForAll(const std::string& text, velkar::PromptIcon icon) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& proposed) override;

private:
    QWidget* parent_;
};
