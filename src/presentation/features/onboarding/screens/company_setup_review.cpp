// The review step of the company set-up wizard: what will be saved, the preview of the
// public profile, and, for a company that waits for approval, what happens next.
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"

#include "core/async/detach.h"
#include "core/theme/app_spacing.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/features/company_profile/widgets/company_preview_dialog.h"
#include "presentation/features/onboarding/company_setup_texts.h"
#include "presentation/common/account_kit/widgets/address_autocomplete_field.h"
#include "presentation/common/account_kit/widgets/company_logo_avatar.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kReviewLogoRadius = 32;
constexpr double kReviewItemIcon = 18;
constexpr int kPreviewButtonHeight = 48;

QFrame* reviewDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("reviewDivider"));
    return line;
}

void clearReviewLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace

QWidget* CompanySetupWizardScreen::buildReviewStep() {
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    auto* step = new QWidget;
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::xl));
    column->setSpacing(int(AppSpacing::lg));
    column->addWidget(new StepHeader(AppIcon::preview, t.reviewYourInfo(), t.makeSureEverythingLooksGood(), step));

    auto* card = new QWidget(step);
    card->setObjectName(QStringLiteral("wizardBox"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg));
    cardColumn->setSpacing(int(AppSpacing::md));
    auto* identity = new QHBoxLayout;
    identity->setSpacing(int(AppSpacing::md));
    reviewLogo_ = new CompanyLogoAvatar(kReviewLogoRadius, false, card);
    identity->addWidget(reviewLogo_);
    auto* names = new QVBoxLayout;
    names->setSpacing(int(AppSpacing::xxs));
    reviewName_ = new QLabel(card);
    reviewName_->setWordWrap(true);
    reviewTradeName_ = new QLabel(card);
    reviewTradeName_->setWordWrap(true);
    names->addWidget(styles_.add(reviewName_, TextRole::titleMedium, TextTone::normal, FontWeight::w600));
    names->addWidget(styles_.add(reviewTradeName_, TextRole::bodyMedium, TextTone::muted));
    identity->addLayout(names, 1);
    cardColumn->addLayout(identity);
    reviewDescriptionBlock_ = new QWidget(card);
    auto* descriptionColumn = new QVBoxLayout(reviewDescriptionBlock_);
    descriptionColumn->setContentsMargins(0, 0, 0, 0);
    descriptionColumn->setSpacing(int(AppSpacing::md));
    descriptionColumn->addWidget(reviewDivider(reviewDescriptionBlock_));
    reviewDescription_ = new QLabel(reviewDescriptionBlock_);
    reviewDescription_->setWordWrap(true);
    descriptionColumn->addWidget(styles_.add(reviewDescription_, TextRole::bodyMedium));
    cardColumn->addWidget(reviewDescriptionBlock_);
    cardColumn->addWidget(reviewDivider(card));
    reviewContactItems_ = new QVBoxLayout;
    reviewContactItems_->setSpacing(int(AppSpacing::sm));
    cardColumn->addLayout(reviewContactItems_);
    cardColumn->addWidget(reviewDivider(card));
    reviewAddressItems_ = new QVBoxLayout;
    reviewAddressItems_->setSpacing(int(AppSpacing::sm));
    cardColumn->addLayout(reviewAddressItems_);
    column->addWidget(card);

    previewButton_ = new QPushButton(t.viewPublicProfile(), step);
    previewButton_->setObjectName(QStringLiteral("previewButton"));
    previewButton_->setFixedHeight(kPreviewButtonHeight);
    connect(previewButton_, &QPushButton::clicked, this,
            [this] { detach(showPublicProfilePreview(), "company preview"); });
    column->addWidget(previewButton_);

    approvalBox_ = new TipCard(AppIcon::infoOutline, t.approvalRequired(), t.approvalDescription(), std::nullopt, step);
    approvalBox_->hide();
    column->addWidget(approvalBox_);
    column->addStretch(1);
    return step;
}

std::optional<QString> CompanySetupWizardScreen::fullAddress() const {
    QStringList parts;
    const QList<const FormTextField*> fields = {addressField_, cityField_, stateField_, zipField_};
    for (const FormTextField* field : fields) {
        if (!field->text().isEmpty()) {
            parts.append(field->text());
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(", "));
}

void CompanySetupWizardScreen::refreshReview() {
    if (!reviewName_) {
        return;
    }
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    const ThemeRef current = theme();
    const QString name = nameField_->text();
    reviewName_->setText(name.isEmpty() ? t.yourCompanyName() : name);
    reviewTradeName_->setText(tradeNameField_->text());
    reviewTradeName_->setVisible(!tradeNameField_->text().isEmpty());
    reviewDescription_->setText(descriptionField_->text());
    reviewDescriptionBlock_->setVisible(!descriptionField_->text().isEmpty());
    refreshLogo();

    reviewItems_.clear();
    clearReviewLayout(reviewContactItems_);
    clearReviewLayout(reviewAddressItems_);
    auto addItem = [&](QVBoxLayout* into, AppIcon icon, const QString& label, const std::optional<QString>& value) {
        if (!value || value->isEmpty()) {
            return;
        }
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(AppSpacing::sm));
        const QColor muted = SchemeRoles::mutedText(current->colorScheme);
        line->addWidget(new IconView(icon, kReviewItemIcon, muted, row), 0, Qt::AlignTop);
        auto* caption = new QLabel(label + QStringLiteral(": "), row);
        styleText(caption, *current, TextRole::bodyMedium, muted);
        auto* text = new QLabel(*value, row);
        text->setWordWrap(true);
        styleText(text, *current, TextRole::bodyMedium);
        line->addWidget(caption, 0, Qt::AlignTop);
        line->addWidget(text, 1);
        into->addWidget(row);
        reviewItems_.append({label, *value});
    };
    addItem(reviewContactItems_, AppIcon::phone, l10n.phone(), phone_);
    addItem(reviewContactItems_, AppIcon::chat, QStringLiteral("WhatsApp"), whatsapp_);
    addItem(reviewContactItems_, AppIcon::email, QStringLiteral("Email"), emailField_->text());
    addItem(reviewAddressItems_, AppIcon::locationOn, l10n.supplierAddress(), fullAddress());

    approvalBox_->setVisible(awaitsApproval());
    previewButton_->setIcon(appIcon(AppIcon::visibility, buttonForeground(*current, ButtonKind::outlined), 18));
    styleButton(previewButton_, *current, ButtonKind::outlined);
    previewButton_->setStyleSheet(
        QStringLiteral("QPushButton { min-height: %1px; max-height: %1px; }").arg(kPreviewButtonHeight));
    previewButton_->setIcon(appIcon(AppIcon::visibility, buttonForeground(*current, ButtonKind::outlined), 18));
    for (QFrame* divider : findChildren<QFrame*>(QStringLiteral("reviewDivider"))) {
        divider->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(withOpacity(SchemeRoles::outline(current->colorScheme), 0.3).name(QColor::HexArgb)));
    }
}

QStringList CompanySetupWizardScreen::reviewLines() const {
    QStringList lines;
    for (const auto& [label, value] : reviewItems_) {
        lines.append(label + QStringLiteral(": ") + value);
    }
    return lines;
}

QCoro::Task<> CompanySetupWizardScreen::showPublicProfilePreview() {
    CompanyPreviewData preview;
    preview.name = nameField_->text();
    preview.tradeName = tradeNameField_->text();
    preview.description = descriptionField_->text();
    preview.phone = phone_;
    preview.whatsapp = whatsapp_;
    preview.email = emailField_->text();
    preview.address = addressField_->text();
    preview.city = cityField_->text();
    preview.state = stateField_->text();
    preview.zipCode = zipField_->text();
    preview.logoBytes = logoBytes_;
    preview.logoUrl = existingLogoUrl_;
    QCoro::Task<> showing = CompanyPreviewDialog::show(this, preview);
    co_await showing;
}

}  // namespace calvora
