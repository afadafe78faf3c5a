// The mini-game package's treasure hunt: a field of covered slots. A play (from 100 wheel
// coins, while plays are left) charges the game's price, hides its treasures under some of the
// slots and lets the player uncover a few; a treasure pays the game's coin prize, an empty
// slot nothing. Finding every treasure of a play shows the bonus panel. See game_hooks.h.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Button;
class Text;

class TreasureHuntGame : public Component {
  public:
    // Each slot has the children "Closed", "Treasure" and "Empty"; one of them shows.
    std::vector<Ref<Button>> slots;
    Ref<Button> playButton;
    Ref<Text> status;  // "PLAYS LEFT: 2  -  PICKS: 3"
    Ref<GameObject> outOfPlays;
    Ref<GameObject> bonusPanel;
    Ref<GameObject> hideWhileShown;  // what the host shows that does not count here (its tries)
    int playsPerVisit = 3;
    int picksPerPlay = 3;
    int treasuresPerPlay = 3;
    int plays = 0;      // left in this visit
    int picksLeft = 0;  // in the play under way (0: none under way)
    int found = 0;      // treasures found in it

    static constexpr int kInterstitialGame = 3;  // the game whose treasures come with an ad

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void Play();
    void Open(int slot);
    void ResetGame();  // the free turn: the plays back, the video used

    static void describe(TypeBuilder<TreasureHuntGame>& t);

  private:
    void show(int slot, const char* face);
    std::vector<bool> treasure_, opened_;
};

}  // namespace dig
