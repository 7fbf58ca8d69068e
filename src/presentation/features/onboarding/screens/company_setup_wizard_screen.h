#pragma once

// The company set-up wizard ("/company/setup"; "?new=1" creates a further company): four
// steps in a fixed order — basic information, contact, address, review — then the save.
//
// Modes, fixed when the screen starts: create additional (the query), first set-up (no
// user or a user without a company: create), complete profile (a user with a company:
// update that company). After a save: a further company becomes the user's current
// company; otherwise the saved company goes into the session; then the dashboard, or the
// onboarding tour when this device has not finished it.
//
// The state of the four steps lives here (one state per screen, on the UI thread); the
// steps' views and behaviour are split over company_setup_*.cpp by step.
#include "core/async/timer_source.h"
#include "data/datasources/company/company_side_records.h"
#include "data/models/crm/address_details.h"
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

namespace calvora {

class AddressAutocompleteField;
class ChipButton;
class CompanyLogoAvatar;
class FormTextField;
class LottieLoader;
class PhoneInputField;
class WizardProgressHeader;
struct AuthState;

class CompanySetupWizardScreen : public ContainerPage {
    Q_OBJECT
public:
    enum class Mode { createAdditional, firstSetup, completeProfile };

    static constexpr int kStepCount = 4;
    static constexpr Milliseconds kSubdomainDebounce{500};
    static constexpr Milliseconds kSaveFocusWait{100};

    explicit CompanySetupWizardScreen(bool createAdditional, QWidget* parent = nullptr);
    ~CompanySetupWizardScreen() override;

    // ---- state, for the views and tests --------------------------------------------------
    Mode mode() const { return mode_; }
    bool isLoading() const { return loading_; }
    bool isSaving() const { return saving_; }
    int currentStep() const { return currentStep_; }
    QString phone() const { return phone_; }
    QString whatsapp() const { return whatsapp_; }
    bool wantsConsultationCall() const { return wantsConsultationCall_; }
    std::optional<SubdomainCheckResult> lastSubdomainCheck() const { return lastSubdomainCheck_; }
    bool isCheckingSubdomain() const { return checkingSubdomain_; }
    bool isLookingUpPostalCode() const { return lookingUpPostalCode_; }
    std::optional<double> latitude() const { return latitude_; }
    std::optional<double> longitude() const { return longitude_; }
    bool awaitsApproval() const;
    QString effectiveConsultationLanguage() const;
    QString effectiveConsultationChannel() const;
    // The JSON the save sends (without "signup_source").
    Json buildCompanyPayload() const;
    // The review's address line: street, city, state and ZIP, the empty ones left out.
    std::optional<QString> fullAddress() const;

    // ---- views -----------------------------------------------------------------------------
    FormTextField* nameField() const { return nameField_; }
    FormTextField* tradeNameField() const { return tradeNameField_; }
    FormTextField* descriptionField() const { return descriptionField_; }
    FormTextField* subdomainField() const { return subdomainField_; }
    QLabel* subdomainStatus() const { return subdomainStatusText_; }
    QList<ChipButton*> subdomainChips() const { return subdomainChips_; }
    CompanyLogoAvatar* logoAvatar() const { return logoAvatar_; }
    QWidget* invitationsBanner() const { return invitationsBanner_; }
    QList<BusyButton*> invitationButtons() const { return invitationButtons_; }
    QList<QLabel*> invitationLabels() const { return invitationLabels_; }
    PhoneInputField* phoneField() const { return phoneField_; }
    PhoneInputField* whatsappField() const { return whatsappField_; }
    FormTextField* emailField() const { return emailField_; }
    QWidget* consultationBox() const { return consultationBox_; }
    QCheckBox* consultationCheck() const { return consultationCheck_; }
    QList<ChipButton*> languageChips() const { return languageChips_; }
    QList<ChipButton*> channelChips() const { return channelChips_; }
    QLabel* writtenOnlyNote() const { return writtenOnlyNote_; }
    AddressAutocompleteField* addressField() const { return addressField_; }
    FormTextField* zipField() const { return zipField_; }
    FormTextField* cityField() const { return cityField_; }
    FormTextField* stateField() const { return stateField_; }
    FormTextField* countryField() const { return countryField_; }
    QWidget* locationMap() const { return locationMap_; }
    // The review's lines as shown: "label: value" per visible item.
    QStringList reviewLines() const;
    QLabel* reviewName() const { return reviewName_; }
    QWidget* approvalBox() const { return approvalBox_; }
    QPushButton* previewButton() const { return previewButton_; }
    QToolButton* closeButton() const { return closeButton_; }
    QPushButton* backButton() const { return backButton_; }
    QPushButton* skipButton() const { return skipButton_; }
    BusyButton* nextButton() const { return nextButton_; }
    WizardProgressHeader* progressHeader() const { return progressHeader_; }
    PageSlider* pages() const { return pages_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData& theme) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // ---- frame (company_setup_wizard_screen.cpp) ------------------------------------------
    void initControllers(const AuthState& session);
    QCoro::Task<> loadExistingData(QString companyId);
    void buildFrame();
    void showLoading(bool loading);
    void nextStep();
    void previousStep();
    bool validateCurrentStep();
    void showValidationError(const QString& message);
    QCoro::Task<> saveCompany();
    QCoro::Task<> showExitConfirmation();
    void refreshFrame();

    // ---- basic information (company_setup_identity.cpp) ------------------------------------
    QWidget* buildIdentityStep();
    void watchInvitations();
    void showInvitations(const QList<Json>& invitations);
    QCoro::Task<> acceptPendingInvitation(QString token);
    void onNameChanged();
    void onTradeNameChanged();
    void suggestSubdomain(const QString& companyName);
    void onSubdomainChanged();
    QCoro::Task<> checkSubdomainAvailability(QString subdomain);
    QCoro::Task<> runSubdomainProposal(QString companyName);
    void keepSubdomainCheck(const QString& checked, const SubdomainCheckResult& result);
    void forgetSubdomainCheck();
    void selectSubdomainSuggestion(const QString& subdomain);
    QCoro::Task<> pickLogo();
    void refreshSubdomainStatus();
    void refreshLogo();

    // ---- contact (company_setup_contact.cpp) -------------------------------------------------
    QWidget* buildContactStep();
    void rebuildWhatsappField();
    void onPhoneFocusLeft();
    void refreshConsultation();

    // ---- address (company_setup_address.cpp) -------------------------------------------------
    QWidget* buildAddressStep();
    void onAddressSelected(const AddressDetails& details);
    void onZipChanged(const QString& text);
    QCoro::Task<> lookupCep();
    void refreshMap();

    // ---- review (company_setup_review.cpp) ----------------------------------------------------
    QWidget* buildReviewStep();
    void refreshReview();
    QCoro::Task<> showPublicProfilePreview();

    bool createAdditional_;
    Mode mode_ = Mode::firstSetup;
    std::optional<QString> membershipCompanyId_;

    // The wizard state.
    int currentStep_ = 0;
    std::optional<QByteArray> logoBytes_;
    std::optional<QString> existingLogoUrl_;
    QString phone_;
    QString whatsapp_;
    bool wantsConsultationCall_ = false;
    bool firstSetup_ = false;
    std::optional<QString> chosenConsultationLanguage_;
    std::optional<QString> chosenConsultationChannel_;
    std::optional<double> latitude_;
    std::optional<double> longitude_;
    bool saving_ = false;
    bool saveQueued_ = false;
    bool loading_ = true;
    bool lookingUpPostalCode_ = false;
    quint64 postalCodeRequest_ = 0;  // the latest postal code lookup; older answers are dropped
    bool acceptingInvitation_ = false;
    bool tradeNameEdited_ = false;
    bool whatsappEdited_ = false;
    bool subdomainSet_ = false;
    bool checkingSubdomain_ = false;
    std::optional<SubdomainCheckResult> lastSubdomainCheck_;
    QString checkedSubdomain_;      // the text lastSubdomainCheck_ answers for
    quint64 subdomainRequest_ = 0;  // the latest proposal or check; older replies are dropped
    TimerHandle debounce_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Views.
    QVBoxLayout* root_ = nullptr;
    QWidget* loadingView_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* title_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    WizardProgressHeader* progressHeader_ = nullptr;
    PageSlider* pages_ = nullptr;
    QPushButton* skipButton_ = nullptr;
    BusyButton* nextButton_ = nullptr;
    TextStyles styles_;

    FormTextField* nameField_ = nullptr;
    FormTextField* tradeNameField_ = nullptr;
    FormTextField* descriptionField_ = nullptr;
    FormTextField* subdomainField_ = nullptr;
    IconView* subdomainIcon_ = nullptr;
    LottieLoader* subdomainSpinner_ = nullptr;
    QWidget* subdomainStatusRow_ = nullptr;
    LottieLoader* subdomainStatusSpinner_ = nullptr;
    IconView* subdomainStatusIcon_ = nullptr;
    QLabel* subdomainStatusText_ = nullptr;
    QWidget* subdomainSuggestionBox_ = nullptr;
    QList<ChipButton*> subdomainChips_;
    CompanyLogoAvatar* logoAvatar_ = nullptr;
    QWidget* invitationsBanner_ = nullptr;
    QVBoxLayout* invitationRows_ = nullptr;
    QList<BusyButton*> invitationButtons_;
    QList<QLabel*> invitationLabels_;
    QList<Json> invitations_;

    QVBoxLayout* contactColumn_ = nullptr;
    PhoneInputField* phoneField_ = nullptr;
    PhoneInputField* whatsappField_ = nullptr;
    FormTextField* emailField_ = nullptr;
    QWidget* consultationBox_ = nullptr;
    QCheckBox* consultationCheck_ = nullptr;
    QWidget* consultationChoices_ = nullptr;
    QList<ChipButton*> languageChips_;
    QList<ChipButton*> channelChips_;
    QLabel* writtenOnlyNote_ = nullptr;

    AddressAutocompleteField* addressField_ = nullptr;
    FormTextField* zipField_ = nullptr;
    LottieLoader* zipSpinner_ = nullptr;
    FormTextField* cityField_ = nullptr;
    FormTextField* stateField_ = nullptr;
    FormTextField* countryField_ = nullptr;
    QWidget* locationMap_ = nullptr;

    CompanyLogoAvatar* reviewLogo_ = nullptr;
    QLabel* reviewName_ = nullptr;
    QLabel* reviewTradeName_ = nullptr;
    QWidget* reviewDescriptionBlock_ = nullptr;
    QLabel* reviewDescription_ = nullptr;
    QVBoxLayout* reviewContactItems_ = nullptr;
    QVBoxLayout* reviewAddressItems_ = nullptr;
    QList<QPair<QString, QString>> reviewItems_;
    QPushButton* previewButton_ = nullptr;
    QWidget* approvalBox_ = nullptr;
};

// The header of the wizard: four columns with a numbered circle and a label each (done
// steps filled with a check, the current one ringed and its label semi-bold), and a
// progress bar filled to (current + 1) / 4.
class WizardProgressHeader : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr double kCircle = 28;
    static constexpr int kBarHeight = 4;

    explicit WizardProgressHeader(QStringList labels, QWidget* parent = nullptr);
    void setCurrent(int step);
    int current() const { return current_; }
    // (current + 1) / count.
    double progress() const;
    QSize sizeHint() const override;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList labels_;
    int current_ = 0;
    const AppThemeData* theme_ = nullptr;
    std::shared_ptr<const AppThemeData> themeHold_;
};

}  // namespace calvora
