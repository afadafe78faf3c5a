// The picture story before a mission's first level: up to four pages, each a picture
// (`Images`) with its narration clips played one after the other (`audioClip1`..`4`) and one
// subtitle object per clip (`text1`..`4`). When the last clip of the last page has played, or
// when the player presses SKIP, the story hides itself and shows the level's main camera (and
// `holdBack`, the level's objects that wait for the story).
//
// It plays when the level is entered from the intro (and, in level0, only for the level in
// `levelOpen`); a restart or a level loaded directly starts without it. A page with no clips
// shows for `silentPageSeconds`. docs/cutscenes.md has the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/mission_flags.h"

namespace dig {

class MissionStory : public Component, public MissionStoryState {
  public:
    std::vector<AudioClip> audioClip1, audioClip2, audioClip3, audioClip4;
    std::vector<Ref<GameObject>> text1, text2, text3, text4;
    std::vector<Ref<GameObject>> text;      // the active page's subtitles
    std::vector<AudioClip> audioClip;       // the active page's clips
    std::vector<Ref<GameObject>> Images;    // one picture per page
    Ref<AudioSource> audioSource;           // the own object's, taken on start
    int imageCount = 0;                     // the page shown, from 0
    int audioCount = 0;                     // the clip of the page, from 0
    bool nextSound = true;                  // the current clip has not been started yet
    Ref<GameObject> MainCamera;             // shown when the story ends
    std::vector<Ref<GameObject>> holdBack;  // hidden while the story plays, shown with the camera
    int levelOpen = -1;                     // plays only when "LevelOpen" holds this; -1: any level
    float silentPageSeconds = 3;            // how long a page with no clips shows

    static constexpr int kMaxPages = 4;

    void start() override;
    void update() override;

    void SkipBtn();
    Routine AudioDelay(float time);

    // Whether this story plays in this level (entered from the intro, the right level).
    bool due() const;

    static void describe(TypeBuilder<MissionStory>& t);

  private:
    void selectPage();
    int clipCount() const;  // the active page's clips; a page with none counts one silent step
    int pageCount() const { return static_cast<int>(Images.size()); }
    int loggedAudio_ = -1, loggedImage_ = -1;
};

}  // namespace dig
