// Scene and template files to objects.
//
// Sections: JSON values to field values | the builder (objects, templates, overrides) |
// reference wiring | entry points | copies of live objects
#include "platform/engine/scene_loader.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/engine/content_files.h"
#include "platform/engine/content_json.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {
namespace {
using json = nlohmann::json;

// Carries the finished message up to an entry point. It does not derive from std::exception, so
// the entry points catch it separately from the errors of the JSON library.
struct LoadError {
    std::string message;
};

// Keys and texts from the file may hold control bytes (a "\n" in a key): the line shows
// them as \xNN so that it stays one line.
std::string oneLine(const std::string& s) {
    std::string out;
    // Reading bytes as unsigned keeps UTF-8 bytes from 0x80 up out of the control range; where
    // char is signed they would be negative and index hex out of bounds. A newline is 0x0a: its
    // high half gives '0' and its low half 'a', so it is written \x0a.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// An empty jpath stands for the top of the file and is shown as "/". The whole line passes through
// oneLine because keys end up in jpath and values in what.
[[noreturn]] void fail(const std::string& file, const std::string& jpath, const std::string& what) {
    throw LoadError{oneLine(file + ": " + (jpath.empty() ? "/" : jpath) + ": " + what)};
}

// "not valid JSON at line 2, column 16": where the parser stopped, counted in the file's text.
std::string parseFailure(const std::string& text, const json::parse_error& e) {
    size_t upTo = std::min(text.size(), e.byte > 0 ? e.byte - 1 : 0);
    int line = 1, column = 1;
    for (size_t i = 0; i < upTo; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The file's text as JSON, or the error line: nesting past the limit is refused before any
// value is built, so that nothing later walks a value deep enough to exhaust the stack.
json parseContent(const std::string& file, const std::string& text) {
    if (auto at = jsonTooDeep(text)) fail(file, *at, jsonTooDeepReason());
    // Only syntax errors get a line and column here. A number too large for a double raises
    // json::out_of_range instead, which passes on to the std::exception handlers of the entry
    // points.
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw LoadError{file + ": /: " + parseFailure(text, e)};
    }
}

std::string shortDump(const json& j) {
    return jsonSummary(j, 40);
}

bool isRefKind(FieldKind k) {
    return k == FieldKind::Object || k == FieldKind::Component;
}

// Kinds whose numbers are narrowed to float. setField runs checkFloats on them before plainValue
// does the narrowing.
bool isFloatKind(FieldKind k) {
    return k == FieldKind::Float || k == FieldKind::Vec3 || k == FieldKind::Color;
}

// JSON numbers reach 1.8e308 while a float holds about 3.4e38: a larger number would turn
// into infinity in the field (JSON itself has no infinity or NaN). A number, or a list of
// numbers, is checked here so that the line can name the very entry.
void checkFloats(const json& v, const std::string& file, const std::string& jpath) {
    // The negated <= also refuses a NaN. A value that is not a number passes, since its shape is
    // judged later by numbers or plainValue. In [0, 1e39, 0] the second entry fails and the
    // reported path ends in /1.
    auto one = [&](const json& n, const std::string& at) {
        if (n.is_number() && !(std::fabs(n.get<double>()) <= FLT_MAX))
            fail(file, at, "expected a number between -3.4e+38 and 3.4e+38, got " + shortDump(n));
    };
    one(v, jpath);
    if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i)
            one(v[i], jpath + "/" + std::to_string(i));
}

// ---------------------------------------------------------------- JSON values to field values

bool numbers(const json& j, size_t minCount, size_t maxCount, float* out) {
    // out must have room for maxCount floats. Places beyond the end of the JSON list keep what the
    // caller put there, which is how a two-number Vec3 gets z 0 and a three-number color gets
    // alpha 1. After a false return, out may be partly written.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool parseColor(const json& j, Color& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        // The digits are checked before the conversion because std::stoi alone would accept signs,
        // leading spaces and a number followed by other text.
        if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return false;
        auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        try {
            // "#ff8000" gives 255/255, 128/255 and 0/255, about 1, 0.502 and 0. Alpha comes from
            // the last two digits of the nine-character form and is 1 otherwise.
            c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        } catch (...) {
            return false;
        }
        return true;
    }
    // List entries are used as they stand, neither divided by 255 nor clamped, so red is [1, 0, 0]
    // here.
    float v[4] = {1, 1, 1, 1};
    if (!numbers(j, 3, 4, v)) return false;
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

// Plain (non-reference) values. Returns false with the expectation when the JSON does not fit.
bool plainValue(const json& j, FieldKind kind, Value& out) {
    switch (kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        case FieldKind::Int: {
            // Whole numbers that fit an int; 3.0 is taken, 2.5 and 1e20 are not.
            if (!j.is_number()) return false;
            double d = j.get<double>();
            if (j.is_number_integer()) {
                // The parser stores whole numbers without a minus sign as unsigned. They are
                // tested as such first, because 18446744073709551615 read as a long long would
                // become -1 and pass the range test.
                if (j.is_number_unsigned()
                        ? j.get<unsigned long long>() > 2147483647ull
                        : (j.get<long long>() < -2147483648ll || j.get<long long>() > 2147483647ll))
                    return false;
                out = static_cast<int>(j.get<long long>());
                return true;
            }
            // The range is tested before the cast, since converting a double that does not fit an
            // int is undefined. A whole number too long for 64 bits is parsed as floating point
            // and is refused here too.
            if (d < -2147483648.0 || d > 2147483647.0 || d != std::floor(d)) return false;
            out = static_cast<int>(d);
            return true;
        }
        case FieldKind::Float:
            if (!j.is_number()) return false;
            out = j.get<float>();
            return true;
        case FieldKind::String:
        case FieldKind::Asset:
        case FieldKind::Template:
            // Null gives an asset or template field an empty Value. A String field does not take
            // null.
            if (j.is_null() && kind != FieldKind::String) {
                out = Value();
                return true;
            }
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        case FieldKind::Vec3: {
            float v[3] = {0, 0, 0};
            if (!numbers(j, 2, 3, v)) return false;
            out = Vec3{v[0], v[1], v[2]};
            return true;
        }
        case FieldKind::Color: {
            Color c;
            if (!parseColor(j, c)) return false;
            out = c;
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------- the builder

struct PendingRef {
    // comp is borrowed: the component has to stay alive until wire() has run, so the scene must
    // not be discarded before that.
    Component* comp;
    const FieldInfo* field;
    // A copy, because the JSON it was read from may be gone when references are wired:
    // validateFile builds a template from a temporary object.
    json value;
    std::string file, jpath;
    GameObject* scope;  // template root the path is relative to; null: the scene's roots
};

// Parsed files by content path, kept from one load to the next. A file changed on disk is not read
// again until clearCache(), or validateFile() for that path, removes its entry.
struct TemplateCache {
    std::unordered_map<std::string, json> parsed;
};
TemplateCache& templateCache() {
    static TemplateCache c;
    return c;
}

// The returned reference stays valid while further files are loaded, because unordered_map does
// not move its elements when it grows. A template relies on this when one of its children loads
// another template. Erasing the entry ends the reference. A missing or malformed file throws
// before the insert and leaves no entry.
const json& loadJsonFile(const std::string& contentPath, const std::string& label) {
    auto& cache = templateCache().parsed;
    auto it = cache.find(contentPath);
    if (it != cache.end()) return it->second;
    auto text = ContentFiles::read(contentPath);
    if (!text) throw LoadError{label + " (" + contentPath + " is missing)"};
    return cache.emplace(contentPath, parseContent(contentPath, *text)).first->second;
}

// Works in two passes. build() creates objects and sets plain values, while setField queues
// references in refs_; wire() then resolves the queue, so a reference may name an object that
// comes later in the file. Call wire() after the last build(). An error throws and leaves the
// objects made so far in the scene, which the caller has to discard.
class Builder {
  public:
    explicit Builder(Scene* scene) : scene_(scene) {}

    GameObject* build(const json& j, const std::string& file, const std::string& jpath,
                      Transform* parent, GameObject* scope, int depth) {
        if (!j.is_object()) fail(file, jpath, "expected an object, got " + shortDump(j));
        // depth starts at 0 and grows by one for each level of "children", also across templates.
        // Levels 0 to 64 are accepted, which bounds the recursion between build and applyBody.
        if (depth > 64) fail(file, jpath, "objects nested too deeply");
        GameObject* obj = nullptr;
        if (j.contains("template")) {
            obj = buildTemplateInstance(j, file, jpath, parent, scope, depth);
        } else {
            obj = World::get().create("", scene_);
            if (parent) obj->transform().setParentQuiet(parent);
            applyBody(obj, j, file, jpath, scope, depth, false);
        }
        return obj;
    }

    // The queue keeps the order in which fields were read. A template's references come before
    // those of its instance, so an override is set last and wins; the template's own reference
    // must still resolve.
    void wire() {
        for (auto& r : refs_)
            wireOne(r);
        refs_.clear();
    }

  private:
    // Applies the template's file to a new root, then lays the instance's keys over the same
    // object. The scope differs between the two: paths inside the template start at the new root,
    // while the instance's paths start where those of the surrounding file do.
    GameObject* buildTemplateInstance(const json& j, const std::string& file,
                                      const std::string& jpath, Transform* parent,
                                      GameObject* scope, int depth) {
        const json& t = j["template"];
        if (!t.is_string()) fail(file, jpath + "/template", "expected a template name");
        std::string name = t.get<std::string>();
        std::string tfile = "templates/" + name + ".json";
        // The name becomes part of a file path, so it is checked as a name before the file is
        // looked for.
        if (!ContentFiles::isSafeName(tfile) || !ContentFiles::exists(tfile))
            fail(file, jpath + "/template", "unknown template \"" + name + "\"");
        // Counts the templates being applied inside one another. A template "crane" with a child
        // that uses "crane" would otherwise recurse without end; the seventeenth nested use stops
        // here.
        if (++templateDepth_ > 16)
            fail(file, jpath + "/template", "templates include each other in a loop");
        const json* tj;
        tj = &loadJsonFile(tfile, "template " + name);
        GameObject* root = World::get().create("", scene_);
        if (parent) root->transform().setParentQuiet(parent);
        applyBody(root, *tj, tfile, "", root, depth, false);
        // Lowered before the instance's own keys are read, so templates placed side by side, or as
        // children added by the instance, do not add up toward the limit.
        --templateDepth_;
        // The instance's own keys override the template's.
        applyBody(root, j, file, jpath, scope, depth, true);
        return root;
    }

    // nlohmann::json keeps object keys sorted, so they are handled in alphabetical order and not
    // in file order. "children" and "components" come before "set", which can therefore reach what
    // the instance itself adds. "position" also comes before "set", so an override of
    // Transform.position wins over it.
    void applyBody(GameObject* obj, const json& j, const std::string& file,
                   const std::string& jpath, GameObject* scope, int depth, bool asInstance) {
        if (!j.is_object()) fail(file, jpath, "expected an object, got " + shortDump(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            std::string kp = jpath + "/" + key;
            if (key == "name") {
                if (!v.is_string()) fail(file, kp, "expected a text, got " + shortDump(v));
                obj->name = v.get<std::string>();
            } else if (key == "tag") {
                if (!v.is_string()) fail(file, kp, "expected a text, got " + shortDump(v));
                obj->tag = v.get<std::string>();
            } else if (key == "layer") {
                // Goes through plainValue to share the rules of Int fields: 3.0 is taken as 3 and
                // 2.5 is refused.
                Value layer;
                if (!plainValue(v, FieldKind::Int, layer))
                    fail(file, kp, "expected a whole number, got " + shortDump(v));
                obj->layer = layer.as<int>();
            } else if (key == "active") {
                if (!v.is_boolean()) fail(file, kp, "expected true or false, got " + shortDump(v));
                obj->initActiveSelf(v.get<bool>());
            } else if (key == "position" || key == "rotation" || key == "scale") {
                float f[3] = {0, 0, 0};
                checkFloats(v, file, kp);
                // One number scales evenly: 2 becomes (2, 2, 2). Position and rotation have no
                // short form and need exactly three numbers, unlike a Vec3 field, which also takes
                // two.
                if (key == "scale" && v.is_number()) {
                    float s = v.get<float>();
                    obj->transform().setLocalScale({s, s, s});
                    continue;
                }
                if (!numbers(v, 3, 3, f))
                    fail(file, kp, "expected three numbers, got " + shortDump(v));
                Vec3 p{f[0], f[1], f[2]};
                if (key == "position")
                    obj->transform().setLocalPosition(p);
                else if (key == "rotation")
                    obj->transform().setLocalEulerAngles(p);
                else
                    obj->transform().setLocalScale(p);
            } else if (key == "components") {
                if (!v.is_array()) fail(file, kp, "expected a list of components");
                // On an instance these are added to the components the template already made.
                // Changing one of those takes "set"; an entry for Transform is the exception, as
                // it fills the existing one.
                for (size_t i = 0; i < v.size(); ++i)
                    addComponent(obj, v[i], file, kp + "/" + std::to_string(i), scope);
            } else if (key == "children") {
                if (!v.is_array()) fail(file, kp, "expected a list of objects");
                // Children keep the scope of the text they stand in, so a reference deep inside a
                // template still starts at the template's root and not at its own parent.
                for (size_t i = 0; i < v.size(); ++i)
                    build(v[i], file, kp + "/" + std::to_string(i), &obj->transform(), scope,
                          depth + 1);
            } else if (key == "template") {
                // build() sends objects with this key to buildTemplateInstance, so without
                // asInstance it stands at the root of a template file. In the instance pass the
                // key has already been used.
                if (!asInstance)
                    fail(file, kp, "a template cannot name another template at its root");
            } else if (key == "set" && asInstance) {
                applyOverrides(obj, v, file, kp, scope);
            } else if (key == "comment" || key == "_comment") {
                // free text for the level designer
            } else {
                fail(file, kp, "unknown key \"" + key + "\"");
            }
        }
    }

    // "set": {"Cab/Boom:MeshRenderer.color": [1,0,0], "Transform.position": [...], "Cab:active":
    // false}
    void applyOverrides(GameObject* root, const json& v, const std::string& file,
                        const std::string& jpath, GameObject* scope) {
        if (!v.is_object()) fail(file, jpath, "expected an object of overrides");
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string key = it.key();
            std::string kp = jpath + "/" + key;
            std::string path, rest = key;
            // The key is split at the first colon, then at the first dot after it.
            // "Cab/Boom:MeshRenderer.color" gives the path Cab/Boom, the component MeshRenderer
            // and the field color. Without a colon the path stays empty and the instance's root is
            // the target.
            size_t colon = key.find(':');
            if (colon != std::string::npos) {
                path = key.substr(0, colon);
                rest = key.substr(colon + 1);
            }
            GameObject* target = root;
            if (!path.empty()) {
                std::string err;
                // The target is searched below the instance's root, but a reference given as the
                // value is resolved later from scope. With "Cab:Follow.target": "Player" in a
                // scene file, Cab is a child of this instance and Player a root of the scene.
                target = resolveFrom(root, path, err);
                if (!target) fail(file, kp, err);
            }
            // Belongs to the object and not to a component, so it is handled before a dot is
            // required.
            if (rest == "active") {
                if (!it.value().is_boolean()) fail(file, kp, "expected true or false");
                target->initActiveSelf(it.value().get<bool>());
                continue;
            }
            size_t dot = rest.find('.');
            if (dot == std::string::npos) fail(file, kp, "expected PATH:Component.field");
            std::string compName = rest.substr(0, dot), fieldName = rest.substr(dot + 1);
            Component* c = target->getComponent(compName);
            if (!c) {
                // Tells a mistyped component name from a known component that this object does not
                // have.
                if (!Registry::find(compName))
                    fail(file, kp, "unknown component \"" + compName + "\"");
                fail(file, kp, target->path() + " has no " + compName);
            }
            setField(c, fieldName, it.value(), file, kp, scope);
        }
    }

    void addComponent(GameObject* obj, const json& j, const std::string& file,
                      const std::string& jpath, GameObject* scope) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            fail(file, jpath, "expected {\"type\": NAME, fields...}");
        std::string type = j["type"].get<std::string>();
        const TypeInfo* info = Registry::find(type);
        if (!info) fail(file, jpath + "/type", "unknown component \"" + type + "\"");
        Component* c = nullptr;
        // The object already has its Transform, so the entry sets fields on that one instead of
        // adding a second.
        if (type == "Transform") {
            c = &obj->transform();
        } else {
            if (!info->create)
                fail(file, jpath + "/type",
                     "component \"" + type + "\" cannot be added from a file");
            c = obj->addComponent(*info);
        }
        // Fields are set in alphabetical order here too, so a setter cannot count on the order
        // written in the file.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            // A registered field named "enabled" goes before the component's own switch. A value
            // that is not a boolean falls through to setField, which reports it.
            if (it.key() == "enabled" && it.value().is_boolean() && !info->findField("enabled")) {
                c->setEnabled(it.value().get<bool>());
                continue;
            }
            setField(c, it.key(), it.value(), file, jpath + "/" + it.key(), scope);
        }
    }

    // Shared by new components and overrides, so both follow the same rules. The tests go from the
    // name to the value: known, writable, right shape, the field's own check, and last the setter,
    // which may still refuse.
    void setField(Component* c, const std::string& name, const json& v, const std::string& file,
                  const std::string& jpath, GameObject* scope) {
        const FieldInfo* f = c->type()->findField(name);
        if (!f) {
            // Overrides do not pass through addComponent, so this is what makes
            // "MeshRenderer.enabled" work inside "set".
            if (name == "enabled" && v.is_boolean()) {
                c->setEnabled(v.get<bool>());
                return;
            }
            fail(file, jpath, "unknown field \"" + name + "\" on " + c->type()->name);
        }
        if (f->readOnly)
            fail(file, jpath, "field \"" + name + "\" of " + c->type()->name + " is read-only");
        bool refs = isRefKind(f->kind) || (f->kind == FieldKind::List && isRefKind(f->elementKind));
        if (refs) {
            // Check the shape now; wire once every object exists.
            if (f->kind == FieldKind::List && !v.is_array())
                fail(file, jpath, "expected a list of object paths, got " + shortDump(v));
            if (f->kind != FieldKind::List && !v.is_string() && !v.is_null())
                fail(file, jpath, "expected an object path, got " + shortDump(v));
            // Returning here means f->check does not run on references. The entries of a reference
            // list are not looked at yet either; resolveValue refuses one that is neither text nor
            // null.
            refs_.push_back({c, f, v, file, jpath, scope});
            return;
        }
        Value val;
        if (f->kind == FieldKind::List) {
            if (!v.is_array()) fail(file, jpath, "expected a list, got " + shortDump(v));
            Value::List items;
            for (size_t i = 0; i < v.size(); ++i) {
                Value e;
                if (isFloatKind(f->elementKind))
                    checkFloats(v[i], file, jpath + "/" + std::to_string(i));
                if (!plainValue(v[i], f->elementKind, e))
                    fail(file, jpath + "/" + std::to_string(i),
                         std::string("expected ") + fieldKindName(f->elementKind) + ", got " +
                             shortDump(v[i]));
                checkTemplate(f->elementKind, e, file, jpath + "/" + std::to_string(i));
                items.push_back(std::move(e));
            }
            val = std::move(items);
        } else {
            if (isFloatKind(f->kind)) checkFloats(v, file, jpath);
            if (!plainValue(v, f->kind, val))
                fail(file, jpath,
                     std::string("expected ") + fieldKindName(f->kind) + ", got " + shortDump(v));
            checkTemplate(f->kind, val, file, jpath);
        }
        // The check sees the converted value, a list as a whole, and answers with the reason for
        // refusing it; an empty text means accepted.
        if (f->check)
            if (std::string why = f->check(val); !why.empty()) fail(file, jpath, why);
        if (!f->set(*c, val))
            fail(file, jpath,
                 "cannot use " + shortDump(v) + " for " + c->type()->name + "." + name);
    }

    // Asks only whether the template's file exists, without parsing it, so a mistyped name fails
    // at load. A null has no text in its Value and passes.
    void checkTemplate(FieldKind k, const Value& v, const std::string& file,
                       const std::string& jpath) {
        if (k != FieldKind::Template || !v.is<std::string>()) return;
        const std::string& n = v.as<std::string>();
        if (!ContentFiles::isSafeName("templates/" + n + ".json") ||
            !ContentFiles::exists("templates/" + n + ".json"))
            fail(file, jpath, "unknown template \"" + n + "\"");
    }

    // ------------------------------------------------------------ reference wiring

    // `shown` is the reference as written in the file, for the messages.
    GameObject* resolveFrom(GameObject* root, const std::string& path, std::string& err,
                            const std::string& shown = "") {
        if (path == ".") return root;
        const std::string& written = shown.empty() ? path : shown;
        GameObject* cur = root;
        size_t start = 0;
        // Takes one name per turn and looks among the direct children only. For "Cab/Boom" the
        // first turn finds Cab and moves start to 4; the second finds no further slash, so Boom is
        // the result.
        while (true) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            GameObject* next = nullptr;
            int matches = 0;
            for (GameObject* c : cur->childObjects())
                if (c->name == part) {
                    if (!next) next = c;
                    ++matches;
                }
            // Matches are counted instead of stopping at the first, so that the result does not
            // depend on the order of children. Two children with the same name fail the path even
            // if only one of them leads on.
            if (matches > 1) {
                err = "duplicate name \"" + part + "\" under " + cur->path() + " makes \"" +
                      written + "\" ambiguous";
                return nullptr;
            }
            if (!next) {
                err = "dangling reference \"" + written + "\" (no " + part + " under " +
                      cur->path() + ")";
                return nullptr;
            }
            cur = next;
            if (slash == std::string::npos) return cur;
            start = slash + 1;
        }
    }

    GameObject* resolve(const std::string& path, GameObject* scope, std::string& err) {
        // Inside a template the path starts below its root, so the root's own name is not part of
        // it and "." means the root.
        if (scope) return resolveFrom(scope, path, err);
        size_t slash = path.find('/');
        // In a scene the first name picks a root: "Crane/Cab" gives the head Crane and leaves Cab
        // for resolveFrom. Only roots of the scene being built are searched.
        std::string head = path.substr(0, slash);
        GameObject* found = nullptr;
        int matches = 0;
        for (GameObject* r : scene_->rootObjects())
            if (r->name == head) {
                if (!found) found = r;
                ++matches;
            }
        if (matches > 1) {
            err = "duplicate root name \"" + head + "\" makes \"" + path + "\" ambiguous";
            return nullptr;
        }
        if (!found) {
            err = "dangling reference \"" + path + "\" (no object " + head + " in the scene)";
            return nullptr;
        }
        if (slash == std::string::npos) return found;
        // The full path is handed over as well, so that messages show the reference as it was
        // written and not just its tail.
        return resolveFrom(found, path.substr(slash + 1), err, path);
    }

    Value resolveValue(const PendingRef& r, const json& v, const std::string& jpath) {
        // Null is a valid reference to nothing. In a list it keeps its place, so the other entries
        // keep their positions.
        if (v.is_null()) return Value(static_cast<GameObject*>(nullptr));
        if (!v.is_string()) fail(r.file, jpath, "expected an object path, got " + shortDump(v));
        std::string err;
        GameObject* o = resolve(v.get<std::string>(), r.scope, err);
        if (!o) fail(r.file, jpath, err);
        return Value(o);
    }

    void wireOne(const PendingRef& r) {
        Value val;
        if (r.field->kind == FieldKind::List) {
            Value::List items;
            for (size_t i = 0; i < r.value.size(); ++i)
                items.push_back(resolveValue(r, r.value[i], r.jpath + "/" + std::to_string(i)));
            val = std::move(items);
        } else {
            val = resolveValue(r, r.value, r.jpath);
        }
        // The value holds a GameObject even when the field wants a component. The setter has to
        // accept it, and a refusal is reported as a missing component.
        if (!r.field->set(*r.comp, val))
            fail(r.file, r.jpath,
                 "the object at " + shortDump(r.value) + " has no component that " +
                     r.comp->type()->name + "." + r.field->name + " needs");
    }

    Scene* scene_;
    std::vector<PendingRef> refs_;
    int templateDepth_ = 0;
};

// The top of a scene file: {"objects": [...], "comment": "..."}.
void buildSceneBody(const json& j, const std::string& file, Builder& b) {
    if (!j.is_object()) fail(file, "", "expected {\"objects\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // A scene without "objects" is accepted and stays empty. Its roots get no parent and a
        // null scope, so their references start at the scene's roots.
        if (it.key() == "objects") {
            if (!it.value().is_array()) fail(file, "/objects", "expected a list of objects");
            for (size_t i = 0; i < it.value().size(); ++i)
                b.build(it.value()[i], file, "/objects/" + std::to_string(i), nullptr, nullptr, 0);
        } else if (it.key() != "comment") {
            fail(file, "/" + it.key(), "unknown key \"" + it.key() + "\"");
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- entry points

std::unique_ptr<Scene> SceneLoader::buildScene(const std::string& asked, std::string& error) {
    const std::string name = SceneManager::sceneNameFor(asked);
    std::string file = "scenes/" + name + ".json";
    // name is what sceneNameFor makes of the text asked for, so the message may show a different
    // name than the caller passed.
    if (name.empty() || !ContentFiles::isSafeName(file) || !ContentFiles::exists(file)) {
        error = "no scene named \"" + name + "\" (" + file + " is missing)";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->buildIndex = SceneManager::buildIndexOf(name);
    try {
        auto text = ContentFiles::read(file);
        if (!text) throw LoadError{file + ": /: cannot be read"};
        json j = parseContent(file, *text);
        // The builder lives inside the try block, so its queued component pointers are gone before
        // a handler discards the scene.
        Builder b(scene.get());
        buildSceneBody(j, file, b);
        b.wire();
    } catch (const LoadError& e) {
        error = e.message;
        World::get().discardScene(std::move(scene));
        return nullptr;
    } catch (const std::exception& e) {
        error = file + ": /: cannot be read (" + e.what() + ")";
        World::get().discardScene(std::move(scene));
        return nullptr;
    }
    return scene;
}

GameObject* SceneLoader::instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                                     Transform* parent, std::string& error) {
    World& w = World::get();
    // Built in a scene of its own, so a failure discards that scene and leaves the active one
    // without half-made objects.
    auto temp = std::make_unique<Scene>();
    GameObject* root = nullptr;
    // Every way out below calls endBatch() once; a new return has to do the same.
    w.beginBatch();
    try {
        Builder b(temp.get());
        // A made-up instance with no keys of its own sends the call through the path used for
        // templates in files, with the same name checks and limits.
        json inst = {{"template", templateName}};
        root = b.build(inst, "templates/" + templateName + ".json", "", nullptr, nullptr, 0);
        b.wire();
    } catch (const LoadError& e) {
        error = e.message;
        w.discardScene(std::move(temp));
        w.endBatch();
        return nullptr;
    } catch (const std::exception& e) {
        error = "templates/" + templateName + ".json: /: cannot be read (" + e.what() + ")";
        w.discardScene(std::move(temp));
        w.endBatch();
        return nullptr;
    }
    // The root has no parent yet, so these local values are also its place in the world. They
    // replace the position and rotation from the template file; its scale stays.
    root->transform().setLocalPosition(position);
    root->transform().setLocalRotation(rotation);
    w.absorb(std::move(temp), w.activeScene());
    // Done after absorb, when the root has left the temporary scene.
    if (parent) root->transform().setParent(parent, true);
    w.endBatch();
    return root;
}

// The template's own root position and rotation are replaced here as well, by a default Vec3 and
// Quat.
GameObject* SceneLoader::instantiate(const std::string& templateName, std::string& error) {
    return instantiate(templateName, Vec3{}, Quat{}, nullptr, error);
}

bool SceneLoader::validateFile(const std::string& contentPath, std::string& error) {
    World& w = World::get();
    auto temp = std::make_unique<Scene>();
    w.beginBatch();
    bool ok = true;
    try {
        // j refers into the cache and is valid until the erase at the end.
        const json& j = loadJsonFile(contentPath, contentPath);
        Builder b(temp.get());
        const std::string prefix = "templates/", suffix = ".json";
        // "templates/crane.json" has 20 characters; without the 10 of the prefix and the 5 of the
        // suffix, the name crane remains. The size test leaves out a path with nothing between the
        // two.
        bool isTemplate =
            contentPath.rfind(prefix, 0) == 0 &&
            contentPath.size() > prefix.size() + suffix.size() &&
            contentPath.compare(contentPath.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (isTemplate) {
            // As it is placed: references inside are relative to its root.
            std::string name = contentPath.substr(
                prefix.size(), contentPath.size() - prefix.size() - suffix.size());
            // Finds the tree just loaded under the same path in the cache, so the file is not read
            // twice.
            b.build(json{{"template", name}}, contentPath, "", nullptr, nullptr, 0);
        } else {
            buildSceneBody(j, contentPath, b);
        }
        b.wire();
    } catch (const LoadError& e) {
        error = e.message;
        ok = false;
    } catch (const std::exception& e) {
        error = contentPath + ": /: cannot be read (" + e.what() + ")";
        ok = false;
    }
    // Discarded on success too: building and wiring serve only to find errors.
    w.discardScene(std::move(temp));
    w.endBatch();
    // Drops this file, so that checking it again reads it afresh. Templates it pulled in stay
    // cached.
    templateCache().parsed.erase(contentPath);
    return ok;
}

// Ends the references handed out by loadJsonFile, so it must not run during a build.
void SceneLoader::clearCache() {
    templateCache().parsed.clear();
}

// ---------------------------------------------------------------- copies of live objects

GameObject* SceneLoader::clone(const GameObject& original, Vec3 position, Quat rotation) {
    World& w = World::get();
    std::unordered_map<const GameObject*, GameObject*> objMap;
    std::unordered_map<const Component*, Component*> compMap;
    // Pairs in creation order, for the field pass; the maps have no order of their own.
    std::vector<std::pair<const GameObject*, GameObject*>> order;
    w.beginBatch();
    // Objects and components first, fields once every counterpart exists.
    std::vector<std::pair<const GameObject*, Transform*>> stack{{&original, nullptr}};
    while (!stack.empty()) {
        auto [src, parent] = stack.back();
        stack.pop_back();
        GameObject* dst = w.create(src->name, w.activeScene());
        // A parent is popped before its children are pushed, so its copy exists by now. The top
        // copy gets no parent, even if the original has one.
        if (parent) dst->transform().setParentQuiet(parent);
        dst->tag = src->tag;
        dst->layer = src->layer;
        dst->initActiveSelf(src->activeSelf());
        Transform& st = src->transform();
        dst->transform().setLocalPosition(st.localPosition());
        dst->transform().setLocalRotation(st.localRotation());
        dst->transform().setLocalScale(st.localScale());
        objMap[src] = dst;
        compMap[&st] = &dst->transform();
        order.push_back({src, dst});
        for (auto& c : src->components()) {
            // The new object already has a Transform, paired above. A component skipped here has
            // no entry in compMap, so the field pass leaves it out as well.
            if (dynamic_cast<Transform*>(c.get()) || c->isDestroyed()) continue;
            if (!c->type() || !c->type()->create) {
                Log::error("copy of " + src->path() + ": a component cannot be copied");
                continue;
            }
            Component* nc = dst->addComponent(*c->type());
            nc->initEnabled(c->enabled());
            compMap[c.get()] = nc;
        }
        auto kids = src->childObjects();
        // Pushed in reverse because the stack hands out the last one first: children A and B are
        // pushed as B, A and created as A, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back({*it, &dst->transform()});
    }
    // A std::function, since the lambda calls itself for the elements of a list.
    std::function<Value(const Value&)> remap = [&](const Value& v) -> Value {
        if (v.is<GameObject*>()) {
            auto it = objMap.find(v.as<GameObject*>());
            // A reference to an object outside the copied tree has no counterpart and stays as it
            // is, so original and copy share it.
            return it == objMap.end() ? v : Value(it->second);
        }
        if (v.is<Component*>()) {
            auto it = compMap.find(v.as<Component*>());
            return it == compMap.end() ? v : Value(it->second);
        }
        if (v.is<Value::List>()) {
            Value::List l;
            for (auto& e : v.as<Value::List>())
                l.push_back(remap(e));
            return l;
        }
        return v;
    };
    for (auto& [src, dst] : order)
        for (auto& c : src->components()) {
            auto it = compMap.find(c.get());
            if (it == compMap.end() || dynamic_cast<Transform*>(c.get())) continue;
            // Walks from the component's type up through its bases, so inherited fields are copied
            // too. Read-only fields are skipped, and the field's check is not run, unlike in
            // setField.
            for (const TypeInfo* t = c->type(); t; t = t->base)
                for (auto& f : t->fields)
                    if (!f.readOnly) f.set(*it->second, remap(f.get(*c)));
        }
    GameObject* root = objMap[&original];
    // Set last, and replaces the local position and rotation copied from the original; the copied
    // scale is kept.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    w.endBatch();
    return root;
}

}  // namespace dig
