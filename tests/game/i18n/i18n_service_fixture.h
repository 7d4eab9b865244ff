// A localisation service in a fresh tree and per-user folder, with its
// signals recorded as "signal arg arg" lines.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant_text.h"
#include "engine/scene/scene_tree.h"
#include "game/i18n/i18n_service.h"
#include "tests/support/temp_user_folder.h"

// Runs a real I18nService inside a SceneTree over a temporary folder, so a test can change the
// locale and then check files and signals. start() applies the test's settings, hooks up the
// recorder and only then adds the service to the tree, so start-up signals land in `signals` too.
// restart() swaps the tree but keeps the folder, which is how a test sees what survives a launch;
// references from the earlier start() must not be used after it.
class I18nServiceTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    std::unique_ptr<eng::SceneTree> tree = std::make_unique<eng::SceneTree>();
    game::i18n::I18nService* service = nullptr;
    std::vector<std::string> signals;

    // Makes the service; `configure` sets its settings before it starts.
    game::i18n::I18nService& start(const std::function<void(game::i18n::I18nService&)>& configure = {}) {
        service = new game::i18n::I18nService();
        service->use_remote_i18n = false;
        service->use_device_locale_on_first_run = false;
        if (configure) configure(*service);
        // Must come before add_global(), or the signals sent while the service starts would be
        // lost.
        record_signals(*service);
        EXPECT_TRUE(tree->add_global(game::i18n::I18nService::kGlobalName, service));
        return *service;
    }

    // A second launch: a new tree and service over the same per-user folder.
    game::i18n::I18nService& restart(const std::function<void(game::i18n::I18nService&)>& configure = {}) {
        tree = std::make_unique<eng::SceneTree>();
        signals.clear();
        return start(configure);
    }

    // The space after the name stops one signal from matching a longer name that begins the same
    // way; the plain comparison catches signals sent without arguments.
    std::vector<std::string> signals_named(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& line : signals) {
            if (line.rfind(name + " ", 0) == 0 || line == name) out.push_back(line);
        }
        return out;
    }

private:
    void record_signals(game::i18n::I18nService& s) {
        for (const char* name : {"locale_changed", "locale_loaded", "locale_saved", "manifest_loaded",
                                 "translations_loaded", "flags_mapping_updated", "ui_refresh_requested",
                                 "puzzle_refresh_requested"}) {
            // Capturing `name` by value is enough, because it points at a string literal.
            s.connect(name, eng::Callable::from_vararg(nullptr, [this, name](const eng::VariantList& args) {
                std::string line = name;
                for (const eng::Variant& arg : args) line += " " + eng::variant_to_text(arg);
                signals.push_back(line);
                return eng::Variant();
            }));
        }
    }
};
