#pragma once

#include "platform/scene/ObjectTemplate.h"

#include <string>
#include <vector>

namespace Quillfen::Content {

// The game's object templates by name, so tuning assets (pool descriptions)
// can name the template they build from.
class TemplateLibrary {
public:
    static void Register(const std::string& name, Engine::ObjectTemplate objectTemplate);
    static const Engine::ObjectTemplate* Find(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace Quillfen::Content
