/*
 * Splits the source label's text into lines on every update and copies one page of them into the
 * visible label. Nothing is cached, so a text that arrives late or a changed page size shows at
 * the next update. The turning methods only move the page index, and update does the drawing.
 */
#include "menus/PrivacyTextPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/text.h"

namespace dig {

namespace {
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A start equal to the size still gets a pass: "a\n" yields "a" and then an empty last line,
    // where the loop breaks.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    // Trailing blank lines would otherwise add empty pages. An empty text ends up as no lines.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}
}  // namespace

int PrivacyTextPages::pageCount() const {
    const Text* s = source.get();
    if (!s) return 1;
    const int per = std::max(1, linesPerPage);
    const int n = static_cast<int>(linesOf(s->text).size());
    // Rounds up: 29 lines at 14 a page give (29 + 13) / 14 = 3 pages. No lines still make one
    // page.
    return std::max(1, (n + per - 1) / per);
}

void PrivacyTextPages::update() {
    const Text* s = source.get();
    Text* p = page.get();
    if (!s || !p) return;
    const int count = pageCount();
    // The text may have become shorter since the last turn, so the index is pulled back before it
    // picks lines.
    current = std::clamp(current, 0, count - 1);
    const int per = std::max(1, linesPerPage);
    const std::vector<std::string> lines = linesOf(s->text);
    std::string shown;
    for (int i = current * per; i < std::min<int>((current + 1) * per, lines.size()); ++i) {
        // The index test matters when a page opens with a blank line: `shown` is still empty then,
        // yet the next line needs its break.
        if (!shown.empty() || i > current * per) shown += '\n';
        shown += lines[static_cast<size_t>(i)];
    }
    p->text = shown;
    if (Text* info = pageInfo.get())
        info->text = "PAGE " + std::to_string(current + 1) + " / " + std::to_string(count);
}

void PrivacyTextPages::NextPage() {
    current = std::min(current + 1, pageCount() - 1);
}

void PrivacyTextPages::PreviousPage() {
    current = std::max(current - 1, 0);
}

void PrivacyTextPages::describe(TypeBuilder<PrivacyTextPages>& t) {
    t.field("source", &PrivacyTextPages::source)
        .field("page", &PrivacyTextPages::page)
        .field("pageInfo", &PrivacyTextPages::pageInfo)
        .field("linesPerPage", &PrivacyTextPages::linesPerPage)
        .field("current", &PrivacyTextPages::current)
        .op("NextPage", &PrivacyTextPages::NextPage)
        .op("PreviousPage", &PrivacyTextPages::PreviousPage);
}

}  // namespace dig
