#include "sound/sound.h"

#include "core/program.h"

namespace corvella {

void ProbeSoundDevice(Program& p) { p.g.SoundCapability = "None"; }
void SpeakBid(Program&, int) {}
void Announce(Program&, int, const std::string&) {}
void PlayTrickSound(Program&, int, const std::string&) {}
void PlayShuffleSound(Program&) {}
void CloseSoundDevice(Program& p) { p.os.wave.close(); }
void OpenNumbersFile(Program&) {}
void OpenVoiceFile(Program&) {}
void CheckSoundFiles(Program&) {}
void CheckSoundDevice(Program&) {}

}  // namespace corvella
