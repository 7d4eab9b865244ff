// The hover dictionary: a word hovered for a short while shows its meaning
// and two examples, from a small built-in table.
#pragma once

#include <optional>
#include <string>

#include "engine/core/variant.h"

namespace game::account {

class LiveHoverDictionary {
public:
    static constexpr double kHoldSeconds = 0.35;

    // Starts a hover on the trimmed, lower-cased word; an empty word changes nothing.
    void hover(const std::string& word);
    // Time passes; the word whose hover has been held long enough, once.
    std::optional<std::string> advance(double delta);

    // Fills the table with its built-in words.
    void build_examples();
    // The word's entry (`meaning`, `example_1`, `example_2`), or empty.
    eng::Dictionary entry(const std::string& word) const;

    bool active() const { return active_; }
    const std::string& word() const { return word_; }

private:
    std::string word_;
    double timer_ = 0.0;
    bool active_ = false;
    eng::Dictionary examples_;
};

}  // namespace game::account
