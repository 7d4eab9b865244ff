// The review page reached from the real hub fits the window at each size:
// the lesson word is text-sized, the quiz is a few wheel notches away, the
// page ends above BACK HOME and MUSIC, every action caption shows whole, and
// the replay's pieces are big enough for a child's finger.
#include "engine/render/text.h"
#include "engine/render/viewport.h"
#include "game/review/review_screen.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

using game::review::ReviewScreen;

class ReviewFit : public PlayRoad {
protected:
    TempUserFolder user_folder;

    ReviewScreen* solve_one_and_open_review() {
        start_on_hub_and_play();
        if (board() == nullptr) return nullptr;
        solve_by_mouse();
        wait_ms(3800);
        tap(controller->home_buttons()[2]);  // REVIEW
        loop.step();
        return controller->review_practice()->screen();
    }
    static bool inside(const eng::Rect2& inner, const eng::Rect2& outer) {
        return inner.position.x >= outer.position.x - 0.5 && inner.position.y >= outer.position.y - 0.5 &&
               inner.end().x <= outer.end().x + 0.5 && inner.end().y <= outer.end().y + 0.5;
    }
};

TEST_F(ReviewFit, ThePageFitsPhoneLaptopAndDesktop) {
    ReviewScreen* screen = solve_one_and_open_review();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->is_open());
    for (const eng::Vector2i size : {eng::Vector2i{390, 844}, eng::Vector2i{1280, 720}, eng::Vector2i{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        resize(size);
        screen->scroll_by(-100000);
        loop.step();
        const eng::Rect2 window{{0, 0}, {double(size.x), double(size.y)}};
        const eng::Rect2 page = screen->panel()->get_global_rect();
        EXPECT_TRUE(inside(page, window));
        // BACK HOME and MUSIC cover nothing of the page.
        for (const eng::Control* bottom : {static_cast<const eng::Control*>(controller->back_home_button()),
                                           static_cast<const eng::Control*>(controller->global_music_button())}) {
            if (!bottom->is_visible_in_tree()) continue;
            EXPECT_GE(bottom->get_global_rect().position.y, page.end().y) << bottom->get_name();
        }
        // The lesson word's line is text-sized: at most a tenth of the window's height.
        const std::string markup = screen->lesson_text()->get_text();
        const std::size_t at = markup.find("[font_size=");
        ASSERT_NE(at, std::string::npos);
        const int word_font = std::stoi(markup.substr(at + 11));
        EXPECT_LE(word_font, size.y / 10);
        EXPECT_GE(word_font, 24);
        // The replay's pieces: at least 44 pixels on their short side.
        const eng::Vector2 piece = screen->replay().geometry().piece_size;
        EXPECT_GE(std::min(piece.x, piece.y), 44);
        // Each action caption fits its button.
        for (int i = 0; i < 5; ++i) {
            const eng::Button* button = screen->action_button(i);
            const int font = button->get_theme_font_size("font_size");
            EXPECT_LE(eng::text::measure(button->get_text(), font).x, button->get_size().x - 24) << button->get_text();
        }
        // The quiz's answers are in view within a few wheel notches.
        const eng::Rect2 view = screen->scroll()->get_global_rect();
        int notches = 0;
        while (!inside(screen->answer_button(2)->get_global_rect(), view) && notches < 40) {
            input.wheel(view.position + view.size * 0.5, eng::MouseButton::WheelDown);
            loop.step();
            ++notches;
        }
        EXPECT_LE(notches, 8);
    }
}

}  // namespace
}  // namespace hub_test
