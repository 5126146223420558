#include "decoding/GraphLayout.h"

namespace {
constexpr int kGraphRoom = 46;
}

TextAreaSpan textAreaForGraph(bool graphShown, TextAreaSpan current) {
    if (graphShown && current.top != kTextTopWithGraph)
        return {kTextTopWithGraph, current.height - kGraphRoom};
    if (!graphShown && current.top != kTextTopWithoutGraph)
        return {kTextTopWithoutGraph, current.height + kGraphRoom};
    return current;
}
