#include "presentation/common/controls/social_sign_in_button.h"

#include "core/theme/theme_application.h"
#include "presentation/common/views/program_asset_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QPainter>

namespace calvora {

namespace {

QString googleLogoPath(const QWidget* context) {
    const QString given = programAssetRootOf(context);
    const QString root =
        given.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")) : given;
    return QDir(root).filePath(QString::fromLatin1(SocialSignInButton::kGoogleLogoAsset));
}

// The Google logo from its file, 18 square.
class SvgLogo : public QWidget {
public:
    SvgLogo(const QString& path, QWidget* parent) : QWidget(parent), renderer_(path, this) { setFixedSize(18, 18); }
    bool valid() const { return renderer_.isValid(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer_.render(&painter, QRectF(0, 0, 18, 18));
    }

private:
    QSvgRenderer renderer_;
};

}  // namespace

SocialSignInButton::SocialSignInButton(SocialProvider provider, const QString& label, std::function<void()> onPressed,
                                       bool loading, QWidget* parent)
    : ThemedWidget(parent), provider_(provider), loading_(loading), onPressed_(std::move(onPressed)) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(this);
    button_->setFixedHeight(48);
    button_->setMaximumWidth(kMaxWidth);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button_->setCursor(Qt::PointingHandCursor);
    // As wide as it may up to the limit, centred.
    outer->addStretch(1);
    outer->addWidget(button_, 1000);
    outer->addStretch(1);

    auto* row = new QHBoxLayout(button_);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    row->addStretch(1);
    logoBox_ = new QWidget(button_);
    logoBox_->setFixedSize(20, 20);
    logoBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* logoLayout = new QHBoxLayout(logoBox_);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    if (provider_ == SocialProvider::google) {
        const QString path = googleLogoPath(parent);
        if (QFileInfo::exists(path)) {
            auto* svg = new SvgLogo(path, logoBox_);
            if (svg->valid()) {
                logo_ = svg;
                logoImage_ = true;
            } else {
                delete svg;
            }
        }
        if (!logo_) {
            auto* g = new QLabel(QStringLiteral("G"), logoBox_);
            g->setAlignment(Qt::AlignCenter);
            logo_ = g;
        }
    } else {
        logo_ = new IconView(AppIcon::apple, 20, QColor(), logoBox_);
    }
    logoLayout->addWidget(logo_, 0, Qt::AlignCenter);
    row->addWidget(logoBox_);
    row->addSpacing(12);
    text_ = new QLabel(label, button_);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text_);
    row->addStretch(1);

    button_->setEnabled(!loading_);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (!loading_ && onPressed_)
            onPressed_();
    });
}

void SocialSignInButton::setLoading(bool loading) {
    loading_ = loading;
    button_->setEnabled(!loading);
}

void SocialSignInButton::restyle(const AppThemeData& theme) {
    const bool dark = theme.isDark();
    const QColor background = QColor::fromRgba(dark ? 0xFF212121 : 0xFFFFFFFF);
    const QColor border = QColor::fromRgba(dark ? 0xFF616161 : 0xFF747775);
    const QColor ink = QColor::fromRgba(dark ? 0xFFFFFFFF : 0xFF1F1F1F);
    button_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; border-radius: %3px; "
                       "padding: 0px; min-height: 46px; max-height: 46px; }"
                       "QPushButton:hover { background-color: %4; }"
                       "QPushButton:disabled { background-color: %1; }")
            .arg(styleSheetColor(background), styleSheetColor(border))
            .arg(int(theme.outlinedButton.shape.radius.topLeft.x))
            .arg(styleSheetColor(blendOverlay(background, ink, 0.08))));
    // The style sheet may carry size limits of the theme's buttons; the height is fixed.
    button_->setFixedHeight(48);
    button_->setMinimumWidth(0);
    button_->setMaximumWidth(kMaxWidth);
    TextStyle label{.fontSize = 14, .fontWeight = FontWeight::w500, .letterSpacing = 0.25, .color = ink};
    text_->setFont(theme.font(label));
    const QColor textInk = loading_ ? withOpacity(ink, 0.38) : ink;
    text_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(styleSheetColor(textInk)));
    if (auto* g = qobject_cast<QLabel*>(logo_)) {
        QFont font = theme.font(
            TextStyle{.fontSize = 16, .fontWeight = FontWeight::w700, .letterSpacing = 0, .color = std::nullopt});
        g->setFont(font);
        g->setStyleSheet(QStringLiteral("QLabel { color: #4285F4; background: transparent; }"));
    } else if (auto* icon = dynamic_cast<IconView*>(logo_)) {
        icon->setColor(dark ? QColor::fromRgba(0xFFFFFFFF) : QColor::fromRgba(0xFF000000));
    }
}

GoogleSignInButton::GoogleSignInButton(std::function<void()> onPressed, bool loading, const QString& label,
                                       QWidget* parent)
    : SocialSignInButton(SocialProvider::google, label, std::move(onPressed), loading, parent) {
}

}  // namespace calvora
