// Names by which components reach each other's methods, signals and record
// keys. Each subsystem declares the names others use in one contract header
// (game/<subsystem>/<subsystem>_contract.h), as constants of these types,
// and both the callee's reflection table and its callers use the constants:
//
//   namespace game::board::contract {
//   inline constexpr eng::MethodName build_puzzle{"build_puzzle"};
//   inline constexpr eng::SignalName word_long_pressed{"word_long_pressed"};
//   inline constexpr eng::KeyName piece_count{"piece_count"};
//   }
//
//   c.method(contract::build_puzzle, &PuzzleBoard::build_puzzle);      // callee
//   if (board->has_method(contract::build_puzzle)) board->call(contract::build_puzzle);  // caller
//
// The kind in the type lets the contract test check each method and signal
// against the registered classes.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct MemberName {
    std::string_view text;

    constexpr operator std::string_view() const { return text; }
    operator std::string() const { return std::string(text); }
    friend constexpr bool operator==(MemberName a, std::string_view b) { return a.text == b; }
};

struct MethodName : MemberName {};
struct SignalName : MemberName {};
struct KeyName : MemberName {};

}  // namespace eng
