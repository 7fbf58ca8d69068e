#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"

#include "core/async/delay.h"
#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/services/permission_service.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "data/repositories/company/company_repository.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/onboarding/company_setup_texts.h"
#include "presentation/features/onboarding/providers/fabricator_onboarding_provider.h"
#include "presentation/common/account_kit/services/account_screen_services.h"
#include "presentation/common/account_kit/widgets/address_autocomplete_field.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"
#include "presentation/features/team/providers/company_membership_providers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCompanySetup, "calvora.onboarding.company")

namespace calvora {

namespace {

constexpr int kWizardMaxWidth = 720;
constexpr double kWizardLoader = 40;
constexpr double kCloseIconSize = 24;
constexpr double kHeaderLabelGap = 6;
constexpr const char* kCompanyCreatedEvent = "company_created";

void logCompanyLoadFailure(const std::exception_ptr& failure) {
    qCDebug(lcCompanySetup).noquote() << "Error loading company data:"
                                      << QString::fromStdString(describeError(failure));
}

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

// Every character but digits and "+" removed.
QString phoneDigits(const QString& number) {
    QString cleaned;
    for (const QChar c : number) {
        if (c.isDigit() || c == u'+') {
            cleaned += c;
        }
    }
    return cleaned;
}

}  // namespace

// ---- WizardProgressHeader ------------------------------------------------------------------

WizardProgressHeader::WizardProgressHeader(QStringList labels, QWidget* parent)
    : ThemedWidget(parent), labels_(std::move(labels)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WizardProgressHeader::setCurrent(int step) {
    current_ = step;
    update();
}

double WizardProgressHeader::progress() const {
    return labels_.isEmpty() ? 0.0 : double(current_ + 1) / double(labels_.size());
}

QSize WizardProgressHeader::sizeHint() const {
    const int text = fontMetrics().height() + 4;
    return {400, int(kCircle) + int(kHeaderLabelGap) + text + int(AppSpacing::md) + kBarHeight};
}

void WizardProgressHeader::restyle(const AppThemeData& theme) {
    themeHold_ = themeOf(this);
    theme_ = themeHold_.get();
    setFont(roleFont(theme, TextRole::labelMedium));
    updateGeometry();
    update();
}

void WizardProgressHeader::paintEvent(QPaintEvent*) {
    if (!theme_ || labels_.isEmpty()) {
        return;
    }
    const ColorScheme& scheme = theme_->colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double column = double(width()) / labels_.size();
    const QColor muted = SchemeRoles::mutedText(scheme);
    for (int i = 0; i < labels_.size(); ++i) {
        const double cx = column * i + column / 2;
        const QRectF circle(cx - kCircle / 2, 1, kCircle - 2, kCircle - 2);
        const bool done = i < current_;
        const bool current = i == current_;
        if (done) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.primary);
            painter.drawEllipse(circle);
            const double icon = kCircle * 0.6;
            paintAppIcon(painter, AppIcon::check, QRectF(cx - icon / 2, circle.center().y() - icon / 2, icon, icon),
                         scheme.onPrimary);
        } else {
            painter.setPen(current ? QPen(scheme.primary, 2) : QPen(withOpacity(muted, 0.4), 1));
            painter.setBrush(current ? withOpacity(scheme.primary, 0.1) : QColor(Qt::transparent));
            painter.drawEllipse(circle);
            painter.setPen(current ? scheme.primary : muted);
            QFont number = roleFont(*theme_, TextRole::labelLarge, FontWeight::w700);
            painter.setFont(number);
            painter.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
        }
        QFont label = roleFont(*theme_, TextRole::labelMedium, current ? FontWeight::w600 : FontWeight::w400);
        painter.setFont(label);
        painter.setPen(current || done ? scheme.onSurface : muted);
        const QRectF textRect(column * i, kCircle + kHeaderLabelGap, column, QFontMetricsF(label).height() + 2);
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, labels_[i]);
    }
    const double barTop = height() - kBarHeight;
    const QRectF track(0, barTop, width(), kBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(scheme.primary, 0.15));
    painter.drawRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
    painter.setBrush(scheme.primary);
    painter.drawRoundedRect(QRectF(0, barTop, width() * progress(), kBarHeight), kBarHeight / 2.0, kBarHeight / 2.0);
}

// ---- the wizard ---------------------------------------------------------------------------

CompanySetupWizardScreen::CompanySetupWizardScreen(bool createAdditional, QWidget* parent)
    : ContainerPage(parent), createAdditional_(createAdditional) {
    setFocusPolicy(Qt::StrongFocus);
}

CompanySetupWizardScreen::~CompanySetupWizardScreen() {
    *alive_ = false;
    debounce_.cancel();
}

void CompanySetupWizardScreen::start(ProviderContainer& container) {
    const AuthState session = container.read(authProvider);
    buildFrame();
    initControllers(session);
    if (mode_ == Mode::completeProfile && membershipCompanyId_) {
        showLoading(true);
        detach(loadExistingData(*membershipCompanyId_), "company set-up load");
    } else {
        showLoading(false);
    }
    watchInvitations();
    restyleNow();
}

void CompanySetupWizardScreen::initControllers(const AuthState& session) {
    const AuthCompany* prefill = createAdditional_ || !session.user ? nullptr : session.company();
    if (createAdditional_) {
        mode_ = Mode::createAdditional;
    } else if (prefill) {
        mode_ = Mode::completeProfile;
        membershipCompanyId_ = prefill->id;
    } else {
        mode_ = Mode::firstSetup;
    }
    firstSetup_ = !createAdditional_ && !prefill;
    nameField_->setText(prefill ? prefill->name : QString());
    const QString tradeName = prefill ? prefill->tradeName.value_or(QString()) : QString();
    tradeNameField_->setText(tradeName);
    tradeNameEdited_ = !tradeName.isEmpty();
    if (mode_ != Mode::completeProfile && session.user && !session.user->email.isEmpty()) {
        emailField_->setText(session.user->email);
    }
    consultationBox_->setVisible(firstSetup_);
    refreshLogo();
    refreshConsultation();
}

QCoro::Task<> CompanySetupWizardScreen::loadExistingData(QString companyId) {
    QPointer<CompanySetupWizardScreen> self(this);
    ProviderContainer& state = *container();
    try {
        const std::shared_ptr<CompanyRepository> companies = state.read(companyRepositoryProvider);
        QCoro::Task<Company> reading = companies->getCompany(companyId);
        const Company company = co_await reading;
        if (!self) {
            co_return;
        }
        const AuthState session = state.read(authProvider);
        descriptionField_->setText(company.description.value_or(QString()));
        phone_ = company.phone.value_or(QString());
        whatsapp_ = company.whatsapp.value_or(QString());
        whatsappEdited_ = !whatsapp_.isEmpty();
        emailField_->setText(nonEmpty(company.email).value_or(session.user ? session.user->email : QString()));
        zipField_->setText(company.zipCode.value_or(QString()));
        addressField_->setText(company.address.value_or(QString()));
        cityField_->setText(company.city.value_or(QString()));
        stateField_->setText(company.state.value_or(QString()));
        countryField_->setText(company.country.value_or(company.countryCode.value_or(QString())));
        existingLogoUrl_ = nonEmpty(company.logo);
        phoneField_->setNumber(phone_);
        rebuildWhatsappField();
        refreshLogo();
    } catch (...) {
        logCompanyLoadFailure(std::current_exception());
    }
    if (self) {
        showLoading(false);
    }
}

void CompanySetupWizardScreen::buildFrame() {
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(int(AppSpacing::sm), int(AppSpacing::sm), int(AppSpacing::lg), int(AppSpacing::sm));
    closeButton_ = new QToolButton(bar);
    closeButton_->setAutoRaise(true);
    closeButton_->setIconSize(QSize(int(kCloseIconSize), int(kCloseIconSize)));
    connect(closeButton_, &QToolButton::clicked, this,
            [this] { detach(showExitConfirmation(), "company set-up exit"); });
    title_ = new QLabel(createAdditional_ ? l10n.createNewCompany() : t.setUpCompany(), bar);
    styles_.add(title_, TextRole::titleLarge, TextTone::normal, FontWeight::w600);
    backButton_ = new QPushButton(l10n.back(), bar);
    connect(backButton_, &QPushButton::clicked, this, [this] { previousStep(); });
    barRow->addWidget(closeButton_);
    barRow->addWidget(title_, 1);
    barRow->addWidget(backButton_);
    root_->addWidget(bar);

    loadingView_ = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loadingView_);
    loadingLayout->addWidget(new AppLoader(kWizardLoader), 0, Qt::AlignCenter);
    root_->addWidget(loadingView_, 1);

    body_ = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    auto* headerHolder = new QWidget(body_);
    auto* headerRow = new QHBoxLayout(headerHolder);
    headerRow->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::sm), int(AppSpacing::lg), int(AppSpacing::md));
    progressHeader_ =
        new WizardProgressHeader({l10n.basicInfo(), l10n.contact(), l10n.supplierAddress(), t.review()}, headerHolder);
    progressHeader_->setMaximumWidth(kWizardMaxWidth);
    headerRow->addWidget(progressHeader_);
    bodyLayout->addWidget(headerHolder);

    pages_ = new PageSlider(body_);
    pages_->addPage(makeScrollColumn(buildIdentityStep(), kWizardMaxWidth));
    pages_->addPage(makeScrollColumn(buildContactStep(), kWizardMaxWidth));
    pages_->addPage(makeScrollColumn(buildAddressStep(), kWizardMaxWidth));
    pages_->addPage(makeScrollColumn(buildReviewStep(), kWizardMaxWidth));
    bodyLayout->addWidget(pages_, 1);

    auto* bottom = new QWidget(body_);
    bottom->setObjectName(QStringLiteral("wizardBottomBar"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
    bottomRow->addStretch(1);
    skipButton_ = new QPushButton(l10n.skip(), bottom);
    connect(skipButton_, &QPushButton::clicked, this, [this] { nextStep(); });
    nextButton_ = new BusyButton(ButtonKind::filled, l10n.next(), AppIcon::arrowForward, bottom);
    connect(nextButton_, &BusyButton::clicked, this, [this] { nextStep(); });
    bottomRow->addWidget(skipButton_);
    bottomRow->addWidget(nextButton_);
    bodyLayout->addWidget(bottom);
    root_->addWidget(body_, 1);
    refreshFrame();
}

void CompanySetupWizardScreen::showLoading(bool loading) {
    loading_ = loading;
    loadingView_->setVisible(loading);
    body_->setVisible(!loading);
    refreshFrame();
}

void CompanySetupWizardScreen::refreshFrame() {
    const AppLocalizations l10n = viewTexts(this);
    // While the company loads the bar holds the title alone.
    closeButton_->setVisible(!loading_);
    backButton_->setVisible(!loading_ && currentStep_ > 0);
    skipButton_->setVisible(currentStep_ == 1);
    const bool last = currentStep_ >= kStepCount - 1;
    nextButton_->setLabel(last ? l10n.save() : l10n.next());
    nextButton_->setIcon(last ? AppIcon::check : AppIcon::arrowForward);
    nextButton_->setBusy(saving_);
    progressHeader_->setCurrent(currentStep_);
    if (last) {
        refreshReview();
    }
}

void CompanySetupWizardScreen::nextStep() {
    if (currentStep_ >= kStepCount - 1) {
        detach(saveCompany(), "company set-up save");
        return;
    }
    if (!validateCurrentStep()) {
        return;
    }
    ++currentStep_;
    pages_->setCurrentIndex(currentStep_);
    refreshFrame();
}

void CompanySetupWizardScreen::previousStep() {
    if (currentStep_ <= 0) {
        return;
    }
    --currentStep_;
    pages_->setCurrentIndex(currentStep_);
    refreshFrame();
}

bool CompanySetupWizardScreen::validateCurrentStep() {
    const CompanySetupTexts t(viewTexts(this));
    switch (currentStep_) {
        case 0:
            if (nameField_->text().trimmed().isEmpty()) {
                showValidationError(t.pleaseEnterCompanyName());
                return false;
            }
            return true;
        case 2:
            if (cityField_->text().trimmed().isEmpty() || stateField_->text().trimmed().isEmpty()) {
                showValidationError(t.fillRequiredForApproval());
                return false;
            }
            return true;
        default:
            return true;
    }
}

void CompanySetupWizardScreen::showValidationError(const QString& message) {
    SnackBarHelper::showError(this, message);
}

bool CompanySetupWizardScreen::awaitsApproval() const {
    if (mode_ != Mode::completeProfile || !container()) {
        return false;
    }
    const AuthState session = container()->read(authProvider);
    const AuthCompany* company = session.company();
    return company && company->approvalStatus == ApprovalStatus::pending;
}

QString CompanySetupWizardScreen::effectiveConsultationLanguage() const {
    if (chosenConsultationLanguage_) {
        return *chosenConsultationLanguage_;
    }
    const QString language = viewTexts(this).locale().languageCode();
    static const QStringList offered = {QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("es"),
                                        QStringLiteral("it")};
    return offered.contains(language) ? language : QStringLiteral("en");
}

QString CompanySetupWizardScreen::effectiveConsultationChannel() const {
    const QString language = effectiveConsultationLanguage();
    if (language == u"en" || language == u"pt") {
        return chosenConsultationChannel_.value_or(QStringLiteral("call"));
    }
    return QStringLiteral("whatsapp");
}

Json CompanySetupWizardScreen::buildCompanyPayload() const {
    auto text = [](const QString& value) { return value.trimmed().toStdString(); };
    Json payload = Json::object();
    payload["name"] = text(nameField_->text());
    payload["trade_name"] = text(tradeNameField_->text());
    payload["description"] = text(descriptionField_->text());
    payload["phone"] = phoneDigits(phone_).toStdString();
    payload["whatsapp"] = phoneDigits(whatsapp_).toStdString();
    payload["email"] = text(emailField_->text());
    payload["zip_code"] = text(zipField_->text());
    payload["address"] = text(addressField_->text());
    payload["city"] = text(cityField_->text());
    payload["state"] = text(stateField_->text());
    payload["country"] = text(countryField_->text());
    // Only a subdomain whose own check said available; an answer for an earlier text says
    // nothing about this one.
    const QString subdomain = subdomainField_->text().trimmed().toLower();
    if (!subdomain.isEmpty() && lastSubdomainCheck_ && lastSubdomainCheck_->available &&
        checkedSubdomain_ == subdomainField_->text()) {
        payload["subdomain"] = subdomain.toStdString();
        payload["portal_enabled"] = true;
    }
    if (wantsConsultationCall_) {
        payload["wants_consultation_call"] = true;
        payload["consultation_language"] = effectiveConsultationLanguage().toStdString();
        payload["consultation_channel"] = effectiveConsultationChannel().toStdString();
    }
    if (latitude_ && longitude_) {
        payload["latitude"] = *latitude_;
        payload["longitude"] = *longitude_;
    }
    // An empty field is never sent, not even to clear a stored value.
    Json cleaned = Json::object();
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        if (it->is_string() && QString::fromStdString(it->get<std::string>()).trimmed().isEmpty()) {
            continue;
        }
        cleaned[it.key()] = *it;
    }
    return cleaned;
}

QCoro::Task<> CompanySetupWizardScreen::saveCompany() {
    // A second press during the short wait below would otherwise start a second save.
    if (saving_ || saveQueued_ || !container()) {
        co_return;
    }
    saveQueued_ = true;
    QPointer<CompanySetupWizardScreen> self(this);
    ProviderContainer& state = *container();
    // The focus leaves the field being typed in, so a phone number still being typed is
    // copied to WhatsApp before the payload is built.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    QCoro::Task<> waiting = delay(kSaveFocusWait, state.timers());
    co_await waiting;
    if (!self) {
        co_return;
    }
    saveQueued_ = false;
    saving_ = true;
    refreshFrame();
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    const AuthState session = state.read(authProvider);
    if (!session.user) {
        SnackBarHelper::showError(this, l10n.userNotAuthenticated());
        saving_ = false;
        refreshFrame();
        co_return;
    }
    try {
        Json payload = buildCompanyPayload();
        const bool creating = createAdditional_ || !session.company();
        const std::shared_ptr<CompanyRepository> companies = state.read(companyRepositoryProvider);
        const std::optional<QByteArray> logo = logoBytes_;
        const std::optional<QString> logoName =
            logo ? std::optional<QString>(QStringLiteral("logo.jpg")) : std::nullopt;
        Company saved;
        if (creating) {
            payload["signup_source"] = GtagService::signupSourceJson().toStdString();
            QCoro::Task<Company> creatingTask = companies->createCompany(payload, logo, logoName);
            saved = co_await creatingTask;
        } else {
            CompanyLogoChanges logos;
            logos.logoBytes = logo;
            logos.logoFileName = logoName;
            QCoro::Task<Company> updating = companies->updateCompany(session.company()->id, payload, logos);
            saved = co_await updating;
        }
        if (createAdditional_) {
            QCoro::Task<> switching = switchCurrentCompany(state, saved.id);
            co_await switching;
        } else {
            state.notifier(authProvider).updateCompanyFromModel(saved);
        }
        if (creating) {
            const std::shared_ptr<const AccountScreenServices> services = state.read(accountScreenServicesProvider);
            if (services->logEvent) {
                const Json parameters{{"method", createAdditional_ ? "additional_company" : "company_setup"}};
                QCoro::Task<> logging = services->logEvent(QString::fromLatin1(kCompanyCreatedEvent), parameters);
                co_await logging;
            }
        }
        if (self) {
            SnackBarHelper::showSuccess(this, t.companySetupComplete());
            QCoro::Task<bool> checking = state.future(fabricatorOnboardingCompletedProvider);
            const bool toured = co_await checking;
            if (self) {
                if (Router* navigation = router()) {
                    navigation->go(toured ? QStringLiteral("/dashboard") : QStringLiteral("/fabricator-onboarding"));
                }
            }
        }
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(this, l10n.errorSaving(AuthNotifier::failureText(std::current_exception())));
        }
    }
    if (self) {
        saving_ = false;
        refreshFrame();
    }
}

QCoro::Task<> CompanySetupWizardScreen::showExitConfirmation() {
    if (!container()) {
        co_return;
    }
    QPointer<CompanySetupWizardScreen> self(this);
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    ConfirmationDialogOptions options{.title = t.exitSetup(),
                                      .message = t.exitSetupConfirmation(),
                                      .confirmLabel = l10n.exit(),
                                      .type = ConfirmationDialogType::warning,
                                      .icon = AppIcon::warningAmber};
    QCoro::Task<std::optional<bool>> asking = ConfirmationDialog::show(this, options);
    const std::optional<bool> answer = co_await asking;
    if (!self || answer != true) {
        co_return;
    }
    const AuthState session = container()->read(authProvider);
    QString target = QStringLiteral("/dashboard");
    if (!session.user) {
        target = QStringLiteral("/auth/login");
    } else if (!session.company()) {
        target = QStringLiteral("/");
    }
    if (Router* navigation = router()) {
        navigation->go(target);
    }
}

void CompanySetupWizardScreen::keyPressEvent(QKeyEvent* event) {
    // The back action of the window never closes the wizard without asking.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        detach(showExitConfirmation(), "company set-up exit");
        return;
    }
    ContainerPage::keyPressEvent(event);
}

void CompanySetupWizardScreen::restyle(const AppThemeData& theme) {
    if (!root_) {
        return;
    }
    const ColorScheme& scheme = theme.colorScheme;
    styles_.apply(theme);
    styleOnboardingIconButton(closeButton_, AppIcon::close, scheme.onSurface, kCloseIconSize);
    styleButton(backButton_, theme, ButtonKind::text);
    styleButton(skipButton_, theme, ButtonKind::text);
    if (auto* bottom = findChild<QWidget*>(QStringLiteral("wizardBottomBar"))) {
        bottom->setAttribute(Qt::WA_StyledBackground, true);
        bottom->setStyleSheet(
            QStringLiteral("QWidget#wizardBottomBar { border-top: 1px solid %1; }")
                .arg(styleSheetColor(scheme.outlineVariant.isValid() ? scheme.outlineVariant
                                                                     : SchemeRoles::outline(scheme))));
    }
    for (QWidget* box : findChildren<QWidget*>(QStringLiteral("wizardBox"))) {
        box->setAttribute(Qt::WA_StyledBackground, true);
        box->setStyleSheet(QStringLiteral("QWidget#wizardBox { background-color: %1; border: 1px solid %2; "
                                          "border-radius: %3px; }")
                               .arg(styleSheetColor(SchemeRoles::highSurface(scheme)),
                                    styleSheetColor(scheme.outlineVariant.isValid() ? scheme.outlineVariant
                                                                                    : SchemeRoles::outline(scheme)))
                               .arg(int(AppRadius::md)));
    }
    for (IconView* icon : findChildren<IconView*>(QStringLiteral("primaryIcon"))) {
        icon->setColor(scheme.primary);
    }
    for (IconView* icon : findChildren<IconView*>(QStringLiteral("mutedIcon"))) {
        icon->setColor(SchemeRoles::mutedText(scheme));
    }
    refreshSubdomainStatus();
    refreshConsultation();
    if (currentStep_ == kStepCount - 1) {
        refreshReview();
    }
}

}  // namespace calvora
