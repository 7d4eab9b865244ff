#pragma once

// The sanitizer builds run each test many times slower. Walks over long
// lists take a sample there that keeps every kind of case; the normal build
// walks them whole.
namespace test_support {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
}  // namespace test_support
