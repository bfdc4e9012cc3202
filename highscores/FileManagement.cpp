#include "highscores/FileManagement.h"

#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"
#include "platform/storage/AtomicFile.h"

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
    // A file that loading would refuse reads as an empty table, and the next
    // save would then drop every older result: such a list is not written.
    if (bytes.size() > MAX_FILE_BYTES || Score::NrbfReader::Read(bytes) != saveable) return false;
    return Engine::AtomicFile::Write(JoinPath(directoryPath, fileName), bytes);
}

std::optional<Score::HighScoreManager::HighScoreList> FileManagement::LoadObject(const std::string& filePath,
                                                                                 size_t keep) {
    if (filePath.empty()) return std::nullopt;
    Engine::AtomicFile::RemoveStaleTemporaries(filePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(filePath, error);
    if (error || size > MAX_FILE_BYTES) return std::nullopt;
    const std::optional<std::string> bytes = Engine::AtomicFile::Read(filePath);
    if (!bytes) return std::nullopt;
    return Score::NrbfReader::Read(*bytes, keep);
}

} // namespace General
