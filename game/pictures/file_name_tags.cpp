/*
 * Turns a photo's file name into a list of tags and scores those tags against a scene key, so that
 * photos can be matched to scenes. Tags come from family names, words and the trailing number
 * found in the name; the scene key picks one row of required, allowed and blocked tags plus name
 * tokens. The score adds both sides up, then applies extra terms for a few keys, and the candidate
 * collector sorts files into tiers by it. The tables are constant statics built on first use, so
 * the functions share no changing state. Keys are matched exactly, so they must be trimmed and
 * lower case before a lookup.
 */
#include "game/pictures/file_name_tags.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::pictures {
namespace {

using Words = std::vector<std::string_view>;

// A numbered series of photos. One of the names inside a file name selects it, and so does a photo
// number from first to last, both ends included. The views point at string literals, so they stay
// valid for the whole run.
struct PhotoFamily {
    Words names;
    std::int64_t first, last;
    Words tags;
};

// The ranges follow each other without gap or overlap from 31 to 300, so a number belongs to at
// most one family. Keep it that way when adding a row: add_range_tags does not stop at the first
// hit and would merge the tags of overlapping rows. Numbers below 31 or above 300 add nothing.
const std::vector<PhotoFamily>& photo_families() {
    static const std::vector<PhotoFamily> table{
        {{"hygiene_personal"}, 31, 45, {"hygiene", "health", "clean", "body"}},
        {{"hygiene_public_recycle"}, 46, 60, {"hygiene", "recycle", "environment", "public"}},
        {{"psychology_good_choices"}, 61, 75, {"psychology", "choice", "healthy_life", "mind"}},
        {{"sport_fitness"}, 76, 90, {"sport", "fitness", "health", "body"}},
        {{"nature_environment"}, 91, 105, {"nature", "environment", "tree", "forest"}},
        {{"kindness_food_help"}, 106, 120, {"kindness", "food", "help", "health"}},
        {{"education_quillbrook"}, 121, 135, {"education", "learning", "game", "puzzle", "school"}},
        {{"family_honor_teacher"}, 136, 150, {"family", "respect", "teacher", "school"}},
        {{"play_team_individual"}, 151, 165, {"play", "team", "sport", "friend"}},
        {{"geography_city_village"}, 166, 180, {"geography", "city", "village", "world"}},
        {{"technology_skills_jobs"}, 181, 195, {"technology", "skill", "job", "work"}},
        {{"world_people_culture"}, 196, 210, {"world", "people", "culture", "respect"}},
        {{"weather_growth_farm"}, 211, 225, {"weather", "growth", "farm", "nature"}},
        {{"success_graduation_factory"}, 226, 240, {"success", "graduation", "factory", "work"}},
        {{"history_civilization", "history_civilization_landmarks"}, 241, 255,
         {"history", "civilization", "landmark", "culture"}},
        {{"wildlife_birds"}, 256, 270, {"wildlife", "bird", "nature", "animal"}},
        {{"motivation_growth", "motivation_personality_growth"}, 271, 285,
         {"motivation", "growth", "personality", "mind"}},
        {{"maslow_learning", "maslow_needs_learning"}, 286, 300, {"maslow", "needs", "learning", "psychology"}},
    };
    return table;
}

// The family whose name also reads as holding "cash".
constexpr std::string_view kCashFamilyName = "education_quillbrook";
constexpr std::string_view kCashWord = "cash";

// One hit among the words adds the whole tag list. The words are sought in the file name, while
// the tags are what the scene tables are compared with, so the two lists need not agree.
struct TagRule {
    Words words;
    Words tags;
};

// Rows may overlap and repeat words, because each matching row is applied and add_tag drops
// repeats. Row order therefore changes only the order of the tags, not the score. Matching is by
// substring, so a short word added here also fires inside longer words.
const std::vector<TagRule>& tag_rules() {
    static const std::vector<TagRule> table{
        {{"apple", "apples"}, {"apple", "fruit", "food"}},
        {{"orchard"}, {"orchard", "tree", "fruit"}},
        {{"fruit", "fruits"}, {"fruit", "food", "health"}},
        {{"food"}, {"food"}},
        {{"vegetable", "vegetables"}, {"food", "vegetables", "health"}},
        {{"kitchen"}, {"kitchen", "food"}},
        {{"coin", "money", "cash", "saving"}, {"money", "finance", "coin"}},
        {{"parent", "mother", "father"}, {"family"}},
        {{"teacher", "classroom", "school"}, {"school"}},
        {{"health", "healthy"}, {"health", "healthy_life"}},
        {{"doctor"}, {"doctor", "clinic", "health"}},
        {{"clinic", "hospital", "patient"}, {"clinic", "patient", "health"}},
        {{"deer"}, {"animal", "wildlife", "deer"}},
        {{"animal", "dog", "cat", "bird", "wildlife"}, {"animal", "wildlife"}},
        {{"child", "children", "people", "person", "friend", "family"}, {"human", "people"}},
        {{"dream", "goal", "future"}, {"dream", "goal", "future", "opportunity", "success", "motivation"}},
        {{"exercise", "sport", "fitness"}, {"exercise", "sport", "fitness", "health", "body"}},
        {{"friend", "friendship"}, {"friend", "friendship", "kindness", "people", "human"}},
        {{"garden", "flower", "plant"}, {"garden", "plant", "flower", "nature", "growth"}},
        {{"idea", "creativity", "spark"}, {"idea", "creativity", "thinking", "learning", "mind"}},
        {{"joy", "happy", "happiness"}, {"joy", "happy", "happiness", "smile", "positive"}},
        {{"kindness", "connection", "family_love"}, {"kindness", "family", "help", "care", "human", "people"}},
        {{"learn", "reading", "study"}, {"learn", "learning", "reading", "book", "education", "school"}},
        {{"listening", "listen"}, {"listen", "listening", "understand", "communication", "learning"}},
        {{"mind", "brain"}, {"mind", "brain", "thinking", "focus", "psychology"}},
        {{"nature", "environment"}, {"nature", "environment", "forest", "wildlife", "water"}},
        {{"opportunity", "chance"}, {"opportunity", "chance", "success", "work", "future"}},
        {{"practice", "progress", "effort"}, {"practice", "progress", "effort", "skill", "improve", "learning"}},
        {{"question", "asking", "curiosity"}, {"question", "asking", "curiosity", "school", "teacher", "learning"}},
        {{"respect", "react", "positive"}, {"respect", "reaction", "positive", "think", "choice", "psychology"}},
        {{"smile", "teacher", "travel", "exploration"}, {"smile", "teacher", "travel", "explore", "learning", "positive"}},
        {{"truth", "justice", "honesty"}, {"truth", "justice", "honesty", "respect", "value", "psychology"}},
        {{"understanding", "understand"}, {"understand", "empathy", "communication", "people", "learning"}},
        {{"value", "growth"}, {"value", "growth", "money", "skill", "knowledge", "choice"}},
        {{"water", "weather"}, {"water", "weather", "life", "health", "nature"}},
        {{"explore", "experience", "excel"}, {"explore", "experience", "excel", "curiosity", "nature", "learning"}},
        {{"yes"}, {"yes", "positive", "choice", "learning", "start"}},
        {{"zero"}, {"zero", "math", "beginning", "number", "learning"}},
        {{"career", "job", "engineer"}, {"career", "job", "work", "dream", "goal", "future"}},
        {{"justice", "moral", "truth"}, {"justice", "truth", "honesty", "respect", "value", "choice"}},
        {{"teacher", "teach"}, {"teacher", "teach", "school", "learning", "education"}},
        {{"travel", "tour"}, {"travel", "explore", "experience", "world", "learning"}},
        {{"react", "response"}, {"reaction", "respect", "psychology", "choice", "positive"}},
        {{"listen", "listening"}, {"listening", "listen", "understand", "communication", "learning"}},
    };
    return table;
}

// One row of a per-key table; a row with no keys is the row of every other
// key, where the marker kKeyItself stands for the key with blanks as "_".
struct KeyRow {
    // Compared whole and case-sensitively with the scene key. Blanks stay blanks here, so "mobile
    // phone" finds its row and "mobile_phone" falls through to the last one.
    Words keys;
    // In the scene and family tables these are the required, allowed and blocked tags, in that
    // order. The photo token table fills just the first.
    Words first, second, third;
};
constexpr std::string_view kKeyItself = "<key>";

// Rows are tried from the top and the first match wins, so the row without keys has to stay last;
// placed higher, it would hide the rows under it. A tag may stand in both the first and second
// list, as "fruit" does for "apple"; the score then counts it as required only. A tag in the third
// list outweighs both.
const std::vector<KeyRow>& scene_tag_table() {
    static const std::vector<KeyRow> table{
        {{"apple"},
         {"apple", "fruit", "orchard", "garden"},
         {"fruit", "food", "orchard", "tree", "garden"},
         {"hygiene", "wash", "washing", "hand", "hands", "soap", "sink", "bathroom", "book", "reading", "library",
          "wildlife", "deer", "animal"}},
        {{"vegetables"},
         {"vegetables", "food", "kitchen"},
         {"health", "kindness", "help"},
         {"geography", "history", "landmark", "technology", "money", "finance", "wildlife"}},
        {{"coin"},
         {"money", "finance", "coin"},
         {"education", "learning", "success"},
         {"hygiene", "geography", "history", "wildlife", "nature"}},
        {{"family"},
         {"family", "parent", "respect"},
         {"kindness", "home", "respect", "teacher"},
         {"geography", "history", "wildlife", "money", "finance"}},
        {{"kindness"},
         {"kindness", "help", "friend", "human"},
         {"school", "education", "family", "respect", "people", "human"},
         {"geography", "history", "wildlife", "animal", "deer", "bird"}},
        {{"school", "book"},
         {"school", "education", "learning", "teacher"},
         {"game", "puzzle", "respect", "teacher"},
         {"geography", "history", "wildlife"}},
        {{"health"},
         {"health", "healthy_life", "healthy_habits", "fitness", "exercise", "sport", "hygiene", "body", "mind",
          "growth"},
         {"clean", "water", "food", "vegetables", "garden", "psychology", "choice", "wellness"},
         {"doctor", "clinic", "hospital", "patient", "geography", "history", "money", "finance", "wildlife"}},
        {{"doctor"},
         {"clinic", "doctor", "patient", "hospital"},
         {"body", "clean", "health"},
         {"geography", "history", "money", "finance", "wildlife"}},
        {{"tree", "forest", "nature"},
         {"growth", "plant", "tree", "garden", "environment"},
         {"growth", "farm", "nature", "environment", "garden", "plant"},
         {"fish", "fishing", "boat", "lake", "river", "water", "wildlife", "animal", "deer"}},
        {{"farmer"}, {"farm", "nature", "growth", "food"}, {"weather", "growth", "work", "job", "technology"}, {}},
        {{"footballer"}, {"sport", "fitness", "team", "play"}, {"health", "body", "friend"}, {}},
        {{"mobile phone"}, {"technology", "learning", "education", "game"}, {"skill", "school"}, {}},
        {{}, {kKeyItself}, {"education", "learning"}, {}},
    };
    return table;
}

// Same row layout and order rule as the scene table, but with its own keys and lists, read through
// the aaa_ functions. It takes no part in semantic_lock_score, so a change here leaves those
// scores alone.
const std::vector<KeyRow>& family_tag_table() {
    static const Words kWeapons{"weapon", "hunting"};
    static const std::vector<KeyRow> table{
        {{"apple"},
         {"apple", "fruit", "orchard"},
         {"food", "healthy", "kitchen", "table", "tree", "garden"},
         {"hygiene", "wash", "soap", "bathroom", "wildlife", "deer", "history", "vehicle"}},
        {{"book", "learn"},
         {"book", "reading", "library", "learn", "learning", "education"},
         {"school", "teacher", "student", "practice", "question"},
         {"wildlife", "deer", "vehicle", "factory"}},
        {{"care", "kindness", "friend", "respect"},
         {"kindness", "care", "friend", "family", "people", "human", "respect", "help"},
         {"school", "teacher", "community", "helping", "relationship"},
         kWeapons},
        {{"dream", "opportunity"},
         {"dream", "goal", "future", "opportunity", "success", "motivation"},
         {"career", "job", "work", "path", "door", "graduation"},
         kWeapons},
        {{"exercise", "health"},
         {"exercise", "sport", "fitness", "health", "healthy", "healthy_lifestyle", "healthy_habits", "body",
          "wellness", "hygiene", "clean", "mind", "growth"},
         {"hygiene", "clean", "food", "water", "wellness", "garden", "vegetables", "psychology", "choice",
          "healthy_life"},
         {"doctor", "clinic", "hospital", "patient", "weapon", "hunting"}},
        {{"garden"},
         {"garden", "plant", "flower", "vegetables", "growth", "nature"},
         {"fruit", "orchard", "farm", "tree", "water"},
         kWeapons},
        {{"idea"},
         {"idea", "creativity", "thinking", "mind", "brain", "learning"},
         {"science", "invent", "innovation", "study", "book"},
         kWeapons},
        {{"joy", "smile"},
         {"joy", "happy", "happiness", "smile", "positive"},
         {"friend", "family", "travel", "sport", "play"},
         kWeapons},
        {{"mind"}, {"mind", "brain", "thinking", "focus", "psychology"}, {"calm", "zen", "focus", "learn", "book"}, kWeapons},
        {{"nature"},
         {"nature", "forest", "river", "mountain", "tree", "environment", "wildlife"},
         {"water", "weather", "garden", "animal", "bird", "farm"},
         kWeapons},
        {{"practice"},
         {"practice", "repeat", "skill", "effort", "improve", "progress", "patience", "learning", "student", "child",
          "goal", "confidence"},
         {"learn", "study", "student", "child", "goal", "confidence", "school", "book", "skill", "work"},
         kWeapons},
        {{"question"},
         {"question", "asking", "curiosity", "teacher", "classroom", "school"},
         {"learn", "understand", "listen", "idea"},
         kWeapons},
        {{"understand"},
         {"understand", "listening", "listen", "empathy", "communication", "people"},
         {"question", "listen", "friend", "teacher", "learn"},
         kWeapons},
        {{"value"},
         {"value", "money", "skill", "knowledge", "choice", "growth"},
         {"health", "relationship", "discipline", "honesty", "empathy"},
         kWeapons},
        {{"water"},
         {"water", "weather", "river", "life", "health", "clean"},
         {"weather", "clean", "drink", "wash", "river", "nature"},
         kWeapons},
        {{"explore"},
         {"explore", "experience", "discover", "nature", "curiosity", "travel"},
         {"travel", "discover", "map", "forest", "science"},
         kWeapons},
        {{"yes"},
         {"yes", "positive", "choice", "learning", "start", "growth"},
         {"confidence", "future", "effort", "kindness", "respect"},
         kWeapons},
        {{"zero"},
         {"zero", "number", "math", "beginning", "learn", "learning"},
         {"start", "fresh", "math", "resilience", "creativity"},
         kWeapons},
        {{"money", "coin"},
         {"money", "coin", "cash", "saving", "value"},
         {"education", "learning", "positive"},
         {"wildlife", "deer", "hygiene"}},
        {{"farmer", "work"},
         {"farm", "farmer", "agriculture", "work", "field", "harvest"},
         {"education", "learning", "positive"},
         kWeapons},
        {{}, {kKeyItself}, {"education", "learning", "positive"}, kWeapons},
    };
    return table;
}

// Words looked for in the file name itself, not among its tags. Each one found adds 100, and
// nested words count separately: for "kindness", a name with "friends" matches both "friend" and
// "friends" and gains 200.
const std::vector<KeyRow>& photo_token_table() {
    static const std::vector<KeyRow> table{
        {{"apple"}, {"apple", "fruit", "orchard", "garden", "tree", "healthy", "food"}, {}, {}},
        {{"opportunity"}, {"opportunity", "gate", "path", "future", "chance", "sun", "goal"}, {}, {}},
        {{"dream"}, {"dream", "goal", "sky", "future", "sunrise", "field"}, {}, {}},
        {{"effort", "grow", "practice", "try"}, {"effort", "practice", "plant", "garden", "growth", "goal", "progress"}, {}, {}},
        {{"improve", "motivation", "you"}, {"improve", "motivation", "confidence", "goal", "progress", "sun", "field"}, {}, {}},
        {{"joy", "smile"}, {"joy", "smile", "happy", "child", "garden", "flowers"}, {}, {}},
        {{"question"}, {"question", "student", "teacher", "classroom", "school", "learning"}, {}, {}},
        {{"respect"}, {"respect", "family", "elder", "teacher", "kindness", "community"}, {}, {}},
        {{"unity"}, {"unity", "team", "family", "community", "help", "together"}, {}, {}},
        {{"value"}, {"value", "coin", "money", "family", "fruit", "choice"}, {}, {}},
        {{"work"}, {"work", "farm", "farmer", "field", "tools", "success"}, {}, {}},
        {{"explore"}, {"explore", "nature", "forest", "trail", "parent", "river"}, {}, {}},
        {{"zen"}, {"zen", "calm", "breathing", "nature", "peace", "sunlight"}, {}, {}},
        {{"kindness"},
         {"kindness", "friend", "friends", "help", "helping", "hands", "people", "child", "children", "school"}, {}, {}},
        {{"school"}, {"school", "class", "classroom", "student", "teacher", "learn", "learning"}, {}, {}},
        {{"book"}, {"book", "read", "reading", "library", "student", "learn", "learning"}, {}, {}},
        {{"calm"}, {"calm", "breathe", "breathing", "slow", "slowly", "peace", "quiet", "nature", "garden", "soft"}, {}, {}},
        {{"farmer"}, {"farm", "farmer", "tractor", "field", "crop", "harvest"}, {}, {}},
        {{"family"}, {"family", "home", "parent", "parents", "mother", "father"}, {}, {}},
        {{"coin"}, {"coin", "money", "saving", "savings", "bank", "wallet", "cash"}, {}, {}},
        {{"health"},
         {"health", "healthy", "healthy_habits", "healthy_lifestyle", "exercise", "fitness", "sport", "hygiene", "clean",
          "body", "mind", "growth", "wellness", "water", "garden"}, {}, {}},
        {{"doctor"}, {"doctor", "clinic", "hospital", "patient"}, {}, {}},
        {{"tree", "forest", "nature"}, {"tree", "forest", "nature", "garden", "river", "plant", "green"}, {}, {}},
        {{"car"}, {"car", "road", "drive", "driving", "seatbelt", "safety"}, {}, {}},
        {{"mobile phone"}, {"phone", "mobile", "screen", "technology", "timer"}, {}, {}},
        {{"vegetables"}, {"vegetable", "vegetables", "food", "kitchen", "healthy", "garden"}, {}, {}},
        {{}, {kKeyItself}, {}, {}},
    };
    return table;
}

// Photo numbers from first to last, both included, for the keys listed.
struct NumberRow {
    Words keys;
    std::int64_t first, last;
};
// Numbers to try for a scene by key alone, without looking at tags. Some ranges line up with photo
// families: "health" spans 31 to 90, which is the four families from hygiene_personal to
// sport_fitness, and "apple" takes 106 to 120, the range of kindness_food_help. Moving a family's
// range means checking these rows too.
const std::vector<NumberRow>& generic_number_table() {
    static const std::vector<NumberRow> table{
        {{"apple"}, 106, 120}, {{"calm", "tree", "forest", "nature"}, 1, 5}, {{"school", "book", "kindness"}, 6, 11},
        {{"family", "mobile phone"}, 12, 16}, {{"farmer", "vegetables"}, 17, 21}, {{"coin"}, 22, 24},
        {{"health"}, 31, 90}, {{"doctor", "car"}, 25, 30}, {{}, 1, 30},
    };
    return table;
}

// Linear search that returns the first row listing the key, or the first row with no keys at all.
// The table must not be empty, because the last line reads its back element. The reference stays
// valid as the tables passed in are function statics.
template <typename Row>
const Row& row_for(const std::vector<Row>& table, std::string_view key) {
    for (const Row& row : table)
        if (row.keys.empty() || std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end()) return row;
    return table.back();
}

// Copies the views into owned strings and swaps the marker for the key. An unlisted key such as
// "red car" thus requires the tag "red_car", the form with underscores used by the tags in the
// tables.
Tags words_of(const Words& words, std::string_view key) {
    Tags out;
    for (std::string_view word : words) out.push_back(word == kKeyItself ? eng::replace(key, " ", "_") : std::string(word));
    return out;
}

bool has(const Tags& tags, std::string_view tag) { return tags.has(tag); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// False for an empty word list. apply_key_terms relies on this: an empty zero_if_any or
// penalty_if_any never fires, and an empty unless_any never holds a penalty back.
bool has_any(const Tags& tags, const Words& words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return tags.has(w); });
}

// Bonus terms of a few keys, weighed on the tag list.
struct KeyBonus {
    // A group pays its points once, however many of its words are among the tags. Separate groups
    // of the same key add up.
    Words any_of;
    std::int64_t points;
};
// Extra scoring for one scene key. Keys without an entry keep the plain score from the scene table
// and photo tokens.
struct KeyTerms {
    std::string_view key;
    std::vector<KeyBonus> bonuses;
    Words zero_if_any;    // the score becomes 0 when the tags hold one
    Words penalty_if_any; // ... this many points come off when the tags hold one
    Words unless_any;     // ... and none of these
    std::int64_t penalty = 0;
};

// The aggregates are filled by position: key, bonus groups, zero_if_any, penalty_if_any,
// unless_any, penalty. The three word lists have the same type, so swapping two of them compiles
// and silently changes the scoring.
const std::vector<KeyTerms>& key_terms() {
    static const std::vector<KeyTerms> table{
        {"apple", {{{"apple"}, 260}, {{"fruit", "orchard"}, 180}}, {}, {}, {}, 0},
        {"water", {{{"water", "river", "drink", "clean"}, 320}}, {"exercise", "fitness", "sport", "doctor", "clinic"}, {}, {}, 0},
        {"health",
         {{{"exercise", "sport", "fitness"}, 260},
          {{"hygiene", "clean", "body"}, 220},
          {{"healthy_life", "psychology", "mind", "growth"}, 180},
          {{"food", "vegetables", "water", "garden"}, 120}},
         {}, {}, {}, 0},
        {"practice",
         {{{"child", "children", "student", "school", "book", "learning"}, 280},
          {{"practice", "goal", "confidence", "motivation", "progress"}, 240}},
         {}, {"nature", "tree", "forest", "garden"}, {"child", "student", "learning"}, 260},
        {"kindness", {{{"human", "people", "friend", "family", "school"}, 180}}, {}, {"food"},
         {"human", "people", "friend", "family"}, 120},
    };
    return table;
}

// Order matters: bonuses first, then the reset to 0, then the penalty, so a reset also wipes the
// bonuses. For "practice", the name "garden_5" arrives with 100 from the token "garden", earns no
// bonus, and its "nature" and "garden" tags cost 260 with no "child", "student" or "learning" to
// prevent it; the result is held at 0 rather than -160.
std::int64_t apply_key_terms(std::string_view key, const Tags& tags, std::int64_t score) {
    for (const KeyTerms& terms : key_terms()) {
        if (terms.key != key) continue;
        for (const KeyBonus& bonus : terms.bonuses)
            if (has_any(tags, bonus.any_of)) score += bonus.points;
        // For "water", a tag such as "sport" or "clinic" cancels the score even when "river" or
        // "clean" has just added 320.
        if (has_any(tags, terms.zero_if_any)) score = 0;
        if (has_any(tags, terms.penalty_if_any) && !has_any(tags, terms.unless_any))
            score = std::max<std::int64_t>(0, score - terms.penalty);
    }
    return score;
}

}  // namespace

// Plain substring test on the name as passed; nothing is lowered here, so callers hand in
// lower-case text.
bool name_contains(std::string_view base, std::string_view needle) {
    // An empty scene key becomes an empty photo token through the key marker. This check keeps
    // that token from counting as found.
    if (needle.empty()) return false;
    if (eng::contains(base, needle)) return true;
    // Lets the money rule, which lists "cash", fire for names of the education_quillbrook family.
    // These photos therefore also carry "money", "finance" and "coin", which blocks them for
    // scenes such as "health" and "doctor".
    return needle == kCashWord && eng::contains(base, kCashFamilyName);
}

// Needles are trimmed and lowered, but base is not, so it should already be lower case. Blank
// needles match nothing, and an empty list gives false.
bool name_contains_any(std::string_view base, const eng::PackedStringArray& needles) {
    for (const std::string& raw : needles) {
        const std::string needle = eng::to_lower(eng::trim(raw));
        if (name_contains(base, needle)) return true;
    }
    return false;
}

// Keeps the tag list trimmed, lower case, free of blanks-only entries and free of repeats. The
// score walks the list and adds points per entry, so a tag held twice would be paid twice.
void add_tag(Tags& tags, std::string_view value) {
    std::string tag = eng::to_lower(eng::trim(value));
    if (!tag.empty() && !tags.has(tag)) tags.push_back(std::move(tag));
}

void add_tags(Tags& tags, const eng::PackedStringArray& values) {
    for (const std::string& value : values) add_tag(tags, value);
}

namespace {
void add_words(Tags& tags, const Words& words) {
    for (std::string_view word : words) add_tag(tags, word);
}
}  // namespace

// Both ends of a range count. The -1 that stands for a name without digits lies outside every
// range and adds nothing.
void add_range_tags(Tags& tags, std::int64_t number_value) {
    for (const PhotoFamily& family : photo_families())
        if (number_value >= family.first && number_value <= family.last) add_words(tags, family.tags);
}

// Collects tags in three passes: family name, word rules, then photo number. The rules read the
// name and not the tags gathered so far, so they do not chain. "sport_fitness_80" gets "sport",
// "fitness", "health" and "body" from its family, then "exercise" from the sport rule; 80 lies in
// 76 to 90, which repeats the family's tags and changes nothing. The "health" tag does not trigger
// the health rule.
Tags semantic_tags_from_file_name(std::string_view base_name) {
    const std::string token = eng::to_lower(eng::trim(base_name));
    // Present for every name. No listed scene row mentions it, so it earns points only if the
    // scene key itself is "photo".
    Tags tags{"photo"};
    for (const PhotoFamily& family : photo_families()) {
        if (std::any_of(family.names.begin(), family.names.end(), [&](std::string_view n) { return name_contains(token, n); })) {
            add_words(tags, family.tags);
            // Only the first family found by name counts, whereas the word rules below all get
            // their turn.
            break;
        }
    }
    for (const TagRule& rule : tag_rules())
        if (std::any_of(rule.words.begin(), rule.words.end(), [&](std::string_view w) { return name_contains(token, w); }))
            add_words(tags, rule.tags);
    // Runs even when a family name was found, so a name from one family with a number from another
    // ends up with the tags of both.
    add_range_tags(tags, extract_photo_number(token));
    return tags;
}

// Reads the last run of digits, wherever it stands: "set12_b7" gives 7 and "img_007x" gives 7. A
// minus sign is not part of the run, so the result is negative only for a name without digits.
std::int64_t extract_photo_number(std::string_view base_name) {
    constexpr std::size_t kMaxDigits = 18;  // longer runs read as the largest number, never overflow
    std::size_t end = base_name.size();
    while (end > 0 && !is_digit(base_name[end - 1])) --end;
    if (end == 0) return -1;
    // Walks back to the start of the run, then skips leading zeros but leaves at least one digit,
    // so "000" reads as 0 and zeros do not use up the length limit.
    std::size_t begin = end;
    while (begin > 0 && is_digit(base_name[begin - 1])) --begin;
    while (begin + 1 < end && base_name[begin] == '0') ++begin;
    // Eighteen digits fit in 64 bits, so std::stoll below cannot throw for range, and the run is
    // known to be non-empty digits.
    if (end - begin > kMaxDigits) return std::int64_t(999999999999999999);
    return std::stoll(std::string(base_name.substr(begin, end - begin)));
}

// These lookups use the key as given. An upper-case or padded key misses its row and gets the
// catch-all one; lock_tables_for cleans the key first.
Tags semantic_required_tags_for_scene(std::string_view k) { return words_of(row_for(scene_tag_table(), k).first, k); }
Tags semantic_allowed_tags_for_scene(std::string_view k) { return words_of(row_for(scene_tag_table(), k).second, k); }
Tags semantic_blocked_tags_for_scene(std::string_view k) { return words_of(row_for(scene_tag_table(), k).third, k); }
Tags aaa_required_family_tags(std::string_view k) { return words_of(row_for(family_tag_table(), k).first, k); }
Tags aaa_allowed_family_tags(std::string_view k) { return words_of(row_for(family_tag_table(), k).second, k); }
Tags aaa_blocked_family_tags(std::string_view k) { return words_of(row_for(family_tag_table(), k).third, k); }
// Unlisted keys yield one token, the key with blanks as underscores, so "red car" is sought in
// file names as "red_car".
eng::PackedStringArray scene_key_to_photo_tokens(std::string_view k) {
    return words_of(row_for(photo_token_table(), k).first, k);
}

// Includes both ends: 22 and 24 give 22, 23, 24. A last value below the first gives an empty list.
std::vector<std::int64_t> make_int_range(std::int64_t first_value, std::int64_t last_value) {
    std::vector<std::int64_t> out;
    for (std::int64_t n = first_value; n <= last_value; ++n) out.push_back(n);
    return out;
}

// A key without a row of its own gets 1 to 30, the numbers below the first photo family.
std::vector<std::int64_t> generic_photo_number_bucket_for_scene(std::string_view scene_key) {
    const NumberRow& row = row_for(generic_number_table(), scene_key);
    return make_int_range(row.first, row.last);
}

// Everything here depends on the key alone, so one result can serve for scoring many names with
// semantic_lock_score.
LockTables lock_tables_for(std::string_view scene_key) {
    LockTables tables;
    // Has to come before the lookups, which match exactly. The cleaned key is also kept for
    // apply_key_terms, which compares it the same way.
    tables.key = eng::to_lower(eng::trim(scene_key));
    tables.required = semantic_required_tags_for_scene(tables.key);
    tables.allowed = semantic_allowed_tags_for_scene(tables.key);
    tables.blocked = semantic_blocked_tags_for_scene(tables.key);
    tables.photo_tokens = scene_key_to_photo_tokens(tables.key);
    return tables;
}

// Worked through for scene "apple" and name "apple_1", with tags "photo", "apple", "fruit" and
// "food": "apple" and "fruit" are required for 200, "food" is allowed for 50, the token "apple" in
// the name adds 100, and the key's bonuses add 260 and 180, giving 790. The name is searched as
// passed, so it should be lower case.
std::int64_t semantic_lock_score(const LockTables& tables, std::string_view base_name, const Tags& tags) {
    // One blocked tag settles the result at 0 before anything is added, so no token or bonus can
    // win the photo back.
    for (const std::string& blocked : tables.blocked)
        if (has(tags, blocked)) return 0;
    std::int64_t score = 0;
    for (const std::string& tag : tags) {
        if (tables.required.has(tag)) score += 100;
        else if (tables.allowed.has(tag)) score += 50;
    }
    // Counts on top of the tag points, so a word that is both a tag and a token, and stands in the
    // name, is rewarded twice on purpose of the two separate tables.
    for (const std::string& token : tables.photo_tokens)
        if (name_contains(base_name, token)) score += 100;
    return apply_key_terms(tables.key, tags, score);
}

// Builds the scene's tables and the name's tags afresh on each call. The tags come from a lowered
// copy, but the token search sees base_name unchanged.
std::int64_t semantic_lock_score_for_file(std::string_view scene_key, std::string_view base_name) {
    return semantic_lock_score(lock_tables_for(scene_key), base_name, semantic_tags_from_file_name(base_name));
}

// Returns the paths of the best non-empty tier, in the order of files, and never mixes tiers. The
// list is empty when no file reaches 10 points.
eng::PackedStringArray collect_safe_semantic_fallback_candidates(std::string_view scene_key,
                                                                 const eng::PackedStringArray& files,
                                                                 const eng::PackedStringArray& extensions,
                                                                 std::string_view root) {
    // Scores of 100 and up, 50 to 99, and 10 to 49. The low tier is reachable through penalties:
    // for "practice", "school_nature" gains 280 for "school" and loses 260 for "nature", which
    // leaves 20.
    eng::PackedStringArray strong, medium, weak;
    for (const std::string& name : files) {
        const std::string lower = eng::to_lower(name);
        const std::size_t dot = lower.find_last_of('.');
        // The test for a missing dot must come first, as the extension is cut from the position
        // after it. Extensions are compared lowered and without the dot, so the list needs entries
        // like "jpg". With several dots the last one counts.
        if (dot == std::string::npos || !extensions.has(lower.substr(dot + 1))) continue;
        const std::string base = lower.substr(0, dot);
        // Checked on the lowered name, so "Puzzle_3.png" is left out as well, whatever it would
        // score.
        if (eng::begins_with(base, "puzzle")) continue;
        const std::int64_t score = semantic_lock_score_for_file(scene_key, base);
        // Uses the name with its own letter case, not the lowered copy, so the path still finds
        // the file where case matters. The slash is always added, so root comes without one at its
        // end.
        std::string path = std::string(root) + "/" + name;
        if (score >= 100) strong.push_back(std::move(path));
        else if (score >= 50) medium.push_back(std::move(path));
        else if (score >= 10) weak.push_back(std::move(path));
    }
    // A single strong file is enough to drop the medium and weak ones.
    if (!strong.empty()) return strong;
    return !medium.empty() ? medium : weak;
}

}  // namespace game::pictures
