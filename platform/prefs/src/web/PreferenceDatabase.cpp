#include "PreferenceDatabase.h"

#include "core/Log.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace lantern {

namespace {

// The document's shape: {"lantern-preferences": 1, "values": {"NumCoin": 5, "MoreGame": "..."}}.
// A JSON number is an integer value, a JSON string a text value, as the store keeps their kinds.
constexpr const char* FORMAT_KEY = "lantern-preferences";
constexpr int FORMAT = 1;

// Reads the item: 0 with its text in *text (malloc'd; nullptr when there is no item), or 1 when
// the browser refuses its storage, with the reason in *text.
// clang-format off: the page's script, not C++.
EM_JS(int, ReadStorageItem, (const char* name, char** text), {
    function give(s) {
        const size = lengthBytesUTF8(s) + 1;
        const memory = _malloc(size);
        stringToUTF8(s, memory, size);
        setValue(text, memory, "i32");
    }
    try {
        const value = window.localStorage.getItem(UTF8ToString(name));
        setValue(text, 0, "i32");
        if (value != null) {
            give(value);
        }
        return 0;
    } catch (e) {
        give(String(e && e.name ? e.name + ": " + e.message : e));
        return 1;
    }
});
// clang-format on

// Stores the item: nullptr once stored, otherwise the reason (malloc'd).
// clang-format off: the page's script, not C++.
EM_JS(char*, WriteStorageItem, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        const reason = String(e && e.name ? e.name + ": " + e.message : e);
        const size = lengthBytesUTF8(reason) + 1;
        const memory = _malloc(size);
        stringToUTF8(reason, memory, size);
        return memory;
    }
});
// clang-format on

// Takes a malloc'd text from the page's side.
std::string Take(char* text) {
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

struct Reading {
    bool refused = false;
    bool present = false;
    std::string text;
};

Reading ReadItem(const std::string& name) {
    char* text = nullptr;
    Reading reading;
    reading.refused = ReadStorageItem(name.c_str(), &text) != 0;
    reading.present = text != nullptr;
    reading.text = Take(text);
    return reading;
}

// The stored values, or nothing with `reason` set when the text is not a store document.
std::optional<PreferenceValues> ValuesOf(const std::string& text, std::string& reason) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        reason = "it is not a JSON object";
        return std::nullopt;
    }
    const auto format = document.find(FORMAT_KEY);
    if (format == document.end() || !format->is_number_integer() || format->get<long long>() != FORMAT) {
        reason = std::string("it has no \"") + FORMAT_KEY + "\": " + std::to_string(FORMAT);
        return std::nullopt;
    }
    const auto stored = document.find("values");
    if (stored == document.end() || !stored->is_object()) {
        reason = "it has no \"values\" object";
        return std::nullopt;
    }
    PreferenceValues values;
    for (const auto& [key, value] : stored->items()) {
        if (value.is_string()) {
            values.emplace(key, PreferenceValue(value.get<std::string>()));
        } else if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
                   value.get<long long>() <= INT_MAX) {
            values.emplace(key, PreferenceValue(static_cast<int>(value.get<long long>())));
        } else {
            reason = "the value of '" + key + "' is neither a 32-bit integer nor a text";
            return std::nullopt;
        }
    }
    return values;
}

std::string DocumentOf(const PreferenceValues& values) {
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            stored[key] = *number;
        } else {
            stored[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json document = {{FORMAT_KEY, FORMAT}, {"values", std::move(stored)}};
    // Text that is not UTF-8 is written with replacement characters rather than refused: a
    // refusal would lose every other value of the write.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Copies a damaged item to an unused name beside it, kept for inspection. Returns "" on success
// with the new name in aside, otherwise the reason.
std::string CopyAside(const std::string& name, const std::string& text, std::string& aside) {
    const std::string base = name + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    aside = base;
    for (int number = 2; ReadItem(aside).present; ++number) {
        aside = base + "-" + std::to_string(number);
    }
    return Take(WriteStorageItem(aside.c_str(), text.c_str()));
}

} // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::string& path, Log& log,
                                                             PreferenceValues& values) {
    const std::string fallback = "; preferences are kept in memory for this session only";
    Reading reading = ReadItem(path);
    if (reading.refused) {
        log.Error("the browser refuses its storage (" + reading.text + ")" + fallback);
        return nullptr;
    }
    if (!reading.present) {
        values.clear();
        return std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(path, {}));
    }
    std::string reason;
    std::optional<PreferenceValues> loaded = ValuesOf(reading.text, reason);
    if (!loaded) {
        std::string aside;
        const std::string copyProblem = CopyAside(path, reading.text, aside);
        if (!copyProblem.empty()) {
            log.Error("preference store '" + path + "' is damaged (" + reason +
                      ") and could not be copied aside: " + copyProblem + fallback);
            return nullptr;
        }
        log.Error("preference store '" + path + "' is damaged (" + reason + "); copied it to '" + aside +
                  "' and started a new store");
        // The new store replaces the damaged item at once, so the next visit does not find it again.
        std::unique_ptr<PreferenceDatabase> fresh(new PreferenceDatabase(path, {}));
        const std::string startProblem = fresh->Store();
        if (!startProblem.empty()) {
            log.Error("cannot start a new preference store '" + path + "': " + startProblem + fallback);
            return nullptr;
        }
        values.clear();
        return fresh;
    }
    values = *loaded;
    return std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(path, std::move(*loaded)));
}

PreferenceDatabase::PreferenceDatabase(std::string item, PreferenceValues values)
    : item(std::move(item)), values(std::move(values)) {}

PreferenceDatabase::~PreferenceDatabase() = default;

std::string PreferenceDatabase::Write(std::string_view key, const PreferenceValue& value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        found->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
    return Store();
}

std::string PreferenceDatabase::Delete(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return "";
    }
    values.erase(found);
    return Store();
}

std::string PreferenceDatabase::Store() {
    return Take(WriteStorageItem(item.c_str(), DocumentOf(values).c_str()));
}

} // namespace lantern
