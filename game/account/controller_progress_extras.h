// The controller's save extras (the review export and its tail, the history
// prune, the safe copy of generated data), its hover dictionary and its
// picture diversity weight. Their state lives in a plain child node of the
// controller, made on first use, which also runs the hover timer.
#pragma once

#include "engine/scene/class_info.h"
#include "engine/scene/node.h"
#include "game/account/live_hover_dictionary.h"
#include "game/account/review_picture_memory.h"
#include "game/account/review_save_extras.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

class ControllerProgressExtras : public eng::Node {
    ENG_CLASS(ControllerProgressExtras, eng::Node)

public:
    static constexpr std::string_view kNodeName = "QbkProgressExtras";
    static ControllerProgressExtras& of(hub::StarlingmoorGameController& controller);

    LiveHoverDictionary hover;
    ReviewPictureMemory pictures;
    SavedSnapshotForms saved_snapshots;

    ControllerProgressExtras();
    void _process(double delta) override;
};

void bind_controller_progress_extras(eng::ClassInfo& c);

}  // namespace game::account
