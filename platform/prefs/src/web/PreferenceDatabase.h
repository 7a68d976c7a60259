#pragma once

#include "prefs/PreferenceStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace lantern {

class Log;

// The store in the browser: one item of the page's local storage, named by the store's path, that
// holds every value as one JSON document. Local storage is written through synchronously, so a
// value the game has been told is saved survives a reload that follows at once; one item per
// store makes every write whole (the document is replaced, never patched). Values are text the
// document's writer escapes, never code or markup.
class PreferenceDatabase {
public:
    // The store's item with its values loaded into values, or nullptr after an error line when
    // the browser refuses its storage (private modes, storage turned off). A damaged item is
    // copied aside (never deleted) and a new store started in its place.
    static std::unique_ptr<PreferenceDatabase> Open(const std::string& path, Log& log,
                                                    PreferenceValues& values);

    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;
    ~PreferenceDatabase();

    // Each returns an empty string once the change is stored, otherwise the reason it is not.
    std::string Write(std::string_view key, const PreferenceValue& value);
    std::string Delete(std::string_view key);

private:
    PreferenceDatabase(std::string item, PreferenceValues values);

    std::string Store();

    std::string item;
    // What the item holds: every write stores the whole document again.
    PreferenceValues values;
};

} // namespace lantern
