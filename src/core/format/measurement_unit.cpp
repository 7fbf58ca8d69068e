#include "core/format/measurement_unit.h"

namespace calvora {

MeasurementUnit MeasurementUnit::fromCode(QStringView code) {
    return code == u"imperial" ? imperial : metric;
}

QString MeasurementUnit::code() const {
    return value_ == imperial ? QStringLiteral("imperial") : QStringLiteral("metric");
}

}  // namespace calvora
