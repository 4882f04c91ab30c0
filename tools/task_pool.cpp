// The worker pool: threads pull the next task index from one counter.
#include "tools/task_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/cpus.h"

// Each thread claims task indexes with the atomic post-increment, so every task runs once, and a
// thread stops at its first index past the end.
void runTasks(const std::vector<std::function<void()>>& tasks, int32_t threadCount) {
  std::atomic<size_t> next{0};
  auto worker = [&]() {
    for (size_t index = next++; index < tasks.size(); index = next++) tasks[index]();
  };
  // Thread count is clamped to 1..tasks.size(): asking 8 threads for 3 tasks starts 3, and an
  // empty list still runs one worker, which returns at once.
  const int32_t threads = std::max<int32_t>(1, std::min<int32_t>(threadCount, static_cast<int32_t>(tasks.size())));
  std::vector<std::thread> pool;
  for (int32_t i = 1; i < threads; ++i) pool.emplace_back(worker);
  // The calling thread works as well, so only threads - 1 threads are started.
  worker();
  for (std::thread& thread : pool) thread.join();
}

int32_t availableThreads() { return platform::usableCpus(); }
