// Speech in worker processes. flite's noise comes from the process's one rand() state, so a process can speak
// only one text at a time; the generator forks a few processes while it still has one thread, each with a
// voice of its own, and its pool's tasks hand them the speech clips one by one.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "tools/tone_synthesis.h"

struct SpeechWorker {
  pid_t pid;
  int socket;  // the parent's end: a job's index goes out, its clip comes back
};

struct SpeechWorkers {
  std::vector<SpeechWorker> workers;
  std::vector<int32_t> idle;  // indexes of the workers no task holds
  std::mutex lock;
  std::condition_variable freed;
};

// Forks count workers, each of which opens the speech synthesiser and makes the clip of every job index it is
// handed with makeClip. Call it while the process has one thread: a fork copies only the calling thread.
void startSpeechWorkers(SpeechWorkers& pool, int32_t count, const std::function<Clip(size_t job)>& makeClip);
// The clip of a job, made by an idle worker; the calling thread waits for it. Any thread may call this.
Clip speakOnWorker(SpeechWorkers& pool, size_t job);
// Lets the workers end and waits for them; a worker that failed fails the generation.
void stopSpeechWorkers(SpeechWorkers& pool);
