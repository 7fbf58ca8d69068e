#pragma once

// Small coloured labels of list, card and detail views.
//
//   // A variant badge
//   auto* paid = new StatusBadge(StatusBadgeSpec(tr("Paid"), BadgeVariant::success), this);
//   // Tonal colours from one colour, whatever the variant
//   auto* stage = new StatusBadge(StatusBadgeSpec(stage.name).withTint(stage.color).withUppercase());
//   // Presets
//   new StatusBadge(StatusBadge::pieceStatus(texts, piece.status, /*outlined*/ false));
//   new StatusBadge(StatusBadge::active());
//   new InactiveBadge(texts.inactive(), tr("Archived on …"));
//
// Text and icon colours pass through readableOn against the badge laid over the theme's
// surface (contrast 4.5), so light tints stay legible. The same painting serves table
// cells: paintStatusBadge / statusBadgeSize with a StatusBadgeSpec.

#include "core/theme/app_theme.h"

#include <QColor>
#include <QIcon>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPainter;

namespace calvora {

class AppLocalizations;

enum class BadgeVariant { primary, success, warning, error, info, neutral };
enum class BadgeSize { small, medium, large };

// "BadgeVariant.success", "BadgeSize.small".
QString toString(BadgeVariant variant);
QString toString(BadgeSize size);

struct BadgeColors {
    QColor background;
    QColor foreground;
    friend bool operator==(const BadgeColors&, const BadgeColors&) = default;
};

struct BadgeDimensions {
    double fontSize;
    double horizontalPadding;
    double verticalPadding;
    double iconSize;
    double gap;
};

BadgeDimensions badgeDimensions(BadgeSize size);
// The pair of a variant under a theme (fixed pairs in the light theme, tonal colours of
// the variant's colour in the dark one; neutral from the surface roles in the dark one).
BadgeColors variantBadgeColors(BadgeVariant variant, const AppThemeData& theme);
// Tonal colours of one colour: dark theme C at 0.2 on accentOn(C); light theme C at 0.12
// on C, C's HSL lightness held to at most 0.35.
BadgeColors tonalBadgeColors(const QColor& color, const AppThemeData& theme);

struct StatusBadgeSpec {
    StatusBadgeSpec() = default;
    StatusBadgeSpec(QString text, BadgeVariant badgeVariant = BadgeVariant::primary,
                    BadgeSize badgeSize = BadgeSize::medium)
        : label(std::move(text)), variant(badgeVariant), size(badgeSize) {}
    StatusBadgeSpec& withIcon(const QIcon& value) {
        icon = value;
        return *this;
    }
    StatusBadgeSpec& withUppercase(bool value = true) {
        uppercase = value;
        return *this;
    }
    StatusBadgeSpec& withBackground(const QColor& value) {
        backgroundColor = value;
        return *this;
    }
    StatusBadgeSpec& withTextColor(const QColor& value) {
        textColor = value;
        return *this;
    }
    StatusBadgeSpec& withBorder(const QColor& value) {
        borderColor = value;
        return *this;
    }
    StatusBadgeSpec& withTint(const QColor& value) {
        tint = value;
        return *this;
    }

    QString label;
    BadgeVariant variant = BadgeVariant::primary;
    BadgeSize size = BadgeSize::medium;
    QIcon icon;
    bool uppercase = false;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    std::optional<QColor> borderColor;
    std::optional<QColor> tint;
};

// The colours a badge is drawn in: background, text/icon colour after the readability
// step, and the border when one is set.
struct ResolvedBadgeColors {
    QColor background;
    QColor content;
    std::optional<QColor> border;
};
ResolvedBadgeColors resolveBadgeColors(const StatusBadgeSpec& spec, const AppThemeData& theme);

// The text shown (upper-cased when asked).
QString badgeText(const StatusBadgeSpec& spec);
QSizeF statusBadgeSize(const StatusBadgeSpec& spec, const AppThemeData& theme);
// Paints the badge at `topLeft`; `radius` is the corner radius already scaled.
void paintStatusBadge(QPainter& painter, const QPointF& topLeft, const StatusBadgeSpec& spec, const AppThemeData& theme,
                      double radius);

class StatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit StatusBadge(StatusBadgeSpec spec, QWidget* parent = nullptr);

    // The badge of an inventory piece status: "available" green, "reserved" amber, "sold"
    // grey with their texts, any other status its own text in 0xFF757575. Filled (readable
    // text on the colour) or outlined (the colour at alpha 10, text and border in it).
    static StatusBadgeSpec pieceStatus(const AppLocalizations& texts, const QString& status, bool outlined = false,
                                       bool uppercase = false);
    // The fixed "ACTIVE" badge: success, small, upper-cased.
    static StatusBadgeSpec active();

    void setSpec(StatusBadgeSpec spec);
    const StatusBadgeSpec& spec() const { return spec_; }
    ResolvedBadgeColors colors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    StatusBadgeSpec spec_;
};

// "Inactive" badge of clients and accounts: small, person-off icon, neutral, tinted with
// the muted text colour; a non-empty tooltip is shown on hover.
class InactiveBadge : public StatusBadge {
    Q_OBJECT
public:
    InactiveBadge(const QString& inactiveText, const QString& tooltip = {}, BadgeSize size = BadgeSize::small,
                  QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retint();
};

// An icon-and-text chip: the colour (muted text unless given) at 10 % with an edge at
// 30 %, corner radius 16 (scaled); padding 8 × 4 (compact 6 × 2); icon 14 (compact 11);
// the label on one line, cut with an ellipsis when space runs short.
class InfoChip : public QWidget {
    Q_OBJECT
public:
    InfoChip(const QString& label, const QIcon& icon = {}, std::optional<QColor> color = std::nullopt,
             bool compact = false, QWidget* parent = nullptr);

    QString label() const { return label_; }
    bool compact() const { return compact_; }
    // The chip's colour under the current theme.
    QColor effectiveColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
    QIcon icon_;
    std::optional<QColor> color_;
    bool compact_;
};

// The salesperson of a project, quote, order or invoice: a primary-coloured InfoChip with
// the badge icon under the tooltip "Salesperson".
class SalespersonChip : public InfoChip {
    Q_OBJECT
public:
    SalespersonChip(const QString& name, const QString& salespersonText, QWidget* parent = nullptr);
};

// A project's code on the primary colour (85 %) as selectable text; compact (10 px) or
// large (14 px).
class ProjectCodeBadge : public QWidget {
    Q_OBJECT
public:
    explicit ProjectCodeBadge(const QString& code, bool large = false, QWidget* parent = nullptr);

    QString code() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* text_ = nullptr;
    bool large_;
};

// The source of a project that came in online: a blue compact chip naming the source,
// or nothing (an empty box) for any other source.
class ProjectSourceBadge : public QWidget {
    Q_OBJECT
public:
    ProjectSourceBadge(const AppLocalizations& texts, const std::optional<QString>& source, bool compact = true,
                       QWidget* parent = nullptr);

    // True exactly for "quote_widget", "widget_chat", "portal_quote_request" and
    // "visualizer_widget".
    static bool isOnlineRequest(const std::optional<QString>& source);
    // The chip inside, or null when the badge is empty.
    InfoChip* chip() const { return chip_; }

private:
    InfoChip* chip_ = nullptr;
};

}  // namespace calvora
