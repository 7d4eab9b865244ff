/*
 * Keeps one banner, one coin label and one video player alive and reuses them for each reward,
 * instead of building nodes at the moment a puzzle ends. build_ui makes them on entering the tree,
 * and most entry points call it again in case the layer is gone. The video goes through up to
 * three stages: prepare_completion_feedback asks the loader for the file,
 * ready_completion_feedback puts it on the hidden player, and a completion call plays it.
 * bird_busy_ is true from that start until the timer or hide_feedback ends the video, and it keeps
 * a second start from disturbing the first. Nodes are held by weak references, so each use checks
 * for null.
 */
#include "game/app/reward_feedback_overlay.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/tween.h"
#include "game/app/app_contract.h"

namespace game::app {

namespace {
constexpr int kLayerNumber = 500;

// Accepts null, so a weak reference's result can be passed straight in. The preset is relative to
// the parent, which is why it is applied again after the holder moves to another one.
void fill_screen(eng::Control* control) {
    if (!control) return;
    control->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
}
}  // namespace

void RewardFeedbackSystem::log(const std::string& line) const { eng::log::print_if(debug_prints, line); }

// On a later entry build_ui finds the layer and returns at once, while hide_feedback still clears
// whatever was showing when the node left, bird_busy_ included.
void RewardFeedbackSystem::_enter_tree() {
    build_ui();
    hide_feedback();
}

// The video is opened and its first picture decoded on a worker when a
// puzzle starts, not in the frame that finishes it, nor at the hub, which
// would load the codec library there.
void RewardFeedbackSystem::prepare_completion_feedback() {
    if (!reward_bird_video_enabled) return;
    // Nothing is kept from the request. player_with_video later loads the path that the same
    // search returns, so the two must go on choosing the file in the same way.
    if (const std::string path = reward_bird_video_file(); !path.empty()) eng::loader::request(path);
}

void RewardFeedbackSystem::build_ui() {
    // This guard is what lets other methods call build_ui first without checking anything. It
    // tests the layer alone, so the nodes made below count as built whenever the layer lives.
    if (layer_.get()) return;
    auto* layer = new eng::CanvasLayer();
    layer->set_name("RewardFeedbackCanvasLayer");
    layer->set_layer(kLayerNumber);
    add_child(layer);
    layer_ = layer;

    auto* banner = new eng::Label();
    banner->set_name("RewardCompletionLabel");
    banner->add_theme_font_size_override("font_size", kBannerFont);
    // A dark rim keeps the white words readable over the bright reward video.
    banner->add_theme_color_override("font_outline_color", {0.05, 0.2, 0.22, 1.0});
    banner->add_theme_constant_override("outline_size", 6);
    banner->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    banner->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    layer->add_child(banner);
    banner->set_anchors_and_offsets_preset(eng::Control::PRESET_TOP_WIDE);
    banner->set_offset(eng::SIDE_TOP, 150);
    completion_label_ = banner;

    auto* coin = new eng::Label();
    coin->set_name("RewardCoinLabel");
    coin->add_theme_font_size_override("font_size", 32);
    coin->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    layer->add_child(coin);
    coin_label_ = coin;

    auto* holder = new eng::Control();
    holder->set_name("RewardBirdVideoHolder");
    // A control of this size would otherwise take the presses meant for the game beneath it, so
    // the holder ignores the pointer, and so does the player inside it.
    holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    layer->add_child(holder);
    fill_screen(holder);
    holder->hide();
    video_holder_ = holder;

    auto* player = new eng::VideoStreamPlayer();
    player->set_name("RewardBirdVideoPlayer");
    player->set_expand(true);
    player->set_keep_aspect(true);  // a tall phone screen shows the whole bird, not a stretched one
    player->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    holder->add_child(player);
    fill_screen(player);
    player->hide();
    video_player_ = player;

    auto* timer = new eng::Timer();
    timer->set_name("RewardBirdTwoSecondTimer");
    timer->set_one_shot(true);
    // A first value only: show_reward_bird_video passes the current reward_bird_show_seconds at
    // each start, so a later change of that property takes effect without rebuilding the timer.
    timer->set_wait_time(std::max(0.1, reward_bird_show_seconds));
    add_child(timer);
    timer->connect(eng::signals::timeout, eng::Callable::from(this, [this] { hide_reward_bird_video(); }));
    timer_ = timer;

    // Deferred because finalize_layout measures the banner's parent area, which should be read
    // after this tree is put together rather than midway through entering it.
    call_deferred_fn([this] { finalize_layout(); });
}

void RewardFeedbackSystem::set_banner_text(eng::Label& banner, const std::string& text) {
    const std::string shown = "\U0001F31F " + text;
    // The words fit the screen's width: a phone's is narrower than they are at full size.
    constexpr double kEdge = 8.0;
    // A parent 360 wide leaves 360 - 16 = 344 for the words. A parent not laid out yet, with width
    // 0, would give -16, so the room is held at 1 or more.
    const double room = std::max(1.0, banner.get_parent_area_size().x - 2.0 * kEdge);
    const int size = eng::text::size_to_fit(shown, kBannerFont, room, kSmallestBannerFont);
    banner.add_theme_font_size_override("font_size", size);
    banner.set_text(shown);
}

void RewardFeedbackSystem::finalize_layout() {
    fill_screen(video_holder_.get());
    fill_screen(video_player_.get());
    // The usual banner is laid out and drawn once while hidden, so showing it
    // finds its text ready.
    if (eng::Label* banner = completion_label_.get(); banner && !banner->is_visible()) {
        // A visible banner is skipped because a completion call may have come before this deferred
        // one, and the default text would then replace the words on show.
        set_banner_text(*banner, kDefaultCompletionText);
        eng::prepare_pixels(*banner);
    }
}

void RewardFeedbackSystem::show_completion_feedback(const std::string& text) {
    build_ui();
    if (eng::Label* banner = completion_label_.get()) {
        // Set on each call because show_completion_feedback_at may have left the banner anchored
        // to the top left inside a box. The text comes before show_banner, which reads the
        // banner's size.
        banner->set_anchors_and_offsets_preset(eng::Control::PRESET_TOP_WIDE);
        banner->set_offset(eng::SIDE_TOP, 150);
        set_banner_text(*banner, text);
        show_banner(*banner);
    }
    show_reward_bird_video();
    log("[RewardFeedbackSystem] COMPLETION AAA -> " + text);
}

void RewardFeedbackSystem::show_completion_feedback_at(const std::string& text, eng::Rect2 box) {
    build_ui();
    eng::Label* banner = completion_label_.get();
    if (banner && box.size.x >= 1 && box.size.y >= 1) {
        // With top-left anchors the position and size set below are taken straight from the box,
        // free of the wide preset's stretching.
        banner->set_anchors_preset(eng::Control::PRESET_TOP_LEFT);
        const std::string shown = "\U0001F31F " + text;
        // Words a line of the box holds: no taller than it, no wider.
        const int tallest = std::max(kSmallestBannerFont, int(box.size.y / 1.45));
        // For a box 40 high, 40 / 1.45 is cut to 27, so fitting starts from 27 instead of 46. A
        // box 100 high gives 68 and is capped at 46. A box 20 high gives 13, which is raised to
        // 18, so the smallest font wins over the box's height.
        const int size = eng::text::size_to_fit(shown, std::min(kBannerFont, tallest), box.size.x, kSmallestBannerFont);
        banner->add_theme_font_size_override("font_size", size);
        banner->set_text(shown);
        banner->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
        banner->set_position(box.position);
        banner->set_size(box.size);
        show_banner(*banner);
    } else if (banner) {
        // An earlier call may have left the banner on screen; the video below still plays.
        banner->hide();
    }
    show_reward_bird_video();
    log("[RewardFeedbackSystem] COMPLETION AAA -> " + text);
}

// Fades and grows the banner in over 0.2 s, holds it for 1.0 s and fades it out over 0.3 s, so it
// is hidden after 1.5 s, before the default two-second video ends. The caller must have set the
// text and layout first: the pivot is half the current size, and a stale size would make the
// banner grow from off its centre.
void RewardFeedbackSystem::show_banner(eng::Label& banner) {
    banner.set_pivot_offset(banner.get_size() / 2.0);
    banner.set_modulate({1, 1, 1, 0});
    banner.set_scale({0.9, 0.9});
    banner.show();
    auto tween = banner.create_tween();
    tween->tween_property(&banner, "modulate", eng::Color(1, 1, 1, 1), 0.2);
    tween->parallel().tween_property(&banner, "scale", eng::Vector2(1, 1), 0.2);
    tween->tween_interval(1.0);
    tween->tween_property(&banner, "modulate", eng::Color(1, 1, 1, 0), 0.3);
    // The callback runs long after this method returns, so it holds a weak reference, not the
    // `banner` parameter, and does nothing if the label has been freed.
    const eng::WeakRef<eng::Label> weak(&banner);
    tween->tween_callback(eng::Callable::from(this, [weak] {
        if (eng::Label* label = weak.get()) label->hide();
    }));
}

void RewardFeedbackSystem::set_video_backdrop(eng::Control* below) {
    build_ui();
    eng::Control* holder = video_holder_.get();
    eng::Node* parent = below ? below->get_parent() : nullptr;
    // With no `below`, or one that has no parent yet, the holder stays where it is, so the call
    // must come after `below` is in its tree.
    if (!holder || !parent || holder == below) return;
    if (holder->get_parent() != parent) {
        // A node has one parent at a time, so it leaves the old one first. From then on the new
        // parent owns the holder and the player inside it, and the weak references here do not
        // keep them alive.
        if (eng::Node* old = holder->get_parent()) old->remove_child(holder);
        parent->add_child(holder);
    }
    // A holder just added stands last. With `below` at index 3, it takes index 3 and `below` moves
    // to 4.
    parent->move_child(holder, below->get_index());
    holder->set_z_index(below->get_z_index() - 1);  // beneath it whatever the order of its siblings
    fill_screen(holder);
}

// The text is "+1" whatever piece_count is; the count goes to the log alone. The position is used
// as given, with no conversion, so the caller passes a point in the coin layer's own coordinates.
// From (100, 200) the label rises to (100, 156) as it fades.
void RewardFeedbackSystem::show_piece_snap_feedback(eng::Vector2 world_pos, int piece_count) {
    build_ui();
    eng::Label* coin = coin_label_.get();
    if (!coin) return;
    coin->set_text("\u2728 +1");
    coin->set_position(world_pos);
    coin->set_modulate({1, 1, 1, 1});
    coin->show();
    auto tween = coin->create_tween();
    tween->set_parallel(true);
    tween->tween_property(coin, "position", world_pos + eng::Vector2(0, -44), 0.32);
    tween->tween_property(coin, "modulate", eng::Color(1, 1, 1, 0), 0.32);
    // In parallel mode this callback would start together with the two tweens and hide the label
    // at once; chain() makes it wait for both.
    tween->chain().tween_callback(eng::Callable::from(this, [this] {
        if (eng::Label* label = coin_label_.get()) {
            label->hide();
            label->set_modulate({1, 1, 1, 1});
        }
    }));
    log("[RewardFeedbackSystem] SNAP AAA -> " + std::to_string(piece_count));
}

void RewardFeedbackSystem::hide_feedback() {
    if (eng::Label* banner = completion_label_.get()) banner->hide();
    if (eng::Label* coin = coin_label_.get()) coin->hide();
    // Runs even when no video is playing, and so also takes away a stream that
    // ready_completion_feedback has put on the player. Readying must come after this call, not
    // before it.
    hide_reward_bird_video();
}

std::string RewardFeedbackSystem::reward_bird_video_file() const {
    // A blank or missing configured path falls through to the default and then to the fallback.
    // The result is the trimmed resource path, not the resolved file, because the loader is given
    // resource paths.
    for (const std::string& candidate : {reward_bird_video_path, std::string(kDefaultVideo), std::string(kFallbackVideo)}) {
        const std::string trimmed = eng::trim(candidate);
        if (trimmed.empty()) continue;
        const auto file = eng::files::resolve_resource_path(trimmed);
        if (file && eng::files::is_file(*file)) return trimmed;
    }
    return {};
}

// Both failures are logged and return null, and the callers then go on without a video. The stream
// is replaced only when it differs from the one held, so a readied stream survives if the loader
// hands back the same object.
eng::VideoStreamPlayer* RewardFeedbackSystem::player_with_video() {
    const std::string path = reward_bird_video_file();
    if (path.empty()) {
        log("[RewardFeedbackSystem] REWARD BIRD VIDEO NOT FOUND QUIET AAA");
        return nullptr;
    }
    // A resource of another type casts to null and is treated like a failed load.
    const auto stream = std::dynamic_pointer_cast<eng::VideoStream>(eng::loader::load(path));
    eng::VideoStreamPlayer* player = video_player_.get();
    if (!stream || !player || !video_holder_.get()) {
        log("[RewardFeedbackSystem] REWARD BIRD VIDEO LOAD FAILED QUIET AAA -> " + path);
        return nullptr;
    }
    // The stream readied ahead keeps its decoded first picture.
    if (player->get_stream() != stream) player->set_stream(stream);
    return player;
}

void RewardFeedbackSystem::ready_completion_feedback() {
    if (!reward_bird_video_enabled) return;
    build_ui();
    // Moving to position 0 would rewind a video that is on screen.
    if (bird_busy_) return;
    if (eng::VideoStreamPlayer* player = player_with_video()) player->set_stream_position(0.0);
}

void RewardFeedbackSystem::show_reward_bird_video() {
    if (!reward_bird_video_enabled) return;
    build_ui();
    // A second completion during the video does not restart it or extend its time.
    if (bird_busy_) return;
    eng::VideoStreamPlayer* player = player_with_video();
    eng::Control* holder = video_holder_.get();
    if (!player) return;
    // Set after the null check, so a missing video leaves the flag clear and the next completion
    // tries again.
    bird_busy_ = true;
    fill_screen(holder);
    fill_screen(player);
    player->stop();
    holder->show();
    player->show();
    player->play();
    // Zero or a negative setting becomes 0.1 s. The timer ends the video after this time whatever
    // the clip's length, and its callback is what clears bird_busy_.
    const double seconds = std::max(0.1, reward_bird_show_seconds);
    if (eng::Timer* timer = timer_.get()) timer->start(seconds);
    log("[RewardFeedbackSystem] REWARD BIRD REAL VIDEO START AAA -> path=" + reward_bird_video_file() +
        " seconds=" + eng::real_to_text(seconds));
}

void RewardFeedbackSystem::hide_reward_bird_video() {
    // hide_feedback can get here before the time is up; a timer left running would then cut short
    // the next video.
    if (eng::Timer* timer = timer_.get()) timer->stop();
    if (eng::VideoStreamPlayer* player = video_player_.get()) {
        player->set_stream(nullptr);  // its decoding worker and pictures go until the next time
        player->hide();
    }
    if (eng::Control* holder = video_holder_.get()) holder->hide();
    // Logged before the flag is cleared, so calls made with nothing playing stay silent.
    if (bird_busy_) log("[RewardFeedbackSystem] REWARD BIRD REAL VIDEO END AAA");
    bird_busy_ = false;
}

void RewardFeedbackSystem::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &RewardFeedbackSystem::debug_prints);
    c.property("reward_bird_video_enabled", &RewardFeedbackSystem::reward_bird_video_enabled);
    c.property("reward_bird_video_path", &RewardFeedbackSystem::reward_bird_video_path);
    c.property("reward_bird_show_seconds", &RewardFeedbackSystem::reward_bird_show_seconds);
    // The last braces hold default arguments. A caller by name may leave out the text, while a C++
    // caller must pass it, as the declaration has no default.
    c.method(contract::show_completion_feedback, &RewardFeedbackSystem::show_completion_feedback, {"text"},
             {std::string(kDefaultCompletionText)});
    c.method(contract::show_piece_snap_feedback, &RewardFeedbackSystem::show_piece_snap_feedback,
             {"world_pos", "piece_count"}, {1});
    c.method(contract::hide_feedback, &RewardFeedbackSystem::hide_feedback);
    c.method(contract::show_completion_feedback_at, &RewardFeedbackSystem::show_completion_feedback_at, {"text", "box"});
    c.method(contract::set_video_backdrop, &RewardFeedbackSystem::set_video_backdrop, {"below"});
    c.method(contract::prepare_completion_feedback, &RewardFeedbackSystem::prepare_completion_feedback);
    c.method(contract::ready_completion_feedback, &RewardFeedbackSystem::ready_completion_feedback);
}

void register_reward_feedback_class() {
    eng::class_registry::register_class<RewardFeedbackSystem>({"scripts/RewardFeedbackSystem"});
}

}  // namespace game::app
