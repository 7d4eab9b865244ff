/*
 * Prepares requests for a remote picture generator and interprets its replies; it sends nothing
 * itself. remote_request_body turns a puzzle payload into the fields to send, including the cache
 * file name. read_generation_reply sorts an answer into picture bytes, an address to download, or
 * no image, and decode_picture_bytes and scaled_to_target turn bytes into a picture of the
 * requested size. The functions keep no state between calls.
 */
#include "game/pictures/remote_image_client.h"

#include <cstdlib>
#include <span>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/crypto.h"
#include "game/generator/generator_contract.h"
#include "game/pictures/picture_fitting.h"
#include "game/pictures/pictures_contract.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;
namespace gk = generator::contract::keys;

// Path separators and dots are included, so a scene key stays a single path part and cannot bring
// its own extension.
constexpr std::string_view kUnsafeFileChars = " /\\:.";
constexpr std::string_view kDefaultToken = "scene";
constexpr std::string_view kHttpsScheme = "https://";

// A missing or nil value gives the fallback, but an empty string is returned as it is.
std::string text_or(const eng::Dictionary& record, std::string_view key, std::string_view fallback) {
    const eng::Variant* value = record.find(key);
    return value != nullptr && !value->is_nil() ? value->to_string() : std::string(fallback);
}

std::int64_t int_or(const eng::Dictionary& record, std::string_view key, std::int64_t fallback) {
    const eng::Variant* value = record.find(key);
    return value != nullptr && !value->is_nil() ? value->to_int() : fallback;
}

eng::Dictionary scene_of(const eng::Dictionary& payload) {
    const eng::Variant scene = payload.get(gk::real_scene, eng::Dictionary());
    return scene.is_dictionary() ? scene.as_dictionary() : eng::Dictionary();
}

// Key order is priority, and presence alone decides: a key with an empty value still ends the
// search.
const eng::Variant* first_present(const eng::Dictionary& record, std::initializer_list<eng::KeyName> keys) {
    for (eng::KeyName key : keys)
        if (const eng::Variant* value = record.find(key)) return value;
    return nullptr;
}

// Only a view of the caller's bytes, which must outlive it.
std::span<const std::uint8_t> byte_span(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

// "Red Barn/2" becomes "red_barn_2". Text that is empty after trimming becomes "scene", so a file
// name never has a gap here.
std::string safe_file_token(std::string_view value) {
    std::string token = eng::to_lower(eng::trim(value));
    for (char& c : token)
        if (kUnsafeFileChars.find(c) != std::string_view::npos) c = '_';
    return token.empty() ? std::string(kDefaultToken) : token;
}

// Puzzle 42 with the scene key "Farm Yard" gives "puzzle_000042_farm_yard_aaa_v2.png". Payloads
// that share both values share the file name, whatever else differs.
std::string remote_cache_file_name(const eng::Dictionary& payload) {
    return eng::format("puzzle_%s_%s_aaa_v2.png", eng::lpad(std::to_string(int_or(payload, gk::puzzle_id, 0)), 6, "0"),
                       safe_file_token(text_or(scene_of(payload), gk::scene_key, "")));
}

eng::Vector2i remote_target_size(eng::Vector2i wanted) { return fitted_size(wanted); }

eng::Dictionary remote_request_body(const eng::Dictionary& payload, eng::Vector2i target) {
    // Uses the same size rule as scaled_to_target, so the size asked for and the size enforced on
    // the answer agree.
    const eng::Vector2i size = remote_target_size(target);
    const eng::Dictionary scene = scene_of(payload);
    return eng::Dictionary{{gk::puzzle_id, int_or(payload, gk::puzzle_id, 0)},
                           {gk::category, text_or(payload, gk::category, "general")},
                           {gk::scene_key, text_or(scene, gk::scene_key, "scene")},
                           {gk::sentence, text_or(payload, gk::sentence_text, "")},
                           {gk::lesson_goal, text_or(payload, gk::lesson_goal, "")},
                           {gk::age_group, text_or(payload, gk::age_group, "")},
                           {gk::english_level, int_or(payload, gk::english_level, 1)},
                           {gk::real_scene, scene},
                           {gk::prompt, text_or(payload, gk::image_prompt, "")},
                           {k::width, size.x},
                           {k::height, size.y},
                           {k::cache_filename, remote_cache_file_name(payload)}};
}

std::string url_host(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    // The authority is cut off before the search for "@", or an "@" in the path or query would be
    // taken for the end of the user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 host keeps its brackets, since cutting at the first colon would split it. If the
    // closing bracket is missing, npos + 1 wraps to 0 and the host comes back empty.
    if (!rest.empty() && rest.front() == '[') return eng::to_lower(rest.substr(0, rest.find(']') + 1));
    return eng::to_lower(rest.substr(0, rest.find(':')));
}

bool is_https(std::string_view url) { return eng::begins_with(eng::to_lower(eng::trim(url)), kHttpsScheme); }

// getenv returns null for an unset variable, which must not reach a string; an unset and a blank
// variable both give an empty token.
std::string remote_token_from_environment() {
    const char* value = std::getenv(kRemoteImageTokenVariable);
    return value != nullptr ? eng::trim(value) : std::string();
}

RemoteReply read_generation_reply(std::string_view body) {
    const eng::JsonParseResult parsed = eng::json_parse(body);
    // A body that is not a JSON object is taken to be the picture itself. Nothing is verified
    // here; decode_picture_bytes finds out whether it is one.
    if (!parsed.ok || !parsed.value.is_dictionary()) return {RemoteReply::Kind::picture_bytes, std::string(body), {}, {}};
    const eng::Dictionary& reply = parsed.value.as_dictionary();
    if (const eng::Variant* inline_picture = first_present(reply, {k::image_base64, k::png_base64, k::base64_png});
        inline_picture != nullptr && !inline_picture->to_string().empty())
        return {RemoteReply::Kind::picture_bytes, eng::crypto::base64_decode(inline_picture->to_string()).value_or(""), {},
                {}};
    if (const eng::Variant* address = first_present(reply, {k::image_url, k::url});
        address != nullptr && !eng::trim(address->to_string()).empty())
        return {RemoteReply::Kind::download, {}, eng::trim(address->to_string()), {}};
    return {RemoteReply::Kind::no_image, {}, {}, text_or(reply, k::status, "unknown")};
}

// Tries PNG, JPEG and WebP in turn, each only if the one before gave an empty image. If all fail
// the result is empty, so callers must check is_empty.
eng::Image decode_picture_bytes(std::string_view bytes) {
    if (bytes.empty()) return {};
    eng::Image picture = eng::Image::load_png_from_bytes(byte_span(bytes));
    if (picture.is_empty()) picture = eng::Image::load_jpg_from_bytes(byte_span(bytes));
    if (picture.is_empty()) picture = eng::Image::load_webp_from_bytes(byte_span(bytes));
    return picture;
}

eng::Image scaled_to_target(eng::Image picture, eng::Vector2i target) {
    const eng::Vector2i size = remote_target_size(target);
    // An empty picture passes through unchanged, so a failed decode stays recognisable, and a
    // picture that already fits is not resampled.
    if (!picture.is_empty() && picture.get_size() != size)
        picture.resize(int(size.x), int(size.y), eng::Interpolation::Lanczos);
    return picture;
}

}  // namespace game::pictures
