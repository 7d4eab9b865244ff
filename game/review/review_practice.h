// The review as a node of the home controller: the controller adds it as a
// child, attaches itself as the host, and reaches the review by the names of
// review_contract.h.
#pragma once

#include <memory>

#include "engine/scene/node.h"
#include "game/review/review_screen.h"

namespace game::review {

class ReviewPractice : public eng::Node {
    ENG_CLASS(ReviewPractice, eng::Node)

public:
    // Starts the review for the host, with the learning files of the per-user folder.
    void attach_host(ReviewHost& host);
    ReviewScreen* screen() const { return screen_.get(); }

    // Builds the review screen, hidden, when it does not exist yet.
    void build_screen();
    void open();
    void close();
    bool capture();
    void import_snapshots(const eng::Array& stored, bool replace_existing);
    eng::Array export_snapshots() const;
    // The snapshots newest first (empty before a host is attached).
    const eng::Array& snapshot_list() const;
    // Takes back the newest snapshots, as when a puzzle's progress is undone.
    void drop_newest_snapshots(std::size_t count);
    std::string active_dictionary_word() const;
    std::string current_lesson_word() const;
    void process_hover(double delta);
    void apply_layout();
    void scroll_by(int delta_pixels);
    void hide_legacy_popups();
    void load_profile();
    std::string last_completed_sentence() const;
    int last_completed_puzzle_total() const;
    void apply_shape_variation(eng::Node* board);

private:
    static void bind_members(eng::ClassInfo& c);
    ReviewHost* host_ = nullptr;
    std::unique_ptr<ReviewScreen> screen_;
};

}  // namespace game::review
