#pragma once

// Round avatars of people and companies, the product logo, and network images.
//
//   auto* me = UserAvatar::medium(user.name, user.avatarUrl);         // radius 24
//   auto* owner = new UserAvatar(member.name, 32, member.avatarUrl);
//   owner->setBorder(Qt::white, 1.5);
//   auto* shop = CompanyAvatar::large(company.name, company.logoUrl); // radius 40
//   auto* logo = AppLogo::horizontalBrand(/*onDark*/ false);           // 36 high
//   auto* photo = new AppImage(piece.imageUrl, 120.0, 90.0);
//
// Without a picture (or while it loads, or when it fails) a person shows the initials on a
// colour chosen from the name: the same name always gets the same colours.

#include "core/theme/app_theme.h"
#include "presentation/common/views/network_image_link.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace calvora {

// "?" for an empty or blank name; one word gives its first character, more words the
// first characters of the first and the last word; upper-cased.
QString avatarInitials(const QString& name);
// A hash of the name's characters that is the same on every run and machine.
qint32 stableNameHash(const QString& name);
// The palette slot of a non-empty name: |hash| mod 10.
int avatarColorIndex(const QString& name);
struct AvatarColors {
    QColor background;
    QColor initials;
    friend bool operator==(const AvatarColors&, const AvatarColors&) = default;
};
// The colours of a name: its palette slot, or for an empty name the theme's primary
// container and the text on it.
AvatarColors avatarColorsFor(const QString& name, const ColorScheme& scheme);
// The initials' font size: 0.8 × radius for one character, 0.6 × radius for two.
double avatarInitialsSize(const QString& initials, double radius);

enum class ImageFit { cover, contain };

class UserAvatar : public QWidget {
    Q_OBJECT
public:
    UserAvatar(const QString& name, double radius, const std::optional<QString>& avatarUrl = std::nullopt,
               QWidget* parent = nullptr);

    static UserAvatar* xs(const QString& name, const std::optional<QString>& avatarUrl = std::nullopt,
                          QWidget* parent = nullptr);
    static UserAvatar* small(const QString& name, const std::optional<QString>& avatarUrl = std::nullopt,
                             QWidget* parent = nullptr);
    static UserAvatar* medium(const QString& name, const std::optional<QString>& avatarUrl = std::nullopt,
                              QWidget* parent = nullptr);
    static UserAvatar* large(const QString& name, const std::optional<QString>& avatarUrl = std::nullopt,
                             QWidget* parent = nullptr);
    static UserAvatar* xl(const QString& name, const std::optional<QString>& avatarUrl = std::nullopt,
                          QWidget* parent = nullptr);

    // Replaces the background chosen from the name (the initials keep their colour).
    void setBackgroundColor(std::optional<QColor> color);
    // A ring is drawn only with a colour and a width above 0.
    void setBorder(std::optional<QColor> color, double width);

    double radius() const { return radius_; }
    QString initials() const { return avatarInitials(name_); }
    AvatarColors colors() const;
    bool hasRing() const { return borderColor_.has_value() && borderWidth_ > 0; }
    // True while the picture is shown in place of the initials.
    bool showsPicture() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    double radius_;
    std::optional<QString> url_;
    NetworkImageLink images_;
    std::optional<QColor> background_;
    std::optional<QColor> borderColor_;
    double borderWidth_ = 0;
};

class CompanyAvatar : public QWidget {
    Q_OBJECT
public:
    CompanyAvatar(const QString& name, double radius, const std::optional<QString>& logoUrl = std::nullopt,
                  QWidget* parent = nullptr);
    static CompanyAvatar* large(const QString& name, const std::optional<QString>& logoUrl = std::nullopt,
                                QWidget* parent = nullptr);

    void setColors(std::optional<QColor> background, std::optional<QColor> foreground);
    // The first character upper-cased, "?" for an empty name.
    QString initial() const;
    double radius() const { return radius_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    double radius_;
    std::optional<QString> url_;
    NetworkImageLink images_;
    std::optional<QColor> background_;
    std::optional<QColor> foreground_;
};

enum class AppLogoVariant { standard, white, horizontal, whiteHorizontal };
QString toString(AppLogoVariant variant);

// The product logo: vector asset first, the raster one while that fails, else an empty box
// of the size. Assets are looked up under the asset root of the logo's container
// (programAssetRootProvider).
class AppLogo : public QWidget {
    Q_OBJECT
public:
    AppLogo(double height, AppLogoVariant variant = AppLogoVariant::standard, QWidget* parent = nullptr);
    static AppLogo* horizontalBrand(bool onDark, QWidget* parent = nullptr);

    // In the dark theme the coloured variants become their white counterparts.
    static AppLogoVariant effectiveVariant(AppLogoVariant variant, Brightness brightness);
    // Width for a height: 3.098927047516467 × height for the wide variants.
    static double widthFor(AppLogoVariant variant, double height);
    static QString vectorAsset(AppLogoVariant variant);
    static QString rasterAsset(AppLogoVariant variant);
    // Where asset paths are resolved: the container's asset root, by default the program's
    // directory.
    QString assetRoot() const;

    AppLogoVariant variant() const { return variant_; }
    AppLogoVariant shownVariant() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double height_;
    AppLogoVariant variant_;
};

// A network picture of a given size and fit: the placeholder view while it loads (empty
// without one), the error view when it fails.
class TovNetworkImage : public QWidget {
    Q_OBJECT
public:
    TovNetworkImage(const QString& imageUrl, std::optional<double> width, std::optional<double> height,
                    ImageFit fit = ImageFit::cover, QWidget* parent = nullptr);

    void setPlaceholder(QWidget* placeholder);
    void setErrorView(QWidget* errorView);
    // Corners the picture is clipped to (already scaled).
    void setClipRadius(double radius);

    enum class Phase { loading, loaded, failed };
    Phase phase() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    QString url_;
    NetworkImageLink images_;
    std::optional<double> width_;
    std::optional<double> height_;
    ImageFit fit_;
    QPointer<QWidget> placeholder_;
    QPointer<QWidget> errorView_;
    double clipRadius_ = 0;
};

// A rounded picture (radius 12, scaled, unless set) with a placeholder box (the icon
// centred on the surface-container-highest colour) for no address and for failures, and
// a shimmer box (or the shared loader, 20, with useLoader) while loading.
class AppImage : public QWidget {
    Q_OBJECT
public:
    AppImage(const std::optional<QString>& imageUrl, std::optional<double> width = std::nullopt,
             std::optional<double> height = std::nullopt, QWidget* parent = nullptr);

    void setFit(ImageFit fit);
    void setBorderRadius(std::optional<double> radius);
    void setPlaceholderIcon(const QIcon& icon);
    void setUseLoader(bool useLoader);

    // The placeholder icon's size: 0.4 × the smaller side when both are set, 0.4 × the one
    // set, 32 without either.
    static double placeholderIconSize(std::optional<double> width, std::optional<double> height);

    enum class Face { placeholder, loading, picture };
    Face face() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    std::optional<QString> url_;
    std::optional<double> width_;
    std::optional<double> height_;
    ImageFit fit_ = ImageFit::cover;
    std::optional<double> radius_;
    QIcon placeholderIcon_;
    bool useLoader_ = false;
    QPointer<QWidget> inner_;
};

}  // namespace calvora
