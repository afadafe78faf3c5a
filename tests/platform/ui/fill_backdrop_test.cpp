// The progress bar's backdrop is drawn only while the bar shows some progress.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/fill_backdrop.h"
#include "platform/ui/image.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class FillBackdropTest : public WorldTest {};

TEST_F(FillBackdropTest, BackdropFollowsWhetherTheBarShowsProgress) {
    GameObject* frame = createObject("Frame");
    Image* back = frame->addComponent<Image>();
    GameObject* fillObj = createObject("Fill");
    fillObj->transform().setParent(&frame->transform(), false);
    Image* fill = fillObj->addComponent<Image>();
    fill->setFillAmount(0);
    frame->addComponent<FillBackdrop>()->fill = fill;

    struct Case {
        const char* what;
        bool fillShown;
        bool fillEnabled;
        float amount;
        bool backdrop;
    };
    const Case cases[] = {
        {"empty bar", true, true, 0.0f, false},
        {"some progress", true, true, 0.3f, true},
        {"full", true, true, 1.0f, true},
        {"fill hidden, progress kept", false, true, 0.3f, false},
        {"fill picture switched off", true, false, 0.3f, false},
        {"back to empty after a point", true, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        fillObj->setActive(c.fillShown);
        fill->setEnabled(c.fillEnabled);
        fill->setFillAmount(c.amount);
        frames(1);
        EXPECT_EQ(back->enabled(), c.backdrop) << c.what;
        EXPECT_TRUE(frame->activeSelf()) << c.what << ": the frame object itself stays shown";
    }
}

TEST_F(FillBackdropTest, NoFillWiredMeansNoBackdrop) {
    GameObject* frame = createObject("Frame");
    Image* back = frame->addComponent<Image>();
    frame->addComponent<FillBackdrop>();
    frames(1);
    EXPECT_FALSE(back->enabled());
}

}  // namespace
}  // namespace dig::test
