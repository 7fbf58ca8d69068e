#include "presentation/common/views/avatars.h"

#include "presentation/common/views/program_asset_root.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/network_image_cache.h"
#include "presentation/common/views/shimmer_loading.h"
#include "presentation/common/views/view_kit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <QtMath>

namespace calvora {

namespace {

QColor avatarArgb(QRgb v) {
    return QColor::fromRgba(v);
}

const AvatarColors kAvatarPalette[10] = {
    {avatarArgb(0xFFBBDEFB), avatarArgb(0xFF1976D2)}, {avatarArgb(0xFFC8E6C9), avatarArgb(0xFF388E3C)},
    {avatarArgb(0xFFFFE0B2), avatarArgb(0xFFF57C00)}, {avatarArgb(0xFFE1BEE7), avatarArgb(0xFF7B1FA2)},
    {avatarArgb(0xFFB2DFDB), avatarArgb(0xFF00796B)}, {avatarArgb(0xFFF8BBD0), avatarArgb(0xFFC2185B)},
    {avatarArgb(0xFFC5CAE9), avatarArgb(0xFF303F9F)}, {avatarArgb(0xFFB2EBF2), avatarArgb(0xFF0097A7)},
    {avatarArgb(0xFFFFECB3), avatarArgb(0xFFFFA000)}, {avatarArgb(0xFFD1C4E9), avatarArgb(0xFF512DA8)},
};

// Draws a picture into `box` scaled to cover it (cropped) or to fit inside it.
void drawFitted(QPainter& painter, const QImage& image, const QRectF& box, ImageFit fit) {
    if (image.isNull() || box.isEmpty())
        return;
    const QSizeF source = image.size();
    const double sx = box.width() / source.width();
    const double sy = box.height() / source.height();
    const double scale = fit == ImageFit::cover ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = source * scale;
    const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(target, image);
    painter.restore();
}

// The placeholder of an image: a rounded box on the highest surface with an icon.
class ImagePlaceholderBox : public QWidget {
public:
    ImagePlaceholderBox(QIcon icon, double iconSize, std::function<double()> radius, QWidget* parent = nullptr)
        : QWidget(parent), icon_(std::move(icon)), iconSize_(iconSize), radius_(std::move(radius)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const double r = radius_();
        shape.addRoundedRect(QRectF(rect()), r, r);
        painter.fillPath(shape, SchemeRoles::highestSurface(theme->colorScheme));
        const QRectF iconBox(width() / 2.0 - iconSize_ / 2, height() / 2.0 - iconSize_ / 2, iconSize_, iconSize_);
        paintTintedIcon(painter, icon_, iconBox, SchemeRoles::mutedText(theme->colorScheme));
    }

private:
    QIcon icon_;
    double iconSize_;
    std::function<double()> radius_;
};

// A rounded box in one colour (the shimmer's stand-in for the picture).
class RoundedFill : public QWidget {
public:
    RoundedFill(std::function<double()> radius, QWidget* parent = nullptr)
        : QWidget(parent), radius_(std::move(radius)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const double r = radius_();
        shape.addRoundedRect(QRectF(rect()), r, r);
        painter.fillPath(shape, themeOf(this)->colorScheme.surface);
    }

private:
    std::function<double()> radius_;
};

}  // namespace

// --- Rules --------------------------------------------------------------------------------

QString avatarInitials(const QString& name) {
    const QStringList words = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.last().left(1);
    return initials.toUpper();
}

qint32 stableNameHash(const QString& name) {
    // The 31-multiplier string hash over UTF-16 units, wrapping at 32 bits.
    quint32 h = 0;
    for (const QChar ch : name)
        h = 31u * h + ch.unicode();
    return static_cast<qint32>(h);
}

int avatarColorIndex(const QString& name) {
    return int(std::llabs(static_cast<long long>(stableNameHash(name))) % 10);
}

AvatarColors avatarColorsFor(const QString& name, const ColorScheme& scheme) {
    if (name.isEmpty())
        return {SchemeRoles::primaryContainer(scheme), SchemeRoles::onPrimaryContainer(scheme)};
    return kAvatarPalette[avatarColorIndex(name)];
}

double avatarInitialsSize(const QString& initials, double radius) {
    return radius * (initials.size() > 1 ? 0.6 : 0.8);
}

// --- UserAvatar ---------------------------------------------------------------------------

UserAvatar::UserAvatar(const QString& name, double radius, const std::optional<QString>& avatarUrl, QWidget* parent)
    : QWidget(parent), name_(name), radius_(radius), url_(avatarUrl), images_(this, [this](const QString&) {
          update();
      }) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

UserAvatar* UserAvatar::xs(const QString& name, const std::optional<QString>& url, QWidget* parent) {
    return new UserAvatar(name, 14, url, parent);
}
UserAvatar* UserAvatar::small(const QString& name, const std::optional<QString>& url, QWidget* parent) {
    return new UserAvatar(name, 18, url, parent);
}
UserAvatar* UserAvatar::medium(const QString& name, const std::optional<QString>& url, QWidget* parent) {
    return new UserAvatar(name, 24, url, parent);
}
UserAvatar* UserAvatar::large(const QString& name, const std::optional<QString>& url, QWidget* parent) {
    return new UserAvatar(name, 40, url, parent);
}
UserAvatar* UserAvatar::xl(const QString& name, const std::optional<QString>& url, QWidget* parent) {
    return new UserAvatar(name, 56, url, parent);
}

void UserAvatar::setBackgroundColor(std::optional<QColor> color) {
    background_ = std::move(color);
    update();
}

void UserAvatar::setBorder(std::optional<QColor> color, double width) {
    borderColor_ = std::move(color);
    borderWidth_ = width;
    updateGeometry();
    update();
}

AvatarColors UserAvatar::colors() const {
    AvatarColors c = avatarColorsFor(name_, themeOf(this)->colorScheme);
    if (background_)
        c.background = *background_;
    return c;
}

bool UserAvatar::showsPicture() const {
    return url_ && !url_->isEmpty() && images_.state(*url_) == NetworkImageState::loaded;
}

QSize UserAvatar::sizeHint() const {
    const double side = 2 * radius_ + (hasRing() ? 2 * borderWidth_ : 0);
    return QSize(qCeil(side), qCeil(side));
}

void UserAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ring = hasRing() ? borderWidth_ : 0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    if (ring > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*borderColor_);
        painter.drawEllipse(centre, radius_ + ring, radius_ + ring);
    }
    const QRectF face(centre.x() - radius_, centre.y() - radius_, 2 * radius_, 2 * radius_);
    QPainterPath circle;
    circle.addEllipse(face);
    std::optional<QImage> picture;
    if (url_ && !url_->isEmpty())
        picture = images_.image(*url_);
    if (picture) {
        painter.setClipPath(circle);
        drawFitted(painter, *picture, face, ImageFit::cover);
        return;
    }
    const AvatarColors c = colors();
    painter.fillPath(circle, c.background);
    const QString text = initials();
    QFont font = themeOf(this)->font(TextRole::bodyMedium);
    font.setPixelSize(std::max(1, qRound(avatarInitialsSize(text, radius_))));
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    painter.setFont(font);
    painter.setPen(c.initials);
    painter.drawText(face, Qt::AlignCenter, text);
}

// --- CompanyAvatar ------------------------------------------------------------------------

CompanyAvatar::CompanyAvatar(const QString& name, double radius, const std::optional<QString>& logoUrl, QWidget* parent)
    : QWidget(parent), name_(name), radius_(radius), url_(logoUrl), images_(this, [this](const QString&) {
          update();
      }) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CompanyAvatar* CompanyAvatar::large(const QString& name, const std::optional<QString>& logoUrl, QWidget* parent) {
    return new CompanyAvatar(name, 40, logoUrl, parent);
}

void CompanyAvatar::setColors(std::optional<QColor> background, std::optional<QColor> foreground) {
    background_ = std::move(background);
    foreground_ = std::move(foreground);
    update();
}

QString CompanyAvatar::initial() const {
    return name_.isEmpty() ? QStringLiteral("?") : name_.left(1).toUpper();
}

QSize CompanyAvatar::sizeHint() const {
    return QSize(qCeil(2 * radius_), qCeil(2 * radius_));
}

void CompanyAvatar::paintEvent(QPaintEvent*) {
    const auto theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(width() / 2.0 - radius_, height() / 2.0 - radius_, 2 * radius_, 2 * radius_);
    QPainterPath circle;
    circle.addEllipse(face);
    painter.fillPath(circle, background_.value_or(SchemeRoles::primaryContainer(theme->colorScheme)));
    if (url_ && !url_->isEmpty()) {
        if (const std::optional<QImage> logo = images_.image(*url_)) {
            painter.setClipPath(circle);
            drawFitted(painter, *logo, face, ImageFit::cover);
            return;
        }
    }
    QFont font = theme->font(TextRole::bodyMedium);
    font.setPixelSize(std::max(1, qRound(0.7 * radius_)));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(foreground_.value_or(SchemeRoles::onPrimaryContainer(theme->colorScheme)));
    painter.drawText(face, Qt::AlignCenter, initial());
}

// --- AppLogo ------------------------------------------------------------------------------

QString toString(AppLogoVariant variant) {
    static const char* names[] = {"standard", "white", "horizontal", "whiteHorizontal"};
    return QStringLiteral("AppLogoVariant.") + QLatin1String(names[int(variant)]);
}

AppLogo::AppLogo(double height, AppLogoVariant variant, QWidget* parent)
    : QWidget(parent), height_(height), variant_(variant) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

AppLogo* AppLogo::horizontalBrand(bool onDark, QWidget* parent) {
    return new AppLogo(36, onDark ? AppLogoVariant::whiteHorizontal : AppLogoVariant::horizontal, parent);
}

AppLogoVariant AppLogo::effectiveVariant(AppLogoVariant variant, Brightness brightness) {
    if (brightness == Brightness::light)
        return variant;
    if (variant == AppLogoVariant::standard)
        return AppLogoVariant::white;
    if (variant == AppLogoVariant::horizontal)
        return AppLogoVariant::whiteHorizontal;
    return variant;
}

double AppLogo::widthFor(AppLogoVariant variant, double height) {
    const bool wide = variant == AppLogoVariant::horizontal || variant == AppLogoVariant::whiteHorizontal;
    return wide ? 3.098927047516467 * height : height;
}

QString AppLogo::vectorAsset(AppLogoVariant variant) {
    switch (variant) {
        case AppLogoVariant::standard:
            return QStringLiteral("assets/images/logo/logo.svg");
        case AppLogoVariant::white:
            return QStringLiteral("assets/images/logo/logo-branca.svg");
        case AppLogoVariant::horizontal:
            return QStringLiteral("assets/images/logo/logo-horizontal.svg");
        case AppLogoVariant::whiteHorizontal:
            return QStringLiteral("assets/images/logo/logo-branca-horizontal.svg");
    }
    return {};
}

QString AppLogo::rasterAsset(AppLogoVariant variant) {
    QString path = vectorAsset(variant);
    path.chop(3);
    return path + QStringLiteral("png");
}

QString AppLogo::assetRoot() const {
    const QString root = programAssetRootOf(this);
    return root.isEmpty() ? QCoreApplication::applicationDirPath() : root;
}

AppLogoVariant AppLogo::shownVariant() const {
    return effectiveVariant(variant_, themeOf(this)->brightness);
}

QSize AppLogo::sizeHint() const {
    return QSize(qRound(widthFor(shownVariant(), height_)), qRound(height_));
}

void AppLogo::paintEvent(QPaintEvent*) {
    const AppLogoVariant shown = shownVariant();
    const QRectF box(0, 0, widthFor(shown, height_), height_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QDir root(assetRoot());
    // Without the logo files the box stays empty; asking the renderer anyway would log a
    // warning at every repaint.
    const QString vectorPath = root.filePath(vectorAsset(shown));
    if (QFileInfo::exists(vectorPath)) {
        QSvgRenderer vector(vectorPath);
        if (vector.isValid()) {
            vector.setAspectRatioMode(Qt::KeepAspectRatio);
            vector.render(&painter, box);
            return;
        }
    }
    const QImage raster(root.filePath(rasterAsset(shown)));
    if (!raster.isNull())
        drawFitted(painter, raster, box, ImageFit::contain);
}

// --- TovNetworkImage ----------------------------------------------------------------------

TovNetworkImage::TovNetworkImage(const QString& imageUrl, std::optional<double> width, std::optional<double> height,
                                 ImageFit fit, QWidget* parent)
    : QWidget(parent),
      url_(imageUrl),
      images_(this,
              [this](const QString& url) {
                  if (url == url_)
                      refresh();
              }),
      width_(width),
      height_(height),
      fit_(fit) {
    if (width_)
        setFixedWidth(qRound(*width_));
    if (height_)
        setFixedHeight(qRound(*height_));
    refresh();
}

void TovNetworkImage::setPlaceholder(QWidget* placeholder) {
    if (placeholder_)
        placeholder_->deleteLater();
    placeholder_ = placeholder;
    if (placeholder_)
        placeholder_->setParent(this);
    refresh();
}

void TovNetworkImage::setErrorView(QWidget* errorView) {
    if (errorView_)
        errorView_->deleteLater();
    errorView_ = errorView;
    if (errorView_)
        errorView_->setParent(this);
    refresh();
}

void TovNetworkImage::setClipRadius(double radius) {
    clipRadius_ = radius;
    update();
}

TovNetworkImage::Phase TovNetworkImage::phase() const {
    // Asking starts the download: the view may have been placed under its container since
    // it was built.
    images_.image(url_);
    switch (images_.state(url_)) {
        case NetworkImageState::loaded:
            return Phase::loaded;
        case NetworkImageState::failed:
            return Phase::failed;
        default:
            return Phase::loading;
    }
}

QSize TovNetworkImage::sizeHint() const {
    return QSize(qRound(width_.value_or(48)), qRound(height_.value_or(48)));
}

void TovNetworkImage::refresh() {
    images_.image(url_);  // starts the download once the view is under its container
    const Phase now = phase();
    if (placeholder_) {
        placeholder_->setGeometry(rect());
        placeholder_->setVisible(now == Phase::loading);
    }
    if (errorView_) {
        errorView_->setGeometry(rect());
        errorView_->setVisible(now == Phase::failed);
    }
    update();
}

void TovNetworkImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void TovNetworkImage::paintEvent(QPaintEvent*) {
    const std::optional<QImage> picture = images_.image(url_);
    if (!picture)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (clipRadius_ > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), clipRadius_, clipRadius_);
        painter.setClipPath(shape);
    }
    drawFitted(painter, *picture, QRectF(rect()), fit_);
}

// --- AppImage -----------------------------------------------------------------------------

AppImage::AppImage(const std::optional<QString>& imageUrl, std::optional<double> width, std::optional<double> height,
                   QWidget* parent)
    : QWidget(parent),
      url_(imageUrl),
      width_(width),
      height_(height),
      placeholderIcon_(displayIcon(DisplayIcon::imageOutline)) {
    if (width_)
        setFixedWidth(qRound(*width_));
    if (height_)
        setFixedHeight(qRound(*height_));
    auto* layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

double AppImage::placeholderIconSize(std::optional<double> width, std::optional<double> height) {
    if (width && height)
        return 0.4 * std::min(*width, *height);
    if (width)
        return 0.4 * *width;
    if (height)
        return 0.4 * *height;
    return 32;
}

void AppImage::setFit(ImageFit fit) {
    fit_ = fit;
    rebuild();
}

void AppImage::setBorderRadius(std::optional<double> radius) {
    radius_ = radius;
    rebuild();
}

void AppImage::setPlaceholderIcon(const QIcon& icon) {
    placeholderIcon_ = icon;
    rebuild();
}

void AppImage::setUseLoader(bool useLoader) {
    useLoader_ = useLoader;
    rebuild();
}

AppImage::Face AppImage::face() const {
    const auto* image = qobject_cast<const TovNetworkImage*>(inner_.data());
    if (!url_ || url_->isEmpty() || !image)
        return Face::placeholder;
    switch (image->phase()) {
        case TovNetworkImage::Phase::loaded:
            return Face::picture;
        case TovNetworkImage::Phase::failed:
            return Face::placeholder;
        case TovNetworkImage::Phase::loading:
            return Face::loading;
    }
    return Face::loading;
}

QSize AppImage::sizeHint() const {
    return QSize(qRound(width_.value_or(48)), qRound(height_.value_or(48)));
}

void AppImage::rebuild() {
    if (inner_)
        inner_->deleteLater();
    QPointer<AppImage> self(this);
    auto radius = [self]() -> double {
        if (!self)
            return 0;
        return self->radius_ ? *self->radius_ : scaledRadius(self.data(), 12.0);
    };
    const double iconSize = placeholderIconSize(width_, height_);
    if (!url_ || url_->isEmpty()) {
        inner_ = new ImagePlaceholderBox(placeholderIcon_, iconSize, radius);
    } else {
        auto* image = new TovNetworkImage(*url_, width_, height_, fit_);
        image->setClipRadius(radius());
        image->setErrorView(new ImagePlaceholderBox(placeholderIcon_, iconSize, radius));
        if (useLoader_) {
            auto* box = new ImagePlaceholderBox(QIcon(), 0, radius);
            auto* centre = new QHBoxLayout(box);
            centre->addWidget(new AppLoader(20), 0, Qt::AlignCenter);
            image->setPlaceholder(box);
        } else {
            auto* shimmer = new ShimmerLoading(new RoundedFill(radius));
            shimmer->setColors(SchemeRoles::highestSurface(themeOf(this)->colorScheme),
                               themeOf(this)->colorScheme.surface);
            image->setPlaceholder(shimmer);
        }
        inner_ = image;
    }
    auto* stack = static_cast<QStackedLayout*>(layout());
    stack->addWidget(inner_);
    stack->setCurrentWidget(inner_);
}

void AppImage::paintEvent(QPaintEvent*) {
}

}  // namespace calvora
