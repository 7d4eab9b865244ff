// State of the board's second share: the pending long press, the reward
// overlay, the sound players and the atmosphere slots.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_stream_player.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "game/board/puzzle_piece.h"

namespace game::board {

// A press on a piece that turns into a dictionary request when held still.
struct DictionaryPress {
    eng::WeakRef<QBKPuzzlePiece> piece;  // set while a press is pending
    int touch_id = -1;                   // -1 for the mouse
    std::uint64_t started_ms = 0;
    bool fired = false;
    eng::Vector2 start_pointer;
    bool pending() const { return piece.id() != 0; }
};

// The window-wide reward surface whose flash the completion lights.
struct RewardOverlay {
    eng::WeakRef<eng::CanvasLayer> canvas;
    eng::WeakRef<eng::Control> panel;  // also the overlay's layer
    eng::WeakRef<eng::ColorRect> flash_rect;
    eng::WeakRef<eng::Control> confetti_root;
    eng::WeakRef<eng::Node2D> fx_root;
    std::weak_ptr<eng::Tween> shake_tween;
    eng::WeakRef<eng::Timer> cleanup_timer;
};

// The completion celebration played unseen ahead of time (celebration_rehearsal.cpp).
struct CelebrationRehearsal {
    eng::WeakRef<eng::Control> stage;
    std::size_t parts_played = 0;
    // What is still to be drawn: an item, and the scale to draw it at (0: as it stands).
    std::vector<std::pair<eng::WeakRef<eng::CanvasItem>, double>> pending;
    bool done = false;
};

struct BoardSoundPlayers {
    eng::WeakRef<eng::AudioStreamPlayer> click, error, snap, applause, reward;
    std::int64_t last_snap_ms = -1000;
};

// Decoration slots around the play area; the board keeps them empty.
struct BoardAtmosphere {
    eng::WeakRef<eng::CanvasLayer> canvas;
    eng::WeakRef<eng::Control> layer;
    eng::WeakRef<eng::ColorRect> shadow, glow, frame;
    std::vector<eng::WeakRef<eng::Control>> particles;
    eng::Rect2 last_frame_rect;
};

}  // namespace game::board
