// The replay mini-puzzle: the snapshot's picture cut into 4 x 3 pieces,
// scrambled the same way every time for the same puzzle, dragged back onto
// their slots. Practice only: solving it changes nothing but the status line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/input_event.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/review/replay_layout.h"

namespace game::review {

// One piece: a region of the picture drawn stretched to the piece's size.
class ReplayPiece : public eng::Control {
    ENG_CLASS(ReplayPiece, eng::Control)

public:
    eng::Ref<eng::Texture2D> texture;
    eng::Rect2 region;
    std::function<void(eng::InputEvent&)> on_input;

protected:
    void _draw() override;
    void _gui_input(eng::InputEvent& event) override;
};

inline constexpr std::string_view replay_no_snapshot_text{"No completed replay puzzle has been captured in this run yet."};

class ReviewReplay {
public:
    // The widgets the screen built: the replay panel, its drag board and status line.
    void attach(eng::Control* panel, eng::Control* board, eng::Label* status);

    // Rebuilds the replay for the picture, every piece unlocked.
    void build(const eng::Ref<eng::Texture2D>& picture, std::int64_t seed, eng::Vector2 target_size);
    // Hides the replay and says there is nothing to replay.
    void show_nothing();

    int locked_count() const;
    const std::vector<int>& order() const { return order_; }
    const ReplayGeometry& geometry() const { return geometry_; }
    ReplayPiece* piece(int piece_index) const;

private:
    void on_piece_input(int piece_index, eng::InputEvent& event);
    void try_snap(int piece_index);
    void update_status();

    eng::WeakRef<eng::Control> panel_, board_;
    eng::WeakRef<eng::Label> status_;
    ReplayGeometry geometry_;
    std::vector<int> order_;
    std::vector<eng::WeakRef<ReplayPiece>> pieces_;
    std::vector<bool> locked_;
    int dragged_ = -1;
};

}  // namespace game::review
