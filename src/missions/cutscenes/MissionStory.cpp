/*
 * Runs the story on two counters, the page (imageCount) and the clip within it (audioCount).
 * start() decides whether to play and hides the level; update() shows the current picture and
 * subtitle and starts the clip once; the AudioDelay routine waits out the clip and moves the
 * counters on. nextSound passes the turn between them: update() clears it when a clip starts,
 * AudioDelay sets it when the next one may. The natural end and SKIP both go through SkipBtn,
 * which brings the level back.
 */
#include "missions/cutscenes/MissionStory.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
void show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.get()) o->setActive(shown);
}
}  // namespace

bool MissionStory::due() const {
    return fromIntro && (levelOpen < 0 || SettingsStore::getInt(keys::LevelOpen) == levelOpen);
}

void MissionStory::start() {
    // Must be read before fromIntro is cleared on the next line, since due() tests that flag.
    const bool play = due();
    fromIntro = false;  // one story per arrival from the intro
    if (!play) {
        // A restart, or a level loaded directly: the level as it is, with no story.
        GameStarted = true;
        gameObject().setActive(false);
        return;
    }
    // The level waits behind the story: its frame (which freezes the game behind the mission
    // statement) and what counts game time from its start come when the story ends.
    Time::setTimeScale(1);
    GameStarted = false;
    imageCount = 0;
    audioCount = 0;
    nextSound = true;
    if (auto* source = gameObject().getComponent<AudioSource>()) audioSource = Ref(source);
    show(MainCamera, false);
    for (const Ref<GameObject>& o : holdBack)
        show(o, false);
    selectPage();
}

void MissionStory::selectPage() {
    // Pointers here, copies below: text and audioClip are overwritten from the page's own lists on
    // each call, so a change made to them directly lasts only until the next update().
    const std::vector<AudioClip>* clips[kMaxPages] = {&audioClip1, &audioClip2, &audioClip3,
                                                      &audioClip4};
    const std::vector<Ref<GameObject>>* texts[kMaxPages] = {&text1, &text2, &text3, &text4};
    // Beyond the fourth page the lists stay those of the fourth.
    const int page = std::clamp(imageCount, 0, kMaxPages - 1);
    audioClip = *clips[page];
    text = *texts[page];
}

int MissionStory::clipCount() const {
    // At least one step, so that a page with no clips still gets a timer. With 0, a silent last
    // page would pass the end test before it was shown, and an earlier one would start no routine
    // and stay up.
    return std::max(1, static_cast<int>(audioClip.size()));
}

void MissionStory::update() {
    // The page's lists first, so that the end test sees the page that is showing.
    selectPage();
    // With no pictures the story ends at once. Otherwise it ends when the last page's counter has
    // passed its last clip: with 2 pages and 3 clips on the second, at imageCount 1 and audioCount
    // 3.
    if (pageCount() == 0 || (imageCount >= pageCount() - 1 && audioCount >= clipCount())) {
        SkipBtn();
        Log::debug("Complete");
        return;
    }
    // Logs only when a counter has changed, not once per frame; the start values of -1 let the
    // first pair through.
    if (audioCount != loggedAudio_ || imageCount != loggedImage_) {
        Log::debug("AudioCount" + std::to_string(audioCount));
        Log::debug("Image Count" + std::to_string(imageCount));
        loggedAudio_ = audioCount;
        loggedImage_ = imageCount;
    }
    for (int i = 0; i < pageCount(); ++i) {
        GameObject* page = Images[static_cast<size_t>(i)].get();
        if (i != imageCount) {
            if (page) page->setActive(false);
            continue;
        }
        if (page) page->setActive(true);
        for (int j = 0; j < clipCount(); ++j) {
            GameObject* line =
                j < static_cast<int>(text.size()) ? text[static_cast<size_t>(j)].get() : nullptr;
            if (j != audioCount) {
                if (line) line->setActive(false);
                continue;
            }
            // While a clip runs nextSound is false, so the frames in between neither restart it
            // nor start a second timer.
            if (!nextSound) continue;
            nextSound = false;
            if (line) line->setActive(true);
            float seconds = silentPageSeconds;
            if (j < static_cast<int>(audioClip.size())) {
                const AudioClip& clip = audioClip[static_cast<size_t>(j)];
                seconds = clip.length();
                if (AudioSource* source = audioSource.get()) {
                    source->clip = clip;
                    source->Play();
                }
            }
            startRoutine(AudioDelay(seconds));
        }
    }
}

Routine MissionStory::AudioDelay(float time) {
    if (audioCount < static_cast<int>(text.size()))
        show(text[static_cast<size_t>(audioCount)], true);
    co_await waitSeconds(time);
    ++audioCount;
    nextSound = true;
    // On the last page audioCount stays at clipCount(), which the end test in update() waits for;
    // on earlier pages it goes back to 0 as the next picture comes up.
    if (audioCount >= clipCount() && imageCount + 1 < pageCount()) {
        audioCount = 0;
        ++imageCount;
        selectPage();
    }
}

void MissionStory::SkipBtn() {
    GameStarted = true;
    show(MainCamera, true);
    for (const Ref<GameObject>& o : holdBack)
        show(o, true);
    gameObject().setActive(false);  // stops the narration and the clip timer with it
}

void MissionStory::describe(TypeBuilder<MissionStory>& t) {
    t.field("audioClip1", &MissionStory::audioClip1)
        .field("audioClip2", &MissionStory::audioClip2)
        .field("audioClip3", &MissionStory::audioClip3)
        .field("audioClip4", &MissionStory::audioClip4)
        .field("text1", &MissionStory::text1)
        .field("text2", &MissionStory::text2)
        .field("text3", &MissionStory::text3)
        .field("text4", &MissionStory::text4)
        .field("text", &MissionStory::text)
        .field("audioClip", &MissionStory::audioClip)
        .field("Images", &MissionStory::Images)
        .field("audioSource", &MissionStory::audioSource)
        .field("imageCount", &MissionStory::imageCount)
        .field("audioCount", &MissionStory::audioCount)
        .field("nextSound", &MissionStory::nextSound)
        .field("MainCamera", &MissionStory::MainCamera)
        .field("holdBack", &MissionStory::holdBack)
        .field("levelOpen", &MissionStory::levelOpen)
        .field("silentPageSeconds", &MissionStory::silentPageSeconds);
    t.op("SkipBtn", &MissionStory::SkipBtn).op("AudioDelay", &MissionStory::AudioDelay);
}

}  // namespace dig
