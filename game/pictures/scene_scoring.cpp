/*
 * Rates pictures by the words in their file names, so that those fitting a scene rise and
 * unsuitable ones sink. A raw scene key is normalised through an alias table, then looked up in a
 * token table of exact, safe and blocked words. These and the tag and lock tables fetched for the
 * key are gathered into one weights record, which the path score reads for each picture. The pool
 * function builds that record once, then scores, sorts and trims a path list; the strict search
 * uses the token table alone, without scores. Apart from constant tables, calls share no state.
 */
#include "game/pictures/scene_scoring.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/generator/scene_blueprint.h"
#include "game/pictures/file_name_tags.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;
namespace gk = generator::contract::keys;
using Words = std::vector<std::string_view>;

// The keys of a row are replaced by its `normalized` word. They must be written in lower case with
// "_" for blanks, the form in which they are compared. The views point at string literals, which
// outlive the table.
struct KeyAlias {
    Words keys;
    std::string_view normalized;
};

// Rows are searched from the top and the first hit wins, so a word listed twice would follow its
// earlier row. A key without a row, such as "farmer", passes through unchanged.
const std::vector<KeyAlias>& key_aliases() {
    static const std::vector<KeyAlias> table{
        {{"apples", "fruit", "fruits", "orchard"}, "apple"},
        {{"kind", "care", "help", "friend", "friends", "friendship", "respect", "unity"}, "kindness"},
        {{"read", "reading", "learn", "learning", "school", "listen", "listening"}, "book"},
        {{"body", "fitness", "exercise", "healthy", "health", "wellness", "habit", "habits", "healthy_habits",
          "healthy_life"}, "health"},
        {{"growth", "grow", "patience", "effort", "progress", "improve", "practice", "mistake", "mistakes",
          "resilience", "discipline"}, "practice"},
        {{"bird", "birds", "eagle", "nest"}, "birds"},
        {{"animal", "animals", "deer", "bear", "wolf", "fox", "rabbit", "wildlife"}, "animals"},
        {{"historic", "history", "landmark", "building", "buildings", "museum_building"}, "historic_buildings"},
        {{"car", "cars", "vehicle", "vehicles", "road", "wheel"}, "cars"},
        {{"flower", "flowers", "plant", "plants", "garden"}, "flowers_plants"},
        {{"tree", "forest", "water", "land", "air"}, "nature"},
        {{"future", "chance", "goal", "success", "confidence", "tomorrow", "career", "graduation"}, "opportunity"},
        {{"dream"}, "dream"},
        {{"idea", "creativity"}, "idea"},
        {{"joy", "happy", "happiness"}, "joy"},
        {{"question", "ask", "asking"}, "question"},
        {{"understand", "understanding", "empathy"}, "understand"},
        {{"value", "values"}, "value"},
        {{"weather"}, "water"},
        {{"explore", "experience", "excel"}, "explore"},
        {{"yes"}, "yes"},
        {{"zen", "peace", "calm", "breathing", "quiet"}, "zen"},
        {{"zero"}, "zero"},
    };
    return table;
}

// In the path score a name with an `exact` word earns 420, one with merely a `safe` word 180, and
// a `blocked` word rejects the picture.
struct TokenRow {
    Words keys;  // empty: every other key (exact token: the key itself)
    Words exact, safe, blocked;
};

// Lookups in this file use normalised keys, so a new row needs the word that the alias table
// yields: "apple", not "fruit". The row with empty keys must stay last, because it matches any key
// and would hide the rows below it.
const std::vector<TokenRow>& token_table() {
    static const std::vector<TokenRow> table{
        {{"apple"}, {"apple", "apples", "orchard"}, {"fruit", "fruits", "healthy_food", "food"},
         {"hygiene", "wash", "washing", "hand", "hands", "soap", "sink", "bathroom", "book", "reading", "library",
          "wildlife", "deer", "animal", "bird"}},
        {{"kindness"},
         {"kindness", "kind", "help", "helping", "helping_people", "help_people", "helping_friend", "friend_help",
          "friendship", "respect", "sharing_kindness", "child_kindness", "family_honor_teacher"},
         {"family", "friend", "people", "child", "children", "teacher", "school", "care"},
         {"wildlife", "deer", "animal", "bird", "hunting", "weapon"}},
        {{"book"}, {"book", "reading", "library", "learning", "education", "school", "student", "teacher"},
         {"education", "learning", "school", "teacher", "student"}, {"hygiene", "wildlife", "deer", "animal", "hunting"}},
        {{"health"},
         {"health", "healthy", "healthy_lifestyle", "healthy_habits", "healthy_life", "wellness", "fitness", "exercise",
          "sport", "hygiene", "clean", "body", "mind", "growth"},
         {"sport", "body", "hygiene", "clean", "wellness", "psychology_good_choices", "healthy_life", "food", "water",
          "garden", "growth"},
         {"doctor", "clinic", "hospital", "patient", "wildlife", "deer", "history", "landmark", "weapon"}},
        {{"nature"}, {"nature", "forest", "tree", "river", "waterfall", "garden"},
         {"environment", "plant", "green", "farm", "weather"}, {"money", "coin", "cash", "hygiene"}},
        {{"water"}, {"water", "drink", "drinking", "river", "clean_water", "glass_water", "life"},
         {"river", "clean", "drink", "wash", "nature", "garden"}, {"hunting", "weapon"}},
        {{"opportunity"}, {"opportunity", "gate", "path", "future", "goal", "success"},
         {"motivation", "growth", "graduation", "work"}, {"hygiene", "deer", "wildlife", "animal"}},
        {{"zen"}, {"zen", "peace", "calm", "quiet", "breathing", "mind", "peaceful"},
         {"nature", "garden", "water", "tree", "soft_light", "focus"},
         {"zero", "z_is_for_zero", "money", "coin", "car", "road", "hygiene", "wildlife", "deer", "animal"}},
        {{"farmer"}, {"farmer", "farm", "work", "field", "tools", "useful_work"},
         {"field", "garden", "work", "skill", "family"}, {"zero", "zen", "wildlife", "deer", "animal", "hygiene"}},
        {{"money", "coin"}, {"coin", "coins", "money", "saving", "wallet", "bank"}, {"cash", "finance", "value"},
         {"hygiene", "wildlife", "deer", "animal"}},
        {{}, {}, {"learning", "education"}, {"hunting", "weapon"}},
    };
    return table;
}

// A key without its own row, such as "practice", ends at the keyless row. The reference points
// into the static table and so stays valid.
const TokenRow& token_row(std::string_view key) {
    for (const TokenRow& row : token_table())
        if (row.keys.empty() || std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end()) return row;
    return token_table().back();
}

eng::PackedStringArray list_of(const Words& words) {
    eng::PackedStringArray out;
    for (std::string_view word : words) out.push_back(std::string(word));
    return out;
}

const Words kNoiseTokens{"collage", "poster", "banner", "label", "labels", "caption", "title",
                         "word", "words", "text", "watermark", "logo", "good_dreams"};
// Charged once for each noise entry found, so two of them cost 3600.
constexpr std::int64_t kNoiseCost = 1800;

// A scene counts as a growth scene when its key is listed here or when one of its query terms is
// among kGrowthTerms; human_priority is 0 for the others.
const Words kGrowthKeys{"practice", "opportunity", "dream", "idea", "question",
                        "understand", "value", "zen", "kindness", "book"};
const Words kGrowthTerms{"growth", "grow", "patience", "practice", "effort", "progress",
                         "improve", "confidence", "motivation", "goal", "learning"};
const Words kHumanTokens{"child", "children", "student", "teacher", "family", "friend", "people",
                         "human", "learning", "school", "book", "practice", "goal", "confidence",
                         "motivation", "success", "future", "path", "mind", "calm"};
// Counts the leading entries of kHumanTokens, "child" to "motivation", that lift the plant
// penalty. The five after them, "success" to "calm", earn points without lifting it. A word
// inserted among the first fifteen must raise this count.
constexpr std::size_t kHumanAnchorCount = 15;
const Words kPlantTags{"tree", "plant", "garden", "nature", "forest"};
const Words kBadTokens{"fish", "fishing", "boat", "river", "wildlife", "deer", "animal", "hunting", "dark", "storm"};
// Three human words bring 510 points, just short of the plant penalty, and one bad word outweighs
// five of them (850).
constexpr std::int64_t kHumanPoints = 170, kPlantPenalty = 520, kBadCost = 900;

// The points are given once if at least one of the words is in the name: "practice" and "progress"
// together still bring 280, not 560.
struct KeyBoost {
    std::string_view key;
    Words words;
    std::int64_t points;
};
const std::vector<KeyBoost>& key_boosts() {
    static const std::vector<KeyBoost> table{
        {"practice", {"practice", "progress"}, 280}, {"understand", {"understand", "listening"}, 280},
        {"yes", {"yes"}, 280}, {"zero", {"zero"}, 280}, {"value", {"value", "growth"}, 280},
        {"nature", {"nature", "environment", "forest"}, 220}, {"idea", {"idea", "creativity", "spark"}, 280},
    };
    return table;
}

bool in(const Words& words, std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); }

// A term as the scores compare it: trimmed, lower case, blanks as "_".
std::string term_form(std::string_view text) { return eng::replace(eng::to_lower(eng::trim(text)), " ", "_"); }

// A word present in both the tags and the name is a single hit here, unlike in the sums that test
// the two separately.
bool tags_or_name_hold(const eng::PackedStringArray& tags, std::string_view base, std::string_view word) {
    return tags.has(word) || name_contains(base, word);
}

// Names with this beginning are skipped by the pool and by the strict search.
// remote_cache_file_name builds such names, so neither function picks a cached remote picture as a
// library one.
constexpr std::string_view kPuzzlePrefix = "puzzle";
// Stays as the pool's best when no path was scored, for example when the list is empty.
constexpr std::int64_t kStartingBest = -100000;
constexpr std::int64_t kPoolReach = 80;
constexpr std::size_t kPoolSize = 24;

}  // namespace

// " Healthy Life " becomes "healthy_life" and then "health". A result can itself be an alias:
// "weather" gives "water", while "water" gives "nature", so a second pass may change the key.
std::string normalize_scene_key(std::string_view scene_key) {
    const std::string key = eng::replace(eng::to_lower(eng::trim(scene_key)), " ", "_");
    for (const KeyAlias& row : key_aliases())
        if (in(row.keys, key)) return std::string(row.normalized);
    return key;
}

// Applies no aliases, so the caller must normalise first: "apple" gives its three exact words, but
// "fruit" falls to the keyless row and gives just "fruit".
eng::PackedStringArray exact_tokens(std::string_view key) {
    const TokenRow& row = token_row(key);
    return row.keys.empty() ? eng::PackedStringArray{std::string(key)} : list_of(row.exact);
}
eng::PackedStringArray safe_tokens(std::string_view key) { return list_of(token_row(key).safe); }
eng::PackedStringArray blocked_tokens(std::string_view key) { return list_of(token_row(key).blocked); }

namespace {

// Everything of a scene that the path score weighs, worked out once per scene.
struct SceneWeights {
    // `passed_key` keeps the caller's own word in term form, so "fruit" can be matched in a name
    // beside the normalised "apple".
    std::string key, passed_key;
    // `query_terms` holds the terms as given, for comparison with the photo number's range tags;
    // `term_forms` holds them cleaned, for matching names and tags.
    eng::PackedStringArray query_terms, term_forms, blocked, exact, safe, photo_forms;
    Tags family_required, family_allowed, family_blocked, scene_blocked;
    bool growth = false;
    LockTables lock_passed, lock_key;
};

// The weights of a normalised key for the professional and human terms.
void weigh_key(SceneWeights& w, std::string key, const eng::PackedStringArray& query_terms) {
    // Fills what professional_score and human_priority read. The token lists, scene blocks and
    // lock tables stay empty until scene_weights adds them.
    w.key = std::move(key);
    w.query_terms = query_terms;
    w.term_forms = {};
    // Terms that are blank after trimming are dropped here, so no name is searched for an empty
    // word.
    for (const std::string& raw : query_terms)
        if (std::string term = term_form(raw); !term.empty()) w.term_forms.push_back(std::move(term));
    w.family_required = aaa_required_family_tags(w.key);
    w.family_allowed = aaa_allowed_family_tags(w.key);
    w.family_blocked = aaa_blocked_family_tags(w.key);
    // One growth term is enough: the key "nature" with the query term "Patience" makes a growth
    // scene.
    w.growth = in(kGrowthKeys, w.key) || std::any_of(query_terms.begin(), query_terms.end(), [](const std::string& t) {
                   return in(kGrowthTerms, eng::to_lower(eng::trim(t)));
               });
}

SceneWeights scene_weights(std::string_view scene_key, std::string_view normalized_key,
                           const eng::PackedStringArray& query_terms) {
    SceneWeights w;
    weigh_key(w, normalize_scene_key(normalized_key), query_terms);
    w.passed_key = term_form(scene_key);
    w.blocked = blocked_tokens(w.key);
    w.exact = exact_tokens(w.key);
    w.safe = safe_tokens(w.key);
    for (const std::string& raw : scene_key_to_photo_tokens(w.key))
        if (std::string token = term_form(raw); !token.empty()) w.photo_forms.push_back(std::move(token));
    w.scene_blocked = semantic_blocked_tags_for_scene(w.key);
    w.lock_passed = lock_tables_for(scene_key);
    w.lock_key = lock_tables_for(w.key);
    return w;
}

// A blocked family word gives kRejectedScore at once, before any points are counted. path_score
// adds this result to its sum instead of returning it.
std::int64_t professional_score(const SceneWeights& w, std::string_view base, const Tags& tags) {
    for (const std::string& blocked : w.family_blocked)
        if (tags_or_name_hold(tags, base, blocked)) return kRejectedScore;
    std::int64_t score = 0;
    // A required tag found both in the tags and in the name brings 160 + 120 = 280; an allowed one
    // brings at most 105.
    for (const std::string& tag : w.family_required)
        score += (tags.has(tag) ? 160 : 0) + (name_contains(base, tag) ? 120 : 0);
    for (const std::string& tag : w.family_allowed)
        score += (tags.has(tag) ? 60 : 0) + (name_contains(base, tag) ? 45 : 0);
    // These points depend on the scene and not on the picture. They lift each picture that passed
    // the family check by the same amount, which matters against a minimum score but not for the
    // order among those pictures.
    for (const std::string& term : w.term_forms) {
        if (w.family_required.has(term)) score += 45;
        else if (w.family_allowed.has(term)) score += 20;
    }
    if (name_contains(base, "alphabet_") && name_contains(base, w.key)) score += 500;
    for (const KeyBoost& boost : key_boosts())
        if (boost.key == w.key &&
            std::any_of(boost.words.begin(), boost.words.end(), [&](std::string_view x) { return name_contains(base, x); }))
            score += boost.points;
    return score;
}

std::int64_t human_priority(const SceneWeights& w, std::string_view base, const Tags& tags) {
    if (!w.growth) return 0;
    std::int64_t score = 0;
    bool anchored = false;
    // The index is needed because a token's position decides whether it is an anchor.
    for (std::size_t i = 0; i < kHumanTokens.size(); ++i) {
        if (!tags_or_name_hold(tags, base, kHumanTokens[i])) continue;
        score += kHumanPoints;
        if (i < kHumanAnchorCount) anchored = true;
    }
    // Plant words are looked for in the tags alone. With the tag "tree" and "calm" as the one
    // human word, the score is 170 - 520 = -350; adding "child" lifts the penalty and gives 340.
    const bool plant = std::any_of(kPlantTags.begin(), kPlantTags.end(), [&](std::string_view t) { return tags.has(t); });
    if (plant && !anchored) score -= kPlantPenalty;
    for (std::string_view bad : kBadTokens)
        if (tags_or_name_hold(tags, base, bad)) score -= kBadCost;
    return score;
}

// The key bonuses in the thousands are meant to be read first: the other terms are mostly in the
// tens or hundreds and order pictures whose key match is equal.
std::int64_t path_score(const SceneWeights& w, std::string_view path) {
    const std::string base = base_name(path);
    const Tags tags = semantic_tags_from_file_name(base);
    std::int64_t score = 0;
    // When the passed and the normalised key are the same word, a name holding it gets both
    // bonuses, 16000. For "fruit", normalised to "apple", a name with just "apple" gets 9000.
    if (name_contains(base, w.key)) score += 9000;
    if (name_contains(base, w.passed_key)) score += 7000;
    for (std::string_view noise : kNoiseTokens)
        if (name_contains(base, noise)) score -= kNoiseCost;
    // Returns instead of subtracting, so no key bonus can make up for a blocked word.
    if (name_contains_any(base, w.blocked)) return kRejectedScore;
    score += professional_score(w, base, tags);
    score += human_priority(w, base, tags);
    // The better of the two lock scores counts, so a key that was already normalised does not earn
    // the same lock points twice.
    score += std::max(semantic_lock_score(w.lock_passed, base, tags), semantic_lock_score(w.lock_key, base, tags));
    // Exact and safe words exclude each other: a name with both gets 420, not 600, and one with
    // neither loses 140.
    if (name_contains_any(base, w.exact)) score += 420;
    else if (name_contains_any(base, w.safe)) score += 180;
    else score -= 140;
    // A term found in both places brings 175 points.
    for (const std::string& term : w.term_forms) {
        if (name_contains(base, term)) score += 95;
        if (tags.has(term)) score += 80;
    }
    for (const std::string& token : w.photo_forms)
        if (name_contains(base, token)) score += 120;
    // Range tags apply to positive photo numbers only. A tag the query asks for brings 90 whether
    // or not the file's tags hold it; otherwise it brings 12 if they do.
    if (const std::int64_t number = extract_photo_number(base); number > 0) {
        Tags block;
        add_range_tags(block, number);
        for (const std::string& tag : block) {
            if (w.query_terms.has(tag)) score += 90;
            else if (tags.has(tag)) score += 12;
        }
    }
    // Comes last yet replaces the whole sum. It also looks at the tags, which the blocked-word
    // test above does not.
    for (const std::string& blocked : w.scene_blocked)
        if (tags_or_name_hold(tags, base, blocked)) return kRejectedScore;
    return score;
}

}  // namespace

// Works out the weights anew on each call and takes `base` and `tags` from the caller, whereas
// path_score derives them from the path.
std::int64_t professional_match_score(std::string_view scene_key, std::string_view base,
                                      const eng::PackedStringArray& tags, const eng::PackedStringArray& query_terms) {
    SceneWeights w;
    weigh_key(w, normalize_scene_key(scene_key), query_terms);
    return professional_score(w, base, tags);
}

std::int64_t human_psychology_priority(std::string_view scene_key, std::string_view base,
                                       const eng::PackedStringArray& tags, const eng::PackedStringArray& query_terms) {
    SceneWeights w;
    weigh_key(w, normalize_scene_key(scene_key), query_terms);
    return human_priority(w, base, tags);
}

// Builds the full weights for a single path; for many paths of one scene, score_scene_pool builds
// them once.
std::int64_t score_path_for_scene(std::string_view path, std::string_view scene_key, std::string_view normalized_key,
                                  const eng::PackedStringArray& query_terms) {
    return path_score(scene_weights(scene_key, normalized_key, query_terms), path);
}

// A key that is present but blank gives an empty string, not "school". Inner blanks are kept;
// normalize_scene_key turns them into "_".
std::string scene_key_of(const eng::Dictionary& scene) {
    const eng::Variant* key = scene.find(gk::scene_key);
    return eng::to_lower(eng::trim(key != nullptr ? key->to_string() : std::string("school")));
}

// "Z is for Zero" adds "z_is_for_zero", "for" and "zero". The length limit applies to the pieces,
// so a short text such as "up" is still added whole.
void add_scene_words(eng::PackedStringArray& terms, std::string_view text) {
    const std::string whole = eng::replace(eng::replace(eng::to_lower(eng::trim(text)), "-", "_"), " ", "_");
    if (whole.empty()) return;
    add_tag(terms, whole);
    for (const std::string& piece : eng::split(whole, "_", false))
        if (piece.size() >= 3) add_tag(terms, piece);
}

eng::PackedStringArray scene_query_terms(const eng::Dictionary& scene) {
    static const std::vector<eng::KeyName> kTextMembers{gk::scene_key, gk::category, gk::sentence, gk::main_subject,
                                                        gk::environment, gk::action, gk::mood, gk::palette};
    eng::PackedStringArray terms;
    for (eng::KeyName member : kTextMembers) {
        // Missing and nil members are skipped, so their text form does not become a term.
        const eng::Variant* value = scene.find(member);
        if (value != nullptr && !value->is_nil()) add_scene_words(terms, value->to_string());
    }
    for (const std::string& object : generator::clean_prompt_support_objects(scene.get(gk::support_objects, eng::Array())))
        add_scene_words(terms, object);
    for (const std::string& token : scene_key_to_photo_tokens(scene_key_of(scene))) add_scene_words(terms, token);
    return terms;
}

// The path breaks ties, so the order does not depend on how the folder was listed.
bool scored_sorts_before(const eng::Dictionary& a, const eng::Dictionary& b) {
    const std::int64_t score_a = a.get(k::score, 0).to_int(), score_b = b.get(k::score, 0).to_int();
    if (score_a != score_b) return score_a > score_b;
    return a.get(k::path, "").to_string() < b.get(k::path, "").to_string();
}

// With a, b, c, d, e, b recent and seed 6, the source is a, c, d, e and the start is 6 % 4 = 2,
// giving d, e, a, c. A single path is returned even if it is recent.
eng::PackedStringArray rotate_candidates(const eng::PackedStringArray& paths, std::int64_t seed,
                                         const eng::PackedStringArray& recent) {
    if (paths.size() <= 1) return paths;
    eng::PackedStringArray source;
    for (const std::string& path : paths)
        if (!recent.has(path)) source.push_back(path);
    // When every path is recent, the full list is used again rather than nothing.
    if (source.empty()) source = paths;
    // The remainder is taken before the absolute value, so even the smallest 64-bit seed stays
    // within range, and a negative seed gives a valid index.
    const std::size_t start = std::size_t(std::llabs(seed % std::int64_t(source.size())));
    eng::PackedStringArray out;
    for (std::size_t i = 0; i < source.size(); ++i) out.push_back(source[(start + i) % source.size()]);
    return out;
}

ScenePool score_scene_pool(const eng::PackedStringArray& paths, std::string_view scene_key,
                           const eng::PackedStringArray& query_terms, std::int64_t min_score) {
    const SceneWeights weights = scene_weights(scene_key, normalize_scene_key(scene_key), query_terms);
    ScenePool pool;
    pool.best = kStartingBest;
    std::vector<eng::Dictionary> scored;
    for (const std::string& path : paths) {
        if (eng::begins_with(base_name(path), kPuzzlePrefix)) continue;
        const std::int64_t score = path_score(weights, path);
        // The best score covers paths below `min_score` too, so it is reported even when the pool
        // comes out empty.
        pool.best = std::max(pool.best, score);
        if (score >= min_score) scored.push_back(eng::Dictionary{{k::path, path}, {k::score, score}});
    }
    pool.any_scored = !scored.empty();
    std::stable_sort(scored.begin(), scored.end(), scored_sorts_before);
    // With a minimum of 500, a best of 900 sets the floor at 820, while a best of 550 leaves it at
    // 500.
    const std::int64_t floor = std::max(min_score, pool.best - kPoolReach);
    for (const eng::Dictionary& record : scored) {
        if (pool.paths.size() >= kPoolSize) break;
        if (record.get(k::score, 0).to_int() >= floor) pool.paths.push_back(record.get(k::path, "").to_string());
    }
    return pool;
}

// Returns "root/name" paths in listing order. Safe matches are used only when the folder has no
// exact match; the two lists are never mixed.
eng::PackedStringArray strict_token_candidates(std::string_view scene_key, const eng::PackedStringArray& files,
                                               const eng::PackedStringArray& extensions, std::string_view root) {
    const std::string key = normalize_scene_key(scene_key);
    const eng::PackedStringArray exact = exact_tokens(key), safe = safe_tokens(key), blocked = blocked_tokens(key);
    eng::PackedStringArray exact_list, safe_list;
    for (const std::string& name : files) {
        // `extensions` must be lower case and without the dot. For a name with no dot, npos + 1
        // wraps to 0 and the whole name is compared as the extension.
        if (!extensions.has(eng::to_lower(name.substr(name.find_last_of('.') + 1)))) continue;
        const std::string base = base_name(name);
        // Tested before the exact words, so a name holding both a blocked and an exact word is
        // dropped.
        if (eng::begins_with(base, kPuzzlePrefix) || name_contains_any(base, blocked)) continue;
        if (name_contains_any(base, exact)) exact_list.push_back(std::string(root) + "/" + name);
        else if (name_contains_any(base, safe)) safe_list.push_back(std::string(root) + "/" + name);
    }
    return !exact_list.empty() ? exact_list : safe_list;
}

}  // namespace game::pictures
