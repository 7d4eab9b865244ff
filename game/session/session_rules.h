// The session manager's value rules: setup tokens, its own table of world
// ids, and the world, sub-mode, engine, category and runtime type derived
// from a mode. Pure functions of their arguments.
#pragma once

#include <string>
#include <string_view>

namespace game::session {

inline constexpr int kMinPieceCount = 6;
inline constexpr int kMaxPieceCount = 400;
inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 4;

// Trimmed, lower-cased, "-" and blanks as "_"; the fallback when that is empty.
std::string clean_token(std::string_view value, std::string_view fallback);
// One of the ten world ids; anything else (the empty text too) is "language".
std::string normalize_mode(std::string_view mode);

std::string world_rule(std::string_view world, std::string_view mode);
std::string sub_mode_rule(std::string_view sub_mode, std::string_view mode);
std::string engine_rule(std::string_view mode, std::string_view sub_mode);
std::string category_rule(std::string_view mode, std::string_view sub_mode);
std::string runtime_type_rule(std::string_view mode, std::string_view sub_mode);

int clamp_piece_count(long long count);
int clamp_level(long long level);

}  // namespace game::session
