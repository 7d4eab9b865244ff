#include "engine/os/crypto.h"

#include "engine/core/hex_digits.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#ifdef _WIN32
#include <QRandomGenerator>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/random.h>
#endif
#endif

namespace eng::crypto {

namespace {

QByteArray as_bytes(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string as_string(const QByteArray& bytes) { return std::string(bytes.constData(), bytes.size()); }

#ifdef _WIN32

bool fill_random(char* buffer, std::size_t count) {
    QRandomGenerator::system()->generate(buffer, buffer + count);
    return true;
}

#else

bool fill_from_urandom(char* buffer, std::size_t count) {
    int descriptor = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    while (count > 0) {
        ssize_t got = ::read(descriptor, buffer, count);
        if (got < 0 && errno == EINTR) continue;
        // Zero bytes counts as failure too; otherwise an unexpected end of file would keep the
        // loop running forever.
        if (got <= 0) {
            ::close(descriptor);
            return false;
        }
        buffer += got;
        count -= static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    return true;
}

bool fill_random(char* buffer, std::size_t count) {
#ifdef __linux__
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop asks
    // again for what is left.
    while (count > 0) {
        ssize_t got = ::getrandom(buffer, count, 0);
        if (got < 0 && errno == EINTR) continue;
        // buffer and count have already moved past the bytes obtained, so the fallback fills just
        // the rest.
        if (got < 0 && errno == ENOSYS) return fill_from_urandom(buffer, count);
        if (got <= 0) return false;
        buffer += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
#else
    return fill_from_urandom(buffer, count);
#endif
}

#endif

}  // namespace

std::string sha256_hex(std::string_view bytes) {
    return as_string(QCryptographicHash::hash(as_bytes(bytes), QCryptographicHash::Sha256).toHex());
}

std::string hmac_sha256_hex(std::string_view key, std::string_view message) {
    return as_string(
        QMessageAuthenticationCode::hash(as_bytes(message), as_bytes(key), QCryptographicHash::Sha256).toHex());
}

std::optional<std::string> random_bytes(std::size_t count) {
    std::string buffer(count, '\0');
    // A request for zero bytes succeeds with an empty string and never touches the system source.
    if (count > 0 && !fill_random(buffer.data(), count)) return std::nullopt;
    return buffer;
}

bool constant_time_equals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // volatile keeps the compiler from stopping the loop at the first difference. Differing bits
    // are gathered with OR, so a later equal byte cannot clear them.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

std::string hex_encode(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char byte : bytes) append_hex_byte(hex, static_cast<unsigned char>(byte));
    return hex;
}

std::optional<std::string> hex_decode(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = hex_digit_value(hex[i]);
        int low = hex_digit_value(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Each pair puts its first digit in the upper four bits: "4a" gives 4 << 4 | 10 = 74.
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

std::string base64_encode(std::string_view bytes) { return as_string(as_bytes(bytes).toBase64()); }

std::optional<std::string> base64_decode(std::string_view text) {
    // A lone final character carries under one byte: always a cut-off text.
    std::size_t significant = text.find_last_not_of('=') + 1;
    // Padding is left out of the count: "QUJDR" has 5 significant characters and is refused. For
    // empty text npos + 1 wraps to 0, which passes.
    if (significant % 4 == 1) return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(as_bytes(text), QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return std::nullopt;
    return as_string(result.decoded);
}

}  // namespace eng::crypto
