/*
 * Filters, stores and edits a line of UTF-8 text and tells handlers about it. SetText, AppendText
 * and the two rule setters run the whole candidate text through Filter and hand the result to
 * Assign, which stores and signals only a real change. Backspace goes straight to Assign, since a
 * shortened accepted text still meets the rules. EndEdit signals the current text whether or not
 * it changed.
 */
#include "engine/InputField.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe::engine {

namespace {

// The length of the UTF-8 sequence that starts with this byte; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    // Bytes from 0xF8 up start no sequence; they fail here and count as one below.
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::size_t InputField::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) {
        ++count;
    }
    return count;
}

std::string InputField::Filter(std::string_view text) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // A sequence cut off by the end of the text is taken as the bytes that remain.
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view ch = text.substr(i, len);
        i += len;
        // Only accepted characters use up the limit: with limit 3, alphanumeric "a-b-c-d" gives
        // "abc".
        if (_characterLimit > 0 && count >= _characterLimit) {
            break;
        }
        bool ok = false;
        const char c = ch[0];
        switch (_contentType) {
            case engine::ContentType::Standard:
                // One line only: control characters (new lines, tabs) never enter the text.
                ok = len > 1 || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
                break;
            case engine::ContentType::Alphanumeric:
                ok = len == 1 && IsAsciiAlnum(c);
                break;
            case engine::ContentType::IntegerNumber:
                // The minus is judged by what was kept, not by its place in the input: "a-5-2"
                // gives "-52".
                ok = len == 1 && ((c >= '0' && c <= '9') || (c == '-' && out.empty()));
                break;
        }
        if (ok) {
            out.append(ch);
            ++count;
        }
    }
    return out;
}

void InputField::Assign(std::string text) {
    if (text == _text) {
        return;
    }
    // Stored before the signal, so a handler that calls Text() sees the new value.
    _text = std::move(text);
    _onValueChanged.Invoke(GetEngine().GetLog(), "InputField on " + GetGameObject().Path(), _text);
}

void InputField::SetText(std::string_view text) { Assign(Filter(text)); }

// Filtering the joined text makes the limit cover both parts and drops a late minus: "12" plus
// "-3" gives "123".
void InputField::AppendText(std::string_view text) { Assign(Filter(_text + std::string(text))); }

void InputField::Backspace() {
    if (_text.empty()) {
        return;
    }
    std::size_t start = _text.size() - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte character goes
    // whole.
    while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) {
        --start;
    }
    Assign(_text.substr(0, start));
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _characterLimit = limit;
    Assign(Filter(_text));
}

void InputField::SetContentType(engine::ContentType type) {
    _contentType = type;
    // Text already held must meet the new type too, so this call can shorten it and signal a
    // change.
    Assign(Filter(_text));
}

void InputField::EndEdit() {
    _onEndEdit.Invoke(GetEngine().GetLog(), "InputField on " + GetGameObject().Path(), _text);
}

void InputField::Describe(nlohmann::json& out) const {
    out["text"] = _text;
    out["placeholder"] = _placeholder;
    out["focused"] = _focused;
    out["interactable"] = _interactable;
}

}  // namespace fe::engine
