#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "mvvm/ObjectRef.h"
#include "mvvm/PictureName.h"

namespace fe {

// The value of one view-model property as a binding sees it: absent, a text, a number, a truth
// value, a picture or another object.
using BindingValue = std::variant<std::monostate, std::string, double, bool, PictureName, Velloc::MVVM::ObjectRef>;

// The value's string form, as a text element shows it: an absent value is the empty text, a
// whole number has no decimals, a truth value reads "True" or "False".
std::string BindingValueText(const BindingValue& value);
// The kind of value in words, for log lines ("nothing", "text", "a number", ...).
const char* BindingValueKind(const BindingValue& value);

// Turns what a property getter returns into a binding value.
template <typename V>
BindingValue ToBindingValue(V&& v) {
    using D = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<D, BindingValue>) {
        return std::forward<V>(v);
    } else if constexpr (std::is_same_v<D, bool>) {
        return BindingValue{std::in_place_type<bool>, v};
    } else if constexpr (std::is_same_v<D, std::string>) {
        return BindingValue{std::in_place_type<std::string>, std::forward<V>(v)};
    } else if constexpr (std::is_convertible_v<D, std::string_view>) {
        return BindingValue{std::in_place_type<std::string>, std::string(std::string_view(v))};
    } else if constexpr (std::is_same_v<D, PictureName>) {
        return BindingValue{std::in_place_type<PictureName>, std::forward<V>(v)};
    } else if constexpr (std::is_same_v<D, Velloc::MVVM::ObjectRef>) {
        return v.Empty() ? BindingValue{} : BindingValue{std::in_place_type<Velloc::MVVM::ObjectRef>, v};
    } else if constexpr (std::is_enum_v<D>) {
        return BindingValue{std::in_place_type<double>, static_cast<double>(static_cast<std::underlying_type_t<D>>(v))};
    } else if constexpr (std::is_arithmetic_v<D>) {
        return BindingValue{std::in_place_type<double>, static_cast<double>(v)};
    } else if constexpr (std::is_same_v<D, std::monostate> || std::is_same_v<D, std::nullptr_t>) {
        return BindingValue{};
    } else if constexpr (requires {
                             v.has_value();
                             *v;
                         }) {
        return v.has_value() ? ToBindingValue(*v) : BindingValue{};
    } else if constexpr (requires {
                             v.get();
                             typename D::element_type;
                         }) {
        return ToBindingValue(Velloc::MVVM::ObjectRef::Of(v.get()));
    } else if constexpr (std::is_pointer_v<D>) {
        return ToBindingValue(Velloc::MVVM::ObjectRef::Of(v));
    } else {
        static_assert(std::is_pointer_v<D>,
                      "this property type cannot be bound; return text, a number, a truth "
                      "value, a PictureName, an object pointer or an optional of those");
        return BindingValue{};
    }
}

}  // namespace fe
