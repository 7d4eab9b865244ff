// Dataset words: the built-in whitelist and its one widening from JSON
// files, file-name word cleaning and acceptance, the sentence check, the
// polished sentences and the recent language picks.
#include "game/pictures/dataset_words.h"
#include "tests/game/pictures/picture_library_fixture.h"

namespace {

using namespace game::pictures;

// Checks the dataset word bank, the cleaning of file-name words, the polished sentences and the
// memory of recent picks. A bank answers lookups only after ensure has built its list, and the
// library does that on the first word_bank call, so settings must be in place before it. The
// function here stands in for the natural sentence callback: its output names the word and mode it
// was given, which shows whether a sentence came from the callback or from a fixed form.
std::string plain(const std::string& word, const std::string& mode) { return "natural " + word + " in " + mode; }

TEST(DatasetWords, BuiltInWhitelistAndWordLookup) {
    DatasetWordBank bank;
    bank.ensure({});
    // The folder scan test counts its additions from this same 293, so a change of the built-in
    // list must be made in both places.
    EXPECT_EQ(bank.size(), 293u);
    const struct {
        const char* word;
        bool found;
    } cases[] = {{"yo-yo", true}, {"yo_yo", false}, {" Dogs ", true}, {"buses", false}, {"", false},
                 {"a", true},     {"xylophone", true}, {"robotics", false}};
    // Lookup trims and ignores case, but keeps hyphen and underscore apart: "yo-yo" is held and
    // "yo_yo" is not.
    for (const auto& c : cases) EXPECT_EQ(bank.word_exists(c.word), c.found) << c.word;
}

TEST(DatasetWords, FileNameWordsAreCleanedAndAcceptedByListOrShape) {
    const struct {
        const char* raw;
        const char* cleaned;
    } cleaning[] = {{" X-Ray ", "xray"}, {"x ray fish", "xray"}, {"X mark", "xmark"}, {"ice cream", "ice_cream"},
                    {"  ", ""}};
    // A leading x is joined to what follows and a later word is dropped in "x ray fish", while
    // "ice cream" keeps both words with an underscore between them.
    for (const auto& c : cleaning) EXPECT_EQ(clean_dataset_word(c.raw), c.cleaned) << c.raw;

    DatasetWordBank bank;
    bank.ensure({});
    // Acceptance is wider than lookup: "yo_yo" passes here although word_exists refuses it.
    for (const char* word : {"a", "i", "yo_yo", "zebra_crossing", "robots"}) EXPECT_TRUE(bank.accept_dataset_word(word)) << word;
    // Refused are the empty word, a lone letter other than a and i, a word with a digit in it, and
    // one of 29 letters.
    for (const std::string& word : {std::string(), std::string("x"), std::string("c3po"), std::string(29, 'a')})
        EXPECT_FALSE(bank.accept_dataset_word(word)) << word;
    DatasetWordBank strict;
    // With these settings a well-shaped word is not enough: "robotics" is refused, while "robot"
    // and its plural still pass.
    strict.ensure({false, "", false});
    EXPECT_TRUE(strict.accept_dataset_word("robot"));
    EXPECT_TRUE(strict.accept_dataset_word("robots"));
    EXPECT_FALSE(strict.accept_dataset_word("robotics"));
}

TEST(DatasetWords, SentenceCheckNeedsEveryWordWhitelisted) {
    DatasetWordBank bank;
    bank.ensure({});
    // The empty sentence and "!!" pass because they hold no word that could fail.
    for (const char* sentence : {"A is for Apple.", "I is for Ice.", "I see nature.", "", "!!"})
        EXPECT_TRUE(bank.sentence_words_allowed(sentence)) << sentence;
    // In "D is for Dog." the words is, for and dog all pass elsewhere, which leaves the single
    // letter D as the one that fails.
    for (const char* sentence :
         {"D is for Dog.", "I drink water.", "I eat food.", "These are fruits.", "These are vegetables."})
        EXPECT_FALSE(bank.sentence_words_allowed(sentence)) << sentence;
}

TEST_F(PictureLibraryTest, FolderScanWidensTheWhitelistOnceFromKeysAndObjectValues) {
    // Keys count at every depth shown, and so does a string that is an object's value, such as
    // gato. Strings inside an array, such as perro, do not.
    text_file("dict/animals.json",
              R"({"animals": {"cat": "gato", "dog": ["perro"]}, "ice cream": 1, "x_ray": 2, "x-ray": 3})");
    text_file("dict/sub/more.json", R"([{"wombat": true}, "platypus"])");
    text_file("dict/.hidden/skip.json", R"({"koala": 1})");
    // A file that does not parse must not stop the scan: the words of the other files are still
    // expected.
    text_file("dict/broken.json", "{not json");
    // Both settings have to be set before the word_bank call below, because that call builds the
    // list.
    library->qbk_scalable_skip_full_dictionary_scan_at_runtime = false;
    library->qbk_strict_dictionary_folder_path = "user://dict";
    DatasetWordBank& bank = library->word_bank();
    for (const char* word : {"animals", "gato", "x-ray", "wombat"}) EXPECT_TRUE(bank.word_exists(word)) << word;
    for (const char* word : {"perro", "platypus", "koala", "ice cream", "x_ray"}) EXPECT_FALSE(bank.word_exists(word)) << word;
    EXPECT_EQ(bank.size(), 293u + 4u);  // animals, gato, x-ray, wombat; cat and dog were held already
    // Built once: a later change of the settings changes nothing.
    text_file("dict/late.json", R"({"llama": 1})");
    library->word_bank();
    EXPECT_FALSE(library->word_bank().word_exists("llama"));
}

// The word fruits gets its fixed sentence whatever the bucket. For dog the letter sentence needs
// the language bucket and comes at variants 0, 2 and -2, while variant 1 goes to the callback. A
// word that cleans to nothing, such as "_-_", gives an empty sentence.
TEST(DatasetWords, PolishedSentencesByWordBucketAndVariant) {
    const struct {
        const char* word;
        const char* bucket;
        std::int64_t variant;
        const char* sentence;
    } cases[] = {
        {"fruits", "animal", 3, "These are fruits."},
        {" Water_", "language", 0, "I drink water."},
        {"apple", "language", 1, "A is for Apple."},
        {"dog", "language", 0, "D is for Dog."},
        {"dog", "language", 2, "D is for Dog."},
        {"dog", "language", -2, "D is for Dog."},
        {"dog", "language", 1, "natural dog in simple_birds"},
        {"dog", "animal", 0, "natural dog in simple_birds"},
        {"ice_cream", "language", 0, "natural ice cream in simple_birds"},
        {"_-_", "language", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(polish_word_sentence(c.word, c.bucket, c.variant, "simple_birds", plain), c.sentence) << c.word;
    // Unlike polish_word_sentence, a blank word here still yields a sentence.
    EXPECT_EQ(simple_sentence("  ", "language", 0, "language", plain), "A is for Apple.");
    EXPECT_EQ(article_for(" Owl"), "an");
    EXPECT_EQ(article_for(""), "a");
    EXPECT_EQ(release_word_bank().size(), 234u);
    // This bank spells the word with a space, where the dataset bank holds it with a hyphen.
    EXPECT_EQ(release_word_bank().count("yo yo"), 1u);
    EXPECT_EQ(specific_learning_words().size(), 79u);
}

TEST_F(PictureLibraryTest, RememberedPicksAreKeptNewestLastWithinTheirWindowsAndCounted) {
    library->remember_language_pick(" user://pics/a.png ", "Ice_Cream", " I see ice cream. ");
    library->remember_language_pick("user://pics/b.png", "", "Other.");
    // The path is already remembered, so it moves to the newest end instead of standing twice, and
    // its count rises to 2. The empty sentence is not stored.
    library->remember_language_pick("user://pics/a.png", "dog", "");
    const RecentPicks& picks = library->recent_picks();
    EXPECT_EQ(picks.images, (eng::PackedStringArray{"user://pics/b.png", "user://pics/a.png"}));
    EXPECT_EQ(picks.words, (eng::PackedStringArray{"ice cream", "dog"}));
    EXPECT_EQ(picks.sentences, (eng::PackedStringArray{"I see ice cream.", "Other."}));
    EXPECT_EQ(picks.image_counts.get("user://pics/a.png").to_int(), 2);
    // An empty word must leave no trace, neither in the list nor as a count under an empty key.
    EXPECT_FALSE(picks.word_counts.has(""));
    // 200 new picks overflow each window from the old end: images keep p8 to p199, and words keep
    // w70 to w199.
    for (int i = 0; i < 200; ++i)
        library->remember_language_pick("p" + std::to_string(i), "w" + std::to_string(i), "s" + std::to_string(i));
    EXPECT_EQ(library->recent_picks().images.size(), 192u);
    EXPECT_EQ(library->recent_picks().words.size(), 130u);
    EXPECT_EQ(library->recent_picks().sentences.size(), 192u);
    EXPECT_EQ(library->recent_picks().images.items.back(), "p199");
    library->reset_recent_photo_picks();
    EXPECT_TRUE(library->recent_picks().words.empty());
    EXPECT_EQ(library->recent_picks().word_counts.get("w5").to_int(), 1);  // counts are never cleared
}

}  // namespace
