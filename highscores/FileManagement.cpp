#include "highscores/FileManagement.h"

#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"
#include "platform/storage/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace General {

std::string FileManagement::JoinPath(const std::string& directoryPath, const std::string& fileName) {
    // An empty folder would make the file name a path in the working folder.
    if (directoryPath.empty() || fileName.empty()) return {};
    return (std::filesystem::path(directoryPath) / fileName).string();
}

bool FileManagement::SaveObject(const Score::HighScoreManager::HighScoreList& saveable,
                                const std::string& directoryPath, const std::string& fileName) {
    if (directoryPath.empty() || fileName.empty()) return false;
    const std::string bytes = Score::NrbfWriter::Write(saveable);
    // A file that loading would refuse would be kept aside at the next start
    // with every result in it: such a list is not written.
    if (bytes.size() > MAX_FILE_BYTES || Score::NrbfReader::Read(bytes) != saveable) return false;
    return Engine::AtomicFile::Write(JoinPath(directoryPath, fileName), bytes);
}

FileManagement::StoredTable FileManagement::ReadTable(const std::string& filePath, size_t keep) {
    if (filePath.empty()) return {};
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(filePath, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (status.type() != std::filesystem::file_type::regular) return {FileState::NotAFile, {}};
    const auto size = std::filesystem::file_size(filePath, error);
    if (error || size > MAX_FILE_BYTES) return {FileState::Unreadable, {}};
    const std::optional<std::string> bytes = Engine::AtomicFile::Read(filePath);
    if (!bytes) return {FileState::Unreadable, {}};
    std::optional<Score::HighScoreManager::HighScoreList> list = Score::NrbfReader::Read(*bytes, keep);
    if (!list) return {FileState::Unreadable, {}};
    return {FileState::Table, std::move(*list)};
}

std::optional<Score::HighScoreManager::HighScoreList> FileManagement::LoadObject(const std::string& filePath,
                                                                                 size_t keep) {
    StoredTable stored = ReadTable(filePath, keep);
    if (stored.State != FileState::Table) return std::nullopt;
    return std::move(stored.List);
}

std::string FileManagement::KeepAside(const std::string& filePath) {
    for (int n = 0; n < MAX_KEPT_ASIDE; ++n) {
        const std::string aside = filePath + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::symlink_status(aside, error).type();
        if (type == std::filesystem::file_type::none) return {}; // cannot tell whether it is free
        if (type != std::filesystem::file_type::not_found) continue;
        // Checked, then renamed: only a program that ignores the table's lock
        // could put a file there in between.
        return std::rename(filePath.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return {};
}

} // namespace General
