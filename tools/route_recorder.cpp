// The route recorder: drives the player excavator of a level of "level0" to its task point
// the way a player does (only the on-screen pedals and steering buttons, turning on the spot
// and driving straight), and writes what it held as scenario lines ("hold BUTTON SECONDS", each
// press let go before the next). With --tail the rest of
// a play (the arm work) is run and appended, and the whole play is checked; in the tail,
// @CASH@ and @LOCKS@ stand for the coins and the "locks" that a win leaves.
//
// With --scene the level is a scene of its own with the player's dump truck (the truck levels
// "level6".."level10"): a truck cannot turn on the spot, so it is driven with the keyboard as a
// player at a desk does, the up arrow held and the left and right arrows steering towards the
// next corner while it rolls, Space to brake, until it stands in the middle of "ParkingPoint".
// The play starts from --key KEY=VALUE progress; in its tail @KEY@ stands for the key's value
// after a win (one higher), and in a crane level's @START@ for the value it started from.
//
//   route_recorder --level N [--via X,Z]... [--approach M] [--stop M] [--tail FILE]
//                  [--header TEXT] [--out FILE]
//   route_recorder --scene NAME --key KEY=VALUE [--via X,Z]... [--approach M] [--stop M]
//                  [--until-game-over] [--tail FILE] [--header TEXT] [--out FILE]
// (--until-game-over: a losing play that drives into a hazard; the drive ends there.
// --point NAME: drive to another object than "ParkingPoint", the mark where mission 4's
// excavator loads the truck.)
//
// With --crane the scene is a crane level ("level11".."level15"): the crane is driven as the
// truck is, to the yard's place, where the recorder taps the marked panel at its place on the
// screen; then to the wall's place (the corners after --then), where it taps the gap; then to
// the beam's place (after a second --then), where it presses LIFT and the tail follows.
// --stages N drives only the first N legs (a losing play). An --approach after a --then is
// that place's own. --from-menu opens the level as a player does, through mission 3's card,
// the level's button in the picker and SKIP on the intro ("MissionOpen" 3 stored).
//   route_recorder --scene NAME --key KEY=VALUE --crane [--via X,Z]... [--then [--via X,Z]...]...
//                  [--stages N] [--approach M] [--stop M] [--until-game-over] [--tail FILE]
//
// The written scenario replays exactly what the recorder did: the same lines, frame for
// frame, so a scenario made here passes as long as the level's ground stays as it was.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_main.h"
#include "missions/crane/CraneButton.h"
#include "missions/stones/DumperParking.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "scenario_runner.h"

namespace dig {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kStartCash = 250;
constexpr float kTruckBrake = 3.0f;  // m/s² of the truck on Space, a guess on the short side
const char* kForward = "DrivingControls/Pedals/Forward";
const char* kBrake = "DrivingControls/Pedals/Brake";
const char* kLeft = "DrivingControls/Steering/Left";
const char* kRight = "DrivingControls/Steering/Right";

struct Options {
    int level = -1;
    std::vector<Vec3> via;
    float approach = 10;  // straight run into the point along its facing
    float stop = 0;       // where to stop past the point's centre, along its facing
    std::string tail, out, header;
    std::string scene;                   // a truck level's own scene
    std::string key;                     // its mission's progress key
    bool untilGameOver = false;          // a losing play: a hazard may end the drive
    std::string point = "ParkingPoint";  // where the truck is driven
    int keyValue = 1;
    bool crane = false;                      // a crane level: three places, taps and LIFT
    std::vector<std::vector<Vec3>> thenVia;  // the crane's corners to its second, third place
    int stages = 3;                          // how many of the crane's places it drives to
    float placeApproach[3] = {-1, -1, -1};   // a crane place's own --approach (after --then)
    bool edges = false;     // at the yard: try to drive off, tap beside the target, tap twice
    bool fromMenu = false;  // the crane level is opened from the mission selection
};

float wrap(float deg) {
    while (deg > 180)
        deg -= 360;
    while (deg <= -180)
        deg += 360;
    return deg;
}

float headingTo(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f;
}

class Recorder {
  public:
    explicit Recorder(ScenarioRunner& r) : runner_(r), ctx_(r) { ctx_.file = "route"; }

    // Runs a line and writes it down; frames are gathered into one "run" line.
    void line(const std::string& text) {
        if (!held_.empty()) throw ScenarioError{"a line while " + held_ + " is held: " + text};
        flushFrames();
        runner_.runText(ctx_, text);
        lines_.push_back(text);
    }
    void comment(const std::string& text) {
        flushFrames();
        lines_.push_back("# " + text);
    }
    void frame() {
        advance();
        ++pendingFrames_;
    }
    void advance() {
        runner_.runText(ctx_, "step");
        if (driving_ && gameOver()) {
            if (untilGameOver_) {
                crashed_ = true;
                return;
            }
            Vec3 p = position();
            char buf[128];
            std::snprintf(buf, sizeof buf, "game over while driving, at %.1f, %.1f, heading %.1f",
                          p.x, p.z, yaw());
            throw ScenarioError{buf};
        }
    }
    static bool gameOver() {
        const StaticFieldInfo* f = Registry::findStatic("GameSetup", "gameOver");
        if (!f) return false;
        Value v = f->get();
        return v.is<bool>() && v.as<bool>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void flushFrames() {
        if (pendingFrames_ == 0) return;
        char buf[64];
        if (pendingFrames_ == 1)
            std::snprintf(buf, sizeof buf, "step");
        else
            std::snprintf(buf, sizeof buf, "run %.2f", pendingFrames_ * kFrame);
        lines_.push_back(buf);
        pendingFrames_ = 0;
    }
    // Presses a button; the frames until letGo() are its hold.
    void pressDown(const char* button) {
        line(std::string("press ") + button);
        lines_.pop_back();  // written by letGo() as one "hold" line
        held_ = button;
    }
    // Lets the held button go and runs one frame more, as the "hold" line it writes does:
    // press, the frames in between, release, one frame.
    void letGo() {
        int n = pendingFrames_;
        pendingFrames_ = 0;
        std::string button = held_;
        held_.clear();
        runner_.runText(ctx_, "release " + button);
        advance();
        char buf[160];
        std::snprintf(buf, sizeof buf, "hold %s %.2f", button.c_str(), n * kFrame);
        lines_.push_back(buf);
    }

    GameObject& player() {
        GameObject* p = GameObject::find("Player");
        if (!p) throw ScenarioError{"no Player in the scene"};
        return *p;
    }
    Vec3 position() { return player().transform().position(); }
    float yaw() { return wrap(player().transform().eulerAngles().y); }
    float speed() {
        auto* v = player().getComponent<VehicleController>();
        return v ? v->speed() : 0;
    }
    bool held() {
        auto* p = player().getComponent<VehiclePause>();
        if (p && p->pause) return true;
        auto* rb = player().getComponent<Rigidbody>();  // a crane parked at its place
        return rb && rb->isKinematic;
    }

    // Brakes until the machine stands (turning or rolling).
    void brakeToStand() {
        pressDown(kBrake);
        float lastYaw = yaw();
        for (int i = 0; i < 150; ++i) {
            frame();
            float turn = std::fabs(wrap(yaw() - lastYaw)) / kFrame;
            lastYaw = yaw();
            if (i >= 10 && std::fabs(speed()) < 0.03f && turn < 0.3f) break;
        }
        letGo();
    }

    // Turns on the spot until facing `heading` within a fraction of a degree.
    void turnTo(float heading) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            float err = wrap(heading - yaw());
            if (std::getenv("ROUTE_TRACE"))
                std::fprintf(stderr, "trace: turn to %.1f, yaw %.2f, coast %.3f\n", heading, yaw(),
                             coast_);
            if (std::fabs(err) < 1.0f) return;
            const char* button = err > 0 ? kRight : kLeft;
            pressDown(button);
            float lastYaw = yaw();
            for (int i = 0; i < 1500; ++i) {
                frame();
                float rate = std::fabs(wrap(yaw() - lastYaw)) / kFrame;  // degrees per second
                lastYaw = yaw();
                float left = wrap(heading - yaw()) * (err > 0 ? 1 : -1);
                if (left <= rate * coast_) break;
            }
            float atRelease = yaw();
            letGo();
            brakeToStand();
            // Learn how far the machine swings on after letting go.
            float over = std::fabs(wrap(yaw() - atRelease));
            float want = std::fabs(wrap(heading - atRelease));
            if (want > 2)
                coast_ = std::max(0.02f, std::min(0.6f, coast_ * (want > 0 ? over / want : 1)));
        }
    }

    // Drives straight to `target`; stops with the machine's origin at it (when `exact`) or
    // about there. Returns false when the machine was held on the way (a point took it).
    bool driveTo(Vec3 target, bool exact) {
        Vec3 start = position();
        Vec3 dir = normalize(Vec3{target.x - start.x, 0, target.z - start.z});
        pressDown(kForward);
        bool tookIt = false;
        for (int i = 0; i < 6000; ++i) {
            frame();
            if (held()) {
                tookIt = true;
                break;
            }
            Vec3 p = position();
            float left = (target.x - p.x) * dir.x + (target.z - p.z) * dir.z;
            float v = std::max(0.0f, speed());
            if (left <= v * v / (2 * decel_) + v * 0.04f) break;
        }
        letGo();
        if (std::getenv("ROUTE_TRACE")) {
            Vec3 p = position();
            std::fprintf(stderr,
                         "trace: drove to %.2f %.2f (target %.2f %.2f) yaw %.2f speed %.2f\n", p.x,
                         p.z, target.x, target.z, yaw(), speed());
        }
        if (tookIt) return false;
        Vec3 before = position();
        float v0 = std::max(0.05f, speed());
        brakeToStand();
        // Learn the braking from this stop for the next one.
        Vec3 after = position();
        float rolled = std::sqrt((after.x - before.x) * (after.x - before.x) +
                                 (after.z - before.z) * (after.z - before.z));
        if (rolled > 0.2f) decel_ = 0.85f * v0 * v0 / (2 * rolled);
        (void)exact;
        return true;
    }

    // Turns towards `target` and drives there in hops until within `within` metres.
    void reach(Vec3 target, float within) {
        for (int hop = 0; hop < 4; ++hop) {
            Vec3 p = position();
            float dx = target.x - p.x, dz = target.z - p.z;
            if (std::sqrt(dx * dx + dz * dz) < within) return;
            // Just past it and on the line: turning round would cost more than it mends.
            float yawRad = yaw() / 57.29578f;
            float ahead = dx * std::sin(yawRad) + dz * std::cos(yawRad);
            float aside = dx * std::cos(yawRad) - dz * std::sin(yawRad);
            if (hop > 0 && ahead < 0 && ahead > -2.0f && std::fabs(aside) < 0.4f) return;
            turnTo(headingTo(p, target));
            if (!driveTo(target, false)) throw ScenarioError{"a point held the machine on the way"};
        }
    }

    // The keyboard while driving the truck: each change is a "key" line of its own.
    void key(const char* name, bool& down, bool want) {
        if (down == want) return;
        line(std::string(want ? "key down " : "key up ") + name);
        down = want;
    }
    struct Keys {
        bool up = false, left = false, right = false, brake = false;
    };
    void allUp(Keys& k) {
        key("Up", k.up, false);
        key("Left", k.left, false);
        key("Right", k.right, false);
        key("Space", k.brake, false);
    }

    // Rolls along the corners in `legs` with the up arrow held, steering towards the next
    // corner; a corner counts as passed within `within` m or once it lies behind. The last one
    // is the stop: it slows down, brakes with Space and stands there.
    void driveTruck(const std::vector<Vec3>& legs, float cruise) {
        Keys k;
        size_t at = 0;
        char buf[160];
        std::snprintf(buf, sizeof buf, "Corner 1: steer towards %.1f, %.1f.", legs[0].x, legs[0].z);
        comment(buf);
        for (int i = 0; i < 30000; ++i) {
            const bool last = at + 1 == legs.size();
            if (held() || crashed_) break;  // the bar filled while it rolled in; a hazard
            Vec3 p = position();
            Vec3 t = legs[at];
            float dx = t.x - p.x, dz = t.z - p.z;
            float dist = std::sqrt(dx * dx + dz * dz);
            float err = wrap(headingTo(p, t) - yaw());
            float v = speed();
            if (!last && (dist < 6.0f || std::fabs(err) > 100)) {
                ++at;
                std::snprintf(buf, sizeof buf, "Corner %zu: steer towards %.1f, %.1f.", at + 1,
                              legs[at].x, legs[at].z);
                comment(buf);
                continue;
            }
            if (last) {
                float ahead = dx * std::sin(yaw() / 57.29578f) + dz * std::cos(yaw() / 57.29578f);
                if (ahead <= std::max(0.0f, v) * std::max(0.0f, v) / (2 * kTruckBrake) + 0.1f)
                    break;
            }
            // Steering: towards the corner, let go near the line (the arrows ramp in and out).
            if (dist > 1.5f) {
                bool r = k.right ? err > 0.5f : err > 2.5f;
                bool l = k.left ? err < -0.5f : err < -2.5f;
                key("Right", k.right, r);
                key("Left", k.left, l && !r);
            }
            float want = last ? std::min(cruise, std::max(1.5f, dist * 0.3f)) : cruise;
            if (std::fabs(err) > 25) want = std::min(want, 3.5f);
            key("Up", k.up, k.up ? v < want : v < want - 0.4f);
            key("Space", k.brake, v > want + 1.0f);
            frame();
        }
        key("Up", k.up, false);
        key("Left", k.left, false);
        key("Right", k.right, false);
        comment("Brake and stand in the ring while the bar fills.");
        key("Space", k.brake, true);
        for (int i = 0; i < 250 && !(i > 10 && std::fabs(speed()) < 0.02f); ++i)
            frame();
        allUp(k);
        if (std::getenv("ROUTE_TRACE")) {
            Vec3 p = position();
            std::fprintf(stderr, "trace: truck stands at %.2f %.2f yaw %.2f\n", p.x, p.z, yaw());
        }
    }

    int runTruck(const Options& o) {
        if (o.crane) return runCrane(o);
        line("frame-time 0.02");
        line("store set " + o.key + " " + std::to_string(o.keyValue));
        line("store set CashPref " + std::to_string(kStartCash));
        line("load " + o.scene);
        line("click MainCamera/Canvas/MissionStatement/Panel/PlayButton");
        frames(25);
        line("expect active DrivingControls true");
        if (!player().getComponent<DumperParking>())
            throw ScenarioError{"the scene's Player has no DumperParking"};
        GameObject* point = GameObject::find(o.point);
        if (!point) throw ScenarioError{"the level has no " + o.point};
        Vec3 centre = point->transform().position();
        Vec3 facing = point->transform().forward();
        facing.y = 0;
        facing = normalize(facing);
        std::vector<Vec3> legs = o.via;
        legs.push_back(centre - facing * o.approach);
        legs.push_back(centre + facing * o.stop);
        driving_ = true;
        untilGameOver_ = o.untilGameOver;
        driveTruck(legs, 5.5f);
        driving_ = false;
        flushFrames();
        Vec3 p = position();
        Vec3 local = point->transform().inverseTransformPoint(p);
        std::fprintf(stderr, "route: truck at %.2f %.2f, in the point's frame x %.2f z %.2f\n", p.x,
                     p.z, local.x, local.z);
        return runTail(o, {{"@CASH@", kStartCash + 100}, {"@KEY@", o.keyValue + 1}});
    }

    // A tap on a tap target of the scene at the point where the player sees it: pointer down
    // and up in two frames, as a finger does.
    Vec2 screenPoint(const std::string& path) {
        GameObject* target = GameObject::find(path);
        GameObject* camObject = GameObject::find("PlayCamera");
        Camera* cam = camObject ? camObject->getComponent<Camera>() : nullptr;
        if (!target || !cam) throw ScenarioError{"no " + path + " or no PlayCamera to tap it"};
        Vec3 centre = target->transform().position() + target->transform().up() * 2.3f;
        Vec3 s = cam->worldToScreenPoint(centre);
        if (s.z <= 0) throw ScenarioError{path + " is behind the camera"};
        return {std::round(s.x), std::round(s.y)};
    }
    void tapPixel(Vec2 p) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "pointer %.0f %.0f down", p.x, p.y);
        line(buf);
        frame();
        std::snprintf(buf, sizeof buf, "pointer %.0f %.0f up", p.x, p.y);
        line(buf);
        frame();
    }
    void tap(const std::string& path) {
        Vec2 p = screenPoint(path);
        line("expect active " + path + " true");
        tapPixel(p);
    }

    // A drag of the pointer from `from` to `to` in three frames.
    void drag(Vec2 from, Vec2 to) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "pointer %.0f %.0f down", from.x, from.y);
        line(buf);
        frame();
        std::snprintf(buf, sizeof buf, "pointer %.0f %.0f", (from.x + to.x) / 2,
                      (from.y + to.y) / 2);
        line(buf);
        frame();
        std::snprintf(buf, sizeof buf, "pointer %.0f %.0f", to.x, to.y);
        line(buf);
        frame();
        std::snprintf(buf, sizeof buf, "pointer %.0f %.0f up", to.x, to.y);
        line(buf);
        frame();
    }

    // The crane controls' sliders dragged past their ends stop there, and so do the parts;
    // dragged back to the middle, the parts come back to where they started.
    void sliderDrags() {
        GameObject* turnObj = GameObject::find("Player/CraneUI/Turn");
        GameObject* boomObj = GameObject::find("Player/CraneUI/Boom");
        Slider* turn = turnObj ? turnObj->getComponent<Slider>() : nullptr;
        Slider* boom = boomObj ? boomObj->getComponent<Slider>() : nullptr;
        if (!turn || !boom) throw ScenarioError{"no TURN or BOOM slider on the crane"};
        Rect t = turn->screenRect(), b = boom->screenRect();
        comment("TURN dragged far past its right end: the slider stops at 120, the turntable too.");
        drag(t.center(), {t.xMax() + 300, t.center().y});
        frames(2);
        line("expect field Player/CraneUI/Turn Slider.value > 119.9");
        line("expect field Player/Turntable Transform.localEulerAngles.y 120");
        comment("Let go, the slider creeps back and the turntable stays; back to the middle.");
        frames(20);
        line("expect field Player/CraneUI/Turn Slider.value < 120");
        line("expect field Player/Turntable Transform.localEulerAngles.y 120");
        auto along = [](const Slider& sl, float v) {
            return (v - sl.minValue) / (sl.maxValue - sl.minValue);
        };
        drag({t.xMax() - 4, t.center().y}, {t.x + along(*turn, 0) * t.width, t.center().y});
        frames(2);
        line("expect field Player/CraneUI/Turn Slider.value > -1.5");
        line("expect field Player/CraneUI/Turn Slider.value < 1.5");
        comment("BOOM dragged far past its top: raised to its limit (35 degrees more), no wrap.");
        drag(b.center(), {b.center().x, b.yMax() + 300});
        frames(2);
        line("expect field Player/CraneUI/Boom Slider.value < -34.9");
        line("expect field Player/Turntable/BoomLift Transform.localEulerAngles.x 325");
        drag({b.center().x, b.yMax() - 4}, {b.center().x, b.yMax() - along(*boom, 0) * b.height});
        frames(2);
        line("expect field Player/CraneUI/Boom Slider.value > -1.5");
        line("expect field Player/CraneUI/Boom Slider.value < 1.5");
    }

    // At the yard: the frozen crane does not drive off; a tap beside the target and a second
    // tap on it while the lift runs change nothing.
    void yardEdges() {
        Vec3 at = position();
        char buf[128];
        comment("Frozen: holding the up arrow for 2 s does not move the crane.");
        line("key down Up");
        frames(100);
        line("key up Up");
        frames(5);
        std::snprintf(buf, sizeof buf, "expect field Player Transform.position.x %.3f", at.x);
        line(buf);
        std::snprintf(buf, sizeof buf, "expect field Player Transform.position.z %.3f", at.z);
        line(buf);
        sliderDrags();
        Vec2 target = screenPoint("Site/Yard/PickTarget");
        comment("A tap on the ground beside the panel does nothing.");
        tapPixel({target.x + 260, target.y - 60});
        frames(10);
        line("expect field Player CraneButton.i -1");
        line("expect active Site/Yard/PickTarget true");
        line("expect field Player Rigidbody.isKinematic true");
        comment("The tap on the panel starts the lift; a second one a second later does nothing.");
        tap("Site/Yard/PickTarget");
        frames(50);
        tapPixel(target);
        line("expect field Player CraneButton.i 0");
        frames(208);
    }

    void driveToPlace(const Options& o, const std::string& path, const std::vector<Vec3>& via,
                      float approach, bool last) {
        GameObject* point = GameObject::find(path);
        if (!point || !point->activeInHierarchy())
            throw ScenarioError{"the level shows no " + path};
        Vec3 centre = point->transform().position();
        Vec3 facing = point->transform().forward();
        facing.y = 0;
        facing = normalize(facing);
        std::vector<Vec3> legs = via;
        legs.push_back(centre - facing * approach);
        legs.push_back(centre + facing * (last ? o.stop : 0));
        driving_ = true;
        untilGameOver_ = o.untilGameOver;
        driveTruck(legs, 5.5f);
        driving_ = false;
        flushFrames();
        Vec3 p = position();
        Vec3 local = point->transform().inverseTransformPoint(p);
        std::fprintf(stderr, "route: crane at %.2f %.2f, in %s's frame x %.2f z %.2f\n", p.x, p.z,
                     path.c_str(), local.x, local.z);
    }

    int runCrane(const Options& o) {
        line("frame-time 0.02");
        line("store set " + o.key + " " + std::to_string(o.keyValue));
        line("store set CashPref " + std::to_string(kStartCash));
        if (o.fromMenu) {
            // The way a player comes: mission 3's card, then the level's button in its picker.
            line("store set MissionOpen 3");
            line("load MissionSelection");
            frames(5);
            line("click Canvas/Missions/Mission3");
            frames(5);
            line("expect scene LevelSelection");
            line("click Canvas/Pickers/Mission3/Levels/Level" + std::to_string(o.keyValue));
            frames(5);
            if (GameObject::find("UICamera/Canvas/SkipButton")) {
                comment("The mission's intro: SKIP.");
                line("expect scene Intro");
                line("click UICamera/Canvas/SkipButton");
                frames(5);
            }
            line("expect scene " + o.scene);
        } else {
            line("load " + o.scene);
        }
        line("click MainCamera/Canvas/MissionStatement/Panel/PlayButton");
        frames(25);
        line("expect active DrivingControls true");
        if (!player().getComponent<CraneButton>())
            throw ScenarioError{"the scene's Player has no CraneButton"};
        const char* places[] = {"Site/Yard/CraneParking1", "Site/WallPlace/CranemainParking",
                                "Site/BeamPlace/CraneParking1"};
        for (int k = 0; k < o.stages && k < 3; ++k) {
            std::vector<Vec3> via = k == 0 ? o.via
                                    : k - 1 < static_cast<int>(o.thenVia.size())
                                        ? o.thenVia[static_cast<size_t>(k - 1)]
                                        : std::vector<Vec3>{};
            comment(std::string("To ") + places[k] + ".");
            float approach = k > 0 && o.placeApproach[k] >= 0 ? o.placeApproach[k] : o.approach;
            driveToPlace(o, places[k], via, approach, k + 1 == o.stages);
            if (crashed_ || !held()) break;
            comment("Parked: the crane is held at the place.");
            frames(30);
            line("expect field Player Rigidbody.isKinematic true");
            if (k == 0) {
                if (o.edges) {
                    yardEdges();
                } else {
                    comment("Tap the marked panel: the boom lowers, hooks it and lifts it (5 s).");
                    tap("Site/Yard/PickTarget");
                    frames(260);
                }
                line("expect active Player/Turntable/BoomLift/Boom/BoomTip/Hook/Load true");
                line("expect field Player Rigidbody.isKinematic false");
            } else if (k == 1) {
                comment("Tap the gap in the wall: the panel is set in and the crane let go (3 s).");
                tap("Site/Wall/DropTarget");
                frames(160);
                line("expect active Site/Wall/Gap true");
                line("expect field Player Rigidbody.isKinematic false");
                line("expect active DrivingControls true");
            }
        }
        return runTail(
            o, {{"@CASH@", kStartCash + 100}, {"@KEY@", o.keyValue + 1}, {"@START@", o.keyValue}});
    }

    int runTail(const Options& o, const std::vector<std::pair<std::string, int>>& values) {
        if (!o.tail.empty()) {
            std::ifstream in(o.tail);
            if (!in) throw ScenarioError{"cannot open " + o.tail};
            std::string text;
            while (std::getline(in, text)) {
                std::string trimmed = text;
                trimmed.erase(0, trimmed.find_first_not_of(" \t"));
                if (trimmed.empty() || trimmed[0] == '#') {
                    flushFrames();
                    lines_.push_back(text);
                    continue;
                }
                for (auto [key, value] : values)
                    for (size_t at; (at = text.find(key)) != std::string::npos;)
                        text.replace(at, key.size(), std::to_string(value));
                try {
                    line(text);
                } catch (const ScenarioError& e) {
                    std::fprintf(stderr, "route: tail line \"%s\": %s\n", text.c_str(),
                                 e.message.c_str());
                    ++ctx_.failed;
                    break;
                }
            }
        }
        flushFrames();
        std::fprintf(stderr, "route: %d expectations passed, %d failed\n", ctx_.passed,
                     ctx_.failed);
        return ctx_.failed == 0 ? 0 : 1;
    }

    int run(const Options& o) {
        if (!o.scene.empty()) return runTruck(o);
        char buf[256];
        line("frame-time 0.02");
        line("store set LevelOpen " + std::to_string(o.level));
        // A player who reached this level: the levels before it open, some coins earned.
        line("store set locks " + std::to_string(o.level));
        line("store set CashPref " + std::to_string(kStartCash));
        line("load level0");
        line("click MainCamera/Canvas/MissionStatement/Panel/PlayButton");
        frames(25);
        GameObject* skip = GameObject::find("SkipCanvas/Skip");
        if (skip && skip->activeInHierarchy()) {
            line("click SkipCanvas/Skip");
            frames(25);
        } else {
            frames(25);
        }
        line("expect active DrivingControls true");

        GameObject* point = GameObject::find("DrillPoint");
        bool picking = false;
        if (!point) {
            point = GameObject::find("PickingPoint");
            picking = point != nullptr;
        }
        if (!point) throw ScenarioError{"the level has no DrillPoint or PickingPoint"};
        Vec3 centre = point->transform().position();
        Vec3 facing = point->transform().forward();
        facing.y = 0;
        facing = normalize(facing);
        Vec3 entry = centre - facing * o.approach;
        Vec3 stopAt = centre + facing * o.stop;

        driving_ = true;
        std::vector<Vec3> legs = o.via;
        legs.push_back(entry);
        for (size_t i = 0; i < legs.size(); ++i) {
            std::snprintf(buf, sizeof buf, "Leg %zu: turn to face %.1f, %.1f and drive there.",
                          i + 1, legs[i].x, legs[i].z);
            comment(buf);
            reach(legs[i], i + 1 == legs.size() ? 0.3f : 1.0f);
        }
        const float along = headingTo(Vec3{}, facing);
        comment(picking ? "Face the ring along its lane and drive in; the point holds the machine."
                        : "Face the point along its approach and drive in; stop inside it.");
        turnTo(along);
        bool tookIt = false;
        for (int hop = 0; hop < 4 && !tookIt; ++hop) {
            Vec3 p = position();
            float left = (stopAt.x - p.x) * facing.x + (stopAt.z - p.z) * facing.z;
            if (!picking && std::fabs(left) < 0.15f) break;
            if (left < 0) break;
            tookIt = !driveTo(stopAt, true);
        }
        if (picking && !tookIt)
            std::fprintf(stderr, "route: the picking point did not take the machine\n");
        driving_ = false;
        flushFrames();
        Vec3 p = position();
        Vec3 local = point->transform().inverseTransformPoint(p);
        std::fprintf(
            stderr,
            "route: at %.2f %.2f, in the point's frame x %.2f z %.2f, yaw %.2f (point %.2f)\n", p.x,
            p.z, local.x, local.z, yaw(), wrap(point->transform().eulerAngles().y));

        return runTail(o, {{"@CASH@", kStartCash + 100}, {"@LOCKS@", o.level + 1}});
    }

    void write(std::FILE* out) const {
        for (auto& l : lines_)
            std::fprintf(out, "%s\n", l.c_str());
    }

  private:
    ScenarioRunner& runner_;
    ScenarioContext ctx_;
    std::vector<std::string> lines_;
    int pendingFrames_ = 0;
    std::string held_;  // the button pressed and not let go yet
    bool driving_ = false;
    bool untilGameOver_ = false;
    bool crashed_ = false;  // the drive ended on a hazard (with --until-game-over)
    float coast_ = 0.15f;   // seconds of turning that carry on after the button is let go
    float decel_ = 1.0f;    // m/s² of braking, learned at each stop (a low guess stops short)
};

bool parseXZ(const std::string& s, Vec3& out) {
    float x = 0, z = 0;
    char comma = 0;
    std::istringstream in(s);
    if (!(in >> x >> comma >> z) || comma != ',') return false;
    out = {x, 0, z};
    return true;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: route_recorder --level N [--via X,Z]... [--approach M] [--stop M] "
        "[--tail FILE] [--header TEXT] [--out FILE]\n"
        "       route_recorder --scene NAME --key KEY=VALUE [--via X,Z]... "
        "[--approach M] [--stop M] [--point NAME] [--until-game-over] [--tail FILE] "
        "[--header TEXT] "
        "[--out FILE]\n"
        "       route_recorder --scene NAME --key KEY=VALUE --crane [--via X,Z]... "
        "[--then [--via X,Z]...]... [--stages N] [--edges] [--from-menu] [--approach M] [--stop M] "
        "[--until-game-over] [--tail FILE] [--header TEXT] [--out FILE]\n");
    return 2;
}

}  // namespace
}  // namespace dig

int main(int argc, char** argv) {
    using namespace dig;
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--level") {
            o.level = std::atoi(next().c_str());
        } else if (a == "--via") {
            Vec3 p;
            if (!parseXZ(next(), p)) return usage();
            (o.thenVia.empty() ? o.via : o.thenVia.back()).push_back(p);
        } else if (a == "--then") {
            o.thenVia.emplace_back();
        } else if (a == "--from-menu") {
            o.fromMenu = true;
        } else if (a == "--edges") {
            o.edges = true;
        } else if (a == "--crane") {
            o.crane = true;
        } else if (a == "--stages") {
            o.stages = std::atoi(next().c_str());
        } else if (a == "--approach") {
            float m = std::strtof(next().c_str(), nullptr);
            if (o.thenVia.empty())
                o.approach = m;
            else if (o.thenVia.size() < 3)
                o.placeApproach[o.thenVia.size()] = m;
        } else if (a == "--stop") {
            o.stop = std::strtof(next().c_str(), nullptr);
        } else if (a == "--scene") {
            o.scene = next();
        } else if (a == "--key") {
            std::string kv = next();
            size_t eq = kv.find('=');
            if (eq == std::string::npos) return usage();
            o.key = kv.substr(0, eq);
            o.keyValue = std::atoi(kv.c_str() + eq + 1);
        } else if (a == "--point") {
            o.point = next();
        } else if (a == "--until-game-over") {
            o.untilGameOver = true;
        } else if (a == "--tail") {
            o.tail = next();
        } else if (a == "--header") {
            o.header = next();
        } else if (a == "--out") {
            o.out = next();
        } else {
            return usage();
        }
    }
    if (o.level < 0 && (o.scene.empty() || o.key.empty())) return usage();
    registerAllModules();
    freshScenarioState();
    ScenarioRunner runner;
    Recorder rec(runner);
    int status = 1;
    try {
        status = rec.run(o);
    } catch (const ScenarioError& e) {
        std::fprintf(stderr, "route: %s\n", e.message.c_str());
    }
    std::FILE* out = o.out.empty() ? stdout : std::fopen(o.out.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "route: cannot write %s\n", o.out.c_str());
        return 1;
    }
    if (!o.header.empty()) std::fprintf(out, "%s\n", o.header.c_str());
    rec.write(out);
    if (out != stdout) std::fclose(out);
    endScenarioState();
    return status;
}
