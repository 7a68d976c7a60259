#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace lantern {

// One name of an enumeration, as content and saved records write it.
template <class E> struct EnumName {
    std::string_view name;
    E value;
};

// The names of an enumeration are listed once, beside the enumeration, by a function that
// argument-dependent look-up finds:
//
//     enum class FillMethod { None, Radial };
//     inline auto EnumNames(FillMethod) {
//         return std::to_array<EnumName<FillMethod>>({{"None", FillMethod::None}, {"Radial",
//         FillMethod::Radial}});
//     }
//
// Every reader and writer of the enumeration goes through that list.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumNames(value);
};

// The name of `value`, or empty when the list does not name it.
template <NamedEnum E> std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

// Sets `value` from its name; false, leaving it as it was, for a name the list lacks.
template <NamedEnum E> bool EnumFromName(std::string_view name, E& value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.name == name) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

// Every name of the enumeration, for messages: "box, sphere, capsule".
template <NamedEnum E> std::string EnumNameList() {
    std::string list;
    for (const auto& entry : EnumNames(E{})) {
        list += (list.empty() ? "" : ", ") + std::string(entry.name);
    }
    return list;
}

} // namespace lantern
