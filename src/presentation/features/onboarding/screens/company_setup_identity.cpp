// The basic-information step of the company set-up wizard: the pending invitations, the
// company's name, trade name and description, the client-portal subdomain with its
// proposal and availability check, and the logo.
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/state/consumer.h"
#include "core/theme/app_spacing.h"
#include "core/utils/service_hosts.h"
#include "data/repositories/company/company_repository.h"
#include "data/repositories/company/team_repository.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/onboarding/company_setup_texts.h"
#include "presentation/common/account_kit/services/account_screen_services.h"
#include "presentation/common/account_kit/widgets/company_logo_avatar.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/onboarding_colors.h"
#include "presentation/features/team/providers/company_membership_providers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCompanyIdentity, "calvora.onboarding.company")

namespace calvora {

namespace {

constexpr double kLogoRadius = 60;
constexpr double kSubdomainIconSize = 20;
constexpr double kSubdomainSpinner = 16;
constexpr double kInvitationIconSize = 20;
constexpr int kMaxSubdomainChips = 3;

void logSubdomainFailure(const char* what, const std::exception_ptr& failure) {
    qCDebug(lcCompanyIdentity).noquote() << what << QString::fromStdString(describeError(failure));
}

QString textOfMember(const Json& object, const char* key) {
    if (!object.is_object()) {
        return {};
    }
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return {};
    }
    return QString::fromStdString(it->get<std::string>());
}

bool memberIsNull(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null();
}

}  // namespace

QWidget* CompanySetupWizardScreen::buildIdentityStep() {
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    auto* step = new QWidget;
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::xl));
    column->setSpacing(int(AppSpacing::lg));

    invitationsBanner_ = new QWidget(step);
    invitationsBanner_->setObjectName(QStringLiteral("wizardBox"));
    auto* banner = new QVBoxLayout(invitationsBanner_);
    banner->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
    auto* bannerHead = new QHBoxLayout;
    bannerHead->setSpacing(int(AppSpacing::sm));
    auto* mailIcon = new IconView(AppIcon::emailOutlined, kInvitationIconSize, QColor(), invitationsBanner_);
    mailIcon->setObjectName(QStringLiteral("primaryIcon"));
    bannerHead->addWidget(mailIcon);
    bannerHead->addWidget(styles_.add(new QLabel(t.pendingInvitations(), invitationsBanner_), TextRole::titleSmall,
                                      TextTone::primary, FontWeight::w700),
                          1);
    banner->addLayout(bannerHead);
    invitationRows_ = new QVBoxLayout;
    invitationRows_->setSpacing(int(AppSpacing::sm));
    banner->addLayout(invitationRows_);
    invitationsBanner_->hide();
    column->addWidget(invitationsBanner_);

    column->addWidget(new StepHeader(AppIcon::business, l10n.basicInfo(), t.tellUsAboutYourBusiness(), step));

    nameField_ = new FormTextField(l10n.companyName() + QStringLiteral(" *"), AppIcon::business, 1, step);
    nameField_->setCaption(t.thisWillBePubliclyVisible());
    nameField_->setCapitalization(FieldCapitalization::words);
    connect(nameField_, &FormTextField::textEdited, this, [this] { onNameChanged(); });
    column->addWidget(nameField_);

    tradeNameField_ = new FormTextField(t.tradeName(), AppIcon::store, 1, step);
    tradeNameField_->setCaption(t.tradeNameHelper());
    tradeNameField_->setCapitalization(FieldCapitalization::words);
    connect(tradeNameField_, &FormTextField::textEdited, this, [this] { onTradeNameChanged(); });
    column->addWidget(tradeNameField_);

    descriptionField_ = new FormTextField(l10n.description(), AppIcon::description, 4, step);
    descriptionField_->setCaption(t.describeCompanyServices());
    descriptionField_->setCapitalization(FieldCapitalization::sentences);
    column->addWidget(descriptionField_);

    // The client-portal subdomain.
    auto* portalHead = new QHBoxLayout;
    portalHead->setSpacing(int(AppSpacing::sm));
    auto* linkIcon = new IconView(AppIcon::link, kSubdomainIconSize, QColor(), step);
    linkIcon->setObjectName(QStringLiteral("primaryIcon"));
    portalHead->addWidget(linkIcon);
    portalHead->addWidget(
        styles_.add(new QLabel(t.portalSubdomain(), step), TextRole::titleSmall, TextTone::normal, FontWeight::w600));
    portalHead->addWidget(
        styles_.add(new QLabel(QStringLiteral("(%1)").arg(t.optional()), step), TextRole::bodySmall, TextTone::muted));
    portalHead->addStretch(1);
    column->addLayout(portalHead);
    auto* portalLine = new QLabel(t.subdomainOptional(), step);
    portalLine->setWordWrap(true);
    column->addWidget(styles_.add(portalLine, TextRole::bodySmall, TextTone::muted));

    subdomainField_ = new FormTextField(QString(), AppIcon::language, 1, step);
    subdomainField_->setHint(t.portalSubdomainHint());
    subdomainField_->setCaption(t.onlyLowercaseLettersNumbersHyphens());
    subdomainField_->setSuffix(u'.' + PortalDomains::configured().current);
    subdomainField_->input()->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText |
                                                  Qt::ImhPreferLowercase);
    auto* trailing = new QWidget;
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    subdomainIcon_ = new IconView(AppIcon::checkCircle, kSubdomainIconSize, QColor(), trailing);
    subdomainSpinner_ = new LottieLoader(kSubdomainSpinner, trailing);
    trailingRow->addWidget(subdomainIcon_);
    trailingRow->addWidget(subdomainSpinner_);
    subdomainField_->setTrailing(trailing);
    connect(subdomainField_, &FormTextField::textEdited, this, [this] { onSubdomainChanged(); });
    column->addWidget(subdomainField_);

    subdomainStatusRow_ = new QWidget(step);
    auto* statusRow = new QHBoxLayout(subdomainStatusRow_);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(int(AppSpacing::xs));
    subdomainStatusSpinner_ = new LottieLoader(kSubdomainSpinner, subdomainStatusRow_);
    subdomainStatusIcon_ = new IconView(AppIcon::checkCircle, kSubdomainSpinner, QColor(), subdomainStatusRow_);
    subdomainStatusText_ = new QLabel(subdomainStatusRow_);
    statusRow->addWidget(subdomainStatusSpinner_);
    statusRow->addWidget(subdomainStatusIcon_);
    statusRow->addWidget(subdomainStatusText_, 1);
    column->addWidget(subdomainStatusRow_);

    subdomainSuggestionBox_ = new QWidget(step);
    auto* suggestions = new QHBoxLayout(subdomainSuggestionBox_);
    suggestions->setContentsMargins(0, 0, 0, 0);
    suggestions->setSpacing(int(AppSpacing::sm));
    suggestions->addWidget(styles_.add(new QLabel(t.subdomainSuggestions(), subdomainSuggestionBox_),
                                       TextRole::bodySmall, TextTone::muted));
    suggestions->addStretch(1);
    column->addWidget(subdomainSuggestionBox_);

    // The logo.
    logoAvatar_ = new CompanyLogoAvatar(kLogoRadius, true, step);
    connect(logoAvatar_, &CompanyLogoAvatar::clicked, this, [this] { detach(pickLogo(), "company logo pick"); });
    column->addWidget(logoAvatar_, 0, Qt::AlignHCenter);
    auto* logoLine = new QLabel(t.tapToAddLogo(), step);
    logoLine->setAlignment(Qt::AlignCenter);
    column->addWidget(styles_.add(logoLine, TextRole::bodySmall, TextTone::muted));
    column->addStretch(1);
    refreshSubdomainStatus();
    return step;
}

// ---- pending invitations -----------------------------------------------------------------------

void CompanySetupWizardScreen::watchInvitations() {
    auto* consumer = new ProviderConsumer(this, *container());
    consumer->bind([this](ConsumerRef& ref) {
        const bool hasCompany =
            ref.watch(authProvider.select([](const AuthState& state) { return state.company() != nullptr; }));
        if (hasCompany) {
            showInvitations({});
            return;
        }
        const AsyncValue<QList<Json>>& invitations = ref.watch(myPendingInvitationsProvider);
        const QList<Json>* list = invitations.hasError() ? nullptr : invitations.valueOrNull();
        showInvitations(list ? *list : QList<Json>{});
    });
}

void CompanySetupWizardScreen::showInvitations(const QList<Json>& invitations) {
    invitations_ = invitations;
    for (BusyButton* button : invitationButtons_) {
        delete button->parentWidget();
    }
    invitationButtons_.clear();
    invitationLabels_.clear();
    const CompanySetupTexts t(viewTexts(this));
    for (const Json& invitation : invitations_) {
        const Json company = invitation.is_object() && invitation.contains("company") ? invitation["company"] : Json();
        QString companyName;
        if (company.is_object()) {
            companyName = memberIsNull(company, "trade_name") ? textOfMember(company, "name")
                                                              : textOfMember(company, "trade_name");
        }
        const Json inviter = invitation.is_object() && invitation.contains("inviter") ? invitation["inviter"] : Json();
        const QString inviterName = textOfMember(inviter, "name");
        const QString token = textOfMember(invitation, "token");

        auto* row = new QWidget(invitationsBanner_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(AppSpacing::md));
        auto* label = new QLabel(t.invitedYouToJoin(inviterName, companyName), row);
        label->setWordWrap(true);
        styleText(label, *theme(), TextRole::bodyMedium);
        auto* accept = new BusyButton(ButtonKind::filled, t.acceptInvitation(), std::nullopt, row);
        accept->setBusyHidesText(true);
        accept->setObjectName(token);
        accept->setEnabled(!token.isEmpty());
        accept->setBusy(acceptingInvitation_);
        connect(accept, &BusyButton::clicked, this, [this, token] {
            if (!acceptingInvitation_ && !token.isEmpty()) {
                detach(acceptPendingInvitation(token), "invitation acceptance");
            }
        });
        line->addWidget(label, 1);
        line->addWidget(accept);
        invitationRows_->addWidget(row);
        invitationButtons_.append(accept);
        invitationLabels_.append(label);
    }
    invitationsBanner_->setVisible(!invitations_.isEmpty());
}

QCoro::Task<> CompanySetupWizardScreen::acceptPendingInvitation(QString token) {
    if (acceptingInvitation_ || !container()) {
        co_return;
    }
    QPointer<CompanySetupWizardScreen> self(this);
    ProviderContainer& state = *container();
    acceptingInvitation_ = true;
    for (BusyButton* button : invitationButtons_) {
        button->setBusy(true);
    }
    try {
        const std::shared_ptr<TeamRepository> team = state.read(teamRepositoryProvider);
        QCoro::Task<> accepting = team->acceptInvitationByToken(token);
        co_await accepting;
        QCoro::Task<> reloading = state.notifier(authProvider).checkAuthStatus();
        co_await reloading;
        if (self) {
            SnackBarHelper::showSuccess(this, CompanySetupTexts(viewTexts(this)).invitationAccepted());
            if (Router* navigation = router()) {
                navigation->go(QStringLiteral("/dashboard"));
            }
        }
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(this, CompanySetupTexts(viewTexts(this)).errorAcceptingInvitation());
        }
    }
    if (self) {
        acceptingInvitation_ = false;
        for (BusyButton* button : invitationButtons_) {
            button->setBusy(false);
        }
    }
}

// ---- name, trade name and subdomain -------------------------------------------------------------

void CompanySetupWizardScreen::onNameChanged() {
    const QString name = nameField_->text();
    if (!tradeNameEdited_) {
        tradeNameField_->setText(name);
    }
    if (!subdomainSet_ && !name.isEmpty()) {
        suggestSubdomain(name);
    }
}

void CompanySetupWizardScreen::onTradeNameChanged() {
    const QString tradeName = tradeNameField_->text();
    if (tradeName != nameField_->text() && !tradeName.isEmpty()) {
        tradeNameEdited_ = true;
    }
}

void CompanySetupWizardScreen::suggestSubdomain(const QString& companyName) {
    if (companyName.trimmed().isEmpty() || !container()) {
        return;
    }
    debounce_.cancel();
    std::weak_ptr<bool> alive = alive_;
    debounce_ = container()->timers().start(kSubdomainDebounce, [this, alive] {
        if (auto living = alive.lock(); living && *living) {
            detach(runSubdomainProposal(nameField_->text()), "subdomain proposal");
        }
    });
}

QCoro::Task<> CompanySetupWizardScreen::runSubdomainProposal(QString companyName) {
    QPointer<CompanySetupWizardScreen> self(this);
    ProviderContainer& state = *container();
    const quint64 request = ++subdomainRequest_;
    checkingSubdomain_ = true;
    refreshSubdomainStatus();
    try {
        const std::shared_ptr<CompanyRepository> companies = state.read(companyRepositoryProvider);
        QCoro::Task<SubdomainCheckResult> checking = companies->checkSubdomain(companyName, std::nullopt);
        const SubdomainCheckResult result = co_await checking;
        if (!self || request != subdomainRequest_) {
            co_return;
        }
        // The proposal's verdict belongs to the proposed text; it only counts when that text
        // went into the field (the user may have typed one of their own meanwhile).
        if (!subdomainSet_ && result.subdomain) {
            subdomainField_->setText(*result.subdomain);
            subdomainSet_ = true;
            keepSubdomainCheck(*result.subdomain, result);
        } else if (result.subdomain && *result.subdomain == subdomainField_->text()) {
            keepSubdomainCheck(*result.subdomain, result);
        }
    } catch (...) {
        if (self && request != subdomainRequest_) {
            co_return;
        }
        logSubdomainFailure("Error suggesting subdomain:", std::current_exception());
    }
    if (self) {
        checkingSubdomain_ = false;
        refreshSubdomainStatus();
    }
}

void CompanySetupWizardScreen::keepSubdomainCheck(const QString& checked, const SubdomainCheckResult& result) {
    checkedSubdomain_ = checked;
    lastSubdomainCheck_ = result;
}

void CompanySetupWizardScreen::forgetSubdomainCheck() {
    // A request still on its way answers for a text the field no longer holds.
    ++subdomainRequest_;
    checkingSubdomain_ = false;
    checkedSubdomain_.clear();
    lastSubdomainCheck_.reset();
}

void CompanySetupWizardScreen::onSubdomainChanged() {
    const QString text = subdomainField_->text();
    if (!text.isEmpty()) {
        subdomainSet_ = true;
    }
    debounce_.cancel();
    // Whatever was checked was another text.
    forgetSubdomainCheck();
    refreshSubdomainStatus();
    if (text.isEmpty()) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    debounce_ = container()->timers().start(kSubdomainDebounce, [this, alive] {
        if (auto living = alive.lock(); living && *living) {
            detach(checkSubdomainAvailability(subdomainField_->text()), "subdomain check");
        }
    });
}

QCoro::Task<> CompanySetupWizardScreen::checkSubdomainAvailability(QString subdomain) {
    if (subdomain.trimmed().isEmpty() || !container()) {
        co_return;
    }
    QPointer<CompanySetupWizardScreen> self(this);
    ProviderContainer& state = *container();
    const quint64 request = ++subdomainRequest_;
    checkingSubdomain_ = true;
    refreshSubdomainStatus();
    try {
        const std::shared_ptr<CompanyRepository> companies = state.read(companyRepositoryProvider);
        QCoro::Task<SubdomainCheckResult> checking = companies->checkSubdomain(std::nullopt, subdomain);
        const SubdomainCheckResult result = co_await checking;
        // A reply overtaken by a newer request or an edit is not the field's answer.
        if (!self || request != subdomainRequest_) {
            co_return;
        }
        if (subdomainField_->text() == subdomain) {
            keepSubdomainCheck(subdomain, result);
        }
    } catch (...) {
        if (self && request != subdomainRequest_) {
            co_return;
        }
        logSubdomainFailure("Error checking subdomain:", std::current_exception());
    }
    if (self) {
        checkingSubdomain_ = false;
        refreshSubdomainStatus();
    }
}

void CompanySetupWizardScreen::selectSubdomainSuggestion(const QString& subdomain) {
    subdomainField_->setText(subdomain);
    subdomainSet_ = true;
    debounce_.cancel();
    detach(checkSubdomainAvailability(subdomain), "subdomain check");
}

void CompanySetupWizardScreen::refreshSubdomainStatus() {
    if (!subdomainStatusRow_) {
        return;
    }
    const ThemeRef current = theme();
    const ColorScheme& scheme = current->colorScheme;
    const CompanySetupTexts t(viewTexts(this));
    const bool hasCheck = lastSubdomainCheck_.has_value();
    subdomainStatusRow_->setVisible(checkingSubdomain_ || hasCheck);
    subdomainStatusSpinner_->setVisible(checkingSubdomain_);
    subdomainSpinner_->setVisible(checkingSubdomain_);
    subdomainStatusIcon_->setVisible(!checkingSubdomain_ && hasCheck);
    subdomainIcon_->setVisible(!checkingSubdomain_ && hasCheck);
    if (checkingSubdomain_) {
        subdomainStatusText_->setText(t.subdomainChecking());
        styleText(subdomainStatusText_, *current, TextRole::bodySmall, SchemeRoles::mutedText(scheme));
    } else if (hasCheck) {
        const SubdomainCheckResult& check = *lastSubdomainCheck_;
        QString text;
        QColor color = scheme.error;
        AppIcon icon = AppIcon::error;
        if (check.available) {
            text = t.subdomainAvailable();
            color = OnboardingColors::success;
            icon = AppIcon::checkCircle;
        } else if (check.isInvalidFormat()) {
            text = t.subdomainInvalid();
        } else if (check.isReserved()) {
            text = t.subdomainReserved();
        } else {
            text = t.subdomainTaken();
        }
        subdomainStatusText_->setText(text);
        styleText(subdomainStatusText_, *current, TextRole::bodySmall, color, FontWeight::w500);
        subdomainStatusIcon_->setIcon(icon);
        subdomainStatusIcon_->setColor(color);
        subdomainIcon_->setIcon(icon);
        subdomainIcon_->setColor(color);
    }

    // The chips: at most three suggestions of a check that found the subdomain unavailable.
    for (ChipButton* chip : subdomainChips_) {
        delete chip;
    }
    subdomainChips_.clear();
    const bool showChips = hasCheck && !lastSubdomainCheck_->available && !lastSubdomainCheck_->suggestions.isEmpty();
    subdomainSuggestionBox_->setVisible(showChips);
    if (showChips) {
        auto* row = static_cast<QHBoxLayout*>(subdomainSuggestionBox_->layout());
        const QIcon bulb = appIcon(AppIcon::lightbulb, scheme.primary, 16);
        const QList<QString>& suggestions = lastSubdomainCheck_->suggestions;
        for (int i = 0; i < std::min<int>(kMaxSubdomainChips, suggestions.size()); ++i) {
            const QString suggestion = suggestions[i];
            auto* chip = new HapticChip(
                suggestion, false, [this, suggestion](bool) { selectSubdomainSuggestion(suggestion); }, bulb,
                subdomainSuggestionBox_);
            row->insertWidget(row->count() - 1, chip);
            subdomainChips_.append(chip);
        }
    }
}

// ---- logo -------------------------------------------------------------------------------------------

QCoro::Task<> CompanySetupWizardScreen::pickLogo() {
    if (!container()) {
        co_return;
    }
    QPointer<CompanySetupWizardScreen> self(this);
    const std::shared_ptr<const AccountScreenServices> services = container()->read(accountScreenServicesProvider);
    try {
        QCoro::Task<std::optional<QByteArray>> picking = services->pickProfileImage(this);
        const std::optional<QByteArray> bytes = co_await picking;
        if (self && bytes) {
            logoBytes_ = bytes;
            refreshLogo();
        }
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(
                this, viewTexts(this).errorSelectingImage(AuthNotifier::failureText(std::current_exception())));
        }
    }
}

void CompanySetupWizardScreen::refreshLogo() {
    if (logoAvatar_) {
        logoAvatar_->setLogo(logoBytes_, existingLogoUrl_);
    }
    if (reviewLogo_) {
        reviewLogo_->setLogo(logoBytes_, existingLogoUrl_);
    }
}

}  // namespace calvora
