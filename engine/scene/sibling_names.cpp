/*
 * Keeps two maps in step: one from each name to its node, one from each stem to the numbers in use
 * behind it, stored as runs so that a long unbroken series takes one entry. add and remove change
 * both maps, while unique reads them and reserves nothing, so a caller must pass the returned name
 * to add before asking for another. Runs never overlap or touch, which lets first_free answer with
 * a single lookup.
 */
#include "engine/scene/sibling_names.h"

#include <cctype>
#include <charconv>
#include <iterator>

namespace eng {

namespace {

// Where a name's trailing run of digits starts (its size when there is none).
std::size_t digits_start(std::string_view name) {
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return start;
}

long long number_of(std::string_view digits) {
    long long number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// A name read as stem + number, the form every numbered variant has. False
// for names no variant can equal: no stem, a leading zero, too many digits.
bool split_numbered(std::string_view name, std::string_view& stem, long long& number) {
    const std::size_t start = digits_start(name);
    const std::size_t count = name.size() - start;
    // Eighteen digits fit a long long. "Name07" is refused because std::to_string writes no
    // leading zero, so it cannot clash with a variant and stays in by_name_ alone.
    if (start == 0 || count == 0 || count > 18 || (count > 1 && name[start] == '0')) return false;
    stem = name.substr(0, start);
    number = number_of(name.substr(start));
    return true;
}

}  // namespace

Node* SiblingNames::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

std::string SiblingNames::unique(const std::string& wanted) const {
    if (!by_name_.contains(wanted)) return wanted;
    // "Name" counts on from 2, "Name7" from 8; a number too long to read starts over.
    const std::size_t start = digits_start(wanted);
    std::string stem = wanted.substr(0, start);
    const long long number = start < wanted.size() && wanted.size() - start < 18 ? number_of(wanted.substr(start)) : 1;
    // The separator gives an all-digit name a stem: "12" followed directly by 13 would read as the
    // number 1213 with no stem, which numbered_ cannot track.
    if (stem.empty()) stem = wanted + "_";
    auto runs = numbered_.find(stem);
    const long long free = runs == numbered_.end() ? number + 1 : first_free(runs->second, number + 1);
    return stem + std::to_string(free);
}

void SiblingNames::add(const std::string& name, Node* node) {
    by_name_.insert_or_assign(name, node);
    std::string_view stem;
    long long number = 0;
    if (!split_numbered(name, stem, number)) return;
    auto runs = numbered_.find(stem);
    if (runs == numbered_.end()) runs = numbered_.emplace(std::string(stem), Runs{}).first;
    take(runs->second, number);
}

void SiblingNames::remove(const std::string& name) {
    if (by_name_.erase(name) == 0) return;
    std::string_view stem;
    long long number = 0;
    if (!split_numbered(name, stem, number)) return;
    auto runs = numbered_.find(stem);
    if (runs == numbered_.end()) return;
    release(runs->second, number);
    if (runs->second.empty()) numbered_.erase(runs);
}

void SiblingNames::clear() {
    by_name_.clear();
    numbered_.clear();
}

// Only the last run starting at or before from can cover it. With the run 2 to 4 and from 3 the
// answer is 5, certainly free because touching runs are merged.
long long SiblingNames::first_free(const Runs& runs, long long from) {
    auto it = runs.upper_bound(from);
    if (it == runs.begin()) return from;
    --it;
    return it->second >= from ? it->second + 1 : from;
}

// Adds one number and keeps the runs merged: taking 5 with runs 2-4 and 6-9 stretches the first to
// 2-9 and erases the second.
void SiblingNames::take(Runs& runs, long long number) {
    auto next = runs.upper_bound(number);
    const bool joins_next = next != runs.end() && next->first == number + 1;
    if (next != runs.begin()) {
        auto before = std::prev(next);
        if (before->second >= number) return;  // taken already
        if (before->second == number - 1) {
            before->second = joins_next ? next->second : number;
            if (joins_next) runs.erase(next);
            return;
        }
    }
    if (joins_next) {
        const long long last = next->second;
        runs.erase(next);
        runs.emplace(number, last);
        return;
    }
    runs.emplace(number, number);
}

// Undoes take: freeing 5 from the run 2-9 leaves 2-4 and 6-9; a number in no run changes nothing.
void SiblingNames::release(Runs& runs, long long number) {
    auto it = runs.upper_bound(number);
    if (it == runs.begin()) return;
    --it;
    if (it->second < number) return;
    const long long first = it->first, last = it->second;
    runs.erase(it);
    if (first < number) runs.emplace(first, number - 1);
    if (number < last) runs.emplace(number + 1, last);
}

}  // namespace eng
