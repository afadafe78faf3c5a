// JSON read from packaged files (scenes, templates, clips, placements): a nesting limit
// checked before any value is built, and short summaries of values for error lines.
//
// A value nested a hundred thousand levels deep is a valid JSON text; building it and walking
// it (printing, copying, comparing) recurses once per level and runs out of stack. The check
// walks the text with the parser's own event interface, which keeps no recursion of its own,
// and stops at the first container past the limit.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace dig {

// Deeper than this is refused. A scene holds objects 64 deep (each an object and a
// "children" list), their components and field values: about 135 levels at most.
constexpr int kMaxJsonDepth = 200;

// The JSON path ("/objects/0/name/3") of the first array or object that lies deeper than
// maxDepth levels; nothing when the text nests no deeper (or is not JSON at all: the parse
// that follows reports that).
std::optional<std::string> jsonTooDeep(const std::string& text, int maxDepth = kMaxJsonDepth);

// "nested deeper than 200 levels", the end of the error line for jsonTooDeep.
std::string jsonTooDeepReason(int maxDepth = kMaxJsonDepth);

// The compact text of a value for messages, cut to `limit` characters with "..." when longer.
// Written with an explicit stack, so any value is summarised in bounded stack and in time
// proportional to the summary, however deep or large the value.
std::string jsonSummary(const nlohmann::json& value, size_t limit = 40);

}  // namespace dig
