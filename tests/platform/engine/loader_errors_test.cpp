// Bad scene and template files: one clear line each (file, JSON path, what is wrong), no
// crash, and nothing half-built left behind.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "probe.h"

namespace dig::test {
namespace {

// A value nested `levels` deep: `open` and `close` repeated round `inner`.
std::string nested(int levels, const std::string& open, const std::string& inner,
                   const std::string& close) {
    // nested(2, "[", "7", "]") gives "[[7]]". The text is built with loops and not by recursion,
    // so 100,000 levels cost the test no stack of its own.
    std::string s;
    // The exact final length: 100,000 levels of "[" and "]" round an empty inner text come to
    // 200,000 characters, held in one allocation.
    s.reserve(static_cast<size_t>(levels) * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < levels; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < levels; ++i)
        s += close;
    return s;
}

// Each case starts with the scene "good" loaded and running and with an empty journal and log.
// Whatever a case then finds there was caused by its own loading, and the objects of "good" are
// the measure for anything left behind.
class LoaderErrorsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeContent("scenes/good.json", kGood);
        writeContent("templates/lamp.json",
                     R"({"name": "Lamp", "components": [{"type": "Probe", "other": "Bulb"}],
                         "children": [{"name": "Bulb"}]})");
        // The template has itself as a child, so building it without a check for loops would never
        // end.
        writeContent("templates/loop.json", R"({"name": "L", "children": [{"template": "loop"}]})");
        // The misspelled key is wanted: the cases below expect it to be reported under the name of
        // this template file, also when a scene is what asked for it.
        writeContent("templates/broken.json", R"({"name": "B", "componnets": []})");
        // Well-formed JSON, so it is the depth of the tag value, 100,000 lists, that has to be
        // refused and not the syntax.
        writeContent("templates/deep.json",
                     R"({"name": "D", "tag": )" + nested(100000, "[", "", "]") + "}");
        // A fatal failure here keeps the test body from running, as the cases mean nothing without
        // the good scene.
        ASSERT_TRUE(World::get().loadNow("good"));
        // Uses up the awake, onEnable and start of the good scene, so that the later frames bring
        // only the repeating hooks.
        frames(1);
        Journal::clear();
        Log::clear();
    }
    // Covers the main features in one file. A refers to B/C, which comes later in the list, so
    // references can only be resolved once the objects exist. In the lamp template "Bulb" is
    // looked up below the lamp itself, not among the roots of the scene. The keys of "set" come in
    // two forms: "Bulb:active" reaches a property of a child, and "Probe.count" a field of a
    // component on the top object of the instance.
    static constexpr const char* kGood = R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "components": [{"type": "Probe", "count": 2, "other": "B/C"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe"}]}]},
        {"template": "lamp", "name": "L1", "set": {"Bulb:active": false, "Probe.count": 4}}
    ]})";
};

// Each object adds two levels of JSON, its braces and its list of children, so 80 of them with the
// outer two make 162. That stays below the general limit of 200 levels, and the answer must come
// from the separate limit on nested objects.
std::string deepScene() {
    return R"({"objects": [)" + nested(80, R"({"name": "N", "children": [)", "", "]}") + "]}";
}

// One row of the table: the text is written to scenes/bad.json and loaded as "bad". The expected
// error is made of the file, the JSON path and the reason. The file is the one holding the fault,
// so a mistake inside a template names the template and a path within it, not the scene.
struct BadFile {
    std::string what;
    std::string text;
    std::string error;          // after "LoadScene bad: "; the start of it when errorEnd is given
    std::string errorEnd = {};  // how a line with a long JSON path ends
};

// Lists and objects both count as levels. The row just within the limit has 190 lists inside five
// outer levels, 195 in all, and so gets the ordinary wrong type message. Keep this above the
// table, which copies it at startup: variables of one file are initialised from top to bottom.
const std::string kDepth = ": nested deeper than 200 levels";

const BadFile kBadFiles[] = {
    {"not JSON", R"({"objects": [)", "scenes/bad.json: /: not valid JSON at line 1, column 14"},
    {"not JSON, later line", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "scenes/bad.json: /: not valid JSON at line 2, column 16"},
    {"not an object at the top", "[1, 2]", "scenes/bad.json: /: expected {\"objects\": [...]}"},
    {"unknown key at the top", R"({"objcts": []})",
     "scenes/bad.json: /objcts: unknown key \"objcts\""},
    {"objects not a list", R"({"objects": {}})",
     "scenes/bad.json: /objects: expected a list of objects"},
    {"unknown key on an object", R"({"objects": [{"name": "A", "colour": 1}]})",
     "scenes/bad.json: /objects/0/colour: unknown key \"colour\""},
    {"unknown key with a line break in it", R"({"objects": [{"name": "A", "co\nlour": 1}]})",
     "scenes/bad.json: /objects/0/co\\x0alour: unknown key \"co\\x0alour\""},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/bad.json: /objects/0/components/0/type: unknown component \"Nope\""},
    {"component without a type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
     "scenes/bad.json: /objects/0/components/0: expected {\"type\": NAME, fields...}"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
     "scenes/bad.json: /objects/0/components/0/colour: unknown field \"colour\" on Probe"},
    {"read-only field",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "pingCount": 1}]}]})",
     "scenes/bad.json: /objects/0/components/0/pingCount: field \"pingCount\" of Probe is "
     "read-only"},
    {"wrong type: text for a number",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
     "scenes/bad.json: /objects/0/components/0/count: expected a whole number, got \"three\""},
    {"wrong type: fraction for a whole number",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 2.5}]}]})",
     "scenes/bad.json: /objects/0/components/0/count: expected a whole number, got 2.5"},
    {"wrong type: a whole number too big for the field",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 4294967297}]}]})",
     "scenes/bad.json: /objects/0/components/0/count: expected a whole number, got 4294967297"},
    {"wrong type: a huge decimal for a whole number",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1e20}]}]})",
     "scenes/bad.json: /objects/0/components/0/count: expected a whole number, got 1e+20"},
    {"wrong type: a colour that is not hex",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "color": "#1g2h3i"}]}]})",
     "scenes/bad.json: /objects/0/components/0/color: expected a colour, got \"#1g2h3i\""},
    {"wrong type: two numbers for a position",
     R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     "scenes/bad.json: /objects/0/position: expected three numbers, got [1,2]"},
    {"wrong type: shown as text", R"({"objects": [{"name": "A", "active": "yes"}]})",
     "scenes/bad.json: /objects/0/active: expected true or false, got \"yes\""},
    {"wrong type: number for a reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": 5}]}]})",
     "scenes/bad.json: /objects/0/components/0/other: expected an object path, got 5"},
    {"dangling reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "Nobody"}]}]})",
     "scenes/bad.json: /objects/0/components/0/other: dangling reference \"Nobody\" (no object "
     "Nobody "
     "in the scene)"},
    {"dangling reference below an object",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "otherTransform": "B/D"}]},
                     {"name": "B", "children": [{"name": "C"}]}]})",
     "scenes/bad.json: /objects/0/components/0/otherTransform: dangling reference \"B/D\" (no D "
     "under B)"},
    {"dangling entry of a list",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "others": ["A", "Zed"]}]}]})",
     "scenes/bad.json: /objects/0/components/0/others/1: dangling reference \"Zed\" (no object Zed "
     "in "
     "the scene)"},
    {"duplicate root name",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "B"}]}, {"name": "B"},
                     {"name": "B"}]})",
     "scenes/bad.json: /objects/0/components/0/other: duplicate root name \"B\" makes \"B\" "
     "ambiguous"},
    {"duplicate child name",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "B/C"}]},
                     {"name": "B", "children": [{"name": "C"}, {"name": "C"}]}]})",
     "scenes/bad.json: /objects/0/components/0/other: duplicate name \"C\" under B makes \"B/C\" "
     "ambiguous"},
    {"unknown template", R"({"objects": [{"template": "nope"}]})",
     "scenes/bad.json: /objects/0/template: unknown template \"nope\""},
    {"template name that climbs out", R"({"objects": [{"template": "../scenes/good"}]})",
     "scenes/bad.json: /objects/0/template: unknown template \"../scenes/good\""},
    {"unknown template in a field",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "nope"}]}]})",
     "scenes/bad.json: /objects/0/components/0/spawn: unknown template \"nope\""},
    {"override of a missing child",
     R"({"objects": [{"template": "lamp", "set": {"Wick:active": false}}]})",
     "scenes/bad.json: /objects/0/set/Wick:active: dangling reference \"Wick\" (no Wick under "
     "Lamp)"},
    {"override of a missing component",
     R"({"objects": [{"template": "lamp", "set": {"Bulb:Probe.count": 1}}]})",
     "scenes/bad.json: /objects/0/set/Bulb:Probe.count: Lamp/Bulb has no Probe"},
    {"override of an unknown component",
     R"({"objects": [{"template": "lamp", "set": {"Bulb:Nope.count": 1}}]})",
     "scenes/bad.json: /objects/0/set/Bulb:Nope.count: unknown component \"Nope\""},
    {"override of an unknown field",
     R"({"objects": [{"template": "lamp", "set": {"Probe.cont": 1}}]})",
     "scenes/bad.json: /objects/0/set/Probe.cont: unknown field \"cont\" on Probe"},
    {"template that includes itself", R"({"objects": [{"template": "loop"}]})",
     "templates/loop.json: /children/0/template: templates include each other in a loop"},
    {"bad key inside a template", R"({"objects": [{"template": "broken"}]})",
     "templates/broken.json: /componnets: unknown key \"componnets\""},
    {"objects nested too deeply", deepScene(),
     "scenes/bad.json: /objects/0/children/0/children/0/children/0", ": objects nested too deeply"},
    // Values nested past the limit are refused before anything walks them (a 200 KB file once
    // overflowed the stack while the error line was written).
    {"a value nested 100,000 lists deep",
     R"({"objects": [{"name": )" + nested(100000, "[", "", "]") + "}]}",
     "scenes/bad.json: /objects/0/name/0/0/0/0/0/0/0/0/0", kDepth},
    {"a reference list nested 100,000 objects deep",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "others": )" +
         nested(100000, R"({"x": [)", "", "]}") + "}]}]}",
     "scenes/bad.json: /objects/0/components/0/others/x/0/x/0/x/0", kDepth},
    {"a value just within the limit is summarised as usual",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": )" +
         nested(190, "[", "7", "]") + "}]}]}",
     "scenes/bad.json: /objects/0/components/0/label: expected a text, got "
     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
    // Numbers past what the field holds (a float's 3.4e38, an int's 2147483647).
    {"a position past a float", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
     "scenes/bad.json: /objects/0/position/0: expected a number between -3.4e+38 and 3.4e+38, "
     "got 1e+300"},
    {"a scale past a float", R"({"objects": [{"name": "A", "scale": 1e39}]})",
     "scenes/bad.json: /objects/0/scale: expected a number between -3.4e+38 and 3.4e+38, got "
     "1e+39"},
    {"a number field past a float",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "amount": -1e39}]}]})",
     "scenes/bad.json: /objects/0/components/0/amount: expected a number between -3.4e+38 and "
     "3.4e+38, got -1e+39"},
    {"a vector field past a float",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": [0, 4e38, 0]}]}]})",
     "scenes/bad.json: /objects/0/components/0/offset/1: expected a number between -3.4e+38 and "
     "3.4e+38, got 4e+38"},
    {"a colour past a float",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "color": [1, 1, 1e40]}]}]})",
     "scenes/bad.json: /objects/0/components/0/color/2: expected a number between -3.4e+38 and "
     "3.4e+38, got 1e+40"},
    {"an override past a float",
     R"({"objects": [{"template": "lamp", "set": {"Probe.amount": 1e39}}]})",
     "scenes/bad.json: /objects/0/set/Probe.amount: expected a number between -3.4e+38 and "
     "3.4e+38, got 1e+39"},
    {"a layer past an int", R"({"objects": [{"name": "A", "layer": 99999999999}]})",
     "scenes/bad.json: /objects/0/layer: expected a whole number, got 99999999999"},
    {"a layer below an int", R"({"objects": [{"name": "A", "layer": -2147483649}]})",
     "scenes/bad.json: /objects/0/layer: expected a whole number, got -2147483649"},
    {"a mesh parameter past a float",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "road:length=1e39"}]}]})",
     "scenes/bad.json: /objects/0/components/0/mesh: mesh \"road:length=1e39\": \"length=1e39\" "
     "is not a finite number"},
    {"a mesh seed that is not a number",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "rock:nan"}]}]})",
     "scenes/bad.json: /objects/0/components/0/mesh: mesh \"rock:nan\": \"nan\" is not a finite "
     "number"},
};

TEST_F(LoaderErrorsTest, EachBadFileFailsWithItsLine) {
    // Counted with the good scene loaded. A failed load must return to exactly these numbers, so
    // objects replaced or lost would show as well as objects left over.
    size_t objects = World::get().objectCount();
    size_t components = World::get().componentCount();
    for (const BadFile& b : kBadFiles) {
        // Cleared for each row, or the errors of the rows before would be counted with this one.
        Log::clear();
        Journal::clear();
        writeContent("scenes/bad.json", b.text);
        EXPECT_FALSE(World::get().loadNow("bad")) << b.what;
        auto errors = errorLines();
        // Fatal, because the next line reads the first error. It also refuses a second line for
        // the same fault.
        ASSERT_EQ(errors.size(), 1u) << b.what;
        const std::string& e = errors[0];
        if (b.errorEnd.empty()) {
            EXPECT_EQ(e, "LoadScene bad: " + b.error) << b.what;
        } else {
            // rfind with position 0 looks only at the start of the text, which makes this a test
            // for a prefix.
            EXPECT_EQ(e.rfind("LoadScene bad: " + b.error, 0), 0u) << b.what << ": " << e;
            // The size is compared first because the subtraction is unsigned and would wrap round
            // if the line were shorter than the ending.
            EXPECT_TRUE(e.size() > b.errorEnd.size() &&
                        e.compare(e.size() - b.errorEnd.size(), b.errorEnd.size(), b.errorEnd) == 0)
                << b.what << ": " << e;
            // The full path to the bottom of 100,000 nested lists would alone take 200,000
            // characters, two for each "/0".
            EXPECT_LT(e.size(), 1000u) << b.what << ": one readable line";
        }
        // Nothing of the bad file is left, nothing woke, and the scene goes on.
        EXPECT_EQ(World::get().objectCount(), objects) << b.what;
        EXPECT_EQ(World::get().componentCount(), components) << b.what;
        // An empty journal also means that the good scene got no onDisable or onDestroy: it was
        // not taken down to make room for the bad one.
        EXPECT_TRUE(Journal::lines().empty()) << b.what;
        EXPECT_EQ(SceneManager::activeSceneName(), "good");
        frames(1);
        // Many of the bad files name their object A too, so a probe left over from one of them
        // would make this 2.
        EXPECT_EQ(Journal::count("A.update"), 1) << b.what;
    }
}

TEST_F(LoaderErrorsTest, BadTemplateInstanceLeavesNothing) {
    size_t objects = World::get().objectCount();
    // The last name leads from the templates folder to a file that does exist, and must be refused
    // all the same. "missing" is the plain case of a template nobody wrote.
    for (const char* name : {"loop", "broken", "deep", "missing", "../scenes/good"}) {
        Log::clear();
        // Failure is reported by a null result and a log line, not by an exception, so callers
        // have to check the pointer.
        EXPECT_EQ(instantiate(TemplateRef{name}), nullptr) << name;
        EXPECT_EQ(errorLines().size(), 1u) << name;
        EXPECT_EQ(World::get().objectCount(), objects) << name;
        // The journal needs no clearing inside the loop: no frame runs here, so a single entry
        // could only come from a component that woke in a half-built instance.
        EXPECT_TRUE(Journal::lines().empty()) << name;
    }
}

TEST_F(LoaderErrorsTest, ValidateFileChecksWithoutKeeping) {
    size_t objects = World::get().objectCount();
    std::string err;
    // validateFile takes a path with folder and extension, where loadNow takes the bare name of a
    // scene.
    EXPECT_TRUE(SceneLoader::validateFile("scenes/good.json", err)) << err;
    EXPECT_TRUE(SceneLoader::validateFile("templates/lamp.json", err)) << err;
    // The reason comes back through err and has no "LoadScene" in front, since no scene was being
    // loaded.
    EXPECT_FALSE(SceneLoader::validateFile("templates/broken.json", err));
    EXPECT_EQ(err, "templates/broken.json: /componnets: unknown key \"componnets\"");
    // The good files were built in full to be checked, or at least read, and neither they nor the
    // broken one may add to the world.
    EXPECT_EQ(World::get().objectCount(), objects);
    EXPECT_TRUE(Journal::lines().empty());
}

// Every cut of a good file, and stray bytes in it: a clear line each, never a crash.
TEST_F(LoaderErrorsTest, DamagedFilesNeverCrash) {
    size_t objects = World::get().objectCount();
    std::string good = kGood;
    std::vector<std::string> damaged;
    // Takes every third length, starting with the empty file. The whole text is never among them,
    // as n stays below its size.
    for (size_t n = 0; n < good.size(); n += 3)
        damaged.push_back(good.substr(0, n));
    // A fixed start value gives the same damage on each run, so a failure can be repeated. The
    // arithmetic is unsigned and wraps at 32 bits by definition.
    uint32_t r = 12345;
    for (int i = 0; i < 150; ++i) {
        std::string s = good;
        // Up to three bytes change in each copy; two strikes may hit the same place, or write the
        // character that was already there.
        for (int k = 0; k < 3; ++k) {
            // The low bits of such a generator repeat after a few rounds, which is why the next
            // line shifts them away before using the number.
            r = r * 1103515245u + 12345u;
            // The literal has 13 characters, so index 13 picks its closing zero byte, which is
            // wanted as a stray byte like the rest. Change the 14 together with the set: a larger
            // number would read past the end.
            s[(r >> 8) % s.size()] = "\"[]{},:0a\\/ \x01"[(r >> 20) % 14];
        }
        damaged.push_back(s);
    }
    for (const std::string& s : damaged) {
        Log::clear();
        writeContent("scenes/bad.json", s);
        // Success is allowed: a byte changed inside a name, for example, can leave a file that is
        // still good.
        bool ok = World::get().loadNow("bad");
        if (ok) {
            // The damaged scene has now replaced the good one and may hold a different number of
            // objects, so the count taken at the top is valid again only after this.
            ASSERT_TRUE(World::get().loadNow("good"));  // back to the reference scene
            continue;
        }
        ASSERT_EQ(errorLines().size(), 1u) << s;
        // Only the start is compared, because the path and the reason depend on where the damage
        // fell.
        EXPECT_EQ(errorLines()[0].rfind("LoadScene bad: scenes/bad.json: /", 0), 0u)
            << errorLines()[0];
        // Fatal, since one leftover object would make this check fail for the rest of the list
        // too.
        ASSERT_EQ(World::get().objectCount(), objects) << s;
    }
    // After all those failures the loader must still be able to load a good file.
    EXPECT_TRUE(World::get().loadNow("good"));
}

}  // namespace
}  // namespace dig::test
