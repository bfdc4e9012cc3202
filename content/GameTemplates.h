#pragma once

namespace Quillfen::Content {

// Puts every object template of the game into the TemplateLibrary. Idempotent.
void RegisterGameTemplates();

} // namespace Quillfen::Content
