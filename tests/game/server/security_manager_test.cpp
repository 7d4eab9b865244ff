// The security manager: canonical JSON, nonces, signing and every
// verification reason, the replay cache and its bound.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "game/server/security_manager.h"

namespace {

using game::server::SecurityManager;

// Checks SecurityManager with a pinned clock and a known secret, and plays the server's part
// itself by signing payloads over the same base text. GoogleTest builds a new manager for each
// test. A refusal is checked both by the false result and by the reason, which the
// verification_failed signal appends to failures. The last test leaves the manager aside and fills
// a ReplayCache directly.
class SecurityManagerTest : public ::testing::Test {
protected:
    SecurityManager manager;
    std::vector<std::string> failures;

    void SetUp() override {
        // With the time pinned at 1,800,000,000 the accepted window has an exact edge in the tests
        // below: a stamp 300 seconds ahead passes and one 301 seconds ahead is refused.
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(1'800'000'000.0);
        // The spaces are deliberate input: server_signature uses the bare text as its key, so
        // signatures agree only if the manager trims the secret.
        manager.set_api_secret("  shared-secret ");
        manager.connect("verification_failed", eng::Callable::from(&manager, [this](std::string reason) {
            failures.push_back(reason);
        }));
    }
    // The clock switch is global, so it is turned back here or later tests in the same process
    // would run on the pinned time.
    void TearDown() override { eng::clock::use_fake_clock(false); }

    // Signs as a server with the same secret would, at `timestamp`.
    std::string server_signature(const eng::Dictionary& payload, std::int64_t timestamp, const std::string& nonce) {
        // The payload is encoded twice: first to canonical text, then as a string field of the
        // outer object, which is made canonical too. The order of the fields written here
        // therefore does not matter, but a change to any name or value gives a different
        // signature.
        const std::string base = manager.canonical_json(
            eng::Dictionary{{"algorithm", "HMAC-SHA256"}, {"app_id", "Quillbrook"},
                            {"body", manager.canonical_json(payload)}, {"client_version", "1.0.0"},
                            {"nonce", nonce}, {"timestamp", timestamp}});
        return eng::crypto::hmac_sha256_hex("shared-secret", base);
    }
    // Returns an empty string before the first failure, because back() on an empty vector is
    // undefined. The value stays until the next refusal.
    std::string last_failure() const { return failures.empty() ? "" : failures.back(); }
};

TEST_F(SecurityManagerTest, CanonicalJsonSortsKeysAndWritesRealsWithoutTrailingZeros) {
    EXPECT_EQ(manager.canonical_json(eng::Dictionary{{"b", 2.50}, {"a", 3.0}, {"c", "ä"}}),
              R"({"a":3,"b":2.5,"c":"ä"})");
    // In binary doubles 0.1 + 0.2 is slightly more than 0.3, and that tail must not reach the
    // signed text.
    EXPECT_EQ(manager.canonical_json(0.1 + 0.2), "0.3");
    // 1e20 lies beyond the 64-bit integer range of about 9.2e18, so a whole real cannot simply be
    // written through an integer cast.
    EXPECT_EQ(manager.canonical_json(1e20), "100000000000000000000");
    EXPECT_EQ(manager.canonical_json(eng::Array{eng::Variant(), true, -4}), "[null,true,-4]");
}

TEST_F(SecurityManagerTest, NoncesAreSecureHexOfAtLeastSixteenBytes) {
    // Sizes are in hex characters, two per byte: a request for 10 bytes is raised to 16 and gives
    // 32, the default of 24 gives 48, and 40 gives 80.
    EXPECT_EQ(manager.generate_nonce(10).size(), 32u);
    EXPECT_EQ(manager.generate_nonce().size(), 48u);
    EXPECT_EQ(manager.generate_nonce(40).size(), 80u);
    EXPECT_NE(manager.generate_nonce(), manager.generate_nonce());
}

TEST_F(SecurityManagerTest, SignedHeadersCarryAnHmacOverTheSignatureBase) {
    const eng::Dictionary payload{{"score", 5}};
    const eng::PackedStringArray headers = manager.create_auth_headers(payload);
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[0], "Content-Type: application/json");
    EXPECT_EQ(headers[3], "X-QBK-Timestamp: 1800000000");
    // The nonce is random, so it is cut out of its header and the expected signature is computed
    // from it.
    const std::string nonce = headers[4].substr(std::string("X-QBK-Nonce: ").size());
    EXPECT_EQ(headers[5], "X-QBK-Signature: " + server_signature(payload, 1'800'000'000, nonce));
    EXPECT_EQ(headers[6], "X-QBK-Algorithm: HMAC-SHA256");
}

TEST_F(SecurityManagerTest, VerificationAcceptsOnceAndNamesEveryRefusal) {
    const eng::Dictionary payload{{"ok", true}};
    const std::string nonce = "0123456789abcdef";
    const std::string signature = server_signature(payload, 1'800'000'300, nonce);
    // The nonce has 15 characters, one too few. The signature was made for the full nonce and
    // would not match either, so the reason shows that the nonce's form is checked before the
    // signature.
    EXPECT_FALSE(manager.verify_server_payload(payload, signature, 1'800'000'300, "0123456789abcde"));
    EXPECT_EQ(last_failure(), "invalid_nonce");
    // Sixty-four hex digits pass the format check, so this one is refused by the comparison
    // itself.
    EXPECT_FALSE(manager.verify_server_payload(payload, std::string(64, 'a'), 1'800'000'300, nonce));
    EXPECT_EQ(last_failure(), "signature_mismatch") << "a failed message leaves its nonce free";
    // One call covers three tolerances: spaces round the signature, upper-case hex, and a
    // timestamp given as text.
    EXPECT_TRUE(manager.verify_server_payload(payload, " " + eng::to_upper(signature) + " ", "1800000300", nonce));
    EXPECT_FALSE(manager.verify_server_payload(payload, signature, 1'800'000'300, nonce));
    EXPECT_EQ(last_failure(), "replayed_nonce");

    struct Case {
        // A Variant, so that the rows can pass integers, reals and text through the same call.
        eng::Variant timestamp;
        std::string signature;
        std::string algorithm;
        std::string reason;
    };
    // The signature belongs to another timestamp and nonce, so no row could verify. Each reason
    // must come from a check made before the comparison. A real is refused even when it is a whole
    // number.
    const std::vector<Case> cases = {
        {1'800'000'301, signature, "HMAC-SHA256", "timestamp_out_of_range"},
        {1'800'000'000.0, signature, "HMAC-SHA256", "invalid_timestamp"},
        {1'800'000'000, signature, "SHA256", "unsupported_algorithm"},
        {1'800'000'000, "abc", "HMAC-SHA256", "invalid_signature_format"},
        // Stamps no counter can hold, or at its ends where the distance to the clock overflows.
        {"99999999999999999999", signature, "HMAC-SHA256", "invalid_timestamp"},
        {"-9223372036854775809", signature, "HMAC-SHA256", "invalid_timestamp"},
        {"+-1800000000", signature, "HMAC-SHA256", "invalid_timestamp"},
        {"-9223372036854775808", signature, "HMAC-SHA256", "timestamp_out_of_range"},
        {INT64_MIN, signature, "HMAC-SHA256", "timestamp_out_of_range"},
        {INT64_MAX, signature, "HMAC-SHA256", "timestamp_out_of_range"},
    };
    for (const Case& c : cases) {
        // This nonce is well formed and was not accepted before, so neither invalid_nonce nor
        // replayed_nonce can hide the reason a row expects.
        EXPECT_FALSE(manager.verify_server_payload(payload, c.signature, c.timestamp, "fedcba9876543210", c.algorithm));
        EXPECT_EQ(last_failure(), c.reason);
    }
}

TEST_F(SecurityManagerTest, HeaderNamesAreFoundInAnyCaseAndAMissingTimestampIsOutOfRange) {
    const eng::Dictionary payload{{"x", 1}};
    const std::string nonce = "aaaaaaaaaaaaaaaaaaaa";
    const eng::Dictionary headers{{" X-Qbk-Signature ", server_signature(payload, 1'800'000'000, nonce)},
                                  {"x-qbk-TIMESTAMP", "1800000000"},
                                  {"X-QBK-NONCE", nonce}};
    EXPECT_TRUE(manager.verify_headers_and_payload(payload, headers));
    // The nonce and signature are well formed here, which leaves the absent timestamp as the cause
    // of the refusal.
    EXPECT_FALSE(manager.verify_headers_and_payload(payload, eng::Dictionary{{"X-QBK-Nonce", "bbbbbbbbbbbbbbbbbb"},
                                                                        {"X-QBK-Signature", std::string(64, 'c')}}));
    EXPECT_EQ(last_failure(), "timestamp_out_of_range");
}

TEST_F(SecurityManagerTest, PassiveModeSignsEmptyAndRefusesEverything) {
    // A secret of blanks is trimmed to nothing and counts as no secret at all.
    manager.set_api_secret(" ");
    EXPECT_EQ(manager.sign_payload(eng::Dictionary{{"a", 1}}).get("signature").to_string(), "");
    EXPECT_FALSE(manager.verify_server_payload({}, std::string(64, 'a'), 1'800'000'000, "0123456789abcdef"));
    EXPECT_EQ(last_failure(), "missing_api_secret");
}

TEST_F(SecurityManagerTest, TheReplayCacheDropsTheEarliestExpiryBeyondItsBound) {
    game::server::ReplayCache cache;
    // Fills the cache exactly to its bound. The third argument rises from 600 to 2647, so n0 is
    // the entry that expires first.
    for (int i = 0; i < 2048; ++i) cache.remember("n" + std::to_string(i), 1000, 600 + i, 2048);
    EXPECT_EQ(cache.size(), 2048u);
    // One entry beyond the bound pushes out just one: n0 goes, while n1, the next to expire,
    // stays.
    cache.remember("newest", 1001, 5000, 2048);
    EXPECT_EQ(cache.size(), 2048u);
    EXPECT_FALSE(cache.contains("n0"));
    EXPECT_TRUE(cache.contains("n1"));
    EXPECT_TRUE(cache.contains("newest"));
}

}  // namespace
