// The names of one node's children: finds a child by name and makes a new
// name unique among the siblings without walking them, so adding a child
// costs the same with ten siblings or a hundred thousand.
//
// A clash gets the first free numbered variant: "Name" becomes "Name2",
// then "Name3"; "Name7" becomes "Name8"; an all-digit "12" becomes "12_13".
// A number freed by a rename or removal is handed out again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Node;

class SiblingNames {
public:
    // The node now holding `name` (nullptr when free).
    Node* find(std::string_view name) const;
    // `wanted` when no sibling holds it, else its first free numbered variant.
    std::string unique(const std::string& wanted) const;

    void add(const std::string& name, Node* node);
    void remove(const std::string& name);
    void clear();

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <class Value>
    using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
    // Taken numbers of one stem as runs: first number -> last number.
    using Runs = std::map<long long, long long>;

    static long long first_free(const Runs& runs, long long from);
    static void take(Runs& runs, long long number);
    static void release(Runs& runs, long long number);

    TextMap<Node*> by_name_;
    // Names of the form stem + number, by stem.
    TextMap<Runs> numbered_;
};

}  // namespace eng
