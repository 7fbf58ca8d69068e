#include "presentation/features/onboarding/screens/initial_preferences_screen.h"

#include "core/async/detach.h"
#include "core/format/app_currency.h"
#include "core/router/router.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "presentation/common/controls/filter_chip_group.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/onboarding/first_run_texts.h"
#include "presentation/features/settings/providers/user_settings_provider.h"
#include "presentation/common/account_kit/services/account_screen_services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kPreferencesMaxWidth = 560;
constexpr double kHeaderIconCircle = 72;
constexpr double kHeaderIconSize = 36;
constexpr double kCardIconSize = 20;
constexpr double kUnitIconSize = 28;
constexpr int kFlagPixelSize = 20;
constexpr double kPreferencesLoader = 40;

struct LanguageRow {
    const char* code;
    const char* flag;
    const char* name;  // in its own language
};

constexpr LanguageRow kLanguageRows[] = {
    {"pt-BR", "\U0001F1E7\U0001F1F7", "Português (Brasil)"},
    {"en-US", "\U0001F1FA\U0001F1F8", "English (US)"},
    {"es-ES", "\U0001F1EA\U0001F1F8", "Español (España)"},
    {"it-IT", "\U0001F1EE\U0001F1F9", "Italiano"},
};

// The flag where a font of the system draws it; else the country's two letters (desktops
// without a colour emoji font show an empty box for a flag).
QString flagText(const LanguageRow& row, const QFont& font) {
    const QString flag = QString::fromUtf8(row.flag);
    const QFontMetrics metrics(font);
    const QList<uint> points = flag.toUcs4();
    for (uint point : points) {
        if (!metrics.inFontUcs4(point)) {
            return QString::fromLatin1(row.code).section(u'-', 1);
        }
    }
    return flag;
}

const QStringList& alwaysOfferedCurrencies() {
    static const QStringList codes = {QStringLiteral("BRL"), QStringLiteral("USD"), QStringLiteral("EUR"),
                                      QStringLiteral("MXN"), QStringLiteral("CAD"), QStringLiteral("GBP")};
    return codes;
}

const QStringList& supportedCurrencies() {
    static const QStringList codes = {QStringLiteral("BRL"), QStringLiteral("USD"), QStringLiteral("EUR"),
                                      QStringLiteral("MXN"), QStringLiteral("ARS"), QStringLiteral("CLP"),
                                      QStringLiteral("COP"), QStringLiteral("CAD"), QStringLiteral("GBP"),
                                      QStringLiteral("AUD")};
    return codes;
}

QString textFrom(const Json& map, const char* key, const QString& fallback) {
    if (!map.is_object()) {
        return fallback;
    }
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string()) {
        return fallback;
    }
    return QString::fromStdString(it->get<std::string>());
}

}  // namespace

const QList<QPair<QString, QString>>& InitialPreferencesScreen::timezoneOptions() {
    static const QList<QPair<QString, QString>> zones = {
        {QStringLiteral("America/Sao_Paulo"), QStringLiteral("São Paulo (GMT-3)")},
        {QStringLiteral("America/New_York"), QStringLiteral("New York (GMT-5)")},
        {QStringLiteral("America/Chicago"), QStringLiteral("Chicago (GMT-6)")},
        {QStringLiteral("America/Denver"), QStringLiteral("Denver (GMT-7)")},
        {QStringLiteral("America/Los_Angeles"), QStringLiteral("Los Angeles (GMT-8)")},
        {QStringLiteral("America/Mexico_City"), QStringLiteral("Mexico City (GMT-6)")},
        {QStringLiteral("America/Buenos_Aires"), QStringLiteral("Buenos Aires (GMT-3)")},
        {QStringLiteral("Europe/London"), QStringLiteral("London (GMT+0)")},
        {QStringLiteral("Europe/Madrid"), QStringLiteral("Madrid (GMT+1)")},
        {QStringLiteral("Europe/Paris"), QStringLiteral("Paris (GMT+1)")},
        {QStringLiteral("Australia/Sydney"), QStringLiteral("Sydney (GMT+11)")},
    };
    return zones;
}

const QStringList& InitialPreferencesScreen::languageCodes() {
    static const QStringList codes = [] {
        QStringList list;
        for (const LanguageRow& row : kLanguageRows) {
            list.append(QString::fromLatin1(row.code));
        }
        return list;
    }();
    return codes;
}

QStringList InitialPreferencesScreen::currencyChipCodes(const QString& current) {
    QStringList codes;
    if (supportedCurrencies().contains(current) && !alwaysOfferedCurrencies().contains(current)) {
        codes.append(current);
    }
    codes.append(alwaysOfferedCurrencies());
    return codes;
}

AppLocale InitialPreferencesScreen::programLocaleFor(const QString& localeCode) {
    if (localeCode == u"pt-BR") {
        return AppLocale::ptBR;
    }
    if (localeCode == u"es-ES") {
        return AppLocale::esES;
    }
    if (localeCode == u"it-IT") {
        return AppLocale::itIT;
    }
    return AppLocale::enUS;
}

InitialPreferencesScreen::InitialPreferencesScreen(QWidget* parent) : ContainerPage(parent) {
    stack_ = new QStackedLayout(this);
    auto* loading = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new AppLoader(kPreferencesLoader), 0, Qt::AlignCenter);
    stack_->addWidget(loading);
}

void InitialPreferencesScreen::start(ProviderContainer&) {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    detach(initializeWithDetectedSettings(), "initial preferences proposal");
}

QCoro::Task<> InitialPreferencesScreen::initializeWithDetectedSettings() {
    QPointer<InitialPreferencesScreen> self(this);
    ProviderContainer& state = *container();
    const AsyncValue<std::optional<UserSettings>>& stored = state.read(userSettingsProvider);
    if (const auto* value = stored.valueOrNull(); value && *value) {
        const UserSettings settings = **value;
        applyProposal(settings.locale, settings.timezone, settings.currency, settings.measurementUnit);
        co_return;
    }
    const std::shared_ptr<const AccountScreenServices> services = state.read(accountScreenServicesProvider);
    Json detected = Json::object();
    if (services->detectRegionalSettings) {
        QCoro::Task<Json> detecting = services->detectRegionalSettings();
        detected = co_await detecting;
    }
    if (!self) {
        co_return;
    }
    applyProposal(textFrom(detected, "locale", locale_), textFrom(detected, "timezone", timezone_),
                  textFrom(detected, "currency", currency_), textFrom(detected, "measurement_unit", measurementUnit_));
}

void InitialPreferencesScreen::applyProposal(const QString& locale, const QString& timezone, const QString& currency,
                                             const QString& unit) {
    locale_ = locale;
    timezone_ = timezone;
    currency_ = currency;
    measurementUnit_ = unit;
    ready_ = true;
    buildForm();
}

void InitialPreferencesScreen::buildForm() {
    const AppLocalizations l10n = viewTexts(this);
    const FirstRunTexts t(l10n);
    form_ = new QWidget;
    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(int(AppSpacing::xl), int(AppSpacing::xl), int(AppSpacing::xl), int(AppSpacing::xl));
    column->setSpacing(int(AppSpacing::lg));

    headerIcon_ = new IconBadge(AppIcon::settingsSuggest, kHeaderIconCircle, kHeaderIconSize, form_);
    column->addWidget(headerIcon_, 0, Qt::AlignHCenter);
    title_ = new QLabel(t.confirmYourPreferences(), form_);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    column->addWidget(title_);
    description_ = new QLabel(t.confirmPreferencesDescription(), form_);
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    column->addWidget(description_);

    auto addCard = [&](AppIcon icon, const QString& title, QWidget* selector) {
        auto* card = new QWidget(form_);
        card->setObjectName(QStringLiteral("preferenceCard"));
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
        layout->setSpacing(int(AppSpacing::sm));
        auto* head = new QHBoxLayout;
        head->setSpacing(int(AppSpacing::sm));
        auto* iconView = new IconView(icon, kCardIconSize, QColor(), card);
        auto* label = new QLabel(title, card);
        head->addWidget(iconView);
        head->addWidget(label, 1);
        layout->addLayout(head);
        layout->addWidget(selector);
        cardIcons_.append(iconView);
        cardTitles_.append(label);
        cards_.append(card);
        column->addWidget(card);
    };

    // Language: one radio row per language, flag and own name.
    auto* languages = new QWidget(form_);
    auto* languageLayout = new QVBoxLayout(languages);
    languageLayout->setContentsMargins(0, 0, 0, 0);
    for (const LanguageRow& row : kLanguageRows) {
        auto* line = new QHBoxLayout;
        auto* radio = new QRadioButton(QString::fromUtf8(row.name), languages);
        // A locale outside the four selects no row, so the rows must allow none checked.
        radio->setAutoExclusive(false);
        auto* flag = new QLabel(languages);
        QFont flagFont = flag->font();
        flagFont.setPixelSize(kFlagPixelSize);
        flag->setFont(flagFont);
        flag->setText(flagText(row, flagFont));
        flag->setMinimumWidth(QFontMetrics(flagFont).horizontalAdvance(QStringLiteral("MM")));
        line->addWidget(flag);
        line->addWidget(radio, 1);
        languageLayout->addLayout(line);
        const QString code = QString::fromLatin1(row.code);
        connect(radio, &QRadioButton::clicked, this, [this, code] {
            locale_ = code;
            refreshSelections();
        });
        languageRows_.append(radio);
        languageFlags_.append(flag);
    }
    addCard(AppIcon::language, l10n.consultationLanguage(), languages);

    timezoneBox_ = new QComboBox(form_);
    connect(timezoneBox_, &QComboBox::activated, this, [this](int index) {
        timezone_ = timezoneBox_->itemData(index).toString();
        rebuildTimezones();
    });
    addCard(AppIcon::schedule, l10n.timezone(), timezoneBox_);
    rebuildTimezones();

    currencyHost_ = new QWidget(form_);
    new FlowLayout(currencyHost_, int(AppSpacing::sm), int(AppSpacing::sm));
    addCard(AppIcon::attachMoney, l10n.currency(), currencyHost_);
    rebuildCurrencies();

    auto* units = new QWidget(form_);
    auto* unitRow = new QHBoxLayout(units);
    unitRow->setContentsMargins(0, 0, 0, 0);
    unitRow->setSpacing(int(AppSpacing::md));
    const struct {
        const char* value;
        AppIcon icon;
        QString name;
        const char* line;
    } unitRows[] = {{"metric", AppIcon::straighten, t.metric(), "cm, m², kg"},
                    {"imperial", AppIcon::squareFoot, t.imperial(), "in, ft², lb"}};
    for (const auto& unit : unitRows) {
        auto* option = new SelectableCard(units);
        option->setObjectName(QString::fromLatin1(unit.value));
        auto* icon = new IconView(unit.icon, kUnitIconSize, QColor(), option);
        auto* name = new QLabel(unit.name, option);
        name->setObjectName(QStringLiteral("unitName"));
        auto* line = new QLabel(QString::fromUtf8(unit.line), option);
        line->setObjectName(QStringLiteral("unitLine"));
        name->setAlignment(Qt::AlignCenter);
        line->setAlignment(Qt::AlignCenter);
        option->contentLayout()->addWidget(icon, 0, Qt::AlignHCenter);
        option->contentLayout()->addWidget(name);
        option->contentLayout()->addWidget(line);
        const QString value = QString::fromLatin1(unit.value);
        connect(option, &SelectableCard::clicked, this, [this, value] {
            measurementUnit_ = value;
            refreshSelections();
        });
        unitRow->addWidget(option, 1);
        unitOptions_.append(option);
    }
    addCard(AppIcon::straighten, t.measurementUnit(), units);

    confirmButton_ = new BusyButton(ButtonKind::filled, t.confirmAndContinue(), std::nullopt, form_);
    confirmButton_->setBusyHidesText(true);
    connect(confirmButton_, &BusyButton::clicked, this, [this] { detach(confirmSettings(), "initial preferences"); });
    column->addWidget(confirmButton_);
    skipButton_ = new QPushButton(l10n.skip(), form_);
    connect(skipButton_, &QPushButton::clicked, this, [this] {
        if (!saving_) {
            detach(confirmSettings(), "initial preferences");
        }
    });
    column->addWidget(skipButton_, 0, Qt::AlignHCenter);
    note_ = new QLabel(t.canChangeSettingsLater(), form_);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    column->addWidget(note_);
    column->addStretch(1);

    QScrollArea* scroll = makeScrollColumn(form_, kPreferencesMaxWidth, this);
    stack_->addWidget(scroll);
    stack_->setCurrentWidget(scroll);
    refreshSelections();
    restyleNow();
}

void InitialPreferencesScreen::rebuildTimezones() {
    if (!timezoneBox_) {
        return;
    }
    timezoneBox_->clear();
    bool listed = false;
    for (const auto& zone : timezoneOptions()) {
        listed = listed || zone.first == timezone_;
    }
    if (!listed) {
        timezoneBox_->addItem(timezone_, timezone_);
    }
    for (const auto& zone : timezoneOptions()) {
        timezoneBox_->addItem(zone.second, zone.first);
    }
    timezoneBox_->setCurrentIndex(timezoneBox_->findData(timezone_));
}

void InitialPreferencesScreen::rebuildCurrencies() {
    if (!currencyHost_) {
        return;
    }
    for (ChipButton* chip : currencyChips_) {
        delete chip;
    }
    currencyChips_.clear();
    for (const QString& code : currencyChipCodes(currency_)) {
        const QString label = AppCurrency::fromCode(code).shortSymbol() + u' ' + code;
        auto* chip = new HapticChoiceChip(
            label, code == currency_,
            [this, code](bool) {
                if (code == currency_) {
                    return;
                }
                currency_ = code;
                rebuildCurrencies();
            },
            currencyHost_);
        chip->setObjectName(code);
        currencyHost_->layout()->addWidget(chip);
        currencyChips_.append(chip);
    }
}

void InitialPreferencesScreen::refreshSelections() {
    for (int i = 0; i < languageRows_.size(); ++i) {
        languageRows_[i]->setChecked(languageCodes().value(i) == locale_);
    }
    for (SelectableCard* option : unitOptions_) {
        option->setSelected(option->objectName() == measurementUnit_);
    }
    restyleNow();
}

void InitialPreferencesScreen::setSaving(bool saving) {
    saving_ = saving;
    if (confirmButton_) {
        confirmButton_->setBusy(saving);
    }
    if (skipButton_) {
        skipButton_->setEnabled(!saving);
    }
}

QCoro::Task<> InitialPreferencesScreen::confirmSettings() {
    if (saving_ || !container()) {
        co_return;
    }
    QPointer<InitialPreferencesScreen> self(this);
    ProviderContainer& state = *container();
    setSaving(true);
    try {
        QCoro::Task<bool> saving =
            state.notifier(userSettingsProvider).confirmSettings(currency_, locale_, measurementUnit_, timezone_);
        const bool saved = co_await saving;
        if (!self) {
            co_return;
        }
        if (saved) {
            const std::shared_ptr<const AccountScreenServices> services = state.read(accountScreenServicesProvider);
            if (services->setLocale) {
                QCoro::Task<> switching = services->setLocale(programLocaleFor(locale_));
                co_await switching;
            }
            state.notifier(authProvider).markSettingsConfirmed();
            if (self) {
                if (Router* navigation = router()) {
                    navigation->go(postSignInRoute(state.read(authProvider)));
                }
            }
        } else {
            SnackBarHelper::showError(this, viewTexts(this).errorSavingSettings());
        }
    } catch (...) {
        if (self) {
            setSaving(false);
        }
        throw;
    }
    if (self) {
        setSaving(false);
    }
}

void InitialPreferencesScreen::restyle(const AppThemeData& theme) {
    if (!form_) {
        return;
    }
    const ColorScheme& scheme = theme.colorScheme;
    headerIcon_->setColors(withOpacity(scheme.primary, 0.12), scheme.primary);
    styleText(title_, theme, TextRole::headlineSmall, std::nullopt, FontWeight::w700);
    styleText(description_, theme, TextRole::bodyMedium, SchemeRoles::mutedText(scheme));
    for (QLabel* label : cardTitles_) {
        styleText(label, theme, TextRole::titleSmall, std::nullopt, FontWeight::w600);
    }
    for (IconView* icon : cardIcons_) {
        icon->setColor(scheme.primary);
    }
    for (QWidget* card : cards_) {
        card->setStyleSheet(QStringLiteral("QWidget#preferenceCard { background-color: %1; border-radius: %2px; }")
                                .arg(styleSheetColor(SchemeRoles::highSurface(scheme)))
                                .arg(int(AppRadius::md)));
        card->setAttribute(Qt::WA_StyledBackground, true);
    }
    for (SelectableCard* option : unitOptions_) {
        const bool selected = option->isSelected();
        const QColor color = selected ? scheme.primary : scheme.onSurface;
        if (auto* icon = option->findChild<IconView*>()) {
            icon->setColor(color);
        }
        if (auto* name = option->findChild<QLabel*>(QStringLiteral("unitName"))) {
            styleText(name, theme, TextRole::titleSmall, color, selected ? FontWeight::w700 : FontWeight::w500);
        }
        if (auto* line = option->findChild<QLabel*>(QStringLiteral("unitLine"))) {
            styleText(line, theme, TextRole::bodySmall, SchemeRoles::mutedText(scheme));
        }
    }
    styleButton(skipButton_, theme, ButtonKind::text);
    styleText(note_, theme, TextRole::bodySmall, SchemeRoles::mutedText(scheme));
}

}  // namespace calvora
