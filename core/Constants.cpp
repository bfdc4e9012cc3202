/*
 * Keeps the data path in a function-local static, so the returned reference stays valid and later
 * folder changes are not noticed.
 */
#include "core/Constants.h"

#include "platform/storage/DataFolder.h"

namespace Quillfen {

const std::string& Constants::DATA_PATH() {
    static const std::string path = [] {
        const std::string& folder = Engine::DataFolder::PersistentPath();
        return folder.empty() ? std::string() : folder + "/data";
    }();
    return path;
}

} // namespace Quillfen
