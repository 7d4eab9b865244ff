// Loading packaged and per-user resources by path ("res://...", "user://...",
// or a path inside the content folder): pictures as textures, sounds as
// audio streams, videos as video streams and JSON files as JSON resources.
//
// Background loading: request(path) decodes on a worker; the result is made
// into a resource on the main loop (when the frame loop drains the main
// thread queue) and then status(path) reads loaded. take(path) hands it out,
// and an ordinary load(path) of the same path receives the same resource
// while anyone holds it. Results are shared and must not be changed.
// Pictures loaded ahead and not yet handed out are held up to 8 MiB; further
// picture requests wait (status loading) until one is handed out, and an
// ordinary load of a waiting path decodes it at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/resource.h"

namespace eng::loader {

enum class Status { unknown = 0, loading = 1, failed = 2, loaded = 3 };

// True when a load of that path is under way or done, or was started now.
// False for a path outside the content and user folders, a missing file or a
// kind of file no format reads (a warning says which).
bool request(const std::string& path);
// A picture the next screen shows: as request, but decoded at once, before
// the requests waiting their turn and past the allowance (it is handed out
// soon). A request of it already waiting starts now.
bool request_next(const std::string& path);
Status status(const std::string& path);
// The finished resource, or nullptr in any other state.
std::shared_ptr<Resource> take(const std::string& path);
// Drops what a request of `path` holds and has not handed out, and a load of
// it still waiting or running (its result is then dropped): a screen that
// goes away before it used what it asked for leaves nothing held. What was
// handed out stays shared while anyone holds it.
void forget(const std::string& path);
// Ordinary load on the calling (main) thread: a finished or shared result of
// the same path when there is one, the result of a background decode of it
// that a worker is running (waited for), else decoded now. nullptr on failure.
std::shared_ptr<Resource> load(const std::string& path);

// A kind of file: `decode` runs on a worker and returns its intermediate
// data (nullptr on failure); `finish` makes the resource on the main thread.
struct Format {
    std::vector<std::string> extensions;  // lower case, with the dot
    std::function<std::shared_ptr<void>(const std::string& file_path)> decode;
    std::function<std::shared_ptr<Resource>(std::shared_ptr<void> decoded, const std::string& file_path)> finish;
};
void register_format(Format format);

// Forgets every entry (tests). Loads still running finish into nothing.
void clear();

}  // namespace eng::loader
