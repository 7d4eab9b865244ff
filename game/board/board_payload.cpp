// Generated payload intake: the live payload owner, the payload copy and its
// registration as the active puzzle, the field sync before a build, the
// payload signature and the visual world key.
#include <array>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/board/board_contract.h"
#include "game/board/payload_fields.h"
#include "game/generator/generator_contract.h"
#include "game/hub/hub_contract.h"
#include "game/board/picture_marker.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {

namespace key = game::generator::contract::keys;

// The intake's key orders for the sentence and the tokens.
const std::initializer_list<eng::KeyName> kIntakeSentenceKeys{key::sentence_text, key::generated_sentence_text,
                                                              key::sentence};
const std::initializer_list<eng::KeyName> kIntakeTokenKeys{key::word_tokens, key::generated_word_tokens};

// A packed list of texts as it is; any other list item by item as trimmed
// text without the empty ones; anything else nothing.
eng::PackedStringArray normalized_tokens(const eng::Variant& value) {
    // Returned as it is, so blank or untrimmed items in a packed list survive, unlike those in a
    // plain list.
    if (value.type() == eng::Variant::Type::PackedStringArray) return value.as_packed_strings();
    eng::PackedStringArray out;
    if (!value.is_array()) return out;
    for (const eng::Variant& item : value.as_array()) {
        // A list of " cat ", "" and "sat" comes out as "cat" and "sat", so an item's index can
        // differ from its index in the payload.
        std::string text = eng::trim(text_of(item));
        if (!text.empty()) out.push_back(std::move(text));
    }
    return out;
}

// The owner's reading of "generated_word_tokens": items kept as they are.
eng::PackedStringArray owner_tokens(const eng::Dictionary& payload) {
    const eng::Variant* value = payload.find(key::generated_word_tokens);
    if (!value) return {};
    if (value->type() == eng::Variant::Type::PackedStringArray) return value->as_packed_strings();
    eng::PackedStringArray out;
    if (value->is_array()) {
        for (const eng::Variant& item : value->as_array()) out.push_back(text_of(item));
    }
    return out;
}

}  // namespace

// The first key with a usable path wins, so the order of the list is the priority. An unusable
// value does not end the search: a card marker under the first key still lets a real path under
// the second be found. Empty text means that no key gave a picture.
std::string PuzzleBoard::extract_real_payload_image_path(const eng::Dictionary& payload) const {
    static constexpr std::array<eng::KeyName, 9> keys{
        key::selected_image_path, key::image_path, key::current_image_path, key::source_image_path,
        key::last_image_path, key::board_image_path, key::puzzle_image_path, key::real_image_path, key::photo_path};
    for (const eng::KeyName name : keys) {
        const eng::Variant* value = payload.find(name);
        if (!value) continue;
        const std::string path = eng::trim(text_of(*value));
        if (path.empty() || is_generated_card_marker(path)) continue;
        // Only pictures inside the packaged content or the per-user folder.
        if (!eng::files::resolve_resource_path(path)) continue;
        return path;
    }
    return {};
}

// Writes the payload's sentence, words, tokens and picture straight into the board's live fields.
// set_generated_payload runs it first and then sets the sentence, token and picture fields again
// by its own key order.
void PuzzleBoard::apply_live_payload_owner(const eng::Dictionary& payload) {
    if (payload.empty()) return;
    const std::string sentence =
        eng::trim(first_text(payload, {key::generated_sentence_text, key::sentence_text, key::sentence}));
    const std::string picture = extract_real_payload_image_path(payload);
    const eng::PackedStringArray tokens = owner_tokens(payload);
    live_payload_owner_sentence_ = sentence;
    live_payload_owner_image_ = picture;
    // These two take the sentence even when it is empty, whereas the word list, tokens, picture
    // paths and box text below are replaced only by something non-empty.
    generated_sentence_text = sentence;
    educational_sentence = sentence;
    if (!sentence.empty()) {
        // Empty parts are dropped, so a double space adds no blank word. A piece's word_index
        // points into this list, as dictionary_word_of shows, so a blank entry would shift the
        // words after it.
        const eng::PackedStringArray words = eng::split(sentence, " ", false);
        sentence_words_in_order_.assign(words.begin(), words.end());
    }
    if (!tokens.empty()) generated_word_tokens = tokens;
    if (!picture.empty()) current_image_path = source_image_path = image_path = picture;
    if (eng::Label* box = sentence_box_.get(); box && !sentence.empty()) box->set_text(sentence);
    log("[PuzzleBoard] LIVE PAYLOAD OWNER AAA -> " + sentence + " image=" + picture +
        " tokens=" + std::to_string(generated_word_tokens.size()));
}

void PuzzleBoard::notify_controller_active_payload(const eng::Dictionary& payload) {
    namespace hub = game::hub::contract;
    eng::Node* controller = find_controller();
    // The controller is optional: with none, or one that lacks this method, the payload is simply
    // not registered and the board carries on.
    if (controller && controller->has_method(hub::qbk_register_active_puzzle_payload_aaa)) {
        controller->call(hub::qbk_register_active_puzzle_payload_aaa, payload);
    }
}

// The order of steps matters here: the payload is stored before the fields are read from it, the
// path is set before the texture, and the signature is reset at the end. An empty payload is not
// ignored: apply_live_payload_owner returns at once, but the sentence, words and tokens are still
// cleared.
void PuzzleBoard::set_generated_payload(const eng::Dictionary& payload) {
    apply_live_payload_owner(payload);
    qbk_generated_payload = payload;  // copy-on-write: a deep copy in effect
    notify_controller_active_payload(qbk_generated_payload);
    // A new puzzle replaces the words of the last one, also with none: a
    // picture-only board must not carry the previous sentence.
    const std::string sentence =
        eng::trim(first_text(qbk_generated_payload, kIntakeSentenceKeys));
    educational_sentence = generated_sentence_text = sentence;
    const auto token_value = first_present(qbk_generated_payload, kIntakeTokenKeys);
    // With no token key the list becomes empty, which also clears the custom chunks of the puzzle
    // before.
    const eng::PackedStringArray tokens = token_value ? normalized_tokens(*token_value) : eng::PackedStringArray{};
    custom_piece_chunks = generated_word_tokens = tokens;
    // Needed because apply_live_payload_owner leaves the old words alone when the sentence is
    // empty.
    if (sentence.empty()) sentence_words_in_order_.clear();
    const std::string picture = extract_real_payload_image_path(qbk_generated_payload);
    // Goes before the texture step, since set_puzzle_texture builds its signature from the current
    // path and reads the source file through it.
    if (!picture.empty()) set_current_image_path(picture);
    if (const eng::Variant* texture = qbk_generated_payload.find(key::texture)) {
        // A value that is not a 2D texture fails the cast and is passed over, leaving the present
        // texture in use.
        if (auto tex = std::dynamic_pointer_cast<eng::Texture2D>(texture->as_resource())) set_puzzle_texture(tex);
    }
    // Works on whatever texture is now set, so it has to follow the step above.
    apply_language_atlas_single_word_texture();
    qbk_force_payload_signature_reset();
    log("[PuzzleBoard] payload accepted -> sentence=" + educational_sentence + " image_path=" +
        get_current_image_path() + " tokens=" + std::to_string(generated_word_tokens.size()));
}

// Two effects work together: the raised revision changes the text from _qbk_payload_signature_text
// even if every field is the same, and the emptied last signature no longer stands for an earlier
// build.
void PuzzleBoard::qbk_force_payload_signature_reset() {
    ++payload_revision_;
    last_built_signature_.clear();
}

// Brings the fields in line with the stored payload. Unlike set_generated_payload it never clears:
// an empty sentence, token list or picture leaves the field as it was. The payload is read after
// the fields and therefore wins over them.
void PuzzleBoard::sync_payload_fields_before_build() {
    if (const std::string sentence = eng::trim(generated_sentence_text); !sentence.empty()) educational_sentence = sentence;
    if (!generated_word_tokens.empty()) custom_piece_chunks = generated_word_tokens;
    // Without a payload the board's own fields stand, already copied to educational_sentence and
    // custom_piece_chunks above.
    if (qbk_generated_payload.empty()) return;
    const std::string sentence =
        eng::trim(first_text(qbk_generated_payload, kIntakeSentenceKeys));
    if (!sentence.empty()) educational_sentence = generated_sentence_text = sentence;
    const auto token_value = first_present(qbk_generated_payload, kIntakeTokenKeys);
    if (token_value) {
        const eng::PackedStringArray tokens = normalized_tokens(*token_value);
        if (!tokens.empty()) custom_piece_chunks = generated_word_tokens = tokens;
    }
    const std::string picture = extract_real_payload_image_path(qbk_generated_payload);
    // The comparison matters: set_current_image_path raises the payload revision, so setting an
    // unchanged path would alter the payload signature on each sync.
    if (!picture.empty() && picture != get_current_image_path()) set_current_image_path(picture);
}

// Joins what identifies the present puzzle into one text, with bars between the parts. Missing
// payload values leave an empty part, so the number of bars contributed here stays the same.
std::string PuzzleBoard::_qbk_payload_signature_text() const {
    const std::string owner = first_text(qbk_generated_payload, {key::semantic_owner, key::source});
    const std::string version = first_text(qbk_generated_payload, {key::semantic_payload_version});
    const std::string word = first_text(qbk_generated_payload, {key::word, key::alphabet_word, key::dictionary_word});
    return get_current_image_path() + "|" + educational_sentence + "|" + eng::join(custom_piece_chunks, ",") + "|" +
           owner + "|" + version + "|" + word + "|" + std::to_string(payload_revision_);
}

// Searches the mode fields and the picture path as one lower-case text, so a folder name alone can
// decide the world. No match gives empty text.
std::string PuzzleBoard::_qbk_active_visual_world_key_aaa() const {
    std::string joined;
    for (const eng::KeyName name : {key::mode, key::puzzle_mode, key::sub_mode, key::category}) {
        const eng::Variant* value = qbk_generated_payload.find(name);
        // The space keeps two neighbouring values from running together into a word that neither
        // contains.
        joined += (value ? text_of(*value) : std::string()) + " ";
    }
    joined = eng::to_lower(joined + get_current_image_path());
    struct Rule { std::initializer_list<const char*> needles; const char* key; };
    const Rule rules[] = {
        {{"animals"}, "animals"}, {{"bird"}, "birds"}, {{"nature"}, "nature"},
        {{"historic", "landmark", "building"}, "historic"}, {{"simple_general"}, "simple_general"},
    };
    // The first rule that matches wins. With category "nature" and a picture named "bird_03.png"
    // the answer is "birds", since that rule stands before "nature"; reordering the rules changes
    // such cases.
    for (const Rule& rule : rules) {
        for (const char* needle : rule.needles) {
            if (eng::contains(joined, needle)) return rule.key;
        }
    }
    return {};
}

// "simple_general" is a known world but is not in this list, so it gives false, just as an empty
// key does.
bool PuzzleBoard::_qbk_is_head_safe_visual_world_aaa() const {
    const std::string key = _qbk_active_visual_world_key_aaa();
    return key == "animals" || key == "birds" || key == "nature" || key == "historic";
}

}  // namespace game::board
