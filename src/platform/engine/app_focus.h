// Whether the game is in front of the player. The window reports when it loses focus or is
// minimised and when it comes back; a level pauses itself on the loss (a player who switches
// away finds the game waiting), and the app saves what is waiting, since a game in the
// background may be closed without a word.
#pragma once

namespace dig {

class AppFocus {
  public:
    static void lost();    // focus gone or the window minimised
    static void gained();  // in front again
    static bool inBackground();
    // Grows with every loss: a component compares it with the count it saw last.
    static long losses();
    static void reset();
};

}  // namespace dig
