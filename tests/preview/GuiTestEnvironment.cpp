// One QGuiApplication for the whole test program (drawing text needs it).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "GuiApplication.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = velkar::preview::EnsureGuiApplication(); }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
