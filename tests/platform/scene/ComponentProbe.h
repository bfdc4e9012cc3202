#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

// The calls a set of probes received, as "name.Call" lines in call order.
struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& name, const char* call) { lines.push_back(name + "." + call); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    void Clear() { lines.clear(); }
};

// A component that records its creation, enable and destruction calls and can
// run a hook in each. It overrides none of the per-frame calls.
class Probe : public Engine::Component {
public:
    using Hook = std::function<void(Probe&)>;

    Probe(CallLog& log, std::string name) : log(log), name(std::move(name)) {}

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

    CallLog& log;
    std::string name;
    Hook onAwake, onEnable, onStart, onDisable, onDestroy;

protected:
    void Record(const char* call, const Hook& hook) {
        log.Add(name, call);
        if (hook) hook(*this);
    }
};

// A probe that also takes every per-frame call.
class TickingProbe : public Probe {
public:
    using Probe::Probe;

    void Update() override { Record("Update", onUpdate); }
    void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }

    Hook onUpdate, onFixedUpdate, onLateUpdate;
};

} // namespace Testing
