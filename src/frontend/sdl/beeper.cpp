#include "frontend/sdl/beeper.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frontend/sdl/quiet_stderr.h"

namespace sdl_frontend {

namespace {
constexpr int16_t kAmplitude = 5000;  // loud enough to notice, well short of full scale
}

Beeper::Beeper() {
  QuietStderr quiet;
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    silence_reason_ = SDL_GetError();
    return;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 10 ms: a click stays a click
  want.callback = &Beeper::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    silence_reason_ = SDL_GetError();
    if (silence_reason_.empty()) silence_reason_ = "no audio device";
    return;
  }
  rate_ = have.freq > 0 ? have.freq : want.freq;
  SDL_PauseAudioDevice(device_, 0);
}

Beeper::~Beeper() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void Beeper::start(int ms) {
  samples_left_ = ms > 0 ? static_cast<int64_t>(ms) * rate_ / 1000 : 0;
}

void Beeper::stop() {
  samples_left_ = 0;
}

void Beeper::fill(void* self, uint8_t* stream, int len) {
  auto& b = *static_cast<Beeper*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int count = len / static_cast<int>(sizeof(int16_t));
  int64_t left = b.samples_left_.load();
  int i = 0;
  for (; i < count && left > 0; ++i, --left) {
    // The level flips every half period: 2 * frequency flips per second.
    b.phase_ += 2 * kFrequencyHz;
    if (b.phase_ >= b.rate_) {
      b.phase_ -= b.rate_;
      b.level_ = static_cast<int16_t>(-b.level_);
    }
    out[i] = static_cast<int16_t>(b.level_ * kAmplitude);
  }
  if (i < count) std::memset(out + i, 0, static_cast<size_t>(count - i) * sizeof(int16_t));
  // Only lower the count by what was played: start() or stop() may have changed it meanwhile.
  int64_t expected = b.samples_left_.load();
  while (expected > 0 &&
         !b.samples_left_.compare_exchange_weak(expected, std::max<int64_t>(0, expected - i))) {
  }
}

}  // namespace sdl_frontend
