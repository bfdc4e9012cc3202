#pragma once

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A loaded scene: its name and its root objects in creation order.
struct Scene {
    std::string name;
    std::vector<SceneObject*> roots;
};

} // namespace Engine
