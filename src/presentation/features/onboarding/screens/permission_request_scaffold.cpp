#include "presentation/features/onboarding/screens/permission_request_scaffold.h"

#include "core/theme/app_spacing.h"
#include "l10n/app_localizations.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/common/account_kit/widgets/onboarding_colors.h"
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kPermissionIconSize = 40;
constexpr double kPermissionCircle = 80;
constexpr double kPermissionHalo = 120;
constexpr double kBenefitIconBox = 40;
constexpr double kBenefitIconSize = 22;
constexpr int kContinueHeight = 56;
constexpr double kRingWidth = 2;

const QColor kOnDark = QColor(Qt::white);

// The halo: a faint disc of the accent colour around the ringed circle with the icon.
class PermissionHalo : public QWidget {
public:
    PermissionHalo(IconBadge* badge, QWidget* parent) : QWidget(parent), badge_(badge) {
        setFixedSize(int(kPermissionHalo), int(kPermissionHalo));
        badge->setParent(this);
        const int offset = int((kPermissionHalo - kPermissionCircle) / 2);
        badge->move(offset, offset);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(OnboardingColors::accent, 0.12));
        painter.drawEllipse(QRectF(0, 0, kPermissionHalo, kPermissionHalo));
        const double inset = (kPermissionHalo - kPermissionCircle) / 2 - kRingWidth;
        painter.setPen(QPen(withOpacity(OnboardingColors::accent, 0.6), kRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(inset, inset, kPermissionHalo - 2 * inset, kPermissionHalo - 2 * inset));
    }

private:
    IconBadge* badge_;
};

}  // namespace

PermissionRequestScaffold::PermissionRequestScaffold(PermissionRequestContent content, std::function<void()> onContinue,
                                                     QWidget* parent)
    : ThemedWidget(parent), content_(std::move(content)), onContinue_(std::move(onContinue)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(int(AppSpacing::xl), int(AppSpacing::xxl), int(AppSpacing::xl), int(AppSpacing::xl));
    layout->setSpacing(int(AppSpacing::lg));
    layout->addStretch(1);

    badge_ = new IconBadge(content_.icon, kPermissionCircle, kPermissionIconSize);
    halo_ = new PermissionHalo(badge_, column);
    layout->addWidget(halo_, 0, Qt::AlignHCenter);

    title_ = new QLabel(column);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    layout->addWidget(title_);
    description_ = new QLabel(column);
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    layout->addWidget(description_);

    benefitRows_ = new QVBoxLayout;
    benefitRows_->setSpacing(int(AppSpacing::lg));
    layout->addSpacing(int(AppSpacing::sm));
    layout->addLayout(benefitRows_);
    layout->addSpacing(int(AppSpacing::lg));

    button_ = new BusyButton(ButtonKind::filled, viewTexts(this).continueAction(), std::nullopt, column);
    button_->setAccent(OnboardingColors::accent);
    button_->setButtonHeight(kContinueHeight);
    connect(button_, &BusyButton::clicked, this, [this] {
        if (!loading_ && onContinue_) {
            onContinue_();
        }
    });
    layout->addWidget(button_);

    privacy_ = new QLabel(column);
    privacy_->setAlignment(Qt::AlignCenter);
    privacy_->setWordWrap(true);
    layout->addWidget(privacy_);
    layout->addStretch(1);

    page->addWidget(makeScrollColumn(column, kMaxContentWidth, this));
    setContent(content_);
}

void PermissionRequestScaffold::setContent(const PermissionRequestContent& content) {
    content_ = content;
    badge_->setIcon(content_.icon);
    title_->setText(content_.title);
    description_->setText(content_.description);
    privacy_->setText(content_.privacyNote);
    rebuildBenefits();
    restyleNow();
}

void PermissionRequestScaffold::rebuildBenefits() {
    while (QLayoutItem* item = benefitRows_->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            delete row;
        }
        delete item;
    }
    benefitLabels_.clear();
    benefitIcons_.clear();
    for (const PermissionBenefit& benefit : content_.benefits) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(AppSpacing::md));
        auto* icon = new IconBadge(benefit.icon, kBenefitIconBox, kBenefitIconSize, row);
        icon->setCornerRadius(AppRadius::md);
        auto* text = new QLabel(benefit.text, row);
        text->setWordWrap(true);
        line->addWidget(icon);
        line->addWidget(text, 1);
        benefitRows_->addWidget(row);
        benefitLabels_.append(text);
        benefitIcons_.append(icon);
    }
}

void PermissionRequestScaffold::setLoading(bool loading) {
    loading_ = loading;
    const AppLocalizations l10n = viewTexts(this);
    button_->setLabel(loading ? l10n.loading() : l10n.continueAction());
    button_->setBusy(loading);
}

QStringList PermissionRequestScaffold::benefitTexts() const {
    QStringList texts;
    for (const QLabel* label : benefitLabels_) {
        texts.append(label->text());
    }
    return texts;
}

void PermissionRequestScaffold::restyle(const AppThemeData& theme) {
    badge_->setColors(withOpacity(OnboardingColors::accent, 0.25), OnboardingColors::accent);
    styleText(title_, theme, TextRole::headlineSmall, kOnDark, FontWeight::w700);
    styleText(description_, theme, TextRole::bodyLarge, withOpacity(kOnDark, 0.7));
    for (QLabel* label : benefitLabels_) {
        styleText(label, theme, TextRole::bodyLarge, kOnDark);
    }
    for (IconBadge* icon : benefitIcons_) {
        icon->setColors(withOpacity(OnboardingColors::accent, 0.2), kOnDark);
    }
    styleText(privacy_, theme, TextRole::bodySmall, withOpacity(kOnDark, 0.38));
    update();
}

void PermissionRequestScaffold::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), OnboardingColors::permissionBackground);
}

}  // namespace calvora
