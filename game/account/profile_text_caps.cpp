/*
 * Limits a profile text according to its key, by bytes for the ids and by letters for the rest.
 */
#include "game/account/profile_text_caps.h"

#include <utility>

#include "engine/core/utf8.h"

namespace game::account {

namespace {

struct TextCap {
    std::string_view key;
    std::size_t letters;
};
constexpr TextCap kTextCaps[] = {
    {"first_name", kMaxNameLetters},        {"last_name", kMaxNameLetters},
    {"email", kMaxEmailLetters},            {"phone", kMaxPhoneLetters},
    {"birth_date", kMaxBirthDateLetters},   {"gender", kMaxShortTextLetters},
    {"registered_at", kMaxShortTextLetters},
};
constexpr std::string_view kIdKeys[] = {"user_uuid", "device_id", "global_user_id", "account_key"};

}  // namespace

std::string capped_profile_text(std::string_view key, std::string text) {
    for (const std::string_view id : kIdKeys) {
        // Exactly 128 bytes still pass; 129 give an empty text.
        if (id == key) return text.size() > kMaxIdBytes ? std::string() : text;
    }
    for (const TextCap& cap : kTextCaps) {
        if (cap.key != key) continue;
        // Only the letters up to the cap are counted, however long the text.
        const std::size_t end = eng::utf8::offset_of(text, cap.letters);
        // The cap counts letters but resize takes bytes, hence the offset: a name of 41 two-byte
        // letters is 82 bytes long and is cut at byte 80, between two letters.
        if (end < text.size()) text.resize(end);
        break;
    }
    return text;
}

}  // namespace game::account
