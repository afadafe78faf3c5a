// Full-screen movies. A packaged movie is a timed picture sequence described by
// content/movies/NAME.json (the name as the game gives it, "loading.mp4", with its extension
// dropped):
//
//   {"seconds": 3, "caption": "Loading", "frames": [{"picture": "gen:ring", "seconds": 0.5,
//    "spin": 360}]}
//
// Frames show in turn (looping until `seconds` have passed; without frames the caption alone
// shows); `spin` turns the picture by that many degrees per second. The movie plays over
// the game on a background colour; it runs in real time while the game goes on underneath
// (widgets take no pointer while it shows), and in CancelOnInput mode a touch, a click or a
// key ends it; that touch reaches nothing else.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace dig {

enum class MovieControlMode { Full, Minimal, CancelOnInput, Hidden };

class MoviePlayer {
  public:
    // False (and one log line) when there is no such movie.
    static bool playFullScreen(const std::string& name, Color background = Color{0, 0, 0, 1},
                               MovieControlMode mode = MovieControlMode::Full);
    static void stop();
    static bool isPlaying();

    // For the renderer.
    static const std::string& movieName();
    static Color background();
    static const std::string& currentPicture();  // "" between pictures or without frames
    static float currentSpinDegrees();
    static const std::string& caption();
    static float elapsed();
    static float length();
    static MovieControlMode mode();

    // The animation subsystem advances it each frame in real time.
    static void advance(float realSeconds);
    static void endFrame();  // lets the widgets take the pointer again after a movie
    static void reset();
};

}  // namespace dig
