// The speech workers: forked processes on the ends of socket pairs. A request is one job index (8 bytes); the
// answer is the clip's sample count (8 bytes) and its float samples. A worker ends when its socket closes.
// Every text is spoken from the same seed of the noise (speech.h), so the bytes do not depend on which worker
// made a clip, nor after what.
#include "tools/speech_workers.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tools/generation_failure.h"
#include "tools/speech.h"

namespace {
constexpr int WorkerFailedExitCode = GenerationFailedExitCode;

// Whole transfers over a socket, however the kernel splits them; false when the other end is gone.
bool sendAll(int socket, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool receiveAll(int socket, void* data, size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::recv(socket, bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// The worker's life: requests until the parent closes its end. A job that fails ends the worker, which closes
// the socket, so the parent never waits for an answer that cannot come. The worker leaves with _exit, so that
// nothing of the parent's (buffered output, exit handlers) runs twice.
[[noreturn]] void serveSpeech(int socket, const std::function<Clip(size_t)>& makeClip) {
  openSpeech();
  uint64_t job = 0;
  while (receiveAll(socket, &job, sizeof job)) {
    const Clip clip = makeClip(static_cast<size_t>(job));
    const uint64_t count = clip.size();
    if (!sendAll(socket, &count, sizeof count) || !sendAll(socket, clip.data(), count * sizeof(float)))
      ::_exit(WorkerFailedExitCode);
  }
  ::_exit(0);
}

int32_t takeIdleWorker(SpeechWorkers& pool) {
  std::unique_lock<std::mutex> held(pool.lock);
  pool.freed.wait(held, [&] { return !pool.idle.empty(); });
  const int32_t index = pool.idle.back();
  pool.idle.pop_back();
  return index;
}

void giveBackWorker(SpeechWorkers& pool, int32_t index) {
  {
    std::lock_guard<std::mutex> held(pool.lock);
    pool.idle.push_back(index);
  }
  pool.freed.notify_one();
}
}  // namespace

void startSpeechWorkers(SpeechWorkers& pool, int32_t count, const std::function<Clip(size_t)>& makeClip) {
  for (int32_t i = 0; i < count; ++i) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
      failGeneration(std::string("cannot start a speech worker: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) failGeneration(std::string("cannot start a speech worker: ") + std::strerror(errno));
    if (pid == 0) {
      ::close(ends[0]);
      // The sockets of the workers forked before belong to the parent.
      for (const SpeechWorker& earlier : pool.workers) ::close(earlier.socket);
      serveSpeech(ends[1], makeClip);
    }
    ::close(ends[1]);
    pool.workers.push_back({pid, ends[0]});
    pool.idle.push_back(i);
  }
}

Clip speakOnWorker(SpeechWorkers& pool, size_t job) {
  const int32_t index = takeIdleWorker(pool);
  const int socket = pool.workers[static_cast<size_t>(index)].socket;
  const uint64_t request = job;
  uint64_t count = 0;
  if (!sendAll(socket, &request, sizeof request) || !receiveAll(socket, &count, sizeof count))
    failGeneration("speakOnWorker", "a speech worker ended before job " + std::to_string(job));
  Clip clip(static_cast<size_t>(count));
  if (!receiveAll(socket, clip.data(), clip.size() * sizeof(float)))
    failGeneration("speakOnWorker", "a speech worker ended within job " + std::to_string(job));
  giveBackWorker(pool, index);
  return clip;
}

void stopSpeechWorkers(SpeechWorkers& pool) {
  bool failed = false;
  for (const SpeechWorker& worker : pool.workers) ::close(worker.socket);
  for (const SpeechWorker& worker : pool.workers) {
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  pool.workers.clear();
  pool.idle.clear();
  if (failed) failGeneration("stopSpeechWorkers", "a speech worker failed");
}
