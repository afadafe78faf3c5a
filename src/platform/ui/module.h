#pragma once
namespace dig {
void registerUiModule();  // canvases, rectangles, text, images, buttons, sliders, routing
}
