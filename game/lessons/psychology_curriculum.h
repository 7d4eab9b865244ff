// The psychology curriculum: one packaged JSON lesson file per track, found
// among four locations and read in any of four shapes (a list of lessons,
// "lessons", "modules" or "items"). Every lesson object becomes one row
// with a default for each missing field; each track's rows are read once
// and kept for the life of the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::lessons {

// "growth" for psychology_general and every mode outside the ten tracks.
std::string psychology_track_key_for_mode(std::string_view mode);
// The scene of a lesson whose scene field is blank: the track's own world
// ("psychology_general" for growth and for any other key).
std::string psychology_scene_for_track_key(std::string_view track_key);
// "Parenting Psychology", "Career Psychology", "Educational Guidance", else "General Psychology".
std::string psychology_track_title(std::string_view mode);

// Array items or ",", ";", "|" parts of a text, trimmed, without empty ones
// and repeats (exact comparison); nothing for any other value.
eng::PackedStringArray psychology_clean_string_array(const eng::Variant& value);
// One lesson object as a full row. fallback_id is the lesson's running number
// in its file, fallback_module the module name its shape gives.
eng::Dictionary psychology_normalize_json_lesson(const eng::Dictionary& raw, std::string_view track_key,
                                                 std::int64_t fallback_id, std::string_view fallback_module = "");
// The rows of a parsed lesson file, in file order.
eng::Array psychology_extract_lessons_from_json(const eng::Variant& parsed, std::string_view track_key);

struct PsychologyCurriculumSettings {
    bool json_enabled = true;
    std::string root = "res://data";
    bool print_loads = true;
};

class PsychologyCurriculum {
public:
    using Printer = std::function<void(const std::string& line)>;

    // The track's four locations in order, blanks and repeats dropped.
    static std::vector<std::string> candidate_paths(std::string_view mode, std::string_view root);
    // The first candidate that is a packaged file, else the first candidate.
    static std::string path_for_mode(std::string_view mode, std::string_view root);

    // The track's rows; the first request reads the file, every later one is a
    // look-up. Each track's load line goes to `print` at most once.
    const eng::Array& rows_for_mode(std::string_view mode, const PsychologyCurriculumSettings& settings,
                                    const Printer& print);

private:
    // A file's rows, or its failure reason; empty rows come with a reason only
    // when the file could not be used.
    struct ReadResult {
        eng::Array rows;
        std::string failure;
    };
    static ReadResult read_track_file(const std::string& path, std::string_view track_key);

    std::map<std::string, eng::Array, std::less<>> _rows_by_track;
    std::set<std::string, std::less<>> _load_line_printed;
};

}  // namespace game::lessons
