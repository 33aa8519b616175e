#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace fe::engine {

// What an input field accepts. Standard takes any printable text on one line; Alphanumeric
// takes ASCII letters and digits (codes); IntegerNumber takes digits with an optional leading minus.
enum class ContentType { Standard, Alphanumeric, IntegerNumber };

// A one-line text entry. Every way text gets in (typing, pasting, the driver, the game) passes
// the content type and the character limit, so the text never holds what the field refuses.
class InputField : public Component {
public:
    const std::string& Text() const { return _text; }
    // Keeps the characters the content type allows, up to the limit; tells the handlers if it changed.
    void SetText(std::string_view text);
    // Adds typed text at the end, under the same rules.
    void AppendText(std::string_view text);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();

    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string placeholder) { _placeholder = std::move(placeholder); }

    // The most characters (not bytes) the text may hold; 0 means no limit.
    void SetCharacterLimit(std::size_t limit);

    void SetContentType(engine::ContentType type);

    bool Interactable() const { return _interactable; }

    // Focus is given by the event system when the field is clicked; the front end draws a caret.
    bool Focused() const { return _focused; }
    void SetFocused(bool focused) { _focused = focused; }

    // Ends editing (enter, or focus moving away): the end-of-edit handlers get the text.
    void EndEdit();

    Signal<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Signal<const std::string&>& OnEndEdit() { return _onEndEdit; }

    // Characters in the text, counting a UTF-8 sequence as one.
    static std::size_t CharacterCount(std::string_view text);

    void Describe(nlohmann::json& out) const override;

private:
    std::string Filter(std::string_view text) const;
    void Assign(std::string text);

    std::string _text;
    std::string _placeholder;
    std::size_t _characterLimit = 0;
    engine::ContentType _contentType = engine::ContentType::Standard;
    bool _interactable = true;
    bool _focused = false;
    Signal<const std::string&> _onValueChanged;
    Signal<const std::string&> _onEndEdit;
};

}  // namespace fe::engine
