// The font chain: Noto families tried in order for every character, with the
// CJK family of the text's language first so shared ideographs take its forms.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <unordered_map>

#include "engine/render/internal/text_impl.h"

namespace eng::text {

namespace {

const char* const kLatinAndCyrillic = "Noto Sans";
const char* const kArabicScript = "Noto Naskh Arabic";
const char* const kDevanagari = "Noto Sans Devanagari";
const char* const kCjkSimplified = "Noto Sans CJK SC";
const char* const kCjkJapanese = "Noto Sans CJK JP";
const char* const kCjkKorean = "Noto Sans CJK KR";
const char* const kCjkTraditional = "Noto Sans CJK TC";
const char* const kTail[] = {"Noto Sans Symbols", "Noto Sans Symbols2", "Noto Sans Math", "Noto Color Emoji"};

const char* cjk_first(std::string_view language) {
    if (language.starts_with("ja")) return kCjkJapanese;
    if (language.starts_with("ko")) return kCjkKorean;
    if (language == "zh_TW" || language == "zh-TW" || language == "zh_HK" || language == "zh-Hant") return kCjkTraditional;
    return kCjkSimplified;
}

}  // namespace

std::vector<std::string> font_families(std::string_view language) {
    std::vector<std::string> chain = {kLatinAndCyrillic, kArabicScript, kDevanagari, cjk_first(language)};
    for (const char* cjk : {kCjkSimplified, kCjkJapanese, kCjkKorean}) {
        if (chain[3] != cjk) chain.push_back(cjk);
    }
    for (const char* tail : kTail) chain.push_back(tail);
    return chain;
}

bool fonts_available() {
    static const bool available = [] {
        const QStringList installed = QFontDatabase::families();
        for (const std::string& family : font_families()) {
            if (!installed.contains(QString::fromStdString(family), Qt::CaseInsensitive)) return false;
        }
        return true;
    }();
    return available;
}

QFont make_font(int pixel_size, bool bold, bool italic, std::string_view language) {
    QStringList families;
    for (const std::string& family : font_families(language)) families << QString::fromStdString(family);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(std::clamp(pixel_size, 1, 512));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Unhinted outlines keep widths proportional to the size, so measuring
    // at one size predicts another.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

struct Metrics {
    double ascent, descent, height;
};

// Matching the font chain costs a font lookup each time, and a label asks at
// every size change: each size is measured once (per thread, as fonts are).
const Metrics& metrics(int font_size) {
    thread_local std::unordered_map<int, Metrics> known;
    const auto found = known.find(font_size);
    if (found != known.end()) return found->second;
    const QFontMetricsF measured(make_font(font_size, false, false, {}));
    return known.emplace(font_size, Metrics{measured.ascent(), measured.descent(), measured.height()}).first->second;
}

}  // namespace

double ascent(int font_size) { return metrics(font_size).ascent; }
double descent(int font_size) { return metrics(font_size).descent; }
double line_height(int font_size) { return metrics(font_size).height; }
int default_font_size() { return 16; }

void prepare_font_size(int font_size, std::string_view characters, bool bold) {
    // Shaping loads the fonts the characters need at this size into the
    // thread's font cache; the metrics above are kept as well. The layout is
    // kept in the layout cache, so a fit that measures the characters at this
    // size finds it, and it holds its fonts, which the font cache then keeps.
    TextOptions options;
    options.font_size = font_size;
    options.bold = bold;
    layout(characters, options);
    line_height(font_size);
}

}  // namespace eng::text
