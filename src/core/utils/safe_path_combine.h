#pragma once

#include <QPainterPath>

#include <optional>

namespace calvora {

// How two outlines combine (a is the first path, b the second).
enum class PathOperation {
    difference,         // a without b
    intersect,          // where both are
    unite,              // where either is
    exclusiveOr,        // where exactly one is
    reverseDifference,  // b without a
};

// Combines two outlines, or gives none when they cannot be combined. Qt's path clipper
// crashes on non-finite coordinates (which a path picks up through an extreme transform),
// so such input is refused before it gets there, and a result whose bounds are not finite
// is refused too. Painters call this instead of the path operations directly.
std::optional<QPainterPath> tryCombinePaths(PathOperation operation, const QPainterPath& a, const QPainterPath& b);

// True when every point of the path is a finite number.
bool isFinitePath(const QPainterPath& path);

}  // namespace calvora
