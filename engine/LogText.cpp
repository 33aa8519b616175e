#include "engine/LogText.h"

#include <algorithm>

#include <fmt/format.h>

namespace fe::engine {
namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 when it is not one.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned int min = 0;
    unsigned int code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates, code points past the last one and the C1 controls (which
    // some terminals obey like escapes) are all shown as bytes.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || (code >= 0x80 && code <= 0x9F)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string LogText::Quote(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 24);
    out += '"';
    std::size_t i = 0;
    std::string piece;
    while (i < text.size()) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        std::size_t taken = 1;
        piece.clear();
        if (c == '"' || c == '\\') {
            piece = {'\\', c};
        } else if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            piece = fmt::format("\\x{:02x}", u);
        } else if (u < 0x80) {
            piece = c;
        } else if (const std::size_t n = Utf8Length(text.substr(i)); n > 0) {
            piece = text.substr(i, n);
            taken = n;
        } else {
            piece = fmt::format("\\x{:02x}", u);
        }
        // The limit counts what the line shows, escapes included, and never splits one.
        if (out.size() - 1 + piece.size() > limit) {
            break;
        }
        out += piece;
        i += taken;
    }
    out += '"';
    if (i < text.size()) {
        out += fmt::format("... ({} bytes in all)", text.size());
    }
    return out;
}

}  // namespace fe::engine
