/*
 * Builds one row per input action with two key buttons, and runs the capture that rebinds them. A
 * button's click calls Capture, which stores the action and slot; update then polls the keyboard
 * until a key cancels, clears or binds, and finish closes the capture with a line of text. Both
 * the cells and the capture state are read by refresh, which repaints every cell from the
 * bindings. The version number of the bindings ties the page to changes made elsewhere. An Escape
 * that cancels is remembered, so that the owner of the page can ask about it before treating it as
 * "back".
 */
#include "level/KeyBindingList.h"

#include "level/settings_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dig {

namespace {
// Actions fill a column downwards before the next one starts: index 13 lands in column 1, row 3,
// at x = 350 and y = -69.
constexpr int kRowsPerColumn = 10;
constexpr float kRowHeight = 21, kRowGap = 2, kColumnWidth = 330, kColumnGap = 20;
const char* const kHelp = "Click a key to change it.";
}  // namespace

void KeyBindingList::awake() {
    build();
}

void KeyBindingList::build() {
    // The rows are added to the page itself, so a second build would double every row and cell.
    if (built_) return;
    built_ = true;
    GameObject* page = &gameObject();
    const auto& actions = InputActions::all();
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionDef& a = actions[i];
        int col = static_cast<int>(i) / kRowsPerColumn, row = static_cast<int>(i) % kRowsPerColumn;
        float x = static_cast<float>(col) * (kColumnWidth + kColumnGap);
        float y = -static_cast<float>(row) * (kRowHeight + kRowGap);
        GameObject* line =
            ui::node(page, a.name, {0, 1}, {0, 1}, {0, 1}, {x, y}, {kColumnWidth, kRowHeight});
        ui::image(line, ui::kRow, "gen:rounded");
        ui::text(ui::node(line, "Label", {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {150, 0}), a.label, 13,
                 ui::kInk);
        // Each click handler holds its own copies of the action name and slot, since it runs long
        // after this loop has ended.
        for (int slot = 0; slot < 2; ++slot) {
            std::string action = a.name;
            Button* b = ui::button(line, slot == 0 ? "Key1" : "Key2", {0, 0.5f},
                                   {162 + static_cast<float>(slot) * 84, 0}, {80, 19}, "",
                                   ui::kGrey, 12, [this, action, slot] { Capture(action, slot); });
            Cell c;
            c.action = a.name;
            c.slot = slot;
            c.label = ui::labelOf(&b->gameObject());
            c.image = b->gameObject().getComponent<Image>();
            cells_.push_back(c);
        }
    }
    // Under the list, between RESET PROGRESS and BACK: the line and RESET KEYS.
    notice_ = ui::text(ui::node(page, "Notice", {0, 0}, {0, 0}, {0.5f, 0}, {355, -21}, {220, 24}),
                       kHelp, 10, ui::kAccent, TextAnchor::MiddleCenter, true);
    ui::button(page, "ResetKeysButton", {0, 0}, {265, -46}, {180, 26}, "RESET KEYS", ui::kGrey, 13,
               [this] { ResetKeys(); });
    refresh();
}

void KeyBindingList::refresh() {
    for (Cell& c : cells_) {
        // Both action and slot must match, so only one of a row's two buttons shows the prompt.
        const bool waiting = captureAction_ == c.action && captureSlot_ == c.slot;
        if (c.label)
            c.label->text = waiting ? "PRESS A KEY"
                                    : InputActions::keyLabel(InputActions::key(c.action, c.slot));
        if (c.image) c.image->color = waiting ? ui::kBlue : ui::kGrey;
    }
    // Remembering the version painted here keeps update from repainting until the bindings change
    // again.
    shownVersion_ = InputActions::version();
}

// An unknown action or a slot other than 0 and 1 changes nothing. Calling this during another
// capture moves the capture: there is one action and slot pair, and the repaint gives the former
// button its key back.
void KeyBindingList::Capture(const std::string& action, int slot) {
    const ActionDef* a = InputActions::find(action);
    if (!a || slot < 0 || slot > 1) return;
    captureAction_ = action;
    captureSlot_ = slot;
    if (notice_)
        notice_->text =
            std::string("Press a key for ") + a->label + " (Esc cancels, Backspace clears)";
    refresh();
}

void KeyBindingList::CancelCapture() {
    if (capturing()) finish(kHelp);
}

void KeyBindingList::ResetKeys() {
    InputActions::restoreDefaults();
    captureAction_.clear();
    finish("Every key is back to its default.");
}

void KeyBindingList::finish(const std::string& line) {
    captureAction_.clear();
    if (notice_) notice_->text = line;
    refresh();
}

// While Escape is still down this answers true and keeps the flag, so it can be asked every frame.
// The first call after the key is up answers true once more and drops the flag.
bool KeyBindingList::takeSwallowedBack() {
    if (!swallowBack_) return false;
    if (Input::getKey(KeyCode::Escape)) return true;  // still held: keep it for its release
    swallowBack_ = false;
    return true;
}

std::string KeyBindingList::notice() const {
    return notice_ ? notice_->text : std::string();
}

void KeyBindingList::update() {
    // The flag outlives the frame in which Escape is released, so a screen that reacts to the
    // release can still ask. If nobody did, it goes on the following frame and cannot swallow a
    // later press.
    if (swallowBack_ && !Input::getKey(KeyCode::Escape) && !Input::getKeyUp(KeyCode::Escape))
        swallowBack_ = false;
    if (capturing()) {
        // Escape and Backspace are tested before the scan of all keys, so a capture never binds
        // either of them.
        if (Input::getKeyDown(KeyCode::Escape)) {
            swallowBack_ = true;
            finish(kHelp);
        } else if (Input::getKeyDown(KeyCode::Backspace)) {
            const ActionDef* a = InputActions::find(captureAction_);
            InputActions::clear(captureAction_, captureSlot_);
            finish(std::string(a ? a->label : "") + ": key cleared.");
        } else {
            // Code 0 is left out. The first key pressed this frame that bind accepts ends the
            // scan; after a refused one the scan goes on, and with none accepted the capture stays
            // open.
            for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
                KeyCode k = static_cast<KeyCode>(i);
                if (!Input::getKeyDown(k)) continue;
                std::string action = captureAction_;
                Rebinding r = InputActions::bind(action, captureSlot_, k);
                if (!r.done) continue;
                std::string key = InputActions::keyLabel(k);
                const ActionDef* mine = InputActions::find(action);
                const ActionDef* theirs = InputActions::find(r.movedFrom);
                // A key taken from the same action's other slot needs no word about another
                // action, so it gets the short message.
                if (!theirs || r.movedFrom == action)
                    finish(key + " now " + (mine ? mine->label : action) + ".");
                else
                    finish(key + " was on " + theirs->label + "; " + theirs->label + " now has " +
                           (r.givenBack == KeyCode::None ? std::string("no key")
                                                         : InputActions::keyLabel(r.givenBack)) +
                           ".");
                break;
            }
        }
    }
    if (shownVersion_ != InputActions::version()) refresh();
}

// Without this a page hidden during a capture would still be waiting when shown again, and would
// take the next key.
void KeyBindingList::onDisable() {
    if (capturing()) finish(kHelp);
}

void KeyBindingList::describe(TypeBuilder<KeyBindingList>& t) {
    t.op("Capture", &KeyBindingList::Capture);
    t.op("CancelCapture", &KeyBindingList::CancelCapture);
    t.op("ResetKeys", &KeyBindingList::ResetKeys);
    t.property<std::string>("notice", [](KeyBindingList& l) { return l.notice(); });
    t.property<bool>("capturing", [](KeyBindingList& l) { return l.capturing(); });
}

}  // namespace dig
