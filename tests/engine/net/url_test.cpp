/*
 * Table tests for percent encoding and for the check that decides which URLs may be requested.
 * Each encoding row is run in both directions, so encoder and decoder must be exact inverses on
 * it.
 */
#include <gtest/gtest.h>

#include "engine/net/percent_encode.h"
#include "engine/net/url_policy.h"

namespace {

using eng::net::RequestError;

// Escaping works on bytes: the accented letter is C3 A9 in UTF-8 and becomes two escapes. A space
// is written as %20, never as a plus, and a real plus becomes %2B.
TEST(PercentEncode, KeepsUnreservedAndEscapesEverythingElse) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d", "a%2Bb%26c%3Dd"},
        {"/?#%", "%2F%3F%23%25"},
        {"café", "caf%C3%A9"},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "%D8%B3%D9%84%D8%A7%D9%85"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::net::percent_encode(c.text), c.encoded) << c.text;
        EXPECT_EQ(eng::net::percent_decode(c.encoded), c.text) << c.encoded;
    }
    // Broken escapes pass through unchanged: no digits after the sign, digits that are not hex,
    // and a single digit at the end.
    EXPECT_EQ(eng::net::percent_decode("100%"), "100%");
    EXPECT_EQ(eng::net::percent_decode("%zz%4"), "%zz%4");
    // The length of 3 is needed because a plain literal would end at the embedded zero byte.
    EXPECT_EQ(eng::net::percent_encode(std::string("a\0b", 3)), "a%00b");
}

TEST(UrlPolicy, HttpsAnywherePlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        RequestError expected;
    } cases[] = {
        {"https://example.com/wp-json/quillbrook/v1/time", RequestError::ok},
        {"HTTPS://Example.com", RequestError::ok},
        {"http://127.0.0.1:8080/x", RequestError::ok},
        {"http://127.9.8.7/", RequestError::ok},
        {"http://localhost:1234/", RequestError::ok},
        {"http://LOCALHOST/", RequestError::ok},
        {"http://[::1]:9000/", RequestError::ok},
        {"http://[0:0:0:0:0:0:0:1]/", RequestError::ok},
        {"http://[::ffff:127.0.0.1]/", RequestError::ok},
        {"http://[::ffff:10.0.0.1]/", RequestError::insecure_url},
        {"http://[::2]/", RequestError::insecure_url},
        {"http://[fe80::1]/", RequestError::insecure_url},
        {"http://example.com/", RequestError::insecure_url},
        {"http://10.0.0.1/", RequestError::insecure_url},
        {"http://192.168.1.10/", RequestError::insecure_url},
        {"http://128.0.0.1/", RequestError::insecure_url},
        {"http://localhost.example.com/", RequestError::insecure_url},
        {"http://127.0.0.1.example.com/", RequestError::insecure_url},
        {"ftp://example.com/file", RequestError::invalid_url},
        {"file:///etc/passwd", RequestError::invalid_url},
        {"data:text/plain,hello", RequestError::invalid_url},
        {"not a url", RequestError::invalid_url},
        {"", RequestError::invalid_url},
        {"https:///no-host", RequestError::invalid_url},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::net::check_url(c.url), c.expected) << c.url;
}

}  // namespace
