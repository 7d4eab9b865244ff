/*
 * Owns a tree of nodes and advances it one frame per call of step, which fixes the order: input,
 * physics, processing, timers and tweens, queued work, frees, drawing. Nodes are visited through
 * lists cached against the scene change serial, in tree order for frame work and in reverse for
 * input. Events, timers, tweens and waiting coroutines are kept in members. Each pass swaps or
 * copies them out before running callbacks, so callbacks may add more without disturbing the loop.
 * Scene changes are queued and take effect at the deferred-call step.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_registry.h"
#include "engine/os/clock.h"
#include "engine/scene/engine_signals.h"
#include "engine/os/log.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/engine_classes.h"
#include "engine/scene/input_event.h"
#include "engine/scene/live_nodes.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/game_thread.h"

namespace eng {

namespace {

// Trees in order of construction. The static lives in a function so that it exists at first use,
// whatever the order of static initialisation.
std::vector<SceneTree*>& live_trees() {
    static std::vector<SceneTree*> trees;
    return trees;
}

std::function<Node*()>& root_factory() {
    static std::function<Node*()> factory;
    return factory;
}

std::vector<std::function<void(SceneTree&)>>& creation_hooks() {
    static std::vector<std::function<void(SceneTree&)>> hooks;
    return hooks;
}

// More fixed steps than this in one frame means the game fell behind; the
// rest of the time is dropped instead of spiralling.
constexpr int kMaxPhysicsStepsPerFrame = 8;

using detail::for_each_live;

}  // namespace

SceneTree::SceneTree() : SceneTree(nullptr) {}

// The tree is listed before the root enters it, so get_main already finds it from enter and ready
// callbacks. The hooks run last and see a root that is ready.
SceneTree::SceneTree(Node* root) {
    register_engine_classes();
    // A factory may return nullptr; a plain Node is then used as the root.
    if (!root && root_factory()) root = root_factory()();
    if (!root) root = new Node();
    root_ = root;
    root_->name_ = "root";
    live_trees().push_back(this);
    root_->propagate_enter_tree(this);
    root_->propagate_ready();
    for (const auto& hook : creation_hooks()) hook(*this);
}

SceneTree::~SceneTree() {
    // Nodes queued for freeing go now, also those already out of the tree.
    message_queue::flush_frees();
    // Waiting coroutines are cancelled rather than resumed, while the nodes still exist.
    for (auto& w : frame_waiters_) detail::cancel(w.waiter);
    frame_waiters_.clear();
    // The exit pass runs over the whole tree before the root is deleted, so exit callbacks still
    // find the other nodes.
    root_->propagate_exit_tree();
    root_->prepare_free();
    delete root_;
    root_ = nullptr;
    // Drops only the references of the tree; a timer or tween that is also held elsewhere lives
    // on.
    timers_.clear();
    tweens_.clear();
    auto& trees = live_trees();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
    // The message queue is shared by all trees, so it is cleared only when the last one goes.
    if (trees.empty()) message_queue::clear();
}

void SceneTree::bind_members(ClassInfo& c) {
    c.method("get_root", &SceneTree::get_root);
    c.method("get_frame", &SceneTree::get_frame);
    c.method("is_paused", &SceneTree::is_paused);
    c.method("set_pause", &SceneTree::set_pause, {"paused"});
    c.method("get_current_scene", &SceneTree::get_current_scene);
    c.method("get_nodes_in_group", [](const SceneTree& t, const std::string& g) { return t.get_nodes_in_group(g); },
             {"group"});
    // connect refuses undeclared signals, so the ones this class emits have to be declared here.
    c.signal(signals::frame_started);
    c.signal("process_frame");
    c.signal("physics_frame");
    c.signal(signals::frame_drawn);
    c.signal("node_added", {"node"});
    c.signal("node_removed", {"node"});
}

// The tree made last wins: with A and then B alive this is B, and A again once B is destroyed.
SceneTree* SceneTree::get_main() { return live_trees().empty() ? nullptr : live_trees().back(); }

void SceneTree::set_root_factory(std::function<Node*()> factory) { root_factory() = std::move(factory); }

// Hooks run in the constructor, so a tree that exists already is not passed to a hook added later.
void SceneTree::add_creation_hook(std::function<void(SceneTree&)> hook) {
    if (hook) creation_hooks().push_back(std::move(hook));
}

// ---- globals and the current scene ----

bool SceneTree::add_global(std::string_view name, Node* node) {
    ENG_ASSERT_MAIN_THREAD();
    if (!node || node->get_parent()) return false;
    // The lookup covers whatever is below the root, so a node that is not a global also blocks its
    // name.
    if (root_->get_node_or_null(std::string(name))) {
        log::error("[SceneTree] a global named '" + std::string(name) + "' exists already");
        return false;
    }
    node->name_ = std::string(name);
    // Inserting at the count puts a global ahead of a scene already there: with 2 globals and a
    // scene, the new node takes index 2 and the scene moves to 3. The min keeps the index within
    // the child list after children have left.
    global_count_ = std::min(global_count_, root_->get_child_count());
    root_->attach_child(node, global_count_);
    ++global_count_;
    return true;
}

Node* SceneTree::get_global(std::string_view name) const { return root_->get_node_or_null(std::string(name)); }

Node* SceneTree::get_current_scene() const {
    // Only the id is stored, so a freed scene reads as nullptr. One that was taken out of this
    // tree does too.
    auto* scene = dynamic_cast<Node*>(object_registry::lookup(current_scene_));
    return scene && scene->get_tree() == this ? scene : nullptr;
}

void SceneTree::set_current_scene(Node* scene) { current_scene_ = scene ? scene->get_instance_id() : 0; }

// True means that the change is queued, not done. The swap waits for the deferred-call step, so a
// node may ask for it from its own callback without being freed in the middle of it.
bool SceneTree::change_scene_to_node(Node* scene) {
    ENG_ASSERT_MAIN_THREAD();
    if (!scene || scene->get_parent()) return false;
    const ObjectId scene_id = scene->get_instance_id();
    message_queue::push(get_instance_id(), [this, scene_id] {
        // Looked up again by id, since the scene may have been freed in the meantime.
        auto* next = dynamic_cast<Node*>(object_registry::lookup(scene_id));
        // Also stops a second request for the same scene: by then it has a parent, and going on
        // would free it as the old scene.
        if (!next || next->get_parent()) return;
        if (Node* old = get_current_scene()) old->free();
        root_->add_child(next);
        set_current_scene(next);
    });
    return true;
}

// ---- the frame ----

void SceneTree::step(double delta) {
    ENG_ASSERT_MAIN_THREAD();
    if (delta < 0.0) delta = 0.0;
    // wait_frames reads this to tell a call inside a frame from one between frames.
    in_step_ = true;
    emit_signal(signals::frame_started);
    run_input();
    run_physics(delta);
    run_process(delta);
    run_timers_and_tweens(delta);
    // Comes before the flush so that calls deferred by this work still run in the same frame.
    main_thread_queue().drain();
    message_queue::flush();
    // Comes after the flush, so deferred calls can still use nodes queued for freeing, and nodes
    // they queue go in this frame.
    message_queue::flush_frees();
    if (draw_hook_) draw_hook_();
    emit_signal(signals::frame_drawn);
    // Raised only after drawing, so throughout the step the running frame is number frame_ + 1.
    ++frame_;
    in_step_ = false;
    time_ += delta;
    update_fps();
}

void SceneTree::run_input() {
    // Events pushed while dispatching wait for the next frame.
    std::deque<std::shared_ptr<InputEvent>> events;
    events.swap(input_queue_);
    for (auto& event : events) {
        if (!event) continue;
        // Lets set_input_as_handled find the event while it is being dispatched. The local queue
        // keeps the event alive.
        current_input_ = event.get();
        // A dispatcher replaces both passes below; nodes then get the event only if it calls the
        // propagate methods itself.
        if (input_dispatcher_) {
            input_dispatcher_(*event);
        } else {
            propagate_input(*event);
            if (!event->is_handled()) propagate_unhandled_input(*event);
        }
        current_input_ = nullptr;
    }
}

void SceneTree::run_physics(double delta) {
    constexpr double step = 1.0 / kPhysicsTicksPerSecond;
    // Time short of a full step is carried over: a frame worth 2.5 steps runs 2 and leaves 0.5 for
    // the next.
    physics_accumulator_ += delta;
    int steps = 0;
    // A small tolerance keeps a 1/60 s frame from missing its step to rounding.
    while (physics_accumulator_ + 1e-9 >= step) {
        physics_accumulator_ -= step;
        // The ninth pass runs no step and empties the accumulator, so a frame worth 20 steps runs
        // 8 and drops the rest.
        if (++steps > kMaxPhysicsStepsPerFrame) {
            physics_accumulator_ = 0.0;
            break;
        }
        emit_signal("physics_frame");
        for_each_live(frame_nodes(), [&](Node* n) {
            // The flags first: a node may have switched its work off during this frame, and can_process walks up the parents.
            if (!n->physics_process_internal_ && !n->is_physics_processing()) return;
            if (!n->can_process()) return;
            if (n->physics_process_internal_) n->_physics_process_internal(step);
            // The internal step may have switched processing off or moved the node out of this
            // tree, so both are tested again.
            if (n->is_physics_processing() && n->get_tree() == this) n->_physics_process(step);
        });
    }
    // The tolerance can let a step run a hair early and leave a tiny negative rest.
    if (physics_accumulator_ < 0.0) physics_accumulator_ = 0.0;
}

void SceneTree::run_process(double delta) {
    // Coroutines due in this frame go on before the signal and before the nodes are processed.
    resume_frame_waiters();
    emit_signal("process_frame");
    for_each_live(frame_nodes(), [&](Node* n) {
        if (!n->process_internal_ && !n->is_processing()) return;
        if (!n->can_process()) return;
        if (n->process_internal_) n->_process_internal(delta);
        if (n->is_processing() && n->get_tree() == this) n->_process(delta);
    });
}

void SceneTree::run_timers_and_tweens(double delta) {
    // Timers made by timeout receivers start in the next frame.
    std::vector<std::shared_ptr<SceneTreeTimer>> timers = timers_;
    for (auto& timer : timers) {
        // A paused timer keeps its remaining time and goes on from there.
        if (timer->fired_ || (paused_ && !timer->process_always_)) continue;
        timer->time_left_ -= delta;
        if (timer->time_left_ <= kTimerEpsilon) {
            timer->time_left_ = 0.0;
            // Set before the signal, so the timer already counts as done inside its receivers.
            timer->fired_ = true;
            timer->emit_signal("timeout");
        }
    }
    // Works on the member, not the copy, so timers added by receivers stay in it.
    std::erase_if(timers_, [](const auto& t) { return t->fired_; });

    // Copied only after the timers ran: a tween made by a timeout receiver is stepped in this
    // frame, one made during the steps below in the next.
    std::vector<std::shared_ptr<Tween>> tweens = tweens_;
    for (auto& tween : tweens) tween->step_from_tree(delta, paused_);
    std::erase_if(tweens_, [](const auto& t) { return !t->is_valid(); });
}

void SceneTree::update_fps() {
    const std::uint64_t now = clock::ticks_usec();
    if (fps_window_frames_ == 0 && fps_window_start_usec_ == 0) fps_window_start_usec_ = now;
    ++fps_window_frames_;
    const std::uint64_t span = now - fps_window_start_usec_;
    if (span >= 1'000'000) {
        // The rate is an average over at least one second: 90 frames in 1,500,000 microseconds
        // give 60. Until a window is full the previous value stays.
        fps_ = fps_window_frames_ * 1e6 / double(span);
        fps_window_frames_ = 0;
        fps_window_start_usec_ = now;
    }
}

// Only records the request; a running step goes on to its end.
void SceneTree::quit(int exit_code) {
    quit_requested_ = true;
    exit_code_ = exit_code;
}

const std::vector<Node*>& SceneTree::frame_nodes() {
    const std::uint64_t serial = Node::scene_change_serial();
    // The cache rests on the serial moving whenever the tree or a processing flag changes; a
    // change that left it alone would go unnoticed here.
    if (frame_nodes_serial_ == serial) return frame_nodes_;
    frame_nodes_.clear();
    for (Node* n : all_nodes()) {
        if (n->process_internal_ || n->physics_process_internal_ || n->is_processing() || n->is_physics_processing()) {
            frame_nodes_.push_back(n);
        }
    }
    frame_nodes_serial_ = serial;
    return frame_nodes_;
}

const std::vector<Node*>& SceneTree::input_nodes() {
    const std::uint64_t serial = Node::scene_change_serial();
    if (input_nodes_serial_ == serial) return input_nodes_;
    input_nodes_.clear();
    const std::vector<Node*> nodes = all_nodes();
    // Reverse tree order offers input to later siblings first and to children before their
    // parents: root, A, A1, B becomes B, A1, A, root.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->is_processing_input() || (*it)->is_processing_unhandled_input()) input_nodes_.push_back(*it);
    input_nodes_serial_ = serial;
    return input_nodes_;
}

// ---- groups ----

std::vector<Node*> SceneTree::all_nodes() const {
    std::vector<Node*> out;
    // Walks depth first without recursion. Children are pushed last to first so that the first is
    // popped next: a root with A (child A1) and B gives root, A, A1, B.
    std::vector<Node*> stack{root_};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        const auto& children = n->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) const {
    std::vector<Node*> out;
    for (Node* n : all_nodes()) {
        if (n->is_in_group(group)) out.push_back(n);
    }
    return out;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) const {
    for (Node* n : all_nodes()) {
        if (n->is_in_group(group)) return n;
    }
    return nullptr;
}

bool SceneTree::has_group(std::string_view group) const { return get_first_node_in_group(group) != nullptr; }

void SceneTree::call_groupv(std::string_view group, std::string_view method, const VariantList& args) {
    // The members are collected before the first call, so a node that joins the group during the
    // calls is left out. The has_method test spares the error line callv would log.
    for_each_live(get_nodes_in_group(group), [&](Node* n) {
        if (n->has_method(method)) n->callv(method, args);
    });
}

// ---- timers and tweens ----

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always) {
    auto timer = std::make_shared<SceneTreeTimer>();
    timer->time_left_ = seconds;
    timer->process_always_ = process_always;
    // The tree holds the timer until it has fired, so the caller may drop the result.
    timers_.push_back(timer);
    return timer;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto tween = std::make_shared<Tween>();
    tweens_.push_back(tween);
    return tween;
}

// ---- input ----

void SceneTree::push_input(std::shared_ptr<InputEvent> event) {
    if (!event) return;
    // Copied, not moved, because the hook below still needs the event. The hook runs at once, the
    // dispatch in the next run_input.
    input_queue_.push_back(event);
    if (input_queued_hook_) input_queued_hook_(*event);
}

void SceneTree::set_input_dispatcher(std::function<void(InputEvent&)> dispatcher) {
    input_dispatcher_ = std::move(dispatcher);
}

void SceneTree::propagate_input(InputEvent& event) {
    for_each_live(input_nodes(), [&](Node* n) {
        // Tested per node, so once one handles the event the rest are passed over.
        if (!event.is_handled() && n->is_processing_input() && n->can_process()) n->_input(event);
    });
}

void SceneTree::propagate_unhandled_input(InputEvent& event) {
    for_each_live(input_nodes(), [&](Node* n) {
        if (!event.is_handled() && n->is_processing_unhandled_input() && n->can_process()) n->_unhandled_input(event);
    });
}

void SceneTree::set_input_as_handled() {
    // Does nothing outside a dispatch.
    if (current_input_) current_input_->set_handled(true);
}

// ---- bookkeeping ----

void SceneTree::node_entered(Node* node) {
    // Skips building the arguments when nobody listens, as this runs for each node that enters.
    if (get_connection_count("node_added")) emit_signal("node_added", node);
}

void SceneTree::node_exiting(Node* node) {
    if (get_connection_count("node_removed")) emit_signal("node_removed", node);
}

void SceneTree::wait_frames(std::shared_ptr<detail::Suspension> waiter, int frames) {
    // Frame numbers count from 1; the frame now running (or, between frames,
    // the one about to run) is frame_ + 1.
    const std::uint64_t now = in_step_ ? frame_ + 1 : frame_;
    // With frame_ at 10, a wait of 1 made inside a step (frame 11) is due in frame 12; made
    // between steps it is due in 11. Counts below 1 are treated as 1.
    frame_waiters_.push_back({std::move(waiter), now + std::uint64_t(std::max(frames, 1))});
}

void SceneTree::resume_frame_waiters() {
    const std::uint64_t now = frame_ + 1;
    std::vector<FrameWaiter> due;
    std::vector<FrameWaiter> later;
    for (auto& w : frame_waiters_) (w.frame <= now ? due : later).push_back(std::move(w));
    // Stored before resuming, because a resumed coroutine may wait again and append to this list;
    // assigning afterwards would lose that entry.
    frame_waiters_ = std::move(later);
    for (auto& w : due) detail::resume(w.waiter);
}

}  // namespace eng
