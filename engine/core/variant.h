// Variant: the engine's dynamic value. Records are Dictionaries of Variants.
// Array and Dictionary are values with copy-on-write storage: a copy is cheap,
// and a "deep copy" is a plain copy. Object references inside are shared.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/shared_storage.h"

namespace eng {

class Object;
class Variant;

using ObjectId = std::uint64_t;

// A distinct "packed" array of strings, told apart from an Array of strings.
struct PackedStringArray {
    std::vector<std::string> items;
    PackedStringArray() = default;
    PackedStringArray(std::initializer_list<std::string> list) : items(list) {}
    explicit PackedStringArray(std::vector<std::string> list) : items(std::move(list)) {}
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const std::string& operator[](std::size_t i) const { return items[i]; }
    std::string& operator[](std::size_t i) { return items[i]; }
    void push_back(std::string s) { items.push_back(std::move(s)); }
    bool has(std::string_view s) const;
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool operator==(const PackedStringArray&) const = default;
};

struct NodePath {
    std::string path;
    NodePath() = default;
    NodePath(std::string p) : path(std::move(p)) {}
    NodePath(const char* p) : path(p) {}
    bool empty() const { return path.empty(); }
    bool operator==(const NodePath&) const = default;
};

// Weak reference to an Object by id: reads as nil once the object is freed.
struct ObjectRef {
    ObjectId id = 0;
    Object* get() const;  // nullptr when freed
    bool operator==(const ObjectRef&) const = default;
};

class Array {
public:
    Array();
    Array(std::initializer_list<Variant> list);
    explicit Array(std::vector<Variant> list);

    std::size_t size() const;
    bool empty() const;
    const Variant& operator[](std::size_t i) const;
    Variant& operator[](std::size_t i);  // detaches
    const Variant& at(std::size_t i) const;
    // Out-of-range reads give nil instead of failing.
    Variant get(std::int64_t i, const Variant& fallback) const;
    const Variant& front() const;
    const Variant& back() const;

    void push_back(Variant v);
    void pop_back();
    Variant pop_front();
    void insert(std::size_t index, Variant v);
    void remove_at(std::size_t index);
    void erase(const Variant& v);  // first equal element
    void clear();
    void resize(std::size_t n);
    void append_array(const Array& other);
    std::int64_t find(const Variant& v, std::size_t from = 0) const;  // -1 when absent
    bool has(const Variant& v) const;
    Array slice(std::size_t begin, std::size_t end) const;  // [begin, end)

    std::vector<Variant>::const_iterator begin() const;
    std::vector<Variant>::const_iterator end() const;
    const std::vector<Variant>& items() const;
    std::vector<Variant>& items_mut();  // detaches

    bool operator==(const Array& other) const;

private:
    void detach();
    SharedStorage<std::vector<Variant>> data_;
};

// Ordered by insertion (JSON member order matters); string keys.
class Dictionary {
public:
    using Entry = std::pair<std::string, Variant>;

    Dictionary();
    Dictionary(std::initializer_list<Entry> list);
    // Copies share the storage until one changes (its index too, so these
    // are made where the storage's type is known).
    Dictionary(const Dictionary& other);
    Dictionary(Dictionary&& other) noexcept;
    Dictionary& operator=(const Dictionary& other);
    Dictionary& operator=(Dictionary&& other) noexcept;
    ~Dictionary();
    // Built from entries in their order; a repeated key keeps its first
    // position and takes its last value (as a run of set() calls would).
    static Dictionary from_entries(std::vector<Entry> entries);

    std::size_t size() const;
    bool empty() const;
    bool has(std::string_view key) const;
    // Returns `fallback` when the key is absent.
    Variant get(std::string_view key, const Variant& fallback) const;
    Variant get(std::string_view key) const;  // nil when absent
    const Variant* find(std::string_view key) const;
    Variant& operator[](std::string_view key);  // inserts nil when absent
    void set(std::string_view key, Variant v);
    bool erase(std::string_view key);
    void clear();
    // Copies every entry of `other`; existing keys are replaced only with `overwrite`.
    void merge(const Dictionary& other, bool overwrite = true);

    PackedStringArray keys() const;
    Array values() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    const std::vector<Entry>& entries() const;

    bool operator==(const Dictionary& other) const;
    // The same for copies that share one storage (none changed since it was
    // copied): a key for a memo that holds the dictionary it was made from.
    const void* storage_identity() const { return data_.identity(); }

private:
    struct Impl;
    void detach();
    SharedStorage<Impl> data_;
};

class Variant {
public:
    enum class Type {
        Nil, Bool, Int, Float, String, Vector2, Vector2i, Rect2, Color, NodePath,
        Array, PackedStringArray, Dictionary, Object
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(std::int64_t(i)) {}
    Variant(unsigned i) : v_(std::int64_t(i)) {}
    Variant(long i) : v_(std::int64_t(i)) {}
    Variant(long long i) : v_(std::int64_t(i)) {}
    Variant(unsigned long i) : v_(std::int64_t(i)) {}
    Variant(unsigned long long i) : v_(std::int64_t(i)) {}
    Variant(float f) : v_(double(f)) {}
    Variant(double f) : v_(f) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(std::string_view s) : v_(std::string(s)) {}
    Variant(eng::Vector2 v) : v_(v) {}
    Variant(eng::Vector2i v) : v_(v) {}
    Variant(eng::Rect2 r) : v_(r) {}
    Variant(eng::Color c) : v_(c) {}
    Variant(eng::NodePath p) : v_(std::move(p)) {}
    Variant(eng::Array a) : v_(std::move(a)) {}
    Variant(eng::PackedStringArray a) : v_(std::move(a)) {}
    Variant(eng::Dictionary d) : v_(std::move(d)) {}
    // A node or other tree object: held weakly, reads as nil once freed.
    Variant(Object* o);
    // A resource (texture, image, stream): held strongly and shared.
    Variant(std::shared_ptr<Object> resource);

    Type type() const;
    bool is_nil() const;  // also true for a freed weak object
    bool is_bool() const { return type() == Type::Bool; }
    bool is_int() const { return type() == Type::Int; }
    bool is_float() const { return type() == Type::Float; }
    bool is_number() const { return is_int() || is_float(); }
    bool is_string() const { return type() == Type::String; }
    bool is_array() const { return type() == Type::Array; }
    bool is_dictionary() const { return type() == Type::Dictionary; }
    bool is_object() const { return type() == Type::Object; }

    // Conversions used throughout the game: truthiness, numbers (reals to int
    // cut toward zero; text to int only for an optional sign and digits), text.
    bool to_bool() const;
    std::int64_t to_int() const;
    double to_float() const;
    std::string to_string() const;  // any value's text form: "(640, 480)", ["a", "b"]

    // Typed reads; a value of another type gives the empty/zero value.
    // On a temporary (d.get("k").as_array()) the container reads return a
    // value instead of a reference, so nothing dangles.
    const std::string& as_string() const&;
    std::string as_string() &&;
    eng::Vector2 as_vector2() const;  // Vector2i converts
    eng::Vector2i as_vector2i() const;
    eng::Rect2 as_rect2() const;
    eng::Color as_color() const;
    eng::NodePath as_node_path() const;  // a String converts
    const eng::Array& as_array() const&;
    eng::Array as_array() &&;
    const eng::Dictionary& as_dictionary() const&;
    eng::Dictionary as_dictionary() &&;
    const eng::PackedStringArray& as_packed_strings() const&;
    eng::PackedStringArray as_packed_strings() &&;
    Object* as_object() const;  // nullptr when not an object or freed
    std::shared_ptr<Object> as_resource() const;  // strong references only
    template <class T> T* as() const;  // dynamic_cast of as_object()

    bool operator==(const Variant& other) const;  // 1 == 1.0 is true: numbers read back from JSON may be reals
    bool operator!=(const Variant& other) const { return !(*this == other); }

    static const char* type_name(Type t);

private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, eng::Vector2,
                                 eng::Vector2i, eng::Rect2, eng::Color, eng::NodePath, eng::Array,
                                 eng::PackedStringArray, eng::Dictionary, ObjectRef,
                                 std::shared_ptr<Object>>;
    Storage v_;
};

template <class T>
T* Variant::as() const {
    return dynamic_cast<T*>(as_object());
}

using VariantList = std::vector<Variant>;

}  // namespace eng
