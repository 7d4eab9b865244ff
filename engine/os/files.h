// Files: read-only packaged content, the per-user data folder, and safe
// reading and writing. Paths are UTF-8 texts with '/' as the separator.
// Every write of a whole file is atomic: a crash leaves the old file or the
// new one, never half of either.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Packaged content: <prefix>CONTENT_ROOT, else the executable's folder (or its
// parent) when it holds assets/ and data/, else the source tree.
std::string content_root();
// The path of a packaged file; empty when the relative path is refused.
std::string content_path(std::string_view relative);
// Nothing when the content root holds the packaged assets/ and data/ folders;
// else a line for the player that names the folder and <prefix>CONTENT_ROOT.
std::optional<std::string> content_root_fault();

// Per-user data: <prefix>USER_DIR, else the program's folder under the platform's
// user data location (~/.local/share/<user folder> on Linux); the prefix and
// folder come from the program's AppInfo. Created on demand.
std::string user_dir();
// The path of a per-user file; empty when the relative path is refused.
std::string user_path(std::string_view relative);

// The path of a per-user file that a store keeps (engine/os/store_file.h):
// as user_path, except that a link in the file's own place is not followed,
// so the store finds the link there and moves it aside; the folders above
// the file must lie inside the per-user folder, links followed. Empty when
// refused.
std::string user_store_path(std::string_view relative);
// The same for "user://a/b" or an absolute path inside the per-user folder.
std::string resolve_store_path(std::string_view text);

// A relative path joined onto root, or nothing when it could leave the root:
// empty text, NUL, absolute paths, drive letters, backslashes and ".."
// segments are refused; "." and empty segments are dropped. Links are
// followed: the real path of the target, or of its deepest existing
// ancestor, must lie inside the real root (a dangling link is refused).
std::optional<std::string> resolve_inside(std::string_view root, std::string_view relative);
// "res://a/b" inside the content root, "user://a/b" inside the user folder,
// a bare relative path inside the content root, or an absolute path already
// inside one of the two; nothing for anything else.
std::optional<std::string> resolve_resource_path(std::string_view text);

bool exists(std::string_view path);
bool is_file(std::string_view path);
bool is_dir(std::string_view path);
bool is_link(std::string_view path);  // a symbolic link itself, whatever it leads to

// What tells one version of a file from the next without reading it: an
// atomic write gives a new file (a new inode where the system has them), and
// any write a new modification time.
struct FileStamp {
    std::uint64_t inode = 0, size = 0;
    std::int64_t modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// Nothing when path is not a plain file.
std::optional<FileStamp> file_stamp(std::string_view path);

struct DirListing {
    std::vector<std::string> files;    // names only, sorted
    std::vector<std::string> folders;  // names only, sorted
};
// Nothing when path is not a readable folder.
std::optional<DirListing> list_dir(std::string_view path);

bool make_dirs(std::string_view path);                 // true when the folder exists afterwards
// As make_dirs, each folder it makes readable by its owner alone (0700)
// from the start; folders already there keep their mode.
bool make_private_dirs(std::string_view path);
bool remove(std::string_view path);                    // a file or empty folder; true when gone afterwards
bool rename(std::string_view from, std::string_view to);  // replaces an existing file

std::optional<std::string> read_text(std::string_view path);  // a leading UTF-8 byte order mark is dropped
std::optional<std::vector<std::uint8_t>> read_bytes(std::string_view path);

// Temporary file in the same folder ("<target>.tmp-<process id>-<random
// hex>", a taken name retried), created readable by the user only before a
// byte is written, flushed to disk, then renamed over the target. On failure
// the old file stays as it was. Missing parent folders are created.
bool write_text_atomic(std::string_view path, std::string_view text);
bool write_bytes_atomic(std::string_view path, const std::vector<std::uint8_t>& bytes);
// Removes the temporaries that writers of target killed mid-write left in its
// folder: files named as the temporaries above of that target whose writing
// process is gone (or had this process's id in an earlier run). Nothing else
// is touched. A store calls it when it opens its file, before writing it.
void remove_stale_temporaries(std::string_view target);
// Appends to the end of the file (created when missing, readable by the
// user only) in one write, flushed to disk; for journals and line logs.
// A link in the file's place is refused, never written through.
bool append_text(std::string_view path, std::string_view text);

}  // namespace eng::files
