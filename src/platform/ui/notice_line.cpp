#include "platform/ui/notice_line.h"

#include "platform/engine/game_time.h"
#include "platform/engine/player_notice.h"
#include "platform/engine/screen.h"
#include "platform/ui/gui.h"

namespace dig {

void NoticeLine::guiPass() {
    std::vector<std::string> lines = PlayerNotice::toDraw(Time::unscaledDeltaTime());
    if (lines.empty()) return;
    // Drawn in the plain GUI state, whatever the scripts' onGUI left behind.
    const Color color = GUI::color();
    const GuiMatrix matrix = GUI::matrix();
    GUI::setColor({1, 0.92f, 0.7f, 1});
    GUI::setMatrix({});
    const float margin = 12, height = 3.6f * kFontSize;  // room for a message wrapped twice
    float y = margin;
    for (const std::string& text : lines) {
        const Rect r{margin, y, static_cast<float>(Screen::width()) - 2 * margin, height};
        GUI::box(r);
        GUI::label({r.x + margin, r.y, r.width - 2 * margin, r.height}, text, kFontSize,
                   TextAnchor::MiddleCenter);
        y += height + margin / 2;
    }
    GUI::setColor(color);
    GUI::setMatrix(matrix);
}

}  // namespace dig
