#pragma once

#include "prefs/PreferenceStore.h"

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lantern {

class Log;

// The store file: one SQLite connection in WAL mode with full syncs, and the write statements,
// prepared once and kept for the connection's life. Keys and values are always bound parameters.
class PreferenceDatabase {
public:
    // The database at path with its values loaded into values, or nullptr after an error line when
    // the path cannot serve as a store. A damaged file is moved aside (never deleted) and a new one
    // started in its place. A file that may be read but not written (it or its folder is
    // read-only) gives nullptr after one error line, with its values loaded all the same.
    static std::unique_ptr<PreferenceDatabase> Open(const std::string& path, Log& log,
                                                    PreferenceValues& values);

    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;
    ~PreferenceDatabase();

    // Each returns an empty string once the change is durable, otherwise the reason it is not.
    std::string Write(std::string_view key, const PreferenceValue& value);
    std::string Delete(std::string_view key);

private:
    enum class Problem { None, CannotOpen, Damaged, ReadOnly };

    struct Outcome {
        Problem problem = Problem::None;
        std::string reason;
    };

    explicit PreferenceDatabase(sqlite3* db);

    static std::unique_ptr<PreferenceDatabase> TryOpen(const std::string& path, Log& log,
                                                       PreferenceValues& values, Outcome& outcome);
    // Loads the values of a file that cannot be written, leaving it exactly as it is.
    static Outcome ReadWithoutWriting(const std::string& path, Log& log, PreferenceValues& values);
    static Outcome TryRead(const std::string& name, int flags, const std::string& path, Log& log,
                           PreferenceValues& values);
    Outcome FailureOf(int resultCode) const;
    Outcome Configure(const std::string& path, Log& log);
    Outcome CheckIntegrity();
    Outcome CheckTable();
    Outcome CreateTable();
    Outcome Prepare();
    Outcome Load(const std::string& path, Log& log, PreferenceValues& values);
    Outcome Execute(const char* sql);
    Outcome QueryText(const char* sql, std::string& text);
    std::string Run(sqlite3_stmt* statement);

    sqlite3* db;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
};

} // namespace lantern
