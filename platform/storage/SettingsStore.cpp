/*
 * Holds whole-number settings in memory and moves them to and from a text file of key=value lines.
 * Each lookup or change starts with EnsureLoaded, which reads the file the first time and fills
 * one static Store; later calls work on that. Changes reach the disk only through Save or
 * SavePlayerChoice, which rewrite the whole file from the map. After the data folder changes,
 * Reload is needed, since the loaded values do not follow it while the path to save to does.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

namespace Engine {

namespace {

struct Store {
    bool loaded = false;
    std::map<std::string, int> values;
    std::set<std::string> unreadable; // keys the file gave no number
    bool keepFile = false;            // too large to read: left alone until the player changes a setting
};

Store& SettingsState() {
    static Store store;
    return store;
}

std::string FilePath() {
    const std::string& folder = DataFolder::PersistentPath();
    return folder.empty() ? std::string() : folder + "/" + SettingsStore::FILE_NAME;
}

// A key holding '=' or a line break would come back from the file as something else, so SetInt and
// Parse both apply this test.
bool IsValidKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Also reads what a hand edit leaves: a byte order mark, CRLF line ends,
// blanks around the key and the value.
void Parse(std::string_view text, Store& out) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string key(Trimmed(line.substr(0, equals)));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (!IsValidKey(key)) continue;
        int parsed = 0;
        // The number has to fill the whole value: 7 is read, while 7x, +7, an empty value or one
        // too big for an int marks the key unreadable. When a key repeats, its last readable
        // number wins.
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error == std::errc() && last == value.data() + value.size())
            out.values[key] = parsed;
        else
            out.unreadable.insert(key);
    }
}

bool IsTooLarge(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > SettingsStore::MAX_FILE_BYTES;
}

} // namespace

void SettingsStore::EnsureLoaded() {
    Store& store = SettingsState();
    if (store.loaded) return;
    store = Store{};
    // Set before the early returns, so a failed load is neither tried nor warned about again on
    // the next call.
    store.loaded = true;
    const std::string path = FilePath();
    if (path.empty()) return;
    AtomicFile::RemoveStaleTemporaries(path);
    if (!AtomicFile::IsRegularOrMissing(path)) {
        Log::Warning("Settings file '" + path +
                     "' is not a regular file; settings are neither read from it nor saved this run.");
        // keepFile stays false here, as AtomicFile::Write refuses such a path by itself.
        return;
    }
    if (IsTooLarge(path)) {
        Log::Warning("Settings file '" + path + "' is larger than " + std::to_string(MAX_FILE_BYTES / 1024) +
                     " KiB, far more than settings take; it is not read, every setting has its default, and it "
                     "is kept as it is until a setting is changed.");
        store.keepFile = true;
        return;
    }
    if (const auto text = AtomicFile::Read(path)) Parse(*text, store);
}

bool SettingsStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return SettingsState().values.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // Gone from memory only; the file keeps the key until the next successful save.
    SettingsState().values.erase(key);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    if (!IsValidKey(key)) {
        Log::Warning("Settings key '" + key + "' is not a plain word; it is not stored.");
        return;
    }
    SettingsState().values[key] = value;
}

// Stays true even after SetInt gives the key a good value, until Reload empties the store.
bool SettingsStore::HadUnreadableValue(const std::string& key) {
    EnsureLoaded();
    return SettingsState().unreadable.count(key) > 0;
}

int SettingsStore::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto it = SettingsState().values.find(key);
    return it == SettingsState().values.end() ? fallback : it->second;
}

bool SettingsStore::Save() {
    EnsureLoaded();
    if (SettingsState().keepFile) return false;
    const std::string path = FilePath();
    // A read-only folder is read, never written; the data folder has said so.
    if (path.empty() || !DataFolder::IsWritable()) return false;
    std::string text;
    // Lines that Parse skipped and values it could not read are not in the map, so this write
    // drops them from the file.
    for (const auto& [key, value] : SettingsState().values) text += key + "=" + std::to_string(value) + "\n";
    return AtomicFile::Write(path, text);
}

bool SettingsStore::SavePlayerChoice() {
    EnsureLoaded();
    // The oversized file is given up here even if the save then fails, so a later plain Save may
    // replace it too.
    SettingsState().keepFile = false;
    return Save();
}

void SettingsStore::Reload() { SettingsState() = Store{}; }

} // namespace Engine
