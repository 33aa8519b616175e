#pragma once

#include <optional>
#include <string>

namespace fe::server {

// Random codes, player ids and tokens from the system's cryptographic generator, and the one
// hash a token is stored as.
class Secrets {
public:
    Secrets() = delete;

    // Twelve characters of an unambiguous 32-letter alphabet: 60 bits.
    static std::optional<std::string> NewCode();
    // "p" and 16 hex digits: 64 bits, public.
    static std::optional<std::string> NewPlayerId();
    // 64 hex digits: 256 bits, known only to the player's device.
    static std::optional<std::string> NewToken();
    // SHA-256 of the text, as 64 lower-case hex digits.
    static std::string Hash(const std::string& text);

    static bool IsToken(const std::string& text);
    static bool IsPlayerId(const std::string& text);
};

}  // namespace fe::server
