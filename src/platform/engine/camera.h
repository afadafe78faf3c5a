// A camera: what the renderer draws through, and what screen-point rays start from.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 point(float t) const { return origin + direction * t; }
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.55f, 0.72f, 0.9f, 1};
    int depth = 0;                // cameras draw in increasing depth
    bool clearDepthOnly = false;  // overlay cameras (UI) keep the picture below
    // Objects whose bounding sphere is smaller than this (metres of radius) are not drawn by
    // this camera: a mini-map shows the ground, roads, buildings and trees, and its blips mark
    // the cones and stones it leaves out. 0 draws everything.
    float smallestDrawn = 0;
    // The part of the screen drawn into, as fractions of it from the bottom-left corner: a
    // mini-map in a corner. The whole screen by default.
    Vec2 viewportOrigin{0, 0};
    Vec2 viewportSize{1, 1};

    static Camera* main();  // the first enabled camera on an object tagged "MainCamera"
    static std::vector<Camera*> allCameras();

    bool fullScreen() const;
    // The viewport in screen pixels (origin bottom-left): x, y, width, height.
    void viewportPixels(int& x, int& y, int& w, int& h) const;
    float aspect() const;  // of the viewport
    Mat4 projectionMatrix() const;
    Mat4 viewMatrix() const;  // GL convention (looks down -z), from this left-handed world
    // Screen pixels (origin bottom-left) to a world ray / point, through the viewport.
    Ray screenPointToRay(Vec2 pixel) const;
    Vec3 worldToScreenPoint(Vec3 world) const;  // z = distance in front of the camera
    Vec3 viewportToWorldPoint(Vec3 viewport) const;

    static void describe(TypeBuilder<Camera>& t);
};

}  // namespace dig
