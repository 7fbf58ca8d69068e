#pragma once

// A wrapping row of choice chips that picks one value or none ("all").
//
//   auto* group = new FilterChipGroup({{"slab", l10n.slab()}, {"remnant", l10n.remnant(), AppIcon::...}},
//                                     selected, [this](std::optional<QString> v) { setStatus(v); },
//                                     l10n.all());
//
// With an all-values label the first chip is "all", selected while nothing is; choosing it
// selects nothing. Choosing the selected option again selects nothing when there is an
// "all" chip, and keeps the option otherwise. The group shows the selection it is given:
// the owner sets it again with setSelected after the action.

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QLayout>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

namespace calvora {

struct FilterOption {
    QString value;
    QString label;
    std::optional<AppIcon> icon{};
};

// A layout that places items left to right and wraps them onto new lines.
class FlowLayout : public QLayout {
public:
    FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int hSpacing_;
    int vSpacing_;
};

class FilterChipGroup : public ThemedWidget {
    Q_OBJECT
public:
    using SelectAction = std::function<void(const std::optional<QString>& value)>;

    FilterChipGroup(QList<FilterOption> options, std::optional<QString> selected, SelectAction onSelected,
                    std::optional<QString> allLabel = std::nullopt, QWidget* parent = nullptr);

    std::optional<QString> selected() const { return selected_; }
    void setSelected(const std::optional<QString>& value);

    // The chips in order ("all" first when present).
    const QList<QPushButton*>& chips() const { return chips_; }
    QPushButton* allChip() const { return all_; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    void choose(int optionIndex);
    void refreshChecks();

    QList<FilterOption> options_;
    std::optional<QString> selected_;
    SelectAction onSelected_;
    QPushButton* all_ = nullptr;
    QList<QPushButton*> chips_;
};

}  // namespace calvora
