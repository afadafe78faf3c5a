// How each of the twelve levels opens, by level index ("LevelOpen"). The one table read by
// the level content manager (no skip button where there is nothing to skip), the excavator
// mission script (its timed hand-over to the play view, the workers, the dumper rock) and the
// intro's camera flight (which lasts until the hand-over).
#pragma once

namespace dig {

struct LevelIntro {
    float length;     // seconds until the mission script brings the play view; < 0: never by itself
    bool flight;      // the demo camera flies over the site for `length`; else the play view
    float peopleRun;  // seconds until the level's workers run off; < 0: they stay
    bool dumperRock;  // the dumper rock stands by the site once the play view has come
};

// The opening of a level index; null outside the twelve levels (nothing is scheduled then).
const LevelIntro* levelIntro(int level);

}  // namespace dig
