/*
 * Copies the level's values into the scene's GameSetup as soon as this component wakes, skipping
 * those that are unset. Calling apply again repeats the copy with the current fields.
 */
#include "level/LevelBrief.h"

#include "level/GameSetup.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace dig {

namespace {

// Gives null when the dialogue, its "Panel/Body" child or the Text on it is absent; the caller
// then leaves the statement alone.
Text* statementBody(GameSetup& frame) {
    if (!frame.missionStatementDialogue) return nullptr;
    Transform* body = frame.missionStatementDialogue->transform().find("Panel/Body");
    return body ? body->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace

void LevelBrief::awake() {
    apply();
}

bool LevelBrief::apply() {
    GameObject* camera = GameObject::find("MainCamera");
    GameSetup* frame = camera ? camera->getComponent<GameSetup>() : nullptr;
    if (!frame) return false;  // a test scene without the level frame
    if (maxTime > 0) {
        // With maxTime 120 and the clock not yet counting, both the limit and timePassed become
        // 120. Once it counts, only the limit changes, as writing timePassed would refill a
        // running clock.
        frame->maxTime = maxTime;
        // The clock is full until PLAY; a frame that started before this content keeps up.
        if (!frame->isTimeCount) frame->timePassed = maxTime;
    }
    if (goldTime > 0) frame->goldTime = goldTime;
    if (silverTime > 0) frame->silverTime = silverTime;
    if (bronzeTime > 0) frame->bronzeTime = bronzeTime;
    if (!statement.empty()) {
        if (Text* body = statementBody(*frame)) body->text = statement;
    }
    if (!instruction.empty() && frame->instructionText) frame->instructionText->text = instruction;
    return true;
}

void LevelBrief::describe(TypeBuilder<LevelBrief>& t) {
    t.field("maxTime", &LevelBrief::maxTime)
        .field("statement", &LevelBrief::statement)
        .field("instruction", &LevelBrief::instruction)
        .field("goldTime", &LevelBrief::goldTime)
        .field("silverTime", &LevelBrief::silverTime)
        .field("bronzeTime", &LevelBrief::bronzeTime);
}

}  // namespace dig
