// The settings screen, opened from the main menu and from a level's pause dialog. It builds
// its pages from the settings the game defines (PlayerSettings): every setting with a label
// is a row on the page of its section (a slider, an ON/OFF switch or a choice with arrows),
// so a new setting needs no scene edit. Changes are applied at once and written to the
// settings file; the volume sliders play a sample as they move. RESET PROGRESS asks first,
// then clears the saved progress (the settings and the privacy answers stay) and goes to the
// main menu. BACK, the back key or the pad's B close it.
//
//   page       sections
//   SOUND      audio.
//   GRAPHICS   graphics., video.
//   CONTROLS   controls. (with the picture of the arm's stick pattern)
//   KEYS       the key list (KeyBindingList)
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/menu_flags.h"

namespace dig {

class Slider;
class Text;
class Image;
class Button;
class AudioSource;
class KeyBindingList;
struct SettingDef;

class SettingsScreen : public Component, public SettingsScreenState {
  public:
    std::string firstPage = "Sound";
    std::string menuScene = "MainMenu";  // where RESET PROGRESS goes afterwards

    void Show();
    void Hide();
    void ShowPage(const std::string& page);
    void ResetProgress();  // asks first
    void ConfirmReset();
    void CancelReset();
    bool shown() const;

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

    static void describe(TypeBuilder<SettingsScreen>& t);

    // The page a setting's key belongs to ("Sound", "Graphics", "Controls"), or "".
    static std::string pageOf(const std::string& key);
    // How a setting's value reads on its row ("80 %", "1.2x", "ON", "HIGH", "1280 x 720").
    static std::string valueText(const SettingDef& def);

  private:
    struct Row {
        std::string key;
        Ref<Slider> slider;
        Ref<Image> fill, knob;
        Ref<Text> value;
        Ref<Image> toggleImage;
    };
    void build();
    void buildRow(GameObject* page, const SettingDef& d, int index, float width);
    void buildPatternPicture(GameObject* page);
    void refresh();
    void step(const std::string& key, int direction);
    void sample(const std::string& key);

    Ref<GameObject> screen_, confirm_;
    std::map<std::string, Ref<GameObject>> pages_;
    std::map<std::string, Ref<Image>> tabs_;
    std::vector<Row> rows_;
    std::vector<Ref<Text>> patternLabels_;
    Ref<Text> patternTitle_;
    Ref<AudioSource> effectsSample_, musicSample_;
    Ref<KeyBindingList> keyList_;
    long shownVersion_ = -1;
    double lastSample_ = -10;
    bool refreshing_ = false;
};

}  // namespace dig
