// Sound: starts playing a wave file and returns at once.
#pragma once

#include <string>

namespace ui {

// Starts playing the wave file of that relative name, looked up in the current
// directory first and then beside the program. Never blocks, never fails the
// caller: a missing or unreadable file, no sound server or no device plays the
// desktop's default event sound where there is one, else nothing.
void PlaySoundAsync(const std::string& fileName);

// Tests replace the player to see what was played.
using SoundPlayer = void (*)(const std::string& fileName);
void SetSoundPlayer(SoundPlayer player);  // nullptr: the real player

}  // namespace ui
