// The talking squirrel overlay of the actor animation: a squirrel that
// enters while the squirrel voice plays, moves with it, opens its mouth in
// three steps and leaves when the voice stops.
#include <cmath>

#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/image.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/older_actor_animation.h"

namespace game::intro {
namespace {

// The entrance ends here, the sway is centred here and the exit target is measured from here, so
// moving this point moves the whole performance.
const eng::Vector2 kRest(1115, 430);
const eng::Vector2 kMouthPosition(28, -84);
constexpr double kRootScale = 0.82;
constexpr double kMouthScale = 0.62;
constexpr const char* kPictureFolder = "assets/characters/squirrel/";

// Returns null when the path is empty, the file is absent or the image loads empty, which lets the
// caller try its next source.
eng::Ref<eng::Texture2D> packaged_picture(const std::string& name) {
    const std::string path = eng::files::content_path(kPictureFolder + name);
    if (path.empty() || !eng::files::is_file(path)) return nullptr;
    const eng::Image image = eng::Image::load_from_file(path);
    return image.is_empty() ? nullptr : eng::ImageTexture::create_from_image(image);
}

// Looks through the branch depth first, the branch itself included, and borrows the texture of the
// first sprite that has one.
eng::Ref<eng::Texture2D> first_sprite_picture(eng::Node* branch) {
    if (!branch) return nullptr;
    if (auto* sprite = dynamic_cast<eng::Sprite2D*>(branch); sprite && sprite->get_texture()) return sprite->get_texture();
    for (eng::Node* child : branch->get_children()) {
        if (auto picture = first_sprite_picture(child)) return picture;
    }
    return nullptr;
}

void set_alpha(eng::CanvasItem* item, double alpha) {
    eng::Color tint = item->get_modulate();
    tint.a = alpha;
    item->set_modulate(tint);
}

}  // namespace

// Meant to be called repeatedly: one call moves the overlay one step through build, enter, follow
// and exit. The pose comes from the voice's playback position, so the time argument is ignored.
void CharacterAnimationController::update_squirrel_overlay(double) {
    if (!guaranteed_squirrel_overlay_enabled) {
        hide_squirrel_overlay();
        return;
    }
    // Building waits until the overlay is first wanted and is then skipped through the built flag.
    if (!overlay_.built && !build_squirrel_overlay()) return;
    eng::AudioStreamPlayer* voice = squirrel_voice();
    if (!voice || !voice->is_playing()) {
        // exit_started keeps later calls from restarting the exit tween while the voice stays
        // silent. active stays set until the exit ends in hide_squirrel_overlay, and a new
        // entrance needs it cleared.
        if (overlay_.active && !overlay_.exit_started) exit_squirrel_overlay();
        return;
    }
    if (!overlay_.active) enter_squirrel_overlay();
    const double p = voice->get_playback_position();
    move_squirrel_with_voice(p);
    const double now = double(eng::clock::ticks_msec()) / 1000.0;
    if (guaranteed_squirrel_overlay_debug && now - overlay_.last_log_seconds >= guaranteed_squirrel_log_interval_sec) {
        overlay_.last_log_seconds = now;
        log("GUARANTEED SQUIRREL OVERLAY ACTIVE -> voice_pos=" + std::to_string(p));
    }
}

bool CharacterAnimationController::build_squirrel_overlay() {
    eng::Node* tree_root = get_tree()->get_root();
    // Body sources are tried in order: two packaged pictures, then a texture borrowed from a node
    // called "Squirrel" or "SquirrelOverlay" in the running tree.
    eng::Ref<eng::Texture2D> body = packaged_picture("squirrel_body.png");
    if (!body) body = packaged_picture("squirrel_body_no_mouth_no_nose.png");
    if (!body) body = first_sprite_picture(tree_root->find_child("Squirrel", true));
    if (!body) body = first_sprite_picture(tree_root->find_child("SquirrelOverlay", true));
    if (!body) {
        // Switching the feature off here means later updates take the disabled branch and don't
        // repeat the file and tree searches.
        guaranteed_squirrel_overlay_enabled = false;
        log("GUARANTEED SQUIRREL OVERLAY SKIPPED -> body texture not available, intro continues safely");
        return false;
    }
    // Any of the three may be null. The overlay is still built, because the code that picks a
    // mouth copes with missing pictures.
    overlay_.mouth_closed = packaged_picture("mouth_closed.png");
    overlay_.mouth_half = packaged_picture("mouth_half.png");
    overlay_.mouth_open = packaged_picture("mouth_open.png");
    auto* layer = new eng::CanvasLayer();
    layer->set_name("QBK_GuaranteedSquirrelLiveLayer");
    layer->set_layer(guaranteed_squirrel_layer_index);
    auto* root = new eng::Node2D();
    root->set_name("QBK_GuaranteedSquirrelLiveRoot");
    root->set_scale({kRootScale, kRootScale});
    // Stays hidden until enter_squirrel_overlay, so building alone shows nothing.
    root->set_visible(false);
    root->set_z_index(1000);
    root->set_z_as_relative(false);
    auto* body_sprite = new eng::Sprite2D();
    body_sprite->set_name("QBK_GuaranteedSquirrelBody");
    body_sprite->set_centered(true);
    body_sprite->set_texture(body);
    auto* mouth = new eng::Sprite2D();
    mouth->set_name("QBK_GuaranteedSquirrelMouth");
    mouth->set_centered(true);
    root->add_child(body_sprite);
    root->add_child(mouth);
    layer->add_child(root);
    // The layer hangs from the tree root and not from this controller, so it is not among the
    // nodes freed with the controller as its children.
    tree_root->add_child(layer);
    overlay_.root = root;
    overlay_.mouth = mouth;
    overlay_.built = true;
    // Must follow the assignment of overlay_.mouth, because show_mouth reaches the sprite through
    // that field.
    show_mouth(overlay_.mouth_closed);
    return true;
}

// Keeps the player once found. Otherwise it tries the configured path, then the name
// "Voice_Squirrel" anywhere in the tree. A node of another type gives null, and the search is
// repeated on the next call.
eng::AudioStreamPlayer* CharacterAnimationController::squirrel_voice() {
    if (eng::AudioStreamPlayer* known = overlay_.voice.get()) return known;
    eng::Node* found = get_node_or_null(guaranteed_squirrel_voice_player_path);
    if (!found) found = get_tree()->get_root()->find_child("Voice_Squirrel", true);
    overlay_.voice = dynamic_cast<eng::AudioStreamPlayer*>(found);
    return overlay_.voice.get();
}

void CharacterAnimationController::show_mouth(const eng::Ref<eng::Texture2D>& picture) {
    eng::Sprite2D* mouth = overlay_.mouth.get();
    if (!mouth) return;
    mouth->set_position(kMouthPosition);
    mouth->set_scale({kMouthScale, kMouthScale});
    mouth->set_z_index(120);
    // A null picture leaves the former texture in place, so a missing mouth picture doesn't blank
    // the mouth.
    if (picture) mouth->set_texture(picture);
}

void CharacterAnimationController::enter_squirrel_overlay() {
    eng::Node2D* root = overlay_.root.get();
    if (!root) return;
    overlay_.active = true;
    overlay_.entered = true;
    overlay_.exit_started = false;
    root->set_visible(true);
    // Starts at (1115 - 90, 430 - 540) = (1025, -110), transparent, tilted and flattened to a
    // vertical scale of 0.82 x 0.44 = 0.36.
    root->set_position(kRest + eng::Vector2(-90, -540));
    set_alpha(root, 0.0);
    root->set_scale({kRootScale, kRootScale * 0.44});
    root->set_rotation(-0.42);
    // An exit tween still running would go on writing the same properties, so it is stopped before
    // the new one is made.
    if (overlay_.tween) overlay_.tween->kill();
    overlay_.tween = root->create_tween();
    // Parallel mode runs the four changes together: position, scale and rotation take 0.92 s,
    // while the fade is done after 0.36 s.
    overlay_.tween->set_parallel(true);
    overlay_.tween->set_trans(eng::TransitionType::Back);
    overlay_.tween->set_ease(eng::EaseType::Out);
    overlay_.tween->tween_property(root, "position", kRest, 0.92);
    overlay_.tween->tween_property(root, "scale", eng::Vector2(kRootScale, kRootScale), 0.92);
    overlay_.tween->tween_property(root, "rotation", 0.0, 0.92);
    eng::Color opaque = root->get_modulate();
    opaque.a = 1.0;
    overlay_.tween->tween_property(root, "modulate", opaque, 0.36);
    show_mouth(overlay_.mouth_closed);
}

// The pose is a pure function of the voice position p, so the same p gives the same pose whatever
// the frame rate. At p = 0 every sine is 0, which gives the rest position with a closed mouth.
void CharacterAnimationController::move_squirrel_with_voice(double p) {
    eng::Node2D* root = overlay_.root.get();
    if (!root) return;
    root->set_position(kRest + eng::Vector2(5 * std::sin(1.35 * p), 8 * std::sin(2.25 * p)));
    // Swings 1.8 percent around the normal size, roughly between 0.805 and 0.835.
    const double breathe = kRootScale * (1 + 0.018 * std::sin(2.8 * p));
    root->set_scale({breathe, breathe});
    root->set_rotation(0.045 * std::sin(1.75 * p));
    // The strongest of three waves sets the opening; the sound's loudness plays no part. At p =
    // 0.01 v is about 0.23 and the mouth is closed, at 0.02 about 0.45 and half open, at 0.1 about
    // 0.97 and open.
    const double v = std::max({std::abs(std::sin(18 * p)), 0.85 * std::abs(std::sin(28 * p)),
                               0.8 * std::abs(std::sin(22 * p))});
    // With no open picture, a high v falls through to the half-open one, and with neither to the
    // closed one.
    if (v > 0.68 && overlay_.mouth_open) {
        show_mouth(overlay_.mouth_open);
    } else if (v > 0.32 && overlay_.mouth_half) {
        show_mouth(overlay_.mouth_half);
    } else {
        show_mouth(overlay_.mouth_closed);
    }
}

void CharacterAnimationController::exit_squirrel_overlay() {
    eng::Node2D* root = overlay_.root.get();
    if (!root) return;
    overlay_.exit_started = true;
    show_mouth(overlay_.mouth_closed);
    if (overlay_.tween) overlay_.tween->kill();
    overlay_.tween = root->create_tween();
    overlay_.tween->set_parallel(true);
    overlay_.tween->set_trans(eng::TransitionType::Sine);
    overlay_.tween->set_ease(eng::EaseType::InOut);
    // Leaves toward (1115 + 190, 430 - 520) = (1305, -90), on the other side from where it came
    // in.
    overlay_.tween->tween_property(root, "position", kRest + eng::Vector2(190, -520), 0.72);
    overlay_.tween->tween_property(root, "scale", eng::Vector2(kRootScale, kRootScale * 0.42), 0.72);
    overlay_.tween->tween_property(root, "rotation", 0.38, 0.72);
    eng::Color clear = root->get_modulate();
    clear.a = 0.0;
    overlay_.tween->tween_property(root, "modulate", clear, 0.55);
    // chain() puts the callback after the parallel changes. Without it the overlay would be hidden
    // as the exit begins.
    overlay_.tween->chain().tween_callback(eng::Callable::from(this, [this] { hide_squirrel_overlay(); }));
}

// Ends the exit and also serves the disabled state, so it has to cope with repeated calls and with
// a root that was never built. The flags are cleared in either case, which lets the next playing
// voice enter afresh.
void CharacterAnimationController::hide_squirrel_overlay() {
    if (eng::Node2D* root = overlay_.root.get()) {
        root->set_visible(false);
        set_alpha(root, 1.0);
        root->set_rotation(0);
        root->set_scale({kRootScale, kRootScale});
    }
    overlay_.active = overlay_.entered = overlay_.exit_started = false;
}

}  // namespace game::intro
