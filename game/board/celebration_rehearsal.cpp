// The completion celebration rehearsed while the board waits for its last
// pieces: its parts played on a hidden stage over the reward root, a part a
// frame, and their items drawn there, a few milliseconds' worth a frame, then
// the stage thrown away. The celebration's own frames then find its words
// drawn (text bitmaps are kept by text, look and scale) instead of drawing
// them all in its first frames.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/os/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {

// Where a part plays: the hidden stage and what the celebration will find
// there, the tiny coins before the winning lock.
struct Rehearsal {
    eng::Control* stage;
    eng::Vector2 window;
    eng::Rng& rng;
    std::optional<eng::Vector2> counter_place;
    long long total;

    eng::Vector2 centre() const { return window / 2.0; }
    // Effects on a box of their own on the stage, so that one which keeps a
    // single copy of itself (the cent panel, the counter) keeps every copy
    // rehearsed.
    RewardEffects on_own_box() const {
        auto* box = new eng::Control();
        box->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        stage->add_child(box);
        box->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        return RewardEffects(box, window, rng, counter_place);
    }
};

using Part = std::function<void(const Rehearsal&)>;

Part milestone(CoinMilestone reached) {
    return [reached](const Rehearsal& r) {
        RewardEffects fx = r.on_own_box();
        play_milestone_feedback(fx, reached, r.centre());
    };
}

// The celebration's parts with words of their own: the completion bonus, the
// feedback of each milestone a coin add can reach, a scene coin of the super
// burst and one of the last lock's own burst, the snap burst of each add (its
// "+1"), the cent panel at each count of tiny coins towards a cent, and the
// counter at the totals the winning lock's two adds reach.
const std::vector<Part>& parts() {
    static const std::vector<Part> table = [] {
        std::vector<Part> made{
            [](const Rehearsal& r) {
                RewardEffects fx = r.on_own_box();
                play_completion_bonus(fx, r.centre(), r.centre() + eng::Vector2(360, -320));
            },
            milestone(CoinMilestone::none),
            milestone(CoinMilestone::cent),
            milestone(CoinMilestone::dollar),
            [](const Rehearsal& r) { r.on_own_box().scene_coin(r.centre(), true); },
            [](const Rehearsal& r) { r.on_own_box().scene_coin(r.centre(), false); },
            [](const Rehearsal& r) { r.on_own_box().snap_burst(r.centre(), false); },
            [](const Rehearsal& r) { r.on_own_box().snap_burst(r.centre(), true); },
            [](const Rehearsal& r) { r.on_own_box().coin_stack_redraw(r.total + 1); },
            [](const Rehearsal& r) { r.on_own_box().coin_stack_redraw(r.total + 11); },
        };
        for (int count = 0; count < kTinyCoinsPerCent; ++count)
            made.push_back([count](const Rehearsal& r) { r.on_own_box().cent_panel(count); });
        return made;
    }();
    return table;
}

// Words grow in and out: they are drawn at each quarter step of scale
// (the steps text bitmaps are kept at) their effects pass through.
constexpr double kTextScales[] = {0.5, 0.75, 1.0, 1.25, 1.5};
// Drawing ahead stops for the frame once it has taken this long.
constexpr std::uint64_t kFrameBudgetUsec = 3000;

void collect(eng::Node& node, std::vector<std::pair<eng::WeakRef<eng::CanvasItem>, double>>& pending) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(&node)) {
        pending.emplace_back(item, 0.0);
        if (dynamic_cast<eng::Label*>(item) != nullptr)
            for (double scale : kTextScales) pending.emplace_back(item, scale);
    }
    for (eng::Node* child : node.get_children()) collect(*child, pending);
}

// Draws the item as it stands, or with its own scale changed for a moment so
// that it shows at `scale` on the screen.
void prepare(eng::CanvasItem& item, double scale) {
    auto* control = dynamic_cast<eng::Control*>(&item);
    const double now = std::abs(item.get_global_transform_with_canvas().scale().x);
    if (scale <= 0.0 || control == nullptr || now <= 0.0) {
        eng::prepare_pixels(item);
        return;
    }
    const eng::Vector2 own = control->get_scale();
    control->set_scale(own * (scale / now));
    eng::prepare_pixels(item);
    control->set_scale(own);
}

}  // namespace

void PuzzleBoard::rehearse_celebration_step() {
    CelebrationRehearsal& r = celebration_rehearsal_;
    if (completion_fx_played_) {  // the celebration itself came first
        end_celebration_rehearsal();
        return;
    }
    // Drawing ahead is for frames that get painted; a tree nobody paints skips it.
    if (r.done || pieces.empty() || !is_inside_tree() || !get_tree()->is_drawn()) return;
    if (!r.stage) {
        for (const auto& piece : pieces) {
            if (!piece || !piece->is_visible_in_tree() || piece->get_modulate().a <= 0.0) return;  // still arriving
        }
        eng::Control* root = reward_ui_root();
        if (root == nullptr) return;
        auto* stage = new eng::Control();
        stage->set_name("AAA_CelebrationRehearsal");
        stage->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        stage->hide();
        root->add_child(stage);
        stage->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        r.stage = stage;
    }
    eng::Control* stage = r.stage.get();
    if (r.parts_played < parts().size()) {
        // Its own random numbers: the rehearsal leaves the game's sequence alone.
        eng::Rng rng(r.parts_played + 1);
        const eng::Control* root = reward_ui_root();
        const long long total = root != nullptr ? root->get_meta(kTinyTotalMeta, 0).to_int() : 0;
        const std::size_t first = std::size_t(stage->get_child_count());
        parts()[r.parts_played++]({stage, viewport_size_safe(), rng, live_coin_place_, total});
        const std::vector<eng::Node*> children = stage->get_children();
        for (std::size_t i = first; i < children.size(); ++i) collect(*children[i], r.pending);
        return;
    }
    const std::uint64_t started = eng::clock::ticks_usec();
    while (!r.pending.empty() && eng::clock::ticks_usec() - started < kFrameBudgetUsec) {
        auto [item, scale] = r.pending.back();
        r.pending.pop_back();
        if (eng::CanvasItem* alive = item.get()) prepare(*alive, scale);
    }
    if (r.pending.empty()) {
        end_celebration_rehearsal();
        r.done = true;
    }
}

void PuzzleBoard::end_celebration_rehearsal() {
    CelebrationRehearsal& r = celebration_rehearsal_;
    if (eng::Control* stage = r.stage.get()) stage->queue_free();
    r.stage.reset();
    r.parts_played = 0;
    r.pending.clear();
}

}  // namespace game::board
