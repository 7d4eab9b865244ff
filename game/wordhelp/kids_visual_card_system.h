// KidsVisualCardSystem: one word as a big centred card for children (letter,
// emoji, word, sentence, category, related words) with a CLOSE button, on a
// drawing layer above the drawer. While shown it takes all input.
#pragma once

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/canvas_layer.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"

namespace eng {
class Tween;
}

namespace game::wordhelp {

// What the card shows for a payload (a word record, a lesson record, anything).
struct CardTexts {
    std::string letter, emoji, word, sentence, category, related;
};
CardTexts card_texts(const eng::Dictionary& payload);

class KidsVisualCardSystem : public eng::Node {
    ENG_CLASS(KidsVisualCardSystem, eng::Node)

public:
    bool debug_prints = true;

    void show_card(const eng::Dictionary& payload);
    void hide_card();
    void _build_ui();
    void _play_open();

    eng::Control* root_view() const { return _root.get(); }
    bool is_shown() const { return _root && _root->is_visible(); }
    CardTexts shown_texts() const;
    eng::Button* close_button() const { return _close.get(); }

protected:
    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    static eng::Label* _make_label(const std::string& text, int font_size);

    eng::WeakRef<eng::CanvasLayer> _layer;
    eng::WeakRef<eng::Control> _root;
    eng::WeakRef<eng::Label> _letter, _emoji, _word, _sentence, _category, _related;
    eng::WeakRef<eng::Button> _close;
    std::shared_ptr<eng::Tween> _open;
};

}  // namespace game::wordhelp
