// The daily communication phrases: phrases by id, per learning letter, the
// opening plan, the reserve and the ten-phrase opening loop, with the slot
// arithmetic that rotates a block's phrases cycle after cycle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::dictionary {

inline constexpr int kDailyPhrasesPerRouteBlock = 10;

// The first content word of a phrase, letters a to z only ("Can I help you?"
// gives "help"), and its first letter in upper case; empty when none.
std::string daily_learning_word(std::string_view text);
std::string daily_learning_letter(std::string_view text);

// Place in a list of n served for a slot (1 to 10, any value folds) and cycle.
std::int64_t daily_route_place(std::int64_t slot_index, std::int64_t cycle_index, std::int64_t n);
int daily_route_slot(std::int64_t slot_index);  // 1 to 10

// Stores the sentence translations found anywhere in a parsed value; texts
// already stored win over new ones.
void collect_sentence_translations(const eng::Variant& value, eng::Dictionary& sentence_store);

class DailyPhraseRoute {
public:
    // Adds one parsed library: its phrases and its route plan.
    void collect(const eng::Variant& library);
    void rebuild_opening_loop();

    bool empty() const { return entries_by_id_.empty(); }
    std::size_t entry_count() const { return entries_by_id_.size(); }
    const std::vector<std::string>& opening_loop() const { return opening_loop_; }
    const std::vector<std::string>& opening_plan() const { return opening_plan_; }
    const std::vector<std::string>& reserve() const { return reserve_; }
    const std::vector<std::string>* letter_ids(std::string_view letter) const;
    std::size_t plan_letter_count() const { return between_letters_.size(); }
    std::size_t alphabetic_letter_count() const { return ids_by_letter_.size(); }

    // The record of a stored phrase in a locale; empty for an unknown id.
    eng::Dictionary phrase_record(const std::string& id, std::string_view locale) const;

private:
    void register_entry(const std::string& id, const eng::Dictionary& phrase);

    eng::Dictionary entries_by_id_;
    std::vector<std::string> all_ids_;
    eng::Dictionary ids_by_letter_;   // letter -> PackedStringArray
    std::vector<std::string> opening_plan_;
    eng::Dictionary between_letters_;  // letter -> PackedStringArray
    std::vector<std::string> reserve_;
    std::vector<std::string> opening_loop_;
};

}  // namespace game::dictionary
