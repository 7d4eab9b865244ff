#include "game/dictionary/word_visuals.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

bool is_one_of(std::string_view key, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), key) != set.end();
}

void add_unique(std::vector<std::string>& list, const std::string& item, std::string_view except) {
    if (item.empty() || item == except || std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(item);
}

eng::Array to_array(const std::vector<std::string>& items) {
    eng::Array out;
    for (const auto& s : items) out.push_back(s);
    return out;
}

// The first letter in upper case.
std::string first_letter(const std::string& key) { return eng::to_upper(eng::substr(key, 0, 1)); }

bool is_known_category(std::string_view category) {
    return is_one_of(category, {"fruit", "animal", "bird", "vehicle", "school", "family", "place", "food", "emotion"});
}

template <class Map> std::string_view text_or(const Map& map, std::string_view key, std::string_view fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

eng::Dictionary visual_seed_for_word(const eng::Dictionary& seed_store, std::string_view word) {
    std::string key = word_key(word);
    if (key.empty()) key = "apple";
    if (const eng::Variant* stored = seed_store.find(key); stored && stored->is_dictionary())
        return stored->as_dictionary();
    const std::string category = guess_category(key);
    std::string meaning = smart_meaning(key);
    if (meaning.empty()) meaning = generated_beginner_meaning(key);
    std::string example = smart_example(key);
    if (example.empty()) example = grammar_example_for_word(key);
    return {{"emoji", guess_emoji(category)},
            {"category", category},
            {"meaning", meaning},
            {"example", example},
            {"example_2", second_example_for_word(key, {{"category", category}})},
            {"related", to_array(smart_related(key))},
            {"translations", eng::Dictionary()}};
}

std::vector<std::string> related_words_for_word(const eng::Dictionary& entries_store, std::string_view word,
                                                std::string_view category, const eng::Dictionary& seed) {
    const std::string key = word_key(word);
    std::vector<std::string> out;
    auto take_list = [&](const eng::Variant& list) {
        if (!list.is_array()) return;
        for (const eng::Variant& item : list.as_array()) {
            if (out.size() >= 6) return;
            add_unique(out, word_key(item.to_string()), key);
        }
    };
    auto related_of = [](const eng::Dictionary& record) {
        return record.has("related_words") ? record.get("related_words") : record.get("related");
    };
    for (const std::string& r : smart_related(key)) {
        if (out.size() >= 6) return out;
        add_unique(out, r, key);
    }
    if (const eng::Variant* entry = entries_store.find(key); entry && entry->is_dictionary())
        take_list(related_of(entry->as_dictionary()));
    take_list(related_of(seed));
    if (out.empty() && is_known_category(category))
        for (const std::string& r : default_related_for_category(category)) add_unique(out, word_key(r), key);
    if (out.size() > 6) out.resize(6);
    return out;
}

std::string image_for_word(std::string_view root, const std::vector<std::string>& picture_index,
                           std::string_view word, std::string_view category) {
    const std::string key = word_key(word);
    std::string folder(root);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (const std::string& name : {key + ".png", key + ".jpg", key + ".jpeg", key + ".webp", eng::to_upper(key) + ".png"}) {
        const std::string relative = folder.empty() ? name : folder + "/" + name;
        const auto path = eng::files::resolve_resource_path(relative);
        if (path && eng::files::is_file(*path)) return relative;
    }
    auto first_holding = [&](const std::string& needle) -> std::string {
        if (needle.empty()) return {};
        for (const std::string& path : picture_index)
            if (eng::contains(eng::to_lower(path), needle)) return path;
        return {};
    };
    if (std::string found = first_holding(key); !found.empty()) return found;
    return first_holding(eng::to_lower(eng::trim(category)));
}

std::string visual_type_for_word(std::string_view word, std::string_view category) {
    const std::string key = word_key(word);
    if (is_light_grammar_word(key)) return "grammar";
    if (is_everyday_action_verb(key) || key == "spend") return "action";
    if (is_one_of(key, {"happy", "sad", "calm", "kind", "safe", "strong", "brave", "good", "fresh", "healthy", "honest"}) ||
        category == "emotion")
        return "quality";
    return "object";
}

std::string visual_priority_for_word(std::string_view word, std::string_view category) {
    if (is_light_grammar_word(word)) return "grammar_light";
    if (is_known_category(category) && category != "emotion") return "high";
    if (category == "job" || visual_type_for_word(word, category) == "action") return "high";
    return "standard";
}

std::string visual_learning_note_for_word(std::string_view word, std::string_view emoji) {
    return std::string(emoji) + " Look at the picture, say '" + word_key(word) +
           "', find the object, and match the puzzle piece.";
}

std::vector<std::string> visual_chips_for_word(std::string_view word_key_text, std::string_view category,
                                               const std::vector<std::string>& related) {
    std::vector<std::string> chips{title_form(word_key_text), title_form(category)};
    for (const std::string& r : related) {
        if (chips.size() >= 6) break;
        const std::string chip = title_form(eng::trim(r));
        if (!chip.empty() && std::find(chips.begin(), chips.end(), chip) == chips.end()) chips.push_back(chip);
    }
    return chips;
}

std::vector<std::string> object_hints_for_word(std::string_view word, std::string_view category) {
    static const std::unordered_map<std::string_view, std::vector<std::string>> hints{
        {"fruit", {"fruit", "food", "garden", "tree", "basket"}},
        {"animal", {"animal", "body", "face", "tail", "habitat"}},
        {"bird", {"bird", "wings", "feathers", "sky", "tree"}},
        {"job", {"worker", "tools", "uniform", "workplace", "help"}},
        {"family", {"family", "home", "people", "care", "love"}},
        {"school", {"school", "book", "desk", "teacher", "learning"}},
    };
    std::vector<std::string> out{word_key(word)};
    const auto it = hints.find(category);
    if (it != hints.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    else out.insert(out.end(), {std::string(category), "picture", "object", "shape", "color"});
    return out;
}

std::string pronunciation_word(std::string_view word, std::string_view display_word) {
    const std::string key = word_key(word);
    return is_light_grammar_word(key) || grammar_teaching(key) ? key : std::string(display_word);
}

std::string pronunciation_text(std::string_view word, std::string_view display_word) {
    static const std::unordered_map<std::string_view, std::string_view> texts{
        {"is", "is. This is a picture."}, {"do", "do. I do my work. Do you see it?"},
        {"does", "does. She does her work."}, {"was", "was. I was ready."}, {"were", "were. We were ready."},
        {"the", "the. Look at the picture."}, {"a", "letter A. a cat."}, {"e", "letter E."}};
    return std::string(text_or(texts, word_key(word), display_word));
}

std::string phonics_hint_for_word(std::string_view word) {
    const std::string key = word_key(word);
    if (is_light_grammar_word(key)) return "Small grammar word. Listen to the whole word and use it in a sentence.";
    return "The word starts with letter " + first_letter(key) + ". Listen, then repeat.";
}

std::vector<std::string> pronunciation_syllables(std::string_view word) {
    const std::string key = word_key(word);
    if (is_light_grammar_word(key) || eng::char_count(key) <= 3) return {key};
    std::vector<std::string> chunks;
    std::string buffer;
    for (const std::string& ch : eng::split(key, "").items) {
        buffer += ch;
        if (ch.size() == 1 && std::string_view("aeiouy").find(ch[0]) != std::string_view::npos &&
            eng::char_count(buffer) >= 2) {
            chunks.push_back(buffer);
            buffer.clear();
        }
    }
    if (!buffer.empty()) {
        if (chunks.empty()) chunks.push_back(buffer);
        else chunks.back() += buffer;
    }
    std::vector<std::string> out;
    for (const std::string& c : chunks) add_unique(out, eng::trim(c), "");
    if (out.empty()) out.push_back(key);
    return out;
}

std::string repeat_after_me_text(std::string_view word) {
    static const std::unordered_map<std::string_view, std::string_view> texts{
        {"is", "Listen. Say: is. Say it again: is. This is a picture."},
        {"do", "Listen. Say: do. Say it again: do. I do my work."},
        {"does", "Listen. Say: does. Say it again: does. She does her work."},
        {"was", "Listen. Say: was. Say it again: was. It was good."},
        {"were", "Listen. Say: were. Say it again: were. We were learning."}};
    const std::string key = word_key(word);
    const auto it = texts.find(key);
    if (it != texts.end()) return std::string(it->second);
    return "Listen. Say: " + key + ". Say it again: " + key + ".";
}

std::string tracing_letter(std::string_view word) { return first_letter(word_key(word)); }

std::string tracing_instruction(std::string_view word) {
    return "Trace the letter " + tracing_letter(word) + " with your finger, then say the word.";
}

std::string phonics_color_group(std::string_view word) {
    const std::string key = word_key(word);
    const char c = key.empty() ? '\0' : key[0];
    if (c && std::string_view("aeiou").find(c) != std::string_view::npos) return "vowel";
    if (c && std::string_view("bcdgkpt").find(c) != std::string_view::npos) return "strong_consonant";
    if (c && std::string_view("fhlmnrsvwyz").find(c) != std::string_view::npos) return "soft_consonant";
    return "consonant";
}

std::string mouth_sound_hint(std::string_view word) {
    static const std::unordered_map<std::string_view, std::string_view> own{
        {"is", "Smile a little: /iz/. Say is, not ice."},
        {"do", "Start with /d/ and round your lips: do."},
        {"was", "Start with /w/, then short /uh/: was."},
        {"were", "Start with /w/ and hold /er/: were."}};
    const std::string key = word_key(word);
    if (const auto it = own.find(key); it != own.end()) return std::string(it->second);
    const char c = key.empty() ? '\0' : key[0];
    auto in = [c](std::string_view set) { return c && set.find(c) != std::string_view::npos; };
    if (in("bpm")) return "Close your lips first, then say the word.";
    if (in("fv")) return "Touch teeth near the lower lip and blow gently.";
    if (in("tdnl")) return "Put your tongue near the top teeth, then say the word.";
    if (in("r")) return "Lift the tongue slightly and say the sound slowly.";
    return "Listen carefully and repeat the word clearly.";
}

eng::Dictionary voice_pacing(std::string_view word) {
    const std::string key = word_key(word);
    const bool small = is_light_grammar_word(key) || eng::char_count(key) <= 3;
    return {{"rate", small ? 0.82 : 0.88}, {"pitch", 1.06}, {"repeat_count", 2}, {"pause_ms", small ? 420 : 520}};
}

}  // namespace game::dictionary
