#include "ui/EdgeAnchors.h"

#include <algorithm>

namespace {

struct Span {
    int start;
    int length;
};

Span anchoredSpan(Span span, int growth, bool lockNear, bool lockFar) {
    if (lockNear && lockFar)
        return {span.start, std::max(0, span.length + growth)};
    if (lockFar)
        return {span.start + growth, span.length};
    return span;
}

}  // namespace

QRect anchoredFrame(const QRect& reference, const QSize& referenceWindow, const QSize& window, EdgeLocks locks) {
    const Span x = anchoredSpan({reference.x(), reference.width()}, window.width() - referenceWindow.width(),
                                locks.left, locks.right);
    const Span y = anchoredSpan({reference.y(), reference.height()}, window.height() - referenceWindow.height(),
                                locks.top, locks.bottom);
    return {x.start, y.start, x.length, y.length};
}
