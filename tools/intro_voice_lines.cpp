// Prints the lines the intro's voice-over speaks, one "seconds|text" line
// each: the subtitle line the intro shows as each piece starts to fly in,
// taken from the game's own dialogue table and piece-to-line rule, at the
// moment the sequence shows it when the voice-over runs its full length.
//
//   intro_voice_lines PIECE_BOXES.txt VOICE_OVER_SECONDS
//
// PIECE_BOXES.txt names the pieces in flying order.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/intro/intro_dialogue_table.h"
#include "game/intro/intro_piece_layer.h"
#include "tools/intro_piece_boxes.h"

namespace {

// A line is shown one frame after its burst ends.
constexpr double kFrameSeconds = 1.0 / 60.0;

std::string_view english_line(const std::string& key) {
    for (const game::intro::IntroDialogueLine& line : game::intro::intro_dialogue_lines())
        if (line.key == key) return line.text;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PIECE_BOXES.txt VOICE_OVER_SECONDS\n", argv[0]);
        return 2;
    }
    const auto pieces = tools::read_intro_piece_boxes(argv[1]);
    const double voice_seconds = std::atof(argv[2]);
    if (!pieces || pieces->empty() || voice_seconds <= 0.1) {
        std::fprintf(stderr, "need the piece boxes and a voice-over length\n");
        return 1;
    }
    game::intro::IntroPieceLayer layer;
    const auto timing = layer.sequence_timing(voice_seconds + layer.qbk_intro_audio_visual_gap_seconds,
                                              int(pieces->size()));
    for (std::size_t place = 0; place < pieces->size(); ++place) {
        const std::string key = game::intro::IntroPieceLayer::dialogue_key_for_place(int(place), (*pieces)[place].name);
        if (key.empty()) continue;
        const std::string_view text = english_line(key);
        if (text.empty()) {
            std::fprintf(stderr, "no line for %s\n", key.c_str());
            return 1;
        }
        const double at = layer.first_piece_delay + double(place) * timing.cycle + timing.burst + kFrameSeconds;
        std::printf("%.2f|%.*s\n", at, int(text.size()), text.data());
    }
    return 0;
}
