#include "engine/os/files.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/string_utils.h"
#include "engine/os/app_info.h"
#include "engine/os/crypto.h"

namespace eng::files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view res_prefix = "res://";
constexpr std::string_view user_prefix = "user://";
// A temporary of "<target>" is "<target>.tmp-<writer's process id>-<unique hex>".
constexpr std::string_view temporary_marker = ".tmp-";
constexpr std::size_t temporary_random_bytes = 8;
// Bounds the retries in create_temporary, so a folder that keeps reporting taken names ends in
// failure, not an endless loop.
constexpr int temporary_name_attempts = 8;
// Per-user files hold the player's data: readable by the user only, from the
// moment they are created.
#ifndef _WIN32
constexpr mode_t private_file_mode = 0600;
#endif

// Goes through char8_t because a path built from plain char uses the platform's narrow encoding,
// which on Windows need not be UTF-8.
fs::path fs_path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The generic form has forward slashes on Windows too, which the prefix tests and joined_onto rely
// on.
std::string utf8_text(const fs::path& path) {
    std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// An unset variable and an empty one look the same to callers: both mean "use the default".
std::string environment_text(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Absolute, lexically clean, without a trailing separator (except "/").
std::string clean_absolute(std::string_view path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs_path(path), error);
    if (error) return std::string();
    std::string text = utf8_text(absolute.lexically_normal());
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool holds_packaged_content(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "assets", error) && fs::is_directory(folder / "data", error);
}

// Without a Qt application object the folder comes from the /proc link. Where that does not exist
// either, the result is empty and discovered_content_root goes on to the built-in path.
fs::path executable_folder() {
    if (QCoreApplication::instance() != nullptr) {
        return fs::path(QCoreApplication::applicationDirPath().toStdU16String());
    }
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

std::string discovered_content_root() {
    fs::path folder = executable_folder();
    if (!folder.empty()) {
        // Looks beside the executable first, then one folder up: for /opt/game/bin/game that is
        // /opt/game/bin, then /opt/game.
        for (const fs::path& candidate : {folder, folder.parent_path()}) {
            if (holds_packaged_content(candidate)) return clean_absolute(utf8_text(candidate));
        }
    }
    return clean_absolute(ENG_SOURCE_CONTENT_ROOT);
}

bool is_drive_letter_start(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// ".." and look-alikes such as "..." or ". ." that some file systems trim to "..".
bool is_dot_segment_trick(std::string_view segment) {
    // A lone "." is harmless and the caller skips it. Any other segment made only of dots and
    // spaces is a trick, while "..a" holds a letter and is an ordinary name.
    if (segment == ".") return false;
    return segment.find_first_not_of(". ") == std::string_view::npos;
}

// The path with the links in its deepest existing part followed and the rest
// appended as written; nothing when that part cannot be resolved (a dangling
// link, a loop of links).
std::optional<fs::path> real_location(const fs::path& path) {
    std::error_code error;
    fs::path existing = fs::absolute(path, error).lexically_normal();
    if (error) return std::nullopt;
    fs::path rest;
    // symlink_status does not follow the last link, so a dangling link counts as existing and
    // stops the walk; canonical then fails on it instead of the link passing for a name still to
    // be created. With only /data present, /data/a/b moves "b" and then "a/b" into rest.
    while (!fs::exists(fs::symlink_status(existing, error)) && existing.has_relative_path()) {
        rest = rest.empty() ? existing.filename() : existing.filename() / rest;
        existing = existing.parent_path();
    }
    fs::path real = fs::canonical(existing, error);
    if (error) return std::nullopt;
    return rest.empty() ? real : real / rest;
}

// True when path, links followed, is root or lies below it, links followed.
bool really_inside(std::string_view root, std::string_view path) {
    const std::optional<fs::path> real_root = real_location(fs_path(root));
    const std::optional<fs::path> real_path = real_location(fs_path(path));
    if (!real_root || !real_path) return false;
    // Compares whole path components, not characters: /srv/app2 is not inside /srv/app although
    // the text begins the same. A path shorter than the root ends the comparison early and is
    // refused.
    return std::mismatch(real_root->begin(), real_root->end(), real_path->begin(), real_path->end()).first ==
           real_root->end();
}

// The writer's process id when name is a temporary of target_name.
std::optional<std::int64_t> temporary_writer(std::string_view name, std::string_view target_name) {
    // For the target "save.json" the name "save.json.tmp-412-09af" gives 412. A name that departs
    // from this pattern anywhere belongs to someone else and must not be cleaned up.
    if (!begins_with(name, target_name) || !begins_with(name.substr(target_name.size()), temporary_marker)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(target_name.size() + temporary_marker.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view process = rest.substr(0, dash);
    const std::string_view unique = rest.substr(dash + 1);
    if (unique.empty() || unique.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
    std::int64_t id = 0;
    const char* process_end = process.data() + process.size();
    const std::from_chars_result parsed = std::from_chars(process.data(), process_end, id);
    // The whole field must be a number, so "12x" and values that overflow are refused. Zero and
    // negative ids are too, because kill gives them the meaning of process groups.
    if (parsed.ec != std::errc() || parsed.ptr != process_end || id <= 0) return std::nullopt;
    return id;
}

std::optional<std::string> resolve_under_absolute_root(std::string_view root, std::string_view path) {
    if (root.empty()) return std::nullopt;
    std::string root_with_slash(root);
    // The closing slash keeps root /a/b from matching /a/bc, and the root itself from counting as
    // a path inside it.
    if (root_with_slash.back() != '/') root_with_slash += '/';
    if (!begins_with(path, root_with_slash)) return std::nullopt;
    return resolve_inside(root, path.substr(root_with_slash.size()));
}

// The temporaries this process is writing right now (full paths): a store
// that opens its file on one thread while a worker writes it leaves them be.
class TemporariesInFlight {
public:
    static TemporariesInFlight& shared() {
        static TemporariesInFlight in_flight;
        return in_flight;
    }
    bool claim(const std::string& path) {
        const std::lock_guard lock(mutex_);
        // False when the name is already claimed, so two threads cannot both own one temporary.
        return paths_.insert(path).second;
    }
    void release(const std::string& path) {
        const std::lock_guard lock(mutex_);
        paths_.erase(path);
    }
    bool holds(const std::string& path) const {
        const std::lock_guard lock(mutex_);
        return paths_.contains(path);
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> paths_;
};

#ifdef _WIN32

// QSaveFile names and clears its own temporaries; none of ours exist here.
bool writer_is_gone(std::int64_t) { return false; }

bool write_whole_file_atomic(const std::string& path, const char* data, std::size_t size) {
    QSaveFile file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write is cancelled, which leaves the existing target untouched; commit is what puts
    // the new content in place.
    if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

#else

// A temporary's writer is gone when no process has its id any more. One with
// this process's own id is an earlier run's: a store clears its file's
// temporaries when it opens that file, before it writes it.
bool writer_is_gone(std::int64_t process) {
    if (process == std::int64_t(::getpid())) return true;
    // Narrowing a larger number to pid_t could name an unrelated process, so such a file is left
    // alone.
    if (process > std::int64_t(std::numeric_limits<pid_t>::max())) return false;
    // Signal 0 delivers nothing and just tests for the process. Other errors, such as a lack of
    // permission, mean that it still exists, so only ESRCH counts as gone.
    return ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

// The process id tells a later start whether the writer still runs; the
// random part keeps the name apart from temporaries of earlier runs that
// had the same id.
std::optional<std::string> temporary_name_for(const std::string& path) {
    const std::optional<std::string> random = crypto::random_bytes(temporary_random_bytes);
    if (!random) return std::nullopt;
    return path + std::string(temporary_marker) + std::to_string(::getpid()) + "-" + crypto::hex_encode(*random);
}

// A new temporary of path opened for writing, retrying when a name is taken.
int create_temporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        std::optional<std::string> name = temporary_name_for(path);
        if (!name) return -1;
        // Claimed before it exists, so no clean-up can take it for an earlier run's.
        if (!TemporariesInFlight::shared().claim(*name)) continue;
        int descriptor = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, private_file_mode);
        if (descriptor >= 0) {
            temporary = std::move(*name);
            return descriptor;
        }
        // Saved at once, because the calls made by release may change errno.
        const int reason = errno;
        TemporariesInFlight::shared().release(*name);
        // Only a taken name is worth another try; a missing folder or a full disk would fail the
        // same way again.
        if (reason != EEXIST) return -1;
    }
    return -1;
}

bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        // write may accept only part of the data, so the pointer and the size move on by what was
        // taken.
        ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut; failure here loses nothing.
void sync_folder(const fs::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool write_whole_file_atomic(const std::string& path, const char* data, std::size_t size) {
    std::string temporary;
    int descriptor = create_temporary(path, temporary);
    if (descriptor < 0) return false;
    // The data must be on disk before the rename. Otherwise a power cut could leave the target's
    // name on a file whose content never arrived.
    bool written = write_all(descriptor, data, size) && ::fsync(descriptor) == 0;
    // Kept out of the condition above so the descriptor is closed after a failed write too. An
    // error on closing also stops the rename.
    bool closed = ::close(descriptor) == 0;
    const bool renamed = written && closed && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!renamed) ::unlink(temporary.c_str());
    // Released only once the temporary name has been renamed away or unlinked. Earlier, a clean-up
    // on another thread could delete the file, since writer_is_gone answers true for this
    // process's own id.
    TemporariesInFlight::shared().release(temporary);
    if (!renamed) return false;
    sync_folder(fs_path(path).parent_path());
    return true;
}

#endif

bool write_atomic(std::string_view path, const char* data, std::size_t size) {
    // A folder as target is refused before anything is created. An empty parent further down means
    // a bare file name in the current folder, which needs no folder made.
    if (path.empty() || is_dir(path)) return false;
    fs::path parent = fs_path(path).parent_path();
    if (!parent.empty() && !make_dirs(utf8_text(parent))) return false;
    return write_whole_file_atomic(std::string(path), data, size);
}

template <class Buffer>
std::optional<Buffer> read_whole_file(std::string_view path) {
    // Follows links and accepts regular files only, so folders and devices are never opened. An
    // empty file gives an empty buffer, not a failure.
    if (!is_file(path)) return std::nullopt;
    std::ifstream stream(fs_path(path), std::ios::binary);
    if (!stream) return std::nullopt;
    Buffer buffer((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return buffer;
}

}  // namespace

std::string content_root() {
    // Read on each call, so a change to the variable takes effect at once, while the discovered
    // folder is worked out once and then kept.
    std::string from_environment = environment_text(env_name("CONTENT_ROOT").c_str());
    if (!from_environment.empty()) return clean_absolute(from_environment);
    static const std::string discovered = discovered_content_root();
    return discovered;
}

std::string content_path(std::string_view relative) {
    return resolve_inside(content_root(), relative).value_or(std::string());
}

std::optional<std::string> content_root_fault() {
    const std::string root = content_root();
    if (!root.empty() && holds_packaged_content(fs_path(root))) return std::nullopt;
    return "The game's packaged content was not found in " + (root.empty() ? std::string("(no folder)") : root) +
           ": that folder needs assets/ and data/. Set " + env_name("CONTENT_ROOT") +
           " to the folder that holds them.";
}

std::string user_dir() {
    std::string folder = environment_text(env_name("USER_DIR").c_str());
    if (folder.empty()) {
        QString data_location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data_location.isEmpty()) return std::string();
        // The folder from the environment is used as it stands; user_folder is added only to the
        // platform's data location.
        folder = data_location.toStdString() + "/" + app_info().user_folder;
    }
    folder = clean_absolute(folder);
    // A person's progress: only they may read the folder it lies in.
    if (folder.empty() || !make_private_dirs(folder)) return std::string();
    return folder;
}

std::string user_path(std::string_view relative) {
    return resolve_inside(user_dir(), relative).value_or(std::string());
}

namespace {
// The relative path joined onto root as written, or nothing when its text
// could leave the root.
std::optional<std::string> joined_onto(std::string_view root, std::string_view relative) {
    // With an empty root the result would start at "/", turning "etc" into "/etc". This also stops
    // callers whose user_dir failed.
    if (root.empty() || relative.empty()) return std::nullopt;
    // System calls end a name at the first NUL, so the path that was checked and the path that is
    // opened would differ.
    if (root.find('\0') != std::string_view::npos || relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // Windows treats a backslash as a separator, which would hide segments from the split below.
    // It is refused on every platform, so a name is valid everywhere or nowhere.
    if (relative.find('\\') != std::string_view::npos) return std::nullopt;
    if (relative.front() == '/' || is_drive_letter_start(relative)) return std::nullopt;

    std::string joined;
    std::size_t start = 0;
    // Rebuilds the path from its useful segments: "a//./b/" becomes "/a/b". The <= lets a trailing
    // slash yield one last empty segment, which is skipped; after the final segment start is size
    // + 1 and the loop ends.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (is_dot_segment_trick(segment)) return std::nullopt;
        joined += '/';
        joined += segment;
    }
    // Input such as "." or "./" names the root itself, which is not a path inside it.
    if (joined.empty()) return std::nullopt;

    std::string result(root);
    while (!result.empty() && result.back() == '/') result.pop_back();
    result += joined;
    return result;
}
}  // namespace

// Returns the joined text, not the location with links followed. The file need not exist yet,
// because really_inside resolves the part that does.
std::optional<std::string> resolve_inside(std::string_view root, std::string_view relative) {
    std::optional<std::string> result = joined_onto(root, relative);
    // A link inside the root may still lead out of it.
    if (!result || !really_inside(root, *result)) return std::nullopt;
    return result;
}

std::string user_store_path(std::string_view relative) {
    const std::string root = user_dir();
    const std::optional<std::string> result = joined_onto(root, relative);
    if (!result) return std::string();
    // The folder the file goes in must really be inside; the file's own name
    // is not followed, so a link there stays the store's to move aside.
    const std::string folder = utf8_text(fs_path(*result).parent_path());
    return really_inside(root, folder) ? *result : std::string();
}

std::string resolve_store_path(std::string_view text) {
    if (begins_with(text, user_prefix)) return user_store_path(text.substr(user_prefix.size()));
    std::string root = user_dir();
    if (root.empty()) return std::string();
    root += '/';
    return begins_with(text, root) ? user_store_path(text.substr(root.size())) : std::string();
}

std::optional<std::string> resolve_resource_path(std::string_view text) {
    if (begins_with(text, res_prefix)) return resolve_inside(content_root(), text.substr(res_prefix.size()));
    if (begins_with(text, user_prefix)) return resolve_inside(user_dir(), text.substr(user_prefix.size()));
    // Both known schemes are handled above, so any other one is refused here instead of being read
    // as a folder name under the content root.
    if (text.find("://") != std::string_view::npos) return std::nullopt;
    if (fs_path(text).is_absolute()) {
        // The content root is tried first, then the per-user folder; an absolute path under
        // neither gives nothing.
        if (auto inside = resolve_under_absolute_root(content_root(), text)) return inside;
        return resolve_under_absolute_root(user_dir(), text);
    }
    return resolve_inside(content_root(), text);
}

bool exists(std::string_view path) {
    std::error_code error;
    return !path.empty() && fs::exists(fs_path(path), error);
}

bool is_file(std::string_view path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(fs_path(path), error);
}

bool is_link(std::string_view path) {
    std::error_code error;
    // Looks at the link itself, so a dangling link is reported here although exists() says false
    // for it.
    return !path.empty() && fs::is_symlink(fs::symlink_status(fs_path(path), error));
}

bool is_dir(std::string_view path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(fs_path(path), error);
}

std::optional<FileStamp> file_stamp(std::string_view path) {
    if (!is_file(path)) return std::nullopt;
#ifdef _WIN32
    std::error_code error;
    const auto size = fs::file_size(fs_path(path), error);
    if (error) return std::nullopt;
    const auto modified = fs::last_write_time(fs_path(path), error);
    if (error) return std::nullopt;
    return FileStamp{0, std::uint64_t(size),
                     std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count()};
#else
    struct stat info {};
    if (::stat(std::string(path).c_str(), &info) != 0) return std::nullopt;
    // The inode reveals a file replaced by rename even when size and time are equal: the temporary
    // exists beside the old file, so the two cannot share an inode.
    return FileStamp{std::uint64_t(info.st_ino), std::uint64_t(info.st_size),
                     std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
#endif
}

std::optional<DirListing> list_dir(std::string_view path) {
    if (!is_dir(path)) return std::nullopt;
    std::error_code error;
    fs::directory_iterator entries(fs_path(path), error);
    if (error) return std::nullopt;
    DirListing listing;
    for (const fs::directory_entry& entry : entries) {
        std::string name = utf8_text(entry.path().filename());
        std::error_code kind_error;
        // Links are followed, so a link to a folder is listed as a folder. Entries that are
        // neither folder nor regular file, dangling links among them, are left out.
        if (entry.is_directory(kind_error)) {
            listing.folders.push_back(std::move(name));
        } else if (entry.is_regular_file(kind_error)) {
            listing.files.push_back(std::move(name));
        }
    }
    // The file system returns entries in no fixed order; sorting gives callers the same list each
    // time.
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

bool make_dirs(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(fs_path(path), error);
    // The final state decides, not the error: a folder that was already there, or that another
    // thread made meanwhile, is a success.
    return is_dir(path);
}

bool make_private_dirs(std::string_view path) {
    if (path.empty()) return false;
    // An existing folder is accepted with the mode it has; only folders created here get the
    // private one.
    if (is_dir(path)) return true;
    // From the outermost missing folder inwards, each made with its final mode.
    const fs::path whole = fs_path(path);
    fs::path at;
    for (const fs::path& part : whole) {
        at /= part;
        std::error_code error;
        if (fs::is_directory(at, error)) continue;
        // EEXIST is tolerated because another process may create the folder between the test and
        // this call. If a file has that name instead, a later mkdir or the final is_dir fails.
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return is_dir(path);
}

bool remove(std::string_view path) {
    if (path.empty()) return false;
    std::error_code remove_error;
    fs::remove(fs_path(path), remove_error);
    std::error_code status_error;
    // A path that was already missing counts as removed. The link itself is examined, so a link
    // left behind is noticed even when its target is gone.
    return !remove_error && !fs::exists(fs::symlink_status(fs_path(path), status_error));
}

bool rename(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty()) return false;
    std::error_code error;
    fs::rename(fs_path(from), fs_path(to), error);
    return !error;
}

std::optional<std::string> read_text(std::string_view path) {
    std::optional<std::string> text = read_whole_file<std::string>(path);
    // Drops a UTF-8 byte order mark so that parsers meet the first real character; read_bytes
    // keeps it.
    if (text && begins_with(*text, "\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> read_bytes(std::string_view path) {
    return read_whole_file<std::vector<std::uint8_t>>(path);
}

bool write_text_atomic(std::string_view path, std::string_view text) {
    return write_atomic(path, text.data(), text.size());
}

bool write_bytes_atomic(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    return write_atomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void remove_stale_temporaries(std::string_view target) {
    if (target.empty()) return;
    const fs::path target_path = fs_path(target);
    const std::string target_name = utf8_text(target_path.filename());
    const std::optional<DirListing> listing = list_dir(utf8_text(target_path.parent_path()));
    if (target_name.empty() || !listing) return;
    for (const std::string& name : listing->files) {
        const std::optional<std::int64_t> writer = temporary_writer(name, target_name);
        // The set in flight compares full path text, so the name is joined back onto the target's
        // own folder to match what was claimed.
        const std::string temporary = utf8_text(target_path.parent_path() / fs_path(name));
        if (writer && writer_is_gone(*writer) && !TemporariesInFlight::shared().holds(temporary)) remove(temporary);
    }
}

bool append_text(std::string_view path, std::string_view text) {
    // Appending changes the file in place, with no temporary, so a link is refused rather than
    // followed to a file elsewhere.
    if (path.empty() || is_dir(path) || is_link(path)) return false;
    fs::path parent = fs_path(path).parent_path();
    if (!parent.empty() && !make_dirs(utf8_text(parent))) return false;
#ifdef _WIN32
    std::ofstream stream(fs_path(path), std::ios::binary | std::ios::app);
    if (!stream) return false;
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    return static_cast<bool>(stream);
#else
    // One write of the whole text: a writer killed here adds all of it or,
    // at worst, a torn last line, never anything in the middle of the file.
    // O_NOFOLLOW: a link put in the file's place after the check above is
    // refused too, never written through.
    const int descriptor =
        ::open(std::string(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, private_file_mode);
    if (descriptor < 0) return false;
    // True is returned only after the text has been synced to disk. The close stands first in the
    // next line, so it also runs when writing failed.
    const bool written = write_all(descriptor, text.data(), text.size()) && ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && written;
#endif
}

}  // namespace eng::files
