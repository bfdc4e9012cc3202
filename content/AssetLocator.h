#pragma once

#include <string>

namespace Quillfen::Content {

// Where the tuning assets live: an explicit folder if one was given (--assets),
// else the folder beside the executable's install ("../share/quillfen/assets"),
// else the source tree's assets folder the build was made from.
class AssetLocator {
public:
    static void SetOverride(std::string folder);
    static std::string Folder();
    static std::string PathOf(const std::string& fileName);
};

} // namespace Quillfen::Content
