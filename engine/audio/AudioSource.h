// Something in the scene that makes sound: a clip played from the start
// (Play, optionally looping) plus any number of overlapping one-shots
// (PlayOneShot). volume, pitch and loop are read by the mixer every frame, so
// changing them affects what is already playing. The voices live in the
// world's AudioSystem; a source that is disabled or destroyed fades out.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;    // what Play plays
    float volume = 1.0f;  // 0..1, also scales the one-shots
    float pitch = 1.0f;   // speed factor for every voice of this source: 2 = twice as fast, an octave up
    bool loop = false;    // the Play voice only; one-shots never loop
    // Started on the very sample this source's Play voice runs out (not when
    // it is stopped): an intro runs into its loop without a gap. A Play call
    // on it in the next frame finds it already sounding and leaves it be.
    Ref<AudioSource> followedBy;

    // Restarts `clip` from the beginning (a playing Play voice fades out under it).
    void Play();
    // Plays `oneShot` once on top of whatever plays; volume × volumeScale.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // Ends every voice of this source, one-shots included; isPlaying is false at once.
    void Stop();
    // True while the Play voice or any one-shot is still sounding.
    bool isPlaying() const;
    // Play head of the Play voice, seconds into its clip (0 when it is not playing).
    float time() const;
    void SetTime(float seconds);

    void OnDisable() override { Stop(); }
};

}  // namespace engine
