/*
 * Draws the newest part of the shared log on top of the game view. Every GUI pass asks
 * visibleLines() to filter Log::lines() again, so the component stores no lines itself and a
 * changed field shows on the next draw.
 */
#include "platform/anim/screen_log.h"

#include "platform/engine/log.h"
#include "platform/ui/gui.h"

namespace dig {

void ScreenLog::write(const std::string& text) {
    Log::debug(text);
}

std::vector<std::string> ScreenLog::visibleLines() const {
    std::vector<std::string> out;
    const auto& lines = Log::lines();
    // Walks back from the newest line and counts only accepted lines, so lines skipped by the
    // filter don't use up maxLines.
    for (auto it = lines.rbegin(); it != lines.rend() && static_cast<int>(out.size()) < maxLines;
         ++it) {
        if (showErrorsOnly && it->level != LogLevel::Error) continue;
        out.push_back(it->level == LogLevel::Error ? "error: " + it->text : it->text);
    }
    return {out.rbegin(), out.rend()};
}

void ScreenLog::onGUI() {
    auto lines = visibleLines();
    float lineHeight = static_cast<float>(fontSize) * 1.3f;
    // At fontSize 14 a line is 18.2 high, so ten lines give a box of 190.
    float h = lineHeight * static_cast<float>(lines.size()) + 8;
    GUI::box(Rect{4, 4, 520, h});
    for (size_t i = 0; i < lines.size(); ++i)
        GUI::label(Rect{10, 8 + lineHeight * static_cast<float>(i), 508, lineHeight}, lines[i],
                   fontSize);
}

void ScreenLog::describe(TypeBuilder<ScreenLog>& t) {
    t.property<bool>(
         "enabled", [](ScreenLog& s) { return s.enabled(); },
         [](ScreenLog& s, const bool& on) { s.setEnabled(on); })
        .field("maxLines", &ScreenLog::maxLines)
        .field("fontSize", &ScreenLog::fontSize)
        .field("showErrorsOnly", &ScreenLog::showErrorsOnly);
}

}  // namespace dig
