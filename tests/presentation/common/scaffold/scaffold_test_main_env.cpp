#include <gtest/gtest.h>

#include <memory>

#include "l10n/localization_scope.h"

namespace {

// Views read their texts from the localisation scope the root view makes; the tests make
// one English scope for the whole run.
class LocalizationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { scope_ = std::make_unique<calvora::LocalizationScope>(); }
    void TearDown() override { scope_.reset(); }

private:
    std::unique_ptr<calvora::LocalizationScope> scope_;
};

[[maybe_unused]] const auto* const kLocalizationEnvironment =
    ::testing::AddGlobalTestEnvironment(new LocalizationEnvironment);

}  // namespace
