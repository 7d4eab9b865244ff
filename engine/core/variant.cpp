/*
 * Implements the engine's dynamic value and the two copy-on-write containers it can hold. Array
 * and Dictionary keep their contents in shared storage: reads go straight to it, and a change
 * first makes sure that no other copy shares it. Dictionary holds its entries in insertion order
 * and adds a hash index over them once a lookup meets more than 16. Variant's typed reads and its
 * equality branch on the alternative it holds. A weak object reference is looked up in the object
 * registry on each read, so its type turns to nil when the object is freed.
 */
#include "engine/core/variant.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/object_registry.h"

namespace eng {

// ---- PackedStringArray / ObjectRef ----

bool PackedStringArray::has(std::string_view s) const {
    return std::find(items.begin(), items.end(), s) != items.end();
}

// Id 0 means no object and skips the registry.
Object* ObjectRef::get() const { return id ? object_registry::lookup(id) : nullptr; }

// ---- Array ----

namespace {
// One lasting nil, so that at, front and back can return a reference even when there is no element
// to refer to.
const Variant& nil_variant() {
    static const Variant nil;
    return nil;
}
}  // namespace

Array::Array() : data_(SharedStorage<std::vector<Variant>>::make()) {}
Array::Array(std::initializer_list<Variant> list) : data_(SharedStorage<std::vector<Variant>>::make(list)) {}
Array::Array(std::vector<Variant> list) : data_(SharedStorage<std::vector<Variant>>::make(std::move(list))) {}

// Must run before a change and before taking iterators or references for it, because it may
// replace the storage they would point into. Without it the change would show in the other copies.
void Array::detach() {
    if (!data_.unique()) data_ = SharedStorage<std::vector<Variant>>::make(*data_);
}

std::size_t Array::size() const { return data_->size(); }
bool Array::empty() const { return data_->empty(); }
const Variant& Array::operator[](std::size_t i) const { return (*data_)[i]; }
// The index is not checked here, unlike in at and get. Even a read through this overload copies
// shared storage, so use a const Array where nothing is written.
Variant& Array::operator[](std::size_t i) {
    detach();
    return (*data_)[i];
}
const Variant& Array::at(std::size_t i) const { return i < data_->size() ? (*data_)[i] : nil_variant(); }
Variant Array::get(std::int64_t i, const Variant& fallback) const {
    if (i < 0 || std::size_t(i) >= data_->size()) return fallback;
    return (*data_)[std::size_t(i)];
}
const Variant& Array::front() const { return at(0); }
const Variant& Array::back() const { return data_->empty() ? nil_variant() : data_->back(); }

void Array::push_back(Variant v) {
    detach();
    data_->push_back(std::move(v));
}
void Array::pop_back() {
    if (data_->empty()) return;
    detach();
    data_->pop_back();
}
// Takes time linear in the size, as the remaining elements each move down one place. An empty
// array gives nil and is not detached.
Variant Array::pop_front() {
    if (data_->empty()) return {};
    detach();
    Variant v = std::move(data_->front());
    data_->erase(data_->begin());
    return v;
}
void Array::insert(std::size_t index, Variant v) {
    detach();
    // An index past the end appends: 10 in an array of 3 becomes 3.
    index = std::min(index, data_->size());
    data_->insert(data_->begin() + std::ptrdiff_t(index), std::move(v));
}
void Array::remove_at(std::size_t index) {
    if (index >= data_->size()) return;
    detach();
    data_->erase(data_->begin() + std::ptrdiff_t(index));
}
// Searches before remove_at detaches, so an absent value costs no copy of shared storage.
void Array::erase(const Variant& v) {
    std::int64_t i = find(v);
    if (i >= 0) remove_at(std::size_t(i));
}
void Array::clear() {
    // Shared storage is swapped for a fresh one, which spares copying elements only to drop them.
    if (!data_.unique()) data_ = SharedStorage<std::vector<Variant>>::make();
    else data_->clear();
}
void Array::resize(std::size_t n) {
    detach();
    data_->resize(n);
}
void Array::append_array(const Array& other) {
    if (other.empty()) return;
    // Inserting a vector's own range into itself is not allowed, so the elements come from a
    // separate copy.
    std::vector<Variant> copy = *other.data_;  // other may be *this
    detach();
    data_->insert(data_->end(), copy.begin(), copy.end());
}
// Compares with Variant's equality, so searching for 1 also finds 1.0. A from beyond the end gives
// -1.
std::int64_t Array::find(const Variant& v, std::size_t from) const {
    for (std::size_t i = from; i < data_->size(); ++i)
        if ((*data_)[i] == v) return std::int64_t(i);
    return -1;
}
bool Array::has(const Variant& v) const { return find(v) >= 0; }
// The end is clamped first: on 5 elements, slice(2, 10) gives elements 2 to 4, and slice(5, 9)
// gives an empty array.
Array Array::slice(std::size_t begin, std::size_t end) const {
    end = std::min(end, data_->size());
    if (begin >= end) return {};
    return Array(std::vector<Variant>(data_->begin() + std::ptrdiff_t(begin), data_->begin() + std::ptrdiff_t(end)));
}
std::vector<Variant>::const_iterator Array::begin() const { return data_->cbegin(); }
std::vector<Variant>::const_iterator Array::end() const { return data_->cend(); }
const std::vector<Variant>& Array::items() const { return *data_; }
std::vector<Variant>& Array::items_mut() {
    detach();
    return *data_;
}
bool Array::operator==(const Array& other) const { return data_ == other.data_ || *data_ == *other.data_; }

// ---- Dictionary ----

struct Dictionary::Impl {
    std::vector<Entry> entries;
    // Index by key, built for larger dictionaries on their first lookup;
    // small ones (a record, a translation in each language) scan. Open
    // addressing over the entries' positions: a slot holds a key's hash and
    // its position, so each key is held once, in `entries`, and an index
    // costs 16 to 32 bytes an entry.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kEmpty;
    };
    // Marks a free slot, so no entry may sit at this position.
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    mutable std::vector<Slot> slots;  // written by a lookup only while building, see below
    // Copies share one storage and may be read on several threads at once
    // (a worker's copy of a record), so a lookup that finds no index builds
    // it once: the first to start builds, the others wait for it. Changes
    // come only through an unshared storage (copy on write), on one thread.
    enum IndexState : std::uint8_t { kNoIndex, kBuilding, kIndexed };
    mutable std::atomic<std::uint8_t> index_state{kNoIndex};

    // Up to this many entries, locate compares keys one by one and needs no index.
    static constexpr std::size_t kScanLimit = 16;

    static std::uint32_t hash_of(std::string_view key) {
        return std::uint32_t(std::hash<std::string_view>{}(key));
    }
    // Works as a modulo because build_index keeps the slot count a power of two. Needs a built
    // index: with no slots the subtraction would wrap.
    std::size_t mask() const { return slots.size() - 1; }

    // At most half the slots in use, so a miss ends after a short probe.
    void insert_slot(std::uint32_t hash, std::uint32_t position) const {
        // On a collision the search steps to the next slot and wraps at the end. It stops because
        // there is always a free slot, and it doesn't look for an equal key, so the key must be
        // new.
        std::size_t i = hash & mask();
        while (slots[i].position != kEmpty) i = (i + 1) & mask();
        slots[i] = {hash, position};
    }
    void build_index() const {
        // Doubles until the entries fill at most half the slots: 17 entries need 34, which gives
        // 64.
        std::size_t capacity = 32;
        while (capacity < entries.size() * 2) capacity *= 2;
        slots.assign(capacity, Slot{});
        for (std::size_t i = 0; i < entries.size(); ++i) insert_slot(hash_of(entries[i].first), std::uint32_t(i));
    }
    // The index, built by whichever reader comes first.
    void ensure_index() const {
        std::uint8_t state = index_state.load(std::memory_order_acquire);
        if (state == kIndexed) return;
        // A failed exchange writes the current state into state, so the loop below starts from
        // what the other thread has set.
        if (state == kNoIndex && index_state.compare_exchange_strong(state, kBuilding, std::memory_order_acquire)) {
            build_index();
            // The release store pairs with the acquire loads, so a reader that sees kIndexed also
            // sees the finished slots. It must come after build_index, and the notify after it, or
            // waiting readers could miss the change.
            index_state.store(kIndexed, std::memory_order_release);
            index_state.notify_all();
            return;
        }
        while (state != kIndexed) {
            // Returns once the state differs from the value passed in; the reload then tells
            // whether the index is ready.
            index_state.wait(state, std::memory_order_acquire);
            state = index_state.load(std::memory_order_acquire);
        }
    }
    // Only on an unshared storage.
    void drop_index() {
        slots = {};
        index_state.store(kNoIndex, std::memory_order_relaxed);
    }

    // Gives the entry's position, or -1 when the key is absent. The position holds until an entry
    // is erased.
    std::ptrdiff_t locate(std::string_view key) const {
        if (entries.size() <= kScanLimit) {
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].first == key) return std::ptrdiff_t(i);
            return -1;
        }
        ensure_index();
        // The stored hash is compared first to avoid most string comparisons, but the key decides,
        // as different keys can share a hash. An empty slot ends the probe: insert_slot would have
        // used it for this key.
        const std::uint32_t hash = hash_of(key);
        for (std::size_t i = hash & mask(); slots[i].position != kEmpty; i = (i + 1) & mask())
            if (slots[i].hash == hash && entries[slots[i].position].first == key) return slots[i].position;
        return -1;
    }
    // Only on an unshared storage.
    void append(std::string_view key, Variant v) {
        // The key is copied into its own string before the vector can grow, so it may be a view
        // into an existing entry. The caller must have checked that the key is absent.
        entries.emplace_back(std::string(key), std::move(v));
        if (index_state.load(std::memory_order_relaxed) != kIndexed) return;
        // Growing moves the slots of all entries, so the index is rebuilt: with 64 slots the 33rd
        // entry needs 66 and brings it to 128. Otherwise one new slot is enough.
        if (entries.size() * 2 > slots.size()) build_index();
        else insert_slot(hash_of(entries.back().first), std::uint32_t(entries.size() - 1));
    }
};

Dictionary::Dictionary() : data_(SharedStorage<Impl>::make()) {}
Dictionary::Dictionary(const Dictionary& other) = default;
Dictionary::Dictionary(Dictionary&& other) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary& other) = default;
Dictionary& Dictionary::operator=(Dictionary&& other) noexcept = default;
Dictionary::~Dictionary() = default;
Dictionary::Dictionary(std::initializer_list<Entry> list) : data_(SharedStorage<Impl>::make()) {
    for (const auto& e : list) set(e.first, e.second);
}

// For a=1, b=2, a=3 the value 3 moves into the first entry and position 2 is noted as a repeat;
// compacting then leaves a=3, b=2.
Dictionary Dictionary::from_entries(std::vector<Entry> entries) {
    // Most inputs have no repeats: find them first, compact only when needed.
    std::vector<std::size_t> repeats;
    auto note_repeat = [&](std::size_t earlier, std::size_t later) {
        entries[earlier].second = std::move(entries[later].second);
        repeats.push_back(later);
    };
    constexpr std::size_t kQuadraticLimit = 32;
    if (entries.size() <= kQuadraticLimit) {
        for (std::size_t i = 1; i < entries.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (entries[j].first == entries[i].first) {  // the earliest match is the first occurrence
                    note_repeat(j, i);
                    break;
                }
    } else {
        // The views point at the keys inside entries, so the keys must stay in place while this
        // map lives. note_repeat moves only values, and compacting starts after the map is gone.
        std::unordered_map<std::string_view, std::size_t> first_at;
        first_at.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto [it, inserted] = first_at.emplace(entries[i].first, i);
            if (!inserted) note_repeat(it->second, i);
        }
    }
    if (!repeats.empty()) {
        std::size_t out = 0, next_repeat = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Repeats were noted in ascending order, so one cursor moving along with i finds them
            // all.
            if (next_repeat < repeats.size() && repeats[next_repeat] == i) {
                ++next_repeat;
                continue;
            }
            // Skips moving an entry onto itself, which happens until the first repeat has been
            // passed.
            if (out != i) entries[out] = std::move(entries[i]);
            ++out;
        }
        entries.resize(out);
    }
    Dictionary d;
    // The storage is new and unshared, with no index yet, so the entries can be put in directly.
    d.data_->entries = std::move(entries);
    return d;
}

void Dictionary::detach() {
    if (!data_.unique()) {
        auto copy = SharedStorage<Impl>::make();
        // Only the entries are copied. The new storage starts without an index and builds its own
        // when a lookup needs one.
        copy->entries = data_->entries;
        data_ = std::move(copy);
    }
}

std::size_t Dictionary::size() const { return data_->entries.size(); }
bool Dictionary::empty() const { return data_->entries.empty(); }
bool Dictionary::has(std::string_view key) const { return data_->locate(key) >= 0; }
// The pointer leads into the entries, so adding or erasing a key can leave it dangling.
const Variant* Dictionary::find(std::string_view key) const {
    auto i = data_->locate(key);
    return i < 0 ? nullptr : &data_->entries[std::size_t(i)].second;
}
Variant Dictionary::get(std::string_view key, const Variant& fallback) const {
    const Variant* v = find(key);
    return v ? *v : fallback;
}
Variant Dictionary::get(std::string_view key) const { return get(key, Variant()); }
Variant& Dictionary::operator[](std::string_view key) {
    // Detaching comes before the lookup, so the returned reference points into this dictionary's
    // own storage. It stays good only until entries are added or erased.
    detach();
    auto i = data_->locate(key);
    if (i >= 0) return data_->entries[std::size_t(i)].second;
    data_->append(key, Variant());
    return data_->entries.back().second;
}
// v is a separate value, so it may come from this same dictionary even if adding the key moves the
// entries.
void Dictionary::set(std::string_view key, Variant v) { (*this)[key] = std::move(v); }
bool Dictionary::erase(std::string_view key) {
    // An absent key returns before detach, without copying. The position stays right after it,
    // since the copy keeps the order of the entries.
    auto i = data_->locate(key);
    if (i < 0) return false;
    detach();
    data_->entries.erase(data_->entries.begin() + i);
    // The entries behind the erased one moved down by one, so the positions in the slots no longer
    // match.
    data_->drop_index();
    return true;
}
void Dictionary::clear() {
    if (!data_.unique()) data_ = SharedStorage<Impl>::make();
    else {
        data_->entries.clear();
        data_->drop_index();
    }
}
void Dictionary::merge(const Dictionary& other, bool overwrite) {
    // With one storage both sides hold the same entries, so there is nothing to change.
    if (other.data_ == data_) return;
    for (const auto& [k, v] : other.data_->entries)
        if (overwrite || !has(k)) set(k, v);
}
PackedStringArray Dictionary::keys() const {
    PackedStringArray out;
    out.items.reserve(size());
    for (const auto& e : data_->entries) out.items.push_back(e.first);
    return out;
}
Array Dictionary::values() const {
    std::vector<Variant> out;
    out.reserve(size());
    for (const auto& e : data_->entries) out.push_back(e.second);
    return Array(std::move(out));
}
std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return data_->entries.cbegin(); }
std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return data_->entries.cend(); }
const std::vector<Dictionary::Entry>& Dictionary::entries() const { return data_->entries; }
// Equal when the same keys hold equal values, whatever the order.
bool Dictionary::operator==(const Dictionary& other) const {
    if (data_ == other.data_) return true;
    if (size() != other.size()) return false;
    // Keys are unique within a dictionary, so with equal sizes, finding each key of this one in
    // the other proves that the key sets match.
    for (const auto& [k, v] : data_->entries) {
        const Variant* o = other.find(k);
        if (!o || !(*o == v)) return false;
    }
    return true;
}

// ---- Variant ----

Variant::Variant(Object* o) {
    if (!o) return;
    // Keeps the id and not the pointer, so a later read can find out that the object is gone.
    v_ = ObjectRef{object_registry::id_of(o)};
}
Variant::Variant(std::shared_ptr<Object> resource) {
    if (resource) v_ = std::move(resource);
}

Variant::Type Variant::type() const {
    // The numbers are the positions in Storage, so a change to its order must be made here as
    // well.
    switch (v_.index()) {
        case 0: return Type::Nil;
        case 1: return Type::Bool;
        case 2: return Type::Int;
        case 3: return Type::Float;
        case 4: return Type::String;
        case 5: return Type::Vector2;
        case 6: return Type::Vector2i;
        case 7: return Type::Rect2;
        case 8: return Type::Color;
        case 9: return Type::NodePath;
        case 10: return Type::Array;
        case 11: return Type::PackedStringArray;
        case 12: return Type::Dictionary;
        case 13: return std::get<ObjectRef>(v_).get() ? Type::Object : Type::Nil;
        default: return Type::Object;
    }
}

bool Variant::is_nil() const { return type() == Type::Nil; }

const char* Variant::type_name(Type t) {
    // Indexed by the enum's value, so the order must follow Type.
    static const char* names[] = {"Nil", "bool", "int", "float", "String", "Vector2", "Vector2i", "Rect2",
                                  "Color", "NodePath", "Array", "PackedStringArray", "Dictionary", "Object"};
    return names[static_cast<int>(t)];
}

// The reference leads either into this value or to a lasting empty string, so it must not outlive
// a change to this Variant.
const std::string& Variant::as_string() const& {
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
}
Vector2 Variant::as_vector2() const {
    if (const auto* v = std::get_if<Vector2>(&v_)) return *v;
    if (const auto* v = std::get_if<Vector2i>(&v_)) return v->to_vector2();
    return {};
}
Vector2i Variant::as_vector2i() const {
    if (const auto* v = std::get_if<Vector2i>(&v_)) return *v;
    if (const auto* v = std::get_if<Vector2>(&v_)) return {trunc_to_int(v->x), trunc_to_int(v->y)};
    return {};
}
Rect2 Variant::as_rect2() const {
    const auto* r = std::get_if<Rect2>(&v_);
    return r ? *r : Rect2{};
}
Color Variant::as_color() const {
    const auto* c = std::get_if<Color>(&v_);
    return c ? *c : Color{};
}
NodePath Variant::as_node_path() const {
    if (const auto* p = std::get_if<NodePath>(&v_)) return *p;
    if (const auto* s = std::get_if<std::string>(&v_)) return NodePath(*s);
    return {};
}
const Array& Variant::as_array() const& {
    static const Array empty;
    const auto* a = std::get_if<Array>(&v_);
    return a ? *a : empty;
}
const Dictionary& Variant::as_dictionary() const& {
    static const Dictionary empty;
    const auto* d = std::get_if<Dictionary>(&v_);
    return d ? *d : empty;
}
const PackedStringArray& Variant::as_packed_strings() const& {
    static const PackedStringArray empty;
    const auto* p = std::get_if<PackedStringArray>(&v_);
    return p ? *p : empty;
}
// Reads from a temporary: text and string lists are moved out; arrays and
// dictionaries are shared (a moved-from one would have no storage).
std::string Variant::as_string() && {
    auto* s = std::get_if<std::string>(&v_);
    return s ? std::move(*s) : std::string();
}
// Inside the member *this is an lvalue, so this calls the const& overload and copies its result,
// which shares the storage.
Array Variant::as_array() && { return as_array(); }
Dictionary Variant::as_dictionary() && { return as_dictionary(); }
PackedStringArray Variant::as_packed_strings() && {
    auto* p = std::get_if<PackedStringArray>(&v_);
    return p ? std::move(*p) : PackedStringArray();
}

// The pointer carries no ownership: a weakly held object can be freed while the caller still has
// it.
Object* Variant::as_object() const {
    if (const auto* r = std::get_if<ObjectRef>(&v_)) return r->get();
    if (const auto* s = std::get_if<std::shared_ptr<Object>>(&v_)) return s->get();
    return nullptr;
}
std::shared_ptr<Object> Variant::as_resource() const {
    const auto* s = std::get_if<std::shared_ptr<Object>>(&v_);
    return s ? *s : nullptr;
}

// An int and a real compare as doubles, but a bool never equals a number: true == 1 is false. A
// freed weak reference equals nil, and a weak and a strong reference to the same object are equal.
bool Variant::operator==(const Variant& other) const {
    Type a = type(), b = other.type();
    if (a == Type::Int && b == Type::Float) return double(std::get<std::int64_t>(v_)) == std::get<double>(other.v_);
    if (a == Type::Float && b == Type::Int) return std::get<double>(v_) == double(std::get<std::int64_t>(other.v_));
    if (a != b) return false;
    if (a == Type::Nil) return true;
    if (a == Type::Object) return as_object() == other.as_object();
    return v_ == other.v_;
}

}  // namespace eng
