#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Engine {

class SceneObject;

// A recipe for an object tree. Instancing makes the root, lets the builder add
// components and children to it, then runs the creation calls of every new
// component in tree order (so the builder can fill tuning fields first).
class ObjectTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    bool IsSet() const { return static_cast<bool>(_builder); }
    void Build(SceneObject& root) const {
        if (_builder) _builder(root);
    }

private:
    std::string _name;
    Builder _builder;
};

} // namespace Engine
