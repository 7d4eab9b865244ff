// A stand-in home controller for the review: a board with a picture and a
// sentence, a session manager answering a payload, a status line and a
// dictionary bridge that records which words it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/review/review_host.h"
#include "game/session/session_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace review_test {

// Supplies the scene that review tests run against. ReviewFixture puts a board, a session manager
// and a dictionary bridge under one root in a live tree, and StandInHost hands those nodes to the
// review through the ReviewHost interface. The fake nodes register their members by name, so they
// can be reached through the engine's class info without their C++ types. Input flows in through
// solve() and the host's public fields; what the review did is read back from the host's counters
// and lists and from the bridge.
class FakeBoard : public eng::Node {
    ENG_CLASS(FakeBoard, eng::Node)

public:
    eng::Ref<eng::Texture2D> puzzle_texture;
    std::string educational_sentence;
    std::string image_path;
    int cols = 6, rows = 4;

private:
    // The strings are the names the properties are found by, so renaming a field here must leave
    // its string as it is.
    static void bind_members(eng::ClassInfo& c) {
        c.property("puzzle_texture", &FakeBoard::puzzle_texture);
        c.property("educational_sentence", &FakeBoard::educational_sentence);
        c.property("image_path", &FakeBoard::image_path);
        c.property("cols", &FakeBoard::cols);
        c.property("rows", &FakeBoard::rows);
    }
};

class FakeSessionManager : public eng::Node {
    ENG_CLASS(FakeSessionManager, eng::Node)

public:
    eng::Dictionary payload;
    eng::Dictionary get_last_generated_data() const { return payload; }

private:
    static void bind_members(eng::ClassInfo& c) {
        // The name comes from the session contract, so the fake and the game cannot drift apart on
        // it.
        c.method(game::session::contract::get_last_generated_data, &FakeSessionManager::get_last_generated_data);
    }
};

class FakeDictionaryBridge : public eng::Node {
    ENG_CLASS(FakeDictionaryBridge, eng::Node)

public:
    // Words are kept in call order with repeats, so a test can also see a word that was shown
    // twice.
    std::vector<std::string> shown;
    void show_dictionary_entry(const std::string& word) { shown.push_back(word); }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(game::wordhelp::contract::show_dictionary_entry, &FakeDictionaryBridge::show_dictionary_entry,
                 {"raw_word"});
    }
};

// One flat colour is enough where a test depends on the picture's size and shape; no file is read.
inline eng::Ref<eng::Texture2D> make_picture(int width, int height) {
    eng::Image image = eng::Image::create(width, height);
    image.fill(eng::Color(0.2, 0.5, 0.8, 1.0));
    return eng::ImageTexture::create_from_image(image);
}

class StandInHost : public game::review::ReviewHost {
public:
    // These are plain pointers that the host does not free. They start as null, and a test can set
    // one back to null to play a missing collaborator.
    FakeBoard* board = nullptr;
    FakeSessionManager* manager = nullptr;
    eng::Node* bridge = nullptr;
    eng::Node* root = nullptr;
    int solved = 0;
    std::vector<std::string> statuses;
    int back_home_shown = 0, returned_home = 0;

    // The live and the active board are the same node here, so a test cannot tell which of the two
    // was asked for.
    eng::Node* live_board() override { return board; }
    eng::Node* active_board() override { return board; }
    eng::Node* session_manager() override { return manager; }
    int solved_count() const override { return solved; }
    bool debug_prints() const override { return false; }
    eng::Node* screen_root() override { return root; }
    // The controller is whatever node holds the root; the check keeps a host without a root from
    // dereferencing null.
    eng::Node* controller_node() override { return root != nullptr ? root->get_parent() : nullptr; }
    eng::Node* live_host = nullptr;
    eng::Node* live_puzzle_host() override { return live_host; }
    // The text arrives as a view, so it is copied into a string that outlives the call.
    void set_status(std::string_view text) override { statuses.emplace_back(text); }
    // The button has no parent yet; the caller has to put it in the tree or free it.
    eng::Button* make_button(std::string_view text, eng::Vector2 min_size) override {
        auto* button = new eng::Button();
        button->set_text(std::string(text));
        button->set_custom_minimum_size(min_size);
        return button;
    }
    // Counts requests to show; a request to hide leaves the number as it was.
    void show_back_home(bool should_show) override { back_home_shown += should_show ? 1 : 0; }
    void return_home() override { ++returned_home; }
    eng::Node* dictionary_bridge() override { return bridge; }
    std::string noted_word;
    // Each call overwrites the last word, unlike the bridge's growing list.
    void note_dictionary_word(std::string_view word) override { noted_word = word; }
};

// The stand-in's collaborators in a live tree on the headless loop.
class ReviewFixture {
public:
    // The loop is built from the tree, so the tree must be declared first.
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    StandInHost host;

    ReviewFixture() {
        auto* root = new eng::Control();
        root->set_name("StarlingmoorRuntimeRoot");
        tree.get_root()->add_child(root);
        host.root = root;
        host.board = new FakeBoard();
        root->add_child(host.board);
        host.manager = new FakeSessionManager();
        root->add_child(host.manager);
        // The host stores the bridge as a plain node, so a test that wants its list of shown words
        // has to cast it back.
        auto* bridge = new FakeDictionaryBridge();
        root->add_child(bridge);
        host.bridge = bridge;
    }

    // A solved puzzle on the board: its picture, payload and the solved count before it.
    void solve(const eng::Dictionary& payload, eng::Ref<eng::Texture2D> picture = make_picture(64, 48)) {
        host.board->puzzle_texture = std::move(picture);
        host.manager->payload = payload;
    }
};

}  // namespace review_test
