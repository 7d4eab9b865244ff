// The generator's collaborators: child nodes made by name from the class
// registry (never loaded from a path), adopted when a child of that name
// already stands there, and skipped while missing.
#include "engine/core/string_utils.h"
#include "engine/scene/class_registry.h"
#include "game/content/content_contract.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/lessons_contract.h"

namespace game::generator {
namespace {

// The node name is what a child is looked up by; the component is its key in the class registry.
// They are separate texts and need not match.
struct Collaborator {
    const char* node_name;
    const char* component;
};
// Booting and the accessors below share these constants, so a child is created under the very name
// by which it is later found.
constexpr Collaborator kLessonEngines{"LessonEngines", "lessons/LessonEngines"};
constexpr Collaborator kLessonContent{"LessonContent", "content/LessonContent"};
constexpr Collaborator kPictureLibrary{"PictureLibrary", "pictures/PictureLibrary"};
constexpr Collaborator kCollaborators[] = {kLessonEngines, kLessonContent, kPictureLibrary};

// Existing, Adopted and Created come with a node; the other four come with null and say why.
enum class Made { Existing, Adopted, NoName, Missing, Invalid, NotNode, Created };
struct MadeChild {
    eng::Node* node = nullptr;
    Made how = Made::Missing;
};

// A child waiting for deletion counts as absent, so nobody is handed a node about to vanish.
eng::Node* live_child(const eng::Node& parent, std::string_view node_name) {
    eng::Node* child = parent.get_node_or_null(eng::NodePath(std::string(node_name)));
    return child != nullptr && !child->is_queued_for_deletion() ? child : nullptr;
}

// Tries the cheapest source first: the node already held, then a live child of that name, then a
// new one from the registry. Looking for the child before creating is what prevents a second node
// for the same role.
MadeChild adopt_or_create_child(eng::Node& parent, eng::Node* current, const std::string& component,
                                const std::string& node_name) {
    if (current != nullptr && !current->is_queued_for_deletion()) return {current, Made::Existing};
    if (eng::Node* child = live_child(parent, node_name)) return {child, Made::Adopted};
    if (component.empty()) return {nullptr, Made::NoName};
    if (!eng::class_registry::has(component)) return {nullptr, Made::Missing};
    eng::Object* object = eng::class_registry::create(component);
    if (object == nullptr) return {nullptr, Made::Invalid};
    auto* node = dynamic_cast<eng::Node*>(object);
    if (node == nullptr) {
        // The object has no parent yet, so nothing else would release it.
        delete object;
        return {nullptr, Made::NotNode};
    }
    // Named before it joins the tree, so it stands there from the start under the name live_child
    // looks for.
    node->set_name(node_name);
    parent.add_child(node);
    return {node, Made::Created};
}

}  // namespace

// Can be called again: children already standing are adopted without a log line, and one that was
// missing gets another try.
void PuzzleGenerator::boot_collaborators() {
    for (const Collaborator& collaborator : kCollaborators) {
        const MadeChild made = adopt_or_create_child(*this, nullptr, collaborator.component, collaborator.node_name);
        if (made.how == Made::Created) log(std::string("COLLABORATOR CONNECTED -> ") + collaborator.node_name);
        else if (made.node == nullptr) log(std::string("COLLABORATOR MISSING -> ") + collaborator.node_name);
    }
}

// These accessors never create anything. They return null before booting, for a missing component
// and for a child queued for deletion, so callers test the result each time.
eng::Node* PuzzleGenerator::lesson_engines() const { return live_child(*this, kLessonEngines.node_name); }
eng::Node* PuzzleGenerator::lesson_content() const { return live_child(*this, kLessonContent.node_name); }
eng::Node* PuzzleGenerator::picture_library() const { return live_child(*this, kPictureLibrary.node_name); }

// Returns a live director or null, and logs only a creation or a failure. A blank component name
// is a silent null, which leaves that director switched off; a missing component is logged again
// at each request.
eng::Node* PuzzleGenerator::load_director(eng::Node* current, const std::string& component_name,
                                          const std::string& node_name) {
    const std::string name = eng::trim(component_name);
    const MadeChild made = adopt_or_create_child(*this, current, name, node_name);
    const std::string where = node_name + " path=" + name;
    switch (made.how) {
        case Made::Missing: log("EXTERNAL DIRECTOR MISSING -> " + where); break;
        case Made::Invalid: log("EXTERNAL DIRECTOR INVALID SCRIPT -> " + where); break;
        case Made::NotNode: log("EXTERNAL DIRECTOR NOT NODE -> " + where); break;
        case Made::Created:
            log("EXTERNAL DIRECTOR CONNECTED -> " + where + " type=" + made.node->get_class_info().name());
            break;
        default: break;
    }
    return made.node;
}

eng::Node* PuzzleGenerator::get_kids_pedagogy_director() {
    // The stored handle is overwritten on each call, so a director queued for deletion gives way
    // to its replacement or to null.
    _kids_pedagogy_director =
        load_director(_kids_pedagogy_director.get(), kids_pedagogy_director_script_path, "KidsPedagogyDirector");
    return _kids_pedagogy_director.get();
}

eng::Node* PuzzleGenerator::get_educational_image_director() {
    _educational_image_director = load_director(_educational_image_director.get(),
                                                educational_image_director_script_path, "EducationalImageDirector");
    return _educational_image_director.get();
}

void PuzzleGenerator::boot_external_directors() {
    // The results can be ignored because the getters store them. Booting early is no precondition
    // either, since the bridge calls the same getters and they load on demand.
    get_kids_pedagogy_director();
    get_educational_image_director();
    log("AAA EXTERNAL DIRECTORS BOOTED -> pedagogy/image");
}

}  // namespace game::generator
