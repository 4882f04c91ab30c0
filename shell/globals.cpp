// Definitions of the shell's global state, with their start values.
#include "shell/globals.h"

// The run begins on the initialisation screen, at the initial window size, with no error kind set.
int32_t ScreenNumber = InitialisationScreen;
WindowSizeRecord WindowSize = {InitialWindowWidth, InitialWindowHeight};
int32_t ErrorKind = ErrorKindNone;
std::string DataFolder;
std::string SoundsFolder;
std::string ImagesFolder;
double SpeedFactor = 1.0;
std::mt19937 RandomGenerator;

int32_t TimerInterval = 0;
int32_t LastDisplayTime = 0;
int32_t LastArmTime = 0;
int32_t TickCount = 0;
int32_t ScheduleOrigin = 0;
uint8_t DisplayBusy = 0;

// No device or context exists before start-up opens them; startCapture closes and reopens the
// capture device each time it starts.
ALCdevice* CaptureDevice = nullptr;
ALCenum CaptureSamplesEnum = 0;
uint8_t CaptureRunning = 0;
int32_t CaptureClock = 0;
int32_t SamplesConsumed = 0;
int32_t NextBlockTime = 0;
uint8_t BlockWakePending = 0;
int32_t DeadlineWakeCount = 0;
int32_t EventDeadlines[EventDeadlineCount] = {0, 0, 0};
uint8_t DeadlineWake = 0;
DelayRequestRecord DelayRequest = {0, 0};

ALCdevice* PlaybackDevice = nullptr;
ALCcontext* PlaybackContext = nullptr;
