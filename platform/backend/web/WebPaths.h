#pragma once

#include "platform/host/Paths.h"

namespace Engine {

// The page's saved-data folder, /save: kept in the browser's IndexedDB by the
// page (WebPage.js), read in before the game starts and stored again after
// every file the game writes there. Where the browser keeps nothing (storage
// blocked), the folder still works for the visit and the game says so once.
class WebPaths final : public Paths {
public:
    static constexpr const char* FOLDER = "/save/";

    std::string PreferencePath() override;

private:
    bool _told = false;
};

} // namespace Engine
