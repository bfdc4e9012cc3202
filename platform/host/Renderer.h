#pragma once
#error "The drawing contract is platform/host/RenderDevice.h (Engine::RenderDevice); Engine::Renderer is the base of the render components (platform/render/Renderer.h)."
