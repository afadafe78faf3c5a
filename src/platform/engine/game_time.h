// Game time and real time. Game time = real frame time x the speed factor; physics runs in
// fixed steps of 0.02 s of game time, none while the factor is 0.
#pragma once

namespace dig {

class Time {
  public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maxFrameDelta = 0.25f;  // a long stall is not replayed as game time
    static constexpr int maxStepsPerFrame = 12;

    // Seconds of game time of this frame; the fixed step while a physics step runs.
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();  // game time since the scene list started
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float factor);
    static long frameCount();
    static bool inFixedStep();

    // Driven by the world's frame loop only.
    static void beginFrame(float realDelta);
    static void beginFixedStep();
    static void endFixedStep();
    static void resetForTests();
};

}  // namespace dig
