// The optional remote scene-image client: what it sends for a puzzle, how it
// reads the reply, and where the received picture is cached. It stays off
// unless switched on; it speaks only https (plain http to loopback alone),
// only to the endpoint's host, with a body cap, and takes its access token
// from the environment, sending it over https only and never logging it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/render/image.h"

namespace game::pictures {

// Environment variable that holds the endpoint's access token.
inline constexpr const char* kRemoteImageTokenVariable = "QBK_AI_IMAGE_TOKEN";
inline constexpr int kMinRemoteTimeoutSeconds = 10;

std::string safe_file_token(std::string_view value);
// "puzzle_%06d_%s_aaa_v2.png" of the payload's id and scene key.
std::string remote_cache_file_name(const eng::Dictionary& payload);
eng::Vector2i remote_target_size(eng::Vector2i wanted);
eng::Dictionary remote_request_body(const eng::Dictionary& payload, eng::Vector2i target);

// Lower-case host of an http(s) address, without user, port or path; empty when unreadable.
std::string url_host(std::string_view url);
bool is_https(std::string_view url);
// The token, trimmed, when the environment holds one.
std::string remote_token_from_environment();

// What a generation reply asks for next.
struct RemoteReply {
    enum class Kind { picture_bytes, download, no_image } kind = Kind::no_image;
    std::string bytes;   // picture_bytes
    std::string url;     // download
    std::string status;  // no_image
};
RemoteReply read_generation_reply(std::string_view body);

// PNG, else JPEG, else WebP, within the engine's decoding limits.
eng::Image decode_picture_bytes(std::string_view bytes);
// Scaled to exactly the target (each side at least 256) with Lanczos unless it already is.
eng::Image scaled_to_target(eng::Image picture, eng::Vector2i target);

}  // namespace game::pictures
