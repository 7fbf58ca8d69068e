#pragma once

// The program's loaders.
//
//   new AppLoader(40);                          // a small loader, 40 square
//   new AppLoader(60, tr("Loading…"));          // with a message under it
//   new FullScreenLoader;                       // a whole page waiting for its content
//
// The animation is drawn by the program (a turning arc in the primary colour over a faint
// track); it runs only while the loader is visible.

#include "presentation/common/overlay/view_kit.h"

#include <QString>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace calvora {

// The loader animation, `size` square.
class LottieLoader : public ThemedWidget {
    Q_OBJECT
public:
    explicit LottieLoader(double size = 40, QWidget* parent = nullptr);

    double loaderSize() const { return size_; }
    bool isAnimating() const;
    // The animation's position, 0…1 over one turn.
    double phase() const { return phase_; }

    QSize sizeHint() const override;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double size_;
    double phase_ = 0;
    QColor arc_;
    QColor track_;
    QVariantAnimation* animation_;
};

// A loader `size` square, with an optional message under it (16 below, medium body text
// in the muted colour, centred). Without a message it is exactly `size` square.
class AppLoader : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppLoader(double size = 40, std::optional<QString> message = std::nullopt, QWidget* parent = nullptr);

    LottieLoader* loader() const { return loader_; }
    // Null without a message.
    QLabel* messageLabel() const { return message_; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    LottieLoader* loader_;
    QLabel* message_ = nullptr;
};

// A page-filling loader: the page colour of the theme's brightness with a 60 loader in
// the middle.
class FullScreenLoader : public ThemedWidget {
    Q_OBJECT
public:
    explicit FullScreenLoader(QWidget* parent = nullptr);

    // The fill of the page in a light or dark theme.
    static QColor pageColor(bool dark);
    AppLoader* loader() const { return loader_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AppLoader* loader_;
    QColor fill_;
};

}  // namespace calvora
