// The address step of the company set-up wizard: the street with address suggestions, the
// ZIP code with the Brazilian postal-code lookup, city and state (required to go on),
// country, and where the chosen suggestion lies.
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"

#include "core/async/detach.h"
#include "core/geo/cep_lookup_service.h"
#include "core/theme/app_spacing.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/features/onboarding/company_setup_texts.h"
#include "presentation/common/account_kit/services/account_screen_services.h"
#include "presentation/common/account_kit/widgets/address_autocomplete_field.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/onboarding_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

namespace calvora {

namespace {

constexpr double kZipSpinner = 16;
constexpr int kLocationHeight = 180;
constexpr double kMarkerSize = 40;
constexpr std::chrono::milliseconds kAddressMessageDuration{2000};

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    return digits;
}

// Where the chosen address lies: a marker labelled with the company, the coordinates and
// the "Location set" badge in the upper right corner.
class CompanyLocationView : public ThemedWidget {
public:
    explicit CompanyLocationView(QWidget* parent) : ThemedWidget(parent) { setFixedHeight(kLocationHeight); }

    void setLocation(const QString& label, double latitude, double longitude, const QString& badge) {
        label_ = label;
        latitude_ = latitude;
        longitude_ = longitude;
        badge_ = badge;
        update();
    }
    QString label() const { return label_; }

protected:
    void restyle(const AppThemeData& theme) override {
        fill_ = SchemeRoles::highSurface(theme.colorScheme);
        grid_ = withOpacity(SchemeRoles::outline(theme.colorScheme), 0.25);
        primary_ = theme.colorScheme.primary;
        text_ = theme.colorScheme.onSurface;
        muted_ = SchemeRoles::mutedText(theme.colorScheme);
        labelFont_ = roleFont(theme, TextRole::titleSmall, FontWeight::w600);
        smallFont_ = roleFont(theme, TextRole::bodySmall);
        badgeFont_ = roleFont(theme, TextRole::labelMedium, FontWeight::w600);
        update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(grid_, 1));
        painter.setBrush(fill_);
        painter.drawRoundedRect(area, AppRadius::md, AppRadius::md);
        for (double x = AppSpacing::xl; x < width(); x += AppSpacing::xl) {
            painter.drawLine(QPointF(x, 1), QPointF(x, height() - 1));
        }
        for (double y = AppSpacing::xl; y < height(); y += AppSpacing::xl) {
            painter.drawLine(QPointF(1, y), QPointF(width() - 1, y));
        }
        const QPointF centre(width() / 2.0, height() / 2.0 - AppSpacing::md);
        paintAppIcon(painter, AppIcon::locationOn,
                     QRectF(centre.x() - kMarkerSize / 2, centre.y() - kMarkerSize, kMarkerSize, kMarkerSize),
                     primary_);
        painter.setFont(labelFont_);
        painter.setPen(text_);
        painter.drawText(QRectF(0, centre.y() + AppSpacing::xs, width(), AppSpacing::xl), Qt::AlignCenter, label_);
        painter.setFont(smallFont_);
        painter.setPen(muted_);
        painter.drawText(QRectF(0, centre.y() + AppSpacing::xl, width(), AppSpacing::xl), Qt::AlignCenter,
                         QStringLiteral("%1, %2").arg(latitude_, 0, 'f', 5).arg(longitude_, 0, 'f', 5));
        // The badge.
        const QFontMetricsF metrics(badgeFont_);
        const double badgeWidth = metrics.horizontalAdvance(badge_) + AppSpacing::xl + AppSpacing::sm;
        const QRectF pill(width() - badgeWidth - AppSpacing::sm, AppSpacing::sm, badgeWidth, AppSpacing::xl);
        painter.setPen(Qt::NoPen);
        painter.setBrush(OnboardingColors::success);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        paintAppIcon(painter, AppIcon::check,
                     QRectF(pill.left() + AppSpacing::sm, pill.top() + 4, pill.height() - 8, pill.height() - 8),
                     Qt::white);
        painter.setFont(badgeFont_);
        painter.setPen(Qt::white);
        painter.drawText(pill.adjusted(AppSpacing::xl, 0, -AppSpacing::sm, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         badge_);
    }

private:
    QString label_;
    double latitude_ = 0;
    double longitude_ = 0;
    QString badge_;
    QColor fill_;
    QColor grid_;
    QColor primary_;
    QColor text_;
    QColor muted_;
    QFont labelFont_;
    QFont smallFont_;
    QFont badgeFont_;
};

}  // namespace

QWidget* CompanySetupWizardScreen::buildAddressStep() {
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    auto* step = new QWidget;
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::xl));
    column->setSpacing(int(AppSpacing::lg));
    column->addWidget(new StepHeader(AppIcon::locationOn, t.businessAddress(), t.whereIsYourBusinessLocated(), step));

    const std::shared_ptr<const AccountScreenServices> services = container()->read(accountScreenServicesProvider);
    addressField_ =
        new AddressAutocompleteField(l10n.streetAddress(), services->suggestAddresses, container()->timers(), step);
    addressField_->setHint(l10n.startTypingAddress());
    connect(addressField_, &AddressAutocompleteField::addressSelected, this,
            [this](const AddressDetails& details) { onAddressSelected(details); });
    column->addWidget(addressField_);

    zipField_ = new FormTextField(l10n.zipCode(), AppIcon::locationOn, 1, step);
    zipField_->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    zipSpinner_ = new LottieLoader(kZipSpinner);
    zipSpinner_->hide();
    zipField_->setTrailing(zipSpinner_);
    connect(zipField_, &FormTextField::textEdited, this, [this](const QString& text) { onZipChanged(text); });
    column->addWidget(zipField_);

    auto* cityRow = new QHBoxLayout;
    cityRow->setSpacing(int(AppSpacing::md));
    cityField_ = new FormTextField(l10n.supplierCity() + QStringLiteral(" *"), std::nullopt, 1, step);
    cityField_->setCapitalization(FieldCapitalization::words);
    stateField_ = new FormTextField(l10n.state() + QStringLiteral(" *"), std::nullopt, 1, step);
    stateField_->setCapitalization(FieldCapitalization::characters);
    cityRow->addWidget(cityField_, 2);
    cityRow->addWidget(stateField_, 1);
    column->addLayout(cityRow);

    countryField_ = new FormTextField(l10n.country(), AppIcon::flag, 1, step);
    countryField_->setCapitalization(FieldCapitalization::words);
    column->addWidget(countryField_);

    locationMap_ = new CompanyLocationView(step);
    locationMap_->hide();
    column->addWidget(locationMap_);

    column->addWidget(
        new TipCard(AppIcon::infoOutline, t.whyWeNeedThis(), t.addressHelpsFindCustomers(), std::nullopt, step));
    column->addStretch(1);
    connect(nameField_, &FormTextField::textEdited, this, [this] { refreshMap(); });
    return step;
}

void CompanySetupWizardScreen::onAddressSelected(const AddressDetails& details) {
    if (details.street) {
        addressField_->setText(*details.street);
    }
    if (details.city) {
        cityField_->setText(*details.city);
    }
    if (details.state) {
        stateField_->setText(*details.state);
    }
    if (details.postalCode) {
        zipField_->setText(*details.postalCode);
    }
    if (details.country) {
        countryField_->setText(*details.country);
    }
    if (details.latitude && details.longitude) {
        latitude_ = details.latitude;
        longitude_ = details.longitude;
    }
    refreshMap();
    SnackBarHelper::showSuccess(this, CompanySetupTexts(viewTexts(this)).addressSelectedSuccessfully(),
                                {.duration = kAddressMessageDuration});
}

void CompanySetupWizardScreen::onZipChanged(const QString& text) {
    const QString digits = digitsOnly(text);
    if (digits != text) {
        const int cursor = zipField_->input()->cursorPosition();
        zipField_->setText(digits);
        zipField_->input()->setCursorPosition(std::min(cursor, int(digits.size())));
    }
    if (digits.size() == 8) {
        detach(lookupCep(), "postal code lookup");
    }
}

QCoro::Task<> CompanySetupWizardScreen::lookupCep() {
    const QString cep = zipField_->text();
    if (!CepLookupService::isValidCepFormat(cep) || !container()) {
        co_return;
    }
    QPointer<CompanySetupWizardScreen> self(this);
    const quint64 request = ++postalCodeRequest_;
    lookingUpPostalCode_ = true;
    zipSpinner_->show();
    std::optional<CepAddress> found;
    try {
        const std::shared_ptr<const AccountScreenServices> services = container()->read(accountScreenServicesProvider);
        QCoro::Task<std::optional<CepAddress>> looking = services->lookupCep(cep);
        found = co_await looking;
    } catch (...) {
        found.reset();
    }
    if (!self || request != postalCodeRequest_) {
        // A later code was typed and looked up: its answer is the one that counts.
        co_return;
    }
    if (found && digitsOnly(zipField_->text()) == cep) {
        zipField_->setText(CepLookupService::formatCep(found->cep));
        if (addressField_->text().isEmpty()) {
            addressField_->setText(found->fullStreet());
        }
        if (cityField_->text().isEmpty()) {
            cityField_->setText(found->localidade);
        }
        if (stateField_->text().isEmpty()) {
            stateField_->setText(found->uf);
        }
        SnackBarHelper::showSuccess(this, CompanySetupTexts(viewTexts(this)).addressAutoFilled(),
                                    {.duration = kAddressMessageDuration});
    }
    lookingUpPostalCode_ = false;
    zipSpinner_->hide();
}

void CompanySetupWizardScreen::refreshMap() {
    if (!locationMap_) {
        return;
    }
    const bool known = latitude_ && longitude_;
    locationMap_->setVisible(known);
    if (known) {
        const CompanySetupTexts t(viewTexts(this));
        const QString name = nameField_->text();
        static_cast<CompanyLocationView*>(locationMap_)
            ->setLocation(name.isEmpty() ? t.markerYourCompany() : name, *latitude_, *longitude_, t.locationSet());
    }
}

}  // namespace calvora
