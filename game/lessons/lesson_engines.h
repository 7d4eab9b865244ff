// LessonEngines: the lesson engines the puzzle generator owns as its
// "LessonEngines" child. It walks the language world's learning route,
// chooses between the kids and general language engines, serves the
// psychology worlds from their lesson files, tags every engine's unit with
// its world, rewrites independent-world and final units, and keeps the
// engines' repeat memories.
//
// Its settings are the owning generator's public properties; without a
// generator above it the defaults apply. Collaborators it reaches by name
// (the A to Z lesson builder, the daily phrase service) are skipped while
// missing.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/member_name.h"
#include "engine/scene/node.h"
#include "game/lessons/psychology_concepts.h"
#include "game/lessons/psychology_curriculum.h"

namespace game::generator {
class PuzzleGenerator;
}

namespace game::lessons {

class LessonEngines : public eng::Node {
    ENG_CLASS(LessonEngines, eng::Node)

public:
    LessonEngines();
    ~LessonEngines() override;

    // ---- learning route ----
    eng::Dictionary language_global_priority_unit(std::int64_t completed_total, std::int64_t age,
                                                  const std::string& locale);
    std::int64_t language_route_cycle_length() const;
    std::string resolve_opening_a_language_asset(std::int64_t position) const;
    eng::Dictionary opening_a_teaching_pack(std::int64_t position, const std::string& fallback_word) const;
    eng::Dictionary apply_opening_a_language_asset_lock(const eng::Dictionary& unit, std::int64_t position) const;
    // The first node of the phrase group offering both phrase getters; nullptr without one.
    eng::Node* daily_dictionary_engine() const;
    eng::Dictionary daily_phrase_opening_set_payload(std::int64_t slot, std::int64_t cycle, std::int64_t position,
                                                     std::int64_t age, const std::string& locale);
    eng::Dictionary daily_phrase_after_letter_payload(const std::string& letter, std::int64_t slot, std::int64_t cycle,
                                                      std::int64_t position, std::int64_t age,
                                                      const std::string& locale);
    eng::Dictionary daily_phrase_unit_from_record(const eng::Variant& record, const std::string& letter,
                                                  std::int64_t slot, std::int64_t cycle, std::int64_t position,
                                                  std::int64_t age, const std::string& locale, const std::string& phase,
                                                  const std::string& note);
    // The A to Z word puzzle of an index; age and locale do not change it.
    eng::Dictionary generate_kids_language_az_520_payload(std::int64_t completed_total, std::int64_t age,
                                                          const std::string& locale) const;
    eng::Dictionary language_az520_emergency_fallback_unit(std::int64_t completed_total, std::int64_t age,
                                                           const std::string& locale, const std::string& reason);

    // ---- language engines and world tagging ----
    eng::Dictionary generate_language_engine(std::int64_t total, std::int64_t age, const std::string& locale);
    eng::Dictionary generate_kids_language_engine(std::int64_t total, std::int64_t age, const std::string& locale);
    eng::Dictionary generate_general_language_engine(std::int64_t total, std::int64_t age, const std::string& locale);
    eng::Dictionary apply_independent_world_payload(const eng::Dictionary& unit, const std::string& mode,
                                                    const std::string& sentence, const std::string& category,
                                                    const std::string& scene_key, const std::string& lesson_type,
                                                    const std::string& runtime_note,
                                                    const eng::PackedStringArray& visual_objects, std::int64_t age,
                                                    std::int64_t level) const;
    eng::Dictionary language_release_finalize_payload(const eng::Dictionary& unit, std::int64_t total, std::int64_t age,
                                                      const std::string& locale, const std::string& mode) const;

    // ---- psychology concepts ----
    eng::Dictionary psychology_final_polish(const eng::Dictionary& row, const std::string& sentence,
                                            const std::string& word, const std::string& mode);
    const PsychologyConceptSelector& psychology_concepts() const { return _psychology; }

    // ---- psychology curriculum and engine ----
    // The track's curriculum rows, read on the first request and kept.
    const eng::Array& psychology_curriculum_for_mode(const std::string& mode);
    eng::Dictionary psychology_sentence_for_mode(const std::string& mode, std::int64_t completed_total);
    eng::Array psychology_fallback_rows_for_mode(const std::string& mode) const;
    eng::Dictionary build_psychology_json_only_base_unit(std::int64_t puzzle_id, const std::string& mode,
                                                         std::int64_t age, std::int64_t level,
                                                         const std::string& locale) const;
    eng::Dictionary generate_psychology_engine(std::int64_t completed_total, std::int64_t age,
                                               const std::string& locale, const std::string& mode);

    // ---- simple-world photos ----
    // The photo of a simple-world payload, or "" when the world has none.
    std::string simple_world_real_photo_lock_path(const eng::Dictionary& data, std::int64_t seed);
    std::string existing_media_pool_path(const std::string& mode, const eng::PackedStringArray& all_paths,
                                         std::int64_t seed) const;
    std::vector<std::string> simple_world_root_single_fallback_paths(const eng::PackedStringArray& all_paths) const;
    std::string simple_world_pick_with_repeat_variation(const std::vector<std::string>& pool, std::int64_t seed,
                                                        const std::string& mode, const std::string& reason);
    // Appends one notice line once per world and reason; false when not written now.
    bool emit_simple_world_admin_dataset_notice(const std::string& mode, const std::string& selected_path,
                                                const std::string& reason, std::int64_t strict_count,
                                                std::int64_t relaxed_count, std::int64_t root_count);
    // mode, selected_path, reason and the repeat, crop and zoom variants of the last class or root pick.
    const eng::Dictionary& last_simple_world_pick() const { return _last_simple_world_pick; }

    // ---- image-dictionary lessons ----
    std::int64_t language_release_candidate_score(const eng::Dictionary& record, const std::string& mode,
                                                  std::int64_t total, const std::string& sentence) const;
    eng::Dictionary strict_pick_dataset_record(std::int64_t total, const std::string& mode) const;
    eng::Dictionary strict_pick_dataset_record_by_order(std::int64_t pick_index, const std::string& mode) const;
    bool language_bad_visual_path(const std::string& path) const;
    bool language_record_has_usable_image_path(const eng::Dictionary& record) const;
    void strict_remember_record(const eng::Dictionary& record, const std::string& sentence);
    void strict_push_recent(std::deque<std::string>& list, const std::string& value) const;
    eng::Dictionary generate_image_dictionary_locked_unit(std::int64_t total, std::int64_t age,
                                                          const std::string& locale, const std::string& mode,
                                                          std::int64_t pick_total,
                                                          const eng::Dictionary& forced_record);
    eng::Dictionary generate_remaining_image_language_unit(std::int64_t total, std::int64_t age,
                                                           const std::string& locale, std::int64_t remaining_index);
    eng::Dictionary language_pick_remaining_image_record(std::int64_t remaining_index) const;
    std::string language_word_from_image_path(const std::string& path, const eng::PackedStringArray& tokens) const;
    const std::deque<std::string>& recent_images() const { return _recent_images; }
    const std::deque<std::string>& recent_words() const { return _recent_words; }
    const std::deque<std::string>& recent_sentences() const { return _recent_sentences; }
    const std::string& last_pick_mode() const { return _last_pick_mode; }

    // ---- lesson records of generate and the simple-world engine ----
    // The record of the generator's active world: a psychology track's
    // polished curriculum row or a simple world's fixed record; empty for
    // the language world, which never reaches generate.
    eng::Dictionary pick_life_message(std::int64_t puzzle_id, std::int64_t level);
    eng::Dictionary build_mode_simple_track_lesson(std::int64_t puzzle_id, std::int64_t level,
                                                   const std::string& mode) const;
    // At most 8 distinct words: the record's word in lower case, then each
    // visual entry and its tokens from the visual object table.
    eng::PackedStringArray expand_visual_objects(const eng::Dictionary& item) const;
    // The image-only unit of a simple world: generate's unit at level 1 with
    // the world's fixed row laid over it, tagged, its display texts blanked.
    eng::Dictionary generate_fun_engine(std::int64_t completed_total, std::int64_t age, const std::string& locale,
                                        const std::string& mode);

    // ---- repeat memories ----
    void reset_recent_picks();
    void remember_world_solved_puzzles(const eng::Array& solved_records);
    // The candidate at the seed's place, or the first after it that the
    // world has not solved (that one when it has solved them all).
    const std::string& unsolved_pick(const std::vector<std::string>& candidates, std::int64_t seed) const;

    // The last total, letter index and 520-cycle the kids engine served.
    std::int64_t _qbk_active_alphabet_completed_total = 0;
    std::int64_t _qbk_active_alphabet_letter_index = 0;
    std::int64_t _qbk_active_alphabet_cycle_round = 0;

protected:
    // The owning generator, else a stand-in that holds the default settings.
    generator::PuzzleGenerator& owner() const;
    void log(const std::string& line) const;

private:
    static void bind_members(eng::ClassInfo& c);
    static void bind_lesson_record_members(eng::ClassInfo& c);
    eng::Dictionary psychology_life_message(std::int64_t puzzle_id, std::int64_t level, const std::string& track);
    static void bind_psychology_members(eng::ClassInfo& c);
    PsychologyCurriculumSettings psychology_curriculum_settings() const;

    // The A to Z unit of an index from the A to Z lesson builder; empty while it is missing.
    eng::Dictionary az_lesson_unit(std::int64_t index, std::int64_t age, const std::string& locale);
    eng::Dictionary kids_unit_or_emergency(std::int64_t index, std::int64_t age, const std::string& locale,
                                           const std::string& reason);

    // The picture library's photo list and file tests, by name; empty or false while it is missing.
    eng::PackedStringArray library_photo_paths() const;
    bool library_rejects_photo(const std::string& path) const;
    bool library_prefix_matches(const std::string& path, const eng::Variant& prefixes) const;
    eng::Variant library_dataset_prefixes(const std::string& mode) const;
    // The values worlds' photo families that a simple world does not share.
    eng::PackedStringArray values_families_outside(const std::string& mode) const;
    bool is_values_family_photo(const std::string& path, const eng::PackedStringArray& families) const;
    eng::Array library_records() const;
    bool library_says(eng::MethodName method, const eng::VariantList& args) const;
    // The records the library accepts for the world, else (with the cross-world
    // fallback allowed) the non-chart records, else (when asked) all of them.
    std::vector<eng::Dictionary> records_for_mode(const std::string& mode, bool all_fallback) const;
    // The picture's path when it lies under the picture root or the per-user
    // folder, is an image file and exists; "" otherwise.
    std::string picture_path_inside_roots(const std::string& path) const;

    mutable std::unique_ptr<generator::PuzzleGenerator> _standalone_settings;
    eng::Dictionary _last_simple_world_pick;
    std::set<std::string> _admin_alert_once;
    std::deque<std::string> _recent_images, _recent_words, _recent_sentences;
    std::unordered_map<std::string, std::int64_t> _image_usage, _word_usage, _sentence_usage;
    std::string _last_pick_mode;
    std::set<std::string> _solved_photos;  // of the world in play
    PsychologyConceptSelector _psychology;
    PsychologyCurriculum _curriculum;
};

// Tagged copy: mode keys, category kept when present, the engine identity.
eng::Dictionary tag_engine_payload(const eng::Dictionary& unit, const std::string& mode, const std::string& engine_name,
                                   const std::string& world_name, const std::string& runtime_type);
// Items trimmed, empty ones dropped; any other value as a one-item list.
eng::PackedStringArray variant_to_string_array(const eng::Variant& value);
// Record order: by word in lower case, then by path, both in natural order without regard to case.
bool language_remaining_record_sort(const eng::Dictionary& a, const eng::Dictionary& b);
// "A is for Apple. I eat an apple."
std::string language_simple_verb_sentence(std::string_view word, std::string_view letter);
// "Help" for "Can you help me, please?"; "English" when no word qualifies.
std::string daily_phrase_focus_word(std::string_view sentence);

// The simple-world engine's row of a world: sentence, scene and objects.
eng::Dictionary fun_sentence_for_mode(std::string_view mode);

void register_lessons_classes();

}  // namespace game::lessons
