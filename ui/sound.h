// Sound: starts playing a wave file and returns at once.
#pragma once

#include <string>

namespace ui {

// Starts playing the wave file of that relative name, looked up in the current
// directory first and then beside the program. Never blocks, never fails the
// caller: a missing or unreadable file, no sound server or no device plays the
// desktop's default event sound where there is one, else nothing.
void PlaySoundAsync(const std::string& fileName);

// Gets the sound ready on its own thread -- the library loaded, the sound
// server connected -- so that the first sound costs no more than any other.
// Returns at once; the application calls it at the first key or button
// press, the earliest a login check can come.
void PrepareSound();

// Tests replace the player to see what was played.
using SoundPlayer = void (*)(const std::string& fileName);
void SetSoundPlayer(SoundPlayer player);  // nullptr: the real player

}  // namespace ui
