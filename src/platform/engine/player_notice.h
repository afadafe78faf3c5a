// What the player must be told about their saved progress (a profile moved aside, progress
// that will not be kept or could not be saved). Each notice is an error log line, a line on
// screen for a few seconds over whatever scene is shown first (the UI draws it), and a line in
// the notice log of the data directory, which is kept small by rotation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dig {

class PlayerNotice {
  public:
    static constexpr float kShownSeconds = 6;  // real seconds on screen, from the first picture
    static constexpr std::uintmax_t kLogLimit = 64 * 1024;  // bytes before the log is rotated
    static constexpr size_t kMaxLines = 3;  // on screen at once; later ones wait their turn
    static constexpr const char* kLogName = "notices.log";  // the older half: notices.log.1

    // Logs TEXT as an error, queues it for the screen and appends it, with the time, to
    // FOLDER/notices.log (nothing is appended when FOLDER is empty or cannot be written).
    // Safe from any thread.
    static void post(const std::string& text, const std::string& folder);

    // The notices to draw in this GUI pass, oldest first; REAL_SECONDS is the real time
    // since the last pass. A notice counts down only once it has been drawn.
    static std::vector<std::string> toDraw(float realSeconds);
    static void clear();  // nothing queued (fresh state between tests)
};

}  // namespace dig
