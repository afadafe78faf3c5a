#include "platform/input/arm_sticks.h"

namespace dig {

float& ArmInputs::operator[](ArmJoint j) {
    switch (j) {
        case ArmJoint::Swing:
            return swing;
        case ArmJoint::Boom:
            return boom;
        case ArmJoint::Stick:
            return stick;
        default:
            return tool;
    }
}

StickUse ArmSticks::use(const std::string& pattern, StickAxis axis) {
    const bool sae = pattern == "SAE";
    switch (axis) {
        case StickAxis::LeftX:
            return {ArmJoint::Swing, 1};
        case StickAxis::LeftY:
            return sae ? StickUse{ArmJoint::Boom, -1} : StickUse{ArmJoint::Stick, 1};
        case StickAxis::RightY:
            return sae ? StickUse{ArmJoint::Stick, 1} : StickUse{ArmJoint::Boom, -1};
        default:
            return {ArmJoint::Tool, -1};  // pushed right dumps the bucket
    }
}

ArmInputs ArmSticks::inputs(const std::string& pattern, float lx, float ly, float rx, float ry) {
    ArmInputs in;
    const StickAxis axes[] = {StickAxis::LeftX, StickAxis::LeftY, StickAxis::RightX,
                              StickAxis::RightY};
    const float values[] = {lx, ly, rx, ry};
    for (int i = 0; i < 4; ++i) {
        StickUse u = use(pattern, axes[i]);
        in[u.joint] += u.sign * values[i];
    }
    return in;
}

std::string ArmSticks::action(ArmJoint joint, bool positive) {
    switch (joint) {
        case ArmJoint::Swing:
            return positive ? "SWING RIGHT" : "SWING LEFT";
        case ArmJoint::Boom:
            return positive ? "BOOM UP" : "BOOM DOWN";
        case ArmJoint::Stick:
            return positive ? "STICK OUT" : "STICK IN";
        default:
            return positive ? "BUCKET CURL" : "BUCKET DUMP";
    }
}

}  // namespace dig
