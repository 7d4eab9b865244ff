/*
 * Scrubs each log line and sends it to one place: the innermost living Capture if there is one,
 * else stdout or stderr. The captures form a linked stack through outer_, whose head is a static
 * in this file. One mutex guards that head, the captured lines and the console output, so lines
 * from several threads stay whole.
 */
#include "engine/os/log.h"

#include <cstdio>
#include <mutex>

#include "engine/os/log_privacy.h"

namespace eng::log {

namespace {

enum class Kind { printed, warning, error };

std::mutex& log_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns the stack's head by reference so that a Capture can relink it. Callers hold log_mutex.
Capture*& innermost_capture() {
    static Capture* capture = nullptr;
    return capture;
}

}  // namespace

// Stands outside the unnamed namespace because the header names it as a friend of Capture. add
// takes no lock; its caller holds log_mutex.
struct CaptureAccess {
    static void add(Capture& capture, Kind kind, std::string_view line) {
        switch (kind) {
            case Kind::printed: capture.printed_.emplace_back(line); break;
            case Kind::warning: capture.warnings_.emplace_back(line); break;
            case Kind::error: capture.errors_.emplace_back(line); break;
        }
    }
};

namespace {

void write_line(Kind kind, std::string_view raw_line) {
    // Scrubbed before the branch, so captured lines carry marks too, and before the lock, so the
    // work holds up no other thread.
    const std::string line = scrub_private(raw_line);
    std::lock_guard lock(log_mutex());
    if (Capture* capture = innermost_capture()) {
        CaptureAccess::add(*capture, kind, line);
        return;
    }
    std::FILE* stream = kind == Kind::printed ? stdout : stderr;
    if (kind == Kind::warning) std::fputs("WARNING: ", stream);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void print(std::string_view line) { write_line(Kind::printed, line); }
void warning(std::string_view line) { write_line(Kind::warning, line); }
void error(std::string_view line) { write_line(Kind::error, line); }

void print_if(bool enabled, std::string_view line) {
    if (enabled) print(line);
}

Capture::Capture() {
    std::lock_guard lock(log_mutex());
    outer_ = innermost_capture();
    innermost_capture() = this;
}

Capture::~Capture() {
    std::lock_guard lock(log_mutex());
    // Captures nest like scopes; unlink this one wherever it stands.
    Capture** link = &innermost_capture();
    while (*link != nullptr && *link != this) link = &(*link)->outer_;
    // If an outer capture dies before an inner one, the inner one's outer_ is relinked past it and
    // the head stays.
    if (*link == this) *link = outer_;
}

std::vector<std::string> Capture::printed() const {
    std::lock_guard lock(log_mutex());
    return printed_;
}

std::vector<std::string> Capture::warnings() const {
    std::lock_guard lock(log_mutex());
    return warnings_;
}

std::vector<std::string> Capture::errors() const {
    std::lock_guard lock(log_mutex());
    return errors_;
}

// Searches scrubbed text: a private value is found only by its mark.
bool Capture::contains(std::string_view fragment) const {
    std::lock_guard lock(log_mutex());
    for (const auto* lines : {&printed_, &warnings_, &errors_}) {
        for (const std::string& line : *lines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
    }
    return false;
}

void Capture::clear() {
    std::lock_guard lock(log_mutex());
    printed_.clear();
    warnings_.clear();
    errors_.clear();
}

}  // namespace eng::log
