// One per-user file that a store reads whole and replaces whole: the save
// store, the profile, the learning files, the legacy save.
//
// The first read clears the temporaries that killed writes of the file left
// beside it. A file that is there but cannot be read, or whose text its store
// cannot use, is moved aside byte for byte as "<file>.corrupt-<unix seconds>"
// (a counter added when that name is taken) and named in the error log; it is
// never overwritten. When it cannot be moved, this object refuses to write.
// A link in the file's place, there when the file is read or put there
// before a write, is moved aside the same way (the link itself, not what it
// leads to): the store never reads or writes through a link.
//
// The outcome of each write is kept by path: while the last write of some
// file in the per-user folder failed, any_write_failing() says so, so the
// game can tell the player whichever store it was (a store that tells its
// failures itself is left out of that list).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

// "<path>.<kind>-<unix seconds>", or with "-2", "-3", ... when that is taken.
std::string free_aside_name(std::string_view path, std::string_view kind);
// "<path>.corrupt-<unix seconds>", as above.
std::string free_corrupt_name(std::string_view path);

class StoreFile {
public:
    enum class FailureNotice { listed, told_by_owner };
    // `owner` starts the log lines ("[SaveManager]").
    StoreFile(std::string path, std::string owner, FailureNotice notice = FailureNotice::listed);

    const std::string& path() const { return path_; }
    // True once read() ran: the file was judged and may be written.
    bool opened() const { return opened_; }
    // Where an unusable file was moved; empty when none was.
    const std::string& aside_path() const { return aside_path_; }
    bool writes_refused() const { return writes_refused_; }

    // Judges the file without reading it, for a store that already knows its
    // text: the first call clears the temporaries killed writes left.
    void open();
    // The file's text; nothing when it is missing (or not a plain file) or
    // could not be read (then it is set aside).
    std::optional<std::string> read();
    // For a text read() gave that the store cannot use: moves the file aside.
    // False when it could not be moved (writes are refused from then on).
    bool set_aside(std::string_view reason);
    // Replaces the file atomically; false when refused or when it failed.
    bool write(std::string_view text);
    // Adds text at the end of the file (a journal); false when refused or
    // when it failed.
    bool append(std::string_view text);

    // True while the last write (or append) of some file in the per-user
    // folder failed; a later write of that file that lands takes it back.
    static bool any_write_failing();

private:
    // The write's outcome, kept in the list of failed writes when listed.
    bool noted(bool written) const;

    std::string path_, owner_, aside_path_;
    bool opened_ = false;
    bool writes_refused_ = false;
    FailureNotice notice_;
};

}  // namespace eng::files
