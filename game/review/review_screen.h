// The Review screen: the puzzles solved in this run one page at a time,
// newest first, each with its replay puzzle and full picture, a lesson text
// whose every word opens the dictionary, the memory quiz and the paging row.
// The home controller owns it through a ReviewHost.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/review/learning_memory.h"
#include "game/review/review_popup_hider.h"
#include "game/review/review_card_layout.h"
#include "game/review/review_host.h"
#include "game/review/review_replay.h"
#include "game/review/review_snapshots.h"

namespace game::review {

inline constexpr std::string_view review_waiting_message{
    "Complete one puzzle first. Then Review will replay the same solved puzzle automatically."};

class ReviewScreen {
public:
    ReviewScreen(ReviewHost& host, LearningMemory memory);

    ReviewSnapshots& snapshots() { return snapshots_; }
    LearningMemory& memory() { return memory_; }

    // Builds the screen hidden under the host's screen root, once.
    void build();
    bool is_built() const { return panel_.get() != nullptr; }
    bool is_open() const;
    // Opens on the page at the review index.
    void open();
    void close();
    // CLOSE: the screen shuts and the player is back on the home hub.
    void leave();
    void refresh();
    void previous();
    void repeat();
    void open_dictionary();
    void next();
    void answer(int button_index);
    // Lays the page out for the viewport (after opening and every resize):
    // the first pass by the mobile breakpoint, then the picture-card pass.
    void apply_layout();
    // A press on the full picture switches it between its normal and a larger height.
    void toggle_preview_zoom();
    // Per frame: the hover delay of the lesson words.
    void process(double delta);
    void on_word_hover(const std::string& meta);
    void on_word_click(const std::string& meta);
    // Hides leftover lesson popups under the controller; never the review or the live puzzle.
    void hide_legacy_popups();
    // Scrolls the page by whole pixels, held inside its range.
    void scroll_by(int delta_pixels);

    // The word offered to the dictionary while the screen is open; else "".
    std::string active_dictionary_word() const;
    std::string current_lesson_word() const;
    int page_count() const;
    const eng::Dictionary& current_quiz() const { return quiz_; }
    bool mobile_layout_active() const { return mobile_layout_; }

    // The widgets, for the host's own passes.
    eng::Panel* panel() const { return panel_.get(); }
    eng::ScrollContainer* scroll() const { return scroll_.get(); }
    eng::Label* header() const { return header_.get(); }
    eng::TextureRect* preview() const { return preview_.get(); }
    eng::RichTextLabel* lesson_text() const { return lesson_text_.get(); }
    eng::Label* quiz_question() const { return quiz_question_.get(); }
    eng::Button* answer_button(int i) const { return answers_[std::size_t(i)].get(); }
    eng::Button* action_button(int i) const { return actions_[std::size_t(i)].get(); }
    eng::Label* replay_status() const { return replay_status_.get(); }
    const ReviewReplay& replay() const { return replay_; }

private:
    eng::Vector2 viewport_size() const;
    // The page's frame and sizes for the viewport, above the host's bottom controls.
    ReviewCardLayout page_layout(eng::Vector2 viewport) const;
    void restore_preview();
    void refresh_quiz(const std::string& word, const std::string& message);
    void style_page(eng::Vector2 viewport);
    void apply_first_layout(eng::Vector2 viewport, bool mobile);
    // The lesson text of the page, sized for the page's column.
    void show_lesson_text(eng::Vector2 viewport);
    void on_preview_input(const eng::InputEvent& event);
    void open_word(const std::string& word);
    void on_scroll_input(eng::InputEvent& event);
    // The status line once an answer's save has landed.
    void say_answer_saved(bool saved, bool is_correct);

    ReviewHost& host_;
    ReviewSnapshots snapshots_;
    LearningMemory memory_;
    ReviewReplay replay_;
    eng::Dictionary quiz_;
    std::string lesson_word_, lesson_message_, lesson_meaning_;
    bool mobile_layout_ = false;

    std::string last_hovered_word_, pending_hover_word_;
    double hover_delay_ = 0.0;
    std::uint64_t hover_cooldown_until_ms_ = 0;
    // The scene and text change counts at the last popup pass; none before the first.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> popups_judged_at_;
    PopupJudgements popups_judged_;

    eng::WeakRef<eng::Panel> panel_;
    eng::WeakRef<eng::ScrollContainer> scroll_;
    eng::WeakRef<eng::VBoxContainer> content_;
    eng::WeakRef<eng::Label> header_, quiz_question_, replay_status_;
    eng::WeakRef<eng::TextureRect> preview_;
    eng::WeakRef<eng::PanelContainer> replay_panel_, quiz_box_;
    eng::WeakRef<eng::Control> replay_board_, spacer_;
    eng::WeakRef<eng::GridContainer> action_row_;
    eng::WeakRef<eng::RichTextLabel> lesson_text_;
    std::array<eng::WeakRef<eng::Button>, 3> answers_;
    std::array<eng::WeakRef<eng::Button>, 5> actions_;  // PREVIOUS, REPEAT, DICTIONARY, NEXT, CLOSE
    // Held while the screen lives: a save landing after it is gone tells nobody.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game::review
