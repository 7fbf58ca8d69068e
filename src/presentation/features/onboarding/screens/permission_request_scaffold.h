#pragma once

// The full-screen page on which the program asks for one permission of the operating
// system: a dark page with the permission's icon in a ringed circle, a title and
// description, the benefits one row each, a single Continue button (no way to skip) and a
// privacy note. It holds no state: the screen that uses it says whether its request runs.
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace calvora {

class BusyButton;
class IconBadge;

struct PermissionBenefit {
    AppIcon icon;
    QString text;
};

struct PermissionRequestContent {
    AppIcon icon;
    QString title;
    QString description;
    QList<PermissionBenefit> benefits;
    QString privacyNote;
};

class PermissionRequestScaffold : public ThemedWidget {
    Q_OBJECT
public:
    // The page's width is held to this, centred.
    static constexpr int kMaxContentWidth = 480;

    PermissionRequestScaffold(PermissionRequestContent content, std::function<void()> onContinue,
                              QWidget* parent = nullptr);

    // Texts of the page (the notification page changes them with the session).
    void setContent(const PermissionRequestContent& content);
    // While loading the button shows a loader and "Loading..." and does not react.
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }

    BusyButton* continueButton() const { return button_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* descriptionLabel() const { return description_; }
    // The benefit texts in order.
    QStringList benefitTexts() const;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildBenefits();

    PermissionRequestContent content_;
    std::function<void()> onContinue_;
    bool loading_ = false;
    IconBadge* badge_ = nullptr;
    QWidget* halo_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    QVBoxLayout* benefitRows_ = nullptr;
    QList<QLabel*> benefitLabels_;
    QList<IconBadge*> benefitIcons_;
    BusyButton* button_ = nullptr;
    QLabel* privacy_ = nullptr;
};

}  // namespace calvora
