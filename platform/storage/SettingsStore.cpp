#include "platform/storage/SettingsStore.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace Engine {

namespace {

struct Store {
    bool loaded = false;
    std::map<std::string, int> values;
};

Store& State() {
    static Store store;
    return store;
}

std::string FilePath() {
    const std::string& folder = DataFolder::PersistentPath();
    return folder.empty() ? std::string() : folder + "/" + SettingsStore::FILE_NAME;
}

bool IsValidKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
}

void Parse(const std::string& text, std::map<std::string, int>& out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        int parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error == std::errc() && end == value.data() + value.size() && IsValidKey(key)) out[key] = parsed;
    }
}

} // namespace

void SettingsStore::EnsureLoaded() {
    Store& store = State();
    if (store.loaded) return;
    store.loaded = true;
    store.values.clear();
    const std::string path = FilePath();
    if (path.empty()) return;
    if (const auto text = AtomicFile::Read(path)) Parse(*text, store.values);
}

bool SettingsStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return State().values.count(key) > 0;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    if (!IsValidKey(key)) {
        Log::Warning("Settings key '" + key + "' is not a plain word; it is not stored.");
        return;
    }
    State().values[key] = value;
}

int SettingsStore::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto it = State().values.find(key);
    return it == State().values.end() ? fallback : it->second;
}

bool SettingsStore::Save() {
    EnsureLoaded();
    const std::string path = FilePath();
    if (path.empty()) return false;
    std::string text;
    for (const auto& [key, value] : State().values) text += key + "=" + std::to_string(value) + "\n";
    return AtomicFile::Write(path, text);
}

void SettingsStore::Reload() { State() = Store{}; }

} // namespace Engine
