/*
 * Finds the function that writes a bound value into a given component under a property name. The
 * constructor registers the built-in setters, which convert the value and return false, leaving
 * the target as it was, when they cannot use its kind. Find searches the entries and remembers its
 * last answer, which Add discards.
 */
#include "mvvm/TargetPropertyRegistry.h"

#include <cstdint>
#include <optional>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Toggle.h"

namespace fe {

namespace {

// Only a stored bool counts; numbers and texts are not tested for truth.
std::optional<bool> Truth(const BindingValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) {
        return *b;
    }
    return std::nullopt;
}

// Takes a stored double, narrowed to float. A text such as "12" is not parsed.
std::optional<float> Number(const BindingValue& v) {
    if (const double* d = std::get_if<double>(&v)) {
        return static_cast<float>(*d);
    }
    return std::nullopt;
}

// Both 'f' and 'F' give 15; -1 marks a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", the form the driver reports colours in.
std::optional<engine::Color> ColorOf(const BindingValue& v) {
    const std::string* text = std::get_if<std::string>(&v);
    if (!text || (text->size() != 7 && text->size() != 9) || (*text)[0] != '#') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text->size(); ++i) {
        const int d = HexDigit((*text)[i]);
        if (d < 0) {
            return std::nullopt;
        }
        // Each digit moves the value up by four bits, so "#FF8000" ends as 0xFF8000. Eight digits
        // exactly fill the 32 bits.
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return text->size() == 7 ? engine::Color::FromHex(value) : engine::Color::FromHexRgba(value);
}

// Gives the setters their common result: a failed conversion skips the write and returns false.
template <typename T, typename F>
bool Apply(const std::optional<T>& value, F&& write) {
    if (!value) {
        return false;
    }
    write(*value);
    return true;
}

}  // namespace

TargetPropertyRegistry& TargetPropertyRegistry::Instance() {
    static TargetPropertyRegistry registry;
    return registry;
}

TargetPropertyRegistry::TargetPropertyRegistry() {
    using engine::Button;
    using engine::Component;
    using engine::Image;
    using engine::Label;
    using engine::Toggle;
    Register<Component, [](Component& c, const BindingValue& v) {
        return Apply(Truth(v), [&](bool b) { c.SetEnabled(b); });
    }>("Enabled");
    // Switches the whole object that holds the component, where "Enabled" switches the component
    // alone.
    Register<Component, [](Component& c, const BindingValue& v) {
        return Apply(Truth(v), [&](bool b) { c.GetGameObject().SetActive(b); });
    }>("Active");
    // Takes a value of any kind, since BindingValueText turns it into text, and so never refuses.
    Register<Label, [](Label& l, const BindingValue& v) {
        l.SetText(BindingValueText(v));
        return true;
    }>("Text");
    Register<Label, [](Label& l, const BindingValue& v) {
        return Apply(ColorOf(v), [&](engine::Color c) { l.SetColor(c); });
    }>("Color");
    Register<Label, [](Label& l, const BindingValue& v) {
        return Apply(Number(v), [&](float f) { l.SetFontSize(f); });
    }>("FontSize");
    Register<Image, [](Image& i, const BindingValue& v) {
        // A PictureName and a plain text both serve as the name, and a value holding nothing is
        // accepted too. A bool or a number is refused.
        if (const auto* picture = std::get_if<PictureName>(&v)) {
            i.SetPicture(picture->name);
        } else if (const auto* text = std::get_if<std::string>(&v)) {
            i.SetPicture(*text);
        } else if (std::holds_alternative<std::monostate>(v)) {
            i.SetPicture({});
        } else {
            return false;
        }
        return true;
    }>("Picture");
    Register<Image, [](Image& i, const BindingValue& v) {
        return Apply(ColorOf(v), [&](engine::Color c) { i.SetColor(c); });
    }>("Color");
    Register<Image, [](Image& i, const BindingValue& v) {
        return Apply(Number(v), [&](float f) { i.SetFillAmount(f); });
    }>("FillAmount");
    Register<Button, [](Button& b, const BindingValue& v) {
        return Apply(Truth(v), [&](bool on) { b.SetInteractable(on); });
    }>("Interactable");
    Register<Toggle, [](Toggle& t, const BindingValue& v) {
        return Apply(Truth(v), [&](bool on) { t.SetInteractable(on); });
    }>("Interactable");
    Register<Toggle, [](Toggle& t, const BindingValue& v) { return Apply(Truth(v), [&](bool on) { t.SetIsOn(on); }); }>(
        "IsOn");
}

void TargetPropertyRegistry::Add(std::string name, Accepts accepts, Setter setter) {
    _entries.push_back({std::move(name), accepts, setter});
    // The remembered answer, even a null one, may be overruled by the new entry. Null matches no
    // type, so the next Find searches again.
    _lastType = nullptr;
}

TargetPropertyRegistry::Setter TargetPropertyRegistry::Find(engine::Component& target, std::string_view name) const {
    // typeid on a reference yields the dynamic type, so a Label passed as a Component is
    // remembered as a Label.
    const std::type_info* type = &typeid(target);
    if (type == _lastType && name == _lastName) {
        return _lastSetter;
    }
    Setter found = nullptr;
    // Newest first, so a later entry with the same name overrides an earlier one for targets it
    // accepts. Names may repeat across types, as "Color" does for Label and Image, and accepts
    // decides between them.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->name == name && it->accepts(target)) {
            found = it->setter;
            break;
        }
    }
    _lastType = type;
    _lastName = name;
    // A miss is remembered as well, so asking again for the same type and name returns null
    // without a search.
    _lastSetter = found;
    return found;
}

}  // namespace fe
