/*
 * Keeps the game's object templates by name in one map shared by the whole process.
 */
#include "content/TemplateLibrary.h"

#include <map>

namespace Quillfen::Content {

namespace {
std::map<std::string, Engine::ObjectTemplate>& Templates() {
    // Built on first use, so registering does not depend on the order in which static objects are
    // set up.
    static std::map<std::string, Engine::ObjectTemplate> templates;
    return templates;
}
} // namespace

void TemplateLibrary::Register(const std::string& name, Engine::ObjectTemplate objectTemplate) {
    // A known name has its template replaced in place, so pointers from Find stay valid but see
    // the new content.
    Templates()[name] = std::move(objectTemplate);
}

const Engine::ObjectTemplate* TemplateLibrary::Find(const std::string& name) {
    auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, objectTemplate] : Templates()) names.push_back(name);
    return names;
}

} // namespace Quillfen::Content
