#pragma once

#include <QString>
#include <QStringView>

namespace calvora {

// The unit system a user or company measures in. Stored sizes stay in inches and
// square feet; metric shows centimetres and square metres.
class MeasurementUnit {
public:
    enum Value { metric, imperial };

    constexpr MeasurementUnit(Value value = metric) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // The unit whose code equals the text ("metric", "imperial"); metric for any
    // other text.
    static MeasurementUnit fromCode(QStringView code);
    QString code() const;

private:
    Value value_;
};

}  // namespace calvora
