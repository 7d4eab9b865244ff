// ExportReleaseManager: one of the runtime owners. A self-check of the
// packaged build before a release: required components and folders, the
// number of puzzle pictures, the Android and Windows basics, gathered into a
// report of blockers, warnings and notes with a plain-text summary.
//
// A component counts as packaged when the component registry knows its
// packaged path; a folder when the content folder holds it or a registered
// required component lives in it. Tests replace both sources.
#pragma once

#include <functional>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::app {

class ExportReleaseManager : public eng::Node {
    ENG_CLASS(ExportReleaseManager, eng::Node)

public:
    static constexpr const char* kVersion = "EXPORT_RELEASE_GLOBAL_AAA_V1";

    ExportReleaseManager();

    bool debug_prints = true;
    std::function<bool(const std::string& packaged_path)> component_present;
    std::function<bool(const std::string& folder)> folder_present;
    std::string content_root;  // where the packaged folders and pictures are looked for

    eng::Dictionary run_release_readiness_check();
    eng::Dictionary get_last_report() const { return last_report_; }
    bool is_release_ready() const { return ready_; }
    std::string build_human_summary(const eng::Dictionary& report = {}) const;
    void clear_report();

    // The packaged path under which each required component is looked up.
    static const std::vector<std::string>& required_component_paths();

private:
    static void bind_members(eng::ClassInfo& c);
    std::int64_t count_puzzle_images() const;

    eng::Dictionary last_report_;
    bool ready_ = false;
};

}  // namespace game::app
