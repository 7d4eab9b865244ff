// The readers of the packaged banks that fill the engine's stores: the
// built-in seeds, the kids A to Z bank, the level-4 complement, the
// psychology light source and the picture folder.
#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/bank_reads.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// One hand-written seed row. The translations follow kLanguageCodes without its first code, en,
// because the word itself is the English text. Reordering the language list therefore means
// reordering this array in each row. A row with too few texts still compiles and leaves empty
// views at its end.
struct CuratedSeed {
    std::string_view word, emoji, category, meaning, example, example_2;
    std::array<std::string_view, 5> related;
    std::array<std::string_view, 12> translations;  // fa ar fr es de tr ru uk zh ja hi ko
};

// Some emoji are sequences: the teacher's is two code points joined by U+200D, and the park's ends
// in a variation selector. The field must therefore be handled as a string, not as one character.
const CuratedSeed kCuratedSeeds[] = {
    {"apple", "\U0001F34E", "fruit", "a round fruit that can be red, green, or yellow", "This is an apple.",
     "I eat an apple for healthy energy.", {"banana", "orange", "grape", "fruit", "tree"},
     {"سیب", "تفاحة", "pomme", "manzana", "Apfel", "elma", "яблоко", "яблуко", "苹果", "りんご", "सेब", "사과"}},
    {"book", "\U0001F4D8", "school", "pages with words and pictures that you read", "This is a book.",
     "I read a book before bed.", {"read", "page", "story", "school", "library"},
     {"کتاب", "كتاب", "livre", "libro", "Buch", "kitap", "книга", "книжка", "书", "本", "किताब", "책"}},
    {"cat", "\U0001F431", "animal", "a small soft animal that says meow", "This is a cat.",
     "The cat sleeps in the sun.", {"kitten", "dog", "pet", "animal", "meow"},
     {"گربه", "قطة", "chat", "gato", "Katze", "kedi", "кошка", "кіт", "猫", "ねこ", "बिल्ली", "고양이"}},
    {"dog", "\U0001F436", "animal", "a friendly animal that barks and loves to play", "This is a dog.",
     "My dog runs in the park.", {"puppy", "cat", "pet", "animal", "bark"},
     {"سگ", "كلب", "chien", "perro", "Hund", "köpek", "собака", "собака", "狗", "いぬ", "कुत्ता", "개"}},
    {"car", "\U0001F697", "vehicle", "a machine with four wheels that people drive", "This is a car.",
     "We ride in the car to school.", {"bus", "truck", "road", "wheel", "drive"},
     {"ماشین", "سيارة", "voiture", "coche", "Auto", "araba", "машина", "машина", "汽车", "くるま", "गाड़ी", "자동차"}},
    {"school", "\U0001F3EB", "school", "a place where children go to learn", "This is a school.",
     "I learn new words at school.", {"teacher", "student", "class", "book", "learn"},
     {"مدرسه", "مدرسة", "école", "escuela", "Schule", "okul", "школа", "школа", "学校", "学校", "स्कूल", "학교"}},
    {"teacher", "\U0001F469\u200D\U0001F3EB", "school", "a person who helps children learn", "This is a teacher.",
     "My teacher reads us a story.", {"school", "student", "class", "learn", "help"},
     {"معلم", "معلّم", "maîtresse", "maestra", "Lehrerin", "öğretmen", "учительница", "вчителька", "老师", "せんせい", "शिक्षक", "선생님"}},
    {"park", "\U0001F3DE\uFE0F", "place", "an outdoor place with grass and trees where people play", "This is a park.",
     "We play on the swings in the park.", {"tree", "grass", "play", "garden", "playground"},
     {"پارک", "حديقة", "parc", "parque", "Spielplatz", "park", "парк", "парк", "公园", "こうえん", "पार्क", "공원"}},
    {"zoo", "\U0001F981", "place", "a place where people visit many kinds of animals", "This is a zoo.",
     "We see a lion at the zoo.", {"animal", "lion", "zebra", "monkey", "visit"},
     {"باغ‌وحش", "حديقة الحيوان", "zoo", "zoológico", "Zoo", "hayvanat bahçesi", "зоопарк", "зоопарк", "动物园", "どうぶつえん", "चिड़ियाघर", "동물원"}},
    {"friend", "\U0001F91D", "family", "a person you like and who likes you", "This is my friend.",
     "My friend shares her toys with me.", {"play", "share", "kind", "help", "together"},
     {"دوست", "صديق", "ami", "amigo", "Freund", "arkadaş", "друг", "друг", "朋友", "ともだち", "दोस्त", "친구"}},
    {"happy", "\U0001F60A", "emotion", "feeling good, glad, and positive", "The child is happy.",
     "I feel happy when I learn something new.", {"smile", "kind", "friend", "play", "learn"},
     {"خوشحال", "سعيد", "content", "feliz", "glücklich", "mutlu", "радостный", "радісний", "开心", "うれしい", "खुश", "행복한"}},
    {"water", "\U0001F4A7", "food", "the clear liquid we drink and wash with", "This is water.",
     "I drink water when I am thirsty.", {"drink", "rain", "river", "cup", "clean"},
     {"آب", "ماء", "eau", "agua", "Wasser", "su", "вода", "вода", "水", "みず", "पानी", "물"}},
};

// One word for each letter from a to z. These words have no hand-written row, so
// build_kids_visual_seed generates their texts and leaves their translations empty.
constexpr std::string_view kAzSeedWords[] = {"ant",  "ball",  "cake",   "duck",   "egg",   "fish",     "grape",
                                             "hat",  "ice",   "jam",    "kite",   "lion",  "moon",     "nest",
                                             "orange", "pencil", "queen", "rain", "sun",   "tree",     "umbrella",
                                             "van",  "window", "xylophone", "yam", "zebra"};

eng::Array string_array(const std::vector<std::string>& items) {
    eng::Array out;
    for (const auto& s : items) out.push_back(s);
    return out;
}

// The seed is filed under word_key of the word, and a word whose key comes out empty is dropped. A
// seed already stored under that key is replaced as a whole, not merged, so a kids bank record
// takes over a curated row of the same word.
void add_seed(eng::Dictionary& seeds, std::string_view word, std::string emoji, std::string category, std::string meaning,
              std::string example, std::string example_2, eng::Array related, eng::Dictionary translations) {
    const std::string key = word_key(word);
    if (key.empty()) return;
    seeds.set(key, eng::Dictionary{{"emoji", std::move(emoji)},
                                   {"category", std::move(category)},
                                   {"meaning", std::move(meaning)},
                                   {"example", std::move(example)},
                                   {"example_2", std::move(example_2)},
                                   {"related", std::move(related)},
                                   {"translations", std::move(translations)}});
}

// The "entries" of the kids bank: the root's, else the first member object's.
eng::Variant kids_entries(const eng::Dictionary& root) {
    // Entries may sit one level down, as in {"bank": {"entries": [...]}}. The first member object
    // that has the name is taken without a look at its type, so the caller has to test for an
    // array or a map.
    const eng::Variant own = root.get("entries");
    if (own.is_array() || own.is_dictionary()) return own;
    for (const auto& [name, member] : root) {
        if (member.is_dictionary() && member.as_dictionary().has("entries")) return member.as_dictionary().get("entries");
    }
    return {};
}

std::string trimmed_member(const eng::Dictionary& item, std::string_view key) {
    return eng::trim(text_value(item.get(key)));
}

}  // namespace

void GlobalVisualDictionaryEngine::build_kids_visual_seed() {
    eng::Dictionary& seeds = stores_->seeds;
    // Starting from an empty map drops earlier seeds, including those injected from the kids bank,
    // so a rebuild has to come before that bank is loaded.
    seeds = eng::Dictionary();
    for (const CuratedSeed& s : kCuratedSeeds) {
        eng::Dictionary translations;
        // The + 1 steps over en: index 0 is stored as fa and index 11 as ko.
        for (std::size_t i = 0; i < s.translations.size(); ++i) translations.set(kLanguageCodes[i + 1], std::string(s.translations[i]));
        eng::Array related;
        for (const auto r : s.related) related.push_back(std::string(r));
        add_seed(seeds, s.word, std::string(s.emoji), std::string(s.category), std::string(s.meaning),
                 std::string(s.example), std::string(s.example_2), related, translations);
    }
    for (const std::string_view word : kAzSeedWords) {
        // Curated rows are in place by now and win over generated ones, which is why this loop
        // runs second.
        if (seeds.has(word)) continue;
        // The category is settled first because the emoji and the related words are both derived
        // from it.
        const std::string category = guess_category(word);
        add_seed(seeds, word, guess_emoji(category), category, generated_beginner_meaning(word),
                 eng::format("This is %s %s.", article_for(word), word),
                 eng::format("I can see the %s and say the word.", word),
                 string_array(default_related_for_category(category)), {});
    }
}

// No value means there is nothing to load, and the callers then return with kids_loaded_
// untouched. An empty array is different: the bank was readable, and finish_kids_az goes on to
// mark it as not loaded. The resolved path goes out through the parameter for the closing debug
// line.
std::optional<eng::Array> GlobalVisualDictionaryEngine::kids_az_items(std::string& path) const {
    if (!settings.kids_language_az_520_enabled) return std::nullopt;
    path = resolve_json_path(settings.kids_language_az_520_json_path);
    if (path.empty()) {
        print_debug("KIDS A-Z 520 JSON MISSING -> " + settings.kids_language_az_520_json_path);
        return std::nullopt;
    }
    const auto parsed = read_bank(path);
    if (!parsed || !parsed->is_dictionary()) {
        eng::log::warning("[GlobalVisualDictionaryEngine] KIDS A-Z 520 JSON invalid.");
        return std::nullopt;
    }
    const eng::Variant entries = kids_entries(parsed->as_dictionary());
    if (!entries.is_array() && !entries.is_dictionary()) {
        eng::log::warning("[GlobalVisualDictionaryEngine] KIDS A-Z 520 JSON has no usable entries.");
        return std::nullopt;
    }
    if (entries.is_array()) return entries.as_array();
    // A bank keyed by word, such as {"ant": {...}}, becomes a list of records like the array form.
    // The member name serves as the word unless the record brings its own, and members that are
    // not objects are left out.
    eng::Array items;
    for (const auto& [name, value] : entries.as_dictionary()) {
        if (!value.is_dictionary()) continue;
        eng::Dictionary item = value.as_dictionary();
        if (!item.has("word")) item.set("word", name);
        items.push_back(item);
    }
    return items;
}

// Works through the whole bank in one call. The budgeted loader uses the same three helpers, so a
// change to how records are read or stored belongs in those, where both loaders get it.
void GlobalVisualDictionaryEngine::load_kids_language_az_520_dictionary() {
    std::string path;
    const std::optional<eng::Array> items = kids_az_items(path);
    if (!items) return;
    int injected = 0;
    for (const eng::Variant& value : *items) injected += inject_kids_az_item(value);
    finish_kids_az(injected, path);
}

// The same load spread over frames. The items and the path are locals of the coroutine and so
// outlive its pauses. Outside the scene tree it does not wait, and the remaining records run
// through in one go.
eng::Task GlobalVisualDictionaryEngine::load_kids_language_az_520_budgeted() {
    std::string path;
    const std::optional<eng::Array> items = kids_az_items(path);
    if (!items) co_return;
    int injected = 0;
    for (const eng::Variant& value : *items) {
        // The injection must stand first in the condition, since it does the work and the count
        // rises only when it succeeds. A refused record therefore cannot cause a second wait at
        // the same multiple.
        if (inject_kids_az_item(value) && ++injected % kKidsRecordsPerFrame == 0 && is_inside_tree())
            co_await eng::next_frame(this);
    }
    finish_kids_az(injected, path);
}

void GlobalVisualDictionaryEngine::finish_kids_az(int injected, const std::string& path) {
    // One accepted record is enough to count the bank as loaded.
    kids_loaded_ = injected > 0;
    print_debug(eng::format("KIDS LANGUAGE A-Z 520 AAA -> injected=%s path=%s visual_seed_total=%s localized_total=%s",
                            injected, path, stores_->seeds.size(), stores_->localized.size()));
}

// Fills two stores from one record: the seed is replaced, while the localized map is merged with
// what is there. A value that is no object, or whose word gives an empty key, returns false before
// either store is touched.
bool GlobalVisualDictionaryEngine::inject_kids_az_item(const eng::Variant& value) {
    if (!value.is_dictionary()) return false;
    const eng::Dictionary& item = value.as_dictionary();
    const std::string key = word_key(text_value(item.get("word")));
    if (key.empty()) return false;
    std::string category = eng::to_lower(trimmed_member(item, "category"));
    if (category.empty()) category = guess_category(key);
    std::string emoji = trimmed_member(item, "emoji");
    if (emoji.empty()) emoji = guess_emoji(category);
    // A present english_meaning hides meaning even when it is blank; the generated text then steps
    // in. The two examples below differ: their default is used when the member is absent, not when
    // it is blank.
    std::string meaning = item.has("english_meaning") ? trimmed_member(item, "english_meaning")
                                                      : trimmed_member(item, "meaning");
    if (meaning.empty()) meaning = generated_beginner_meaning(key);
    const std::string example = item.has("example") ? trimmed_member(item, "example") : "This is " + key + ".";
    const std::string example_2 =
        item.has("example_2") ? trimmed_member(item, "example_2") : "I can see " + key + " and say the word.";
    // Related words are reduced to keys so that different spellings with one key are listed once;
    // the bank's order is kept. If nothing usable remains, the category's defaults take their
    // place.
    std::vector<std::string> related;
    if (const eng::Variant r = item.get("related"); r.is_array()) {
        for (const eng::Variant& w : r.as_array()) {
            const std::string k = word_key(text_value(w));
            if (!k.empty() && std::find(related.begin(), related.end(), k) == related.end()) related.push_back(k);
        }
    }
    if (related.empty()) related = default_related_for_category(category);
    const eng::Variant t = item.get("translations");
    const eng::Dictionary translations = t.is_dictionary() ? t.as_dictionary() : eng::Dictionary();
    add_seed(stores_->seeds, key, emoji, category, meaning, example, example_2, string_array(related), translations);

    eng::Dictionary incoming;
    // Running over kLanguageCodes drops members under other codes, and the blank test keeps empty
    // texts out of the merge.
    for (const std::string_view code : kLanguageCodes) {
        const std::string text = eng::trim(text_value(translations.get(code)));
        if (!text.empty()) incoming.set(code, text);
    }
    // Creating the map first makes sure the read below finds one, even when the record brought no
    // translations at all.
    if (!stores_->localized.has(key)) stores_->localized.set(key, eng::Dictionary());
    merge_translation_map(stores_->localized, key, incoming);
    eng::Dictionary map = stores_->localized.get(key).as_dictionary();
    // Checked after the merge, so an English text from the bank or from the store comes first.
    // Otherwise the display word is used, or the title form of the key, which leaves the word with
    // an en member either way.
    if (eng::trim(text_value(map.get("en"))).empty()) {
        map.set("en", item.has("display_word") ? text_value(item.get("display_word")) : title_form(key));
        stores_->localized.set(key, map);
    }
    return true;
}

// Raises exactly one of the two counters per call. The tests that can refuse a record come before
// the first write, so a refused one leaves the stores unchanged.
bool GlobalVisualDictionaryEngine::import_level4_record(const eng::Variant& value, Level4Import& counts) {
    auto refuse = [&counts] {
        ++counts.skipped;
        return false;
    };
    if (!value.is_dictionary() || !is_priority_real_entry(value.as_dictionary())) return refuse();
    const eng::Dictionary& record = value.as_dictionary();
    const std::string key = word_key(text_value(record.has("word") ? record.get("word") : record.get("normalized_key")));
    if (key.empty()) return refuse();
    const eng::Variant raw = record.get("translations", eng::Dictionary());
    if (!raw.is_dictionary()) return refuse();
    const eng::Dictionary cleaned = clean_translation_map(raw.as_dictionary(), key);
    // One language alone is not a translation: a map cleaned down to a single text is refused, two
    // are enough.
    if (cleaned.size() < 2) return refuse();

    const eng::Variant stored = stores_->localized.get(key);
    eng::Dictionary map = stored.is_dictionary() ? stored.as_dictionary() : eng::Dictionary();
    map.merge(cleaned);
    stores_->localized.set(key, map);

    const eng::Variant old_entry = stores_->entries.get(key);
    // Work starts from the stored entry, so fields that are not set below survive. A blank meaning
    // or example likewise leaves the earlier text standing.
    eng::Dictionary entry = old_entry.is_dictionary() ? old_entry.as_dictionary() : eng::Dictionary();
    const std::string meaning = trimmed_member(record, "meaning_en");
    const std::string example = trimmed_member(record, "example_en");
    entry.set("word", key);
    if (!meaning.empty()) {
        entry.set("english_meaning", meaning);
        entry.set("full", meaning);
        entry.set("simple", meaning);
    }
    if (!example.empty()) entry.set("example", example);
    // The entry gets this record's own cleaned map, while the localized store holds that map
    // joined with the texts from before.
    entry.set("translations", cleaned);
    entry.set("verified_translation", true);
    entry.set("translation_quality", "verified_level4_real");
    entry.set("level", clamped_whole_number(record.get("level"), 4, 0, 100));
    entry.set("cefr", record.has("cefr") ? text_value(record.get("cefr")) : std::string("B1"));
    entry.set("word_type", text_value(record.get("word_type")));
    entry.set("source", record.has("source") ? text_value(record.get("source"))
                                             : std::string("Quillbrook_Level4_300_13Lang_Complement_Batch01"));
    if (const eng::Variant related = record.get("related_words"); related.is_array()) entry.set("related_words", related);
    stores_->entries.set(key, entry);

    // The sentence translations belong to the example, whose text supplies their key, so without
    // an example they are not stored. An earlier map under the same key is replaced.
    if (const eng::Variant sentences = record.get("sentence_translations"); !example.empty() && sentences.is_dictionary())
        stores_->sentences.set(sentence_key(example), clean_translation_map(sentences.as_dictionary(), example));
    ++counts.imported;
    return true;
}

// Loads once. The loaded flag is set at the very end, so a call that found no path or could not
// parse the bank leaves it unset, and a later call tries again.
void GlobalVisualDictionaryEngine::load_psychology_lightweight_source() {
    if (psychology_light_loaded_ || !settings.psychology_lightweight_global_source_enabled_aaa) return;
    const std::string path = resolve_json_path(settings.psychology_lightweight_global_source_json_path_aaa);
    if (path.empty()) return;
    const auto parsed = read_bank(path);
    if (!parsed || !parsed->is_dictionary()) return;
    // Files the objects of one list under the key of their key member, or of display when key is
    // absent. A repeated key keeps the last object.
    auto index = [](const eng::Variant& list, eng::Dictionary& into) {
        if (!list.is_array()) return;
        for (const eng::Variant& item : list.as_array()) {
            if (!item.is_dictionary()) continue;
            const eng::Dictionary& object = item.as_dictionary();
            const std::string key = word_key(text_value(object.has("key") ? object.get("key") : object.get("display")));
            if (!key.empty()) into.set(key, object);
        }
    };
    index(parsed->as_dictionary().get("terms"), psychology_terms_);
    index(parsed->as_dictionary().get("phrases"), psychology_phrases_);
    // Its own words ("chores", "feelings") are dictionary words like any
    // bank's, where their translations are checked; a word another bank has
    // keeps that bank's texts.
    for (const auto& [key, term] : psychology_terms_) {
        const eng::Dictionary& record = term.as_dictionary();
        const eng::Variant translations = record.get("translations");
        // A term held back here is still found in psychology_terms_; it just does not reach the
        // localized store. Phrases are not passed on at all and stay in their own index.
        if (record.get("needs_translation_review").to_bool() || !translations.is_dictionary()) continue;
        if (const eng::Dictionary map = clean_translation_map(translations.as_dictionary(), key); map.size() > 1)
            merge_translation_map(stores_->localized, key, map);
    }
    psychology_light_loaded_ = true;
    print_debug(eng::format("PSYCHOLOGY LIGHT SOURCE READY AAA -> terms=%s phrases=%s", psychology_terms_.size(),
                            psychology_phrases_.size()));
}

// The index is cleared before the tests, so a blank root or an unreadable folder leaves it empty
// instead of keeping old paths. Stored paths start with the root as set, not with the resolved
// folder.
void GlobalVisualDictionaryEngine::scan_visual_assets() {
    picture_index_.clear();
    std::string root = eng::trim(settings.visual_asset_root_path);
    if (root.empty()) return;
    if (root.back() != '/') root += '/';
    const auto folder = eng::files::resolve_resource_path(root);
    const auto listing = folder ? eng::files::list_dir(*folder) : std::nullopt;
    if (!listing) return;
    for (const std::string& name : listing->files) {
        // The lower-case copy serves the extension test alone: "Cat.PNG" is accepted and stored as
        // "Cat.PNG", because file names can be case-sensitive.
        const std::string lowered = eng::to_lower(name);
        if (eng::ends_with(lowered, ".png") || eng::ends_with(lowered, ".jpg") || eng::ends_with(lowered, ".jpeg") ||
            eng::ends_with(lowered, ".webp"))
            picture_index_.push_back(root + name);
    }
    // Folder listings come in an order that can differ between systems; sorting gives the index
    // the same order for the same files.
    std::sort(picture_index_.begin(), picture_index_.end());
}

}  // namespace game::dictionary
