// The game's window: shows the tree's frames, drives the tree in real time
// at the display's rate under the tree's FPS cap, reports what the player
// does, and keeps the root viewport's size in step with the window's. A
// frame is painted and shown only when it differs from the one on screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math_types.h"
#include "engine/render/renderer.h"
#include "engine/render/window_event.h"

namespace eng {

class SceneTree;

struct WindowOptions {
    std::string title;  // the program sets its own
    Vector2i size{1280, 720};  // portrait sizes work the same way
    Vector2i min_size{320, 320};
    bool resizable = true;
    bool fullscreen = false;
};

class GameWindow {
public:
    // Creates the platform application first if there is none.
    explicit GameWindow(SceneTree& tree, const WindowOptions& options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Receives every window event (after the viewport's size and pointer are updated).
    void set_event_handler(std::function<void(const WindowEvent&)> handler);

    void show();
    // Steps and draws the tree until it quits or the window is closed; the tree's exit code.
    int run();
    void close();

    // The frame size in pixels (the viewport's size).
    Vector2i get_size() const;
    void set_size(Vector2i size);
    void set_title(const std::string& title);
    void set_fullscreen(bool fullscreen);
    void set_clear_color(const Color& color);
    FrameStats get_last_frame_stats() const;
    // The next frame paints and shows the whole window, as one after the
    // window was uncovered, even where nothing changed.
    void repaint_all();
    // Frames painted and shown so far; a step that changes nothing on screen paints none.
    std::uint64_t get_frames_painted() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
