// The progress payload: collected from the home-hub controller, the profile
// of its account form and the puzzle session manager, normalised key by key,
// with the last good value of each profile field kept for the life of the
// process.
#include <algorithm>
#include <array>
#include <functional>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/hub/hub_contract.h"
#include "game/server/qbk_client.h"
#include "game/server/server_contract.h"
#include "game/session/session_contract.h"

namespace game::server {

namespace {

namespace hub = game::hub::contract;
namespace account = game::account::contract;
namespace session = game::session::contract;

// The fields that the cache of last good values covers. Other payload keys pass through
// cache_profile_fields() and apply_profile_preserve() untouched.
constexpr std::array<const char*, 9> kProfileFields = {"first_name", "last_name", "email", "phone", "country_code",
                                                       "locale", "gender", "birth_date", "age"};

enum class FieldType { whole, text, flag };
// One generated value of the payload: key is its name there, source its name in the session
// manager's data. The fallback stands in for a missing value and, in a whole field, for one that
// is not a number. non_negative takes effect in normalize_progress_payload(), not while merging.
struct GeneratedField {
    const char* key;
    const char* source;
    FieldType type;
    eng::Variant fallback;
    bool non_negative = false;
};

// The same table drives the merge from the session manager and the normalisation, so an entry
// added here goes through both. It is built once, on the first call.
const std::vector<GeneratedField>& generated_fields() {
    static const std::vector<GeneratedField> fields = {
        {"generated_puzzle_id", "puzzle_id", FieldType::whole, 0, true},
        {"generated_category", "category", FieldType::text, ""},
        {"generated_age_group", "age_group", FieldType::text, ""},
        {"generated_difficulty_level", "difficulty_level", FieldType::whole, 0, true},
        {"generated_english_level", "english_level", FieldType::whole, 0, true},
        {"generated_theme", "theme", FieldType::text, ""},
        {"generated_lesson_type", "lesson_type", FieldType::text, ""},
        {"generated_lesson_goal", "lesson_goal", FieldType::text, ""},
        {"generated_sentence_text", "sentence_text", FieldType::text, ""},
        {"generated_image_prompt", "image_prompt", FieldType::text, ""},
        {"generated_hint_text", "hint_text", FieldType::text, ""},
        {"generated_reward_profile", "reward_profile", FieldType::text, ""},
        {"generated_voice_line", "voice_line", FieldType::text, ""},
        {"generated_explanation_text", "explanation_text", FieldType::text, ""},
        {"generated_visual_style", "visual_style", FieldType::text, ""},
        {"generated_should_generate_visual", "should_generate_visual", FieldType::flag, false},
        {"generated_visual_generation_active_from", "visual_generation_active_from", FieldType::whole, 31},
        {"generated_text_content_active_from", "text_content_active_from", FieldType::whole, 1},
        {"generated_uses_static_image_until", "uses_static_image_until", FieldType::whole, 30},
    };
    return fields;
}

// In normalisation a missing counter becomes 0 and a negative one is raised to 0.
constexpr std::array<const char*, 7> kCounters = {"question_index", "puzzle_cycle_index", "puzzle_completed_total",
                                                  "score_amount", "daily_seconds_used", "penalty_count",
                                                  "critical_penalty_count"};

// The property is checked first, so a node without that member contributes the fallback.
eng::Variant safe_get(const eng::Object& object, std::string_view name, const eng::Variant& fallback) {
    return object.has_property(name) ? object.get(name) : fallback;
}

// Fractions are cut toward zero: 7.9 gives 7 and -0.5 gives 0.
std::int64_t whole_of(const eng::Variant& value) {
    return value.is_float() ? static_cast<std::int64_t>(value.to_float()) : value.to_int();
}

// Only nil and blank text count as empty. A number 0 is a value, so an age of 0 is cached and kept
// like any other.
bool is_empty_value(const eng::Variant& value) {
    return value.is_nil() || (value.is_string() && eng::trim(value.as_string()).empty());
}

// Each node before its children, and children from the last to the first.
eng::Node* stack_scan(eng::Node* start, const std::function<bool(eng::Node&)>& matches) {
    // The start may be null: it is skipped when popped and the result is null, so callers can pass
    // a path lookup that found nothing.
    std::vector<eng::Node*> stack{start};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        if (node == nullptr) continue;
        if (matches(*node)) return node;
        for (eng::Node* child : node->get_children()) stack.push_back(child);
    }
    return nullptr;
}

// Depth-first with children in their order.
eng::Node* first_named(eng::Node* node, std::string_view name) {
    if (node == nullptr) return nullptr;
    if (node->get_name() == name) return node;
    for (eng::Node* child : node->get_children()) {
        if (eng::Node* found = first_named(child, name)) return found;
    }
    return nullptr;
}

// Recognises a controller by what it offers. The tests run in order and the first that holds is
// enough.
bool is_controller(eng::Node& node) {
    if (node.has_method(hub::aaa_register_puzzle_complete) && node.has_method(hub::aaa_register_correct_action)) {
        return true;
    }
    // Any one of the save or profile methods is enough, whatever the node is called.
    if (node.has_method(account::push_progress) || node.has_method(hub::push_save) ||
        node.has_method(account::save_local_profile)) {
        return true;
    }
    // A node with both puzzle methods has been accepted above. This admits one that has just some
    // of the action methods, provided its name fits as well.
    if (eng::contains(node.get_name(), "Starlingmoor") &&
        (node.has_method(hub::aaa_register_puzzle_complete) || node.has_method(hub::aaa_register_correct_action) ||
         node.has_method(hub::aaa_register_wrong_action))) {
        return true;
    }
    return node.is_class(contract::controller_class);
}

}  // namespace

// Searches in three steps: the known places in the scene, then a node with the exact class name
// anywhere, then anything in the tree that passes is_controller(). The result is null when all
// three fail, and callers must check for it.
eng::Node* QbkClient::find_controller() const {
    eng::SceneTree* tree = get_tree();
    eng::Node* root = tree ? tree->get_root() : nullptr;
    if (root == nullptr) {
        print("FIND_CONTROLLER -> root is null");
        return nullptr;
    }
    static const std::array<const char*, 5> kPaths = {
        "/root/qbk_root_master/MainGame/StarlingmoorRoot",
        "/root/qbk_root_master/MainGame/StarlingmoorRoot/StarlingmoorRuntimeLayer",
        "/root/qbk_root_master/MainGame/StarlingmoorRoot/StarlingmoorRuntimeLayer/StarlingmoorRuntimeRoot",
        "/root/qbk_root_master/MainGame/GameShell/PresentationRoot",
        "/root/qbk_root_master",
    };
    // Each path is scanned with everything below it. The last path is the parent of the others, so
    // a match anywhere under it wins over a node found by exact name in the next step.
    for (const char* path : kPaths) {
        if (eng::Node* found = stack_scan(root->get_node_or_null(eng::NodePath(path)), is_controller)) {
            print(std::string("FIND_CONTROLLER -> found direct scan path=") + found->get_path());
            return found;
        }
    }
    if (eng::Node* found = first_named(root, contract::controller_class)) return found;
    if (eng::Node* found = stack_scan(root, is_controller)) return found;
    print("FIND_CONTROLLER -> not found");
    return nullptr;
}

// The exact name wins. Otherwise the node must offer both the puzzle index and the generated data,
// since either method alone is not taken as proof.
eng::Node* QbkClient::find_session_manager() const {
    eng::SceneTree* tree = get_tree();
    eng::Node* root = tree ? tree->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    if (eng::Node* found = first_named(root, "PuzzleSessionManager")) return found;
    return stack_scan(root, [](eng::Node& node) {
        return node.has_method(session::get_current_puzzle_index) && node.has_method(session::get_last_generated_data);
    });
}

// Adds to the last good profile and never clears it: a payload with only a new phone replaces the
// phone and leaves the other fields. It is fed by loads answered within the session and by the
// controller's account form.
void QbkClient::cache_profile_fields(const eng::Dictionary& payload, const std::string& label) {
    if (payload.empty()) return;
    bool taken = false;
    for (const char* key : kProfileFields) {
        const eng::Variant* value = payload.find(key);
        // Blank values are passed over, so a reply with empty fields cannot wipe what is already
        // known.
        if (value == nullptr || is_empty_value(*value)) continue;
        last_good_profile_.set(key, *value);
        taken = true;
    }
    // Logs the names of all cached fields, not only those just taken, and none of their values.
    if (taken) print("PROFILE PRESERVE LOCK -> cached source=" + label + " keys=" + eng::join(last_good_profile_.keys(), ","));
}

// Settles each profile field in a copy of the payload. A filled field is kept and refreshes the
// cache; a blank or missing one takes the cached value; a blank one with nothing cached is
// removed. With "fr" cached, an empty locale goes out as "fr"; with no cached locale, the key is
// left out. A field emptied on purpose therefore goes out with its last good value.
eng::Dictionary QbkClient::apply_profile_preserve(const eng::Dictionary& payload, const std::string& label) {
    eng::Dictionary out = payload;
    std::vector<std::string> filled, removed;
    for (const char* key : kProfileFields) {
        const eng::Variant* value = out.find(key);
        if (value != nullptr && !is_empty_value(*value)) {
            last_good_profile_.set(key, *value);
        } else if (last_good_profile_.has(key)) {
            out.set(key, last_good_profile_.get(key));
            filled.emplace_back(key);
        } else if (value != nullptr) {
            out.erase(key);
            removed.emplace_back(key);
        }
    }
    if (!filled.empty() || !removed.empty()) {
        print("PROFILE PRESERVE LOCK -> source=" + label + " filled=" + eng::join(filled, ",") +
              " removed_blank=" + eng::join(removed, ","));
    }
    return out;
}

// Brings a payload into the form that is sent, working on a copy. A save from the controller
// passes through here twice, once when collected and once in save_progress(), so every step must
// give a sound result on its own output.
eng::Dictionary QbkClient::normalize_progress_payload(const eng::Dictionary& payload) {
    eng::Dictionary out = payload;
    for (const char* key : kCounters) out.set(key, std::max<std::int64_t>(0, whole_of(out.get(key, 0))));
    // Amounts are only made floating point. Unlike the counters, a negative one is kept.
    for (const char* key : {"wallet_amount", "bank_amount"}) out.set(key, out.get(key, 0.0).to_float());
    out.set("economy_rules_start_puzzle", economy_rules_start_puzzle);
    out.set("max_daily_seconds_after_gate", max_daily_seconds_after_gate);
    out.set("final_jackpot_goal_puzzle", final_jackpot_goal_puzzle);
    // Derived from the counter cleaned above, so any value the caller gave is overwritten. With a
    // start of 10, a total of 9 gives false and 10 gives true.
    out.set("economy_gate_active", out.get("puzzle_completed_total").to_int() >= economy_rules_start_puzzle);
    // Without a puzzle index of its own the payload uses question_index, which the counter loop
    // has already made a whole number of at least 0.
    const eng::Variant index = out.get("current_puzzle_index", out.get("question_index"));
    out.set("current_puzzle_index", std::max<std::int64_t>(0, whole_of(index)));
    out.set("last_image_path", out.get("last_image_path", "").to_string());
    for (const GeneratedField& field : generated_fields()) {
        const eng::Variant value = out.get(field.key, field.fallback);
        switch (field.type) {
            case FieldType::whole: {
                // Text such as "12" is not a number here and yields the fallback. A difficulty of
                // -3 becomes 0 because its entry is marked non_negative; the three active-from and
                // until entries are not marked and would keep a negative value.
                const std::int64_t n = value.is_number() ? whole_of(value) : field.fallback.to_int();
                out.set(field.key, field.non_negative ? std::max<std::int64_t>(0, n) : n);
                break;
            }
            // Nil is turned into empty text explicitly and does not go through to_string().
            case FieldType::text: out.set(field.key, value.is_nil() ? std::string() : value.to_string()); break;
            case FieldType::flag: out.set(field.key, value.to_bool()); break;
        }
    }
    for (const char* key : {"generated_word_tokens", "generated_visual_objects"}) {
        // Filled only when absent; a list that is already there is left as it is.
        if (!out.has(key)) out.set(key, eng::Array());
    }
    for (const char* key : {"account_key", "device_id", "global_user_id"}) {
        out.set(key, eng::trim(out.get(key, "").to_string()));
    }
    out = apply_profile_preserve(out, "normalize_save");
    // Each pass takes a new number, so a save that is normalised twice skips one. Later payloads
    // still carry higher revisions, but the numbers need not be consecutive.
    ++save_local_revision_;
    out.set("client_save_revision", save_local_revision_);
    out.set("client_ts", payload_client_ts());
    out.set("client_ms", static_cast<std::int64_t>(eng::clock::ticks_msec()));
    out.set("client", "vexel");
    out.set("game", "quillbrook");
    return out;
}

// Lays the account form's values over those already in the payload. A blank form field changes
// nothing, so the value read from the controller's member stays. The merged result then goes into
// the cache, also when the controller has no form to ask.
void QbkClient::merge_profile_from_controller_ui(eng::Node& controller, eng::Dictionary& payload) {
    // The profile as the controller reads it from its account form's own
    // controls; no other input in the tree is taken for a profile field.
    if (controller.has_method(account::get_registration_payload)) {
        const eng::Variant record = controller.call(account::get_registration_payload);
        if (record.is_dictionary()) {
            const eng::Dictionary& fields = record.as_dictionary();
            for (const char* key : {"first_name", "last_name", "email", "phone", "birth_date"}) {
                const std::string text = eng::trim(fields.get(key, "").to_string());
                if (!text.empty()) payload.set(key, std::string_view(key) == "email" ? eng::to_lower(text) : text);
            }
            // The age is taken only when it is a whole number; text or a missing value leaves the
            // payload as it was.
            if (fields.get("age").is_int()) payload.set("age", fields.get("age").to_int());
        }
    }
    cache_profile_fields(payload, "controller_ui_merge");
}

// Reads the controller's members, lays the form over them and normalises the result. A member the
// controller lacks contributes the default given here, so controllers of different make can be
// collected alike.
eng::Dictionary QbkClient::collect_progress_from_controller(eng::Node& controller) {
    eng::Dictionary payload;
    payload.set("account_key", safe_get(controller, contract::account_key, "").to_string());
    payload.set("device_id", safe_get(controller, contract::device_id, "").to_string());
    payload.set("global_user_id", safe_get(controller, contract::global_user_id, "").to_string());
    payload.set("first_name", safe_get(controller, contract::first_name_member, "").to_string());
    payload.set("last_name", safe_get(controller, contract::last_name_member, "").to_string());
    payload.set("email", safe_get(controller, contract::email_member, "").to_string());
    payload.set("phone", safe_get(controller, contract::phone_member, "").to_string());
    payload.set("country_code", safe_get(controller, contract::selected_country_code, "CA").to_string());
    payload.set("locale", safe_get(controller, contract::selected_locale_code, "en").to_string());
    payload.set("question_index", whole_of(safe_get(controller, hub::current_question_index, 0)));
    payload.set("puzzle_cycle_index", whole_of(safe_get(controller, contract::puzzle_cycle_index, 0)));
    payload.set("puzzle_completed_total", whole_of(safe_get(controller, hub::puzzle_completed_total, 0)));
    payload.set("score_amount", whole_of(safe_get(controller, contract::score_amount, 0)));
    payload.set("daily_seconds_used", whole_of(safe_get(controller, hub::daily_seconds_used, 0)));
    payload.set("penalty_count", whole_of(safe_get(controller, contract::penalty_count, 0)));
    payload.set("critical_penalty_count", whole_of(safe_get(controller, contract::critical_penalty_count, 0)));
    payload.set("wallet_amount", safe_get(controller, contract::wallet_amount, 0.0).to_float());
    payload.set("bank_amount", safe_get(controller, contract::bank_amount, 0.0).to_float());
    // Must follow the members above, so that what stands in the form wins over them.
    merge_profile_from_controller_ui(controller, payload);
    return normalize_progress_payload(payload);
}

// Puts the session manager's view over a payload collected from the controller. It leaves raw
// values behind, so the payload has to be normalised again before it is sent.
void QbkClient::merge_session_progress(eng::Dictionary& payload, eng::Node& manager) const {
    // The index comes from the manager's method, else from its property, else from the payload's
    // question_index.
    if (manager.has_method(session::get_current_puzzle_index)) {
        payload.set("current_puzzle_index", whole_of(manager.call(session::get_current_puzzle_index)));
    } else {
        payload.set("current_puzzle_index", whole_of(safe_get(manager, session::current_index,
                                                              payload.get("question_index", 0))));
    }
    if (manager.has_method(session::get_lifetime_completed_total)) {
        // The larger count wins: 12 from the controller and 15 from the manager give 15, and a
        // manager that has just started at 0 cannot lower the total. The daily seconds below
        // follow the same rule.
        payload.set("puzzle_completed_total", std::max(payload.get("puzzle_completed_total", 0).to_int(),
                                                       whole_of(manager.call(session::get_lifetime_completed_total))));
    }
    if (manager.has_method(session::get_daily_seconds_used)) {
        payload.set("daily_seconds_used", std::max(payload.get("daily_seconds_used", 0).to_int(),
                                                   whole_of(manager.call(session::get_daily_seconds_used))));
    }
    payload.set("last_image_path", safe_get(manager, session::last_image_path, "").to_string());
    // Without generated data the payload keeps the generated fields that the first normalisation
    // filled in.
    if (!manager.has_method(session::get_last_generated_data)) return;
    const eng::Variant data_value = manager.call(session::get_last_generated_data);
    if (!data_value.is_dictionary() || data_value.as_dictionary().empty()) return;
    const eng::Dictionary& data = data_value.as_dictionary();
    // Renames each value from its source name to its payload key, with the fallback for a missing
    // one. Types and ranges are not checked here; the later normalisation does that.
    for (const GeneratedField& field : generated_fields()) payload.set(field.key, data.get(field.source, field.fallback));
    for (const auto& [key, source] : {std::pair{"generated_word_tokens", "word_tokens"},
                                      std::pair{"generated_visual_objects", "visual_objects"}}) {
        eng::Array texts;
        const eng::Variant list = data.get(source);
        // Both kinds of array end as a plain array of text. Any other value, or none, gives an
        // empty array, which replaces the earlier list.
        if (list.is_array()) {
            for (const eng::Variant& item : list.as_array()) texts.push_back(item.to_string());
        } else if (list.type() == eng::Variant::Type::PackedStringArray) {
            for (const std::string& item : list.as_packed_strings()) texts.push_back(item);
        }
        payload.set(key, texts);
    }
}

// The payload may come straight from a caller or already normalised; it is normalised here in
// either case, just before it is handed on.
void QbkClient::save_progress(const eng::Dictionary& payload) {
    save_commander_request(normalize_progress_payload(payload), "save_progress");
}

void QbkClient::save_progress_from_controller(eng::Object* controller) {
    // A null pointer and an object that is not a node both end up null here. Listeners then get a
    // failed save with code 0, as no request was made.
    auto* node = dynamic_cast<eng::Node*>(controller);
    if (node == nullptr) {
        emit_signal(contract::progress_saved, false, 0, eng::Dictionary{{"error", "controller is null"}});
        return;
    }
    save_progress(collect_progress_from_controller(*node));
}

void QbkClient::save_progress_from_game_tree() {
    eng::Node* controller = find_controller();
    if (controller == nullptr) {
        emit_signal(contract::progress_saved, false, 0,
                    eng::Dictionary{{"error", "StarlingmoorGameController not found"}});
        return;
    }
    // This payload is already normalised, but the merge can still raise its totals. If the
    // controller counts 8, the manager 10 and the economy starts at 10, the gate is false here and
    // becomes true only in the second pass inside save_progress().
    eng::Dictionary payload = collect_progress_from_controller(*controller);
    // The manager is optional: without one the save goes ahead on the controller's figures alone.
    if (eng::Node* manager = find_session_manager()) merge_session_progress(payload, *manager);
    save_progress(payload);
}

}  // namespace game::server
