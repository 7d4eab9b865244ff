// The library's remote scene-image client: one request at a time, to the
// configured endpoint only, its picture kept in the per-user cache folder.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/net/url_policy.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/store_file.h"
#include "game/generator/generator_contract.h"
#include "game/pictures/picture_library.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/remote_image_client.h"

namespace game::pictures {
namespace {

namespace gk = generator::contract::keys;

constexpr std::string_view kUserPrefix = "user://";

constexpr const char* kCacheOwner = "[PictureLibrary]";

// Both parts are needed: the transfer itself must succeed and the status must lie in 200 to 299. A
// completed exchange with status 404 is therefore a failure.
bool answered(const eng::net::HttpResponse& reply) {
    return reply.result == eng::net::HttpResult::success && reply.response_code >= 200 && reply.response_code <= 299;
}

}  // namespace

std::string PictureLibrary::cache_path_for_ai_image(const eng::Dictionary& puzzle_data) const {
    const std::string folder = clean_root(ai_generated_cache_dir);
    if (folder.empty() || !eng::begins_with(folder, kUserPrefix)) return {};
    return folder + "/" + remote_cache_file_name(puzzle_data);
}

// Runs as a coroutine: it checks, posts the request, waits, and then saves the picture or
// downloads it first. The parameters are taken by value so they live in the coroutine's frame and
// stay valid across the waits. The result is a cache file, which try_load_ai_cached_texture picks
// up later.
eng::Task PictureLibrary::request_ai_scene_image(eng::Dictionary puzzle_data, eng::Vector2i target_size) {
    sync_settings();
    const std::string endpoint = eng::trim(ai_image_endpoint);
    // A request made while another is pending is dropped, not queued; the caller has to ask again.
    if (!enable_ai_image_pipeline || endpoint.empty() || _ai_request_pending) co_return;
    if (const eng::net::RequestError refused = eng::net::check_url(endpoint); refused != eng::net::RequestError::ok) {
        log(eng::format("AI IMAGE REQUEST FAILED -> err=%d", int(refused)));
        co_return;
    }
    const std::string cache_path = cache_path_for_ai_image(puzzle_data);
    // The picture's place in the per-user folder, a link there not followed:
    // a link is no cached picture, and the save moves it aside.
    const std::string cache_file = eng::files::resolve_store_path(cache_path);
    if (cache_file.empty() || (eng::files::exists(cache_file) && !eng::files::is_link(cache_file))) co_return;

    eng::net::HttpRequestParams params;
    params.url = endpoint;
    params.method = eng::net::HttpMethod::post;
    params.headers = {"Content-Type: application/json"};
    // The token goes out only over https. With a plain http endpoint the request is still sent,
    // but without the header.
    if (const std::string token = remote_token_from_environment(); !token.empty() && is_https(endpoint))
        params.headers.push_back("Authorization: Bearer " + token);
    params.body = eng::json_stringify(remote_request_body(puzzle_data, target_size));
    // The setting can lengthen the wait but not push it below the minimum.
    params.timeout_sec = std::max(kMinRemoteTimeoutSeconds, ai_request_timeout_seconds);
    // A negative setting becomes 0, so the limit handed on is never below zero.
    params.body_size_limit = std::max(0, ai_image_max_body_bytes);

    // Raised before the fetch starts and held across both waits, which is what keeps requests to
    // one at a time. Each way out from here on must lower it, or every later request would be
    // dropped.
    _ai_request_pending = true;
    eng::net::Fetch request = eng::net::fetch(this, params);
    if (!request.started()) {
        _ai_request_pending = false;
        log(eng::format("AI IMAGE REQUEST FAILED -> err=%d", int(request.start_error())));
        co_return;
    }
    log(eng::format("AI IMAGE REQUEST SENT -> puzzle_id=%d cache=%s", puzzle_data.get(gk::puzzle_id, 0).to_int(),
                    cache_path));
    const eng::net::HttpResponse reply = co_await request;
    if (!answered(reply)) {
        _ai_request_pending = false;
        log(eng::format("AI IMAGE RESPONSE FAILED -> result=%d code=%d", int(reply.result), reply.response_code));
        co_return;
    }
    // The reply is one of three things: the picture's bytes, word that there is no image yet, or
    // an address to download from. None of these branches returns early, so they all reach the
    // line that lowers the pending flag.
    const RemoteReply read = read_generation_reply(reply.body);
    if (read.kind == RemoteReply::Kind::picture_bytes) {
        save_ai_picture(read.bytes, cache_path, target_size);
    } else if (read.kind == RemoteReply::Kind::no_image) {
        // There is no polling here; with nothing cached and the flag lowered, a later call can ask
        // again.
        log("AI IMAGE RESPONSE HAS NO IMAGE YET -> status=" + read.status);
    } else if (url_host(read.url) != url_host(endpoint) || eng::net::check_url(read.url) != eng::net::RequestError::ok) {
        log("AI IMAGE DOWNLOAD REFUSED -> host outside the endpoint");
    } else {
        // Takes over the timeout and size limit of the first request but not its headers, so the
        // token is not sent with the download.
        eng::net::HttpRequestParams download;
        download.url = read.url;
        download.timeout_sec = params.timeout_sec;
        download.body_size_limit = params.body_size_limit;
        eng::net::Fetch fetch = eng::net::fetch(this, download);
        if (!fetch.started()) {
            log(eng::format("AI IMAGE DOWNLOAD FAILED TO START -> err=%d", int(fetch.start_error())));
        } else {
            const eng::net::HttpResponse picture = co_await fetch;
            if (answered(picture)) save_ai_picture(picture.body, cache_path, target_size);
            else log(eng::format("AI IMAGE RESPONSE FAILED -> result=%d code=%d", int(picture.result), picture.response_code));
        }
    }
    _ai_request_pending = false;
}

void PictureLibrary::save_ai_picture(const std::string& bytes, const std::string& cache_path, eng::Vector2i target) {
    if (bytes.empty() || cache_path.empty()) return;
    const std::string file = eng::files::resolve_store_path(cache_path);
    // Decoded before the store is opened, so bytes that are no picture leave the present cache
    // file untouched.
    const eng::Image picture = decode_picture_bytes(bytes);
    if (picture.is_empty()) {
        log("AI IMAGE BYTES DECODE FAILED -> err=invalid_data");
        return;
    }
    const eng::Image scaled = scaled_to_target(picture, target);
    // Kept like every per-user file: a link or a damaged picture in its place
    // is moved aside, and the new one lands whole with the player's own mode.
    const std::vector<std::uint8_t> png = scaled.save_png_to_buffer();
    eng::files::StoreFile store(file, kCacheOwner);
    store.open();
    if (store.write(std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
        log("AI IMAGE CACHE SAVED -> path=" + cache_path);
    else log("AI IMAGE CACHE SAVE FAILED -> err=write_failed path=" + cache_path);
}

eng::Ref<eng::ImageTexture> PictureLibrary::try_load_ai_cached_texture(const eng::Dictionary& puzzle_data,
                                                                       eng::Vector2i target_size) {
    sync_settings();
    const std::string cache_path = cache_path_for_ai_image(puzzle_data);
    const std::string file = eng::files::resolve_store_path(cache_path);
    if (cache_path.empty() || file.empty()) return nullptr;
    // Read as every per-user file is: never through a link, a damaged one moved aside.
    eng::files::StoreFile store(file, kCacheOwner);
    const std::optional<std::string> bytes = store.read();
    if (!bytes) return nullptr;
    const eng::Image picture = decode_picture_bytes(*bytes);
    if (picture.is_empty()) {
        log("AI CACHE LOAD FAILED -> err=invalid_data path=" + cache_path);
        // Moved away so that the bad file no longer counts as a cached picture;
        // request_ai_scene_image would otherwise find it and return without asking for a new one.
        store.set_aside("it is no picture");
        return nullptr;
    }
    log("AI CACHED IMAGE USED -> path=" + cache_path);
    // Scaled again on loading because the file has the size asked for when it was saved, and this
    // caller may want another.
    return eng::ImageTexture::create_from_image(scaled_to_target(picture, target_size));
}

}  // namespace game::pictures
