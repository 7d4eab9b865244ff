// The real intro's subtitles as drawn in portrait and landscape windows:
// every line comes out gold, each wrapped line centred in the window, and
// none reaches down to SKIP AD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/intro/intro_piece_layer.h"

namespace {

using game::intro::IntroPieceLayer;

// The subtitle's tint and its font colour are both the intro's gold
// (1.0, 0.85, 0.2); the tint multiplies, so a glyph's inside is drawn so.
constexpr double kDrawnRed = 1.0, kDrawnGreen = 0.85 * 0.85, kDrawnBlue = 0.2 * 0.2;

bool drawn_gold(const eng::Color& c) {
    return std::abs(c.r - kDrawnRed) < 0.04 && std::abs(c.g - kDrawnGreen) < 0.04 && std::abs(c.b - kDrawnBlue) < 0.04;
}

struct TextLine {
    int top = 0, bottom = 0, left = 1 << 30, right = -1, pixels = 0;
};

// The gold glyph rows inside `area` (leaving out `skipped`), grouped into lines
// by the empty rows between them.
std::vector<TextLine> gold_lines(const eng::Image& image, eng::Rect2i area, eng::Rect2 skipped) {
    std::vector<TextLine> lines;
    int empty_rows = 99;
    for (int y = area.position.y; y < area.position.y + area.size.y; ++y) {
        int left = 1 << 30, right = -1, count = 0;
        for (int x = area.position.x; x < area.position.x + area.size.x; ++x) {
            if (skipped.has_point({x + 0.5, y + 0.5}) || !drawn_gold(image.get_pixel(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            ++count;
        }
        if (count == 0) {
            ++empty_rows;
            continue;
        }
        if (empty_rows > 2 || lines.empty()) lines.push_back({y, y});
        empty_rows = 0;
        TextLine& line = lines.back();
        line.bottom = y;
        line.left = std::min(line.left, left);
        line.right = std::max(line.right, right);
        line.pixels += count;
    }
    return lines;
}

TEST(IntroSubtitleLook, EveryLineIsGoldCentredAndAboveSkipAdInPortraitAndLandscape) {
    for (eng::Vector2i size : {eng::Vector2i(390, 844), eng::Vector2i(768, 1024), eng::Vector2i(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        eng::SceneTree tree;
        eng::HeadlessLoop loop{tree};
        eng::OffscreenRenderer renderer(tree, size);
        ASSERT_TRUE(game::app::create_game(tree));
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        ASSERT_NE(launcher, nullptr);
        auto* player = launcher->intro_instance()->get_node_as<IntroPieceLayer>("PieceLayer");
        auto* subtitle = launcher->intro_instance()->get_node_as<eng::Label>("Subtitle");
        auto* speaker = launcher->intro_instance()->get_node_as<eng::Label>("ActorName");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(subtitle, nullptr);
        ASSERT_NE(speaker, nullptr);
        eng::WeakRef<IntroPieceLayer> live(player);
        std::set<std::string> seen;
        bool wrapped = false;
        for (int i = 0; i < 60 * 40 && live.get() != nullptr && !player->final_lock_reached(); ++i) {
            loop.step();
            const std::string text = subtitle->get_text();
            // A video burst lays its own logo and caption over the window: look between bursts.
            if (text.empty() || seen.contains(text) || player->video_player() != nullptr || i % 15 != 0) continue;
            auto* skip = dynamic_cast<eng::Control*>(tree.get_root()->find_child("QuillbrookSkipAdButton", true));
            if (skip == nullptr || !skip->is_visible_in_tree()) continue;
            SCOPED_TRACE(text);
            seen.insert(text);
            // Drawn without SKIP AD for once, so a line that would lie under it shows.
            skip->set_visible(false);
            renderer.render();
            skip->set_visible(true);
            const eng::Image frame = renderer.get_image();
            const eng::Rect2 box = subtitle->get_global_rect();
            // A long line wraps upwards from the band's foot.
            const int top = std::max(0, int(box.position.y - 2 * box.size.y));
            const std::vector<TextLine> lines =
                gold_lines(frame, eng::Rect2i({0, top}, {size.x, int(box.end().y) + 6 - top}),
                           speaker->get_text().empty() ? eng::Rect2() : speaker->get_global_rect());
            ASSERT_FALSE(lines.empty()) << "no gold text drawn";
            wrapped = wrapped || lines.size() > 1;
            for (const TextLine& line : lines) {
                EXPECT_GT(line.pixels, 20);
                EXPECT_NEAR((line.left + line.right) / 2.0, size.x / 2.0, 4.0) << "line at y " << line.top;
                EXPECT_LT(line.bottom, skip->get_global_rect().position.y) << "line at y " << line.top;
            }
        }
        EXPECT_GE(seen.size(), 3u) << "subtitles looked at";
        if (size.x < 500) {
            EXPECT_TRUE(wrapped) << "a phone's narrow window wraps some line";
        }
    }
}

}  // namespace
