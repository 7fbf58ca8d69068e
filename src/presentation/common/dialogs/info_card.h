#pragma once

// A coloured information card: the type's icon (20, accent colour), 16, and the message in
// the small body style, on the accent colour as a glass tint, padding 16.
//
//   new InfoCard(l10n.seamSplitHint());                       // info
//   new InfoCard(text, InfoCardType::warning);

#include "presentation/common/overlay/view_kit.h"

#include <QString>

class QLabel;

namespace calvora {

enum class InfoCardType { info, warning, success, error };

class InfoCard : public ThemedWidget {
    Q_OBJECT
public:
    explicit InfoCard(const QString& message, InfoCardType type = InfoCardType::info, QWidget* parent = nullptr);

    InfoCardType type() const { return type_; }
    QLabel* messageLabel() const { return message_; }
    IconView* iconView() const { return icon_; }
    QColor fill() const { return fill_; }

    // The accent (fill source) and icon colours of a type.
    static QColor accentOf(InfoCardType type, const AppThemeData& theme);
    static QColor iconColorOf(InfoCardType type, const AppThemeData& theme);

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    InfoCardType type_;
    IconView* icon_;
    QLabel* message_;
    QColor fill_;
    RoundedShape shape_;
};

}  // namespace calvora
