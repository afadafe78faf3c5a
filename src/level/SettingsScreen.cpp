// Sections: pages and values | building | showing | frame
#include "level/SettingsScreen.h"

#include <cmath>
#include <cstdio>

#include "level/KeyBindingList.h"
#include "level/LevelRecords.h"
#include "level/settings_widgets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/input/arm_sticks.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

// ---------------------------------------------------------------- pages and values

namespace {

// One tab with its page: `name` is the key shared by pageOf(), the tab map and the page map, while
// `title` is only the text on the tab.
struct PageDef {
    const char* name;
    const char* title;
};
// The order here is the order of the tabs from left to right. pageOf() has no result "Keys", so
// that page gets no setting rows and holds the key list instead.
const PageDef kPages[] = {
    {"Sound", "SOUND"}, {"Graphics", "GRAPHICS"}, {"Controls", "CONTROLS"}, {"Keys", "KEYS"}};

// Changes only the letters a to z; digits, spaces and other bytes pass through as they are.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Progress that a reset leaves alone: the privacy answers and what was traded for no ads.
bool keptOnReset(const char* key) {
    // As a std::string the key is compared by content, not by pointer.
    const std::string k = key;
    return k == keys::ConsentAd || k == keys::ConsentValue || k == keys::AdsRemoved;
}

// Rows start 40 + 6 = 46 units apart, so five of them take 5 * 40 + 4 * 6 = 224 of a page that is
// 440 - 206 = 234 high.
constexpr float kRowHeight = 40;
constexpr float kRowGap = 6;
constexpr int kRowsPerPage = 5;

}  // namespace

// rfind() from position 0 can match only at the very start, which makes it a prefix test. A result
// must equal a `name` in kPages, and a setting that gets "" has no row.
std::string SettingsScreen::pageOf(const std::string& key) {
    if (key.rfind("audio.", 0) == 0) return "Sound";
    if (key.rfind("graphics.", 0) == 0 || key.rfind("video.", 0) == 0) return "Graphics";
    if (key.rfind("controls.", 0) == 0) return "Controls";
    return "";
}

std::string SettingsScreen::valueText(const SettingDef& d) {
    char buf[48];
    switch (d.kind) {
        case SettingKind::Number: {
            float v = PlayerSettings::number(d.key);
            // Percent settings are stored as fractions, so 0.8 reads "80 %". Rounding keeps a
            // value just under a whole percent from being cut down to the one below.
            if (d.format == "percent")
                std::snprintf(buf, sizeof buf, "%d %%", static_cast<int>(std::lround(v * 100)));
            else if (d.format == "times")
                std::snprintf(buf, sizeof buf, "%.1fx", static_cast<double>(v));
            else
                std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
            return buf;
        }
        case SettingKind::Toggle:
            return PlayerSettings::toggle(d.key) ? "ON" : "OFF";
        default: {
            // The leading digit tells a size from a word: "1280x720" has its x at 4 and becomes
            // "1280 x 720", while a word with an x in it, such as "max", is only put in capitals.
            std::string t = PlayerSettings::text(d.key);
            size_t x = t.find('x');
            if (x != std::string::npos && x > 0 && t[0] >= '0' && t[0] <= '9')
                return t.substr(0, x) + " x " + t.substr(x + 1);
            return upper(t);
        }
    }
}

// ---------------------------------------------------------------- building

void SettingsScreen::awake() {
    isOpen = false;
    // The whole tree is built once and left inactive; afterwards Show() and ShowPage() only switch
    // parts of it on and off.
    build();
}

void SettingsScreen::build() {
    GameObject* self = &gameObject();
    GameObject* screen = ui::fill(self, "Screen");
    screen_ = screen;
    ui::image(screen, {0, 0, 0, 0.6f});  // swallows clicks meant for what lies behind

    GameObject* panel = ui::at(screen, "Panel", {0.5f, 0.5f}, {0, 0}, {720, 440});
    ui::image(panel, ui::kPanel, "gen:rounded");
    ui::image(ui::node(panel, "Stripe", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 8}), ui::kAccent);
    ui::text(ui::node(panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-40, 44}), "SETTINGS",
             34, ui::kAccent, TextAnchor::MiddleCenter, true);

    // The tabs, one per page.
    GameObject* tabs = ui::node(panel, "Tabs", {0, 1}, {1, 1}, {0.5f, 1}, {0, -66}, {-40, 38});
    const float tabWidth = 140, tabGap = 10;
    // Four tabs give 4 * 150 - 10 = 590, the gap after the last one being taken off.
    const float tabsWidth = static_cast<float>(std::size(kPages)) * (tabWidth + tabGap) - tabGap;
    for (size_t i = 0; i < std::size(kPages); ++i) {
        std::string name = kPages[i].name;
        // Centres the row of tabs: the first stands at -295 + 70 = -225, the others at -75, 75 and
        // 225.
        float x = -tabsWidth / 2 + tabWidth / 2 + static_cast<float>(i) * (tabWidth + tabGap);
        // `name` is captured by value, since the local string is gone by the time the tab is
        // clicked.
        Button* b = ui::button(tabs, name, {0.5f, 0.5f}, {x, 0}, {tabWidth, 36}, kPages[i].title,
                               ui::kGrey, 17, [this, name] { ShowPage(name); });
        tabs_[name] = b->gameObject().getComponent<Image>();
    }

    // The pages: rows of their settings, in the order they were defined.
    for (const PageDef& p : kPages) {
        GameObject* page =
            ui::node(panel, p.name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {-40, -206});
        pages_[p.name] = page;
        // On this page the rows are 410 wide instead of 680, which leaves room for the stick
        // picture: 410 + 262 = 672.
        const bool aside = std::string(p.name) == "Controls";
        int index = 0;
        for (const SettingDef& d : PlayerSettings::definitions()) {
            // Settings of kind Text are left out even with a label, because buildRow() offers only
            // a slider, a switch or arrows.
            if (d.label.empty() || d.kind == SettingKind::Text || pageOf(d.key) != p.name) continue;
            // A page has room for five rows; a sixth would run over the buttons below.
            if (index == kRowsPerPage) {
                // `index` stays at five from here on, so each further setting of the page gets its
                // own log line.
                Log::error("settings screen: the page " + std::string(p.name) + " is full; " +
                           d.key + " has no row");
                continue;
            }
            buildRow(page, d, index++, aside ? 410 : 680);
        }
        if (aside) buildPatternPicture(page);
        if (std::string(p.name) == "Keys") keyList_ = page->addComponent<KeyBindingList>();
        // Pages start hidden, and ShowPage() turns on the one asked for.
        page->setActive(false);
    }

    ui::button(panel, "ResetProgressButton", {0, 0}, {100, 44}, {170, 48}, "RESET PROGRESS",
               ui::kRed, 15, [this] { ResetProgress(); });
    ui::button(panel, "BackButton", {1, 0}, {-90, 44}, {150, 52}, "BACK", ui::kBlue, 22,
               [this] { Hide(); });

    // The question before the progress goes.
    GameObject* confirm = ui::fill(panel, "ConfirmReset");
    confirm_ = confirm;
    ui::image(confirm, {0, 0, 0, 0.75f}, "gen:rounded");
    GameObject* box = ui::at(confirm, "Box", {0.5f, 0.5f}, {0, 0}, {480, 220});
    ui::image(box, {0.14f, 0.16f, 0.21f, 1}, "gen:rounded");
    ui::text(ui::node(box, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-30, 40}),
             "RESET ALL PROGRESS?", 26, ui::kRed, TextAnchor::MiddleCenter, true);
    ui::text(ui::node(box, "Body", {0, 1}, {1, 1}, {0.5f, 1}, {0, -58}, {-40, 70}),
             "Coins, levels and machines go back to a new game's.\nYour settings stay.", 16,
             ui::kInk, TextAnchor::MiddleCenter);
    ui::button(box, "YesButton", {0.5f, 0}, {-90, 40}, {150, 50}, "RESET", ui::kRed, 20,
               [this] { ConfirmReset(); });
    ui::button(box, "NoButton", {0.5f, 0}, {90, 40}, {150, 50}, "KEEP", ui::kGreen, 20,
               [this] { CancelReset(); });
    confirm->setActive(false);

    // The samples the volume sliders play: one among the effects, one among the music.
    GameObject* fx = createObject("EffectsSample");
    fx->transform().setParent(&self->transform(), false);
    effectsSample_ = fx->addComponent<AudioSource>();
    GameObject* music = createObject("MusicSample");
    music->transform().setParent(&self->transform(), false);
    musicSample_ = music->addComponent<AudioSource>();
    // sample() uses this source for "audio.music" alone; the other audio keys play through the
    // effects source.
    musicSample_->music = true;

    screen->setActive(false);
}

// The label goes to the left and the control, chosen by the setting's kind, to the right. Widgets
// that a kind does not have stay null in its Row, which refresh() relies on. Row 2, for example,
// hangs at y = -2 * 46 = -92 from the top of the page.
void SettingsScreen::buildRow(GameObject* page, const SettingDef& d, int index, float width) {
    float y = -static_cast<float>(index) * (kRowHeight + kRowGap);
    GameObject* row = ui::node(page, d.key, {0, 1}, {0, 1}, {0, 1}, {0, y}, {width, kRowHeight});
    ui::image(row, ui::kRow, "gen:rounded");
    ui::text(ui::node(row, "Label", {0, 0}, {0, 1}, {0, 0.5f}, {14, 0}, {width * 0.42f, 0}),
             d.label, 17, ui::kInk);
    // The Row keeps the setting's key, not a pointer to its definition; refresh() looks the
    // definition up again each time.
    Row r;
    r.key = d.key;
    // The listeners below outlive this call, so they capture this copy instead of the reference
    // `d`.
    const std::string key = d.key;
    const float right = -10;
    if (d.kind == SettingKind::Number) {
        r.value = ui::text(ui::at(row, "Value", {1, 0.5f}, {right, 0}, {64, 30}), "", 16,
                           ui::kAccent, TextAnchor::MiddleRight, true);
        // The label has 42 % of the row. Of the rest, 96 units go to the value and the margins: a
        // row of 680 gets a slider of 298.4, one of 410 a slider of 141.8.
        float sliderWidth = width * 0.58f - 96;
        GameObject* s = ui::at(row, "Slider", {1, 0.5f}, {right - 76, 0}, {sliderWidth, 30});
        ui::image(ui::node(s, "Track", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8}),
                  {1, 1, 1, 0.18f}, "gen:rounded");
        GameObject* fillObj =
            ui::node(s, "Fill", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
        r.fill = ui::image(fillObj, ui::kAccent, "gen:white");
        // A filled image shows only a share of itself, so refresh() can draw the bar by its fill
        // amount without resizing it.
        r.fill->type = ImageType::Filled;
        r.fill->fillMethod = FillMethod::Horizontal;
        r.knob =
            ui::image(ui::at(s, "Knob", {0, 0.5f}, {0, 0}, {22, 22}), {1, 1, 1, 1}, "gen:circle");
        // The knob takes no clicks of its own, so a press on it goes to the slider it belongs to.
        r.knob->raycastTarget = false;
        auto* slider = s->addComponent<Slider>();
        slider->minValue = d.min;
        slider->maxValue = d.max;
        // setValue() in refresh() can raise this event too; the flag keeps such a change from
        // being stored as if the player had made it. A real move is stored first and sampled
        // after.
        slider->onValueChanged.addListener([this, key](float v) {
            if (refreshing_) return;
            PlayerSettings::setNumber(key, v);
            sample(key);
        });
        slider->onDragEnd.addListener([this] { refresh(); });  // the knob settles on its step
        r.slider = slider;
    } else if (d.kind == SettingKind::Toggle) {
        // A click changes the stored setting only. The label and the colour follow at the next
        // refresh().
        Button* b =
            ui::button(row, "Switch", {1, 0.5f}, {right - 51, 0}, {100, 30}, "", ui::kGrey, 16,
                       [key] { PlayerSettings::setToggle(key, !PlayerSettings::toggle(key)); });
        r.toggleImage = b->gameObject().getComponent<Image>();
        // The button's own label serves as the value text, so refresh() writes ON or OFF into it.
        r.value = ui::labelOf(&b->gameObject());
    } else {
        // Anchored at the row's right edge: positions are those of the right sides.
        ui::button(row, "Next", {1, 0.5f}, {right, 0}, {32, 30}, ">", ui::kGrey, 18,
                   [this, key] { step(key, 1); });
        // The right edges stand at -10, -46 and -180: an arrow of 32 and then a value of 130, each
        // followed by a gap of 4.
        r.value = ui::text(ui::at(row, "Value", {1, 0.5f}, {right - 36, 0}, {130, 30}), "", 16,
                           ui::kAccent, TextAnchor::MiddleCenter, true);
        ui::button(row, "Previous", {1, 0.5f}, {right - 170, 0}, {32, 30}, "<", ui::kGrey, 18,
                   [this, key] { step(key, -1); });
    }
    // update() and refresh() work from this list, so a row that is not added here would never show
    // a value.
    rows_.push_back(r);
}

// Two sticks seen from above, each direction named by what it moves in the chosen pattern.
void SettingsScreen::buildPatternPicture(GameObject* page) {
    GameObject* pic = ui::node(page, "ArmPattern", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {262, 226});
    ui::image(pic, ui::kRow, "gen:rounded");
    patternTitle_ = ui::text(ui::node(pic, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-10, 24}),
                             "", 15, ui::kAccent, TextAnchor::MiddleCenter, true);
    const char* sides[] = {"Left", "Right"};
    for (int s = 0; s < 2; ++s) {
        float cx = s == 0 ? -66.0f : 66.0f;
        GameObject* stick = ui::at(pic, sides[s], {0.5f, 0.5f}, {cx, -12}, {124, 170});
        ui::image(ui::at(stick, "Ring", {0.5f, 0.5f}, {0, 0}, {54, 54}), {1, 1, 1, 0.35f},
                  "gen:ring");
        ui::image(ui::at(stick, "Knob", {0.5f, 0.5f}, {0, 0}, {22, 22}), {1, 1, 1, 0.85f},
                  "gen:circle");
        ui::text(ui::node(stick, "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, -4}, {0, 18}),
                 s == 0 ? "LEFT STICK" : "RIGHT STICK", 10, ui::kDim, TextAnchor::MiddleCenter,
                 true);
        // Away, back, left, right of the stick.
        const Vec2 spots[] = {{0, 50}, {0, -50}, {-47, 0}, {47, 0}};
        const char* names[] = {"Away", "Back", "LeftSide", "RightSide"};
        for (int k = 0; k < 4; ++k) {
            // Above and below the ring there is room for one wide line. At the sides the boxes are
            // 40 wide and begin at 47 - 20 = 27, the ring's edge, so refresh() breaks those names
            // in two.
            Vec2 size = k < 2 ? Vec2{120, 28} : Vec2{40, 40};
            // The order counts: refresh() finds a label by s * 4 + k, with the left stick at 0 to
            // 3 and the right one at 4 to 7.
            patternLabels_.push_back(ui::text(ui::at(stick, names[k], {0.5f, 0.5f}, spots[k], size),
                                              "", 9, ui::kInk, TextAnchor::MiddleCenter, true));
        }
    }
}

// ---------------------------------------------------------------- showing

void SettingsScreen::refresh() {
    // Values go one way here, from the stored settings to the widgets, and the flag holds for the
    // whole pass so the slider listeners store nothing.
    refreshing_ = true;
    for (Row& r : rows_) {
        const SettingDef* d = PlayerSettings::find(r.key);
        // A row whose setting cannot be found keeps what it last showed.
        if (!d) continue;
        if (r.value) r.value->text = valueText(*d);
        if (d->kind == SettingKind::Number && r.slider) {
            float v = PlayerSettings::number(r.key);
            // During a drag the slider is left to the player, while text, bar and knob already
            // show the stored value. The refresh at the end of the drag brings the slider in line.
            if (!r.slider->isDragging()) r.slider->setValue(v);
            // The value's share of the range: 0.8 between 0.5 and 2 gives 0.3 / 1.5 = 0.2. An
            // empty range gives 0 instead of a division by zero.
            float t = d->max > d->min ? (v - d->min) / (d->max - d->min) : 0;
            if (r.fill) r.fill->setFillAmount(t);
            // Moving the pivot along with the anchors keeps the knob inside the track: at 0 its
            // left edge meets the start, at 1 its right edge meets the end.
            if (r.knob)
                if (auto* rt = r.knob->gameObject().getComponent<RectTransform>())
                    rt->anchorMin = rt->anchorMax = rt->pivot = {t, 0.5f};
        }
        if (r.toggleImage)
            r.toggleImage->color = PlayerSettings::toggle(r.key) ? ui::kGreen : ui::kGrey;
    }
    if (patternTitle_ && PlayerSettings::find("controls.armPattern")) {
        std::string pattern = PlayerSettings::text("controls.armPattern");
        patternTitle_->text = pattern + " PATTERN";
        // Each stick's vertical axis comes first, then the sideways one, to suit the order of the
        // labels.
        const StickAxis axes[2][2] = {{StickAxis::LeftY, StickAxis::LeftX},
                                      {StickAxis::RightY, StickAxis::RightX}};
        // The highest index used is 1 * 4 + 3 = 7, so nothing is written unless all eight labels
        // exist.
        for (int s = 0; s < 2 && patternLabels_.size() >= 8; ++s) {
            StickUse vertical = ArmSticks::use(pattern, axes[s][0]);
            StickUse sideways = ArmSticks::use(pattern, axes[s][1]);
            // A negative sign swaps the two ends of an axis: with sign -1 a positive push gives
            // false == true, so false, and a negative push gives true.
            auto name = [](StickUse u, bool pushedPositive) {
                return ArmSticks::action(u.joint, (u.sign > 0) == pushedPositive);
            };
            auto two = [](const std::string& a) {  // "BOOM UP" -> "BOOM\nUP" beside the ring
                size_t sp = a.find(' ');
                return sp == std::string::npos ? a : a.substr(0, sp) + "\n" + a.substr(sp + 1);
            };
            // Pushing away and to the right count as positive, back and left as negative.
            patternLabels_[s * 4 + 0]->text = name(vertical, true);
            patternLabels_[s * 4 + 1]->text = name(vertical, false);
            patternLabels_[s * 4 + 2]->text = two(name(sideways, false));
            patternLabels_[s * 4 + 3]->text = two(name(sideways, true));
        }
    }
    refreshing_ = false;
    // From here update() leaves the widgets alone until the version differs again.
    shownVersion_ = PlayerSettings::version();
}

void SettingsScreen::step(const std::string& key, int direction) {
    const SettingDef* d = PlayerSettings::find(key);
    if (!d || d->choices.empty()) return;
    std::string now = PlayerSettings::text(key);
    size_t i = 0;
    // A stored value that is not among the choices leaves `i` at n, and the first choice is then
    // taken whichever arrow was pressed.
    while (i < d->choices.size() && d->choices[i] != now)
        ++i;
    size_t n = d->choices.size();
    // Adding n keeps the sum from going below zero before the remainder wraps it. With three
    // choices, going back from 0 gives (0 + 3 + 2) % 3 = 2, and going on from 2 gives (2 + 3 + 4)
    // % 3 = 0.
    size_t next = i >= n ? 0 : (i + n + static_cast<size_t>(direction + static_cast<int>(n))) % n;
    PlayerSettings::setText(key, d->choices[next]);
}

void SettingsScreen::sample(const std::string& key) {
    if (key.rfind("audio.", 0) != 0) return;
    double now = Time::realtimeSinceStartup();
    const bool music = key == "audio.music";
    // A drag sends many changes, so samples are held at least 0.8 or 0.15 seconds apart. Both
    // kinds share lastSample_, and its start at -10 lets the first one through even at time zero.
    // Real time keeps this working while the game is paused.
    if (now - lastSample_ < (music ? 0.8 : 0.15)) return;
    lastSample_ = now;
    AudioSource* source = music ? musicSample_.get() : effectsSample_.get();
    if (source) source->PlayOneShot(AudioClip::load(music ? "levelComplete" : "click"));
}

// Goes by the screen object's active flag, not by `isOpen`, and is false before build() has run.
bool SettingsScreen::shown() const {
    return screen_ && screen_->activeSelf();
}

void SettingsScreen::Show() {
    if (!screen_) return;
    screen_->setActive(true);
    // Hide() does not close the question, so one left open would otherwise be up again at the next
    // opening.
    if (confirm_) confirm_->setActive(false);
    isOpen = true;
    // This also refreshes the values, which update() does not do while the screen is hidden.
    ShowPage(firstPage);
}

void SettingsScreen::Hide() {
    // Hiding a screen that is already hidden does not write the settings again.
    if (!screen_ || !screen_->activeSelf()) return;
    screen_->setActive(false);
    isOpen = false;
    PlayerSettings::saveNow();  // closing the screen writes what it changed at once
}

void SettingsScreen::ShowPage(const std::string& page) {
    // An unknown name leaves the current page and tab as they are.
    if (!pages_.count(page)) return;
    for (auto& [name, obj] : pages_)
        if (obj) obj->setActive(name == page);
    for (auto& [name, img] : tabs_)
        if (img) img->color = name == page ? ui::kBlue : ui::kGrey;
    refresh();
}

void SettingsScreen::ResetProgress() {
    if (confirm_) confirm_->setActive(true);
}

void SettingsScreen::CancelReset() {
    if (confirm_) confirm_->setActive(false);
}

void SettingsScreen::ConfirmReset() {
    // A progress key that is neither in kIntKeys nor covered by records::clearAll() keeps its
    // value through a reset.
    for (const char* key : keys::kIntKeys)
        if (!keptOnReset(key)) SettingsStore::setInt(key, 0);
    records::clearAll();  // the best times and medals of every level
    SettingsStore::saveNow();
    Log::debug("progress reset");
    if (confirm_) confirm_->setActive(false);
    Hide();
    // The screen can be opened from a paused level; the time scale is set back so the menu does
    // not start with time stopped.
    Time::setTimeScale(1);
    SceneManager::loadScene(menuScene);
}

// ---------------------------------------------------------------- frame

void SettingsScreen::update() {
    // Also picks up changes made by the switches and arrows, which do not call refresh()
    // themselves.
    if (shown() && shownVersion_ != PlayerSettings::version()) refresh();
}

// The back key closes what is on top; after the screens under it had their update, so the
// key that closes the settings does not also reach them.
void SettingsScreen::lateUpdate() {
    if (!shown() || !Input::getKeyUp(KeyCode::Escape)) return;
    // The back key that cancelled a key capture closes nothing more.
    if (keyList_ && (keyList_->capturing() || keyList_->takeSwallowedBack())) return;
    // The question lies on top, so the first press closes it and the next one closes the screen.
    if (confirm_ && confirm_->activeSelf())
        CancelReset();
    else
        Hide();
}

// Clears the flag when the component is disabled with the screen still open, a case in which
// Hide() has not run.
void SettingsScreen::onDisable() {
    isOpen = false;
}

// The widgets are not registered, since build() creates them in code.
void SettingsScreen::describe(TypeBuilder<SettingsScreen>& t) {
    t.field("firstPage", &SettingsScreen::firstPage);
    t.field("menuScene", &SettingsScreen::menuScene);
    t.op("Show", &SettingsScreen::Show);
    t.op("Hide", &SettingsScreen::Hide);
    t.op("ShowPage", &SettingsScreen::ShowPage);
    t.op("ResetProgress", &SettingsScreen::ResetProgress);
    t.op("ConfirmReset", &SettingsScreen::ConfirmReset);
    t.op("CancelReset", &SettingsScreen::CancelReset);
}

}  // namespace dig
