/*
 * Builds the dictionary that describes one scene puzzle. build_scene_record seeds a generator from
 * the puzzle number, picks a subject row with it, and adds the level, the pieces and the spawn
 * points from the helpers. The canvas size affects the spawn points alone. No state is carried
 * from one puzzle to the next, so records can be built in any order.
 */
#include "game/legacy/scene_puzzle_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/random.h"
#include "game/legacy/legacy_contract.h"

namespace game::legacy {
namespace {

// The piece labels after the subject and its four objects.
constexpr const char* kExtraPieceLabels[] = {"sentence", "reward", "dictionary", "audio", "hint", "finish"};

// Puzzle 1 is seeded with 1 * 9173 + 30031 = 39204. A change to either constant deals the subjects
// out to the puzzles anew.
constexpr std::uint64_t kSeedFactor = 9173;
constexpr std::uint64_t kSeedOffset = 30031;

// One subject, four objects and six extra labels make eleven pieces, which must stay equal to
// kScenePieceCount, since that sets the number of spawn points. Ids count from 1 and target_index
// from 0: the first piece of puzzle 7 is Piece_0007_01 with target 0.
eng::Array piece_records(std::int64_t puzzle_index, const SceneSubject& subject) {
    std::vector<std::string> labels{subject.subject};
    labels.insert(labels.end(), std::begin(subject.objects), std::end(subject.objects));
    labels.insert(labels.end(), std::begin(kExtraPieceLabels), std::end(kExtraPieceLabels));
    eng::Array pieces;
    for (int k = 0; k < int(labels.size()); ++k) {
        pieces.push_back(eng::Dictionary{{std::string(contract::piece_id), scene_piece_id(puzzle_index, k + 1)},
                                         {std::string(contract::label), labels[std::size_t(k)]},
                                         {std::string(contract::target_index), k},
                                         {std::string(contract::locked), false}});
    }
    return pieces;
}

}  // namespace

// Rows are picked by position, so moving one changes the subject of existing puzzles. Each
// environment needs a matching key in the painter's tables.
const std::vector<SceneSubject>& scene_subjects() {
    static const std::vector<SceneSubject> subjects{
        {"farmer", "farm", "The farmer works on the farm.", {"tractor", "field", "sun", "barn"}},
        {"child", "library", "The child reads a book.", {"book", "table", "shelf", "lamp"}},
        {"doctor", "clinic", "The doctor helps the patient.", {"patient", "bed", "chart", "medicine"}},
        {"teacher", "classroom", "The teacher teaches the class.", {"board", "desk", "books", "students"}},
        {"baker", "bakery", "The baker makes fresh bread.", {"oven", "bread", "flour", "tray"}},
        {"carpenter", "workshop", "The carpenter builds a table.", {"wood", "table", "tools", "saw"}},
        {"nurse", "hospital", "The nurse helps people feel better.", {"bed", "chart", "heart", "medicine"}},
        {"gardener", "garden", "The gardener waters the plants.", {"plants", "water", "flowers", "sun"}},
        {"student", "school", "The student learns English.", {"book", "pencil", "desk", "schoolbag"}},
        {"driver", "street", "The driver drives safely.", {"car", "road", "traffic_light", "trees"}},
    };
    return subjects;
}

int scene_level_for_puzzle(std::int64_t puzzle_index) {
    // The first 30 puzzles don't count towards the steps. Puzzle 280 gives n = 250 and 249 / 250 =
    // 0, so level 1; puzzle 281 gives n = 251 and level 2; level 4 starts at 781.
    const std::int64_t n = std::max<std::int64_t>(1, puzzle_index - 30);
    return int(std::clamp<std::int64_t>(1 + (n - 1) / 250, 1, 4));
}

std::string scene_piece_id(std::int64_t puzzle_index, int piece_number) {
    char text[48];
    // The widths are minimums, so puzzle 12345 keeps all its digits. Even the longest 64-bit
    // number and int fit into the 48 characters.
    std::snprintf(text, sizeof text, "Piece_%04lld_%02d", static_cast<long long>(puzzle_index), piece_number);
    return text;
}

// At 1280 x 720 and scale 1 the margins are 90 and 80 and the usable size is 1100 x 560, so the
// first point is (640 + 462, 360). A count of zero or less gives an empty list.
std::vector<eng::Vector2> safe_spawn_positions(int count, eng::Vector2 area, double scale) {
    const double s = std::max(0.25, scale);
    const double mx = 90.0 * s;
    const double my = 80.0 * s;
    const double usable_w = std::max(100.0, area.x - 2.0 * mx);
    const double usable_h = std::max(100.0, area.y - 2.0 * my);
    std::vector<eng::Vector2> points;
    for (int k = 0; k < count; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / std::max(1, count);
        const double x = area.x / 2.0 + std::cos(angle) * 0.42 * usable_w;
        const double y = area.y / 2.0 + std::sin(angle) * 0.38 * usable_h;
        // std::clamp needs a lower bound no greater than the upper. In an area 100 wide the upper
        // one would be 10 against a margin of 90; the inner max raises it to 90.
        points.emplace_back(std::clamp(x, mx, std::max(mx, area.x - mx)), std::clamp(y, my, std::max(my, area.y - my)));
    }
    return points;
}

eng::Dictionary build_scene_record(std::int64_t puzzle_index, eng::Vector2 canvas_size) {
    // Unsigned arithmetic wraps round, so a huge or negative puzzle number still gives a defined
    // seed.
    eng::Rng rng(std::uint64_t(puzzle_index) * kSeedFactor + kSeedOffset);
    // The bounds are tied to the ten rows of scene_subjects(); a row added there is not picked
    // until the upper one is raised.
    const SceneSubject& subject = scene_subjects()[std::size_t(rng.randi_range(0, 9))];
    eng::Array objects;
    for (const char* object : subject.objects) objects.push_back(object);
    eng::Array spawns;
    for (eng::Vector2 point : safe_spawn_positions(kScenePieceCount, canvas_size, 1.0)) spawns.push_back(point);
    return eng::Dictionary{
        {std::string(contract::puzzle_index), puzzle_index},
        {std::string(contract::level), scene_level_for_puzzle(puzzle_index)},
        {std::string(contract::main_subject), subject.subject},
        {std::string(contract::environment), subject.environment},
        {std::string(contract::objects), objects},
        {std::string(contract::sentence), subject.sentence},
        {std::string(contract::pieces), piece_records(puzzle_index, subject)},
        {std::string(contract::spawn_positions), spawns},
    };
}

}  // namespace game::legacy
