#include "engine/loader/resource_loader.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <deque>

#include "engine/audio/audio_stream.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/loader/json_resource.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/task_pool.h"
#include "engine/video/video_stream.h"

namespace eng::loader {

namespace {

// A background decode, shared by the worker and the main thread: an
// ordinary load of the same path waits for a decode already running rather
// than doing it twice, and does one still queued itself.
struct Handover {
    enum class Stage { queued, decoding, done, taken };
    std::mutex mutex;
    std::condition_variable finished;
    Stage stage = Stage::queued;
    std::shared_ptr<void> decoded;
};

struct Entry {
    Status status = Status::unknown;
    std::uint64_t attempt = 0;          // a finishing load that is not the latest attempt is dropped
    std::shared_ptr<Resource> held;     // kept until first handed out
    std::weak_ptr<Resource> shared;     // afterwards, while anyone holds it
    std::shared_ptr<Handover> handover;  // while loading in the background
    std::size_t reserved_bytes = 0;     // a background picture's pixels, from its decode until handed out
};

// Pictures loaded ahead and not yet handed out are held up to this much
// memory; a request past it waits until one is handed out (an ordinary load
// of a waiting path decodes it at once).
constexpr std::size_t kHeldAheadPictureBytes = std::size_t(8) << 20;

struct WaitingRequest {
    std::string file;
    std::uint64_t attempt = 0;
    std::size_t bytes = 0;
    std::function<void()> job;
};

struct State {
    std::map<std::string, Entry> entries;  // by resolved file path
    std::vector<Format> formats;
    std::uint64_t next_attempt = 1;
    std::deque<WaitingRequest> waiting;  // oldest first
};

std::vector<Format> default_formats() {
    Format images{picture_extensions(),
                  [](const std::string& file) -> std::shared_ptr<void> {
                      Image image = Image::load_from_file(file);
                      if (image.is_empty()) return nullptr;
                      image.convert(Image::Format::RGBA8);  // the texture's layout, made on the worker
                      return std::make_shared<Image>(std::move(image));
                  },
                  [](std::shared_ptr<void> decoded, const std::string& file) -> std::shared_ptr<Resource> {
                      return share_picture_texture(file, *std::static_pointer_cast<Image>(decoded), "");
                  }};
    Format sounds{audio::sound_extensions(),
                  [](const std::string& file) -> std::shared_ptr<void> {
                      return audio::ready_sound_file(file);
                  },
                  [](std::shared_ptr<void> decoded, const std::string& file) -> std::shared_ptr<Resource> {
                      return audio::stream_from_ready(std::static_pointer_cast<audio::ReadySound>(decoded), file);
                  }};
    Format videos{{".ogv", ".webm"},
                  [](const std::string& file) -> std::shared_ptr<void> {
                      auto info = video::probe_video(file);
                      return info ? std::make_shared<video::VideoInfo>(std::move(*info)) : nullptr;
                  },
                  [](std::shared_ptr<void> decoded, const std::string&) -> std::shared_ptr<Resource> {
                      return VideoStream::from_info(*std::static_pointer_cast<video::VideoInfo>(decoded));
                  }};
    Format json{{".json"},
                [](const std::string& file) -> std::shared_ptr<void> {
                    auto text = files::read_text(file);
                    if (!text) return nullptr;
                    JsonParseResult parsed = json_parse(*text);
                    return parsed.ok ? std::make_shared<Variant>(std::move(parsed.value)) : nullptr;
                },
                [](std::shared_ptr<void> decoded, const std::string&) -> std::shared_ptr<Resource> {
                    return JsonResource::from_value(*std::static_pointer_cast<Variant>(decoded));
                }};
    return {images, sounds, videos, json};
}

// Main thread only: workers hand their results over through the main thread queue.
State& state() {
    static State instance{{}, default_formats(), 1, {}};
    return instance;
}

std::string extension_of(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return to_lower(path.substr(dot));
}

const Format* format_for(const std::string& file) {
    std::string ext = extension_of(file);
    const auto& formats = state().formats;
    // Later registrations win over earlier ones.
    for (auto it = formats.rbegin(); it != formats.rend(); ++it)
        if (std::find(it->extensions.begin(), it->extensions.end(), ext) != it->extensions.end()) return &*it;
    return nullptr;
}

struct Target {
    std::string file;
    const Format* format = nullptr;
};

// The resolved file and its format, or a warning and nothing.
std::optional<Target> target_for(const std::string& path) {
    auto file = files::resolve_resource_path(path);
    if (!file) {
        log::warning("ResourceLoader: path refused -> " + path);
        return std::nullopt;
    }
    const Format* format = format_for(*file);
    if (!format) {
        log::warning("ResourceLoader: no format reads -> " + path);
        return std::nullopt;
    }
    if (!files::is_file(*file)) {
        log::warning("ResourceLoader: file not found -> " + path);
        return std::nullopt;
    }
    return Target{*file, format};
}

std::size_t held_ahead_bytes() {
    std::size_t total = 0;
    for (const auto& [file, entry] : state().entries) total += entry.reserved_bytes;
    return total;
}

// A picture larger than the whole allowance still loads ahead, alone.
bool fits_ahead(std::size_t bytes) {
    const std::size_t held = held_ahead_bytes();
    return held == 0 || held + bytes <= kHeldAheadPictureBytes;
}

// Starts the waiting requests that now fit, oldest first; ones that were
// taken over or superseded meanwhile are dropped.
void start_waiting() {
    auto& waiting = state().waiting;
    while (!waiting.empty()) {
        WaitingRequest& next = waiting.front();
        auto found = state().entries.find(next.file);
        if (found == state().entries.end() || found->second.attempt != next.attempt ||
            found->second.status != Status::loading) {
            waiting.pop_front();
            continue;
        }
        if (!fits_ahead(next.bytes)) return;
        found->second.reserved_bytes = next.bytes;
        task_pool().submit(std::move(next.job));
        waiting.pop_front();
    }
}

std::shared_ptr<Resource> hand_out(Entry& entry) {
    std::shared_ptr<Resource> resource = entry.held ? entry.held : entry.shared.lock();
    entry.held.reset();
    entry.shared = resource;
    if (entry.reserved_bytes > 0) {
        entry.reserved_bytes = 0;
        start_waiting();
    }
    return resource;
}

// A loaded entry whose resource nobody holds any more is forgotten.
Entry* live_entry(const std::string& file) {
    auto& entries = state().entries;
    auto found = entries.find(file);
    if (found == entries.end()) return nullptr;
    Entry& entry = found->second;
    if (entry.status == Status::loaded && !entry.held && entry.shared.expired()) {
        entries.erase(found);
        return nullptr;
    }
    return &entry;
}

std::shared_ptr<Resource> finish(const Format& format, std::shared_ptr<void> decoded, const std::string& file,
                                 const std::string& path) {
    if (!decoded) return nullptr;
    std::shared_ptr<Resource> resource = format.finish(std::move(decoded), file);
    // A shared picture texture keeps the name its first load gave it.
    if (resource && resource->get_path().empty()) resource->set_path(path);
    return resource;
}

bool is_picture(const std::string& file) {
    const std::vector<std::string>& kinds = picture_extensions();
    return std::find(kinds.begin(), kinds.end(), extension_of(file)) != kinds.end();
}

std::size_t picture_bytes(Vector2i size) {
    return std::size_t(std::max<std::int64_t>(0, size.x)) * std::size_t(std::max<std::int64_t>(0, size.y)) * 4;
}

// Makes the resource of a finished background decode (main thread).
void complete(Entry& entry, std::shared_ptr<void> decoded, const std::string& file, const std::string& path) {
    entry.handover.reset();
    const Format* format = format_for(file);
    entry.held = format ? finish(*format, std::move(decoded), file, path) : nullptr;
    entry.status = entry.held ? Status::loaded : Status::failed;
    if (!entry.held) {
        log::warning("ResourceLoader: background load failed -> " + path);
        entry.reserved_bytes = 0;
        start_waiting();
    }
}

// The decoded data of a background load the main thread now needs: waited
// for when a worker is decoding it; nullopt when no worker has started it
// (it will not start it now), so the caller decodes it itself.
std::optional<std::shared_ptr<void>> wait_for_running_decode(Handover& handover) {
    std::unique_lock lock(handover.mutex);
    if (handover.stage == Handover::Stage::queued) {
        handover.stage = Handover::Stage::taken;
        return std::nullopt;
    }
    handover.finished.wait(lock, [&] { return handover.stage == Handover::Stage::done; });
    return handover.decoded;
}

// Starts a waiting request of `file` now, ahead of the others; false when none waits.
bool start_waiting_now(const std::string& file) {
    auto& waiting = state().waiting;
    const auto found = std::find_if(waiting.begin(), waiting.end(), [&](const WaitingRequest& w) { return w.file == file; });
    if (found == waiting.end()) return false;
    Entry& entry = state().entries[file];
    if (entry.attempt != found->attempt || entry.status != Status::loading) return false;
    entry.reserved_bytes = found->bytes;
    task_pool().submit(std::move(found->job));
    waiting.erase(found);
    return true;
}

bool request_with(const std::string& path, bool wanted_next) {
    auto target = target_for(path);
    if (!target) return false;
    if (Entry* entry = live_entry(target->file); entry && entry->status != Status::failed) {
        if (wanted_next) start_waiting_now(target->file);
        return true;
    }
    auto handover = std::make_shared<Handover>();
    Entry& entry = state().entries[target->file];
    entry = Entry{Status::loading, state().next_attempt++, nullptr, {}, handover};
    const std::uint64_t attempt = entry.attempt;
    auto decode = target->format->decode;
    const std::string file = target->file;
    auto job = [decode, file, path, attempt, handover] {
        {
            std::lock_guard lock(handover->mutex);
            if (handover->stage == Handover::Stage::taken) return;  // the main thread decoded it
            handover->stage = Handover::Stage::decoding;
        }
        std::shared_ptr<void> decoded = decode(file);
        {
            std::lock_guard lock(handover->mutex);
            handover->decoded = decoded;
            handover->stage = Handover::Stage::done;
        }
        handover->finished.notify_all();
        main_thread_queue().post([decoded = std::move(decoded), file, path, attempt]() mutable {
            auto found = state().entries.find(file);
            if (found == state().entries.end() || found->second.attempt != attempt ||
                found->second.status != Status::loading) {
                return;
            }
            complete(found->second, std::move(decoded), file, path);
        });
    };
    const std::size_t bytes = is_picture(file) ? picture_bytes(Image::read_size(file)) : 0;
    if (bytes > 0 && !wanted_next && (!state().waiting.empty() || !fits_ahead(bytes))) {
        state().waiting.push_back({file, attempt, bytes, std::move(job)});
        return true;
    }
    entry.reserved_bytes = bytes;
    task_pool().submit(std::move(job));
    return true;
}

}  // namespace

bool request(const std::string& path) { return request_with(path, false); }
bool request_next(const std::string& path) { return request_with(path, true); }

Status status(const std::string& path) {
    auto file = files::resolve_resource_path(path);
    if (!file) return Status::unknown;
    Entry* entry = live_entry(*file);
    return entry ? entry->status : Status::unknown;
}

std::shared_ptr<Resource> take(const std::string& path) {
    auto file = files::resolve_resource_path(path);
    if (!file) return nullptr;
    Entry* entry = live_entry(*file);
    return entry && entry->status == Status::loaded ? hand_out(*entry) : nullptr;
}

void forget(const std::string& path) {
    auto file = files::resolve_resource_path(path);
    if (!file) return;
    Entry* entry = live_entry(*file);
    if (entry == nullptr || entry->status == Status::failed) return;
    if (entry->status == Status::loading) {
        if (entry->handover) {
            std::lock_guard lock(entry->handover->mutex);
            if (entry->handover->stage == Handover::Stage::queued) entry->handover->stage = Handover::Stage::taken;
        }
        state().entries.erase(*file);  // a decode that finishes later finds no entry of its attempt
    } else {
        entry->held.reset();
        entry->reserved_bytes = 0;
        if (entry->shared.expired()) state().entries.erase(*file);
    }
    start_waiting();
}

std::shared_ptr<Resource> load(const std::string& path) {
    auto target = target_for(path);
    if (!target) return nullptr;
    Entry* entry = live_entry(target->file);
    if (entry && entry->status == Status::loading && entry->handover) {
        if (std::optional<std::shared_ptr<void>> decoded = wait_for_running_decode(*entry->handover)) {
            complete(*entry, std::move(*decoded), target->file, path);
            if (entry->status != Status::loaded) return nullptr;
        }
    }
    if (entry && entry->status == Status::loaded) return hand_out(*entry);
    std::shared_ptr<Resource> resource =
        finish(*target->format, target->format->decode(target->file), target->file, path);
    if (!resource) {
        log::warning("ResourceLoader: cannot load -> " + path);
        return nullptr;
    }
    // A background load of the same path still running is superseded.
    Entry& replaced = state().entries[target->file];
    const bool freed_room = replaced.reserved_bytes > 0;
    replaced = Entry{Status::loaded, state().next_attempt++, nullptr, resource, nullptr};
    if (freed_room) start_waiting();
    return resource;
}

void register_format(Format format) { state().formats.push_back(std::move(format)); }

void clear() {
    state().entries.clear();
    state().waiting.clear();
}

}  // namespace eng::loader
