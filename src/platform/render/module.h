#pragma once
namespace dig {
void registerRenderModule();  // Light, RenderSettings and the debug-line reset
}
