// Scenario commands of the player's settings and of the game's life: `restart` (quit and
// launch again on the same profile and settings), `window focus-lost|focus-gained|minimise|
// restore` (what the window reports) and `expect setting KEY VALUE`.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/engine/player_settings.h"
#include "platform/input/input.h"
#include "run_start.h"
#include "scenario_runner.h"

namespace dig {

namespace {

std::string shown(const SettingDef& d) {
    switch (d.kind) {
        case SettingKind::Number: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", PlayerSettings::number(d.key));
            return buf;
        }
        case SettingKind::Toggle:
            return PlayerSettings::toggle(d.key) ? "true" : "false";
        default:
            return PlayerSettings::text(d.key);
    }
}

}  // namespace

void registerSettingsScenarioCommands(ScenarioRunner& runner) {
    runner.addCommand("restart", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 1) ctx.error("restart takes no arguments");
        if (!ctx.runner.restartState) ctx.error("restart is not available in this run");
        ctx.runner.restartState();
    });
    // As the window does: the sound holds, nothing stays held, then the game's own part.
    runner.addCommand("window", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 2) ctx.error("window needs focus-lost, focus-gained, minimise or restore");
        if (a[1] == "focus-lost" || a[1] == "minimise") {
            Audio::pauseAll(true);
            Input::releaseAll();
            applicationToBackground();
        } else if (a[1] == "focus-gained" || a[1] == "restore") {
            Audio::pauseAll(false);
            applicationToFront();
        } else {
            ctx.error("window needs focus-lost, focus-gained, minimise or restore, got " + a[1]);
        }
    });
    runner.addExpectation("setting", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 4) ctx.error("expect setting needs KEY VALUE");
        const SettingDef* d = PlayerSettings::find(a[2]);
        if (!d) ctx.error("no setting " + a[2]);
        std::string got = shown(*d);
        bool ok = got == a[3];
        if (d->kind == SettingKind::Number) {
            char* end = nullptr;
            double want = std::strtod(a[3].c_str(), &end);
            if (!end || *end) ctx.error("expect setting " + a[2] + " needs a number");
            ok = std::fabs(want - PlayerSettings::number(d->key)) <= 1e-4;
        }
        ctx.expect(ok, "setting " + a[2] + " " + a[3], got);
    });
}

}  // namespace dig
