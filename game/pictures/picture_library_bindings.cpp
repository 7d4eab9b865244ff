// The library's reflection table: every name others reach it by, and its settings.
#include "game/generator/lesson_text.h"
#include "game/generator/world_modes.h"
#include "game/pictures/alphabet_prompts.h"
#include "game/pictures/chart_reject.h"
#include "game/pictures/file_name_tags.h"
#include "game/pictures/picture_library.h"
#include "game/pictures/picture_manifests.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"
#include "game/pictures/scene_scoring.h"

namespace game::pictures {
namespace {

using Self = PictureLibrary;
using Strings = eng::PackedStringArray;

// List arguments arrive as plain variants and are converted here, so the typed functions behind
// the table deal with string arrays only.
Strings strings(const eng::Variant& value) { return generator::variant_to_packed_string_array(value); }

eng::Array numbers(const std::vector<std::int64_t>& values) {
    eng::Array out;
    for (std::int64_t v : values) out.push_back(v);
    return out;
}

// An unordered set has no fixed iteration order; sorting gives callers the same list on each call.
Strings sorted_strings(const std::unordered_set<std::string>& set) {
    Strings out(std::vector<std::string>(set.begin(), set.end()));
    std::sort(out.items.begin(), out.items.end());
    return out;
}

// Gathers the picks under the contract's key names: three recent lists and, beside them, three
// usage counts for images, words and sentences.
eng::Dictionary recent_record(const RecentPicks& picks) {
    namespace k = contract::keys;
    return eng::Dictionary{{k::recent_images, picks.images},         {k::recent_words, picks.words},
                           {k::recent_sentences, picks.sentences},   {k::image_usage_count, picks.image_counts},
                           {k::word_usage_count, picks.word_counts}, {k::sentence_usage_count, picks.sentence_counts}};
}

}  // namespace

// Ties the contract's names to code in two ways. A member whose signature already fits is bound
// directly; elsewhere a lambda adapts the arguments or, ignoring the library, exposes a free
// function through it. The first brace list names the arguments, and a second one holds defaults
// for the last of them. Lambdas written inside this member function may use private members such
// as record_rules() and sync_settings(), which they could not do from a free function.
void PictureLibrary::bind_members(eng::ClassInfo& c) {
    namespace m = contract;
    c.method(m::forget_photo_list, &Self::forget_photo_list);
    c.method(m::reset_recent_photo_picks, &Self::reset_recent_photo_picks);

    c.method(m::get_all_image_paths, &Self::get_all_image_paths);
    // Returns what the scan collects from the given folder, starting from an empty list. The
    // recursion flag is the value the library holds at the time, as nothing here syncs with the
    // parent.
    c.method(m::scan_dir, [](Self& s, const std::string& folder) {
        Strings out;
        scan_picture_folder(folder, s.auto_dataset_recursive_scan, out);
        return out;
    }, {"dir_path"});
    // Callers pass only the paths; the member syncs the settings and supplies the allowed roots
    // itself.
    c.method(m::unique_valid_paths, [](Self& s, const eng::Variant& paths) { return s.unique_valid_paths(strings(paths)); },
             {"paths"});
    // Two manifest locations exist per root: this one is the runtime manifest, the next entry the
    // packaged one. Both depend on the root argument and not on the library's settings.
    c.method(m::writable_manifest_path, [](Self&, const std::string& root) { return runtime_manifest_path(root); },
             {"root"});
    c.method(m::manifest_path_for_root, [](Self&, const std::string& root) { return packaged_manifest_path(root); },
             {"root"});
    c.method(m::read_manifest_file, &Self::read_manifest_file, {"manifest_path"});
    c.method(m::load_manifest_paths, &Self::load_manifest_paths, {"root"});
    c.method(m::write_manifest_paths, [](Self& s, const std::string& root, const eng::Variant& paths) {
        s.write_manifest_paths(root, strings(paths));
    }, {"root", "paths"});
    c.method(m::dataset_bucket_for_mode, [](Self&, const std::string& mode) {
        return generator::dataset_bucket_for_mode(mode);
    }, {"mode"});
    c.method(m::dataset_prefixes_for_mode, [](Self&, const std::string& mode) { return dataset_prefixes_for_mode(mode); },
             {"mode"});
    // The prefixes come from the caller, so this can test against a mode that is not active.
    // path_allowed_for_active_world is the variant that derives them from the settings.
    c.method(m::path_matches_dataset_prefix, [](Self&, const std::string& path, const eng::Variant& prefixes) {
        return path_matches_dataset_prefix(path, strings(prefixes));
    }, {"path_value", "prefixes"});
    c.method(m::filter_paths_for_active_world, [](Self& s, const eng::Variant& paths) {
        return s.filter_paths_for_active_world(strings(paths));
    }, {"paths"});
    c.method(m::path_allowed_for_active_world, &Self::path_allowed_for_active_world, {"path_value"});

    // This entry and the file-name and scene-tag entries that follow ignore the library instance:
    // their results come from the arguments, not from its settings or recent picks.
    c.method(m::semantic_tags_from_file_name, [](Self&, const std::string& b) { return semantic_tags_from_file_name(b); },
             {"base_name"});
    c.method(m::extract_photo_number, [](Self&, const std::string& b) { return extract_photo_number(b); }, {"base_name"});
    c.method(m::semantic_lock_score_for_file, [](Self&, const std::string& key, const std::string& b) {
        return semantic_lock_score_for_file(key, b);
    }, {"scene_key", "base_name"});
    c.method(m::scene_key_to_photo_tokens, [](Self&, const std::string& key) { return scene_key_to_photo_tokens(key); },
             {"scene_key"});
    // The free function returns a vector of integers, which numbers() repacks as an engine array
    // for the caller.
    c.method(m::generic_photo_number_bucket, [](Self&, const std::string& key) {
        return numbers(generic_photo_number_bucket_for_scene(key));
    }, {"scene_key"});
    c.method(m::collect_safe_fallback_candidates, [](Self&, const std::string& key, const eng::Variant& files,
                                                      const eng::Variant& extensions, const std::string& root) {
        return collect_safe_semantic_fallback_candidates(key, strings(files), strings(extensions), root);
    }, {"scene_key", "files", "extensions", "root"});
    c.method(m::semantic_required_tags, [](Self&, const std::string& k) { return semantic_required_tags_for_scene(k); },
             {"scene_key"});
    c.method(m::semantic_allowed_tags, [](Self&, const std::string& k) { return semantic_allowed_tags_for_scene(k); },
             {"scene_key"});
    c.method(m::semantic_blocked_tags, [](Self&, const std::string& k) { return semantic_blocked_tags_for_scene(k); },
             {"scene_key"});

    c.method(m::asset_brain_normalize_scene_key, [](Self&, const std::string& key) { return normalize_scene_key(key); },
             {"scene_key"});
    c.method(m::auto_dataset_scene_query_terms, [](Self&, const eng::Dictionary& scene) {
        return scene_query_terms(scene);
    }, {"scene"});
    // The single default belongs to the last argument, so callers may leave out the seed and get
    // 0, as in the C++ declaration.
    c.method(m::try_load_real_scene_asset, &Self::try_load_real_scene_asset, {"scene", "target_size", "seed_value"}, {0});
    c.method(m::collect_brain_candidates, &Self::collect_brain_candidates, {"scene", "seed_value"}, {0});
    // Takes the scene key in both raw and normalized form and does not derive one from the other
    // here; asset_brain_normalize_scene_key gives the second, and auto_dataset_scene_query_terms
    // the terms.
    c.method(m::score_path_for_scene, [](Self&, const std::string& path, const std::string& key,
                                         const std::string& normalized, const eng::Variant& terms) {
        return score_path_for_scene(path, key, normalized, strings(terms));
    }, {"path_value", "scene_key", "normalized_key", "query_terms"});
    // Answers whether a belongs before b, the form a sort callback needs.
    c.method(m::sort_scored_candidates_desc, [](Self&, const eng::Dictionary& a, const eng::Dictionary& b) {
        return scored_sorts_before(a, b);
    }, {"a", "b"});
    // The recent photo list is taken from the library rather than from the caller, so the call
    // works on the paths, the seed and the picks remembered so far.
    c.method(m::rotate_candidates, [](Self& s, const eng::Variant& paths, std::int64_t seed) {
        return rotate_candidates(strings(paths), seed, s.recent_photo_paths());
    }, {"paths", "seed_value"});
    c.method(m::remember_selected_path, &Self::remember_selected_path, {"path_value"});
    c.method(m::collect_real_photo_candidates, &Self::collect_real_photo_candidates, {"scene_key"});

    // The tokens argument is accepted but not used; only the path reaches the check. Its
    // empty-array default lets callers leave it out.
    c.method(m::should_reject_image_file, [](Self& s, const std::string& path, const eng::Variant&) {
        return s.should_reject_image_file(path);
    }, {"path", "tokens"}, {eng::Array()});
    c.method(m::filename_has_any, [](Self&, const std::string& text, const eng::Variant& needles) {
        return filename_has_any(text, strings(needles));
    }, {"text", "needles"});

    // The seed is accepted so that three-argument calls bind, but it has no effect on the picture
    // that is loaded.
    c.method(m::try_load_named_real_scene_asset, [](Self& s, const std::string& name, eng::Vector2i size, std::int64_t) {
        return s.try_load_named_real_scene_asset(name, size);
    }, {"file_name", "target_size", "_seed_value"}, {0});
    c.method(m::fast_named_texture_preprocess, &Self::fast_named_texture_preprocess, {"texture_value", "target_size"});

    // Called for its effect alone: the returned bank is dropped, and callers get no value back.
    c.method(m::ensure_dictionary_bank, [](Self& s) { s.word_bank(); });
    c.method(m::strict_word_exists, [](Self& s, const std::string& w) { return s.word_bank().word_exists(w); }, {"word"});
    c.method(m::accept_dataset_word, [](Self& s, const std::string& w) { return s.word_bank().accept_dataset_word(w); },
             {"word"});
    c.method(m::clean_dataset_word, [](Self&, const std::string& w) { return clean_dataset_word(w); }, {"word"});
    // Goes through the library's word bank because the answer depends on the words it holds,
    // unlike clean_dataset_word above, which needs only its argument.
    c.method(m::sentence_words_allowed, [](Self& s, const std::string& sentence) {
        return s.word_bank().sentence_words_allowed(sentence);
    }, {"sentence"});
    c.method(m::strict_simple_sentence, &Self::simple_sentence_for, {"word", "bucket", "variant"}, {0});
    // Gives an empty string when cleaning leaves nothing of the word. Otherwise it matches
    // strict_simple_sentence, and the word is passed on as given, not in its cleaned form.
    c.method(m::polish_word_sentence, [](Self& s, const std::string& w, const std::string& bucket, std::int64_t variant) {
        return learning_clean_word(w).empty() ? std::string() : s.simple_sentence_for(w, bucket, variant);
    }, {"word", "bucket", "variant"}, {0});
    c.method(m::strict_article_for, [](Self&, const std::string& w) { return article_for(w); }, {"word"});
    c.method(m::specific_learning_words, [](Self&) { return sorted_strings(specific_learning_words()); });
    c.method(m::release_word_bank, [](Self&) { return sorted_strings(release_word_bank()); });
    // The name is normalized before the comparison, so any spelling that normalizes to the
    // language world counts as well.
    c.method(m::is_language_mode, [](Self&, const std::string& mode) {
        return generator::normalize_puzzle_mode(mode) == generator::QBK_WORLD_LANGUAGE;
    }, {"mode"});
    // The mode comes first in the call but is ignored: the pick is recorded whichever mode is
    // named. Callers that want language picks only must check the mode themselves.
    c.method(m::remember_language_pick, [](Self& s, const std::string&, const std::string& path, const std::string& word,
                                           const std::string& sentence) { s.remember_language_pick(path, word, sentence); },
             {"mode", "image_path", "word", "sentence"});
    c.method(m::language_recent_picks, [](Self& s) { return recent_record(s.recent_picks()); });

    c.method(m::ensure_dataset_records, &Self::ensure_dataset_records);
    // A plain read of the stored records: the getter takes a const library, so it cannot trigger a
    // build. The dataset_records method on the next line goes through the non-const accessor
    // instead.
    c.property(m::strict_dataset_records, [](const Self& s) { return s._qbk_strict_dataset_records; });
    c.method(m::dataset_records, [](Self& s) { return s.dataset_records(); });
    c.method(m::record_from_image_path, &Self::record_from_image_path, {"path"});
    c.method(m::tokens_from_filename, [](Self&, const std::string& base) { return tokens_from_filename(base); },
             {"file_base"});
    c.method(m::alias_word, [](Self&, const std::string& token) { return alias_word(token); }, {"token"});
    // The rules are fetched from the library at each call, so callers hand over only the path and
    // its tokens. record_word_image_match below does the same.
    c.method(m::kids_alphabet_word, [](Self& s, const std::string& path, const eng::Variant& tokens) {
        return kids_alphabet_word(path, strings(tokens), s.record_rules());
    }, {"path", "tokens"});
    c.method(m::bucket_from_path, [](Self&, const std::string& path, const eng::Variant& tokens) {
        return bucket_from_path(path, strings(tokens));
    }, {"path", "tokens"});
    c.method(m::record_word_image_match, [](Self& s, const std::string& path, const std::string& word,
                                            const eng::Variant& tokens) {
        return record_word_image_match(path, word, strings(tokens), s.record_rules());
    }, {"path", "word", "tokens"});
    // Syncs first because the strict bucket filter is read straight from the member; without it, a
    // value changed on the parent would be missed.
    c.method(m::mode_accepts_record, [](Self& s, const std::string& mode, const eng::Dictionary& record) {
        s.sync_settings();
        return mode_accepts_record(mode, record, s.qbk_global_strict_mode_bucket_filter);
    }, {"active_mode", "record"});

    // The sync has to happen here, since multiframe_rules() is const and cannot refresh the
    // settings it reads.
    c.method(m::multiframe_is_source_path, [](Self& s, const std::string& path) {
        s.sync_settings();
        return is_multiframe_source(path, s.multiframe_rules());
    }, {"path"});
    // A path that does not parse gives an empty dictionary rather than a null value, so callers
    // test for emptiness.
    c.method(m::multiframe_parse_virtual_path, [](Self&, const std::string& path) {
        const std::optional<VirtualFrame> frame = parse_multiframe_virtual_path(path);
        return frame ? virtual_frame_dictionary(*frame) : eng::Dictionary();
    }, {"virtual_path"});
    // The seed is accepted and ignored: the virtual path alone names the frame to cut.
    c.method(m::multiframe_load_cropped_texture, [](Self& s, const std::string& path, eng::Vector2i size, std::int64_t) {
        return s.multiframe_load_cropped_texture(path, size);
    }, {"virtual_path", "target_size", "seed_value"}, {0});

    // Starts the request and drops the task, so callers get nothing to wait on. The coroutine
    // takes its arguments by value, which matters because the references held here end with this
    // call, possibly before the request does.
    c.method(m::request_ai_scene_image, [](Self& s, const eng::Dictionary& data, eng::Vector2i size) {
        s.request_ai_scene_image(data, size);
    }, {"puzzle_data", "target_size"});
    c.method(m::try_load_ai_cached_texture, &Self::try_load_ai_cached_texture, {"puzzle_data", "target_size"});
    c.method(m::cache_path_for_ai_image, &Self::cache_path_for_ai_image, {"puzzle_data"});
    // Read-only, and the list is asked for anew at each read; the library instance plays no part
    // in it.
    c.property(m::alphabet_dataset_prompt_items, [](Self&) { return alphabet_dataset_prompt_items(); });

    // Adds the settings from the table that sync_settings also walks, so they are not listed a
    // second time here.
    bind_settings(c);
}

}  // namespace game::pictures
