#pragma once

// The game's assets in a folder of their own, with every grunt profile's
// health (body and spikes) raised so far that bullets knock the grunts about
// but never kill them or break a spike: every pool stays out and alive for as
// long as a bench plays. Start-up reads them while the override is set.

#include "content/AssetLocator.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unistd.h>

namespace Bench {

class ToughGruntAssets {
public:
    ToughGruntAssets() {
        namespace fs = std::filesystem;
        fs::remove_all(_folder);
        fs::copy(Quillfen::Content::AssetLocator::Folder(), _folder, fs::copy_options::recursive);
        for (const fs::directory_entry& profile : fs::directory_iterator(_folder / "SawGruntProfile"))
            Toughen(profile.path());
        Quillfen::Content::AssetLocator::SetOverride(_folder.string());
    }
    ~ToughGruntAssets() {
        Quillfen::Content::AssetLocator::SetOverride("");
        std::filesystem::remove_all(_folder);
    }
    ToughGruntAssets(const ToughGruntAssets&) = delete;
    ToughGruntAssets& operator=(const ToughGruntAssets&) = delete;

private:
    static void Toughen(const std::filesystem::path& profile) {
        std::string text;
        {
            std::ifstream in(profile);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        static const std::regex health(R"r(("maxHP(?:PerSpike)?"\s*:\s*)[0-9.]+)r");
        std::ofstream(profile, std::ios::trunc) << std::regex_replace(text, health, "$1 1000000");
    }

    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("quillfen-bench-tough-grunts-" + std::to_string(::getpid()));
};

} // namespace Bench
