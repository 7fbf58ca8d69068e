// A new fabricator signs up and sets up the company through the real backend client
// against the stand-in backend program, then skips the tour: the company and the
// feature interests are what the backend keeps.

#include "data/repositories/company/company_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "onboarding_harness.h"
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"
#include "presentation/features/onboarding/screens/fabricator_onboarding_screen.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calvora::screen_testing {
namespace {

using namespace std::chrono_literals;

TEST(CompanySetupEndToEndTest, ANewFabricatorCreatesTheCompanyOnTheBackend) {
    BackendProcess backend;
    ASSERT_FALSE(backend.baseUrl().isEmpty()) << backend.output().toStdString();
    HarnessOptions options;
    options.backendUrl = backend.baseUrl();
    ScreenHarness h(onboardingOptions(options));
    h.open(QStringLiteral("/"));

    const bool registered =
        runTask(h.container()
                    .notifier(authProvider)
                    .registerUser(QStringLiteral("Ann Stone"), QStringLiteral("ann@granite.test"),
                                  QStringLiteral("password-123"), QStringLiteral("password-123"), UserType::fabricator),
                {.timeLimit = Milliseconds(10000), .fakeTimers = &h.timers});
    ASSERT_TRUE(registered) << h.session().errorMessage.value_or(QString()).toStdString();
    ASSERT_EQ(h.session().company(), nullptr);

    h.router().go(QStringLiteral("/company/setup"));
    h.settle();
    auto* wizard = h.page<CompanySetupWizardScreen>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->mode(), CompanySetupWizardScreen::Mode::firstSetup);
    wizard->nameField()->input()->setFocus();
    QTest::keyClicks(wizard->nameField()->input(), QStringLiteral("Granite Works"));
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return wizard->lastSubdomainCheck().has_value() && !wizard->isCheckingSubdomain(); },
                          Milliseconds(8000)));
    EXPECT_EQ(wizard->subdomainField()->text(), QStringLiteral("granite-works"));
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Available!"));
    QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
    h.settle();
    wizard->phoneField()->codeBox()->setCurrentIndex(wizard->phoneField()->codeBox()->findData(QStringLiteral("55")));
    wizard->phoneField()->nationalInput()->setFocus();
    QTest::keyClicks(wizard->phoneField()->nationalInput(), QStringLiteral("11 98888-7777"));
    QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
    h.settle();
    wizard->cityField()->input()->setFocus();
    QTest::keyClicks(wizard->cityField()->input(), QStringLiteral("Campinas"));
    wizard->stateField()->input()->setFocus();
    QTest::keyClicks(wizard->stateField()->input(), QStringLiteral("sp"));
    QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
    h.settle();
    ASSERT_EQ(wizard->currentStep(), 3);
    QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
    h.settle(100ms);
    ASSERT_TRUE(
        h.waitFor([&] { return h.location() == QStringLiteral("/fabricator-onboarding"); }, Milliseconds(10000)))
        << h.snackText().toStdString();

    // A copy: the session's state is replaced by later changes.
    const AuthState session = h.session();
    ASSERT_NE(session.company(), nullptr);
    const QString companyId = session.company()->id;
    EXPECT_EQ(session.company()->name, QStringLiteral("Granite Works"));
    const Company stored = runTask(h.container().read(companyRepositoryProvider)->getCompany(companyId),
                                   {.timeLimit = Milliseconds(10000), .fakeTimers = &h.timers});
    EXPECT_EQ(stored.name, QStringLiteral("Granite Works"));
    EXPECT_EQ(stored.tradeName, QStringLiteral("Granite Works"));
    EXPECT_EQ(stored.phone, QStringLiteral("+5511988887777"));
    EXPECT_EQ(stored.whatsapp, QStringLiteral("+5511988887777"));
    EXPECT_EQ(stored.email, QStringLiteral("ann@granite.test"));
    EXPECT_EQ(stored.city, QStringLiteral("Campinas"));
    EXPECT_EQ(stored.state, QStringLiteral("SP"));
    EXPECT_EQ(stored.subdomain, QStringLiteral("granite-works"));
    EXPECT_TRUE(stored.portalEnabled);
    EXPECT_FALSE(stored.description.has_value());

    // The tour, skipped at once, leaves the recommended interests on the backend.
    auto* tour = h.page<FabricatorOnboardingScreen>();
    ASSERT_NE(tour, nullptr);
    QTest::mouseClick(tour->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }, Milliseconds(10000)));
    const Json interests = runTask(h.container().read(settingsRepositoryProvider)->getOnboardingSettings(companyId),
                                   {.timeLimit = Milliseconds(10000), .fakeTimers = &h.timers});
    EXPECT_EQ(
        interests,
        (Json{{"feature_interests", {"workflow", "calendar", "email_account", "document_templates", "import_data"}}}));
}

}  // namespace
}  // namespace calvora::screen_testing
