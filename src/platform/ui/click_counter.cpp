#include "platform/ui/click_counter.h"

namespace dig {

void ClickCounter::start() { show(); }

void ClickCounter::Advance() {
    ++count;
    show();
}

void ClickCounter::AddAmount(int n) {
    count += n;
    show();
}

void ClickCounter::Hold(bool down) {
    if (down && !held) ++holdPresses;
    held = down;
    show();
}

void ClickCounter::show() {
    if (label) label->text = "Count: " + std::to_string(count);
    if (holdLabel) holdLabel->text = held ? "Held" : "Released";
}

void ClickCounter::describe(TypeBuilder<ClickCounter>& t) {
    t.field("count", &ClickCounter::count)
        .field("held", &ClickCounter::held)
        .field("holdPresses", &ClickCounter::holdPresses)
        .field("label", &ClickCounter::label)
        .field("holdLabel", &ClickCounter::holdLabel)
        .op("Advance", &ClickCounter::Advance)
        .op("AddAmount", &ClickCounter::AddAmount)
        .op("Hold", &ClickCounter::Hold);
}

}  // namespace dig
