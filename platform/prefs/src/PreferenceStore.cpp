#include "prefs/PreferenceStore.h"

#include "PreferenceDatabase.h"
#include "core/Log.h"

#include <cstdlib>
#include <filesystem>

namespace lantern {

namespace {

// A store that refuses one write (a full disk, a full browser storage) most often refuses the
// next ones too: the first refusal is told, with what it means for the rest of the run.
constexpr const char* LATER_REFUSALS = "; later changes that cannot be saved are not told again";

} // namespace

// A null database is no failure here: the store is still built and works for this run, and
// IsPersistent then returns false.
PreferenceStore PreferenceStore::Open(const std::string& path, Log& log) {
    PreferenceValues values;
    std::unique_ptr<PreferenceDatabase> database = PreferenceDatabase::Open(path, log, values);
    return PreferenceStore(log, path, std::move(database), std::move(values));
}

PreferenceStore PreferenceStore::InMemory(Log& log) {
    return PreferenceStore(log, "", nullptr, {});
}

PreferenceStore::PreferenceStore(Log& log, std::string path, std::unique_ptr<PreferenceDatabase> database,
                                 PreferenceValues values)
    : log(&log), path(std::move(path)), database(std::move(database)), values(std::move(values)) {}

// Defaulted in this file because destroying or replacing the unique_ptr member needs the complete
// PreferenceDatabase type, which the include above provides.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values.find(key);
    // get_if gives null when the key holds text, so a value of the other type reads as the
    // default, just like a missing key. Nothing is converted: the text "5" is not read as 5.
    const int* number = found != values.end() ? std::get_if<int>(&found->second) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Save(key, PreferenceValue(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values.find(key);
    const std::string* text = found != values.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Save(key, PreferenceValue(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (database != nullptr) {
        const std::string problem = database->Delete(key);
        if (!problem.empty()) {
            refusal.Error(*log, "could not delete preference '" + std::string(key) + "' from '" + path +
                                    "': " + problem + "; it stays gone until the game quits, then returns" +
                                    LATER_REFUSALS);
        }
    }
    const auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
    }
}

bool PreferenceStore::IsPersistent() const {
    return database != nullptr;
}

// The file first, then memory: a value the file refused still holds for this run, so the game
// never sees its own write undone.
void PreferenceStore::Save(std::string_view key, const PreferenceValue& value) {
    if (database != nullptr) {
        const std::string problem = database->Write(key, value);
        if (!problem.empty()) {
            refusal.Error(*log, "could not save preference '" + std::string(key) + "' to '" + path +
                                    "': " + problem + "; the new value holds only until the game quits" +
                                    LATER_REFUSALS);
        }
    }
    const auto found = values.find(key);
    if (found != values.end()) {
        found->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
}

std::string DefaultStorePath() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // getenv returns null for an unset variable, and a string_view must not be built from null.
    // Unset and empty are therefore treated alike.
    return DefaultStorePathFor(xdgDataHome != nullptr ? xdgDataHome : "", home != nullptr ? home : "");
}

std::string DefaultStorePathFor(std::string_view xdgDataHome, std::string_view home) {
    const std::filesystem::path dataHome(xdgDataHome);
    // An empty or relative value is passed over: "data" with home "/home/u" gives
    // "/home/u/.local/share/lantern/prefs.db".
    if (dataHome.is_absolute()) {
        return (dataHome / "lantern" / "prefs.db").string();
    }
    if (!home.empty()) {
        return (std::filesystem::path(home) / ".local" / "share" / "lantern" / "prefs.db").string();
    }
    // With neither directory known, the name is relative, so the file lands in the working
    // directory.
    return "lantern-prefs.db";
}

} // namespace lantern
