#pragma once

namespace Quillfen::Content {

class GameSprites;

// Names the physics layers and puts every object template of the game into
// the TemplateLibrary. Idempotent.
void RegisterGameTemplates(const GameSprites& sprites);

} // namespace Quillfen::Content
