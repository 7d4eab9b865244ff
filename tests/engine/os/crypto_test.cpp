/*
 * Holds the hashing, random, comparison, hex and Base64 helpers to known answers and edge cases.
 * Strings are treated as raw bytes, so inputs with embedded zeros are built with an explicit
 * length. The decoders and the random source return optionals, which keeps a failure apart from a
 * valid empty result.
 */
#include "engine/os/crypto.h"

#include <gtest/gtest.h>

namespace {

using eng::crypto::hex_decode;

// value() throws on a bad digit, so a mistyped test key fails the test instead of turning into an
// empty key.
std::string from_hex(std::string_view hex) { return hex_decode(hex).value(); }

TEST(Crypto, Sha256MatchesPublishedVectors) {
    EXPECT_EQ(eng::crypto::sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(eng::crypto::sha256_hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // These 56 bytes fit one 64 byte block, but the marker byte and the 8 byte length make 65, so
    // padding spills into a second block.
    EXPECT_EQ(eng::crypto::sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // One million bytes are exactly 15,625 blocks, so the padding takes a block of its own.
    EXPECT_EQ(eng::crypto::sha256_hex(std::string(1'000'000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(eng::crypto::sha256_hex(std::string("\0", 1)),
              "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d");
}

TEST(Crypto, HmacSha256MatchesRfc4231) {
    struct Case {
        const char* name;
        std::string key;
        std::string message;
        const char* expected;
    };
    // The 131 byte keys are longer than the 64 byte block and must be hashed to 32 bytes first;
    // the shorter keys are padded with zeros.
    const Case cases[] = {
        {"case 1", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 4", from_hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case 6", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case 7", std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key "
         "needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::crypto::hmac_sha256_hex(c.key, c.message), c.expected);
    }
}

TEST(Crypto, RandomBytesHaveTheAskedLengthAndDiffer) {
    // Asking for nothing succeeds with an empty string; it is not reported as a failure.
    auto empty = eng::crypto::random_bytes(0);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    auto first = eng::crypto::random_bytes(32);
    auto second = eng::crypto::random_bytes(32);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    // Two equal draws of 32 bytes have a chance of 1 in 2^256, so equality means a repeating
    // source. The next check catches a buffer that was never filled.
    EXPECT_NE(*first, *second);
    EXPECT_NE(*first, std::string(32, '\0'));

    // Some system calls give only 256 bytes at a time, so a large request shows that the full
    // length is still delivered.
    auto large = eng::crypto::random_bytes(1 << 20);
    ASSERT_TRUE(large.has_value());
    EXPECT_EQ(large->size(), 1u << 20);
}

TEST(Crypto, ConstantTimeEqualsComparesWholeValues) {
    EXPECT_TRUE(eng::crypto::constant_time_equals("", ""));
    EXPECT_TRUE(eng::crypto::constant_time_equals("signature", "signature"));
    // The unequal pairs differ in the last byte, in the first, in length, and after an embedded
    // zero. Only the answers are checked here, not the time taken.
    EXPECT_FALSE(eng::crypto::constant_time_equals("signature", "signaturf"));
    EXPECT_FALSE(eng::crypto::constant_time_equals("Signature", "signature"));
    EXPECT_FALSE(eng::crypto::constant_time_equals("sign", "signature"));
    EXPECT_FALSE(eng::crypto::constant_time_equals(std::string("a\0b", 3), std::string("a\0c", 3)));
}

TEST(Crypto, HexRoundTripsAndRefusesBadDigits) {
    std::string all_bytes;
    for (int i = 0; i < 256; ++i) all_bytes += static_cast<char>(i);
    EXPECT_EQ(hex_decode(eng::crypto::hex_encode(all_bytes)), all_bytes);
    EXPECT_EQ(eng::crypto::hex_encode("\x01\xab\xff"), "01abff");
    EXPECT_EQ(hex_decode("01ABff"), std::string("\x01\xab\xff"));
    EXPECT_EQ(hex_decode(""), std::string());
    // Covers odd lengths, a bad digit in either place of a pair, and spaces, which are not
    // trimmed.
    for (const char* bad : {"0", "abc", "zz", "0g", " 01", "01 "}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(hex_decode(bad), std::nullopt);
    }
}

TEST(Crypto, Base64MatchesRfc4648AndRefusesBadInput) {
    // The lengths run through every remainder by 3: one spare byte gives two padding signs, two
    // give one, and none gives none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(eng::crypto::base64_encode(plain), encoded);
        EXPECT_EQ(eng::crypto::base64_decode(encoded), std::string(plain));
    }
    // The bits split into 62, 63 and 60, which are +, / and 8 in the standard alphabet; the URL
    // alphabet would give - and _ instead.
    EXPECT_EQ(eng::crypto::base64_encode("\xfb\xff"), "+/8=");
    // A foreign character, too much padding, a lone character whose 6 bits cannot fill a byte, and
    // a space inside the text.
    for (const char* bad : {"Zm9v!", "Zm9vY===", "Z", "Zm 9v"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(eng::crypto::base64_decode(bad), std::nullopt);
    }
}

}  // namespace
