/*
 * Joins the saved-data folder and "/data": a folder "/saves" gives "/saves/data".
 */
#include "core/Constants.h"

#include "platform/storage/DataFolder.h"

namespace Quillfen {

std::string Constants::DATA_PATH() {
    const std::string& folder = Engine::DataFolder::PersistentPath();
    return folder.empty() ? std::string() : folder + "/data";
}

} // namespace Quillfen
