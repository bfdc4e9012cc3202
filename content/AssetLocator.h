#pragma once

#include <string>

namespace Quillfen::Content {

// Where the tuning assets live: an explicit folder if one was given (--assets),
// else the installed assets beside the executable ("../share/quillfen/assets"
// from its folder, as `cmake --install` lays them out), else the source tree's
// assets folder the build was made from, so a build runs from its tree. When
// neither exists, the installed one, so that the error names it.
class AssetLocator {
public:
    static void SetOverride(std::string folder);
    static std::string Folder();
    static std::string PathOf(const std::string& fileName);
};

} // namespace Quillfen::Content
