/*
 * Checks that a path leads to a usable tuning asset folder and throws Engine::AssetError when it
 * does not. The folder itself is tested first, then the subfolder of each asset kind. Only their
 * types are looked at; no asset is opened.
 */
#include "content/assets/TuningAssets.h"

#include "content/assets/EventAudioClipAsset.h"
#include "content/assets/PoolInfoAsset.h"
#include "content/assets/SawGruntProfileAsset.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <system_error>

namespace Quillfen::Content {

namespace {

namespace fs = std::filesystem;

std::string WhatIsAt(const fs::file_status& status) {
    switch (status.type()) {
    case fs::file_type::regular: return "a file";
    case fs::file_type::directory: return "a folder";
    case fs::file_type::not_found: return "nothing";
    default: return "something that is neither a file nor a folder";
    }
}

} // namespace

void TuningAssets::RequireFolder(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // A missing path can set the error code as well as the type, so this test comes before the one
    // on error. The other way round, a mistyped path would be reported as unreadable.
    if (status.type() == fs::file_type::not_found)
        throw Engine::AssetError(folder + ": the tuning asset folder does not exist");
    if (error)
        throw Engine::AssetError(folder + ": the tuning asset folder cannot be read (" + error.message() +
                                 ")");
    if (status.type() != fs::file_type::directory)
        throw Engine::AssetError(folder + ": expected the tuning asset folder, found " + WhatIsAt(status));

    bool holdsAssets = false;
    for (const char* kind :
         {PoolInfoAsset::FOLDER, EventAudioClipAsset::FOLDER, SawGruntProfileAsset::FOLDER}) {
        const fs::path path = fs::path(folder) / kind;
        const fs::file_status kindStatus = fs::status(path, error);
        // A missing kind is passed over, so one kind alone is enough, but a plain file under a
        // kind's name throws even when another kind is present.
        if (kindStatus.type() == fs::file_type::not_found) continue;
        if (kindStatus.type() != fs::file_type::directory)
            throw Engine::AssetError(path.string() + ": expected a folder of " + kind + " assets, found " +
                                     WhatIsAt(kindStatus));
        holdsAssets = true;
    }
    if (!holdsAssets)
        throw Engine::AssetError(folder + ": holds no tuning assets (expected a \"" + PoolInfoAsset::FOLDER +
                                 "\" or \"" + EventAudioClipAsset::FOLDER + "\" folder in it)");
}

} // namespace Quillfen::Content
