#include "PreferenceDatabase.h"

#include "core/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace lantern {

namespace {

// Long enough to ride out another copy of the game writing at the same moment.
constexpr int BUSY_TIMEOUT_MS = 1000;

constexpr int INT_KIND = 0;
constexpr int STRING_KIND = 1;

// The CHECK keeps every row readable as the kind it claims to be.
constexpr const char* CREATE_TABLE = "CREATE TABLE IF NOT EXISTS preferences ("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " kind INTEGER NOT NULL,"
                                     " value NOT NULL,"
                                     " CHECK ((kind = 0 AND typeof(value) = 'integer'"
                                     "         AND value BETWEEN -2147483648 AND 2147483647)"
                                     "     OR (kind = 1 AND typeof(value) = 'text'))"
                                     ") WITHOUT ROWID";
constexpr const char* UPSERT_ROW =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DELETE_ROW = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* SELECT_ROWS = "SELECT key, kind, value FROM preferences";
constexpr const char* COUNT_TABLES =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'";

struct Column {
    const char* name;
    const char* type;
    int primaryKey;
};

constexpr Column EXPECTED_COLUMNS[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

// The files SQLite keeps beside a database; they move with it so the aside copy stays whole.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// SQLite's message, with the system's reason when the failure came from the file system.
std::string ReasonOf(sqlite3* db, int resultCode) {
    std::string reason = sqlite3_errmsg(db);
    const int primary = resultCode & 0xff;
    const int systemError = sqlite3_system_errno(db);
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && systemError != 0) {
        reason += " (" + std::string(std::strerror(systemError)) + ")";
    }
    return reason;
}

// Why path cannot hold a store file, or "" when it may; creates the missing parent folders.
std::string PreparePath(const std::filesystem::path& file) {
    if (file.empty()) {
        return "no path given";
    }
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "the path is a folder";
    }
    const std::filesystem::path parent = file.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            return "cannot create folder '" + parent.string() + "': " + error.message();
        }
    }
    return "";
}

// SQLite reads names starting with "file:" or ":memory:" specially; a path written with its
// folder is always a plain file.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).is_absolute() ? path : "./" + path;
}

bool AnyExists(const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(name, error)) {
        return true;
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (std::filesystem::exists(name + suffix, error)) {
            return true;
        }
    }
    return false;
}

// Renames path and its companion files to an unused name in the same folder, kept for inspection.
// Returns "" on success with the new name in aside, otherwise the reason.
std::string MoveAside(const std::string& path, std::string& aside) {
    const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    aside = base;
    for (int number = 2; AnyExists(aside); ++number) {
        aside = base + "-" + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        return "cannot rename it: " + error.message();
    }
    // A stale companion left at path would be read into the new store, so each must move too.
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (std::filesystem::exists(path + suffix, error)) {
            std::filesystem::rename(path + suffix, aside + suffix, error);
        }
        if (error) {
            return "cannot rename '" + path + suffix + "': " + error.message();
        }
    }
    return "";
}

// Whether a companion file holds something: a write that was never folded into the database.
bool HasPendingChanges(const std::string& path) {
    std::error_code error;
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::uintmax_t size = std::filesystem::file_size(path + suffix, error);
        if (!error && size > 0) {
            return true;
        }
    }
    return false;
}

// The path as a "file:" URI that asks SQLite to take the file as unchanging. Every byte but the
// unreserved ones and the folder separators is percent-encoded, so no character of the path can
// add a query parameter or change what it names.
std::string ImmutableUri(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string plain = error ? path : absolute.string();
    static const char* const HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char byte : plain) {
        const bool unreserved = std::isalnum(byte) != 0 || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~' || byte == '/';
        if (unreserved) {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            uri += HEX[byte >> 4];
            uri += HEX[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}

std::string TextColumn(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

// The row's value as its stored kind, or nothing when the row does not hold that kind.
std::optional<PreferenceValue> ValueOfRow(sqlite3_stmt* statement) {
    const std::int64_t kind = sqlite3_column_int64(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    if (kind == INT_KIND && type == SQLITE_INTEGER) {
        const std::int64_t number = sqlite3_column_int64(statement, 2);
        if (number >= INT32_MIN && number <= INT32_MAX) {
            return PreferenceValue(static_cast<int>(number));
        }
    }
    if (kind == STRING_KIND && type == SQLITE_TEXT) {
        return PreferenceValue(TextColumn(statement, 2));
    }
    return std::nullopt;
}

// Binds text by its length, so any byte content is stored as given. An empty view may have no
// data pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::string& path, Log& log,
                                                             PreferenceValues& values) {
    const std::string fallback = "; preferences are kept in memory for this run only";
    Outcome outcome;
    PreferenceValues loaded;
    std::unique_ptr<PreferenceDatabase> database = TryOpen(path, log, loaded, outcome);
    if (outcome.problem == Problem::ReadOnly) {
        loaded.clear();
        const Outcome read = ReadWithoutWriting(path, log, loaded);
        if (read.problem == Problem::None) {
            log.Error("preference store '" + path + "' cannot be written (" + outcome.reason +
                      "): the saved progress is read from it, but changes will not be saved");
            values = std::move(loaded);
            return nullptr;
        }
        // A damaged file is moved aside below, as it would be if it could be written.
        outcome = read.problem == Problem::Damaged ? read : Outcome{Problem::CannotOpen, outcome.reason};
    }
    if (outcome.problem == Problem::Damaged) {
        // The failed connection is closed by now, so the file can be renamed safely.
        std::string aside;
        const std::string moveProblem = MoveAside(path, aside);
        if (!moveProblem.empty()) {
            log.Error("preference store '" + path + "' is damaged (" + outcome.reason +
                      ") and could not be moved aside: " + moveProblem + fallback);
            return nullptr;
        }
        log.Error("preference store '" + path + "' is damaged (" + outcome.reason + "); moved it to '" +
                  aside + "' and started a new store");
        loaded.clear();
        database = TryOpen(path, log, loaded, outcome);
    }
    if (outcome.problem != Problem::None) {
        log.Error("cannot open preference store '" + path + "': " + outcome.reason + fallback);
        return nullptr;
    }
    values = std::move(loaded);
    return database;
}

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::TryOpen(const std::string& path, Log& log,
                                                                PreferenceValues& values, Outcome& outcome) {
    const std::string pathProblem = PreparePath(path);
    if (!pathProblem.empty()) {
        outcome = {Problem::CannotOpen, pathProblem};
        return nullptr;
    }
    sqlite3* handle = nullptr;
    const int resultCode =
        sqlite3_open_v2(FileName(path).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (handle == nullptr) {
        outcome = {Problem::CannotOpen, "out of memory"};
        return nullptr;
    }
    std::unique_ptr<PreferenceDatabase> database(new PreferenceDatabase(handle));
    outcome = resultCode == SQLITE_OK ? Outcome{} : database->FailureOf(resultCode);
    if (outcome.problem == Problem::None && sqlite3_db_readonly(handle, "main") == 1) {
        outcome = {Problem::ReadOnly, "the file is read-only"};
    }
    // The checks only read, so a damaged file is moved aside exactly as it was found.
    if (outcome.problem == Problem::None) {
        outcome = database->CheckIntegrity();
    }
    if (outcome.problem == Problem::None) {
        outcome = database->CheckTable();
    }
    if (outcome.problem == Problem::None) {
        outcome = database->Configure(path, log);
    }
    if (outcome.problem == Problem::None) {
        outcome = database->CreateTable();
    }
    if (outcome.problem == Problem::None) {
        outcome = database->Prepare();
    }
    if (outcome.problem == Problem::None) {
        outcome = database->Load(path, log, values);
    }
    return outcome.problem == Problem::None ? std::move(database) : nullptr;
}

PreferenceDatabase::Outcome PreferenceDatabase::ReadWithoutWriting(const std::string& path, Log& log,
                                                                   PreferenceValues& values) {
    // Read as unchanging, a WAL database needs no shared-memory file beside it, and nothing is
    // left behind; that is sound only when no write waits in a companion file, which an
    // ordinary read-only connection folds in.
    if (HasPendingChanges(path)) {
        return TryRead(FileName(path), SQLITE_OPEN_READONLY, path, log, values);
    }
    return TryRead(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path, log, values);
}

PreferenceDatabase::Outcome PreferenceDatabase::TryRead(const std::string& name, int flags,
                                                        const std::string& path, Log& log,
                                                        PreferenceValues& values) {
    sqlite3* handle = nullptr;
    const int resultCode = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (handle == nullptr) {
        return {Problem::CannotOpen, "out of memory"};
    }
    PreferenceDatabase database(handle);
    Outcome outcome = resultCode == SQLITE_OK ? Outcome{} : database.FailureOf(resultCode);
    if (outcome.problem == Problem::None) {
        outcome = database.CheckIntegrity();
    }
    if (outcome.problem == Problem::None) {
        outcome = database.CheckTable();
    }
    // A file without the table has stored nothing yet, and cannot be given one.
    std::string tables;
    if (outcome.problem == Problem::None) {
        outcome = database.QueryText(COUNT_TABLES, tables);
    }
    if (outcome.problem == Problem::None && tables != "0") {
        outcome = database.Load(path, log, values);
    }
    return outcome;
}

PreferenceDatabase::PreferenceDatabase(sqlite3* db) : db(db) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(db, 1);
}

PreferenceDatabase::~PreferenceDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_close_v2(db);
}

std::string PreferenceDatabase::Write(std::string_view key, const PreferenceValue& value) {
    const int* number = std::get_if<int>(&value);
    int resultCode = BindText(upsert, 1, key);
    if (resultCode == SQLITE_OK) {
        resultCode = sqlite3_bind_int(upsert, 2, number != nullptr ? INT_KIND : STRING_KIND);
    }
    if (resultCode == SQLITE_OK) {
        resultCode = number != nullptr ? sqlite3_bind_int(upsert, 3, *number)
                                       : BindText(upsert, 3, std::get<std::string>(value));
    }
    if (resultCode != SQLITE_OK) {
        sqlite3_clear_bindings(upsert);
        return sqlite3_errstr(resultCode);
    }
    return Run(upsert);
}

std::string PreferenceDatabase::Delete(std::string_view key) {
    const int resultCode = BindText(remove, 1, key);
    if (resultCode != SQLITE_OK) {
        sqlite3_clear_bindings(remove);
        return sqlite3_errstr(resultCode);
    }
    return Run(remove);
}

PreferenceDatabase::Outcome PreferenceDatabase::FailureOf(int resultCode) const {
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_READONLY) {
        return {Problem::ReadOnly, ReasonOf(db, resultCode)};
    }
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    return {damaged ? Problem::Damaged : Problem::CannotOpen, ReasonOf(db, resultCode)};
}

PreferenceDatabase::Outcome PreferenceDatabase::Configure(const std::string& path, Log& log) {
    std::string mode;
    Outcome outcome = QueryText("PRAGMA journal_mode = WAL", mode);
    if (outcome.problem != Problem::None) {
        return outcome;
    }
    if (mode != "wal") {
        // Still durable with full syncs, only slower; some file systems cannot share the WAL index.
        log.Info("preference store '" + path + "' uses journal mode '" + mode +
                 "': this file system refuses WAL");
    }
    return Execute("PRAGMA synchronous = FULL");
}

PreferenceDatabase::Outcome PreferenceDatabase::CheckIntegrity() {
    std::string verdict;
    Outcome outcome = QueryText("PRAGMA quick_check", verdict);
    if (outcome.problem == Problem::None && verdict != "ok") {
        outcome = {Problem::Damaged, "integrity check failed: " + verdict};
    }
    return outcome;
}

// A missing table is fine: CreateTable makes it.
PreferenceDatabase::Outcome PreferenceDatabase::CheckTable() {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) {
        return FailureOf(resultCode);
    }
    bool matches = true;
    std::size_t count = 0;
    while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
        const bool known = count < std::size(EXPECTED_COLUMNS);
        matches = matches && known && TextColumn(statement, 1) == EXPECTED_COLUMNS[count].name &&
                  TextColumn(statement, 2) == EXPECTED_COLUMNS[count].type &&
                  sqlite3_column_int(statement, 5) == EXPECTED_COLUMNS[count].primaryKey;
        ++count;
    }
    Outcome outcome = resultCode == SQLITE_DONE ? Outcome{} : FailureOf(resultCode);
    sqlite3_finalize(statement);
    if (outcome.problem == Problem::None && count != 0 &&
        (!matches || count != std::size(EXPECTED_COLUMNS))) {
        outcome = {Problem::Damaged, "the preferences table has the wrong columns"};
    }
    return outcome;
}

PreferenceDatabase::Outcome PreferenceDatabase::CreateTable() {
    const int resultCode = sqlite3_exec(db, CREATE_TABLE, nullptr, nullptr, nullptr);
    if ((resultCode & 0xff) == SQLITE_ERROR) {
        // Something other than a table, such as an index or a view, holds the table's name.
        return {Problem::Damaged, ReasonOf(db, resultCode)};
    }
    return resultCode == SQLITE_OK ? Outcome{} : FailureOf(resultCode);
}

PreferenceDatabase::Outcome PreferenceDatabase::Prepare() {
    int resultCode = sqlite3_prepare_v3(db, UPSERT_ROW, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (resultCode == SQLITE_OK) {
        resultCode = sqlite3_prepare_v3(db, DELETE_ROW, -1, SQLITE_PREPARE_PERSISTENT, &remove, nullptr);
    }
    return resultCode == SQLITE_OK ? Outcome{} : FailureOf(resultCode);
}

PreferenceDatabase::Outcome PreferenceDatabase::Load(const std::string& path, Log& log,
                                                     PreferenceValues& values) {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(db, SELECT_ROWS, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) {
        return FailureOf(resultCode);
    }
    while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = TextColumn(statement, 0);
        std::optional<PreferenceValue> value = ValueOfRow(statement);
        if (value.has_value()) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            log.Error("preference store '" + path + "': ignoring key '" + key +
                      "', whose stored value is not the kind recorded with it");
        }
    }
    const Outcome outcome = resultCode == SQLITE_DONE ? Outcome{} : FailureOf(resultCode);
    sqlite3_finalize(statement);
    return outcome;
}

PreferenceDatabase::Outcome PreferenceDatabase::Execute(const char* sql) {
    const int resultCode = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return resultCode == SQLITE_OK ? Outcome{} : FailureOf(resultCode);
}

PreferenceDatabase::Outcome PreferenceDatabase::QueryText(const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) {
        return FailureOf(resultCode);
    }
    resultCode = sqlite3_step(statement);
    if (resultCode == SQLITE_ROW) {
        text = TextColumn(statement, 0);
    }
    const Outcome outcome =
        resultCode == SQLITE_ROW || resultCode == SQLITE_DONE ? Outcome{} : FailureOf(resultCode);
    sqlite3_finalize(statement);
    return outcome;
}

std::string PreferenceDatabase::Run(sqlite3_stmt* statement) {
    const int resultCode = sqlite3_step(statement);
    std::string reason = resultCode == SQLITE_DONE ? std::string() : ReasonOf(db, resultCode);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return reason;
}

} // namespace lantern
