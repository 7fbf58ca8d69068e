#include "presentation/features/auth/widgets/user_type_card.h"

#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "presentation/common/icons/app_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kEmojiTile = 48;
constexpr int kEmojiSizeDetailed = 34;
constexpr int kEmojiSizeCompact = 32;
constexpr double kCheckSize = 22;
constexpr double kBenefitCheckSize = 14;
constexpr int kShownBenefits = 4;

QString moreFeaturesLine(qsizetype more) {
    return QStringLiteral("+%1 more features").arg(more);
}

}  // namespace

QString UserTypeCard::emojiOf(UserType type) {
    switch (type) {
        case UserType::fabricator:
            return QStringLiteral("🏭");
        case UserType::professional:
            return QStringLiteral("👷");
        case UserType::homeowner:
            return QStringLiteral("🏠");
    }
    return {};
}

QString UserTypeCard::englishLabelOf(UserType type) {
    switch (type) {
        case UserType::fabricator:
            return QStringLiteral("Fabricator");
        case UserType::professional:
            return QStringLiteral("Professional");
        case UserType::homeowner:
            return QStringLiteral("Homeowner");
    }
    return {};
}

QString UserTypeCard::englishDescriptionOf(UserType type) {
    switch (type) {
        case UserType::fabricator:
            return QStringLiteral("Manage your shop & sell remnants");
        case UserType::professional:
            return QStringLiteral("Find materials for your projects");
        case UserType::homeowner:
            return QStringLiteral("DIY projects & home renovations");
    }
    return {};
}

UserTypeCard::UserTypeCard(UserType type, Look look, QWidget* parent) : ThemedWidget(parent), type_(type), look_(look) {
    setObjectName(QStringLiteral("userType_") + enumName(type));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);

    auto* column = new QVBoxLayout(this);
    const int padding = int(AppSpacing::lg);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(AppSpacing::md));

    auto* row = new QHBoxLayout;
    row->setSpacing(int(AppSpacing::lg));
    emojiBox_ = new QWidget(this);
    auto* emojiLayout = new QVBoxLayout(emojiBox_);
    emojiLayout->setContentsMargins(0, 0, 0, 0);
    emoji_ = new QLabel(emojiOf(type), emojiBox_);
    emoji_->setObjectName(QStringLiteral("emoji"));
    emoji_->setAlignment(Qt::AlignCenter);
    emojiLayout->addWidget(emoji_);
    if (look_ == Look::detailed) {
        emojiBox_->setFixedSize(kEmojiTile, kEmojiTile);
    }
    row->addWidget(emojiBox_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(AppSpacing::xxs));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("label"));
    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("description"));
    description_->setWordWrap(true);
    texts->addWidget(label_);
    texts->addWidget(description_);
    row->addLayout(texts, 1);

    check_ = new IconView(AppIcon::checkCircle, kCheckSize, QColor(), this);
    check_->setObjectName(QStringLiteral("check"));
    check_->hide();
    row->addWidget(check_, 0, Qt::AlignVCenter);
    column->addLayout(row);

    if (look_ == Look::detailed) {
        setTexts(englishLabelOf(type), englishDescriptionOf(type));
        benefitsBox_ = new QWidget(this);
        benefitsColumn_ = new QVBoxLayout(benefitsBox_);
        benefitsColumn_->setContentsMargins(0, 0, 0, 0);
        benefitsColumn_->setSpacing(int(AppSpacing::sm));
        benefitsBox_->hide();
        column->addWidget(benefitsBox_);
    }
}

void UserTypeCard::setTexts(const QString& label, const QString& description) {
    label_->setText(label);
    description_->setText(description);
}

QString UserTypeCard::labelText() const {
    return label_->text();
}

QString UserTypeCard::descriptionText() const {
    return description_->text();
}

void UserTypeCard::setSelected(bool selected) {
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    if (look_ == Look::detailed) {
        rebuildBenefits();
    }
    restyleNow();
    update();
}

QStringList UserTypeCard::shownBenefits() const {
    QStringList lines;
    if (!benefitsBox_ || !selected_) {
        return lines;
    }
    for (QLabel* line : benefitLabels_) {
        lines.append(line->text());
    }
    return lines;
}

void UserTypeCard::rebuildBenefits() {
    if (!benefitsColumn_) {
        return;
    }
    while (QLayoutItem* item = benefitsColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* innerItem = inner->takeAt(0)) {
                if (QWidget* widget = innerItem->widget()) {
                    widget->deleteLater();
                }
                delete innerItem;
            }
        }
        delete item;
    }
    benefitLabels_.clear();
    benefitsBox_->setVisible(selected_);
    if (!selected_) {
        return;
    }
    const ThemeRef theme = this->theme();
    auto* divider = new QWidget(benefitsBox_);
    divider->setObjectName(QStringLiteral("benefitsDivider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.outlineVariant);
    divider->setPalette(palette);
    benefitsColumn_->addWidget(divider);

    const QStringList all = benefits(type_);
    for (qsizetype i = 0; i < std::min<qsizetype>(kShownBenefits, all.size()); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(int(AppSpacing::sm));
        line->addWidget(new IconView(AppIcon::checkCircle, kBenefitCheckSize, theme->colorScheme.primary, benefitsBox_),
                        0, Qt::AlignVCenter);
        auto* text = new QLabel(all.at(i), benefitsBox_);
        text->setWordWrap(true);
        styleText(text, *theme, TextRole::bodySmall, onSurfaceVariantOf(*theme));
        line->addWidget(text, 1);
        benefitsColumn_->addLayout(line);
        benefitLabels_.append(text);
    }
    if (all.size() > kShownBenefits) {
        auto* more = new QLabel(moreFeaturesLine(all.size() - kShownBenefits), benefitsBox_);
        more->setObjectName(QStringLiteral("moreFeatures"));
        styleText(more, *theme, TextRole::bodySmall, theme->colorScheme.primary, FontWeight::w500);
        benefitsColumn_->addWidget(more);
        benefitLabels_.append(more);
    }
}

void UserTypeCard::restyle(const AppThemeData& theme) {
    const ColorScheme& scheme = theme.colorScheme;
    QFont emojiFont = theme.font(TextRole::bodyLarge);
    emojiFont.setPixelSize(look_ == Look::detailed ? kEmojiSizeDetailed : kEmojiSizeCompact);
    emoji_->setFont(emojiFont);
    if (look_ == Look::detailed) {
        const QColor tile = selected_ ? scheme.primaryContainer : scheme.surfaceContainerHighest;
        emojiBox_->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                                     .arg(styleSheetColor(tile))
                                     .arg(int(AppRadius::md)));
    }
    styleText(label_, theme, look_ == Look::detailed ? TextRole::titleMedium : TextRole::titleSmall,
              selected_ && look_ == Look::detailed ? std::optional<QColor>(scheme.primary) : std::nullopt,
              FontWeight::w700);
    styleText(description_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
    check_->setColor(scheme.primary);
    check_->setVisible(selected_);
    fill_ = selected_ ? withOpacity(scheme.primaryContainer, 0.3) : QColor(Qt::transparent);
    border_ =
        selected_ ? scheme.primary : (look_ == Look::detailed ? withOpacity(scheme.outline, 0.3) : scheme.outline);
    borderWidth_ = selected_ ? 2 : 1;
    update();
}

void UserTypeCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = borderWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, AppRadius::md, AppRadius::md);
    painter.fillPath(path, fill_);
    painter.setPen(QPen(border_, borderWidth_));
    painter.drawPath(path);
}

void UserTypeCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    ThemedWidget::mouseReleaseEvent(event);
}

void UserTypeCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

}  // namespace calvora
