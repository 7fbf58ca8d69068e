#pragma once

// The stone wasted when an outline is cut from rectangular stock: a convex outline wastes
// its smallest edge-aligned enclosing rectangle less its own area; an outline with inside
// corners is first split at them (recursively, keeping the cheapest split).
#include "data/models/drawing/drawing_geometry.h"

#include <QList>

namespace calvora {

// Square drawing units, never negative; 0 when fewer than 3 distinct points remain.
double offcutWasteOf(const QList<Point2D>& points);

}  // namespace calvora
