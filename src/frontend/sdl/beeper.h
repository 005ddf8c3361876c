// The buzzer: a square wave of about 2 kHz on the default audio device, as the machine's beep.
// Without an audio device the beeper stays silent and the caller still waits; the audio
// libraries' own complaints are kept off the terminal and one reason is kept instead.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace sdl_frontend {

class Beeper {
 public:
  static constexpr int kFrequencyHz = 2000;

  // Opens the default audio device (SDL's audio subsystem is started here if need be).
  Beeper();
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  [[nodiscard]] bool has_sound() const { return device_ != 0; }
  // Why there is no sound, in a few words (empty when there is).
  [[nodiscard]] const std::string& silence_reason() const { return silence_reason_; }
  // Sounds for ms milliseconds from now (a new call replaces what is still playing).
  void start(int ms);
  void stop();

 private:
  static void fill(void* self, uint8_t* stream, int len);
  uint32_t device_ = 0;
  std::string silence_reason_;
  int rate_ = 48000;
  std::atomic<int64_t> samples_left_{0};
  // Touched by the audio thread only.
  int64_t phase_ = 0;
  int16_t level_ = 1;
};

}  // namespace sdl_frontend
