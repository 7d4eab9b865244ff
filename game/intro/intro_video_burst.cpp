// The intro's video bursts: before each piece the silent video covers the
// screen for about a second from its own page, under two masks (a watermark
// with the logo, a caption "LET'S GO!" on bursts 1 to 3), then goes away.
#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/ui/color_rect.h"
#include "game/intro/intro_picture_nodes.h"
#include "game/intro/intro_piece_layer.h"

namespace game::intro {

namespace {

// A ceiling, not a default: the player takes the lower of this and the configured volume, so a
// setting of -10 plays at -80 and one of -100 stays at -100.
constexpr double kVideoMaxVolumeDb = -80.0;
// Longest wait for the background load before a burst, checked every 0.05 s, so about 40 checks.
constexpr double kVideoWaitSeconds = 2.0;
constexpr double kVideoPollSeconds = 0.05;
const eng::Color kBackdrop{0.01, 0.03, 0.02, 1.0};
// Tried in this order, and only when the configured path names no packaged file.
constexpr std::array<std::string_view, 2> kVideoFallbacks{"assets/video/welcome_quillbrook.ogv",
                                                          "assets/video/welcome_quillbrook.webm"};
constexpr std::array<std::string_view, 4> kLogoFallbacks{"assets/brand/quillbrook_logo.png", "assets/brand/Quillbrook.png",
                                                         "assets/video/quillbrook_logo.png", "quillbrook_logo.png"};

bool is_packaged(std::string_view relative) { return packaged_file(std::string(relative)).has_value(); }

// Leaves the font size unset, because it depends on the plate:
// _qbk_maintain_clean_video_brand_overlay sets it on each layout pass. The caller must add the
// returned label to a parent, which then owns it.
eng::Label* centred_label(const std::string& name, const std::string& text, eng::Color colour, int outline) {
    auto* label = new eng::Label(text);
    label->set_name(name);
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    label->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    label->add_theme_color_override("font_color", colour);
    label->add_theme_color_override("font_outline_color", eng::Color(0, 0, 0, 1));
    label->add_theme_constant_override("outline_size", outline);
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return label;
}

// The z index decides which mask lies on top where two overlap: the caption is made with 25 and
// the watermark with 21. The mouse filter keeps the plate from taking clicks.
eng::Panel* mask_panel(const std::string& name, const eng::Ref<eng::StyleBoxFlat>& style, int z) {
    auto* panel = new eng::Panel();
    panel->set_name(name);
    panel->add_theme_stylebox_override("panel", style);
    panel->set_z_index(z);
    panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return panel;
}

// A mask's rectangle as fractions of the video's picture, so it stays on the
// spot of the picture it covers whatever the window's shape.
void place(eng::Control* control, const eng::Rect2& picture, double left, double top, double width, double height) {
    // The picture's own position has to be added because a video of another shape than the window
    // is centred. With a picture at (100, 0) of 1600x900, a left ratio of 0.5 gives x = 100 + 800
    // = 900.
    control->set_position(picture.position + eng::Vector2{picture.size.x * left, picture.size.y * top});
    control->set_size({picture.size.x * width, picture.size.y * height});
}

// A mask's text at its wanted size, smaller where its plate is smaller than
// that, so the text stays inside the plate.
int font_inside(const std::string& text, int wanted, eng::Vector2 plate) {
    // A plate 40 high allows max(8, 28) = 28, so a wanted size of 58 is cut to 28 before the width
    // is tried against 90% of the plate. A plate 10 high would allow only 7, and the floor of 8
    // wins.
    constexpr int kSmallest = 8;
    const int tall_enough = std::max(kSmallest, int(plate.y * 0.7));
    return eng::text::size_to_fit(text, std::min(wanted, tall_enough), plate.x * 0.9, kSmallest);
}

}  // namespace

// Chooses where in the source video a burst starts. With sequential offsets off, each burst starts
// at 0. An entry in the page table wins over the computed value, with negative entries raised to
// 0; bursts beyond the table fall through to the calculation below.
double IntroPieceLayer::_qbk_get_video_interlude_offset_seconds(int burst_index, double burst_duration) const {
    if (!qbk_intro_video_use_sequential_offsets) return 0.0;
    if (burst_index >= 0 && burst_index < int(qbk_intro_video_page_offsets_seconds.size())) {
        return std::max(qbk_intro_video_page_offsets_seconds[burst_index].to_float(), 0.0);
    }
    const double padding = qbk_intro_video_offset_padding_seconds;
    // A page is never shorter than the burst, so consecutive bursts do not show overlapping
    // stretches until the offset wraps.
    const double page = std::max(qbk_intro_video_page_duration_seconds, burst_duration);
    const double source = std::max(qbk_intro_video_source_duration_seconds, page + 0.5);
    // The latest start that still leaves room for the whole burst and the padding. A 10 s source,
    // 1 s burst and 0.5 s padding give 8.5.
    const double window = std::max(source - burst_duration - padding, 0.0);
    // This return must stay ahead of the loop below: with a window of 0, subtracting it would
    // never bring the offset down and the loop would not end.
    if (window <= 0.01) return 0.0;
    // With 0.5 s padding, 3 s pages and a window of 8.5, burst 2 starts at 6.5, while burst 3
    // reaches 9.5 and wraps to 1.0.
    double offset = padding + burst_index * page;
    while (offset > window) offset -= window;
    return std::clamp(offset, 0.0, window);
}

// Runs one burst from load to teardown. The run can be replaced or ended during any co_await, so
// the token is checked again after the polling and display waits before the burst goes on.
eng::Task IntroPieceLayer::_qbk_play_intro_video_interlude(std::int64_t run_token, int burst_index, double burst_duration) {
    if (!_is_valid_run(run_token) || !qbk_intro_video_enabled || _qbk_intro_handoff_sent) co_return;
    const double offset = _qbk_get_video_interlude_offset_seconds(burst_index, burst_duration);
    // The stream is tried before the first wait, so a video that is already loaded costs no delay.
    // After the time limit the burst still goes on to the boot call, which makes its own last
    // check.
    for (double waited = 0; !_qbk_take_threaded_video_if_ready_aaa() && waited < kVideoWaitSeconds;
         waited += kVideoPollSeconds) {
        co_await eng::seconds(this, kVideoPollSeconds);
        if (!_is_valid_run(run_token)) co_return;
    }
    _qbk_intro_video_current_burst_index = burst_index;
    _qbk_boot_intro_video_overlay(run_token, offset);
    // Booting has set the index back to -1, and its layout pass therefore hid the caption. The
    // index is set again here so that the next pass can show the caption on bursts 1 to 3.
    _qbk_intro_video_current_burst_index = burst_index;
    _qbk_maintain_intro_video_overlay();
    // No player means the overlay could not start, for example because the stream is still
    // loading. The burst is then skipped at once instead of holding the intro for its duration.
    if (_qbk_intro_video_player.get() == nullptr) {
        _qbk_intro_video_current_burst_index = -1;
        co_return;
    }
    log("VIDEO INTERLUDE -> index=" + std::to_string(burst_index) + " duration=" + std::to_string(burst_duration) +
        " offset=" + std::to_string(offset));
    // The video may finish before this wait does; its finished handler then takes the overlay down
    // early, and the stop call after the wait finds empty handles.
    co_await eng::seconds(this, std::max(burst_duration, 0.1));
    if (!_is_valid_run(run_token)) {
        _qbk_stop_intro_video_overlay(true);
        co_return;
    }
    _qbk_stop_intro_video_overlay(true);
    _qbk_intro_video_current_burst_index = -1;
    co_await eng::next_frame(this);
}

std::string IntroPieceLayer::resolve_video_path() const {
    const std::string path = eng::trim(qbk_intro_video_path);
    if (is_packaged(path)) return path;
    for (std::string_view fallback : kVideoFallbacks) {
        if (is_packaged(fallback)) return std::string(fallback);
    }
    return {};
}

// Builds the overlay only if the stream is ready now, and never waits for it. A run_token of -1
// skips the run check; any other value must belong to a valid run.
void IntroPieceLayer::_qbk_boot_intro_video_overlay(std::int64_t run_token, double start_offset_seconds) {
    if (!qbk_intro_video_enabled || (run_token != -1 && !_is_valid_run(run_token)) || _qbk_intro_handoff_sent) return;
    if (eng::VideoStreamPlayer* old = _qbk_intro_video_player.get()) old->stop();
    _qbk_intro_video_current_burst_index = -1;
    // A blank setting ends here, before resolve_video_path, so the fallbacks replace a named file
    // that is absent but not an empty path.
    if (eng::trim(qbk_intro_video_path).empty()) {
        log("QBK INTRO VIDEO PATH EMPTY");
        return;
    }
    const std::string path = resolve_video_path();
    if (path.empty()) {
        log("QBK INTRO VIDEO FILE MISSING -> checked assets/video for the Ogg and WebM names");
        return;
    }
    const std::string load_path = "res://" + path;
    // A new request is made only when none was accepted yet or the path has changed. The cached
    // stream is dropped first, so that the old path's video is not handed out for the new one. A
    // refused request leaves the flag false, and the next call asks again.
    if (!_qbk_intro_video_thread_requested || _qbk_intro_video_thread_path != load_path) {
        _qbk_intro_video_cached_stream.reset();
        _qbk_intro_video_thread_path = load_path;
        _qbk_intro_video_thread_requested = eng::loader::request(load_path);
        if (!_qbk_intro_video_ready) _qbk_intro_video_ready = eng::video::hold_video_decoding();
    }
    std::shared_ptr<eng::VideoStream> stream = _qbk_take_threaded_video_if_ready_aaa();
    // Giving up here keeps the request and its path, so a later call for the same video can pick
    // up the stream without asking the loader again.
    if (!stream) {
        log("QBK INTRO VIDEO STILL THREAD-LOADING AAA -> " + path);
        return;
    }
    force_squirrel_voice_off();
    if (qbk_intro_video_block_old_intro_voice) {
        _qbk_block_timeline_voice_conflicts();
        _qbk_stop_other_intro_voice_players(_qbk_intro_movie_audio_player.get());
    }
    // The layer hangs from the tree root and not from this node, so it does not go away with this
    // node's children; _qbk_stop_intro_video_overlay(true) is what frees it.
    eng::Node* root = tree_root();
    if (root == nullptr) return;
    auto* layer = new eng::CanvasLayer();
    layer->set_name("QBKIntroVideoInterludeLayer");
    layer->set_layer(qbk_intro_video_canvas_layer);
    root->add_child(layer);
    // The video keeps its shape: on a window of another shape it shows whole
    // at the largest size that fits, centred over a dark backdrop that still
    // covers the screen.
    auto* backdrop = new eng::ColorRect();
    backdrop->set_name("QBKIntroVideoBackdrop");
    backdrop->set_color(kBackdrop);
    backdrop->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    backdrop->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    layer->add_child(backdrop);
    auto* player = new eng::VideoStreamPlayer();
    player->set_name("QBKIntroVideoOverlay");
    player->set_autoplay(false);
    player->set_expand(true);
    player->set_keep_aspect(true);
    player->set_volume_db(std::min(qbk_intro_video_volume_db, kVideoMaxVolumeDb));
    player->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    player->set_z_index(QBK_INTRO_VIDEO_SAFE_Z_INDEX);
    player->set_z_as_relative(false);
    player->set_stream(stream);
    layer->add_child(player);
    // Both handles must be set before the calls below: the masks are added to this layer, and
    // their rectangles are measured from this player's picture.
    _qbk_intro_video_layer = layer;
    _qbk_intro_video_player = player;
    _qbk_boot_clean_video_brand_overlay();
    _qbk_maintain_intro_video_overlay();
    _force_first_page_overlay_order();
    // Connected before play() so that the end of even a very short video is caught.
    player->connect(eng::signals::finished,
                    eng::Callable::from(this, [this] { _qbk_stop_intro_video_overlay(true); }), eng::CONNECT_ONE_SHOT);
    player->play();
    _qbk_seek_intro_video_overlay(start_offset_seconds);
    log("QBK VIDEO INTRO OVERLAY STARTED -> " + path + " offset=" + std::to_string(start_offset_seconds));
}

// Offsets up to 0.01 s are not worth a seek, as playback already begins at the start.
void IntroPieceLayer::_qbk_seek_intro_video_overlay(double offset_seconds) {
    if (eng::VideoStreamPlayer* player = _qbk_intro_video_player.get(); player != nullptr && offset_seconds > 0.01) {
        player->set_stream_position(offset_seconds);
    }
}

bool IntroPieceLayer::_qbk_is_intro_video_playing() const {
    eng::VideoStreamPlayer* player = _qbk_intro_video_player.get();
    return player != nullptr && player->is_playing();
}

// Lays the existing overlay out again for the current window size and creates nothing, so it can
// be repeated freely. Without a player or with an empty viewport it leaves everything as it is,
// masks included.
void IntroPieceLayer::_qbk_maintain_intro_video_overlay() {
    eng::VideoStreamPlayer* player = _qbk_intro_video_player.get();
    const eng::Vector2 view = viewport_size();
    if (player == nullptr || view.x <= 0 || view.y <= 0) return;
    player->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    player->set_visible(true);
    player->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    player->set_z_index(QBK_INTRO_VIDEO_SAFE_Z_INDEX);
    player->set_z_as_relative(false);
    player->set_modulate(eng::Color(1, 1, 1, 1));
    _qbk_maintain_clean_video_brand_overlay();
}

// Needs the layer handle to be set. Masks from an earlier call are freed first, otherwise they
// would stay on the layer beneath the new ones with no handle pointing at them.
void IntroPieceLayer::_qbk_boot_clean_video_brand_overlay() {
    eng::CanvasLayer* layer = _qbk_intro_video_layer.get();
    if (!qbk_intro_clean_video_text_enabled || layer == nullptr) return;
    _qbk_free_clean_video_brand_overlay_nodes();
    if (qbk_intro_baked_speaker_mask_enabled) {
        // The caption is built for every burst; whether it shows is decided by the burst index in
        // the layout pass.
        eng::Panel* caption = mask_panel("QuillbrookSingleSlideLetsGoMask",
                                         eng::make_flat_style(eng::Color(0.02, 0.45, 0.08, 0.92), eng::Color(0.78, 1.0, 0.25, 0.98), 2, 14), 25);
        eng::Label* text = centred_label("QuillbrookSingleSlideLetsGoLabel", qbk_intro_baked_speaker_mask_text,
                                         eng::Color(1, 1, 1, 1), 3);
        caption->add_child(text);
        layer->add_child(caption);
        _qbk_intro_baked_speaker_mask_panel = caption;
        _qbk_intro_baked_speaker_mask_label = text;
    }
    if (qbk_intro_brand_mask_vidloomcraft) {
        eng::Panel* watermark = mask_panel("QuillbrookVidloomcraftOliveMask",
                                           eng::make_flat_style(eng::Color(0.22, 0.28, 0.12, 0.94), eng::Color(0.72, 0.62, 0.22, 0.95), 1, 10), 21);
        auto* logo = new eng::TextureRect();
        logo->set_name("QuillbrookVideoSmallLogo");
        logo->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);  // inside its plate at any size
        logo->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
        logo->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        logo->set_texture(_qbk_load_brand_logo_texture());
        // Logo and text are both created, and the layout pass shows exactly one of them, depending
        // on whether a texture was found.
        eng::Label* fallback = centred_label("QuillbrookVideoLogoFallback", "Quillbrook", eng::Color(1.0, 0.78, 0.15, 1.0), 2);
        watermark->add_child(logo);
        watermark->add_child(fallback);
        layer->add_child(watermark);
        _qbk_intro_brand_logo_panel = watermark;
        _qbk_intro_brand_logo_rect = logo;
        _qbk_intro_brand_fallback_label = fallback;
    }
    _qbk_maintain_clean_video_brand_overlay();
    log("OLIVE WATERMARK MASK ONLY ACTIVE");
}

void IntroPieceLayer::_qbk_maintain_clean_video_brand_overlay() {
    const eng::Vector2 view = viewport_size();
    if (!qbk_intro_clean_video_text_enabled || view.x <= 0 || view.y <= 0) return;
    const eng::VideoStreamPlayer* player = _qbk_intro_video_player.get();
    // The masks follow the visible picture rather than the window; without a player the whole view
    // stands in for it.
    const eng::Rect2 picture = player != nullptr ? player->get_picture_rect() : eng::Rect2{{0, 0}, view};
    if (eng::Panel* caption = _qbk_intro_baked_speaker_mask_panel.get()) {
        place(caption, picture, qbk_intro_baked_speaker_mask_left_ratio, qbk_intro_baked_speaker_mask_top_ratio,
              qbk_intro_baked_speaker_mask_width_ratio, qbk_intro_baked_speaker_mask_height_ratio);
        const int burst = _qbk_intro_video_current_burst_index;
        // An index of -1, meaning no burst under way, and burst 0 both keep the caption hidden.
        caption->set_visible(qbk_intro_baked_speaker_mask_enabled && burst >= 1 && burst <= 3);
        caption->set_z_index(25);
        if (eng::Label* text = _qbk_intro_baked_speaker_mask_label.get()) {
            text->set_text(qbk_intro_baked_speaker_mask_text);
            text->set_visible(caption->is_visible());
            // Caption heights of 100, 200 and 20 give 52, 58 and 20. For the height of 20,
            // font_inside then lowers the size to 14, because the lower clamp alone would overfill
            // the plate.
            const int wanted = int(std::clamp(caption->get_size().y * 0.52, 20.0, 58.0));
            text->add_theme_font_size_override("font_size", font_inside(text->get_text(), wanted, caption->get_size()));
        }
    }
    if (eng::Panel* watermark = _qbk_intro_brand_logo_panel.get()) {
        place(watermark, picture, qbk_intro_brand_logo_left_ratio, qbk_intro_brand_logo_top_ratio,
              qbk_intro_brand_logo_width_ratio, qbk_intro_brand_logo_height_ratio);
        watermark->set_visible(true);
        watermark->set_z_index(21);
        const eng::Vector2 size = watermark->get_size();
        eng::TextureRect* logo = _qbk_intro_brand_logo_rect.get();
        const bool has_logo = logo != nullptr && logo->get_texture() != nullptr;
        if (logo != nullptr) {
            // Leaves a margin of 6% at each side and 8% above and below: on a 200x50 plate the
            // logo sits at (12, 4) and measures 176x42.
            logo->set_position({0.06 * size.x, 0.08 * size.y});
            logo->set_size({0.88 * size.x, 0.84 * size.y});
            logo->set_visible(has_logo);
        }
        if (eng::Label* fallback = _qbk_intro_brand_fallback_label.get()) {
            fallback->set_visible(!has_logo);
            // Scaled from the picture's width, not the plate's: 1280 gives 21, 1920 reaches the
            // limit of 30 and 800 is raised to 16. The plate then limits the result.
            const int wanted = int(std::clamp(picture.size.x * 0.017, 16.0, 30.0));
            fallback->add_theme_font_size_override("font_size", font_inside(fallback->get_text(), wanted, size));
        }
    }
}

void IntroPieceLayer::_qbk_free_clean_video_brand_overlay_nodes() {
    // Only the two panels are queued, since the labels and the logo are their children and go with
    // them.
    for (eng::Node* node : std::initializer_list<eng::Node*>{_qbk_intro_baked_speaker_mask_panel.get(),
                                                            _qbk_intro_brand_logo_panel.get()}) {
        if (node != nullptr) node->queue_free();
    }
    // The handles are cleared at once because the nodes are only queued for freeing, and a layout
    // pass must not go on working with nodes that are about to vanish.
    _qbk_intro_baked_speaker_mask_panel = {};
    _qbk_intro_baked_speaker_mask_label = {};
    _qbk_intro_brand_logo_panel = {};
    _qbk_intro_brand_logo_rect = {};
    _qbk_intro_brand_fallback_label = {};
}

// The configured path is tried first, then the fallbacks in order. A null result is a normal
// outcome and makes the text appear in place of the logo.
eng::Ref<eng::Texture2D> IntroPieceLayer::_qbk_load_brand_logo_texture() const {
    std::vector<std::string> candidates{eng::trim(qbk_intro_brand_logo_path)};
    candidates.insert(candidates.end(), kLogoFallbacks.begin(), kLogoFallbacks.end());
    for (const std::string& candidate : candidates) {
        if (auto texture = load_packaged_picture(candidate)) return texture;
    }
    return nullptr;
}

// May run twice for one burst, from the finished signal and from the end of the burst's wait; the
// second call finds empty handles and has nothing left to free.
void IntroPieceLayer::_qbk_stop_intro_video_overlay(bool free_nodes) {
    _qbk_intro_video_current_burst_index = -1;
    if (eng::Panel* caption = _qbk_intro_baked_speaker_mask_panel.get()) caption->set_visible(false);
    if (eng::Label* text = _qbk_intro_baked_speaker_mask_label.get()) text->set_visible(false);
    if (eng::VideoStreamPlayer* player = _qbk_intro_video_player.get()) {
        if (player->is_playing()) player->stop();
        if (free_nodes) player->queue_free();
    }
    _qbk_intro_video_player = {};
    if (!free_nodes) return;
    _qbk_free_clean_video_brand_overlay_nodes();
    if (eng::CanvasLayer* layer = _qbk_intro_video_layer.get()) layer->queue_free();
    _qbk_intro_video_layer = {};
}

}  // namespace game::intro
