#pragma once

// A card for one user type: fabricator, professional or homeowner.
//
// Two looks. `compact` (the registration form): a large emoji, the label and the
// description, a check-circle at the end when selected. `detailed` (the user type
// screen): the emoji on a rounded square 48 across, the label in bold and the description,
// and when selected a check-circle, a divider and the first four benefit lines of the type
// with "+n more features" when it has more. Selected cards have a border of 2 in the
// primary colour on a light tint of the primary container; the others a faint outline.
// Clicking a card emits clicked().

#include "core/constants/app_enums.h"
#include "presentation/common/overlay/view_kit.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QVBoxLayout;

namespace calvora {

class IconView;

class UserTypeCard : public ThemedWidget {
    Q_OBJECT
public:
    enum class Look { compact, detailed };

    UserTypeCard(UserType type, Look look, QWidget* parent = nullptr);

    UserType type() const { return type_; }
    void setTexts(const QString& label, const QString& description);
    QString labelText() const;
    QString descriptionText() const;
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // The benefit lines shown (detailed and selected only), the "+n more" line included.
    QStringList shownBenefits() const;

    // The emoji of a type: "🏭", "👷", "🏠".
    static QString emojiOf(UserType type);
    // The fixed English label and description of the user type screen.
    static QString englishLabelOf(UserType type);
    static QString englishDescriptionOf(UserType type);

signals:
    void clicked();

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildBenefits();

    UserType type_;
    Look look_;
    bool selected_ = false;
    QWidget* emojiBox_;
    QLabel* emoji_;
    QLabel* label_;
    QLabel* description_;
    IconView* check_;
    QWidget* benefitsBox_ = nullptr;
    QVBoxLayout* benefitsColumn_ = nullptr;
    QList<QLabel*> benefitLabels_;
    QColor fill_;
    QColor border_;
    double borderWidth_ = 1;
};

}  // namespace calvora
