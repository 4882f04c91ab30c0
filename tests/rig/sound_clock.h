// Where a sound lies in the rig's recording. openal-soft's wave writer renders the device clock's samples into
// its file one after the other, catching up when it falls behind, so a time of the device clock is a place in
// the file, however busy the machine: tests find a sound by the clock, never by the wall clock.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace sound_clock {

inline constexpr double NanosecondsPerSecond = 1e9;
inline constexpr double FixedPointOne = 4294967296.0;  // sample offsets come as 32.32 fixed point

// The device clock in seconds; 0 when the device has no clock to give.
inline double deviceSeconds(ALCdevice* device) {
  const auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
  ALCint64SOFT nanoseconds = 0;
  if (get != nullptr) get(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return static_cast<double>(nanoseconds) / NanosecondsPerSecond;
}

// The device time at which a playing source started its buffer: the clock less the samples it has played,
// read together by the mixer. rate is the buffer's sample rate (the source plays at pitch 1).
inline double sourceStartSeconds(ALuint source, double rate) {
  const auto get = reinterpret_cast<LPALGETSOURCEI64VSOFT>(alGetProcAddress("alGetSourcei64vSOFT"));
  ALint64SOFT values[2] = {0, 0};
  if (get != nullptr) get(source, AL_SAMPLE_OFFSET_CLOCK_SOFT, values);
  return static_cast<double>(values[1]) / NanosecondsPerSecond - static_cast<double>(values[0]) / FixedPointOne / rate;
}

// The same for a source that plays one buffer, at that buffer's sample rate.
inline double sourceStartSeconds(ALuint source) {
  ALint buffer = 0, rate = 0;
  alGetSourcei(source, AL_BUFFER, &buffer);
  alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &rate);
  return rate > 0 ? sourceStartSeconds(source, rate) : 0.0;
}

}  // namespace sound_clock
