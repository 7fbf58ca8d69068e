// The company set-up wizard: step navigation and validation, the three modes and what each
// save sends, the subdomain proposal and check, the contact and address behaviour, the
// review, the exit question and the pending invitations.

#include "onboarding_harness.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"
#include "presentation/common/account_kit/widgets/address_autocomplete_field.h"
#include "presentation/common/account_kit/widgets/company_logo_avatar.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace calvora::screen_testing {
namespace {

using namespace std::chrono_literals;

Json companyJson(const QString& id, const QString& name) {
    return Json{{"id", id.toInt()}, {"name", name.toStdString()}, {"approval_status", "pending"}};
}

Json checkReply(bool available, std::optional<QString> subdomain, QStringList suggestions = {},
                std::optional<QString> error = std::nullopt) {
    Json data = {{"available", available}};
    if (subdomain)
        data["subdomain"] = subdomain->toStdString();
    Json list = Json::array();
    for (const QString& s : suggestions)
        list.push_back(s.toStdString());
    data["suggestions"] = list;
    if (error)
        data["error"] = error->toStdString();
    return Json{{"success", true}, {"data", data}};
}

class CompanySetupWizardTest : public ::testing::Test {
protected:
    // The wizard on `location` for a session in `user` (none: signed out).
    CompanySetupWizardScreen* open(std::optional<AuthUser> user,
                                   const QString& location = QStringLiteral("/company/setup")) {
        h.backend.on(QStringLiteral("POST /companies"), [](const SeenRequest& r) {
            const QString name =
                r.multipart ? QStringLiteral("Created") : QString::fromStdString(r.body.value("name", ""));
            return Answer::ok(Json{{"success", true}, {"data", companyJson(QStringLiteral("99"), name)}});
        });
        h.backend.on(QStringLiteral("PUT /companies/7"),
                     Answer::ok(Json{{"success", true},
                                     {"data", companyJson(QStringLiteral("7"), QStringLiteral("Stone Works"))}}));
        h.backend.on(QStringLiteral("GET /user/pending-invitations"),
                     Answer::ok(Json{{"success", true}, {"data", {{"invitations", Json::array()}}}}));
        h.backend.on(QStringLiteral("POST /companies/check-subdomain"), Answer::ok(checkReply(true, std::nullopt)));
        h.open(QStringLiteral("/"));
        if (user) {
            h.signIn(*user);
        }
        h.router().go(location);
        h.settle();
        auto* wizard = h.page<CompanySetupWizardScreen>();
        EXPECT_TRUE(wizard && h.waitFor([&] { return !wizard->isLoading(); }));
        return wizard;
    }
    void type(QWidget* input, const QString& text) {
        input->setFocus();
        QTest::keyClicks(input, text);
        h.settle();
    }
    void clear(QLineEdit* input) {
        input->setFocus();
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        h.settle();
    }
    void next(CompanySetupWizardScreen* wizard) {
        QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
        h.settle();
    }
    // Fills what the steps require and moves to the review.
    void toReview(CompanySetupWizardScreen* wizard) {
        if (wizard->nameField()->text().isEmpty()) {
            type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
        }
        next(wizard);
        next(wizard);
        if (wizard->cityField()->text().isEmpty()) {
            type(wizard->cityField()->input(), QStringLiteral("Austin"));
        }
        if (wizard->stateField()->text().isEmpty()) {
            type(wizard->stateField()->input(), QStringLiteral("tx"));
        }
        next(wizard);
        ASSERT_EQ(wizard->currentStep(), 3);
    }
    void save(CompanySetupWizardScreen* wizard) {
        next(wizard);
        h.settle(100ms);
    }

    ScreenHarness h{onboardingOptions()};
};

TEST_F(CompanySetupWizardTest, StepsMoveOnlyWhenTheirCheckPasses) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->mode(), CompanySetupWizardScreen::Mode::firstSetup);
    EXPECT_FALSE(wizard->backButton()->isVisible());
    EXPECT_FALSE(wizard->skipButton()->isVisible());
    EXPECT_DOUBLE_EQ(wizard->progressHeader()->progress(), 0.25);

    next(wizard);
    EXPECT_EQ(wizard->currentStep(), 0);
    EXPECT_EQ(h.snackText(), QStringLiteral("Please enter company name"));
    type(wizard->nameField()->input(), QStringLiteral("  "));
    next(wizard);
    EXPECT_EQ(wizard->currentStep(), 0);

    clear(wizard->nameField()->input());
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    next(wizard);
    EXPECT_EQ(wizard->currentStep(), 1);
    EXPECT_TRUE(wizard->backButton()->isVisible());
    EXPECT_TRUE(wizard->skipButton()->isVisible());
    // An e-mail the field marks invalid does not hold the contact step.
    clear(wizard->emailField()->input());
    type(wizard->emailField()->input(), QStringLiteral("not-an-email"));
    EXPECT_EQ(wizard->emailField()->error(), QStringLiteral("Please enter a valid email"));
    QTest::mouseClick(wizard->skipButton(), Qt::LeftButton);
    h.settle();
    EXPECT_EQ(wizard->currentStep(), 2);
    EXPECT_FALSE(wizard->skipButton()->isVisible());

    type(wizard->cityField()->input(), QStringLiteral("Austin"));
    next(wizard);
    EXPECT_EQ(wizard->currentStep(), 2);
    EXPECT_EQ(h.snackText(), QStringLiteral("Enter your city and state to continue"));
    type(wizard->stateField()->input(), QStringLiteral("tx"));
    EXPECT_EQ(wizard->stateField()->text(), QStringLiteral("TX"));
    next(wizard);
    EXPECT_EQ(wizard->currentStep(), 3);
    EXPECT_EQ(wizard->nextButton()->button()->text(), QStringLiteral("Save"));
    EXPECT_DOUBLE_EQ(wizard->progressHeader()->progress(), 1.0);

    QTest::mouseClick(wizard->backButton(), Qt::LeftButton);
    h.settle();
    EXPECT_EQ(wizard->currentStep(), 2);
    EXPECT_EQ(wizard->pages()->currentIndex(), 2);
    EXPECT_TRUE(h.backend.requests(QStringLiteral("POST /companies")).isEmpty());
}

TEST_F(CompanySetupWizardTest, FirstSetupCreatesWithTheCleanedPayloadThenTheTour) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->emailField()->text(), QStringLiteral("ann@shop.test"));
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    next(wizard);
    wizard->phoneField()->codeBox()->setCurrentIndex(wizard->phoneField()->codeBox()->findData(QStringLiteral("1")));
    type(wizard->phoneField()->nationalInput(), QStringLiteral("(555) 123-4567"));
    next(wizard);
    type(wizard->cityField()->input(), QStringLiteral("Austin"));
    type(wizard->stateField()->input(), QStringLiteral("TX"));
    next(wizard);
    save(wizard);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/fabricator-onboarding"); }));

    const QList<SeenRequest> created = h.backend.requests(QStringLiteral("POST /companies"));
    ASSERT_EQ(created.size(), 1);
    const Json sent = created[0].body;
    // Empty fields are left out; the phone is "+" and digits, copied to WhatsApp on leaving.
    EXPECT_EQ(sent, (Json{{"name", "Granite Co"},
                          {"trade_name", "Granite Co"},
                          {"phone", "+15551234567"},
                          {"whatsapp", "+15551234567"},
                          {"email", "ann@shop.test"},
                          {"city", "Austin"},
                          {"state", "TX"},
                          {"signup_source", "{\"platform\":\"linux\"}"}}))
        << sent.dump();
    ASSERT_EQ(h.services->events.size(), 1);
    EXPECT_EQ(h.services->events[0].second, (Json{{"method", "company_setup"}}));
    EXPECT_EQ(h.session().company()->id, QStringLiteral("99"));
    EXPECT_EQ(h.snackText(), QStringLiteral("Company setup complete!"));
}

TEST_F(CompanySetupWizardTest, AFurtherCompanyStartsEmptyAndSwitchesAfterTheSave) {
    h.preferences().setBool(QStringLiteral("fabricator_onboarding_completed"), true);
    h.backend.on(QStringLiteral("POST /user/current-company"), Answer::ok(Json{{"success", true}}));
    auto* wizard = open(makeUser(true), QStringLiteral("/company/setup?new=1"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->mode(), CompanySetupWizardScreen::Mode::createAdditional);
    EXPECT_TRUE(wizard->nameField()->text().isEmpty());
    EXPECT_TRUE(wizard->tradeNameField()->text().isEmpty());
    EXPECT_EQ(wizard->emailField()->text(), QStringLiteral("ann@shop.test"));
    EXPECT_TRUE(wizard->consultationBox()->isHidden());
    h.services->pickedImage = QByteArray("\x89PNG-logo-bytes");
    QTest::mouseClick(wizard->logoAvatar(), Qt::LeftButton);
    h.settle();
    toReview(wizard);
    save(wizard);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));

    const QList<SeenRequest> created = h.backend.requests(QStringLiteral("POST /companies"));
    ASSERT_EQ(created.size(), 1);
    ASSERT_TRUE(created[0].multipart);
    QMap<QString, QString> fields;
    for (const auto& field : created[0].form.fields())
        fields[field.first] = field.second;
    EXPECT_EQ(fields.value(QStringLiteral("name")), QStringLiteral("Granite Co"));
    EXPECT_EQ(fields.value(QStringLiteral("signup_source")), QStringLiteral("{\"platform\":\"linux\"}"));
    EXPECT_FALSE(fields.contains(QStringLiteral("wants_consultation_call")));
    ASSERT_EQ(created[0].form.files().size(), 1);
    EXPECT_EQ(created[0].form.files()[0].first, QStringLiteral("logo"));
    EXPECT_EQ(created[0].form.files()[0].second.filename(), QStringLiteral("logo.jpg"));
    const QList<SeenRequest> switched = h.backend.requests(QStringLiteral("POST /user/current-company"));
    ASSERT_EQ(switched.size(), 1);
    EXPECT_EQ(switched[0].body["company_id"], "99");
    EXPECT_EQ(h.services->events.value(0).second, (Json{{"method", "additional_company"}}));
}

TEST_F(CompanySetupWizardTest, CompletingAProfileLoadsAndUpdatesWithoutSignUpSource) {
    h.backend.on(QStringLiteral("GET /companies/7"), Answer::ok(Json{{"success", true},
                                                                     {"data",
                                                                      {{"id", 7},
                                                                       {"name", "Ignored"},
                                                                       {"description", "Quartz shop"},
                                                                       {"phone", "+5511999998888"},
                                                                       {"whatsapp", "+5511988887777"},
                                                                       {"email", nullptr},
                                                                       {"city", "Campinas"},
                                                                       {"state", "SP"},
                                                                       {"country_code", "BR"},
                                                                       {"logo_url", "https://files.test/logo.png"}}}}));
    h.preferences().setBool(QStringLiteral("fabricator_onboarding_completed"), true);
    auto* wizard = open(makeUser(true, UserType::fabricator, ApprovalStatus::pending));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->mode(), CompanySetupWizardScreen::Mode::completeProfile);
    // Name and trade name come from the session; the rest from the stored company.
    EXPECT_EQ(wizard->nameField()->text(), QStringLiteral("Stone Works"));
    EXPECT_EQ(wizard->tradeNameField()->text(), QStringLiteral("Stone Works LLC"));
    EXPECT_EQ(wizard->descriptionField()->text(), QStringLiteral("Quartz shop"));
    EXPECT_EQ(wizard->emailField()->text(), QStringLiteral("ann@shop.test"));
    EXPECT_EQ(wizard->countryField()->text(), QStringLiteral("BR"));
    EXPECT_EQ(wizard->whatsapp(), QStringLiteral("+5511988887777"));
    EXPECT_TRUE(wizard->consultationBox()->isHidden());
    // A trade name present at the start no longer follows the name.
    type(wizard->nameField()->input(), QStringLiteral(" Ltd"));
    EXPECT_EQ(wizard->tradeNameField()->text(), QStringLiteral("Stone Works LLC"));

    toReview(wizard);
    EXPECT_FALSE(wizard->approvalBox()->isHidden());
    save(wizard);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
    const QList<SeenRequest> updates = h.backend.requests(QStringLiteral("PUT /companies/7"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_FALSE(updates[0].body.contains("signup_source"));
    EXPECT_EQ(updates[0].body["name"], "Stone Works Ltd");
    EXPECT_EQ(updates[0].body["city"], "Campinas");
    EXPECT_TRUE(h.backend.requests(QStringLiteral("POST /companies")).isEmpty());
    EXPECT_TRUE(h.services->events.isEmpty());
}

TEST_F(CompanySetupWizardTest, AFailedSaveStaysOnTheReviewWithItsData) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    h.backend.on(QStringLiteral("POST /companies"),
                 Answer::fail(422, Json{{"message", "The name has already been taken."}}));
    toReview(wizard);
    // A second press while the first one waits for the focus to settle starts nothing.
    QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
    save(wizard);
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isSaving() && !h.snackText().isEmpty(); }));
    EXPECT_EQ(h.backend.requests(QStringLiteral("POST /companies")).size(), 1);
    EXPECT_EQ(h.snackText(), QStringLiteral("Error saving: The name has already been taken."));
    EXPECT_EQ(wizard->currentStep(), 3);
    EXPECT_EQ(wizard->nameField()->text(), QStringLiteral("Granite Co"));
    EXPECT_TRUE(wizard->nextButton()->button()->isEnabled());
    EXPECT_EQ(h.location(), QStringLiteral("/company/setup"));
}

TEST_F(CompanySetupWizardTest, SubdomainProposalCheckAndSuggestions) {
    int proposals = 0;
    h.backend.on(QStringLiteral("POST /companies/check-subdomain"), Answer::ok(checkReply(true, std::nullopt)));
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    h.backend.on(QStringLiteral("POST /companies/check-subdomain"), [&](const SeenRequest& r) {
        if (r.body.contains("company_name")) {
            ++proposals;
            return Answer::ok(checkReply(true, QStringLiteral("granite-co")));
        }
        const QString asked = QString::fromStdString(r.body["subdomain"].get<std::string>());
        if (asked == u"taken") {
            return Answer::ok(
                checkReply(false, asked,
                           {QStringLiteral("taken-1"), QStringLiteral("taken-2"), QStringLiteral("taken-3"),
                            QStringLiteral("taken-4"), QStringLiteral("taken-5")}));
        }
        if (asked == u"admin")
            return Answer::ok(checkReply(false, asked, {}, QStringLiteral("reserved")));
        if (asked == u"Bad_Name")
            return Answer::ok(checkReply(false, asked, {}, QStringLiteral("invalid_format")));
        return Answer::later(checkReply(true, asked), 200ms);
    });
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    EXPECT_EQ(wizard->tradeNameField()->text(), QStringLiteral("Granite Co"));
    EXPECT_EQ(proposals, 0) << "one request per pause of 500 ms";
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isCheckingSubdomain() && proposals == 1; }));
    EXPECT_EQ(wizard->subdomainField()->text(), QStringLiteral("granite-co"));
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Available!"));
    type(wizard->nameField()->input(), QStringLiteral(" Two"));
    h.settle(600ms);
    EXPECT_EQ(wizard->tradeNameField()->text(), QStringLiteral("Granite Co Two"));
    EXPECT_EQ(proposals, 1);
    EXPECT_EQ(wizard->subdomainField()->text(), QStringLiteral("granite-co"));

    struct Case {
        QString typed;
        QString status;
        int chips;
    };
    for (const Case& c : {Case{QStringLiteral("taken"), QStringLiteral("Already taken"), 3},
                          Case{QStringLiteral("admin"), QStringLiteral("Reserved"), 0},
                          Case{QStringLiteral("Bad_Name"), QStringLiteral("Invalid format"), 0}}) {
        SCOPED_TRACE(c.typed.toStdString());
        clear(wizard->subdomainField()->input());
        type(wizard->subdomainField()->input(), c.typed);
        h.settle(500ms);
        ASSERT_TRUE(h.waitFor([&] { return !wizard->isCheckingSubdomain(); }));
        EXPECT_EQ(wizard->subdomainStatus()->text(), c.status);
        EXPECT_EQ(wizard->subdomainChips().size(), c.chips);
    }
    // A taken subdomain is not sent.
    EXPECT_FALSE(wizard->buildCompanyPayload().contains("subdomain"));

    clear(wizard->subdomainField()->input());
    type(wizard->subdomainField()->input(), QStringLiteral("taken"));
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return wizard->subdomainChips().size() == 3; }));
    QTest::mouseClick(wizard->subdomainChips()[1], Qt::LeftButton);
    h.settle();
    EXPECT_EQ(wizard->subdomainField()->text(), QStringLiteral("taken-2"));
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Checking availability..."));
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isCheckingSubdomain(); }));
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Available!"));
    const Json payload = wizard->buildCompanyPayload();
    EXPECT_EQ(payload["subdomain"], "taken-2");
    EXPECT_EQ(payload["portal_enabled"], true);

    // Clearing the field forgets the check; a later name change proposes nothing.
    clear(wizard->subdomainField()->input());
    EXPECT_TRUE(wizard->subdomainStatus()->parentWidget()->isHidden());
    EXPECT_TRUE(wizard->subdomainChips().isEmpty());
    type(wizard->nameField()->input(), QStringLiteral("!"));
    h.settle(600ms);
    EXPECT_EQ(proposals, 1);
    EXPECT_TRUE(wizard->subdomainField()->text().isEmpty());
}

// Checks overtake each other: only the answer for the text in the field counts, and only
// that text is sent with the portal turned on.
TEST_F(CompanySetupWizardTest, SubdomainAnswerForAnotherTextIsNotTaken) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    QStringList asked;
    h.backend.on(QStringLiteral("POST /companies/check-subdomain"), [&](const SeenRequest& r) {
        const QString subdomain = QString::fromStdString(r.body["subdomain"].get<std::string>());
        asked << subdomain;
        if (subdomain == u"slow-one")
            return Answer::later(checkReply(true, subdomain), 1000ms);
        if (subdomain == u"fast-one")
            return Answer::ok(checkReply(false, subdomain, {}, QStringLiteral("taken")));
        return Answer::ok(checkReply(true, subdomain));
    });
    QLineEdit* input = wizard->subdomainField()->input();

    type(input, QStringLiteral("slow-one"));
    h.settle(500ms);
    ASSERT_EQ(asked, QStringList{QStringLiteral("slow-one")});
    clear(input);
    type(input, QStringLiteral("fast-one"));
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isCheckingSubdomain(); }));
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Already taken"));
    // The earlier text's "available" arrives last.
    h.settle(1000ms);
    h.settle();
    EXPECT_EQ(asked.size(), 2);
    ASSERT_TRUE(wizard->lastSubdomainCheck().has_value());
    EXPECT_FALSE(wizard->lastSubdomainCheck()->available);
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Already taken"));
    EXPECT_FALSE(wizard->isCheckingSubdomain());
    Json payload = wizard->buildCompanyPayload();
    EXPECT_FALSE(payload.contains("subdomain"));
    EXPECT_FALSE(payload.contains("portal_enabled"));

    // An available text, then an edit: the check is forgotten at once and the edited text is
    // not sent before its own check.
    clear(input);
    type(input, QStringLiteral("free"));
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isCheckingSubdomain(); }));
    EXPECT_EQ(wizard->subdomainStatus()->text(), QStringLiteral("Available!"));
    EXPECT_EQ(wizard->buildCompanyPayload()["subdomain"], "free");
    type(input, QStringLiteral("-x"));
    EXPECT_FALSE(wizard->lastSubdomainCheck().has_value());
    EXPECT_TRUE(wizard->subdomainStatus()->parentWidget()->isHidden());
    payload = wizard->buildCompanyPayload();
    EXPECT_FALSE(payload.contains("subdomain"));
    EXPECT_FALSE(payload.contains("portal_enabled"));
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isCheckingSubdomain(); }));
    payload = wizard->buildCompanyPayload();
    EXPECT_EQ(payload["subdomain"], "free-x");
    EXPECT_EQ(payload["portal_enabled"], true);
}

TEST_F(CompanySetupWizardTest, WhatsappFollowsThePhoneUntilSetApart) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    next(wizard);
    auto leavePhone = [&] {
        wizard->emailField()->input()->setFocus();
        h.settle();
    };
    type(wizard->phoneField()->nationalInput(), QStringLiteral("5551112222"));
    leavePhone();
    EXPECT_EQ(wizard->whatsapp(), wizard->phone());
    EXPECT_EQ(wizard->whatsappField()->number(), wizard->phone());
    // Clearing WhatsApp does not stop the copying.
    clear(wizard->whatsappField()->nationalInput());
    EXPECT_TRUE(wizard->whatsapp().isEmpty());
    type(wizard->phoneField()->nationalInput(), QStringLiteral("3"));
    leavePhone();
    EXPECT_EQ(wizard->whatsapp(), wizard->phone());
    // A different WhatsApp number stops it for good.
    clear(wizard->whatsappField()->nationalInput());
    type(wizard->whatsappField()->nationalInput(), QStringLiteral("5559990000"));
    type(wizard->phoneField()->nationalInput(), QStringLiteral("4"));
    leavePhone();
    EXPECT_NE(wizard->whatsapp(), wizard->phone());
    EXPECT_TRUE(wizard->whatsapp().endsWith(QStringLiteral("5559990000")));
}

TEST(CompanySetupConsultationTest, LanguageDecidesTheChannel) {
    HarnessOptions italian;
    italian.locale = Locale(QStringLiteral("it"), QStringLiteral("IT"));
    ScreenHarness h(onboardingOptions(italian));
    h.backend.on(QStringLiteral("GET /user/pending-invitations"),
                 Answer::ok(Json{{"data", {{"invitations", Json::array()}}}}));
    h.open(QStringLiteral("/"));
    h.signIn(makeUser(false));
    h.router().go(QStringLiteral("/company/setup"));
    h.settle();
    auto* wizard = h.page<CompanySetupWizardScreen>();
    ASSERT_NE(wizard, nullptr);
    wizard->nameField()->input()->setFocus();
    QTest::keyClicks(wizard->nameField()->input(), QStringLiteral("Marmi"));
    QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
    h.settle();
    ASSERT_EQ(wizard->currentStep(), 1);
    ASSERT_FALSE(wizard->consultationBox()->isHidden());
    EXPECT_FALSE(wizard->buildCompanyPayload().contains("wants_consultation_call"));
    wizard->consultationCheck()->setChecked(true);
    h.settle();
    auto selected = [](const QList<ChipButton*>& chips) {
        QStringList names;
        for (ChipButton* chip : chips)
            if (chip->isSelected())
                names.append(chip->objectName());
        return names;
    };
    EXPECT_EQ(selected(wizard->languageChips()), QStringList{QStringLiteral("it")});
    EXPECT_EQ(selected(wizard->channelChips()), QStringList{QStringLiteral("whatsapp")});
    EXPECT_FALSE(wizard->channelChips()[0]->isEnabled());
    EXPECT_FALSE(wizard->writtenOnlyNote()->isHidden());
    Json payload = wizard->buildCompanyPayload();
    EXPECT_EQ(payload["consultation_language"], "it");
    EXPECT_EQ(payload["consultation_channel"], "whatsapp");

    QTest::mouseClick(wizard->languageChips()[0], Qt::LeftButton);  // English
    h.settle();
    EXPECT_EQ(selected(wizard->channelChips()), QStringList{QStringLiteral("call")});
    EXPECT_TRUE(wizard->channelChips()[0]->isEnabled());
    EXPECT_TRUE(wizard->writtenOnlyNote()->isHidden());
    QTest::mouseClick(wizard->channelChips()[1], Qt::LeftButton);
    QTest::mouseClick(wizard->languageChips()[2], Qt::LeftButton);  // Español: written only
    h.settle();
    payload = wizard->buildCompanyPayload();
    EXPECT_EQ(payload["wants_consultation_call"], true);
    EXPECT_EQ(payload["consultation_language"], "es");
    EXPECT_EQ(payload["consultation_channel"], "whatsapp");
}

// A slow answer for a code typed earlier arrives after the answer for the code now in the
// field: it changes nothing.
TEST_F(CompanySetupWizardTest, PostalCodeAnswerForAnEarlierCodeIsDropped) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    next(wizard);
    next(wizard);
    h.services->postalCodeAnswers.insert(
        QStringLiteral("01310100"),
        CepAddress{QStringLiteral("01310100"), QStringLiteral("Avenida Paulista"), QStringLiteral("Bela Vista"),
                   QStringLiteral("São Paulo"), QStringLiteral("SP")});
    h.services->postalCodeAnswers.insert(
        QStringLiteral("20040002"),
        CepAddress{QStringLiteral("20040002"), QStringLiteral("Avenida Rio Branco"), QStringLiteral("Centro"),
                   QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ")});
    h.services->postalCodeTakes.insert(QStringLiteral("01310100"), 1000ms);

    type(wizard->zipField()->input(), QStringLiteral("01310100"));
    EXPECT_TRUE(wizard->isLookingUpPostalCode());
    clear(wizard->zipField()->input());
    type(wizard->zipField()->input(), QStringLiteral("20040002"));
    ASSERT_TRUE(h.waitFor([&] { return wizard->zipField()->text() == u"20040-002"; }));
    h.settle(1000ms);
    h.settle();
    EXPECT_EQ(h.services->postalCodeLookups, (QStringList{QStringLiteral("01310100"), QStringLiteral("20040002")}));
    EXPECT_EQ(wizard->zipField()->text(), QStringLiteral("20040-002"));
    EXPECT_EQ(wizard->addressField()->text(), QStringLiteral("Avenida Rio Branco, Centro"));
    EXPECT_EQ(wizard->cityField()->text(), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(wizard->stateField()->text(), QStringLiteral("RJ"));
    EXPECT_FALSE(wizard->isLookingUpPostalCode());
}

TEST_F(CompanySetupWizardTest, PostalCodeLookupAndAddressSuggestions) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    next(wizard);
    next(wizard);
    h.services->postalCodeAnswer =
        CepAddress{QStringLiteral("01310100"), QStringLiteral("Avenida Paulista"), QStringLiteral("Bela Vista"),
                   QStringLiteral("São Paulo"), QStringLiteral("SP")};
    // Five digits start nothing; letters are dropped.
    type(wizard->zipField()->input(), QStringLiteral("78a701"));
    EXPECT_EQ(wizard->zipField()->text(), QStringLiteral("78701"));
    EXPECT_TRUE(h.services->postalCodeLookups.isEmpty());
    clear(wizard->zipField()->input());
    type(wizard->cityField()->input(), QStringLiteral("Sampa"));
    type(wizard->zipField()->input(), QStringLiteral("01310100"));
    ASSERT_TRUE(h.waitFor([&] { return !wizard->isLookingUpPostalCode() && !h.snackText().isEmpty(); }));
    EXPECT_EQ(h.services->postalCodeLookups, QStringList{QStringLiteral("01310100")});
    EXPECT_EQ(wizard->zipField()->text(), QStringLiteral("01310-100"));
    EXPECT_EQ(wizard->addressField()->text(), QStringLiteral("Avenida Paulista, Bela Vista"));
    EXPECT_EQ(wizard->cityField()->text(), QStringLiteral("Sampa"));
    EXPECT_EQ(wizard->stateField()->text(), QStringLiteral("SP"));
    EXPECT_EQ(h.snackText(), QStringLiteral("Address auto-filled!"));
    EXPECT_TRUE(wizard->locationMap()->isHidden());

    AddressDetails withoutPlace;
    withoutPlace.street = QStringLiteral("100 Congress Ave");
    withoutPlace.city = QStringLiteral("Austin");
    withoutPlace.state = QStringLiteral("TX");
    AddressDetails withPlace = withoutPlace;
    withPlace.latitude = 30.26;
    withPlace.longitude = -97.74;
    withPlace.country = QStringLiteral("United States");
    h.services->suggestions = {withoutPlace, withPlace};
    type(wizard->addressField()->input(), QStringLiteral(" 100"));
    h.settle(500ms);
    ASSERT_TRUE(h.waitFor([&] { return wizard->addressField()->suggestions().size() == 2; }));
    wizard->addressField()->choose(0);
    h.settle();
    // A suggestion overwrites the city and state typed before; without coordinates no map.
    EXPECT_EQ(wizard->cityField()->text(), QStringLiteral("Austin"));
    EXPECT_EQ(wizard->stateField()->text(), QStringLiteral("TX"));
    EXPECT_EQ(wizard->addressField()->text(), QStringLiteral("100 Congress Ave"));
    EXPECT_TRUE(wizard->locationMap()->isHidden());
    EXPECT_EQ(h.snackText(), QStringLiteral("Address selected successfully!"));
    wizard->addressField()->choose(1);
    h.settle();
    EXPECT_FALSE(wizard->locationMap()->isHidden());
    EXPECT_EQ(wizard->countryField()->text(), QStringLiteral("United States"));
    const Json payload = wizard->buildCompanyPayload();
    EXPECT_EQ(payload["latitude"], 30.26);
    EXPECT_EQ(payload["longitude"], -97.74);
}

TEST_F(CompanySetupWizardTest, ReviewShowsOnlyWhatIsFilled) {
    auto* wizard = open(makeUser(false));
    ASSERT_NE(wizard, nullptr);
    clear(wizard->emailField()->input());
    type(wizard->nameField()->input(), QStringLiteral("Granite Co"));
    next(wizard);
    next(wizard);
    type(wizard->cityField()->input(), QStringLiteral("Austin"));
    type(wizard->stateField()->input(), QStringLiteral("TX"));
    next(wizard);
    EXPECT_EQ(wizard->reviewName()->text(), QStringLiteral("Granite Co"));
    EXPECT_EQ(wizard->reviewLines(), QStringList{QStringLiteral("Address: Austin, TX")});
    EXPECT_TRUE(wizard->approvalBox()->isHidden());
    QTest::mouseClick(wizard->backButton(), Qt::LeftButton);
    QTest::mouseClick(wizard->backButton(), Qt::LeftButton);
    QTest::mouseClick(wizard->backButton(), Qt::LeftButton);
    h.settle();
    clear(wizard->nameField()->input());
    wizard->emailField()->setText(QStringLiteral("hi@granite.test"));
    next(wizard);  // refused: no name
    EXPECT_EQ(wizard->currentStep(), 0);
    type(wizard->nameField()->input(), QStringLiteral("X"));
    next(wizard);
    next(wizard);
    next(wizard);
    EXPECT_EQ(wizard->reviewLines(),
              (QStringList{QStringLiteral("Email: hi@granite.test"), QStringLiteral("Address: Austin, TX")}));
}

TEST_F(CompanySetupWizardTest, ExitAsksFirstAndLeavesByTheSession) {
    struct Case {
        const char* name;
        std::optional<AuthUser> user;
        bool confirm;
        QString expected;
    };
    const Case cases[] = {
        {"cancelled", makeUser(false), false, QStringLiteral("/company/setup")},
        {"no company", makeUser(false), true, QStringLiteral("/")},
        {"with company", makeUser(true), true, QStringLiteral("/dashboard")},
        {"signed out", std::nullopt, true, QStringLiteral("/auth/login")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness local(onboardingOptions());
        local.backend.on(QStringLiteral("GET /companies/7"),
                         Answer::ok(Json{{"data", companyJson(QStringLiteral("7"), QStringLiteral("S"))}}));
        local.backend.on(QStringLiteral("GET /user/pending-invitations"),
                         Answer::ok(Json{{"data", {{"invitations", Json::array()}}}}));
        local.open(QStringLiteral("/"));
        if (c.user)
            local.signIn(*c.user);
        local.router().go(QStringLiteral("/company/setup"));
        local.settle();
        auto* wizard = local.page<CompanySetupWizardScreen>();
        ASSERT_TRUE(wizard && local.waitFor([&] { return !wizard->isLoading(); }));
        QTest::keyClick(wizard, Qt::Key_Escape);
        ASSERT_TRUE(local.waitFor([&] { return local.confirmationOpen(); }));
        ASSERT_TRUE(local.answerConfirmation(c.confirm));
        local.settle();
        EXPECT_EQ(local.location(), c.expected);
        EXPECT_TRUE(local.backend.requests(QStringLiteral("POST /companies")).isEmpty());
    }
}

TEST_F(CompanySetupWizardTest, PendingInvitationsForAUserWithoutCompany) {
    h.backend.on(QStringLiteral("POST /invitations/tok-1/accept"), Answer::ok(Json{{"success", true}}));
    h.open(QStringLiteral("/"));
    h.backend.on(
        QStringLiteral("GET /user/pending-invitations"),
        Answer::ok(
            Json{{"success", true},
                 {"data",
                  {{"invitations",
                    {{{"company", {{"name", "Marble Inc"}, {"trade_name", nullptr}}},
                      {"inviter", {{"name", "Bo"}}},
                      {"token", "tok-1"}},
                     {{"company", {{"name", "Quartz"}, {"trade_name", "QZ"}}}, {"inviter", {{"name", "Cy"}}}}}}}}}));
    h.signIn(makeUser(false));
    h.router().go(QStringLiteral("/company/setup"));
    h.settle();
    auto* wizard = h.page<CompanySetupWizardScreen>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(h.waitFor([&] { return wizard->invitationButtons().size() == 2; }));
    EXPECT_FALSE(wizard->invitationsBanner()->isHidden());
    EXPECT_EQ(wizard->invitationLabels()[0]->text(), QStringLiteral("Bo invited you to join Marble Inc"));
    EXPECT_EQ(wizard->invitationLabels()[1]->text(), QStringLiteral("Cy invited you to join QZ"));
    // Without a token the button cannot be used.
    EXPECT_FALSE(wizard->invitationButtons()[1]->button()->isEnabled());
    QTest::mouseClick(wizard->invitationButtons()[0]->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(h.backend.requests(QStringLiteral("POST /invitations/tok-1/accept")).size(), 1);
    EXPECT_EQ(h.snackText(), QStringLiteral("Invitation accepted successfully!"));
}

TEST_F(CompanySetupWizardTest, NoInvitationBannerForAUserWithACompany) {
    h.backend.on(QStringLiteral("GET /companies/7"),
                 Answer::ok(Json{{"data", companyJson(QStringLiteral("7"), QStringLiteral("S"))}}));
    auto* wizard = open(makeUser(true));
    ASSERT_NE(wizard, nullptr);
    h.settle(100ms);
    EXPECT_TRUE(wizard->invitationsBanner()->isHidden());
    EXPECT_TRUE(h.backend.requests(QStringLiteral("GET /user/pending-invitations")).isEmpty());
}

}  // namespace
}  // namespace calvora::screen_testing
