/*
 * Drives the character animation controller through a small hand-built scene and checks what it
 * does to nodes and which signals it emits. The fixture lays out overlays, pieces and one target,
 * then adds the controller last, with its start and finish signals already being logged. Tests
 * look an actor up by name, start a preset on it, let the headless loop pass game time and compare
 * the node's pose with the log. The closing test calls the squirrel overlay's update by hand,
 * since its state follows a playing voice.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/render/image.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/intro/older_actor_animation.h"
#include "tests/support/signal_log.h"

namespace game::intro {
namespace {

class ActorAnimation : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    SignalLog signals;
    CharacterAnimationController* actors = nullptr;
    eng::Node2D* pieces = nullptr;
    eng::Node2D* targets = nullptr;

    template <class T>
    T* add(eng::Node* parent, const std::string& name) {
        auto* node = new T();
        node->set_name(name);
        parent->add_child(node);
        return node;
    }

    // The scene holds one case per lookup rule: the farmer has two candidate overlays, the girl a
    // plain node without a texture, and boy and squirrel just their pieces. The controller enters
    // the tree last, so the nodes it looks up by name exist by then.
    void SetUp() override {
        auto* overlays = add<eng::Node2D>(tree.get_root(), "IntroOverlayRoot");
        add<eng::Sprite2D>(overlays, "FarmerOverlay");  // no picture: passed over
        auto* farmer = add<eng::Sprite2D>(overlays, "FarmerActorOverlay");
        eng::Image pixel = eng::Image::create(2, 2);
        farmer->set_texture(eng::ImageTexture::create_from_image(pixel));
        farmer->set_scale({0.5, 0.5});
        add<eng::Node2D>(overlays, "GirlOverlay");
        pieces = add<eng::Node2D>(tree.get_root(), "PieceLayer");
        for (const char* id : {"0103", "0108", "0109"}) add<eng::Node2D>(pieces, std::string("Piece_") + id);
        targets = add<eng::Node2D>(tree.get_root(), "PieceTargets");
        // The parent's offset is there to be added: the boy's target at (300, 200) under (100, 50)
        // lies at (400, 250) globally, which is where the glide must end.
        targets->set_position({100, 50});
        auto* boy_target = add<eng::Node2D>(targets, "Target_0103");
        boy_target->set_position({300, 200});
        boy_target->set_scale({0.8, 0.8});
        actors = new CharacterAnimationController();
        actors->debug_prints = false;
        signals.watch(*actors, {contract::actor_animation_started, contract::actor_animation_finished});
        tree.get_root()->add_child(actors);
    }
};

TEST_F(ActorAnimation, ResolvesOverlaysBeforePiecesAndMutesTheSquirrel) {
    EXPECT_EQ(actors->actor("farmer")->get_name(), "FarmerActorOverlay");
    EXPECT_EQ(actors->actor("girl")->get_name(), "GirlOverlay");
    EXPECT_EQ(actors->actor("boy")->get_name(), "Piece_0103");
    EXPECT_EQ(actors->actor("squirrel")->get_name(), "Piece_0108");
    EXPECT_EQ(actors->actor("robot"), nullptr);
    // Neither call may log even a start: the squirrel is mute, also when spelt with a capital and
    // a trailing blank, and "robot" resolves to no actor. The three seconds would let a late
    // finish show up.
    actors->play_actor_preset("Squirrel ", "squirrel_talk_soft");
    actors->play_actor_preset("robot", "squirrel_talk_soft");
    loop.advance_seconds(3);
    EXPECT_TRUE(signals.lines.empty());
}

TEST_F(ActorAnimation, OverlayPresetMovesAndEndsAtScaleOne) {
    eng::Node2D* farmer = actors->actor("farmer");
    actors->play_actor_preset("farmer", "squirrel_call_final");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"actor_animation_started farmer squirrel_call_final"}));
    EXPECT_EQ(farmer->get_z_index(), 950);
    // No frame has run yet, so the call itself must set the first pose: 0.5 * 1.3 = 0.65.
    EXPECT_DOUBLE_EQ(farmer->get_scale().x, 0.5 * 1.3);  // the living final's up pose
    EXPECT_DOUBLE_EQ(farmer->get_position().y, -36);
    // The beats add up to 1.8 s, but rounding up to whole frames stretches them; with 1/60 s
    // frames a beat takes 6 frames, or 0.1 s, and the run 2.0 s. An overlay rests at scale 1, not
    // at the 0.5 it began with.
    loop.advance_seconds(2.3);  // 20 beats of 0.09 s, each on whole frames
    EXPECT_EQ(signals.lines.back(), "actor_animation_finished farmer squirrel_call_final");
    EXPECT_DOUBLE_EQ(farmer->get_scale().x, 1.0);
    EXPECT_DOUBLE_EQ(farmer->get_rotation(), 0.0);
    EXPECT_EQ(farmer->get_position(), eng::Vector2(0, 0));
}

// The repeat is dropped because that preset is still running on the girl, while a different preset
// may overlap it; hence two starts and two finishes from three calls. Once finished, the same
// preset may start again.
TEST_F(ActorAnimation, SamePresetTwiceIsIgnoredWhileAnotherRuns) {
    actors->play_actor_preset("girl", "girl_celebrate_jump");
    actors->play_actor_preset("girl", "girl_celebrate_jump");
    actors->play_actor_preset("girl", "panda_celebrate_bounce");
    EXPECT_EQ(signals.named("actor_animation_started").size(), 2u);
    loop.advance_seconds(1.2);
    EXPECT_EQ(signals.named("actor_animation_finished").size(), 2u);
    actors->play_actor_preset("girl", "girl_celebrate_jump");
    EXPECT_EQ(signals.named("actor_animation_started").size(), 3u);
}

TEST_F(ActorAnimation, PieceGlidesOntoItsTargetAfterAnyPreset) {
    eng::Node2D* boy = actors->actor("boy");
    // An unknown preset name still runs to the end, glide included: unfinished at 0.7 s, finished
    // by 1.5 s. The piece is raised to z 50 meanwhile and drops to 12 once it has landed.
    actors->play_actor_preset("boy", "no_such_preset");
    EXPECT_EQ(boy->get_z_index(), 50);
    loop.advance_seconds(0.7);
    EXPECT_TRUE(signals.named("actor_animation_finished").empty());
    loop.advance_seconds(0.8);
    EXPECT_EQ(signals.named("actor_animation_finished").size(), 1u);
    EXPECT_EQ(boy->get_position(), eng::Vector2(400, 250));
    EXPECT_DOUBLE_EQ(boy->get_scale().x, 0.8);
    EXPECT_EQ(boy->get_z_index(), 12);
}

TEST_F(ActorAnimation, SpinTurnsOnceAndResetTouchesEveryActor) {
    eng::Node2D* boy = actors->actor("boy");
    actors->play_actor_preset("boy", "boy_clap_spin");
    loop.advance_seconds(0.7);
    EXPECT_GT(boy->get_rotation(), 2.0);
    EXPECT_NEAR(boy->get_scale().x, 1.08, 1e-6);
    eng::Node2D* squirrel = actors->actor("squirrel");
    // The squirrel has played nothing, so a scale back at 1 shows that the reset does not depend
    // on a running preset.
    squirrel->set_scale({3, 3});
    actors->reset_intro_characters();
    EXPECT_EQ(squirrel->get_scale(), eng::Vector2(1, 1));
}

}  // namespace
}  // namespace game::intro

namespace game::intro {
namespace {

// The flag is a request that the controller may withdraw: without a picture the update clears it,
// so the test must set it again after adding the sprite. Updates are called by hand because the
// controller compares the voice's state at those moments.
TEST_F(ActorAnimation, TalkingSquirrelEntersWithTheVoiceAndLeavesAfterIt) {
    actors->update_squirrel_overlay(0.016);  // off by default: nothing built
    EXPECT_EQ(actors->squirrel_overlay_root(), nullptr);
    actors->guaranteed_squirrel_overlay_enabled = true;
    actors->update_squirrel_overlay(0.016);  // no picture anywhere: it switches itself off
    EXPECT_FALSE(actors->guaranteed_squirrel_overlay_enabled);

    auto* squirrel = add<eng::Sprite2D>(tree.get_root(), "Squirrel");
    squirrel->set_texture(eng::ImageTexture::create_from_image(eng::Image::create(4, 4)));
    eng::audio::set_output_enabled(false);  // game time, no sound device
    auto* voice = add<eng::AudioStreamPlayer>(tree.get_root(), "Voice_Squirrel");
    auto stream = std::make_shared<eng::AudioStreamWav>();
    stream->set_format(eng::AudioStreamWav::FORMAT_16_BITS);
    stream->set_mix_rate(8000);
    stream->set_data(std::vector<std::uint8_t>(8000 * 2, 0));  // one second
    voice->set_stream(stream);
    voice->play();
    actors->guaranteed_squirrel_overlay_enabled = true;
    actors->update_squirrel_overlay(0.016);
    ASSERT_NE(actors->squirrel_overlay_root(), nullptr);
    EXPECT_TRUE(actors->squirrel_overlay_active());
    EXPECT_TRUE(actors->squirrel_overlay_root()->is_visible());
    // Leaving takes two stages: an update after the voice has ended notices the silence, then the
    // loop needs time to play the exit. The root node is kept and merely hidden.
    loop.advance_seconds(1.2);  // the voice ends
    actors->update_squirrel_overlay(0.016);
    loop.advance_seconds(1.0);
    EXPECT_FALSE(actors->squirrel_overlay_active());
    EXPECT_FALSE(actors->squirrel_overlay_root()->is_visible());
}

}  // namespace
}  // namespace game::intro
