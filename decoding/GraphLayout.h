#pragma once

// A decoder pane has two layouts: with the demodulator display shown the
// text area starts at 138; with it hidden the text area moves up to 92 and
// grows by the 46 pixels freed. Its bottom edge stays where it is, and
// asking for the layout the pane already has moves nothing.
struct TextAreaSpan {
    int top = 0;
    int height = 0;

    bool operator==(const TextAreaSpan&) const = default;
};

constexpr int kTextTopWithGraph = 138;
constexpr int kTextTopWithoutGraph = 92;

TextAreaSpan textAreaForGraph(bool graphShown, TextAreaSpan current);
