// Feeds arbitrary bytes to the tuning-asset reader through a schema with every
// kind of field it supports. Any input must end in a value or an AssetError.

#include "platform/assets/AssetObject.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Sample {
    bool flag = false;
    int32_t count = 0;
    float scale = 1.0f;
    std::string name;
    std::vector<float> curve;
    struct Nested {
        float min = 0.0f;
        float max = 0.0f;
    } range;
    std::vector<Nested> entries;
};

void ReadNested(Engine::AssetObject& asset, Sample::Nested& nested) {
    asset.Read("min", nested.min).Read("max", nested.max);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader's warnings (a field named twice) would flood the run's output.
    static const bool quiet = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        nlohmann::json storage;
        Engine::AssetObject asset = Engine::AssetObject::Parse(text, "Fuzz.json", storage);
        Sample sample;
        asset.Read("flag", sample.flag).Read("count", sample.count).Read("scale", sample.scale);
        asset.Read("name", sample.name).Read("curve", sample.curve);
        asset.ReadObject("range", [&](Engine::AssetObject& nested) { ReadNested(nested, sample.range); });
        asset.ReadObjects("entries", [&](Engine::AssetObject& nested) {
            sample.entries.emplace_back();
            ReadNested(nested, sample.entries.back());
        });
        asset.Finish();
    } catch (const Engine::AssetError&) {
        // The one failure the reader may report.
    }
    return 0;
}
