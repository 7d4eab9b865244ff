/*
 * Shows one word record as a large card over the whole screen. card_texts turns the record into
 * six strings with fallbacks and touches no nodes; _build_ui creates the node tree once; show_card
 * fills the labels, makes the root visible and starts the opening tween. Hiding keeps the nodes,
 * so the next show reuses them. The members are weak references, which do not keep the nodes
 * alive.
 */
#include "game/wordhelp/kids_visual_card_system.h"

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/core/variant_text.h"
#include "engine/os/log.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/panel_container.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

namespace keys = contract::keys;

constexpr int kCardLayer = 4500;
constexpr double kOpenSeconds = 0.18;

// Cuts after one whole UTF-8 character, so a word that starts with a multi-byte letter does not
// lose half of it.
std::string first_character(const std::string& text) {
    if (text.empty()) return {};
    std::size_t end = 0;
    eng::utf8::next(text, end);
    return text.substr(0, end);
}

}  // namespace

// The fallbacks build on each other, so their order matters: the display word supplies the big
// word, and that supplies the letter. A record with just the word "cat" gives CAT and C; an empty
// one gives APPLE and A.
CardTexts card_texts(const eng::Dictionary& payload) {
    const std::string display = first_present_text(payload, {keys::display_word, keys::word}, "Apple");
    CardTexts out;
    out.word = first_present_text(payload, {keys::big_word}, eng::to_upper(display));
    out.letter = eng::to_upper(first_present_text(payload, {keys::letter}, first_character(out.word)));
    out.emoji = first_present_text(payload, {keys::emoji}, "🔤");
    out.sentence = first_present_text(payload, {keys::sentence, keys::simple_example}, "This is a word.");
    out.category = "Category: " + eng::title_case(first_present_text(payload, {keys::category}, "basic"));
    std::vector<std::string> related;
    const eng::Variant* list = payload.find(keys::related_words);
    // A missing or non-array value leaves the list empty, and the label then reads "Related: "
    // with nothing after it. Entries that are not strings are turned into text, not dropped.
    if (list != nullptr && list->is_array()) {
        for (const eng::Variant& entry : list->as_array()) {
            related.push_back(entry.is_string() ? entry.as_string() : eng::variant_to_text(entry));
        }
    }
    out.related = "Related: " + eng::join(related, ", ");
    return out;
}

void KidsVisualCardSystem::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &KidsVisualCardSystem::debug_prints);
    c.method(contract::show_card, &KidsVisualCardSystem::show_card, {"payload"});
    c.method(contract::hide_card, &KidsVisualCardSystem::hide_card);
}

void KidsVisualCardSystem::_ready() {
    _build_ui();
    hide_card();
}

// Returns a label that has no parent yet; the caller must add it to the tree.
eng::Label* KidsVisualCardSystem::_make_label(const std::string& text, int font_size) {
    auto* label = new eng::Label(text);
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    label->add_theme_font_size_override("font_size", font_size);
    return label;
}

// The check on _root lets both _ready and show_card call this, so a card can be shown whichever
// comes first. The texts set here are placeholders that show_card replaces.
void KidsVisualCardSystem::_build_ui() {
    if (_root) return;
    auto* layer = new eng::CanvasLayer();
    layer->set_name("KidsVisualCardLayer");
    layer->set_layer(kCardLayer);
    add_child(layer);
    _layer = layer;
    auto* root = new eng::Control();
    root->set_name("KidsVisualCardRoot");
    root->set_anchors_preset(eng::Control::PRESET_FULL_RECT);
    // The root covers the screen and stops the mouse, so clicks beside the card do not reach what
    // lies below. The centring container, equally large, ignores the mouse and leaves those clicks
    // to the root.
    root->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    layer->add_child(root);
    _root = root;
    auto* centre = new eng::CenterContainer();
    centre->set_anchors_preset(eng::Control::PRESET_FULL_RECT);
    centre->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    root->add_child(centre);
    auto* panel = new eng::PanelContainer();
    panel->set_name("KidsVisualCardPanel");
    panel->set_custom_minimum_size({760, 560});
    centre->add_child(panel);
    auto* box = new eng::VBoxContainer();
    box->add_theme_constant_override("separation", 12);
    panel->add_child(box);
    const auto add = [box](const std::string& text, int size) {
        eng::Label* label = _make_label(text, size);
        box->add_child(label);
        return label;
    };
    _letter = add("A", 112);
    _emoji = add("🍎", 84);
    _word = add("APPLE", 62);
    _sentence = add("This is an apple.", 30);
    _category = add("Category: Fruit", 24);
    _related = add("Related: banana, orange, grape", 22);
    auto* close = new eng::Button("CLOSE");
    close->set_custom_minimum_size({220, 58});
    close->set_h_size_flags(eng::Control::SIZE_SHRINK_CENTER);
    close->connect(eng::signals::pressed, eng::Callable::from(this, [this] { hide_card(); }));
    box->add_child(close);
    _close = close;
}

// Building comes first because the labels are used without a check. The texts are set before the
// root is shown, so the previous word does not flash up.
void KidsVisualCardSystem::show_card(const eng::Dictionary& payload) {
    _build_ui();
    const CardTexts texts = card_texts(payload);
    _letter->set_text(texts.letter);
    _emoji->set_text(texts.emoji);
    _word->set_text(texts.word);
    _sentence->set_text(texts.sentence);
    _category->set_text(texts.category);
    _related->set_text(texts.related);
    _root->show();
    _play_open();
    eng::log::print_if(debug_prints, "[KidsVisualCardSystem] SHOW AAA -> " + texts.word);
}

void KidsVisualCardSystem::hide_card() {
    if (_root) _root->hide();
}

// The values are matched to CardTexts by position, so this order must follow the struct: letter,
// emoji, word, sentence, category, related. Before the card is built the result is empty; after
// hiding it is still the last card.
CardTexts KidsVisualCardSystem::shown_texts() const {
    if (!_root) return {};
    return {_letter->get_text(), _emoji->get_text(),    _word->get_text(),
            _sentence->get_text(), _category->get_text(), _related->get_text()};
}

void KidsVisualCardSystem::_play_open() {
    eng::Control* root = _root.get();
    if (root == nullptr) return;
    // A second show within the 0.18 seconds would leave two tweens driving the same properties, so
    // the old one is stopped before the start values are set again.
    if (_open) _open->kill();
    root->set_pivot_offset({0, 0});
    root->set_scale({0.94, 0.94});
    root->set_modulate({1, 1, 1, 0});
    _open = create_tween();
    // Makes the scale and the fade run together; one after the other, the card would grow while
    // still invisible.
    _open->set_parallel(true);
    _open->tween_property(root, "scale", eng::Vector2{1, 1}, kOpenSeconds);
    _open->tween_property(root, "modulate", eng::Color{1, 1, 1, 1}, kOpenSeconds);
}

}  // namespace game::wordhelp
