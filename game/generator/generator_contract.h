// Keys of the generated puzzle payload, the record the puzzle generator hands
// to the board. The generator is not built yet; these are the keys the board
// already reads.
#pragma once

#include "engine/scene/member_name.h"

namespace game::generator::contract {

// The sentence and its word tokens.
inline constexpr eng::KeyName sentence_text{"sentence_text"};
inline constexpr eng::KeyName generated_sentence_text{"generated_sentence_text"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName word_tokens{"word_tokens"};
inline constexpr eng::KeyName generated_word_tokens{"generated_word_tokens"};

// Where the picture lies, in the order the board tries them, and the picture itself.
inline constexpr eng::KeyName selected_image_path{"selected_image_path"};
inline constexpr eng::KeyName image_path{"image_path"};
inline constexpr eng::KeyName current_image_path{"current_image_path"};
inline constexpr eng::KeyName source_image_path{"source_image_path"};
inline constexpr eng::KeyName last_image_path{"last_image_path"};
inline constexpr eng::KeyName board_image_path{"board_image_path"};
inline constexpr eng::KeyName puzzle_image_path{"puzzle_image_path"};
inline constexpr eng::KeyName real_image_path{"real_image_path"};
inline constexpr eng::KeyName photo_path{"photo_path"};
inline constexpr eng::KeyName texture{"texture"};

// Who made the payload, its version and its word.
inline constexpr eng::KeyName semantic_owner{"semantic_owner"};
inline constexpr eng::KeyName source{"source"};
inline constexpr eng::KeyName semantic_payload_version{"semantic_payload_version"};
inline constexpr eng::KeyName word{"word"};
inline constexpr eng::KeyName alphabet_word{"alphabet_word"};
inline constexpr eng::KeyName dictionary_word{"dictionary_word"};

// The visual world the puzzle belongs to.
inline constexpr eng::KeyName mode{"mode"};
inline constexpr eng::KeyName puzzle_mode{"puzzle_mode"};
inline constexpr eng::KeyName sub_mode{"sub_mode"};
inline constexpr eng::KeyName category{"category"};

// The frame of a letter card in the language atlas.
inline constexpr eng::KeyName frame{"frame"};
inline constexpr eng::KeyName frame_index{"frame_index"};
inline constexpr eng::KeyName alphabet_frame{"alphabet_frame"};
inline constexpr eng::KeyName alphabet_frame_index{"alphabet_frame_index"};
inline constexpr eng::KeyName generated_frame{"generated_frame"};
inline constexpr eng::KeyName generated_frame_index{"generated_frame_index"};
inline constexpr eng::KeyName generated_image_prompt{"generated_image_prompt"};
inline constexpr eng::KeyName image_prompt{"image_prompt"};
inline constexpr eng::KeyName generated_puzzle_id{"generated_puzzle_id"};

}  // namespace game::generator::contract
