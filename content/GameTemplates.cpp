#include "content/GameTemplates.h"

#include "content/TemplateLibrary.h"

namespace Quillfen::Content {

void RegisterGameTemplates() {
    // Templates join here as the game grows (audio outputs, bullets, grunts, ...).
}

} // namespace Quillfen::Content
