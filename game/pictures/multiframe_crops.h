// Multiframe sources: a packaged picture holding a grid of frames, read as
// one virtual record per frame ("MULTIFRAME::<source>::grid<rows>x<cols>::frame<i>"),
// and the cut of one frame as a picture. Off unless two settings allow it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/render/image.h"
#include "game/pictures/record_index.h"

namespace game::pictures {

struct FrameGrid {
    int columns = 0, rows = 0;  // 1..8 each; (0, 0) when unreadable
    bool readable() const { return columns > 0 && rows > 0; }
};

struct MultiframeRules {
    bool engine_enabled = false;
    bool runtime_disabled = true;
    std::int64_t max_frames = 25;
    bool print_records = true;
};

bool is_multiframe_source(std::string_view path, const MultiframeRules& rules);
FrameGrid multiframe_grid_from_path(std::string_view path);
std::string multiframe_topic_from_path(std::string_view path);
eng::PackedStringArray multiframe_words_for_topic(std::string_view topic, std::int64_t frame_count);
std::string multiframe_record_sentence(std::string_view word, std::string_view topic, std::string_view bucket,
                                       const NaturalSentence& natural);
std::string multiframe_virtual_path(std::string_view source_path, FrameGrid grid, std::int64_t frame_index);

struct VirtualFrame {
    std::string source_path;
    FrameGrid grid;
    std::int64_t frame_index = 0;
};
std::optional<VirtualFrame> parse_multiframe_virtual_path(std::string_view virtual_path);
eng::Dictionary virtual_frame_dictionary(const VirtualFrame& frame);

eng::Array multiframe_virtual_records(std::string_view path, const MultiframeRules& multiframe, const RecordRules& rules);

// The frame's cell of the source, resized with Lanczos to the target (each
// side at least 256); empty for an empty source.
eng::Image crop_frame(const eng::Image& source, const VirtualFrame& frame, eng::Vector2i target);

}  // namespace game::pictures
