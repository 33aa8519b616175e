/*
 * Draws random bytes from OpenSSL and spells them as codes, ids and tokens, and checks the shape
 * of ids and tokens that come back. The makers return empty when the generator fails, so no
 * predictable value is ever handed out. The lengths asked of RandomHex and the digit counts in the
 * checks belong together: 8 bytes make 16 digits, 32 bytes make 64.
 */
#include "server/Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

namespace fe::server {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

std::optional<std::string> RandomHex(std::size_t bytes) {
    std::array<unsigned char, 64> buffer{};
    if (bytes > buffer.size() || RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        text.push_back(HexDigits[buffer[i] >> 4]);
        text.push_back(HexDigits[buffer[i] & 15]);
    }
    return text;
}

bool IsLowerHex(const std::string& text, std::size_t from, std::size_t digits) {
    // The size is compared first, so the iterator below never moves past the end of a short text.
    return text.size() == from + digits &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::optional<std::string> Secrets::NewCode() {
    // No 0/O or 1/I, so a code read aloud or off a poster is typed right.
    static constexpr char Alphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static_assert(sizeof(Alphabet) - 1 == 32);
    std::array<unsigned char, 12> buffer{};
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        return std::nullopt;
    std::string code;
    for (unsigned char b : buffer)
        code.push_back(Alphabet[b & 31]);
    return code;
}

std::optional<std::string> Secrets::NewPlayerId() {
    auto hex = RandomHex(8);
    if (!hex)
        return std::nullopt;
    return "p" + *hex;
}

std::optional<std::string> Secrets::NewToken() { return RandomHex(32); }

// The same text gives the same digits each time, so a stored hash can be found by equality.
std::string Secrets::Hash(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(HexDigits[digest[i] >> 4]);
        hex.push_back(HexDigits[digest[i] & 15]);
    }
    return hex;
}

bool Secrets::IsToken(const std::string& text) { return IsLowerHex(text, 0, 64); }

bool Secrets::IsPlayerId(const std::string& text) { return !text.empty() && text[0] == 'p' && IsLowerHex(text, 1, 16); }

}  // namespace fe::server
