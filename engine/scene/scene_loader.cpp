/*
 * Turns a JSON description of nodes into a checked PackedScene, and a PackedScene into a tree of
 * nodes. load_scene and from_description both go through checked, where check_node walks the whole
 * description and writes a normalised copy with all five keys present and property values in their
 * declared types. build depends on that copy: it reads the keys without testing them. While
 * loading, the reason for a failure travels up as text and is logged once, in fail.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/engine_classes.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

// Scene files are packaged content of modest size.
constexpr std::size_t kMaxSceneBytes = std::size_t(8) << 20;

// The exact count matters because callers index the elements right after this returns true.
bool all_numbers(const Array& a, std::size_t count) {
    if (a.size() != count) return false;
    for (const Variant& v : a) {
        if (!v.is_number()) return false;
    }
    return true;
}

// A JSON value in the shape of a property's type; false when it does not fit.
bool coerce(const Variant& value, Variant::Type type, Variant& out) {
    using T = Variant::Type;
    // Taken before the kind of value is known, so a case must test is_array before it reads an
    // element.
    const Array& a = value.as_array();
    switch (type) {
        // A property declared as Nil takes a value of any kind, unchanged.
        case T::Nil: out = value; return true;
        case T::Bool:
            if (!value.is_bool()) return false;
            out = value;
            return true;
        case T::Int:
            // A whole float is accepted as an integer: 3.0 is stored as 3, while 3.5 differs from
            // its integer form and is refused.
            if (value.is_int()) out = value;
            else if (value.is_float() && value.to_float() == double(value.to_int())) out = Variant(value.to_int());
            else return false;
            return true;
        case T::Float:
            if (!value.is_number()) return false;
            // Converts integers too, so a JSON 10 reaches a float property as 10.0.
            out = Variant(value.to_float());
            return true;
        case T::String:
        case T::NodePath:
            if (!value.is_string()) return false;
            out = type == T::String ? value : Variant(NodePath(value.as_string()));
            return true;
        case T::Vector2:
            if (!value.is_array() || !all_numbers(a, 2)) return false;
            out = Variant(Vector2(a[0].to_float(), a[1].to_float()));
            return true;
        case T::Vector2i:
            // Stricter than the Int case: a float element is refused here even when it is whole.
            if (!value.is_array() || a.size() != 2 || !a[0].is_int() || !a[1].is_int()) return false;
            out = Variant(Vector2i(a[0].to_int(), a[1].to_int()));
            return true;
        case T::Rect2:
            if (!value.is_array() || !all_numbers(a, 4)) return false;
            out = Variant(Rect2(a[0].to_float(), a[1].to_float(), a[2].to_float(), a[3].to_float()));
            return true;
        case T::Color:
            if (value.is_string()) {
                // Passed to from_html as the fallback; getting it back is taken to mean that the
                // text is not a colour.
                const Color bad(-1, -1, -1, -1);
                Color c = Color::from_html(value.as_string(), bad);
                if (c == bad) return false;
                out = Variant(c);
                return true;
            }
            if (!value.is_array() || !(all_numbers(a, 3) || all_numbers(a, 4))) return false;
            // Three numbers mean an opaque colour: [1, 0, 0] gets alpha 1.0.
            out = Variant(Color(a[0].to_float(), a[1].to_float(), a[2].to_float(), a.size() == 4 ? a[3].to_float() : 1.0));
            return true;
        case T::Array:
            if (!value.is_array()) return false;
            out = value;
            return true;
        case T::PackedStringArray: {
            if (!value.is_array()) return false;
            // A single entry that is not a text rejects the whole list; nothing is converted or
            // skipped.
            PackedStringArray strings;
            for (const Variant& v : a) {
                if (!v.is_string()) return false;
                strings.push_back(v.as_string());
            }
            out = Variant(strings);
            return true;
        }
        case T::Dictionary:
            if (!value.is_dictionary()) return false;
            out = value;
            return true;
        // No JSON value stands for an object, so such a property cannot be set from a description.
        case T::Object: return false;
    }
    return false;
}

// Checks one node description and returns it normalised (class and name
// filled in, property values in their types); false with `error` otherwise.
bool check_node(const Variant& value, const std::string& where, const std::string& default_name, Dictionary& out,
                std::string& error) {
    // `where` is the path of the parent and is empty for the root. Until the name of this node is
    // known, errors carry that path; after that they carry `here`.
    if (!value.is_dictionary()) {
        error = where + ": a node must be a JSON object";
        return false;
    }
    const Dictionary& node = value.as_dictionary();
    // A misspelt key such as "childs" is an error here; otherwise its content would be dropped in
    // silence.
    for (const auto& [key, v] : node) {
        if (key != "class" && key != "name" && key != "properties" && key != "groups" && key != "children") {
            error = where + ": unknown key \"" + key + "\"";
            return false;
        }
    }
    const Variant class_value = node.get("class", Variant("Node"));
    if (!class_value.is_string()) {
        error = where + ": \"class\" must be a text";
        return false;
    }
    const std::string class_name = class_value.as_string();
    const ClassInfo* info = class_registry::find_info(class_name);
    // build makes nodes only, so a registered class that does not derive from Node is refused like
    // an unknown one.
    if (!info || !info->is_a("Node")) {
        error = where + ": unknown node class \"" + class_name + "\"";
        return false;
    }
    // The fallback uses the registered name of the class rather than the text under "class", which
    // may be a path.
    const Variant name_value = node.get("name", Variant(default_name.empty() ? info->name() : default_name));
    if (!name_value.is_string() || name_value.as_string().empty()) {
        error = where + ": \"name\" must be a non-empty text";
        return false;
    }
    // For a child "Label" of the root "Board" this gives "/Board/Label".
    const std::string here = where + "/" + name_value.as_string();
    out.set("class", class_name);
    out.set("name", name_value);

    Dictionary properties;
    const Variant props = node.get("properties", Variant(Dictionary()));
    if (!props.is_dictionary()) {
        error = here + ": \"properties\" must be an object";
        return false;
    }
    for (const auto& [key, v] : props.as_dictionary()) {
        const PropertyInfo* p = info->find_property(key);
        // build ignores the result of set, so a property that is undeclared or read-only has to be
        // caught here.
        if (!p || !p->setter) {
            error = here + ": " + info->name() + " has no settable property \"" + key + "\"";
            return false;
        }
        Variant typed;
        if (!coerce(v, p->type, typed)) {
            error = here + ": property \"" + key + "\" has a value of the wrong shape for " + Variant::type_name(p->type);
            return false;
        }
        properties.set(key, typed);
    }
    out.set("properties", properties);

    const Variant groups = node.get("groups", Variant(Array()));
    if (!groups.is_array()) {
        error = here + ": \"groups\" must be a list of texts";
        return false;
    }
    for (const Variant& g : groups.as_array()) {
        if (!g.is_string()) {
            error = here + ": \"groups\" must be a list of texts";
            return false;
        }
    }
    out.set("groups", groups);

    const Variant children = node.get("children", Variant(Array()));
    if (!children.is_array()) {
        error = here + ": \"children\" must be a list of nodes";
        return false;
    }
    Array checked;
    for (const Variant& child : children.as_array()) {
        Dictionary c;
        // The first bad node ends the whole check, with `error` as the deepest call wrote it.
        // `out` may then be half filled, so callers must drop it.
        if (!check_node(child, here, "", c, error)) return false;
        checked.push_back(c);
    }
    out.set("children", checked);
    return true;
}

// Expects a description normalised by check_node. Properties and groups are set while the node has
// no parent, and a child is complete with its own subtree before it is attached. The caller owns
// the result.
Node* build(const Dictionary& desc) {
    Node* node = class_registry::create_node(desc.get("class").as_string());
    if (!node) return nullptr;
    node->set_name(desc.get("name").as_string());
    for (const auto& [key, value] : desc.get("properties").as_dictionary()) node->set(key, value);
    for (const Variant& g : desc.get("groups").as_array()) node->add_to_group(g.as_string());
    for (const Variant& child : desc.get("children").as_array()) {
        Node* c = build(child.as_dictionary());
        if (!c) {
            // The caller gets only nullptr and could not reach the part built so far, so it is
            // freed here.
            node->free();
            return nullptr;
        }
        node->add_child(c);
    }
    return node;
}

// The same owner is handed down at each level, so a grandchild gets the scene root and not its
// direct parent. The starting node itself is left untouched.
void set_owner_below(Node* node, Node* owner) {
    for (Node* c : node->get_children()) {
        c->set_owner(owner);
        set_owner_below(c, owner);
    }
}

// "assets/scenes/intro.json" gives "intro" and "a.b.json" gives "a.b". A name like ".json" gives
// an empty text, for which check_node falls back to the class name.
std::string file_stem(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::shared_ptr<PackedScene> fail(std::string message, std::string* error) {
    // Logged before the message is moved into `error`. The nullptr result lets callers fail in a
    // single return statement.
    log::error("[SceneLoader] " + message);
    if (error) *error = std::move(message);
    return nullptr;
}

}  // namespace

std::shared_ptr<PackedScene> PackedScene::checked(const Dictionary& root, std::string_view default_root_name,
                                                  std::string& reason) {
    // Must come before check_node, which looks up class names in the registry. Failures are only
    // reported through `reason`, so that load_scene can put the file name in front before logging.
    register_engine_classes();
    Dictionary normalised;
    if (!check_node(Variant(root), "", std::string(default_root_name), normalised, reason)) return nullptr;
    auto scene = std::make_shared<PackedScene>();
    scene->description_ = normalised;
    return scene;
}

std::shared_ptr<PackedScene> PackedScene::from_description(const Dictionary& root, std::string* error,
                                                           std::string_view default_root_name) {
    std::string reason;
    auto scene = checked(root, default_root_name, reason);
    return scene ? scene : fail(reason, error);
}

Node* PackedScene::instantiate() const {
    // A PackedScene that did not come from checked has no description to build from.
    if (description_.empty()) return nullptr;
    Node* root = build(description_);
    if (!root) {
        log::error("[SceneLoader] a scene of " + get_path() + " could not be instanced");
        return nullptr;
    }
    // Done once the tree is complete, so one walk reaches all nodes below the root.
    set_owner_below(root, root);
    return root;
}

// Each stage needs the one before it: resolve, read, parse, check. The first that fails decides
// the message, and no scene is returned.
std::shared_ptr<PackedScene> load_scene(std::string_view path, std::string* error) {
    const std::string shown(path);
    auto resolved = files::resolve_resource_path(path);
    if (!resolved || !files::is_file(*resolved)) return fail("Scene file is missing: " + shown, error);
    auto text = files::read_text(*resolved);
    if (!text) return fail("Scene file could not be read: " + shown, error);
    // The parser is given a limit of 8 << 20 = 8388608 bytes.
    JsonParseResult parsed = json_parse(*text, kMaxSceneBytes);
    if (!parsed.ok) {
        return fail("Scene file is not valid JSON: " + shown + " (line " + std::to_string(parsed.error_line) + ": " +
                        parsed.error_message + ")",
                    error);
    }
    // A list or a number is valid JSON too, but checked needs a dictionary.
    if (!parsed.value.is_dictionary()) return fail("Scene file does not describe a node: " + shown, error);
    std::string reason;
    // A root without a "name" is called after the file, so intro.json gives a root "intro".
    auto scene = PackedScene::checked(parsed.value.as_dictionary(), file_stem(shown), reason);
    if (!scene) return fail("Scene file " + shown + " is malformed: " + reason, error);
    // Keeps the path as the caller wrote it, not the resolved one; instantiate shows it in its
    // error line.
    scene->set_path(shown);
    return scene;
}

// Looks only for the file, so load_scene can still fail on a path for which this is true.
bool scene_exists(std::string_view path) {
    auto resolved = files::resolve_resource_path(path);
    return resolved && files::is_file(*resolved);
}

}  // namespace eng
