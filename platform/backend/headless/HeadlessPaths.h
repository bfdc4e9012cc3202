#pragma once

#include "platform/host/Paths.h"

namespace Engine {

// The folder given, or else a fresh temporary folder made on first use and
// removed with this object, so a headless run never touches the player's saves.
class HeadlessPaths final : public Paths {
public:
    explicit HeadlessPaths(std::string folder = {});
    ~HeadlessPaths() override;
    HeadlessPaths(const HeadlessPaths&) = delete;
    HeadlessPaths& operator=(const HeadlessPaths&) = delete;

    std::string PreferencePath() override;

private:
    std::string _path;
    bool _temporary = false;
};

} // namespace Engine
