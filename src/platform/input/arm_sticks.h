// The two-stick patterns of an excavator's arm, as real machines have them. A stick pushed
// right or away from the player reads +1 on its axis.
//
//   stick, axis        ISO                       SAE
//   left, sideways     swing left / right        swing left / right
//   left, away/back    stick out / in            boom down / up
//   right, away/back   boom down / up            stick out / in
//   right, sideways    bucket curl / dump        bucket curl / dump
//
// ISO and SAE differ only in which stick works the boom and which the stick. The crane
// (swing, boom, hook) and the tank's turret (swing, gun) take the same four joint inputs.
#pragma once

#include <string>

namespace dig {

enum class ArmJoint { Swing, Boom, Stick, Tool };

// One joint's input (-1..1) per stick axis; the joints' signs are those of ExcavatorArm
// (boom + raises, stick + out, tool + curls in, swing + right).
struct ArmInputs {
    float swing = 0, boom = 0, stick = 0, tool = 0;
    float& operator[](ArmJoint j);
};

// One stick axis: which joint it drives and with what sign (pushed right / away = +1).
struct StickUse {
    ArmJoint joint;
    float sign;
};

enum class StickAxis { LeftX, LeftY, RightX, RightY };

class ArmSticks {
  public:
    // "ISO" (also anything unknown) or "SAE".
    static StickUse use(const std::string& pattern, StickAxis axis);
    static ArmInputs inputs(const std::string& pattern, float leftX, float leftY, float rightX,
                            float rightY);
    // What a direction does, for the picture: "STICK OUT", "BOOM UP", "SWING LEFT", ...
    static std::string action(ArmJoint joint, bool positive);
};

}  // namespace dig
