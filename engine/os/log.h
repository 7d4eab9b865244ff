// Console and error-log lines, each cleared of personal data first
// (log_privacy.h). Owners write their own prefixes ("[Client] ..."); a
// component silences itself with print_if and its own debug flag.
// Tests collect lines with a Capture instead of reading stdout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

void print(std::string_view line);    // console (standard output)
void warning(std::string_view line);  // error log, marked as a warning
void error(std::string_view line);    // error log (standard error)
void print_if(bool enabled, std::string_view line);

// While alive, the innermost Capture takes every line instead of the console.
// Lines written from other threads are collected too.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> printed() const;
    std::vector<std::string> warnings() const;
    std::vector<std::string> errors() const;
    // True when any captured line of any kind contains the fragment.
    bool contains(std::string_view fragment) const;
    void clear();

private:
    friend struct CaptureAccess;
    Capture* outer_ = nullptr;
    std::vector<std::string> printed_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

}  // namespace eng::log
