/*
 * Copies an entry's settings onto its audio source; until SetSource has supplied one, Play and
 * Stop do nothing.
 */
#include "combat/Sound.h"

void Sound::SetSource(engine::AudioSource& s) {
    source = &s;
    s.clip = clip;
    s.outputAudioMixerGroup = mixer;
    s.loop = loop;
}

void Sound::Play() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    s->volume = volume;
    s->pitch = pitch;
    s->Play();
}

void Sound::Stop() {
    if (engine::AudioSource* s = source.get()) s->Stop();
}
