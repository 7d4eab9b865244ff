/*
 * Reduces a payload to a profile of focus word, scene key, terms and file-name prefixes, then
 * scores library pictures against it by file name alone. PsychologyPhotoMemory::select keeps the
 * pictures with an allowed prefix, takes off penalties for past use and draws from a short pool by
 * seed. Only mark_used changes the memory, so a caller that skips it after showing a photo gets
 * the same choice for the same inputs. The painted card works from the focus word and needs no
 * library.
 */
#include "game/generator/psychology_photos.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "game/generator/authority_word.h"
#include "game/generator/generator_contract.h"
#include "game/generator/image_painter.h"
#include "game/generator/picture_fitting.h"
#include "game/generator/picture_paths.h"
#include "game/generator/scene_painter.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

// |a + b| with the sum wrapping instead of overflowing: the same as llabs(a + b)
// wherever that is defined, and defined for every pair of hashes and seeds.
std::uint64_t wrapped_magnitude(std::int64_t a, std::int64_t b) {
    const auto sum = std::int64_t(std::uint64_t(a) + std::uint64_t(b));
    // Negating the unsigned value gives 2^63 for the smallest int64, which has no positive
    // counterpart in the signed type.
    return sum < 0 ? 0 - std::uint64_t(sum) : std::uint64_t(sum);
}

using services::first_present;
using services::text_of;
namespace k = contract::keys;
using Words = std::initializer_list<std::string_view>;

// Tested before penalties, so it measures fit alone. The first prefix at the start of a name
// brings 6200 and passes by itself; two matching terms bring 1700 and don't.
constexpr int kMinRawScore = 3600;
// Tested after penalties and jitter, so a fitting photo can drop out through use. Raw 6200 after
// three uses is 6200 - 4350 = 1850, and a jitter of up to 250 can't lift that to 3000.
constexpr int kMinFinalScore = 3000;
constexpr int kPoolSpread = 1800;
constexpr int kUsePenalty = 1450;
constexpr int kRecentPenalty = 9000;
constexpr int kRecentPlacePenalty = 180;
// Limits only the words taken from the sentence, with the focus word counted in; the family's
// terms are added afterwards without a limit.
constexpr std::size_t kMaxSentenceTerms = 18;

// Matches substrings and not whole words, so the needle "plan" also fits "planet". An empty needle
// list matches nothing.
bool has_any(std::string_view text, Words needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) { return eng::contains(text, n); });
}

struct SceneRule {
    // An initializer_list doesn't own its elements. The lists written inside the static tables
    // live as long as the tables do; one filled from a temporary would be left dangling.
    Words needles;
    const char* key;
};
// The first matching row wins, so order decides for words that fit several: "student job" gives
// "school", not "job".
const SceneRule kWordScenes[] = {
    {{"screen", "phone", "device", "digital"}, "mobile phone"},
    {{"school", "study", "test", "student", "education"}, "school"},
    {{"career", "work", "job", "skill", "professional"}, "job"},
    {{"money", "financial", "saving", "value"}, "coin"},
    {{"health", "calm", "breath", "doctor"}, "doctor"},
    {{"book", "read", "learn"}, "book"},
};
// Looked at only when no row above fits the word, and then against the category and the mode.
const SceneRule kWorldScenes[] = {
    {{"education"}, "school"},
    {{"career"}, "job"},
    {{"financial"}, "coin"},
};

// Word tests the focus word alone, World tests the category and the mode.
enum class FamilyTest { Word, World };
struct Family {
    FamilyTest test;
    Words needles;
    const char* scene_key;  // nullptr: unchanged
    Words terms;
    Words prefixes;
};
// The first family that fits is taken, and the word families stand before the world ones, so a
// word like "patience" outweighs a career category. The order of the prefixes matters too, since
// each later place scores 180 less.
const Family kFamilies[] = {
    {FamilyTest::Word, {"patience", "calm", "planning", "plan", "growth", "practice", "habit", "progress"},
     "growth practice",
     {"growth", "garden", "plant", "tree", "practice", "planning", "calm", "learning", "small", "daily", "goal"},
     {"motivation_personality_growth", "psychology_good_choices", "weather_growth_farm", "education_quillbrook"}},
    {FamilyTest::Word, {"respect", "listening", "empathy", "support", "kindness", "advice"}, "respect listening",
     {"family", "respect", "teacher", "listening", "help", "support", "kindness", "friend", "people"},
     {"family_honor_teacher", "kindness_food_help", "psychology_good_choices", "education_quillbrook"}},
    {FamilyTest::Word, {"responsibility", "task", "choice", "decision", "limit"}, "responsibility task",
     {"responsibility", "task", "choice", "decision", "home", "school", "work", "help", "clean", "planning"},
     {"psychology_good_choices", "education_quillbrook", "family_honor_teacher", "success_graduation_factory"}},
    {FamilyTest::Word, {"confidence", "test", "school", "study"}, "confidence learning",
     {"confidence", "school", "student", "teacher", "learning", "classroom", "graduation", "success", "practice"},
     {"education_quillbrook", "success_graduation_factory", "motivation_personality_growth", "psychology_good_choices"}},
    {FamilyTest::Word, {"screen", "phone", "digital"}, "screen balance",
     {"screen", "phone", "mobile", "tablet", "balance", "outside", "play", "family", "child"},
     {"education_quillbrook", "play_team_individual", "family_honor_teacher", "psychology_good_choices"}},
    {FamilyTest::Word, {"wisdom", "reflection", "mistake", "thought"}, "reflection wisdom",
     {"wisdom", "reflection", "thinking", "book", "teacher", "elder", "learning", "quiet", "planning"},
     {"motivation_personality_growth", "education_quillbrook", "family_honor_teacher", "psychology_good_choices"}},
    {FamilyTest::World, {"career"}, "work skill",
     {"work", "job", "career", "skill", "factory", "success", "team", "practice", "respect"},
     {"success_graduation_factory", "motivation_personality_growth", "education_quillbrook", "psychology_good_choices"}},
    {FamilyTest::World, {"education"}, "school learning",
     {"school", "student", "teacher", "learning", "classroom", "book", "study", "confidence"},
     {"education_quillbrook", "success_graduation_factory", "family_honor_teacher", "psychology_good_choices"}},
};
// Used when no family fits. Its test and empty needles are never evaluated, and the null scene key
// keeps the one found from the word.
const Family kDefaultFamily{FamilyTest::Word, {}, nullptr,
                            {"psychology", "growth", "family", "learning", "practice", "choice", "support"},
                            {"psychology_good_choices", "motivation_personality_growth", "family_honor_teacher",
                             "education_quillbrook"}};

const char* const kRejectedWords[] = {"poster", "collage", "catalog", "table", "banner", "watermark", "logo", "text"};

struct NumberBonus {
    int from, to, bonus;
};
// Both ends of a range count, and numbers in the gaps get nothing: photo 75 earns 480, photo 100
// earns 0.
const NumberBonus kNumberBonuses[] = {{61, 90, 480}, {121, 150, 360}, {226, 240, 260}, {271, 285, 760}};

// The number formed by the last run of digits, or -1.
int photo_number(std::string_view base) {
    // Skips any tail without digits first, so "tree_12_b045c" gives 45 and not 12.
    int end = int(base.size());
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(base[end - 1]))) --end;
    if (end == 0) return -1;
    int start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(base[start - 1]))) --start;
    // At most nine digits are read, which keeps the value within an int; "1234567890" gives
    // 123456789.
    return std::atoi(std::string(base.substr(start, std::min(9, end - start))).c_str());
}

std::string lower_trim(const eng::Variant& v) { return eng::to_lower(eng::trim(text_of(v))); }

std::string payload_mode(const eng::Dictionary& payload, std::string_view active_mode) {
    return lower_trim(first_present(payload, {k::mode, k::puzzle_mode}, std::string(active_mode)));
}
std::string payload_category(const eng::Dictionary& payload) {
    return lower_trim(first_present(payload, {k::category, k::generated_category}, "psychology"));
}

}  // namespace

std::string language_clean_word(std::string_view value) {
    // The outer trim is needed because replacing can leave spaces at the ends: "_Self-Control_"
    // becomes " self control " and then "self control".
    return eng::trim(eng::replace(eng::replace(eng::to_lower(eng::trim(value)), "_", " "), "-", " "));
}

// The first key whose text is still non-empty after cleaning wins, so a value of only spaces or
// underscores is passed over. The authority word is the last resort and may be empty too.
std::string psychology_focus_word(const eng::Dictionary& payload) {
    for (eng::KeyName key : {k::word, k::generated_word, k::educational_focus_word, k::smart_highlight_word,
                             k::dictionary_word, k::review_word}) {
        std::string clean = language_clean_word(text_of(payload.get(key, "")));
        if (!clean.empty()) return clean;
    }
    return language_clean_word(extract_authority_word(payload));
}

// The card painter compares the result with fixed strings, so a renamed key here must be renamed
// there as well. psychology_semantic_profile may replace the result with its family's scene key.
std::string psychology_scene_key_for_word(std::string_view word, std::string_view mode, std::string_view category) {
    const std::string w = language_clean_word(word);
    const std::string m = eng::to_lower(eng::trim(mode)), c = eng::to_lower(eng::trim(category));
    for (const SceneRule& rule : kWordScenes) {
        if (has_any(w, rule.needles)) return rule.key;
    }
    for (const SceneRule& rule : kWorldScenes) {
        if (has_any(c, rule.needles) || has_any(m, rule.needles)) return rule.key;
    }
    return "family";
}

// Duplicates are kept out because psychology_score_path adds points for each term in the list; a
// repeated term would count twice.
void psychology_add_term(eng::PackedStringArray& terms, std::string_view text) {
    std::string clean = language_clean_word(text);
    if (!clean.empty() && !terms.has(clean)) terms.push_back(clean);
}

// Unlike terms, prefixes keep their underscores, since they are compared with file names as
// written.
void psychology_add_prefix(eng::PackedStringArray& prefixes, std::string_view text) {
    std::string prefix = eng::to_lower(eng::trim(text));
    if (!prefix.empty() && !prefixes.has(prefix)) prefixes.push_back(prefix);
}

PsychologyProfile psychology_semantic_profile(const eng::Dictionary& payload, std::string_view active_mode) {
    PsychologyProfile p;
    p.mode = payload_mode(payload, active_mode);
    p.category = payload_category(payload);
    const std::string sentence = lower_trim(first_present(payload, {k::sentence_text, k::generated_sentence_text}, ""));
    p.word = psychology_focus_word(payload);
    p.scene_key = psychology_scene_key_for_word(p.word, p.mode, p.category);
    psychology_add_term(p.terms, p.word);
    for (const std::string& piece : eng::split(sentence, " ", false)) {
        const std::string clean = language_clean_word(piece);
        // Short pieces such as "the" or "with" are left out, as they would match inside many file
        // names. Punctuation still attached to a piece is dropped later, when scoring builds the
        // compact key.
        if (clean.size() >= 5 && p.terms.size() < kMaxSentenceTerms) psychology_add_term(p.terms, clean);
    }
    const Family* family = &kDefaultFamily;
    for (const Family& candidate : kFamilies) {
        const bool fits = candidate.test == FamilyTest::Word
                              ? has_any(p.word, candidate.needles)
                              : has_any(p.category, candidate.needles) || has_any(p.mode, candidate.needles);
        if (fits) {
            family = &candidate;
            break;
        }
    }
    // Set after the word lookup so that the family has the last say. A key like "growth practice"
    // serves the file-name score and the log.
    if (family->scene_key != nullptr) p.scene_key = family->scene_key;
    for (std::string_view term : family->terms) psychology_add_term(p.terms, term);
    for (std::string_view prefix : family->prefixes) psychology_add_prefix(p.prefixes, prefix);
    return p;
}

// Adds up over all prefixes, so a name that holds two of them gets both amounts. The third prefix
// in the list at the start of a name gives 6200 - 360 = 5840. Inside a name the prefix must be
// followed by an underscore, and it counts 1000 less.
int psychology_path_prefix_score(std::string_view path, const eng::PackedStringArray& prefixes) {
    const std::string base = base_name_lower(path);
    int score = 0;
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const std::string prefix = eng::to_lower(eng::trim(prefixes[i]));
        if (prefix.empty()) continue;
        if (eng::begins_with(base, prefix)) score += 6200 - 180 * int(i);
        else if (eng::contains(base, prefix + "_")) score += 5200 - 180 * int(i);
    }
    return score;
}

bool path_matches_dataset_prefix(std::string_view path, const eng::PackedStringArray& prefixes) {
    // No prefixes means no restriction, whereas a list of only blank entries would match nothing.
    // select cleans its list first, so blanks never reach this function from there.
    if (prefixes.empty()) return true;
    const std::string base = base_name_lower(path);
    for (const std::string& raw : prefixes) {
        const std::string prefix = eng::to_lower(eng::trim(raw));
        if (prefix.empty()) continue;
        // The same two tests as in psychology_path_prefix_score; if they drift apart, pictures
        // could pass the filter without earning prefix points.
        if (eng::begins_with(base, prefix) || eng::contains(base, prefix + "_")) return true;
    }
    return false;
}

// For the word "patience" with no sentence, "motivation_personality_growth_075" scores 6200 for
// the first prefix, 850 for the term "growth" and 480 for its number, 7530 in all.
int psychology_score_path(std::string_view path, const PsychologyProfile& profile) {
    const std::string base = base_name_lower(path);
    // The large negative value lies far below the raw minimum, so select drops the picture
    // whatever else its name contains.
    if (base.empty() || eng::begins_with(base, "puzzle")) return -100000;
    for (const char* word : kRejectedWords) {
        if (eng::contains(base, word)) return -100000;
    }
    int score = psychology_path_prefix_score(path, profile.prefixes);
    // The key has no separators, so the scene "mobile phone" finds "mobile_phone_3" as
    // "mobilephone".
    const std::string key = compact_asset_key(base);
    const std::string word_key = compact_asset_key(profile.word), scene = compact_asset_key(profile.scene_key);
    if (!word_key.empty() && eng::contains(key, word_key)) score += 9000;
    if (!scene.empty() && eng::contains(key, scene)) score += 5000;
    for (const std::string& raw : profile.terms) {
        const std::string term = eng::to_lower(eng::trim(raw));
        if (term.empty()) continue;
        const std::string term_key = compact_asset_key(term);
        if (!term_key.empty() && eng::contains(key, term_key)) score += 850;
        else if (term.size() >= 5 && eng::contains(base, eng::replace(term, " ", "_"))) score += 500;
    }
    if (const int n = photo_number(base); n > 0) {
        for (const NumberBonus& b : kNumberBonuses) {
            if (n >= b.from && n <= b.to) score += b.bonus;
        }
    }
    if (has_any(profile.word, {"patience", "growth", "planning", "practice"}) &&
        eng::contains(base, "family_honor_teacher"))
        score -= 2400;
    // For the word "screen", "family_honor_teacher_010" gets 5840 for its prefix and 850 for
    // "family"; taking off 3200 leaves 3490, just under the raw minimum. Any further matching term
    // lifts it over again.
    if (eng::contains(profile.word, "screen") && eng::contains(base, "family_honor_teacher") &&
        !has_any(base, {"screen", "phone", "mobile"}))
        score -= 3200;
    return score;
}

// A path in the window costs at least 9000 + 180 = 9180. It has also been used at least once, so
// the two penalties come to 10630 or more, and only a raw score of 13380 or higher can still
// qualify.
int PsychologyPhotoMemory::recent_penalty(const std::string& path) const {
    const auto at = std::find(recent_.begin(), recent_.end(), path);
    if (at == recent_.end()) return 0;
    const int d = int(recent_.size()) - int(at - recent_.begin());
    return kRecentPenalty + kRecentPlacePenalty * d;
}

// Reads the memory without changing it, so the same profile, library, seed and memory give the
// same choice. An empty path in the result means that nothing qualified; best_raw_score then still
// tells how near the library came.
PsychologyPhotoMemory::Choice PsychologyPhotoMemory::select(const PsychologyProfile& profile,
                                                            const eng::PackedStringArray& library,
                                                            std::int64_t seed) const {
    Choice choice;
    if (library.empty()) return choice;
    eng::PackedStringArray allowed;
    for (const std::string& prefix : profile.prefixes) psychology_add_prefix(allowed, prefix);
    struct Candidate {
        std::string path;
        int score;
    };
    std::vector<Candidate> candidates;
    bool any_scored = false;
    for (const std::string& path : library) {
        if (!path_matches_dataset_prefix(path, allowed)) continue;
        const int raw = psychology_score_path(path, profile);
        // The first scored path sets the best whatever its value, so a library of refused pictures
        // reports -100000 and not the field's starting value.
        if (!any_scored || raw > choice.best_raw_score) choice.best_raw_score = raw;
        any_scored = true;
        if (raw < kMinRawScore) continue;
        const auto used = usage_.find(path);
        const int penalty = kUsePenalty * (used == usage_.end() ? 0 : used->second) + recent_penalty(path);
        // Adds 0 to 250 depending on path, word and seed, which varies the order of near equals
        // from puzzle to puzzle while staying repeatable.
        const int jitter = int(wrapped_magnitude(eng::stable_hash(path + ":" + profile.word + ":" + std::to_string(seed)), 0) % 251);
        const int final_score = raw - penalty + jitter;
        if (final_score >= kMinFinalScore) candidates.push_back({path, final_score});
    }
    if (candidates.empty()) return choice;
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // The path breaks ties because std::sort doesn't keep the order of equals, and the pool
        // index below depends on position.
        return a.score != b.score ? a.score > b.score : a.path < b.path;
    });
    std::vector<std::string> pool;
    for (const Candidate& c : candidates) {
        if (pool.size() >= std::size_t(QBK_PSYCHOLOGY_REAL_DATASET_POOL_LIMIT_AAA)) break;
        // With a best score of 7000, a candidate at 5200 enters and one at 5199 doesn't. The best
        // one always fits its own spread, so the pool has an entry as long as the pool limit is
        // above zero; the modulo below relies on that.
        if (c.score >= candidates.front().score - kPoolSpread) pool.push_back(c.path);
    }
    choice.pool_size = int(pool.size());
    // The score decides only who enters the pool; the place in it comes from seed and word. A
    // magnitude of 17 with five photos picks index 2.
    const std::uint64_t index = wrapped_magnitude(seed, eng::stable_hash(profile.word)) % pool.size();
    choice.path = pool[std::size_t(index)];
    return choice;
}

void PsychologyPhotoMemory::mark_used(const std::string& path) {
    // Trimming is only for this test. The path is stored as given, so it must be the same string
    // as in the library list or the penalties won't find it.
    if (eng::trim(path).empty()) return;
    ++usage_[path];
    recent_.push_back(path);
    while (recent_.size() > std::size_t(QBK_PSYCHOLOGY_REAL_DATASET_RECENT_WINDOW_AAA)) recent_.pop_front();
}

int PsychologyPhotoMemory::usage(const std::string& path) const {
    // Looking up with find keeps the method const and adds no zero entry for an unknown path.
    const auto at = usage_.find(path);
    return at == usage_.end() ? 0 : at->second;
}

// Paints the background, then the scene, then an emblem for the scene key on top. It hands back
// the scene it painted through scene_out and a label that stands in for a file path.
eng::Image build_psychology_similar_card(const eng::Dictionary& payload, std::string_view active_mode,
                                         eng::Vector2i requested, eng::Dictionary& scene_out, std::string& label) {
    using namespace paint;
    const eng::Vector2i size = safe_canvas_size(requested);
    const int W = int(size.x), H = int(size.y);
    const std::string word = psychology_focus_word(payload);
    const std::string scene_key =
        psychology_scene_key_for_word(word, payload_mode(payload, active_mode), payload_category(payload));
    const eng::Variant* held = payload.find(k::real_scene.text);
    scene_out = held != nullptr && held->is_dictionary() ? held->as_dictionary() : eng::Dictionary();
    // Set before painting, because both scene painters are given this dictionary. The key from the
    // word replaces whatever scene key the payload's own scene brought.
    scene_out.set(k::scene_key, scene_key);

    eng::Image card = eng::Image::create(W, H);
    draw_scene_background(card, scene_out);
    draw_real_scene(card, {0, 0, W, H}, scene_out);
    const int cx = W / 2, cy = trunc_int(0.52 * H);
    constexpr eng::Color gold{1.0, 0.86, 0.2, 1};
    constexpr eng::Color skin{0.98, 0.72, 0.48, 1};
    if (scene_key == "mobile phone") {
        draw_rect(card, {cx - 100, cy - 155, 200, 270}, {0.05, 0.09, 0.16, 1});
        draw_rect(card, {cx - 78, cy - 128, 156, 210}, {0.48, 0.82, 1.0, 1});
        draw_circle(card, {cx, cy + 95}, 14, {0.92, 0.95, 1.0, 1});
        draw_border(card, {cx - 100, cy - 155, 200, 270}, gold, 6);
    } else if (scene_key == "school") {
        draw_rect(card, {cx - 170, cy - 135, 340, 180}, {0.1, 0.42, 0.34, 1});
        draw_border(card, {cx - 170, cy - 135, 340, 180}, gold, 6);
        draw_circle(card, {cx, cy + 110}, 46, gold);
    } else if (scene_key == "coin") {
        for (int i = 0; i < 5; ++i) {
            // The coins at odd places sit 25 pixels higher, which gives a zigzag of five centres
            // from cx - 120 to cx + 120.
            const int lift = 25 * (i % 2);
            draw_circle(card, {cx - 120 + 60 * i, cy + 40 - lift}, 42, {1.0, 0.74, 0.1, 1});
            // The square around the coin: its corner is the centre less the radius of 42, and its
            // side is twice the radius.
            draw_border(card, {cx - 162 + 60 * i, cy - 2 - lift, 84, 84}, {0.68, 0.42, 0.03, 0.8}, 4);
        }
    } else if (scene_key == "job") {
        draw_rect(card, {cx - 150, cy - 110, 300, 190}, {0.22, 0.34, 0.48, 1});
        draw_border(card, {cx - 150, cy - 110, 300, 190}, gold, 6);
        draw_circle(card, {cx - 70, cy + 115}, 32, skin);
        draw_circle(card, {cx + 70, cy + 115}, 32, skin);
    } else {
        // Drawn for "family" and also for "doctor" and "book", which have no emblem of their own.
        draw_circle(card, {cx - 105, cy + 55}, 54, skin);
        draw_circle(card, {cx + 105, cy + 55}, 54, skin);
        // Emblem sizes are fixed and don't follow the canvas. At a width of 256 this band starts
        // at x = 128 - 185 = -57, so the painter is given coordinates outside the image.
        draw_rect(card, {cx - 185, cy + 90, 370, 72}, gold.with_alpha(0.85));
    }
    // The word "calm" gives "PSYCHOLOGY_SIMILAR_CARD:doctor:calm".
    label = eng::format("PSYCHOLOGY_SIMILAR_CARD:%s:%s", scene_key, word);
    return card;
}

}  // namespace game::generator
