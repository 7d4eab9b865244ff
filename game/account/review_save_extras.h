// What the profile file and the server saves carry of the review history:
// each solved puzzle's snapshot without its picture, with only the plain
// values of its generated data, newest first and capped; and the rules for
// the history's prune, a snapshot's signature and its strict form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"

namespace game::account {

inline constexpr std::size_t kReviewExportLimit = 300;  // review list size above which the prune cuts
inline constexpr std::size_t kReviewKeepTail = 50;      // entries the prune keeps, and the memory tail's length

// Whether a trimmed path names a packaged file or a file in the per-user folder.
bool names_game_file(const std::string& path);

// The first of the generated data's picture paths that names a game file;
// else `fallback()` (the board's and the controller's paths).
std::string review_image_path(const eng::Dictionary& generated, const std::function<std::string()>& fallback);

// One saved snapshot; `image_path_for` gives the picture path of the safe
// generated data when the snapshot names none.
eng::Dictionary saved_review_snapshot(const eng::Dictionary& snapshot,
                                      const std::function<std::string(const eng::Dictionary&)>& image_path_for);
// The newest `kReviewExportLimit` dictionary entries of the list as saved snapshots.
eng::Array export_review_snapshots(const eng::Array& review_list,
                                   const std::function<std::string(const eng::Dictionary&)>& image_path_for);

// The same export, for a list exported again on every save: a snapshot
// nobody changed since the last export takes the saved form made then. One
// naming no picture is saved anew each time, its path coming from the board
// of the moment.
class SavedSnapshotForms {
public:
    eng::Array export_list(const eng::Array& review_list,
                           const std::function<std::string(const eng::Dictionary&)>& image_path_for);

private:
    struct KeptForm {
        eng::Dictionary snapshot;  // held, so its storage stays its own
        eng::Dictionary saved;
        std::uint64_t last_export = 0;  // the export that last met it
    };
    // By the snapshot's storage.
    std::unordered_map<const void*, KeptForm> by_storage_;
    std::uint64_t export_serial_ = 0;
};
// The first `kReviewKeepTail` entries of an export (the newest).
eng::Array review_memory_tail(const eng::Array& exported);
// The list cut to its last `kReviewKeepTail` entries when it holds more than
// `kReviewExportLimit`; nothing when it stays as it is.
std::optional<eng::Array> pruned_review_history(const eng::Array& review_list);

// "puzzle_total|puzzle_id|word|sentence" of a snapshot.
std::string review_snapshot_signature(const eng::Dictionary& snapshot);
// The six-key snapshot of loose data; a packaged picture file is loaded when no picture is given.
eng::Dictionary strict_review_snapshot(const eng::Dictionary& data);

}  // namespace game::account
