/*
 * Keeps a count and a hold state and mirrors them into two optional labels. The operations that
 * change either one end in show(), which rewrites both texts from the fields; start() does the
 * same so the labels are right before the first click.
 */
#include "platform/ui/click_counter.h"

#include "platform/engine/game_object.h"
#include "platform/ui/link_opener.h"

namespace dig {

void ClickCounter::start() {
    show();
}

void ClickCounter::Advance() {
    ++count;
    show();
}

void ClickCounter::AddAmount(int n) {
    count += n;
    show();
}

void ClickCounter::Hold(bool down) {
    // Counts only the change from released to held, so Hold(true) twice in a row adds one press.
    if (down && !held) ++holdPresses;
    held = down;
    show();
}

void ClickCounter::ShowCover(bool shown) {
    if (cover) cover->setActive(shown);
}

void ClickCounter::OpenLink(const std::string& url) {
    LinkOpener::open(url);
}

void ClickCounter::show() {
    if (label) label->text = "Count: " + std::to_string(count);
    if (holdLabel) holdLabel->text = held ? "Held" : "Released";
}

void ClickCounter::describe(TypeBuilder<ClickCounter>& t) {
    // A write to these fields bypasses show(), so the labels keep their old text until the next
    // operation.
    t.field("count", &ClickCounter::count)
        .field("held", &ClickCounter::held)
        .field("holdPresses", &ClickCounter::holdPresses)
        .field("label", &ClickCounter::label)
        .field("holdLabel", &ClickCounter::holdLabel)
        .field("cover", &ClickCounter::cover)
        .op("Advance", &ClickCounter::Advance)
        .op("AddAmount", &ClickCounter::AddAmount)
        .op("Hold", &ClickCounter::Hold)
        .op("ShowCover", &ClickCounter::ShowCover)
        .op("OpenLink", &ClickCounter::OpenLink);
}

}  // namespace dig
