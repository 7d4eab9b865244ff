// The snapshots of the puzzles solved in this run, newest first, capped
// (the cut keeps every world's record of its place), and the review index
// of the one on show. Lives in memory only: the profile carries its export,
// and a profile load leaves the run's history in place.
// A snapshot names its picture by path and the size the board showed; the
// picture is loaded when its page is shown, so a long run holds one picture
// for the review rather than one per solved puzzle. Only a picture without
// a file (painted for the puzzle) is held, and only by the newest snapshot.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/render/texture.h"
#include "game/review/review_host.h"

namespace game::review {

inline constexpr int review_snapshot_limit = 300;

class ReviewSnapshots {
public:
    explicit ReviewSnapshots(ReviewHost& host) : host_(host) {}

    // Captures the puzzle on the live board; false (nothing changed) without
    // a picture or a sentence.
    bool capture();
    // The stored list a profile load hands over comes first, without doubles,
    // then (unless replacing) the run's own snapshots, cut to the limit as
    // a capture cuts. Stored records carry no picture, so none is rebuilt
    // from them. A load with nothing stored changes nothing: a RESUME or a
    // sync must not wipe what the child solved.
    void import_stored(const eng::Array& stored, bool replace_existing);
    // Removes up to `count` of the newest snapshots.
    void drop_newest(std::size_t count);
    // The profile's copy: every key but the picture, newest first. Kept in
    // step with the list, so a save takes it as it stands.
    const eng::Array& export_records() const { return records_; }

    const eng::Array& list() const { return list_; }
    bool empty() const { return list_.empty(); }
    // The review index, clamped into the list on every read.
    int index() const;
    void set_index(int index) { index_ = index; }

    // The snapshot at the review index; empty when there is none.
    eng::Dictionary current() const;
    eng::Ref<eng::Texture2D> current_texture() const;
    eng::Ref<eng::Texture2D> live_texture() const;
    // The review's picture for a lesson word: always the snapshot's own
    // picture at the review index, never one chosen by the picture picker.
    eng::Ref<eng::Texture2D> preview_texture(std::string_view word_key) const;
    eng::Dictionary last_generated_data() const;
    // The first packaged or per-user picture path of the data, then of the board.
    std::string image_path_for(const eng::Dictionary& generated) const;
    // Every snapshot's word, in list order.
    std::vector<std::string> words() const;

    const std::string& last_sentence() const { return last_sentence_; }
    int last_puzzle_total() const { return last_puzzle_total_; }

private:
    // The list cut to the limit: the newest snapshots, and each world's
    // snapshot of its highest place however old, so no world loses its place.
    void keep_within_limit();
    // The picture of a snapshot: its held one, else its file cut to the size shown.
    eng::Ref<eng::Texture2D> picture_of(const eng::Dictionary& snapshot) const;

    ReviewHost& host_;
    eng::Array list_;
    eng::Array records_;  // the profile's form of each snapshot in list_, in the same order
    int index_ = 0;
    std::string last_sentence_;
    int last_puzzle_total_ = 0;
    // The one picture loaded for the page on show, by its path and size.
    mutable std::string shown_picture_key_;
    mutable eng::Ref<eng::Texture2D> shown_picture_;
};

// The values of generated data a snapshot keeps: the 23 known keys whose
// values are plain (text, numbers, truth values, generic lists, dictionaries);
// typed lists, pictures and empty values are left out.
eng::Dictionary safe_generated_data(const eng::Dictionary& data);

}  // namespace game::review
