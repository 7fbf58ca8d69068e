#include "presentation/features/company_profile/widgets/company_preview_dialog.h"

#include "core/theme/app_spacing.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/features/company_profile/company_profile_texts.h"
#include "presentation/common/account_kit/widgets/company_logo_avatar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kPreviewLogoRadius = 36;
constexpr int kPreviewBannerHeight = 72;
constexpr int kPreviewWidth = 420;
constexpr double kChipIconSize = 16;

// The banner: a band of the primary colour fading to its container colour.
class PreviewBanner : public QWidget {
public:
    explicit PreviewBanner(QWidget* parent) : QWidget(parent) { setFixedHeight(kPreviewBannerHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppThemeData& theme = *themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, theme.colorScheme.primary);
        gradient.setColorAt(1, SchemeRoles::primaryContainer(theme.colorScheme));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), AppRadius::md, AppRadius::md);
    }
};

QWidget* contactChip(AppIcon icon, const QString& text, const AppThemeData& theme, QWidget* parent) {
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("previewChip"));
    chip->setAttribute(Qt::WA_StyledBackground, true);
    chip->setStyleSheet(QStringLiteral("QWidget#previewChip { background-color: %1; border-radius: %2px; }")
                            .arg(withOpacity(theme.colorScheme.primary, 0.1).name(QColor::HexArgb))
                            .arg(int(AppRadius::sm)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(int(AppSpacing::sm), int(AppSpacing::xs), int(AppSpacing::sm), int(AppSpacing::xs));
    row->setSpacing(int(AppSpacing::xs));
    row->addWidget(new IconView(icon, kChipIconSize, theme.colorScheme.primary, chip));
    auto* label = new QLabel(text, chip);
    styleText(label, theme, TextRole::labelMedium, theme.colorScheme.primary);
    row->addWidget(label);
    return chip;
}

}  // namespace

QWidget* CompanyPreviewDialog::buildContent(const CompanyPreviewData& data, QWidget* context) {
    const AppThemeData& theme = *themeOf(context);
    auto* content = new QWidget;
    content->setMinimumWidth(kPreviewWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacing::md));
    column->addWidget(new PreviewBanner(content));
    auto* logo = new CompanyLogoAvatar(kPreviewLogoRadius, false, content);
    logo->setLogo(data.logoBytes, data.logoUrl);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto* name = new QLabel(data.tradeName.isEmpty() ? data.name : data.tradeName, content);
    name->setAlignment(Qt::AlignCenter);
    name->setObjectName(QStringLiteral("previewName"));
    styleText(name, theme, TextRole::titleLarge, std::nullopt, FontWeight::w700);
    column->addWidget(name);
    QStringList place;
    for (const QString& part : {data.city, data.state}) {
        if (!part.trimmed().isEmpty()) {
            place.append(part.trimmed());
        }
    }
    if (!place.isEmpty()) {
        auto* location = new QLabel(place.join(QStringLiteral(", ")), content);
        location->setAlignment(Qt::AlignCenter);
        styleText(location, theme, TextRole::bodyMedium, SchemeRoles::mutedText(theme.colorScheme));
        column->addWidget(location);
    }
    if (!data.description.trimmed().isEmpty()) {
        auto* description = new QLabel(data.description.trimmed(), content);
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignCenter);
        styleText(description, theme, TextRole::bodyMedium);
        column->addWidget(description);
    }
    auto* chips = new QHBoxLayout;
    chips->setSpacing(int(AppSpacing::sm));
    chips->addStretch(1);
    if (!data.phone.isEmpty()) {
        chips->addWidget(contactChip(AppIcon::phone, data.phone, theme, content));
    }
    if (!data.whatsapp.isEmpty()) {
        chips->addWidget(contactChip(AppIcon::chat, QStringLiteral("WhatsApp"), theme, content));
    }
    if (!data.email.trimmed().isEmpty()) {
        chips->addWidget(contactChip(AppIcon::email, data.email.trimmed(), theme, content));
    }
    chips->addStretch(1);
    column->addLayout(chips);
    return content;
}

QCoro::Task<> CompanyPreviewDialog::show(QWidget* context, CompanyPreviewData data) {
    if (!context) {
        co_return;
    }
    const AppLocalizations l10n = viewTexts(context);
    auto* close = new QPushButton(l10n.close());
    styleButton(close, *themeOf(context), ButtonKind::text);
    auto* frame = new AlertDialogFrame({.title = CompanyProfileTexts(l10n).publicProfilePreview(),
                                        .content = buildContent(data, context),
                                        .actions = {close}});
    DialogRoute* route = DialogRoute::open(context, frame);
    if (!route) {
        co_return;
    }
    QObject::connect(close, &QPushButton::clicked, route, [route] { route->close(); });
    QCoro::Task<std::optional<bool>> waiting = awaitRouteResult<bool>(route);
    co_await waiting;
}

}  // namespace calvora
