#include "presentation/features/onboarding/screens/fabricator_onboarding_screen.h"

#include "core/async/detach.h"
#include "core/constants/company_modules.h"
#include "core/router/router.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "data/repositories/company/company_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/onboarding/onboarding_texts.h"
#include "presentation/features/onboarding/providers/fabricator_onboarding_provider.h"
#include "presentation/features/settings/utils/company_module_labels.h"
#include "presentation/common/account_kit/widgets/onboarding_colors.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcOnboardingTour, "calvora.onboarding.tour")

namespace calvora {

namespace {

constexpr int kTourMaxWidth = 640;
constexpr int kMainButtonHeight = 56;
constexpr double kStepCircle = 120;
constexpr double kStepIconSize = 56;
constexpr double kFeatureCheckCircle = 24;
constexpr double kFeatureCheckIcon = 14;
constexpr double kTileIconBox = 40;
constexpr double kTileIconSize = 22;
constexpr double kTileCheckSize = 24;
constexpr double kBackIconSize = 24;
constexpr double kPickIconSize = 22;

// The step's icon on a disc filled with a gradient of the accent (20 % to 10 %), with a
// soft shadow.
class StepEmblem : public QWidget {
public:
    StepEmblem(AppIcon icon, const QColor& accent, QWidget* parent) : QWidget(parent), icon_(icon), accent_(accent) {
        setFixedSize(int(kStepCircle), int(kStepCircle));
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 6);
        shadow->setColor(withOpacity(accent, 0.25));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, kStepCircle, kStepCircle);
        gradient.setColorAt(0, withOpacity(accent_, 0.2));
        gradient.setColorAt(1, withOpacity(accent_, 0.1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(QRectF(0, 0, kStepCircle, kStepCircle));
        const double offset = (kStepCircle - kStepIconSize) / 2;
        paintAppIcon(painter, icon_, QRectF(offset, offset, kStepIconSize, kStepIconSize), accent_);
    }

private:
    AppIcon icon_;
    QColor accent_;
};

void logSaveFailure(const char* what, const std::exception_ptr& failure) {
    qCInfo(lcOnboardingTour).noquote() << what << QString::fromStdString(describeError(failure));
}

QWidget* framedBox(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tourBox"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    return box;
}

}  // namespace

QList<FabricatorOnboardingStep> fabricatorOnboardingSteps(const AppLocalizations& l10n) {
    const OnboardingTexts t(l10n);
    return {
        {AppIcon::handshakeOutlined,
         OnboardingColors::accent,
         t.fabricatorOnboardingWelcomeTitle(),
         t.fabricatorOnboardingWelcomeDescription(),
         {t.fabricatorOnboardingWelcomeFeature1(), t.fabricatorOnboardingWelcomeFeature2(),
          t.fabricatorOnboardingWelcomeFeature3()}},
        {AppIcon::peopleOutline,
         OnboardingColors::stepClients,
         t.fabricatorOnboardingCrmTitle(),
         t.fabricatorOnboardingCrmDescription(),
         {t.fabricatorOnboardingCrmFeature1(), t.fabricatorOnboardingCrmFeature2(),
          t.fabricatorOnboardingCrmFeature3()}},
        {AppIcon::viewKanbanOutlined,
         OnboardingColors::stepBoard,
         t.fabricatorOnboardingKanbanTitle(),
         t.fabricatorOnboardingKanbanDescription(),
         {t.fabricatorOnboardingKanbanFeature1(), t.fabricatorOnboardingKanbanFeature2(),
          t.fabricatorOnboardingKanbanFeature3()}},
        {AppIcon::architectureOutlined,
         OnboardingColors::stepDrawing,
         t.fabricatorOnboardingDrawingTitle(),
         t.fabricatorOnboardingDrawingDescription(),
         {t.fabricatorOnboardingDrawingFeature1(), t.fabricatorOnboardingDrawingFeature2(),
          t.fabricatorOnboardingDrawingFeature3()}},
        {AppIcon::requestQuoteOutlined,
         OnboardingColors::stepQuotes,
         t.fabricatorOnboardingQuotesTitle(),
         t.fabricatorOnboardingQuotesDescription(),
         {t.fabricatorOnboardingQuotesFeature1(), t.fabricatorOnboardingQuotesFeature2(),
          t.fabricatorOnboardingQuotesFeature3()}},
        {AppIcon::rocketLaunchOutlined,
         OnboardingColors::accent,
         t.fabricatorOnboardingReadyTitle(),
         t.fabricatorOnboardingReadyDescription(),
         {t.fabricatorOnboardingReadyFeature1(), t.fabricatorOnboardingReadyFeature2(),
          t.fabricatorOnboardingReadyFeature3()}},
    };
}

FabricatorOnboardingScreen::FabricatorOnboardingScreen(QWidget* parent) : ContainerPage(parent) {
}

void FabricatorOnboardingScreen::start(ProviderContainer& container) {
    // The picks start as the recommended entries, once per screen.
    if (!seeded_) {
        seeded_ = true;
        picks_ = recommendedFeatureInterestKeys(viewTexts(this));
    }
    const AuthState& session = container.read(authProvider);
    if (const AuthCompany* company = session.company()) {
        for (const QString& key : company->disabledModules) {
            if (!initialDisabledModules_.contains(key)) {
                initialDisabledModules_.append(key);
            }
        }
    }
    disabledModules_ = initialDisabledModules_;
    buildPages();
}

int FabricatorOnboardingScreen::currentPage() const {
    return slider_ ? slider_->currentIndex() : 0;
}

QString FabricatorOnboardingScreen::counterText() const {
    return QStringLiteral("%1 / %2").arg(currentPage() + 1).arg(kPageCount);
}

void FabricatorOnboardingScreen::buildPages() {
    const AppLocalizations l10n = viewTexts(this);
    const OnboardingTexts t(l10n);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::lg));
    layout->setSpacing(int(AppSpacing::md));

    auto* top = new QHBoxLayout;
    back_ = new QToolButton(this);
    back_->setAutoRaise(true);
    back_->setIconSize(QSize(int(kBackIconSize), int(kBackIconSize)));
    back_->setFixedSize(int(kBackIconSize) + int(AppSpacing::lg), int(kBackIconSize) + int(AppSpacing::lg));
    connect(back_, &QToolButton::clicked, this, [this] { previousPage(); });
    backSpacer_ = new QWidget(this);
    backSpacer_->setFixedSize(back_->size());
    counter_ = new QLabel(this);
    counter_->setAlignment(Qt::AlignCenter);
    skip_ = new QPushButton(l10n.skip(), this);
    connect(skip_, &QPushButton::clicked, this,
            [this] { detach(completeOnboarding(std::nullopt), "onboarding skip"); });
    top->addWidget(back_);
    top->addWidget(backSpacer_);
    top->addWidget(counter_, 1);
    top->addWidget(skip_);
    layout->addLayout(top);

    slider_ = new PageSlider(this);
    const QList<FabricatorOnboardingStep> steps = fabricatorOnboardingSteps(l10n);
    for (int i = 0; i + 1 < steps.size(); ++i) {
        slider_->addPage(buildStepPage(steps[i], false));
    }
    slider_->addPage(buildFeaturePicker());
    slider_->addPage(buildModulesPage());
    slider_->addPage(buildStepPage(steps.last(), true));
    connect(slider_, &PageSlider::currentChanged, this, [this](int index) { onPageChanged(index); });
    layout->addWidget(slider_, 1);

    dots_ = new PageDots(kPageCount, this);
    layout->addWidget(dots_, 0, Qt::AlignHCenter);

    main_ = new BusyButton(ButtonKind::filled, l10n.next(), AppIcon::arrowForward, this);
    main_->setButtonHeight(kMainButtonHeight);
    connect(main_, &BusyButton::clicked, this, [this] { nextPage(); });
    layout->addWidget(main_);

    onPageChanged(0);
    restyleNow();
}

QWidget* FabricatorOnboardingScreen::buildStepPage(const FabricatorOnboardingStep& step, bool last) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::xl), int(AppSpacing::lg), int(AppSpacing::xl));
    column->setSpacing(int(AppSpacing::lg));
    column->addWidget(new StepEmblem(step.icon, step.accent, content), 0, Qt::AlignHCenter);
    auto* title = new QLabel(step.title, content);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    auto* description = new QLabel(step.description, content);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(description);
    styles_.add(title, TextRole::headlineSmall, TextTone::normal, FontWeight::w700);
    styles_.add(description, TextRole::bodyLarge, TextTone::muted);
    if (!step.features.isEmpty()) {
        auto* box = framedBox(content);
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
        rows->setSpacing(int(AppSpacing::md));
        for (const QString& feature : step.features) {
            auto* row = new QHBoxLayout;
            row->setSpacing(int(AppSpacing::md));
            auto* check = new IconBadge(AppIcon::check, kFeatureCheckCircle, kFeatureCheckIcon, box);
            check->setColors(withOpacity(step.accent, 0.15), step.accent);
            auto* text = new QLabel(feature, box);
            text->setWordWrap(true);
            styles_.add(text, TextRole::bodyLarge);
            row->addWidget(check);
            row->addWidget(text, 1);
            rows->addLayout(row);
        }
        column->addWidget(box);
    }
    if (last) {
        picksBlock_ = new QWidget(content);
        auto* block = new QVBoxLayout(picksBlock_);
        block->setContentsMargins(0, int(AppSpacing::sm), 0, 0);
        block->setSpacing(int(AppSpacing::sm));
        const OnboardingTexts t(viewTexts(this));
        block->addWidget(styles_.add(new QLabel(t.onboardingYourPicks(), picksBlock_), TextRole::titleMedium,
                                     TextTone::normal, FontWeight::w700));
        auto* subtitle = new QLabel(t.onboardingYourPicksSubtitle(), picksBlock_);
        subtitle->setWordWrap(true);
        block->addWidget(styles_.add(subtitle, TextRole::bodyMedium, TextTone::muted));
        auto* list = framedBox(picksBlock_);
        picksList_ = new QVBoxLayout(list);
        picksList_->setContentsMargins(int(AppSpacing::xs), int(AppSpacing::xs), int(AppSpacing::xs),
                                       int(AppSpacing::xs));
        picksList_->setSpacing(int(AppSpacing::xxs));
        block->addWidget(list);
        column->addWidget(picksBlock_);
        rebuildPicks();
    }
    column->addStretch(1);
    return makeScrollColumn(content, kTourMaxWidth);
}

// The feature and module pages open alike: a centred title and subtitle over their list.
QVBoxLayout* FabricatorOnboardingScreen::startChoicePage(QWidget* content, const QString& titleText,
                                                         const QString& subtitleText) {
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg));
    column->setSpacing(int(AppSpacing::sm));
    auto* title = new QLabel(titleText, content);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    auto* subtitle = new QLabel(subtitleText, content);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    column->addWidget(styles_.add(title, TextRole::headlineSmall, TextTone::normal, FontWeight::w700));
    column->addWidget(styles_.add(subtitle, TextRole::bodyMedium, TextTone::muted));
    return column;
}

QWidget* FabricatorOnboardingScreen::buildFeaturePicker() {
    const AppLocalizations l10n = viewTexts(this);
    const OnboardingTexts t(l10n);
    auto* content = new QWidget;
    QVBoxLayout* column =
        startChoicePage(content, t.onboardingFeaturePickerTitle(), t.onboardingFeaturePickerSubtitle());

    const QList<FeatureInterest> catalog = featureInterestCatalog(l10n);
    for (FeatureInterestGroup group : featureInterestGroups()) {
        auto* heading = new QLabel(featureInterestGroupLabel(l10n, group), content);
        column->addSpacing(int(AppSpacing::sm));
        column->addWidget(styles_.add(heading, TextRole::titleSmall, TextTone::primary, FontWeight::w700));
        for (const FeatureInterest& entry : catalog) {
            if (entry.group != group) {
                continue;
            }
            auto* tile = new SelectableCard(content);
            tile->setObjectName(entry.key);
            auto* row = new QHBoxLayout;
            row->setSpacing(int(AppSpacing::md));
            auto* icon = new IconBadge(entry.icon, kTileIconBox, kTileIconSize, tile);
            icon->setCornerRadius(AppRadius::sm);
            icon->setObjectName(QStringLiteral("tileIcon"));
            auto* texts = new QVBoxLayout;
            texts->setSpacing(int(AppSpacing::xxs));
            auto* titleRow = new QHBoxLayout;
            titleRow->setSpacing(int(AppSpacing::sm));
            auto* name = new QLabel(entry.title, tile);
            name->setWordWrap(true);
            titleRow->addWidget(styles_.add(name, TextRole::titleSmall, TextTone::normal, FontWeight::w600), 1);
            if (entry.recommended) {
                auto* tag = new QLabel(t.recommended(), tile);
                tag->setObjectName(QStringLiteral("recommendedTag"));
                titleRow->addWidget(styles_.add(tag, TextRole::labelSmall, TextTone::primary, FontWeight::w700));
            }
            auto* description = new QLabel(entry.description, tile);
            description->setWordWrap(true);
            texts->addLayout(titleRow);
            texts->addWidget(styles_.add(description, TextRole::bodySmall, TextTone::muted));
            auto* check = new IconView(AppIcon::radioButtonUnchecked, kTileCheckSize, QColor(), tile);
            check->setObjectName(QStringLiteral("tileCheck"));
            row->addWidget(icon, 0, Qt::AlignTop);
            row->addLayout(texts, 1);
            row->addWidget(check, 0, Qt::AlignVCenter);
            tile->contentLayout()->addLayout(row);
            const QString key = entry.key;
            connect(tile, &SelectableCard::clicked, this, [this, key] { toggleFeature(key); });
            tiles_.append({entry.key, tile});
            column->addWidget(tile);
        }
    }
    column->addStretch(1);
    return makeScrollColumn(content, kTourMaxWidth);
}

QWidget* FabricatorOnboardingScreen::buildModulesPage() {
    const AppLocalizations l10n = viewTexts(this);
    const OnboardingTexts t(l10n);
    auto* content = new QWidget;
    QVBoxLayout* column = startChoicePage(content, t.onboardingModulesTitle(), t.onboardingModulesSubtitle());
    column->addSpacing(int(AppSpacing::sm));
    auto* box = framedBox(content);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::xs), int(AppSpacing::lg), int(AppSpacing::xs));
    rows->setSpacing(0);
    for (const CompanyModule& module : CompanyModules::all()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, int(AppSpacing::xs), 0, int(AppSpacing::xs));
        auto* label = new QLabel(companyModuleLabel(l10n, module.key), box);
        auto* toggle = new ToggleSwitch(box);
        toggle->setObjectName(module.key);
        toggle->setChecked(!disabledModules_.contains(module.key));
        const QString key = module.key;
        connect(toggle, &ToggleSwitch::toggled, this, [this, key](bool on) {
            if (on) {
                disabledModules_.removeAll(key);
            } else if (!disabledModules_.contains(key)) {
                disabledModules_.append(key);
            }
        });
        row->addWidget(styles_.add(label, TextRole::bodyLarge), 1);
        row->addWidget(toggle);
        rows->addLayout(row);
        switches_.append({module.key, toggle});
    }
    column->addWidget(box);
    column->addStretch(1);
    return makeScrollColumn(content, kTourMaxWidth);
}

void FabricatorOnboardingScreen::rebuildPicks() {
    if (!picksList_) {
        return;
    }
    for (SelectableCard* row : pickRows_) {
        delete row;
    }
    pickRows_.clear();
    picksBlock_->setVisible(!picks_.isEmpty());
    std::optional<AuthState> session;
    if (container()) {
        session = container()->read(authProvider);
    }
    std::optional<QString> companyId;
    if (session && session->company()) {
        companyId = session->company()->id;
    }
    const ThemeRef current = theme();
    for (const FeatureInterest& entry : featureInterestCatalog(viewTexts(this), companyId)) {
        if (!picks_.contains(entry.key)) {
            continue;
        }
        auto* row = new SelectableCard(picksList_->parentWidget());
        row->setObjectName(entry.key);
        auto* line = new QHBoxLayout;
        line->setSpacing(int(AppSpacing::md));
        line->addWidget(new IconView(entry.icon, kPickIconSize, current->colorScheme.primary, row));
        auto* title = new QLabel(entry.title, row);
        styleText(title, *current, TextRole::bodyLarge);
        line->addWidget(title, 1);
        line->addWidget(
            new IconView(AppIcon::chevronRight, kPickIconSize, SchemeRoles::mutedText(current->colorScheme), row));
        row->contentLayout()->addLayout(line);
        const QString route = entry.route;
        connect(row, &SelectableCard::clicked, this,
                [this, route] { detach(completeOnboarding(route), "onboarding pick"); });
        picksList_->addWidget(row);
        pickRows_.append(row);
    }
}

void FabricatorOnboardingScreen::onPageChanged(int index) {
    const AppLocalizations l10n = viewTexts(this);
    const OnboardingTexts t(l10n);
    counter_->setText(counterText());
    back_->setVisible(index > 0);
    backSpacer_->setVisible(index == 0);
    dots_->setCurrent(index);
    const bool last = index == kPageCount - 1;
    main_->setLabel(last ? t.fabricatorOnboardingReadyFeature2() : l10n.next());
    main_->setIcon(last ? AppIcon::addCircle : AppIcon::arrowForward);
    if (last) {
        rebuildPicks();
    }
}

void FabricatorOnboardingScreen::previousPage() {
    if (currentPage() > 0) {
        slider_->setCurrentIndex(currentPage() - 1);
    }
}

void FabricatorOnboardingScreen::nextPage() {
    if (currentPage() < kPageCount - 1) {
        slider_->setCurrentIndex(currentPage() + 1);
    } else {
        detach(completeOnboarding(QStringLiteral("/projects/create")), "onboarding finish");
    }
}

void FabricatorOnboardingScreen::toggleFeature(const QString& key) {
    if (picks_.contains(key)) {
        picks_.removeAll(key);
    } else {
        picks_.append(key);
    }
    refreshTiles();
}

SelectableCard* FabricatorOnboardingScreen::featureTile(const QString& key) const {
    for (const auto& [tileKey, tile] : tiles_) {
        if (tileKey == key) {
            return tile;
        }
    }
    return nullptr;
}

ToggleSwitch* FabricatorOnboardingScreen::moduleSwitch(const QString& key) const {
    for (const auto& [switchKey, toggle] : switches_) {
        if (switchKey == key) {
            return toggle;
        }
    }
    return nullptr;
}

void FabricatorOnboardingScreen::refreshTiles() {
    const ThemeRef current = theme();
    const ColorScheme& scheme = current->colorScheme;
    for (const auto& [key, tile] : tiles_) {
        const bool picked = picks_.contains(key);
        tile->setSelected(picked);
        if (auto* check = tile->findChild<IconView*>(QStringLiteral("tileCheck"))) {
            check->setIcon(picked ? AppIcon::checkCircle : AppIcon::radioButtonUnchecked);
            check->setColor(picked ? scheme.primary : SchemeRoles::outline(scheme));
        }
        if (auto* icon = tile->findChild<IconBadge*>(QStringLiteral("tileIcon"))) {
            icon->setColors(withOpacity(scheme.primary, 0.12), scheme.primary);
        }
    }
}

QCoro::Task<> FabricatorOnboardingScreen::saveFeatureInterests(ProviderContainer& state) {
    const AuthState session = state.read(authProvider);
    if (picks_.isEmpty() || !session.company()) {
        co_return;
    }
    try {
        const std::shared_ptr<SettingsRepository> settings = state.read(settingsRepositoryProvider);
        QCoro::Task<> saving = settings->saveFeatureInterests(session.company()->id, picks_);
        co_await saving;
    } catch (...) {
        logSaveFailure("Failed to save feature interests:", std::current_exception());
    }
}

QCoro::Task<> FabricatorOnboardingScreen::saveDisabledModules(ProviderContainer& state) {
    const AuthState session = state.read(authProvider);
    bool changed = disabledModules_.size() != initialDisabledModules_.size();
    for (const QString& key : initialDisabledModules_) {
        changed = changed || !disabledModules_.contains(key);
    }
    if (!changed || !session.company()) {
        co_return;
    }
    try {
        Json modules = Json::array();
        for (const QString& key : disabledModules_) {
            modules.push_back(key.toStdString());
        }
        const std::shared_ptr<CompanyRepository> companies = state.read(companyRepositoryProvider);
        QCoro::Task<Company> updating =
            companies->updateCompany(session.company()->id, Json{{"disabled_modules", modules}});
        const Company company = co_await updating;
        state.notifier(authProvider).updateCompanyFromModel(company);
    } catch (...) {
        logSaveFailure("Failed to save disabled modules:", std::current_exception());
    }
}

QCoro::Task<> FabricatorOnboardingScreen::completeOnboarding(std::optional<QString> thenPush) {
    if (completing_ || !container()) {
        co_return;
    }
    completing_ = true;
    QPointer<FabricatorOnboardingScreen> self(this);
    ProviderContainer& state = *container();
    main_->setBusy(true);
    skip_->setEnabled(false);
    QCoro::Task<> interests = saveFeatureInterests(state);
    co_await interests;
    QCoro::Task<> modules = saveDisabledModules(state);
    co_await modules;
    QCoro::Task<> marking = state.notifier(fabricatorOnboardingNotifierProvider).completeOnboarding();
    co_await marking;
    if (!self) {
        co_return;
    }
    if (Router* navigation = router()) {
        navigation->go(postSignInRoute(state.read(authProvider)));
        if (thenPush) {
            navigation->push(*thenPush);
        }
    }
    if (self) {
        completing_ = false;
        main_->setBusy(false);
        skip_->setEnabled(true);
    }
}

void FabricatorOnboardingScreen::restyle(const AppThemeData& theme) {
    if (!slider_) {
        return;
    }
    const ColorScheme& scheme = theme.colorScheme;
    styles_.apply(theme);
    styleText(counter_, theme, TextRole::titleSmall, SchemeRoles::mutedText(scheme), FontWeight::w600);
    styleOnboardingIconButton(back_, AppIcon::arrowBack, scheme.onSurface, kBackIconSize);
    backSpacer_->setFixedSize(back_->size());
    styleButton(skip_, theme, ButtonKind::text);
    for (QWidget* box : findChildren<QWidget*>(QStringLiteral("tourBox"))) {
        box->setStyleSheet(QStringLiteral("QWidget#tourBox { border: 1px solid %1; border-radius: %2px; }")
                               .arg(styleSheetColor(scheme.outlineVariant.isValid() ? scheme.outlineVariant
                                                                                    : SchemeRoles::outline(scheme)))
                               .arg(int(AppRadius::md)));
    }
    refreshTiles();
}

}  // namespace calvora
