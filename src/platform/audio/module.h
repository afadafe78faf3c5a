#pragma once
namespace dig {
void registerAudioModule();  // AudioSource, sound clips by name, the audio subsystem
}
