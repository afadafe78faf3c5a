/*
 * Guards against JSON nested too deeply and prints JSON values in short form. jsonTooDeep() runs
 * the parser with DepthCheck as its listener, which builds no value and stops at the first
 * container over the limit. jsonSummary() walks a finished value with its own stack instead of
 * recursion, so its nesting does not use up the call stack.
 */
#include "platform/engine/content_json.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace dig {
namespace {
using json = nlohmann::json;

// Follows the containers the parser is in and the place inside each (key or index), so that
// the path of the first one too deep can be told.
class DepthCheck : public nlohmann::json_sax<json> {
  public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    std::optional<std::string> tooDeepAt;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // A key arrives before its value, so the path is right when that value turns out to be a
        // container.
        stack_.back().key = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;  // the parse that builds the value reports it
    }

  private:
    struct Level {
        bool array;
        size_t index = 0;
        std::string key;
    };
    bool value() {
        // index counts the finished elements, which makes it the position of the one that comes
        // next.
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        return true;
    }
    bool open(bool array) {
        // With a limit of 2, {"a":[1,{}]} fails at the inner object: two containers are open, the
        // 1 has moved the index to 1, and the path becomes "/a/1". Returning false ends the parse.
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            std::string path;
            for (const Level& l : stack_)
                path += "/" + (l.array ? std::to_string(l.index) : l.key);
            tooDeepAt = path.empty() ? "/" : path;
            return false;
        }
        stack_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        // Popped first, so that value() counts the closed container as an element of its parent
        // and not of itself.
        stack_.pop_back();
        return value();
    }
    int maxDepth_;
    std::vector<Level> stack_;
};
}  // namespace

// Text that breaks off with a syntax error before reaching the limit also gives nothing, so an
// empty result does not mean the text is valid.
std::optional<std::string> jsonTooDeep(const std::string& text, int maxDepth) {
    DepthCheck check(maxDepth);
    json::sax_parse(text, &check);
    return check.tooDeepAt;
}

std::string jsonTooDeepReason(int maxDepth) {
    return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

std::string jsonSummary(const json& value, size_t limit) {
    std::string out;
    auto scalar = [&](const json& v) {
        // Invalid UTF-8 is replaced; with the default handler dump() would throw.
        out += v.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    struct Open {
        const json* container;
        json::const_iterator next;
        bool first = true;
    };
    std::vector<Open> stack;
    auto enter = [&](const json& v) {
        if (v.is_array() || v.is_object()) {
            out += v.is_array() ? '[' : '{';
            stack.push_back({&v, v.cbegin()});
        } else {
            scalar(v);
        }
    };
    enter(value);
    // Stops soon after the limit is passed, so a huge container is not printed in full; a single
    // long string still is before the cut.
    while (!stack.empty() && out.size() <= limit) {
        Open& top = stack.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_array() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        if (!top.first) out += ',';
        top.first = false;
        const json& child = *top.next;
        if (top.container->is_object()) {
            // Keys go through the same printer to get their quotes and escapes; key() is valid
            // only on an object's iterator.
            scalar(json(top.next.key()));
            out += ':';
        }
        // Moved on before the child is entered, so the walk resumes at its next sibling; child
        // refers to the JSON value itself and stays valid.
        ++top.next;
        enter(child);  // may grow the stack: `top` is not used after this
    }
    // The dots count towards the limit: {"a":[1,2,3]} with limit 10 becomes {"a":[1... with
    // exactly 10 characters.
    if (out.size() > limit) out = out.substr(0, limit > 3 ? limit - 3 : 0) + "...";
    return out;
}

}  // namespace dig
