/*
 * Turns touch drags and the gamepad stick into a smoothed camera rotation. Each update moves the
 * target angles, eases the shown angles towards them, limits them and applies the result on top of
 * the rotation saved in start(), which must therefore run first. Holdbreath() and Stun() only
 * store a value that later updates blend in or fade out. onGUI() draws the touch area and thereby
 * refreshes its placement and pressed state.
 */
#include "missions/combat/TouchScreenController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/input/gamepad.h"

namespace dig {

// With the limits at -360 and 360, -370 becomes -10, while 800 becomes 440 and is then cut to 360.
// `min` must not be above `max`, as std::clamp requires.
float TouchScreenController::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void TouchScreenController::start() {
    originalRotation = transform().localRotation();
}

void TouchScreenController::update() {
    // Reading the drag also moves its reference point, so a second call in the same frame would
    // return only half the motion.
    const Vec2 d = touchAim.OnDragDirection(true);
    // The touch area's y grows downwards, so it is flipped here to make an upward drag raise the
    // pitch.
    mouseDirection = Vec2{d.x, -d.y} * TouchSensMult;
    // The kick loses a twentieth at each update: 10, 9.5, 9.025 and so on.
    stunY += (0 - stunY) / 20;

    const float f = Time::timeScale();
    if (Noise) {
        const float t = static_cast<float>(Time::time());
        // The random factor and the wave together reach at most 2 either way, which `noiseX` at
        // 0.1 brings down to 0.2. Only a hundredth of the gap is closed per update, so the random
        // jumps come out as a slow drift.
        const int r1 = Random::range(-10, 10);
        const int r2 = Random::range(-10, 10);
        noisedeltaX +=
            f * ((noiseX * (std::cos(t) * static_cast<float>(r1) / 5) - noisedeltaX) / 100);
        noisedeltaY +=
            f * ((noiseY * (std::sin(t) * static_cast<float>(r2) / 5) - noisedeltaY) / 100);
    } else {
        // Switching the sway off drops it at once, and switching it on again starts from rest.
        noisedeltaX = 0;
        noisedeltaY = 0;
    }

    // The pad's right stick turns the turret (the left one steers the tank), shaped by the
    // player's arm sensitivity; pushed away raises the gun.
    const float dt = Time::deltaTime();
    const float s = PlayerSettings::number("controls.armSensitivity");
    rotationXtemp += Gamepad::shaped(Gamepad::axis(PadAxis::RightX), s) * kPadYawSpeed * dt;
    rotationYtemp += Gamepad::shaped(Gamepad::axis(PadAxis::RightY), s) * kPadPitchSpeed * dt;
    // A drag is already this frame's distance, so unlike the stick it is not multiplied by `dt`.
    // With the default factors a drag of 10 pixels moves the target by 10 * 0.05 * 15 = 7.5
    // degrees.
    rotationXtemp +=
        mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp +=
        mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // At the default delay of 3 and normal time scale a third of the gap closes per update: a gap
    // of 9 degrees becomes 6, then 4. `delayMouse` must not be zero. At time scale 0 the easing
    // stops.
    rotationX += (rotationXtemp - rotationX) / delayMouse * f;
    rotationY += (rotationYtemp - rotationY) / delayMouse * f;
    // After a full turn the shown yaw and its target restart at 0 together; resetting only the
    // shown yaw would let the old target spin it round again. This has to come before the clamp,
    // which would hold the yaw at its limit.
    if (rotationX >= 360 || rotationX <= -360) {
        rotationX = 0;
        rotationXtemp = 0;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // Limiting the pitch target as well keeps a long drag past the limit from piling up motion
    // that must be undone before the view moves back.
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

    if (GameObject* cam = PlayerCamera.get()) {
        Transform& ct = cam->transform();
        const Quat yaw = Quat::angleAxis(rotationX, Vec3::up());
        // Turning about the negative X axis makes a positive pitch look up. The kick is added
        // after the clamp, so it can briefly carry the view past `maximumY`.
        const Quat pitch = Quat::angleAxis(rotationY + stunY, Vec3{-1, 0, 0});
        // Yaw is applied before pitch, so the pitch tilts about the already turned sideways axis
        // and brings in no roll.
        ct.setLocalRotation(originalRotation * yaw * pitch);
        const Vec3 euler = ct.rotation().eulerAngles();
        rotationDif = euler - lastRotation;
        lastRotation = euler;
        positionDif = ct.position() - lastPosition_;
        lastPosition_ = ct.position();
    }
    // A tenth of the gap closes per update: from 1 towards 0 it goes 0.9, 0.81. It runs after the
    // sway was used, so a new target shows one update later.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
}

void TouchScreenController::onGUI() {
    touchAim.Draw();
}

void TouchScreenController::Holdbreath(float val) {
    breathHolderValtarget = val;
}

void TouchScreenController::Stun(float val) {
    // A new kick replaces what is left of the last one; they do not add up.
    stunY = val;
}

namespace {
using TSC = TouchScreenController;
// A rectangle is written as four numbers: x, y, width, height.
Color rectValue(const Rect& r) {
    // The colour is just a carrier for four floats, and rectFrom() must read them back in this
    // same order.
    return Color{r.x, r.y, r.width, r.height};
}
Rect rectFrom(const Color& c) {
    return Rect(c.r, c.g, c.b, c.a);
}
}  // namespace

void TouchScreenController::describe(TypeBuilder<TouchScreenController>& t) {
    t.property<int>(
        "touchAim.Position", [](TSC& c) { return static_cast<int>(c.touchAim.Position); },
        [](TSC& c, const int& v) {
            c.touchAim.Position = static_cast<TouchPosition>(v);
            // The area and its centre derive from the anchor, so they are worked out again as soon
            // as it is written.
            c.touchAim.Initial();
        });
    t.property<Color>(
        "touchAim.ButtonArea", [](TSC& c) { return rectValue(c.touchAim.ButtonArea); },
        [](TSC& c, const Color& v) {
            c.touchAim.ButtonArea = rectFrom(v);
            c.touchAim.Initial();
        });
    // There is no setter, because Initial() computes this rectangle from the anchor and
    // `ButtonArea`.
    t.property<Color>("touchAim.AreaTouch", [](TSC& c) { return rectValue(c.touchAim.AreaTouch); });
    t.property<Texture>(
        "touchAim.ImgBG", [](TSC& c) { return c.touchAim.ImgBG; },
        [](TSC& c, const Texture& v) { c.touchAim.ImgBG = v; });
    t.property<Texture>(
        "touchAim.ImgButton", [](TSC& c) { return c.touchAim.ImgButton; },
        [](TSC& c, const Texture& v) { c.touchAim.ImgButton = v; });
    t.property<bool>("touchAim.IsPressed", [](TSC& c) { return c.touchAim.IsPressed; });
    t.property<Vec2>("touchAim.buttonPosition", [](TSC& c) { return c.touchAim.buttonPosition; });
    t.field("rotationX", &TSC::rotationX)
        .field("rotationY", &TSC::rotationY)
        .field("rotationXtemp", &TSC::rotationXtemp)
        .field("rotationYtemp", &TSC::rotationYtemp)
        .field("noisedeltaX", &TSC::noisedeltaX)
        .field("noisedeltaY", &TSC::noisedeltaY)
        .field("mouseDirection", &TSC::mouseDirection)
        .field("PlayerCamera", &TSC::PlayerCamera)
        .field("stunY", &TSC::stunY)
        .field("Noise", &TSC::Noise)
        .field("minimumX", &TSC::minimumX)
        .field("maximumX", &TSC::maximumX)
        .field("minimumY", &TSC::minimumY)
        .field("maximumY", &TSC::maximumY)
        .field("delayMouse", &TSC::delayMouse)
        .field("noiseX", &TSC::noiseX)
        .field("noiseY", &TSC::noiseY)
        .field("breathHolderValtarget", &TSC::breathHolderValtarget)
        .field("breathHolderVal", &TSC::breathHolderVal)
        .field("sensitivityXMult", &TSC::sensitivityXMult)
        .field("sensitivityYMult", &TSC::sensitivityYMult)
        .field("sensitivityX", &TSC::sensitivityX)
        .field("sensitivityY", &TSC::sensitivityY)
        .field("direction", &TSC::direction)
        .field("localCameraPositionTemp", &TSC::localCameraPositionTemp)
        .field("localCameraRotationOffset", &TSC::localCameraRotationOffset)
        .field("Player", &TSC::Player)
        .field("rotationDif", &TSC::rotationDif)
        .field("positionDif", &TSC::positionDif)
        .field("lastRotation", &TSC::lastRotation)
        .field("TouchSensMult", &TSC::TouchSensMult);
    t.op("Holdbreath", &TSC::Holdbreath).op("Stun", &TSC::Stun);
}

}  // namespace dig
