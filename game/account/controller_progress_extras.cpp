/*
 * Answers the controller's reflected calls for review export, history pruning, the hover
 * dictionary and picture weighting. Snapshots are read from the controller and written back
 * through its review practice, while the hover timer, picture memory and saved snapshot forms live
 * on a child node reached through of(). A hovered word is handed to that node, its _process
 * advances the wait frame by frame, and once a word comes due the dictionary labels are filled and
 * the controller is shown. The binder at the end maps each contract name to a function or a small
 * lambda.
 */
#include "game/account/controller_progress_extras.h"

#include <array>

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/ui/label.h"
#include "game/account/account_contract.h"
#include "game/account/controller_child_node.h"
#include "game/account/review_save_extras.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "game/review/review_snapshots.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

// Order is priority: the search stops at the first property that gives a usable path, so moving an
// entry changes which picture wins.
constexpr std::array<std::string_view, 5> kBoardPathProperties{
    "image_path", "last_image_path", "current_image_path", "puzzle_image_path", "background_image_path"};

void log_always(const std::string& line) { eng::log::print("[Starlingmoor] " + line); }

// The board's picture paths, then the controller's setting: the first that names a game file.
std::string board_or_setting_image_path(const Controller& self) {
    if (eng::Node* board = self.active_board()) {
        for (const std::string_view property : kBoardPathProperties) {
            // Boards need not declare all of these properties; an absent one is passed over before
            // get is called.
            if (!board->has_property(property)) continue;
            const eng::Variant value = board->get(property);
            // A value that is not text, or text that names no game file, does not end the search.
            // If image_path holds a number and last_image_path names a game file, the latter is
            // returned, trimmed.
            if (value.is_string() && names_game_file(value.to_string())) return eng::trim(value.to_string());
        }
    }
    // Reached when there is no active board or none of its properties fits. An empty result means
    // that no picture was found.
    return names_game_file(self.puzzle_image_path) ? eng::trim(self.puzzle_image_path) : std::string();
}

std::string image_path_from_generated_or_board(const Controller& self, const eng::Dictionary& generated) {
    // The board search is passed as a callback, so it runs only if review_image_path asks for a
    // fallback to the generated data.
    return review_image_path(generated, [&self] { return board_or_setting_image_path(self); });
}

eng::Array export_review(Controller& self) {
    const auto image_path_for = [&self](const eng::Dictionary& generated) {
        return image_path_from_generated_or_board(self, generated);
    };
    // The export goes through the SavedSnapshotForms kept on the child node, so the same object
    // serves every export of this controller. Its picture callback captures self by reference and
    // is meant for use during this call.
    return ControllerProgressExtras::of(self).saved_snapshots.export_list(self.review_snapshots(), image_path_for);
}

void set_review_snapshots(Controller& self, const eng::Array& value) {
    self.review_practice()->import_snapshots(value, true);
}

void prune_review_history(Controller& self) {
    // An empty optional means there is nothing to prune; the snapshots are then neither imported
    // again nor logged.
    const std::optional<eng::Array> kept = pruned_review_history(self.review_snapshots());
    if (!kept) return;
    set_review_snapshots(self, *kept);
    log_always("REVIEW HISTORY PRUNE AAA -> kept_last=" + std::to_string(kept->size()));
}

void show_live_dictionary(Controller& self, const std::string& word) {
    // Lookup uses the lower-case form and the heading is rebuilt from it: "HOUSE" is looked up as
    // "house" and shown as "Word: House".
    const std::string key = eng::to_lower(word);
    const eng::Dictionary entry = ControllerProgressExtras::of(self).hover.entry(key);
    // Leaves before any label is touched, so an unknown word keeps the previous text and does not
    // show the controller.
    if (entry.empty()) return;
    const std::pair<const char*, std::string> lines[] = {
        {"DictionaryPanel/Word", "Word: " + eng::capitalize_first(key)},
        {"DictionaryPanel/Meaning", entry.get("meaning").to_string()},
        {"DictionaryPanel/Example1", entry.get("example_1").to_string()},
        {"DictionaryPanel/Example2", entry.get("example_2").to_string()},
    };
    for (const auto& [path, text] : lines) {
        // A label that is missing or of another type is skipped, and the remaining ones are still
        // filled.
        if (auto* label = dynamic_cast<eng::Label*>(self.get_node_or_null(eng::NodePath(path)))) label->set_text(text);
    }
    self.show();
    eng::log::print("[StarlingmoorDictionary] LIVE WORD AAA -> " + key);
}

void process_live_dictionary(Controller& self, double delta) {
    // The hover returns a word only when one is due; on other frames the optional is empty and the
    // labels stay as they are.
    if (const std::optional<std::string> word = ControllerProgressExtras::of(self).hover.advance(delta)) {
        show_live_dictionary(self, *word);
    }
}

// Gives null when the node has no parent or sits under something other than the controller, so
// callers must check it.
Controller* owning_controller(eng::Node& extras) { return dynamic_cast<Controller*>(extras.get_parent()); }

}  // namespace

// The name must be set before the node is added, because of() finds it by this name. Without it,
// each call would add another node with empty state.
ControllerProgressExtras::ControllerProgressExtras() { set_name(std::string(kNodeName)); }

ControllerProgressExtras& ControllerProgressExtras::of(Controller& controller) {
    return child_node_of<ControllerProgressExtras>(controller);
}

// The hover timer runs every frame while a hover waits.
void ControllerProgressExtras::_process(double delta) {
    if (!hover.active()) return;
    if (Controller* controller = owning_controller(*this)) process_live_dictionary(*controller, delta);
}

void bind_controller_progress_extras(eng::ClassInfo& c) {
    c.method(review::contract::export_review_snapshots, &export_review);
    // The tail is taken from a full export made on the spot, so it carries the same forms and
    // picture paths as export_review.
    c.method(contract::export_review_memory_tail, [](Controller& self) { return review_memory_tail(export_review(self)); });
    c.method(contract::review_safe_generated_data_for_save,
             [](Controller&, const eng::Dictionary& data) { return review::safe_generated_data(data); }, {"data"});
    c.method(contract::review_image_path_from_generated_or_board, &image_path_from_generated_or_board,
             {"generated_data"});
    c.method(contract::prune_review_history, &prune_review_history);
    c.method(contract::get_review_snapshots, [](Controller& self) { return self.review_snapshots(); });
    c.method(contract::set_review_snapshots, &set_review_snapshots, {"value"});
    c.method(contract::review_snapshot_signature,
             [](Controller&, const eng::Dictionary& snap) { return review_snapshot_signature(snap); }, {"snap"});
    c.method(contract::build_review_snapshot_strict,
             [](Controller&, const eng::Dictionary& data) { return strict_review_snapshot(data); }, {"snapshot_data"});
    // An unfinished puzzle is kept by its index alone: no piece positions are saved or restored.
    c.method(contract::apply_saved_unfinished_board_state,
             [](Controller& self) { self._qbk_saved_unfinished_board_state_aaa.clear(); });
    // Always an empty dictionary, in keeping with saving the index alone.
    c.method(contract::export_current_board_state_for_payload, [](Controller&) { return eng::Dictionary(); });

    c.method(contract::live_hover_word,
             [](Controller& self, const std::string& word) { ControllerProgressExtras::of(self).hover.hover(word); },
             {"word"});
    // Advances the same hover as the node's own _process, so a call here adds to that wait and
    // does not run a second one.
    c.method(contract::live_dictionary_process, &process_live_dictionary, {"delta"});
    // Shows a word at once, without the hover wait.
    c.method(contract::show_live_dictionary, &show_live_dictionary, {"word"});
    c.method(contract::build_live_examples, [](Controller& self) { ControllerProgressExtras::of(self).hover.build_examples(); });

    c.method(contract::review_memory_register_image,
             [](Controller& self, const std::string& word_key, const std::string& image_path) {
                 ControllerProgressExtras::of(self).pictures.register_image(word_key, image_path);
             },
             {"word_key", "image_path"});
    c.method(contract::review_memory_diversity_weight,
             [](Controller& self, const std::string& word_key, const std::string& image_path, double base_score) {
                 return ControllerProgressExtras::of(self).pictures.diversity_weight(word_key, image_path, base_score);
             },
             {"word_key", "image_path", "base_score"});
}

}  // namespace game::account
