#include "content/MainMenuScene.h"

#include "content/SceneFadeIn.h"
#include "platform/render/Camera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace Quillfen::Content {

namespace {

void AddTitle(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject* title = world.CreateObject("Title", &canvas);
    auto* layout = title->AddComponent<Engine::RectLayout>();
    layout->SetAnchors({0.0f, 0.55f}, {1.0f, 0.85f});
    layout->SetSizeDelta({0.0f, 0.0f});
    auto* label = title->AddComponent<Engine::TextLabel>();
    label->SetText("QUILLFEN");
    label->SetBold(true);
    label->SetFontSize(160.0f);
    label->SetHorizontal(Engine::HorizontalAlignment::Center);
    label->SetVertical(Engine::VerticalAlignment::Middle);
    label->SetColor({0.85f, 1.0f, 1.0f, 1.0f});
    label->SetGradientEnabled(true);
    label->SetGradient({{1.0f, 1.0f, 1.0f, 1.0f},
                        {1.0f, 1.0f, 1.0f, 1.0f},
                        {0.3f, 0.8f, 1.0f, 1.0f},
                        {0.7f, 0.4f, 1.0f, 1.0f}});
}

} // namespace

void MainMenuScene::Register(Engine::Runtime& world) { world.Scenes().Register(NAME, Build); }

void MainMenuScene::Build(Engine::Runtime& world) {
    Engine::Runtime::ConstructionScope scope(world);
    world.CreateObject("Fade In")->AddComponent<SceneFadeIn>(-10.0f, 1.5f);
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>(10.0f);
    camera->SetBackgroundColor({0.010f, 0.012f, 0.035f, 1.0f});
    Engine::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    AddTitle(world, canvas->GetTransform());
    for (Engine::SceneObject* root : world.ActiveScene().roots) scope.Add(root);
}

} // namespace Quillfen::Content
