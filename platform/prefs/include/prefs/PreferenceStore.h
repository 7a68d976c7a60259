#pragma once

#include "core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace lantern {

class PreferenceDatabase;

// One stored value. The kind is stored with it, so a string never reads back as an integer.
using PreferenceValue = std::variant<int, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// The game's saved preferences: 32-bit integers and strings by key.
//
// Every write has reached the store file, synced, before the call returns; there is no save step.
// Reads are served from a copy in memory loaded when the store opens. Any key text is accepted,
// including the empty string. A write that the file refuses (disk full, etc.) gives an error line,
// the first one only; the new value still holds in memory, so the game stays consistent for the
// rest of the run.
//
// Use from one thread. The log is not owned and must outlive the store.
class PreferenceStore {
public:
    // Opens or creates the store file at path (a plain file path, never a URI), creating missing
    // parent folders. A damaged file is moved aside, kept, and a new one started at path. A path
    // that cannot be opened gives one error line and a store in memory (IsPersistent() is false);
    // so does a file that can be read but not written, and that store starts from its values.
    static PreferenceStore Open(const std::string& path, Log& log);

    // A store that lives only as long as this object.
    static PreferenceStore InMemory(Log& log);

    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    ~PreferenceStore();

    // The integer under key, or defaultValue when the key is absent or holds a string.
    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);

    // The string under key, or defaultValue when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);

    // True when key holds a value of either kind.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // False when the values last only as long as this object: asked for, or the file could not be opened.
    bool IsPersistent() const;

    // The path given to Open, kept also when the store fell back to memory; empty for InMemory.
    const std::string& Path() const { return path; }

private:
    PreferenceStore(Log& log, std::string path, std::unique_ptr<PreferenceDatabase> database,
                    PreferenceValues values);

    void Save(std::string_view key, const PreferenceValue& value);

    Log* log;
    std::string path;
    std::unique_ptr<PreferenceDatabase> database;
    PreferenceValues values;
    LogOnce refusal;
};

// Where the game keeps its store: $XDG_DATA_HOME/lantern/prefs.db, else
// $HOME/.local/share/lantern/prefs.db, else lantern-prefs.db in the working folder.
std::string DefaultStorePath();

// DefaultStorePath for the given environment values; empty means unset. A relative
// xdgDataHome is ignored, as the base-directory rules require.
std::string DefaultStorePathFor(std::string_view xdgDataHome, std::string_view home);

} // namespace lantern
