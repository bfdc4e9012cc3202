#include "content/GameTemplates.h"

#include "content/TemplateLibrary.h"
#include "content/audio/AudioContent.h"

namespace Quillfen::Content {

void RegisterGameTemplates() { AudioContent::RegisterTemplates(); }

} // namespace Quillfen::Content
