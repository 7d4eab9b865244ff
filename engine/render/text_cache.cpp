// The layout cache: unchanged text under unchanged options is shaped once.
// Bounded, least recently used entries go first.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/internal/recently_used_cache.h"
#include "engine/render/internal/text_impl.h"

namespace eng::text {

namespace {

// Counts layouts, whatever their length in text or memory.
constexpr std::size_t kCapacity = 4096;

// Appends the raw bytes of the number, so each takes the same room in the key and neighbours such
// as 1, 12 and 11, 2 cannot run together.
void append_number(std::string& key, double value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

// Two calls share a layout when their keys match byte for byte. A new field in TextOptions or
// TextSpan that changes the layout must be added here too, or texts that differ in it would get
// each other's result.
std::string cache_key(std::string_view text, const TextOptions& o) {
    std::string key(text);
    key.push_back('\0');
    for (double v : {double(o.font_size), double(o.bold), double(o.italic), o.width, double(o.wrap), double(o.align),
                     double(o.direction), o.line_spacing}) {
        append_number(key, v);
    }
    key += o.language;
    for (const TextSpan& s : o.spans) {
        key.push_back('\1');
        // An unset value becomes -1, so an unset bold (-1) stays apart from false (0) and true
        // (1). The last number tells whether four colour components follow.
        for (double v : {double(s.start), double(s.length), double(s.font_size.value_or(-1)),
                         double(s.bold ? int(*s.bold) : -1), double(s.italic ? int(*s.italic) : -1), double(s.underline),
                         double(s.color.has_value())}) {
            append_number(key, v);
        }
        if (s.color) {
            for (double c : {s.color->r, s.color->g, s.color->b, s.color->a}) append_number(key, c);
        }
    }
    return key;
}

struct Cache {
    render_internal::RecentlyUsedCache<std::shared_ptr<const TextLayout>> layouts;
    std::uint64_t misses = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

}  // namespace

std::shared_ptr<const TextLayout> layout(std::string_view text, const TextOptions& options) {
    Cache& c = cache();
    std::string key = cache_key(text, options);
    if (const auto* hit = c.layouts.find(key)) return *hit;
    ++c.misses;
    auto made = std::make_shared<const TextLayout>(
        build_layout(QString::fromUtf8(text.data(), qsizetype(text.size())), options));
    c.layouts.insert(std::move(key), made);
    while (c.layouts.size() > kCapacity) c.layouts.drop_oldest();
    return made;
}

Vector2 measure(std::string_view text, int font_size, double width) {
    TextOptions options;
    options.font_size = font_size;
    options.width = width;
    options.wrap = width > 0.0 ? Wrap::Word : Wrap::None;
    return layout(text, options)->get_size();
}

// With font_size 40, a width of 300 and room for 200, the guess is floor(40 * 200 / 300) = 26,
// which the loops then correct a pixel at a time. Sizes tried here stay in the layout cache.
int size_to_fit(std::string_view text, int font_size, double room, int smallest, double scale) {
    const auto width_at = [&](int size) { return measure(text, size).x * scale; };
    const double width = width_at(font_size);
    // Past this line both width and room are positive, so the division below is sound.
    if (width <= room || room <= 0.0 || font_size <= smallest) return font_size;
    // Widths grow about in step with the size, so start from the proportional
    // guess and step past any rounding of the glyphs' advances.
    int size = std::max(smallest, int(std::floor(font_size * room / width)));
    while (size > smallest && width_at(size) > room) --size;
    while (size + 1 < font_size && width_at(size + 1) <= room) ++size;
    return size;
}

std::size_t cache_size() { return cache().layouts.size(); }
std::size_t cache_capacity() { return kCapacity; }
std::uint64_t cache_misses() { return cache().misses; }

// Callers that still hold a layout keep it alive, and the miss count runs on.
void clear_cache() { cache().layouts.clear(); }

}  // namespace eng::text
