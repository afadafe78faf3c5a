// Sections: tokens | paths | values | the core commands | running files
#include "scenario_runner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"

namespace dig {

// ---------------------------------------------------------------- tokens

std::vector<std::string> ScenarioRunner::tokenize(const std::string& line, std::string& error) {
    // Splits at blanks, with double quotes holding an argument together: set "Big Door" Door.open
    // true gives four tokens. A quote counts only at the start of a token; inside an unquoted word
    // it is an ordinary character. A quoted "" gives an empty token, which is kept, so commands
    // must be ready for empty arguments.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters for bytes above 0x7f, as in UTF-8 text: where char is signed they are
        // negative, and isspace is undefined for those.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // A comment is a whole line; later a '#' is an argument ("load #2").
        if (i >= line.size() || (out.empty() && line[i] == '#')) break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    tok += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    tok += c;
                }
            }
            if (!closed) {
                // The empty list returned here looks just like that of a blank line or a comment,
                // so callers must look at error first.
                error = "a quoted argument is not closed";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

std::string ScenarioRunner::printable(const std::string& text) {
    // Control bytes become \x and two hex digits, a tab being \x09, so that a line break inside a
    // message cannot split a FAIL line in two. Bytes from 0x80 up pass unchanged, which keeps
    // UTF-8 text readable.
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// ---------------------------------------------------------------- results

// "FAIL file:line: message", in full whatever bytes the file name or the message hold.
static void printFailure(const std::string& file, int line, const std::string& message) {
    std::string text = "FAIL " + ScenarioRunner::printable(file) + ":" + std::to_string(line) +
                       ": " + ScenarioRunner::printable(message) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed at once, so the failure is already out if a later command brings the process down.
    std::fflush(stdout);
}

// Records a result and returns either way: a scenario goes on after an expectation that fails.
// ctx.error, in contrast, ends the file, and is for lines that cannot be carried out.
void ScenarioContext::expect(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    printFailure(file, line, "expected " + expected + ", got " + got);
}

long ScenarioContext::framesFor(float seconds, const std::string& what) const {
    // Rounded to the nearest frame, not cut off. The float nearest to 1/60 is slightly above it,
    // so 0.5 s divided by it comes out just under 30, and cutting off would lose a frame. A time
    // shorter than half a frame gives 0 frames.
    double frames = std::round(static_cast<double>(seconds) / frameTime);
    if (!std::isfinite(seconds) || seconds < 0)
        error(what + ": expected 0 or more seconds, got " + Value(seconds).describe());
    // Compared while still a double, because converting a double that does not fit into a long is
    // undefined.
    if (frames > static_cast<double>(ScenarioContext::kMaxFrames))
        error(what + ": " + Value(seconds).describe() + " s is more than " +
              std::to_string(ScenarioContext::kMaxFrames) + " frames");
    return static_cast<long>(frames);
}

// frameFn, when set, takes the place of World::frame and does not run beside it, so each step is
// one frame in either case. Both get the context's current frameTime, so a frame-time command
// takes effect from the next step.
void ScenarioContext::steps(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (runner.frameFn)
            runner.frameFn(frameTime);
        else
            World::get().frame(frameTime);
    }
}

// ---------------------------------------------------------------- paths

static GameObject* firstNamed(const std::string& name) {
    // Searches the scenes in load-list order and the objects in each scene's own order, so with
    // several of the same name the first one wins. Destroyed objects can still be in the list and
    // are passed over.
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->name == name) return o.get();
    return nullptr;
}

Component* ScenarioContext::component(GameObject& obj, const std::string& typeName) const {
    // Asking the registry first tells a misspelt type apart from an object that lacks the
    // component. The result is never null, since error does not return.
    if (!Registry::find(typeName)) error("unknown component " + typeName);
    Component* c = obj.getComponent(typeName);
    if (!c) error(obj.path() + " has no " + typeName);
    return c;
}

// "Component.field[I]" on an object: the object the reference points at.
static GameObject* follow(const ScenarioContext& ctx, GameObject* from,
                          const std::string& pathPart) {
    // For "Door.targets[2]" comp is "Door", field is "targets" and index is 2. Without brackets
    // index stays -1, and the field itself must hold the reference.
    size_t dot = pathPart.find('.');
    if (dot == std::string::npos) ctx.error("expected Component.field after @ in " + pathPart);
    std::string comp = pathPart.substr(0, dot), field = pathPart.substr(dot + 1);
    int index = -1;
    if (size_t br = field.find('['); br != std::string::npos) {
        // In "targets[2]" the bracket is at 7 of 10 characters, so 10 - 7 - 2 = 1 digit is taken
        // from position 8. For a field ending in "[" the length wraps round to a huge number,
        // which substr cuts to what is there: nothing, and empty digits are refused below. The
        // limit of six digits keeps stoi from overflowing.
        std::string digits = field.substr(br + 1, field.size() - br - 2);
        if (field.back() != ']' || digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            ctx.error("expected [INDEX] in " + pathPart);
        index = std::stoi(digits);
        field = field.substr(0, br);
    }
    Component* c = ctx.component(*from, comp);
    const FieldInfo* f = c->type()->findField(field);
    if (!f) ctx.error("unknown field " + field + " on " + comp);
    Value v = f->get(*c);
    if (index >= 0) {
        if (!v.is<Value::List>()) ctx.error(comp + "." + field + " is not a list");
        auto& l = v.as<Value::List>();
        if (index >= static_cast<int>(l.size()))
            ctx.error(comp + "." + field + "[" + std::to_string(index) + "] is past the end (" +
                      std::to_string(l.size()) + " entries)");
        Value entry = l[static_cast<size_t>(index)];  // copied out before the list goes
        v = std::move(entry);
    }
    // A reference that is not set gives null, not an error, so the caller decides whether a
    // missing object matters. A field of another kind does end the scenario.
    if (v.is<GameObject*>()) return v.as<GameObject*>();
    if (v.is<Component*>()) return v.as<Component*>() ? &v.as<Component*>()->gameObject() : nullptr;
    ctx.error(comp + "." + field + " does not point at an object");
}

GameObject* ScenarioContext::findObject(const std::string& path) const {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = path.find('@', start);
        parts.push_back(
            path.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    const std::string& base = parts[0];
    GameObject* obj = nullptr;
    if (base.rfind("//", 0) == 0) {
        obj = firstNamed(base.substr(2));
    } else if (!base.empty() && base[0] == '*') {
        std::string type = base.substr(1);
        // An unknown type must not pass as "nothing found": "expect active *Dor false" would then
        // succeed because of the typing error.
        if (!Registry::find(type)) error("unknown component " + type);
        for (Scene* s : World::get().loadedScenes()) {
            for (auto& o : s->objects())
                if (!o->isDestroyed() && o->getComponent(type)) {
                    obj = o.get();
                    break;
                }
            // The break above leaves only the loop over objects; this one keeps a later scene from
            // replacing the match.
            if (obj) break;
        }
    } else {
        for (Scene* s : World::get().loadedScenes())
            if ((obj = s->findByPath(base, true))) break;
    }
    // Stops at the first null, so follow always has an object to start from, and the parts after a
    // null are not looked at.
    for (size_t i = 1; i < parts.size() && obj; ++i)
        obj = follow(*this, obj, parts[i]);
    return obj;
}

// For commands that cannot go on without the object. Where its absence is a valid answer, as in
// "expect active", findObject is used instead.
GameObject* ScenarioContext::object(const std::string& path) const {
    GameObject* o = findObject(path);
    if (!o) error("no object at " + path);
    return o;
}

// ---------------------------------------------------------------- values

static bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    // The whole text has to be used up, so "3m" is refused. strtof also reads "nan" and "inf", so
    // callers that need a finite number test for it themselves. The output is written even when
    // the result is false.
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return *end == '\0';
}

// "#3" -> 3: digits only (a build position), so "#abc" or "#" is not read as position 0.
static bool parseBuildPosition(const std::string& s, int& out) {
    // Ten characters are the '#' and at most nine digits, so the largest value, 999999999, fits a
    // long of 32 bits and strtol cannot overflow.
    if (s.size() < 2 || s.size() > 10 || s[0] != '#' ||
        s.find_first_not_of("0123456789", 1) != std::string::npos)
        return false;
    long v = std::strtol(s.c_str() + 1, nullptr, 10);
    if (v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads one value of the given kind, starting at word a[from]. A Vec3 uses three words, a Color
// three or four and the others one. The number used is not returned, so a caller that reads
// several values in a row, like callArguments, has to advance by itself. The what argument only
// goes into messages.
Value ScenarioContext::parseValue(const std::vector<std::string>& a, size_t from, int kindInt,
                                  const std::string& what) const {
    auto kind = static_cast<FieldKind>(kindInt);
    // Every case calls this before it touches a[from], which is what keeps the indexing below
    // inside the line.
    auto need = [&](size_t n) {
        if (a.size() < from + n) error(what + " needs " + fieldKindName(kind));
    };
    switch (kind) {
        case FieldKind::Bool:
            need(1);
            if (a[from] == "true") return true;
            if (a[from] == "false") return false;
            error(what + ": expected true or false, got " + a[from]);
        case FieldKind::Int: {
            need(1);
            char* end = nullptr;
            errno = 0;
            long v = std::strtol(a[from].c_str(), &end, 10);
            // Two limits are tested because long may be wider than int: 3000000000 fits a 64-bit
            // long without ERANGE but not an int. The test for empty text is needed because strtol
            // reads it as 0 and leaves end at the terminator.
            if (*end != '\0' || a[from].empty() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
                error(what + ": expected a whole number, got " + a[from]);
            return static_cast<int>(v);
        }
        case FieldKind::Float: {
            need(1);
            float f;
            if (!parseFloat(a[from], f)) error(what + ": expected a number, got " + a[from]);
            return f;
        }
        case FieldKind::Vec3: {
            need(3);
            float v[3];
            for (int i = 0; i < 3; ++i)
                if (!parseFloat(a[from + i], v[i])) error(what + ": expected three numbers");
            return Vec3{v[0], v[1], v[2]};
        }
        case FieldKind::Color: {
            need(3);
            // The fourth number is optional and stays 1 when it is left out, so "1 0 0" gives an
            // alpha of 1.
            float v[4] = {1, 1, 1, 1};
            size_t n = std::min<size_t>(4, a.size() - from);
            for (size_t i = 0; i < n; ++i)
                if (!parseFloat(a[from + i], v[i]))
                    error(what + ": expected three or four numbers");
            return Color{v[0], v[1], v[2], v[3]};
        }
        case FieldKind::Object:
        case FieldKind::Component:
            need(1);
            // A null GameObject* stands for "none" in both kinds. That works in comparisons
            // because compareValues reduces a component to its object first.
            if (a[from] == "none") return static_cast<GameObject*>(nullptr);
            return object(a[from]);
        default:
            // Kinds without a case of their own take the word as text, unchanged.
            need(1);
            return a[from];
    }
}

static bool nearlyEqual(float a, float b) {
    // The margin is absolute, not relative: 2.00005 equals 2. From 1024 up, neighbouring floats
    // lie further apart than 1e-4, so there only identical values are equal. NaN equals nothing,
    // itself included.
    return std::fabs(a - b) <= 1e-4f;
}

// Compares with OP (= < > <= >=); numbers only for the ordered operators.
static bool compareValues(const Value& got, const Value& want, const std::string& op) {
    float g, w;
    // Numbers are tried first, so values of different types compare as long as both convert to
    // float. The margin applies to =, <= and >= but not to < and >, so 2.00005 passes "= 2", "<=
    // 2" and also "> 2".
    if (got.toFloat(g) && want.toFloat(w)) {
        if (op == "=") return nearlyEqual(g, w);
        if (op == "<") return g < w;
        if (op == ">") return g > w;
        if (op == "<=") return g <= w + 1e-4f;
        if (op == ">=") return g + 1e-4f >= w;
        return false;
    }
    // An ordered operator on anything but numbers is simply false, so the expectation fails and
    // the scenario goes on.
    if (op != "=") return false;
    if (got.is<Vec3>() && want.is<Vec3>()) {
        auto p = got.as<Vec3>(), q = want.as<Vec3>();
        return nearlyEqual(p.x, q.x) && nearlyEqual(p.y, q.y) && nearlyEqual(p.z, q.z);
    }
    if (got.is<Color>() && want.is<Color>()) {
        auto p = got.as<Color>(), q = want.as<Color>();
        return nearlyEqual(p.r, q.r) && nearlyEqual(p.g, q.g) && nearlyEqual(p.b, q.b) &&
               nearlyEqual(p.a, q.a);
    }
    if (got.is<bool>() && want.is<bool>()) return got.as<bool>() == want.as<bool>();
    if (got.is<std::string>() && want.is<std::string>())
        return got.as<std::string>() == want.as<std::string>();
    // Brings both sides down to an object, so a component and the object that carries it count as
    // the same. A value that is no reference gets an address no object has, which equals neither a
    // real object nor null. The pointer is only compared, never followed.
    auto objOf = [](const Value& v) -> GameObject* {
        if (v.is<GameObject*>()) return v.as<GameObject*>();
        if (v.is<Component*>())
            return v.as<Component*>() ? &v.as<Component*>()->gameObject() : nullptr;
        return reinterpret_cast<GameObject*>(1);
    };
    return objOf(got) == objOf(want);
}

// "Component.field" or "Component.field.x" on an object.
struct FieldRef {
    // Neither pointer is owned. comp is good only while its object lives, so a FieldRef is made
    // and used within one command and not kept across frames.
    Component* comp;
    const FieldInfo* field;
    int axis;  // -1, or 0..2 for .x .y .z
};

static FieldRef fieldRef(const ScenarioContext& ctx, GameObject& obj, const std::string& pathPart) {
    size_t dot = pathPart.find('.');
    if (dot == std::string::npos) ctx.error("expected Component.field, got " + pathPart);
    std::string comp = pathPart.substr(0, dot), rest = pathPart.substr(dot + 1);
    int axis = -1;
    // For "Mover.offset.y" rest is "offset.y": the last letter gives axis 1 and rest becomes
    // "offset". The size test makes sure a field name is left. An ending such as ".w" is no axis
    // and stays in the name, which is then looked up whole.
    if (rest.size() > 2 && rest[rest.size() - 2] == '.') {
        char c = rest.back();
        if (c == 'x' || c == 'y' || c == 'z') {
            axis = c - 'x';
            rest = rest.substr(0, rest.size() - 2);
        }
    }
    Component* c = ctx.component(obj, comp);
    const FieldInfo* f = c->type()->findField(rest);
    if (!f) ctx.error("unknown field " + rest + " on " + comp);
    if (axis >= 0 && f->kind != FieldKind::Vec3)
        ctx.error(comp + "." + rest + " has no ." + std::string(1, 'x' + axis));
    return {c, f, axis};
}

// ---------------------------------------------------------------- the core commands

// Words an argument of that kind takes on the line (a vector is written as three numbers).
static size_t wordsOf(const std::vector<FieldKind>& args) {
    // Operations with arguments (Vec3, Int) need 3 + 1 = 4 words. callArguments advances by the
    // same rule; the two must change together, or arguments are read from the wrong words.
    size_t n = 0;
    for (FieldKind k : args)
        n += k == FieldKind::Vec3 ? 3 : 1;
    return n;
}

// The form of an operation that takes as many words as the line gives; a line with more or
// fewer fails, so that no argument is dropped or made up.
static size_t pickArity(const ScenarioContext& ctx, const std::string& name,
                        const std::vector<const std::vector<FieldKind>*>& forms, size_t given) {
    std::vector<size_t> counts;
    for (size_t i = 0; i < forms.size(); ++i) {
        size_t n = wordsOf(*forms[i]);
        // The first form with the right number of words wins. Forms that take equally many words
        // cannot be told apart here, whatever their kinds, so their order in the list decides.
        if (n == given) return i;
        if (std::find(counts.begin(), counts.end(), n) == counts.end()) counts.push_back(n);
    }
    std::sort(counts.begin(), counts.end());
    std::string takes;
    // The distinct counts, in rising order, become a phrase for the message: 1, 3 and 4 give "1, 3
    // or 4".
    for (size_t i = 0; i < counts.size(); ++i)
        takes += (i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(counts[i]);
    bool one = counts.size() == 1 && counts[0] == 1;
    ctx.error(name + " takes " + takes + (one ? " argument" : " arguments") + ", got " +
              std::to_string(given));
}

static std::vector<Value> callArguments(const ScenarioContext& ctx,
                                        const std::vector<std::string>& a,
                                        const std::vector<FieldKind>& kinds) {
    std::vector<Value> args;
    // Words 0 to 2 are "call", the target and the operation, so the arguments begin at 3.
    // pickArity has matched the number of words before this runs.
    size_t at = 3;
    for (FieldKind k : kinds) {
        args.push_back(ctx.parseValue(a, at, static_cast<int>(k), a[2]));
        at += k == FieldKind::Vec3 ? 3 : 1;
    }
    return args;
}

// Fills the two tables that runLine looks in. A handler gets the whole line: a command's own
// arguments begin at a[1], an expectation's at a[2], after "expect" and its name. The subsystems
// register last, and since adding a name overwrites its entry, they can also replace a handler
// made here.
ScenarioRunner::ScenarioRunner() {
    auto& C = commands_;
    C["load"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 2) ctx.error("load needs NAME or #INDEX");
        std::string name = a[1];
        if (name.empty()) ctx.error("load needs NAME or #INDEX");
        if (name[0] == '#') {
            int idx = 0;
            if (!parseBuildPosition(name, idx))
                ctx.error("load: expected #INDEX (a build position), got " + name);
            auto& list = SceneManager::buildList();
            if (idx < 0 || idx >= static_cast<int>(list.size()))
                ctx.error("build position " + name.substr(1) + " is not in the scene list");
            name = list[static_cast<size_t>(idx)];
        }
        if (!World::get().loadNow(name)) ctx.error("scene " + name + " did not load (see the log)");
        // One frame is run at once, so the next line meets a scene that has already been through a
        // frame.
        ctx.steps(1);
    };
    C["frame-time"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        float f;
        // The order matters: f has no value until parseFloat has run, and the tests after it read
        // f.
        if (a.size() != 2 || !parseFloat(a[1], f) || !std::isfinite(f) || f <= 0)
            ctx.error("frame-time needs SECONDS above 0");
        ctx.frameTime = f;
    };
    C["step"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        long n = 1;
        char* end = nullptr;
        errno = 0;
        if (a.size() == 2) n = std::strtol(a[1].c_str(), &end, 10);
        // end is still null when no count was given; n is then 1 and the text tests are skipped.
        // An empty count, written "", has to be caught by itself because strtol reads it as 0.
        if (a.size() > 2 || n < 0 || errno == ERANGE || (end && (*end != '\0' || a[1].empty())))
            ctx.error("step takes an optional number of frames");
        if (n > ScenarioContext::kMaxFrames)
            ctx.error("step: " + a[1] + " is more than " +
                      std::to_string(ScenarioContext::kMaxFrames) + " frames");
        ctx.steps(n);
    };
    C["run"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        float s;
        if (a.size() != 2 || !parseFloat(a[1], s) || !std::isfinite(s) || s < 0)
            ctx.error("run needs SECONDS");
        ctx.steps(ctx.framesFor(s, "run"));
    };
    C["call"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() < 3)
            ctx.error("call needs PATH Component.operation or static Class.operation");
        size_t dot = a[2].find('.');
        if (dot == std::string::npos) ctx.error("expected Component.operation, got " + a[2]);
        std::string owner = a[2].substr(0, dot), opName = a[2].substr(dot + 1);
        const size_t given = a.size() - 3;
        // "static" is a reserved word in the target's place and is never looked up as an object.
        if (a[1] == "static") {
            auto forms = Registry::findStaticOps(owner, opName);
            if (forms.empty()) ctx.error("unknown static operation " + a[2]);
            std::vector<const std::vector<FieldKind>*> kinds;
            for (const StaticOpInfo* f : forms)
                kinds.push_back(&f->args);
            // kinds was built in the order of forms, so the index that fits one fits the other.
            const StaticOpInfo* op = forms[pickArity(ctx, a[2], kinds, given)];
            std::vector<Value> args = callArguments(ctx, a, op->args);
            // A static operation reports failure by throwing. The exception is turned into a
            // scenario error here so that the message names the operation; the component call
            // below gets its reason through err.
            try {
                op->invoke(args);
            } catch (const std::exception& e) {
                ctx.error(a[2] + ": " + e.what());
            }
            return;
        }
        GameObject* obj = ctx.object(a[1]);
        Component* c = ctx.component(*obj, owner);
        auto forms = c->type()->findOps(opName);
        if (forms.empty()) ctx.error("unknown operation " + opName + " on " + owner);
        std::vector<const std::vector<FieldKind>*> kinds;
        for (const OpInfo* f : forms)
            kinds.push_back(&f->args);
        // op only tells how to read the words. The call itself goes by name and values, through
        // the registry.
        const OpInfo* op = forms[pickArity(ctx, a[2], kinds, given)];
        std::vector<Value> args = callArguments(ctx, a, op->args);
        std::string err;
        if (!Registry::invoke(*c, opName, args, &err)) ctx.error(err);
    };
    C["set"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() < 4) ctx.error("set needs PATH Component.field VALUE");
        if (a[1] == "static") {
            size_t dot = a[2].find('.');
            const StaticFieldInfo* f =
                dot == std::string::npos
                    ? nullptr
                    : Registry::findStatic(a[2].substr(0, dot), a[2].substr(dot + 1));
            if (!f) ctx.error("unknown static field " + a[2]);
            if (!f->set(ctx.parseValue(a, 3, static_cast<int>(f->kind), a[2])))
                ctx.error("cannot set " + a[2]);
            return;
        }
        FieldRef r = fieldRef(ctx, *ctx.object(a[1]), a[2]);
        if (r.field->readOnly) ctx.error(a[2] + " is read-only");
        Value v;
        // One axis is set by reading the whole vector, changing one part and writing it all back:
        // (1, 2, 3) with ".y 5" becomes (1, 5, 3). The check and the setter below therefore see a
        // complete vector in both cases.
        if (r.axis >= 0) {
            Vec3 cur = r.field->get(*r.comp).as<Vec3>();
            cur[r.axis] =
                ctx.parseValue(a, 3, static_cast<int>(FieldKind::Float), a[2]).as<float>();
            v = cur;
        } else {
            v = ctx.parseValue(a, 3, static_cast<int>(r.field->kind), a[2]);
        }
        // Runs before the setter, so a refused value leaves the field as it was. An empty reason
        // means the value is accepted.
        if (r.field->check)
            if (std::string why = r.field->check(v); !why.empty()) ctx.error(a[2] + ": " + why);
        if (!r.field->set(*r.comp, v)) ctx.error("cannot set " + a[2] + " to " + v.describe());
    };
    C["move"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        // obj is null only for a line with no path at all; such a line has one word and ends in
        // the last branch, so null is not used.
        GameObject* obj = a.size() >= 2 ? ctx.object(a[1]) : nullptr;
        if (a.size() == 3) {
            obj->transform().setPosition(ctx.object(a[2])->transform().position());
        } else if (a.size() == 5) {
            obj->transform().setPosition(
                ctx.parseValue(a, 2, static_cast<int>(FieldKind::Vec3), "move").as<Vec3>());
        } else {
            ctx.error("move needs PATH X Y Z or PATH PATH2");
        }
    };
    C["store"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 4) ctx.error("store needs set|set-text|expect|expect-text KEY VALUE");
        const std::string& key = a[2];
        if (a[1] == "set") {
            SettingsStore::setInt(
                key, ctx.parseValue(a, 3, static_cast<int>(FieldKind::Int), "store set").as<int>());
        } else if (a[1] == "set-text") {
            SettingsStore::setText(key, a[3]);
        } else if (a[1] == "expect") {
            int want =
                ctx.parseValue(a, 3, static_cast<int>(FieldKind::Int), "store expect").as<int>();
            int got = SettingsStore::getInt(key);
            ctx.expect(got == want, key + " = " + std::to_string(want), std::to_string(got));
        } else if (a[1] == "expect-text") {
            std::string got = SettingsStore::getText(key);
            ctx.expect(got == a[3], key + " = \"" + a[3] + "\"", "\"" + got + "\"");
        } else {
            ctx.error("unknown store command " + a[1]);
        }
    };
    // The hooks are read when the command runs, so those added after this point are called too.
    // The handler keeps this runner's address, so the runner must stay where it is while its
    // commands are in use.
    C["mark"] = [this](ScenarioContext& ctx, const std::vector<std::string>&) {
        ctx.logMark = Log::size();
        for (auto& hook : markHooks_)
            hook(ctx);
    };

    auto& E = expectations_;
    E["scene"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect scene needs NAME or #INDEX");
        if (!a[2].empty() && a[2][0] == '#') {  // "" expects no scene at all
            int want = 0;
            if (!parseBuildPosition(a[2], want))
                ctx.error("expect scene: expected #INDEX (a build position), got " + a[2]);
            // The "#" form compares build positions and the other form names, so the two can be
            // used for the same scene.
            int got = SceneManager::activeBuildIndex();
            ctx.expect(got == want, "scene #" + std::to_string(want),
                       "#" + std::to_string(got) + " (" + SceneManager::activeSceneName() + ")");
        } else {
            std::string got = SceneManager::activeSceneName();
            ctx.expect(got == a[2], "scene " + a[2], got.empty() ? "no scene" : got);
        }
    };
    E["active"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 4 || (a[3] != "true" && a[3] != "false"))
            ctx.error("expect active needs PATH true|false");
        bool want = a[3] == "true";
        // A missing object counts as not shown, so "false" holds for an object that is hidden,
        // destroyed or was never there. Expecting "true" of a missing object is an error and ends
        // the file.
        GameObject* o = ctx.findObject(a[2]);
        if (!o && want) ctx.error("no object at " + a[2]);
        bool got = o && o->activeInHierarchy() && !o->isDestroyed();
        ctx.expect(got == want, a[2] + (want ? " shown" : " hidden"),
                   got ? "shown" : (o ? "hidden" : "removed"));
    };
    E["field"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() < 5) ctx.error("expect field needs PATH Component.field [OP] VALUE");
        FieldRef r = fieldRef(ctx, *ctx.object(a[2]), a[3]);
        size_t at = 4;
        std::string op = "=";
        // The operator may be left out and then means "=". When it is given, at moves to 5, and a
        // line that ends there is refused by parseValue. To expect the text "=" itself, write the
        // operator as well: "= =".
        if (a[at] == "=" || a[at] == "<" || a[at] == ">" || a[at] == "<=" || a[at] == ">=")
            op = a[at++];
        Value got = r.field->get(*r.comp);
        Value want;
        if (r.axis >= 0) {
            // With an axis both sides become single numbers, which is what lets < and > work on
            // part of a vector.
            got = got.as<Vec3>()[r.axis];
            want = ctx.parseValue(a, at, static_cast<int>(FieldKind::Float), a[3]);
        } else {
            want = ctx.parseValue(a, at, static_cast<int>(r.field->kind), a[3]);
        }
        ctx.expect(compareValues(got, want, op), a[3] + " " + op + " " + want.describe(),
                   got.describe());
    };
    E["static"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() < 4) ctx.error("expect static needs Class.field VALUE");
        size_t dot = a[2].find('.');
        const StaticFieldInfo* f =
            dot == std::string::npos
                ? nullptr
                : Registry::findStatic(a[2].substr(0, dot), a[2].substr(dot + 1));
        if (!f) ctx.error("unknown static field " + a[2]);
        Value want = ctx.parseValue(a, 3, static_cast<int>(f->kind), a[2]);
        Value got = f->get();
        ctx.expect(compareValues(got, want, "="), a[2] + " = " + want.describe(), got.describe());
    };
    E["log"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect log needs TEXT (quote it when it has blanks)");
        ctx.expect(Log::containsSince(ctx.logMark, a[2]), "log line \"" + a[2] + "\"",
                   "none since the mark");
    };
    E["no-log"] = [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect no-log needs TEXT");
        ctx.expect(!Log::containsSince(ctx.logMark, a[2]), "no log line \"" + a[2] + "\"",
                   "one since the mark");
    };

    registerScenarioExtensions(*this);
}

void ScenarioRunner::addCommand(const std::string& name, ScenarioCommand cmd) {
    commands_[name] = std::move(cmd);
}
// Hooks run when a file starts and at each mark command. A subsystem uses one to note how far its
// own record has got, so that its expectations look only at what came after.
void ScenarioRunner::addMarkHook(std::function<void(ScenarioContext&)> hook) {
    markHooks_.push_back(std::move(hook));
}
void ScenarioRunner::addExpectation(const std::string& name, ScenarioCommand cmd) {
    expectations_[name] = std::move(cmd);
}

// Commands of subsystems that are not part of this build yet fail clearly.
static const char* kLaterCommands[] = {"click", "press",   "release", "hold",
                                       "key",   "pointer", "touch",   "push"};
// Looked at only after the table has no such name, so an entry here does not get in the way once a
// subsystem registers it.
static const char* kLaterExpectations[] = {"text", "link", "no-link", "event", "no-event", "ad"};

// The line must have at least one token, as t[0] is read untested; runText and runFile both drop
// empty lines first. "expect" is handled before the command table, so a command added under that
// name would not be reached.
void ScenarioRunner::runLine(ScenarioContext& ctx, const std::vector<std::string>& t) {
    if (t[0] == "expect") {
        if (t.size() < 2) ctx.error("expect needs what to expect");
        auto it = expectations_.find(t[1]);
        if (it == expectations_.end()) {
            for (const char* later : kLaterExpectations)
                if (t[1] == later)
                    ctx.error("expect " + t[1] + ": that subsystem is not built yet");
            ctx.error("unknown expectation \"expect " + t[1] + "\"");
        }
        it->second(ctx, t);
        return;
    }
    auto it = commands_.find(t[0]);
    if (it == commands_.end()) {
        for (const char* later : kLaterCommands)
            if (t[0] == later) ctx.error(t[0] + ": that subsystem is not built yet");
        ctx.error("unknown command \"" + t[0] + "\"");
    }
    it->second(ctx, t);
}

// Runs one line for a caller that already has a context. Nothing is caught here, unlike in
// runFile: an error goes on to the caller.
void ScenarioRunner::runText(ScenarioContext& ctx, const std::string& line) {
    std::string err;
    auto t = tokenize(line, err);
    if (!err.empty()) ctx.error(err);
    if (!t.empty()) runLine(ctx, t);
}

// ---------------------------------------------------------------- running files

void ScenarioRunner::runFile(const std::string& file, int& passed, int& failed) {
    // Comes before the marks, since resetting may empty the log and a mark taken earlier would
    // then point past its end. When freshState is not set, as in autoplay, the file plays on the
    // state it finds.
    if (freshState) freshState();
    ScenarioContext ctx(*this);
    ctx.file = file;
    ctx.logMark = Log::size();
    for (auto& hook : markHooks_)
        hook(ctx);
    // A file that cannot be read, or holds nothing to run, is a failure: a test that runs
    // nothing must not pass.
    auto unusable = [&](int lineNo, const std::string& why) {
        printFailure(file, lineNo, why);
        ++failed;
        passed += ctx.passed;
        failed += ctx.failed;
    };
    std::error_code ec;
    // Tested by itself because on Linux a folder can be opened like a file, and only reading from
    // it fails.
    if (std::filesystem::is_directory(file, ec)) return unusable(0, "is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return unusable(0, "cannot open the scenario file");
    std::string line;
    int lineNo = 0, commands = 0;
    bool stopped = false;
    while (std::getline(in, line)) {
        ++lineNo;
        ctx.line = lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
        std::string err;
        auto t = tokenize(line, err);
        try {
            if (!err.empty()) ctx.error(err);
            // Blank lines and comments leave before the count, so a file made up of nothing else
            // has 0 commands and fails below.
            if (t.empty()) continue;
            ++commands;
            // Printed and flushed before the command runs, so the step appears ahead of its
            // effects, and the last one shown is the one that was running if the process stops.
            if (echo) {
                std::string shown = "autoplay: " + printable(line) + "\n";
                std::fwrite(shown.data(), 1, shown.size(), stdout);
                std::fflush(stdout);
            }
            runLine(ctx, t);
        } catch (const ScenarioError& e) {
            printFailure(file, lineNo, e.message);
            // The first error ends this file, as later lines would run on a state the scenario did
            // not reach. It counts as one failure, and runFiles goes on with the next file.
            ++ctx.failed;
            stopped = true;
            break;
        } catch (const std::exception& e) {
            printFailure(file, lineNo, e.what());
            ++ctx.failed;
            stopped = true;
            break;
        }
    }
    // getline stops in the same way at the end of the file and on a read error; bad() tells them
    // apart. After a stop the failure is already counted, so neither of these two tests adds
    // another.
    if (!stopped && in.bad()) return unusable(lineNo, "cannot read the scenario file");
    if (!stopped && commands == 0) return unusable(0, "the scenario file has no commands");
    std::fflush(stdout);
    passed += ctx.passed;
    failed += ctx.failed;
}

int ScenarioRunner::runFiles(const std::vector<std::string>& files) {
    int passed = 0, failed = 0;
    // Both totals are passed by reference and grow from file to file. A file that fails does not
    // keep the rest from running; it only makes the status 1.
    for (auto& f : files)
        runFile(f, passed, failed);
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

}  // namespace dig
