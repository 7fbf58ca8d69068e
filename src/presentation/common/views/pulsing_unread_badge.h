#pragma once

// An unread count that pops whenever it goes up (the side navigation's messages and mail
// entries). Two forms:
//
//   // the capsule at the end of a navigation row
//   auto* unread = new PulsingUnreadBadge(PulsingUnreadBadge::Form::pill, count, this);
//   // a badge on the corner of an icon (a collapsed entry)
//   auto* onIcon = new PulsingUnreadBadge(PulsingUnreadBadge::Form::icon, count, this);
//   onIcon->setIcon(mailIcon);
//   ...
//   unread->setCount(newCount);   // pulses once when newCount is above the last count
//
// Without a colour the theme's error colour is used (white text on the capsule, the
// theme's badge text colour on the icon badge); with one, the capsule is the colour at
// 16 % with text in the colour, and the icon badge the colour with readable text.
// The widget keeps room around the badge for the pulse's growth to 135 %.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace calvora {

class PulsingUnreadBadge : public QWidget {
    Q_OBJECT
public:
    enum class Form { pill, icon };

    PulsingUnreadBadge(Form form, int count, QWidget* parent = nullptr);

    // The label of a count: the number below 100, "99+" from 100 on.
    static QString labelFor(int count);
    // The scale of the pulse at progress 0…1 (600 ms): to 1.35 by 0.4 (ease-out), to 0.95
    // by 0.7 (ease-in-out), back to 1.0 by 1.0 (ease-out).
    static double pulseScaleAt(double progress);
    static constexpr int kPulseMs = 600;

    void setCount(int count);
    int count() const { return count_; }
    int lastSeenCount() const { return lastSeen_; }
    void setColor(std::optional<QColor> color);
    void setIcon(const QIcon& icon, int iconSize = 24);

    // The scale drawn now (1.0 at rest) and how many pulses were started.
    double currentScale() const { return scale_; }
    bool isPulsing() const;
    int pulsesStarted() const { return pulses_; }
    // Nothing is drawn: the capsule form with a count below 1.
    bool drawsNothing() const { return form_ == Form::pill && count_ < 1; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF badgeSize() const;
    QFont labelFont() const;

    Form form_;
    int count_ = 0;
    int lastSeen_ = 0;
    std::optional<QColor> color_;
    QIcon icon_;
    int iconSize_ = 24;
    double scale_ = 1.0;
    int pulses_ = 0;
    QVariantAnimation* pulse_ = nullptr;
};

}  // namespace calvora
