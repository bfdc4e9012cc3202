#pragma once

#include <string>

namespace Quillfen::Content {

// The folder the tuning assets are read from, as a whole.
class TuningAssets {
public:
    // The folder must exist, be a folder and hold at least one folder of assets
    // ("PoolInfo", "audio"), each of which must be a folder too: a mistyped
    // --assets must not start a game without its assets. Throws Engine::AssetError
    // naming the folder and what was found instead.
    static void RequireFolder(const std::string& folder);
};

} // namespace Quillfen::Content
