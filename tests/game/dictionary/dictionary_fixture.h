// An engine in a headless tree over a temporary content root that holds
// small banks written by each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "tests/support/temp_user_folder.h"

namespace dictionary_test {

using game::dictionary::GlobalVisualDictionaryEngine;

// A primary bank of n words "w0".."w(n-1)", each with French and German texts.
inline eng::Variant generated_primary_bank(int n) {
    eng::Array records;
    for (int i = 0; i < n; ++i) {
        const std::string word = "w" + std::to_string(i);
        records.push_back(eng::Dictionary{{"word", word},
                                          {"translations", eng::Dictionary{{"fr", "fr" + word}, {"de", "de" + word}}}});
    }
    return eng::Dictionary{{"entries", records}};
}

class DictionaryEngineTest : public ::testing::Test {
protected:
    TempSettingFolder content{"QBK_CONTENT_ROOT"};
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};

    void SetUp() override { GlobalVisualDictionaryEngine::reset_process_share(); }
    void TearDown() override { GlobalVisualDictionaryEngine::reset_process_share(); }

    void write_bank(const std::string& relative, const eng::Variant& value) {
        ASSERT_TRUE(eng::files::write_text_atomic(content.file(relative), eng::json_stringify(value)));
    }
    void write_bank_text(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(eng::files::write_text_atomic(content.file(relative), text));
    }

    // An engine added below the root, not yet warmed up.
    GlobalVisualDictionaryEngine* add_engine() {
        auto* engine = new GlobalVisualDictionaryEngine();
        tree.get_root()->add_child(engine);
        return engine;
    }

    // Steps frames until `done` holds, giving the primary bank's worker real
    // time between frames; false after 600 frames.
    bool step_until(const std::function<bool()>& done) {
        return loop.run_until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                return done();
            },
            10.0);
    }
    bool finish_warmup(GlobalVisualDictionaryEngine* engine) {
        return step_until([engine] { return engine->warmup_finished(); });
    }
};

// The same with one engine below the root, made before each test.
class EngineInTreeTest : public DictionaryEngineTest {
protected:
    GlobalVisualDictionaryEngine* engine = nullptr;
    void SetUp() override {
        DictionaryEngineTest::SetUp();
        engine = add_engine();
    }
};

}  // namespace dictionary_test
