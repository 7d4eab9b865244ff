/*
 * Times how long a word stays hovered and looks up its meaning and examples. A hover starts the
 * clock, each advance adds the time passed, and the word comes back once when the hold is reached.
 * Lookups find words only after build_examples has filled the table.
 */
#include "game/account/live_hover_dictionary.h"

#include "engine/core/string_utils.h"

namespace game::account {

namespace {

struct HoverWord {
    const char* word;
    const char* meaning;
    const char* example_1;
    const char* example_2;
};

constexpr HoverWord kHoverWords[] = {
    {"routine", "a healthy repeated habit", "I follow a healthy routine every morning.",
     "We keep the ball rolling with our study routine."},
    {"peace", "a calm and safe feeling", "Peace helps people talk kindly.",
     "We are on the same page when we work in peace."},
    {"share", "to give something to others", "I share my books with my friends.",
     "Many Canadians say sharing is part of being a team player."},
    {"health", "the condition of body and mind", "Healthy food improves our health.",
     "In Canada people say an apple a day keeps the doctor away."},
};

}  // namespace

void LiveHoverDictionary::hover(const std::string& word) {
    const std::string key = eng::to_lower(eng::trim(word));
    if (key.empty()) return;
    word_ = key;
    // Hovering again, even on the same word, restarts the wait from zero.
    timer_ = 0.0;
    active_ = true;
}

std::optional<std::string> LiveHoverDictionary::advance(double delta) {
    if (!active_) return std::nullopt;
    timer_ += delta;
    // With steps of 0.2 seconds, the first call stops at 0.2, below 0.35; the second reaches 0.4
    // and returns the word.
    if (timer_ < kHoldSeconds) return std::nullopt;
    active_ = false;
    return word_;
}

void LiveHoverDictionary::build_examples() {
    examples_.clear();
    for (const HoverWord& w : kHoverWords) {
        examples_.set(w.word, eng::Dictionary{{"meaning", w.meaning}, {"example_1", w.example_1}, {"example_2", w.example_2}});
    }
}

eng::Dictionary LiveHoverDictionary::entry(const std::string& word) const {
    // The word is lower-cased but not trimmed here; one returned by advance is already both.
    const eng::Variant found = examples_.get(eng::to_lower(word));
    return found.is_dictionary() ? found.as_dictionary() : eng::Dictionary();
}

}  // namespace game::account
