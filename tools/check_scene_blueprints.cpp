// Checks the packaged picture tables (scene blueprints, visual objects,
// word semantics, simple-world rows) against their rules; prints each
// problem and exits with 1 when there is any.
#include <cstdio>

#include "engine/platform/application.h"
#include "game/app/app_identity.h"
#include "game/content/content_contract.h"
#include "game/lessons/lesson_tables.h"
#include "game/lessons/scene_content_checks.h"

int main(int argc, char** argv) {
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    namespace lessons = game::lessons;
    const eng::Dictionary& blueprint_file = lessons::lesson_table("scene_blueprints");
    const eng::Dictionary blueprints =
        blueprint_file.get(game::content::contract::real_scene_blueprints, eng::Dictionary()).as_dictionary();
    std::vector<std::string> problems = lessons::scene_blueprint_problems(blueprint_file);
    for (const std::string& line : lessons::word_semantics_problems(lessons::lesson_table("word_semantics"), blueprints))
        problems.push_back("word semantics: " + line);
    for (const std::string& line : lessons::simple_world_problems(lessons::lesson_table("simple_worlds"), blueprints))
        problems.push_back("simple worlds: " + line);
    for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    std::printf("scene tables: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
