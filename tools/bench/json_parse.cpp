// JSON parse speed on a 10 MB dictionary-bank-shaped text: nlohmann's parse
// into its own document type against our parse into Variant, in one run.
// Our parse must reach at least half the library's speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "tools/bench/rate_reporter.h"

namespace {

// Decimal megabytes, matching the division by 1e6 in main. The text is built entry by entry until
// an estimate reaches this.
constexpr std::size_t kTargetBytes = 10'000'000;

// Runs parallel to kAlphabets: index i names the language whose letters stand at index i there, so
// both lists must change together. English has to stay first, since bank_entry puts the word
// itself at index 0 and draws its other text from kAlphabets[0].
const char* const kLanguages[] = {"en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"};

// A few letters of each language's script, to make words of.
const char* const kAlphabets[] = {
    "abcdefghijklmnopqrstuvwxyz", "ابپتثجچحخدذرزسشصضطظعغفقکگلمنوهی", "ابتثجحخدذرزسشصضطظعغفقكلمنهوي",
    "abcdeéèfghijklmnopqrstuvwxyzç", "abcdefghijklmnñopqrstuvwxyzáéíóú", "abcdefghijklmnopqrstuvwxyzäöüß",
    "abcçdefgğhıijklmnoöprsştuüvyz", "абвгдеёжзийклмнопрстуфхцчшщыэюя", "абвгґдеєжзиіїйклмнопрстуфхцчшщюя",
    "的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年", "あいうえおかきくけこさしすせそたちつてとなにぬねの",
    "अआइईउऊएऐओऔकखगघचछजझटठडढणतथदधनपफबभमयरलवशसह", "가나다라마바사아자차카타파하고노도로모보소오조초",
};

// Lengths count letters, not bytes: a five-letter Chinese word takes 15 bytes. The alphabet must
// not be empty, as a letter is drawn by index from it.
std::string random_word(eng::Rng& rng, const std::string& letters_utf8, int min_len, int max_len) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < letters_utf8.size();) {
        std::size_t n = 1;
        // Where char is signed, bytes above 0x7F would be negative and fail every test below,
        // cutting letters into single bytes.
        auto c = static_cast<unsigned char>(letters_utf8[i]);
        // The first byte of a UTF-8 character tells its length, tested from the highest range
        // down: "é" starts with 0xC3 and takes 2 bytes, "的" starts with 0xE7 and takes 3.
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        letters.push_back(letters_utf8.substr(i, n));
        i += n;
    }
    std::string word;
    auto length = rng.randi_range(min_len, max_len);
    for (std::int64_t i = 0; i < length; ++i) word += letters[rng.index_below(letters.size())];
    return word;
}

// The draws from rng happen in a fixed order, so adding, removing or moving one changes the rest
// of the bank's text.
eng::Dictionary bank_entry(eng::Rng& rng, const std::string& word) {
    eng::Dictionary translations;
    for (std::size_t i = 0; i < std::size(kLanguages); ++i)
        translations.set(kLanguages[i], i == 0 ? word : random_word(rng, kAlphabets[i], 3, 9));
    eng::Array examples;
    for (int i = 0; i < 2; ++i) {
        std::string sentence = "The " + word;
        for (int w = 0; w < 6; ++w) sentence += " " + random_word(rng, kAlphabets[0], 2, 7);
        examples.push_back(sentence + ".");
    }
    eng::Array tags{random_word(rng, kAlphabets[0], 4, 8), random_word(rng, kAlphabets[0], 4, 8)};
    eng::Array scores{rng.randf(), rng.randi_range(0, 100), rng.randf_range(-5, 5)};
    // Mixes strings, whole numbers, fractions, a boolean, arrays and a nested dictionary, so a
    // parse is not measured on strings alone.
    return eng::Dictionary{{"word", word},
                           {"category", random_word(rng, kAlphabets[0], 4, 10)},
                           {"level", rng.randi_range(1, 6)},
                           {"frequency", rng.randf()},
                           {"is_visual", rng.randi_range(0, 1) == 1},
                           {"picture", "res://assets/dictionary/" + word + ".png"},
                           {"translations", translations},
                           {"examples", examples},
                           {"tags", tags},
                           {"scores", scores},
                           {"related", eng::Variant()}};
}

// Built on the first call and kept, so both benchmarks parse the very same string.
const std::string& bank_text() {
    static const std::string text = [] {
        eng::Rng rng(2024);
        eng::Dictionary entries;
        std::size_t estimated = 0;
        for (int i = 0; estimated < kTargetBytes; ++i) {
            // The running number keeps keys unique: two equal random words become, say, "cat_7"
            // and "cat_912", and neither entry takes the other's place.
            std::string word = random_word(rng, kAlphabets[0], 3, 10) + "_" + std::to_string(i);
            eng::Dictionary entry = bank_entry(rng, word);
            std::string entry_text = eng::json_stringify(entry, eng::JsonStyle::Tabs);
            // In the bank every line of an entry sits two tabs deeper.
            std::size_t lines = std::size_t(std::count(entry_text.begin(), entry_text.end(), '\n')) + 1;
            // Adds the indentation the entry lacks when written alone: 40 lines gain 80 bytes of
            // tabs. Estimating per entry avoids writing out the whole growing bank each time.
            estimated += entry_text.size() + 2 * lines + word.size() + 8;
            entries.set(word, entry);
        }
        eng::Array languages;
        for (const char* code : kLanguages) languages.push_back(code);
        eng::Dictionary bank{{"version", 3}, {"languages", languages}, {"entries", entries}};
        return eng::json_stringify(bank, eng::JsonStyle::Tabs);
    }();
    return text;
}

void library_parse(benchmark::State& state) {
    const std::string& text = bank_text();
    for (auto _ : state) {
        // The document is made and destroyed inside the loop, so the measured time includes
        // freeing it; variant_parse does the same with its result.
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void variant_parse(benchmark::State& state) {
    const std::string& text = bank_text();
    for (auto _ : state) {
        eng::JsonParseResult result = eng::json_parse(text, text.size());
        if (!result.ok) state.SkipWithError(result.error_message.c_str());
        benchmark::DoNotOptimize(result);
    }
    // Gives the bytes_per_second counter that main's reporter is asked for.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

BENCHMARK(library_parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(variant_parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("bank text: %.1f MB\n", double(bank_text().size()) / 1e6);
    bench::RateReporter reporter("bytes_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double library = reporter.rates["library_parse"] / 1e6;
    double ours = reporter.rates["variant_parse"] / 1e6;
    // The ratio needs both rates, so a run with only one of them ends without a verdict.
    if (library <= 0 || ours <= 0) return 0;  // filtered run
    double ratio = ours / library;
    // The verdict uses the unrounded ratio: 0.496 prints as 0.50 but still reads TOO SLOW, and the
    // exit code is then 1.
    std::printf("nlohmann::json parse: %.1f MB/s\nVariant parse:        %.1f MB/s\nratio: %.2f (at least 0.50 required) %s\n",
                library, ours, ratio, ratio >= 0.5 ? "OK" : "TOO SLOW");
    benchmark::Shutdown();
    return ratio >= 0.5 ? 0 : 1;
}
