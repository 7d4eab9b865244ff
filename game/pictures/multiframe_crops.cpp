/*
 * Turns one picture holding a grid of frames into separate learning records, and later cuts out
 * the frame a record points to. The grid and topic are read from the file name, the topic picks a
 * word for each cell, and each accepted word becomes a record whose path encodes source, grid and
 * frame index. No pixels are touched at that stage. Parsing such a path gives back the
 * VirtualFrame that crop_frame needs, so the path writer and parser must change together.
 */
#include "game/pictures/multiframe_crops.h"

#include <algorithm>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;
using Words = std::vector<std::string_view>;

constexpr std::string_view kVirtualPrefix = "MULTIFRAME::";
constexpr std::string_view kSourcePrefix = "multiframe_";
constexpr std::string_view kGrid = "grid";
constexpr std::string_view kFrame = "frame";
constexpr std::string_view kGeneralTopic = "general";
constexpr std::string_view kFrameGate = "MULTIFRAME_EDUCATIONAL_CROP_ENGINE_AAA";
// Limits rows and columns separately, so a grid read from a file name has at most 8 * 8 = 64
// cells.
constexpr int kMaxCells = 8;
// Each record scores this minus its frame index, so earlier frames rank higher: frame 0 gets 360,
// and frame 63, the last of an 8 by 8 grid, gets 297.
constexpr std::int64_t kTopScore = 360;
constexpr std::int64_t kFrameQuality = 95;
constexpr int kMinSide = 256;

struct TopicBank {
    Words topics;  // empty: every other topic, led by the topic itself
    Words words;
};
// The first matching row wins, and the row without topics matches everything, so it must stay
// last.
const std::vector<TopicBank>& topic_banks() {
    static const std::vector<TopicBank> table{
        {{"job", "jobs", "career", "careers", "work", "worker", "workers", "profession", "professions"},
         {"doctor", "teacher", "welder", "farmer", "mechanic", "driver", "cashier", "chef", "engineer", "carpenter",
          "nurse", "manager", "worker", "builder", "artist", "police", "firefighter", "pilot", "dentist", "lawyer"}},
        {{"family", "families", "home"},
         {"family", "parent", "child", "mother", "father", "sister", "brother", "grandmother", "grandfather", "home",
          "love", "help", "respect", "kindness"}},
        {{"emotion", "emotions", "feeling", "feelings", "psychology", "mind"},
         {"happy", "sad", "calm", "angry", "worried", "brave", "kindness", "respect", "confidence", "patience", "focus",
          "practice", "help", "listen", "smile"}},
        {{"english", "language", "grammar", "alphabet"},
         {"apple", "book", "cat", "dog", "teacher", "school", "friend", "family", "water", "food", "job", "work",
          "question", "answer", "hello", "help"}},
        {{"animal", "animals", "wildlife"},
         {"cat", "dog", "bird", "eagle", "deer", "bear", "rabbit", "fox", "fish", "horse", "cow", "sheep", "goat"}},
        {{"nature", "environment", "plant", "plants", "tree", "trees"},
         {"tree", "forest", "river", "water", "flower", "plant", "garden", "nature", "mountain", "weather", "sun",
          "bird"}},
        {{"food", "fruit", "fruits", "vegetables", "health"},
         {"apple", "fruits", "vegetables", "water", "food", "bread", "milk", "rice", "carrot", "banana", "orange",
          "healthy"}},
        {{"interview", "immigration", "canada", "meeting"},
         {"interview", "resume", "job", "work", "manager", "meeting", "email", "phone", "address", "form", "canada",
          "question", "answer"}},
        {{}, {"family", "friend", "school", "teacher", "help", "work", "practice", "nature", "water", "food", "tree"}},
    };
    return table;
}

struct SentenceGroup {
    Words topics;
    // Handed to the natural sentence maker instead of the bucket when the topic matches but the
    // word has no fixed sentence.
    std::string_view fallback_mode;
    std::vector<std::pair<std::string_view, std::string_view>> sentences;
};
const std::vector<SentenceGroup>& sentence_groups() {
    static const std::vector<SentenceGroup> table{
        {{"jobs", "job", "career", "work"},
         "language",
         {{"doctor", "The doctor helps people."}, {"teacher", "The teacher teaches students."},
          {"welder", "The welder works safely."}, {"farmer", "The farmer grows food."},
          {"mechanic", "The mechanic fixes cars."}, {"driver", "The driver drives carefully."},
          {"cashier", "The cashier helps customers."}, {"chef", "The chef cooks food."},
          {"engineer", "The engineer builds ideas."}, {"carpenter", "The carpenter builds with wood."}}},
        {{"emotion", "emotions", "psychology", "mind"},
         "psychology_general",
         {{"happy", "I feel happy."}, {"sad", "I can ask for help."}, {"calm", "I breathe and stay calm."},
          {"angry", "I use kind words."}, {"worried", "I talk to a safe adult."}, {"brave", "I can try again."}}},
    };
    return table;
}

// Name parts that describe the layout rather than the subject. Without "multiframe" here, a token
// made from the file prefix would be taken as the topic.
const Words kTopicSkips{"multiframe", "grid", "frame", "frames", "panel", "panels",
                        "collage", "contact", "sheet", "sprite", "atlas"};

bool in(const Words& words, std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); }

// The digits at the start of text, or nothing.
std::optional<int> leading_number(std::string_view text) {
    // Stopping at nine digits keeps std::stoi in range, since 999999999 fits in a 32-bit int;
    // further digits are ignored.
    std::size_t n = 0;
    while (n < text.size() && n < 9 && text[n] >= '0' && text[n] <= '9') ++n;
    if (n == 0) return std::nullopt;
    return std::stoi(std::string(text.substr(0, n)));
}

}  // namespace

// Looks only at the name's prefix and for "grid" and "x" somewhere in it, so a true result doesn't
// mean that the numbers can be read. multiframe_virtual_records therefore checks the parsed grid
// as well.
bool is_multiframe_source(std::string_view path, const MultiframeRules& rules) {
    if (rules.runtime_disabled || !rules.engine_enabled) return false;
    const std::string base = base_name(path);
    return eng::begins_with(base, kSourcePrefix) && eng::contains(base, kGrid) && eng::contains(base, "x");
}

// Names give rows before columns, while the result lists columns first: "grid3x4" yields 4 columns
// and 3 rows. Digits must directly follow "grid" and the "x", or a default grid is returned.
// Readable numbers are clamped, so 0 becomes 1 and 12 becomes 8.
FrameGrid multiframe_grid_from_path(std::string_view path) {
    const std::string base = base_name(path);
    const std::size_t grid = base.find(kGrid);
    if (grid == std::string::npos) return {};
    const std::string_view after = std::string_view(base).substr(grid + kGrid.size());
    const std::size_t x = after.find('x');
    if (x == std::string_view::npos || x == 0) return {};
    const std::optional<int> rows = leading_number(after);
    const std::optional<int> columns = leading_number(after.substr(x + 1));
    if (!rows || !columns) return {};
    return {std::clamp(*columns, 1, kMaxCells), std::clamp(*rows, 1, kMaxCells)};
}

std::string multiframe_topic_from_path(std::string_view path) {
    // Takes the first token left over, so token order decides when a name holds several subjects.
    // The prefix test also drops tokens such as "grid3x4", which the skip list can't name one by
    // one.
    for (const std::string& token : tokens_from_filename(base_name(path)))
        if (!in(kTopicSkips, token) && !eng::begins_with(token, kGrid)) return token;
    return std::string(kGeneralTopic);
}

eng::PackedStringArray multiframe_words_for_topic(std::string_view topic, std::int64_t frame_count) {
    const std::string cleaned = learning_clean_word(topic);
    eng::PackedStringArray bank;
    for (const TopicBank& row : topic_banks()) {
        if (!row.topics.empty() && !in(row.topics, cleaned)) continue;
        // An unlisted topic becomes the word of frame 0, ahead of the general words. It may be
        // blank after cleaning; multiframe_virtual_records skips blank words.
        if (row.topics.empty()) bank.push_back(cleaned);
        for (std::string_view word : row.words) bank.push_back(std::string(word));
        break;
    }
    eng::PackedStringArray out;
    // Wraps round when there are more frames than words: the "nature" row has 12 words, so frame
    // 12 shows "tree" again. A count of zero or less gives an empty list.
    for (std::int64_t i = 0; i < frame_count && !bank.empty(); ++i)
        out.push_back(eng::to_lower(eng::trim(bank[std::size_t(i) % bank.size()])));
    return out;
}

std::string multiframe_record_sentence(std::string_view word, std::string_view topic, std::string_view bucket,
                                       const NaturalSentence& natural) {
    const std::string w = learning_clean_word(word), t = learning_clean_word(topic);
    for (const SentenceGroup& group : sentence_groups()) {
        if (!in(group.topics, t)) continue;
        for (const auto& [fixed_word, sentence] : group.sentences)
            if (fixed_word == w) return std::string(sentence);
        // A matching group ends the search even without a fixed sentence: "nurse" under "jobs" is
        // phrased in "language" mode and the caller's bucket is ignored. The bucket counts only
        // for topics that no group lists.
        return natural(w, std::string(group.fallback_mode));
    }
    return natural(w, std::string(bucket));
}

// Frame 5 of a 3 by 4 grid in "a.png" becomes "MULTIFRAME::a.png::grid3x4::frame5". The parser
// splits on "::", so the source path must not contain it.
std::string multiframe_virtual_path(std::string_view source_path, FrameGrid grid, std::int64_t frame_index) {
    return eng::format("%s%s::grid%dx%d::frame%d", kVirtualPrefix, source_path, grid.rows, grid.columns, frame_index);
}

std::optional<VirtualFrame> parse_multiframe_virtual_path(std::string_view virtual_path) {
    const std::string text = eng::trim(virtual_path);
    if (!eng::begins_with(text, kVirtualPrefix)) return std::nullopt;
    const eng::PackedStringArray parts = eng::split(text, "::", false);
    if (parts.size() < 4) return std::nullopt;
    VirtualFrame frame;
    frame.source_path = eng::trim(parts[1]);
    const std::string& grid = parts[2];
    if (eng::begins_with(grid, kGrid)) {
        const std::string_view after = std::string_view(grid).substr(kGrid.size());
        // Searching from position 1 requires at least one character before the "x". Unlike
        // multiframe_grid_from_path, this reader doesn't clamp, so a hand-written "grid12x12"
        // keeps its 12 rows and columns.
        const std::size_t x = after.find('x', 1);
        if (!after.empty() && x != std::string_view::npos) {
            frame.grid.rows = leading_number(after).value_or(0);
            frame.grid.columns = leading_number(after.substr(x + 1)).value_or(0);
        }
    }
    // A "frame" part without digits means frame 0. The index isn't compared with the grid here;
    // crop_frame brings it into range.
    if (eng::begins_with(parts[3], kFrame))
        frame.frame_index = leading_number(std::string_view(parts[3]).substr(kFrame.size())).value_or(0);
    if (frame.source_path.empty() || !frame.grid.readable()) return std::nullopt;
    return frame;
}

eng::Dictionary virtual_frame_dictionary(const VirtualFrame& frame) {
    // The vector holds columns as x and rows as y, the reverse of the order in the path text.
    return eng::Dictionary{{k::source_path, frame.source_path},
                           {k::grid, eng::Vector2i(frame.grid.columns, frame.grid.rows)},
                           {k::frame_index, frame.frame_index}};
}

eng::Array multiframe_virtual_records(std::string_view path, const MultiframeRules& multiframe, const RecordRules& rules) {
    eng::Array records;
    const FrameGrid grid = multiframe_grid_from_path(path);
    if (!is_multiframe_source(path, multiframe) || !grid.readable() || rules.words == nullptr) return records;
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
    // bounds are reversed. A 3 by 4 grid with max_frames 6 gives 6 frames; with max_frames 0 it
    // gives 1.
    const std::int64_t frames =
        std::clamp<std::int64_t>(std::int64_t(grid.columns) * grid.rows, 1, std::max<std::int64_t>(1, multiframe.max_frames));
    const std::string topic = multiframe_topic_from_path(path);
    const eng::PackedStringArray words = multiframe_words_for_topic(topic, frames);
    const eng::PackedStringArray tokens = tokens_from_filename(base_name(path));
    const std::string bucket = bucket_from_path(path, tokens);
    // The index i names the grid cell, not the position in records. Rejected words leave gaps, so
    // if the word for cell 1 is refused, the second record still points to cell 2.
    for (std::int64_t i = 0; i < std::int64_t(words.size()); ++i) {
        const std::string& word = words[std::size_t(i)];
        if (word.empty() || !rules.words->accept_dataset_word(word)) continue;
        const std::string sentence = multiframe_record_sentence(word, topic, bucket, rules.natural);
        // An accepted word can still lose its record here, because the sentence built round it
        // brings in other words that need checking.
        if (!rules.words->sentence_words_allowed(sentence)) continue;
        records.push_back(eng::Dictionary{
            {k::path, multiframe_virtual_path(path, grid, i)}, {k::source_path, std::string(path)},
            {k::word, word}, {k::sentence, sentence}, {k::bucket, bucket}, {k::tokens, tokens},
            {k::score, kTopScore - i}, {k::quality_score, kFrameQuality},
            {k::dataset_quality_gate, std::string(kFrameGate)}, {k::multiframe_crop, true},
            {k::multiframe_source_path, std::string(path)}, {k::multiframe_grid_cols, grid.columns},
            {k::multiframe_grid_rows, grid.rows}, {k::multiframe_frame_index, i}, {k::multiframe_topic, topic}});
    }
    if (multiframe.print_records && !records.empty() && rules.log)
        rules.log(eng::format("MULTIFRAME VIRTUAL RECORDS AAA -> source=%s grid=%dx%d records=%d topic=%s", path,
                              grid.rows, grid.columns, records.size(), topic));
    return records;
}

// Cells are numbered from 0 along each row, then down. An empty source or unreadable grid gives an
// empty image, and that check must come before the divisions by the grid's sides.
eng::Image crop_frame(const eng::Image& source, const VirtualFrame& frame, eng::Vector2i target) {
    if (source.is_empty() || !frame.grid.readable()) return {};
    // Whole-number division drops leftover pixels at the right and bottom: 1000 pixels over 3
    // columns gives cells of 333 and leaves one unused. The floor of 1 covers images with fewer
    // pixels than cells on a side.
    const int cell_w = std::max(1, source.get_width() / frame.grid.columns);
    const int cell_h = std::max(1, source.get_height() / frame.grid.rows);
    // With 4 columns and 3 rows, frame 5 is column 1, row 1. Frame 12 is past the end: its row 3
    // is clamped to 2, so it shows the first cell of the last row.
    const int column = std::clamp(int(frame.frame_index % frame.grid.columns), 0, frame.grid.columns - 1);
    const int row = std::clamp(int(frame.frame_index / frame.grid.columns), 0, frame.grid.rows - 1);
    eng::Image cell = eng::Image::create(cell_w, cell_h);
    cell.blit_rect(source, eng::Rect2i(column * cell_w, row * cell_h, cell_w, cell_h), eng::Vector2i(0, 0));
    // Width and height are raised to 256 independently, so the cell's proportions aren't kept: a
    // 333 by 250 cell with target 0 by 0 becomes 256 by 256.
    cell.resize(std::max<int>(kMinSide, int(target.x)), std::max<int>(kMinSide, int(target.y)), eng::Interpolation::Lanczos);
    return cell;
}

}  // namespace game::pictures
