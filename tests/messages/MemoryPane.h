#pragma once

#include "messages/Characters.h"
#include "messages/DecoderPane.h"

#include <QString>

#include <algorithm>
#include <vector>

// A pane that keeps its characters and their colours in memory.
class MemoryPane final : public DecoderPane {
public:
    void append(const QString& text, Colour colour) override {
        for (qsizetype pos = 0; pos < text.size();) {
            const qsizetype size = characterSizeAt(text, pos);
            characters_.push_back({text.mid(pos, size), colour});
            pos += size;
        }
    }
    qsizetype length() const override { return qsizetype(characters_.size()); }
    void colourLast(qsizetype count, Colour colour) override {
        const qsizetype first = std::max<qsizetype>(0, length() - count);
        for (qsizetype i = first; i < length(); ++i)
            characters_[std::size_t(i)].colour = colour;
    }
    QString text() const override {
        QString all;
        for (const auto& c : characters_)
            all += c.text;
        return all;
    }
    void clear() override { characters_.clear(); }

    Colour colourAt(qsizetype index) const { return characters_.at(std::size_t(index)).colour; }

private:
    struct Character {
        QString text;
        Colour colour;
    };
    std::vector<Character> characters_;
};
