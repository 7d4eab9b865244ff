/*
 * Judges whether the build can be released by looking up components and folders, counting pictures
 * and sorting the findings into blockers, warnings and notes. Readiness means an empty blocker
 * list; warnings never hold a release back. Component and folder lookups go through replaceable
 * functions, while the picture count reads content_root directly. Each check stores its report
 * before emitting signals, so a receiver asking for the last report gets the new one, and the text
 * summary can be built from that stored report later.
 */
#include "game/app/export_release_manager.h"

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/scene/class_registry.h"
#include "game/app/app_contract.h"
#include "game/app/picture_files.h"

namespace game::app {

namespace {

// The closing slash matters: these strings are also used as prefixes of component paths, and
// without it "runtime" would match any path that merely starts with those letters.
constexpr const char* kRequiredFolders[] = {"runtime/",        "runtime/startup/", "runtime/worlds/",
                                            "runtime/review/", "runtime/mobile/",  "runtime/release/",
                                            "assets/",         "assets/backgrounds/", "assets/backgrounds/puzzle/"};

// All four are also in required_component_paths(), so one missing owner produces two blockers: its
// own and the general one about incomplete owners.
constexpr const char* kRuntimeOwnerPaths[] = {"runtime/startup/RuntimeWarmupManager", "runtime/worlds/WorldRuntimeManager",
                                              "runtime/review/ReviewRuntime", "runtime/mobile/MobileRuntimeOptimizer"};

constexpr const char* kPuzzleFolder = "assets/backgrounds/puzzle/";

// Gives an empty path when the relative one cannot be resolved inside the root.
std::string inside(const std::string& root, const std::string& relative) {
    return eng::files::resolve_inside(root, relative).value_or("");
}

}  // namespace

const std::vector<std::string>& ExportReleaseManager::required_component_paths() {
    static const std::vector<std::string> paths = {
        "scripts/StarlingmoorGameController",  "core/PuzzleGenerator",
        "scripts/PuzzleBoard",                 "runtime/startup/RuntimeWarmupManager",
        "runtime/worlds/WorldRuntimeManager",  "runtime/review/ReviewRuntime",
        "runtime/mobile/MobileRuntimeOptimizer"};
    return paths;
}

ExportReleaseManager::ExportReleaseManager() : content_root(eng::files::content_root()) {
    set_process_mode(ProcessMode::Always);
    component_present = [](const std::string& path) { return eng::class_registry::has(path); };
    // Reads content_root and component_present when called, not when created, so replacing either
    // one later also changes the folder answers.
    folder_present = [this](const std::string& folder) {
        if (eng::files::is_dir(inside(content_root, folder))) return true;
        // With no such directory on disk, "runtime/startup/" still counts once
        // RuntimeWarmupManager is registered. "assets/" has to exist on disk, as no required
        // component path begins with it.
        for (const std::string& path : required_component_paths()) {
            if (eng::begins_with(path, folder) && component_present && component_present(path)) return true;
        }
        return false;
    };
}

void ExportReleaseManager::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &ExportReleaseManager::debug_prints);
    c.method(contract::run_release_readiness_check, &ExportReleaseManager::run_release_readiness_check);
    c.method(contract::get_last_report, &ExportReleaseManager::get_last_report);
    c.method(contract::is_release_ready, &ExportReleaseManager::is_release_ready);
    c.method(contract::build_human_summary, &ExportReleaseManager::build_human_summary, {"report"}, {eng::Dictionary()});
    c.method(contract::clear_report, &ExportReleaseManager::clear_report);
    c.signal(contract::release_check_completed, {"report"});
    c.signal(contract::release_ready_changed, {"is_ready", "report"});
    c.signal(contract::release_blocker_found, {"message"});
}

// A folder that cannot be listed counts as zero pictures, which by itself leads only to a warning.
std::int64_t ExportReleaseManager::count_puzzle_images() const {
    const auto listing = eng::files::list_dir(inside(content_root, kPuzzleFolder));
    if (!listing) return 0;
    std::int64_t count = 0;
    for (const std::string& name : listing->files) count += is_picture_file_name(name) ? 1 : 0;
    return count;
}

eng::Dictionary ExportReleaseManager::run_release_readiness_check() {
    eng::Array missing_paths, missing_folders, warnings, blockers, notes;
    // An unset function counts as "not present"; calling an empty std::function would throw
    // instead.
    const auto has_component = [this](const std::string& path) { return component_present && component_present(path); };
    const auto has_folder = [this](const std::string& folder) { return folder_present && folder_present(folder); };

    // Each gap is recorded twice: the bare path for code that reads the report, and a sentence for
    // people.
    for (const std::string& path : required_component_paths()) {
        if (has_component(path)) continue;
        missing_paths.push_back(path);
        blockers.push_back("Missing required script: " + path);
    }
    for (const char* folder : kRequiredFolders) {
        if (has_folder(folder)) continue;
        missing_folders.push_back(folder);
        blockers.push_back(std::string("Missing required folder: ") + folder);
    }
    const std::int64_t images = count_puzzle_images();
    bool asset_ready = false;
    // 49 pictures give the first warning, 50 to 249 the second, and 250 or more set asset_ready.
    // None of these outcomes adds a blocker.
    if (images < 50) {
        warnings.push_back(eng::format("Puzzle image dataset is small for global release: %d", images));
    } else if (images < 250) {
        warnings.push_back(
            eng::format("Puzzle image dataset is acceptable for beta, but should grow for global release: %d", images));
    } else {
        asset_ready = true;
        notes.push_back(eng::format("Puzzle image dataset ready: %d", images));
    }
    bool runtime_ready = true;
    // One absent owner makes the result false, and the remaining ones are then not looked up.
    for (const char* path : kRuntimeOwnerPaths) runtime_ready = runtime_ready && has_component(path);
    if (runtime_ready) {
        notes.push_back("Modular runtime owners exist.");
    } else {
        blockers.push_back("Modular runtime owners are incomplete.");
    }
    // This folder is not among the required ones, so its absence gives a warning and leaves
    // readiness alone.
    const bool android_ready = has_folder("android/");
    if (android_ready) {
        notes.push_back("Android folder exists.");
    } else {
        warnings.push_back("Android folder not found. Android export may need template/project setup.");
    }
    notes.push_back("Windows runtime readiness depends on Vexel export preset validation.");

    // Has to follow every check that can add a blocker. A new check placed below this line would
    // not affect readiness.
    const bool ready = blockers.empty();
    // "ok" and "release_ready" carry the same value. build_human_summary() reads several of these
    // keys by name, so renaming one here would silently make the summary show its default.
    eng::Dictionary report{{"ok", ready},
                           {"manager", "ExportReleaseManager"},
                           {"version", kVersion},
                           {"release_ready", ready},
                           {"checked_ms", std::int64_t(eng::clock::ticks_msec())},
                           {"platform", eng::system::os_name()},
                           {"required_paths_missing", missing_paths},
                           {"required_folders_missing", missing_folders},
                           {"warnings", warnings},
                           {"blockers", blockers},
                           {"windows_ready", true},
                           {"android_ready", android_ready},
                           {"asset_ready", asset_ready},
                           {"runtime_ready", runtime_ready},
                           {"notes", notes},
                           {"puzzle_image_count", images}};
    // Both members are set before the first signal, so get_last_report() and is_release_ready()
    // already agree with the report that receivers are handed.
    last_report_ = report;
    ready_ = ready;
    emit_signal(contract::release_check_completed, report);
    // Sent after every check, whether or not readiness differs from the previous result.
    emit_signal(contract::release_ready_changed, ready, report);
    if (!ready) {
        // One signal per blocker, in the order found: components, then folders, then the runtime
        // owners.
        for (const eng::Variant& blocker : blockers) emit_signal(contract::release_blocker_found, blocker);
    }
    eng::log::print_if(debug_prints, eng::format("[ExportReleaseManager] RELEASE CHECK AAA -> ready=%s blockers=%d warnings=%d",
                                                 ready ? "true" : "false", std::int64_t(blockers.size()),
                                                 std::int64_t(warnings.size())));
    return report;
}

std::string ExportReleaseManager::build_human_summary(const eng::Dictionary& report) const {
    // An empty argument, which is also the default, selects the stored report. Only when that is
    // empty too does the fixed sentence below come back.
    const eng::Dictionary& r = report.empty() ? last_report_ : report;
    if (r.empty()) return "No release check has been run yet.";
    // Every read has a default, so a report with missing keys still gives a summary with zero
    // counts.
    const eng::Array blockers = r.get("blockers", eng::Array()).as_array();
    const eng::Array warnings = r.get("warnings", eng::Array()).as_array();
    const eng::Array notes = r.get("notes", eng::Array()).as_array();
    std::vector<std::string> lines = {
        "Quillbrook Release Readiness Report",
        std::string("Ready: ") + (r.get("release_ready", false).to_bool() ? "true" : "false"),
        "Platform: " + r.get("platform", "").to_string(),
        "Puzzle images: " + std::to_string(r.get("puzzle_image_count", 0).to_int()),
        "Blockers: " + std::to_string(blockers.size()),
        "Warnings: " + std::to_string(warnings.size()),
    };
    // The order of the pairs is the order of the text: blockers first, then warnings, then notes,
    // one line for each entry.
    for (const auto& [prefix, list] : {std::pair{"- BLOCKER: ", &blockers}, {"- WARNING: ", &warnings}, {"- NOTE: ", &notes}}) {
        for (const eng::Variant& text : *list) lines.push_back(prefix + text.to_string());
    }
    return eng::join(lines, "\n");
}

// Returns to the state before any check, without a signal: not ready, and no report to summarise.
void ExportReleaseManager::clear_report() {
    last_report_.clear();
    ready_ = false;
}

}  // namespace game::app
