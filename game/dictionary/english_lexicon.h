// The engine's small curated English lexicon and the guesses for words
// without curated data. Constant tables keyed by word key; pure functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::dictionary {

struct SmartRecord {
    std::string_view meaning;
    std::string_view example;
    std::vector<std::string_view> related;
};
struct GrammarTeaching {
    std::string_view meaning_en;
    std::string_view example_en;
    std::string_view grammar_en;
};

// Table rows, or nullptr. Keys are compared exactly (callers pass word keys).
const std::string_view* daily_english_definition(std::string_view key);
const SmartRecord* smart_english_fallback(std::string_view key);
const std::string_view* smart_irregular_base(std::string_view key);
const std::string_view* common_irregular_base(std::string_view key);
const GrammarTeaching* grammar_teaching(std::string_view key);
bool is_light_grammar_word(std::string_view word);  // normalises first
bool is_psychology_content_word(std::string_view word);  // false for stop words and empty

// Smart record of the key or of its light base candidate, as a Dictionary
// ("meaning", "example", "related"); empty when neither has a row.
eng::Dictionary smart_record(std::string_view word);
std::string smart_meaning(std::string_view word);
std::string smart_example(std::string_view word);
std::vector<std::string> smart_related(std::string_view word);  // word keys, without the key

// One cheap guess at a base form ("running" -> "run", "boxes" -> "box").
std::string light_base_candidate(std::string_view word);

bool is_placeholder_english(std::string_view value);
std::string final_generic_english_definition(std::string_view word);
std::string release_safe_localized_value(std::string_view word, std::string_view locale, std::string_view candidate);
bool is_fake_same_as_english(std::string_view value, std::string_view word, std::string_view locale);

std::string generated_beginner_meaning(std::string_view key);
std::string guess_category(std::string_view key);
std::string guess_emoji(std::string_view category);
std::vector<std::string> default_related_for_category(std::string_view category);
std::string grammar_example_for_word(std::string_view word);
std::string second_example_for_word(std::string_view key, const eng::Dictionary& seed);

// "an" before a, e, i, o, u; "a" otherwise.
std::string_view article_for(std::string_view word);
// read, write, listen, ... : the 16 everyday action verbs of the examples.
bool is_everyday_action_verb(std::string_view key);

}  // namespace game::dictionary
