// SceneTree: the running tree of nodes and the frame loop that drives it.
//
// One frame (step(delta)) runs, always in this order, after "frame_started":
//   1. input        queued events go to the input dispatcher, one by one
//   2. fixed steps  "physics_frame", then _physics_process(1/60) in tree
//                   order, as many 60 Hz steps as the elapsed time holds
//   3. updates      "process_frame" (resumes coroutines waiting a frame),
//                   then _process(delta) in tree order
//   4. timers and tweens
//   5. deferred     results posted by worker threads, then deferred calls
//                   and deferred signal receivers in the order queued,
//                   including calls queued while this step runs
//   6. frees        nodes queued with queue_free, in the order queued
//   7. drawing      the draw hook the renderer installs, then "frame_drawn"
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/member_name.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"

namespace eng {

class InputEvent;
class SceneTreeTimer;

class Tween;
namespace detail {
struct Suspension;
}

class SceneTree : public Object {
    ENG_CLASS(SceneTree, Object)

    static constexpr int kPhysicsTicksPerSecond = 60;

    // A tree whose root is made by the root factory (a plain node named
    // "root" unless the renderer installed a viewport root), or the given
    // root, which the tree takes over.
    SceneTree();
    explicit SceneTree(Node* root);
    ~SceneTree() override;

    // The most recently created tree still alive (the game has one).
    static SceneTree* get_main();
    // Makes the root for trees created without one.
    static void set_root_factory(std::function<Node*()> factory);
    // Runs for every tree created from now on, once its root is in it and
    // ready (engine areas that serve every tree hook in here, like the
    // input dispatcher).
    static void add_creation_hook(std::function<void(SceneTree&)> hook);

    Node* get_root() const { return root_; }

    // ---- global services: root children placed before any scene ----
    // Adds `node` under the fixed `name` after the globals added so far.
    // False (and the caller keeps the node) when the name is taken.
    bool add_global(std::string_view name, Node* node);
    Node* get_global(std::string_view name) const;

    // ---- the current scene ----
    Node* get_current_scene() const;
    void set_current_scene(Node* scene);
    // At the deferred step: frees the current scene, adds `scene` to the
    // root and makes it current.
    bool change_scene_to_node(Node* scene);

    // ---- the frame ----
    void step(double delta);
    std::uint64_t get_frame() const { return frame_; }  // frames completed
    double get_time() const { return time_; }           // game seconds stepped
    void set_pause(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }
    void set_max_fps(int fps) { max_fps_ = fps < 0 ? 0 : fps; }
    int get_max_fps() const { return max_fps_; }  // 0: no cap
    // Frames counted over the last whole second of clock time.
    double get_fps() const { return fps_; }
    void quit(int exit_code = 0);
    bool is_quit_requested() const { return quit_requested_; }
    int get_exit_code() const { return exit_code_; }

    // ---- groups ----
    std::vector<Node*> get_nodes_in_group(std::string_view group) const;  // tree order
    Node* get_first_node_in_group(std::string_view group) const;
    bool has_group(std::string_view group) const;
    // Calls `method` on every node of the group that declares it, in tree order.
    void call_groupv(std::string_view group, std::string_view method, const VariantList& args);
    template <class... A>
    void call_group(std::string_view group, std::string_view method, A&&... args) {
        call_groupv(group, method, VariantList{to_variant(std::forward<A>(args))...});
    }

    // ---- timers and tweens ----
    // A timer that emits "timeout" once after `seconds`; with
    // process_always it also runs while the tree is paused.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = true);
    // A tween bound to no node (Node::create_tween binds one).
    std::shared_ptr<Tween> create_tween();

    // ---- input ----
    // Queues an event for the input step of the next frame.
    void push_input(std::shared_ptr<InputEvent> event);
    // Told of each event as it is queued (the window brings the next frame
    // forward for a press or release).
    void set_input_queued_hook(std::function<void(const InputEvent&)> hook) { input_queued_hook_ = std::move(hook); }
    // Replaces the default dispatch (propagate_input, then
    // propagate_unhandled_input) with the input layer's own.
    void set_input_dispatcher(std::function<void(InputEvent&)> dispatcher);
    // _input on input-processing nodes, last in tree order first, until handled.
    void propagate_input(InputEvent& event);
    // _unhandled_input likewise.
    void propagate_unhandled_input(InputEvent& event);
    // Marks the event being dispatched as handled.
    void set_input_as_handled();

    // ---- drawing ----
    void set_draw_hook(std::function<void()> hook) { draw_hook_ = std::move(hook); }
    // Whether the steps paint frames (a window or a renderer set the draw hook).
    bool is_drawn() const { return bool(draw_hook_); }
    // When the frame after the one stepping now is due on the real clock, as
    // the window paces the steps; unset when nothing paces them.
    using DueTime = std::chrono::steady_clock::time_point;
    void set_next_frame_due(std::optional<DueTime> due) { next_frame_due_ = due; }
    std::optional<DueTime> get_next_frame_due() const { return next_frame_due_; }

    // Every node of the tree in tree order (a node before its children).
    std::vector<Node*> all_nodes() const;

    // Resumes a waiting coroutine at "process_frame" once `frames` frames
    // have begun after this one (used by eng::frames).
    void wait_frames(std::shared_ptr<detail::Suspension> waiter, int frames);

private:
    friend class Node;
    friend class Tween;
    static void bind_members(ClassInfo& c);

    void resume_frame_waiters();
    // The nodes with per-frame work switched on, in tree order; walked
    // afresh only after the scene changed.
    const std::vector<Node*>& frame_nodes();
    // The nodes taking input or unhandled input, last in tree order first;
    // walked afresh only after the scene changed.
    const std::vector<Node*>& input_nodes();
    void run_input();
    void run_physics(double delta);
    void run_process(double delta);
    void run_timers_and_tweens(double delta);
    void update_fps();
    void node_entered(Node* node);
    void node_exiting(Node* node);

    Node* root_ = nullptr;
    int global_count_ = 0;
    ObjectId current_scene_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<Node*> frame_nodes_;
    std::optional<std::uint64_t> frame_nodes_serial_;
    std::vector<Node*> input_nodes_;
    std::optional<std::uint64_t> input_nodes_serial_;
    double time_ = 0.0;
    double physics_accumulator_ = 0.0;
    bool paused_ = false;
    int max_fps_ = 0;
    double fps_ = 0.0;
    std::uint64_t fps_window_start_usec_ = 0;
    int fps_window_frames_ = 0;
    bool quit_requested_ = false;
    int exit_code_ = 0;
    std::deque<std::shared_ptr<InputEvent>> input_queue_;
    InputEvent* current_input_ = nullptr;
    std::function<void(InputEvent&)> input_dispatcher_;
    std::function<void()> draw_hook_;
    std::function<void(const InputEvent&)> input_queued_hook_;
    std::optional<DueTime> next_frame_due_;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    bool in_step_ = false;
    struct FrameWaiter {
        std::shared_ptr<detail::Suspension> waiter;
        std::uint64_t frame = 0;  // the frame number at which it resumes
    };
    std::vector<FrameWaiter> frame_waiters_;
};

}  // namespace eng
