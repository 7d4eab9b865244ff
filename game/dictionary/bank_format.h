// The shapes of the packaged dictionary banks and the pure rules that read
// them: the clean step, the real-text test, the merge rule, the walker that
// finds word records at any depth, the priority entry test, path resolution
// and file families. The walker, the clean step and the word key also run on
// the primary bank's worker thread: they touch nothing but their arguments.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::dictionary {

// A value read as text: texts as they are, numbers and truths in their text
// form, nil as empty.
std::string text_value(const eng::Variant& value);

// Only the 13 language codes, trimmed and non-empty; "en" is the key when absent.
eng::Dictionary clean_translation_map(const eng::Dictionary& raw, std::string_view key);

// False for empty text, placeholders, texts that only repeat the key and
// generated "Key = meaning" fallbacks.
bool is_real_text(std::string_view value, std::string_view key);

// Merges one incoming translation map into a store under its word key: a new
// word is stored whole; otherwise an incoming text fills an empty, bare-key
// or not-real stored text and never replaces a real one.
void merge_translation_map(eng::Dictionary& store, const std::string& word_key, const eng::Dictionary& incoming);
// The same for every member of a source object (member name to map).
void merge_localized_source(eng::Dictionary& store, const eng::Dictionary& source);

// Word key to translation map, from any parsed bank: arrays of records with
// "word" and "translations", objects keyed by word, flat objects with two or
// more language texts, at any depth.
eng::Dictionary walk_bank(const eng::Variant& parsed);

// Verified, or at least 6 non-English texts that differ from the word, and
// no placeholder or unreviewed marks.
bool is_priority_real_entry(const eng::Dictionary& record);
// The object holding a bank's records: its "entries", a member's "entries", or itself.
eng::Dictionary extract_entries_root(const eng::Dictionary& root);
// Word key to cleaned map of the entries that pass (or fail) the priority test.
eng::Dictionary read_entries_by_priority(const eng::Variant& parsed, bool priority);

// The path itself when it is a file; else a ".json" file of the same folder
// whose trimmed, lowered, blank-free name equals the asked one; else empty.
std::string resolve_json_path(std::string_view path);

// File name without folder, ".json", copy/backup/min suffixes and version
// digits: copies of one bank share their family.
std::string file_family_key(std::string_view path);

// A JSON number as a finite whole number within [lo, hi]; `fallback` for
// anything else (NaN, infinity, text, absent).
std::int64_t clamped_whole_number(const eng::Variant& value, std::int64_t fallback, std::int64_t lo, std::int64_t hi);

}  // namespace game::dictionary
