/*
 * Keeps the intro's built-in English lines in one compile-time array and lends it out as a
 * read-only view. The array's size is written out, so one line too many fails to compile, while
 * one too few leaves a row with empty fields at the end. Piece keys are lower case because the
 * piece layer lower-cases a node's name before asking for its line.
 */
#include "game/intro/intro_dialogue_table.h"

#include <array>

namespace game::intro {

namespace {

// The English lines match the interface-text service's built-in intro texts;
// the piece lines carry no speaker, so a piece line clears the name label.
constexpr std::array<IntroDialogueLine, 21> kLines{{
    {"squirrel_opening", "Squirrel",
     "Welcome to Quillbrook, a world of smart living, smart choices and growing every day!"},
    {"squirrel_intro", "Squirrel", "Welcome to Quillbrook!"},
    {"farmer_life_message", "Farmer",
     "Sow the seeds of a healthy life and take care of your own path. Be kind to others. "
     "Spend your time wisely."},
    {"farmer_intro", "Farmer", "Let\u2019s build your future step by step."},
    {"squirrel_game_intro", "Squirrel", "Every puzzle makes you stronger."},
    {"celebration", "Narrator", "Great job!"},
    {"squirrel_final_ready", "Squirrel", "Get ready for the next step."},
    {"squirrel_final_start_1", "Squirrel", "Your journey starts here."},
    {"squirrel_final_start_2", "Squirrel", "Now begin with confidence."},
    {"start_reveal", "Narrator", "Press START to begin!"},
    {"piece_0101", "", "Calm focus solves more than panic."},
    {"piece_0102", "", "Small steps create big results."},
    {"piece_0103", "", "Think before acting."},
    {"piece_0104", "", "Every action has value."},
    {"piece_0105", "", "Build your future wisely."},
    {"piece_0106", "", "Stay patient."},
    {"piece_0107", "", "Knowledge is power."},
    {"piece_0108", "", "Keep learning."},
    {"piece_0109", "", "Stay consistent."},
    {"piece_0110", "", "Believe in progress."},
    {"piece_0111", "", "Start your journey now!"},
}};

}  // namespace

// The span points into static storage, so a caller may keep it and its string views for the whole
// run. It has no index by key; finding a line means walking it.
std::span<const IntroDialogueLine> intro_dialogue_lines() { return kLines; }

}  // namespace game::intro
