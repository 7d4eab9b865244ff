/*
 * Feeds sample lines to scrub_private and compares the whole result, then registers values with
 * keep_out_of_log and looks for their marks, both in scrubbed text and in lines really logged
 * under a Capture. The second test depends on its order: the values are registered first, and only
 * then is anything scrubbed or printed.
 */
#include "engine/os/log_privacy.h"

#include <gtest/gtest.h>

#include "engine/os/log.h"

namespace {

// The expected text is the entire output, so a case with the same text on both sides asserts that
// the line passes through unchanged.
struct ScrubCase {
    const char* line;
    const char* expected;
};

// A mark replaces the value and leaves its surroundings: a quoted value keeps its quotes, while
// the bare number 42 becomes a bare <account_id>. A header such as X-QBK-Sign loses everything up
// to the end of the line, "trailing" included.
TEST(LogPrivacy, PersonalValuesBecomeShortMarksAndTheRestOfTheLineStays) {
    const ScrubCase cases[] = {
        // A whole reply as a dictionary prints it.
        {R"([S] global restore returned no usable save -> { "email": "kid.private@example.com", "phone": "555 0199", "first_name": "Zed", "ok": false })",
         R"([S] global restore returned no usable save -> { "email": "<email>", "phone": "<phone>", "first_name": "<name>", "ok": false })"},
        {R"({ "birth_date": "2016-07-23", "session_token": "t", "account_id": 42, "country_code": "FR" })",
         R"({ "birth_date": "<birth_date>", "session_token": "<token>", "account_id": <account_id>, "country_code": "FR" })"},
        // A reply record holding the body as text: the JSON inside is escaped.
        {R"({ "code": 500, "text": "{\"first_name\":\"Zed\",\"ok\":false}" })",
         R"({ "code": 500, "text": "{\"first_name\":\"<name>\",\"ok\":false}" })"},
        // Free-text pairs and header lines.
        {"[QBK_GlobalSessionSync] READY device_id=qbk_device_0123456789abcdef0123456789abcdef",
         "[QBK_GlobalSessionSync] READY device_id=<device_id>"},
        {"X-QBK-Sign: 9f86d081884c7d65 trailing", "X-QBK-Sign: <signature>"},
        {"Authorization: Bearer tok-1", "Authorization: <token>"},
        {"login_code=482913 code=401", "login_code=<code> code=401"},
        // Patterns that stand alone.
        {"mail to Kid.Private+x@Example.co.uk now", "mail to <email> now"},
        {"user 1b4e28ba-2fa1-41d2-883f-0016d3cca427 in", "user <uuid> in"},
        {"call +1 (604) 555-0199.", "call <phone>."},
        {"key qbk_email_5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
         "key qbk_email_<hex:64>"},
        // Numbers, times and plain words are not personal.
        {"LOAD RESULT code=200 size=512 ts=1767200000 at 2026-12-31 19:00:00",
         "LOAD RESULT code=200 size=512 ts=1767200000 at 2026-12-31 19:00:00"},
        {"[Starlingmoor] LOGIN RESTORE STOP -> missing email", "[Starlingmoor] LOGIN RESTORE STOP -> missing email"},
        {"[QBK_GlobalSessionSync] Empty account_key.", "[QBK_GlobalSessionSync] Empty account_key."},
        {"signature_reset=0us email_sent=true", "signature_reset=0us email_sent=true"},
        {"score+12 of 1234567890123456789 total", "score+12 of 1234567890123456789 total"},
    };
    for (const ScrubCase& c : cases) EXPECT_EQ(eng::log::scrub_private(c.line), c.expected) << c.line;
}

TEST(LogPrivacy, KeptValuesReadAsTheirMarkAsWholeWordsInAnyCase) {
    // The spaces around the name are not part of what is kept, since the line scrubbed below has a
    // comma right after it and still matches.
    eng::log::keep_out_of_log("  Zephyrine ", "<name>");
    eng::log::keep_out_of_log("604 555 0199", "<phone>");
    eng::log::keep_out_of_log("Al", "<name>");  // too short to keep: it would mark half the words
    EXPECT_EQ(eng::log::scrub_private("hello ZEPHYRINE, call 604 555 0199"), "hello <name>, call <phone>");
    // "Zephyrines" holds the kept name but runs on with another letter, so it is a different word
    // and stays.
    EXPECT_EQ(eng::log::scrub_private("Zephyrines and Al stay"), "Zephyrines and Al stay");

    // Every line the log writes is scrubbed, captured ones too.
    eng::log::Capture capture;
    eng::log::print("[Starlingmoor] hi Zephyrine");
    eng::log::warning("reply { \"email\": \"a@b.io\" }");
    // Comparing the full list also shows that the warning did not land among the printed lines.
    EXPECT_EQ(capture.printed(), std::vector<std::string>{"[Starlingmoor] hi <name>"});
    EXPECT_EQ(capture.warnings(), std::vector<std::string>{"reply { \"email\": \"<email>\" }"});
}

}  // namespace
