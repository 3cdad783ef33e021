// Races of our own that ThreadSanitizer must report under the suite's suppressions: two threads
// of ours touch one value with nothing ordering them. A suppression that hides one of these hides
// the same fault in our code. Run as `tsan_planted_race <case>`.
#include <QByteArray>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Orders the two threads in time only: a relaxed atomic gives the checker no hand-over, so the
// accesses stay unordered for it while they never overlap for real.
std::atomic<bool> g_firstDone{false};

void WaitForFirst() {
  while (!g_firstDone.load(std::memory_order_relaxed)) {
    std::this_thread::yield();
  }
}

// The same race on a container whose code is all inlined into ours: the checker's baseline,
// whatever the suppressions say of Qt.
int RaceOnStdVector() {
  std::vector<char> bytes(16, 'a');
  std::thread writer([&bytes] {
    bytes[0] = 'b';
    g_firstDone.store(true, std::memory_order_relaxed);
  });
  WaitForFirst();
  bytes.resize(16 + 4096, 'c');
  writer.join();
  return bytes.size() == 16 + 4096 && bytes[0] == 'b' ? 0 : 1;
}

// One thread writes through data() (our code, inline), the other appends, which makes Qt
// reallocate the same buffer inside libQt6Core.
int RaceOnQByteArray() {
  QByteArray bytes(16, 'a');
  std::thread writer([&bytes] {
    bytes.data()[0] = 'b';
    g_firstDone.store(true, std::memory_order_relaxed);
  });
  WaitForFirst();
  bytes.append(QByteArray(4096, 'c'));
  writer.join();
  return bytes.size() == 16 + 4096 && bytes.at(0) == 'b' ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "stdvector") == 0) {
    return RaceOnStdVector();
  }
  if (argc == 2 && std::strcmp(argv[1], "qbytearray") == 0) {
    return RaceOnQByteArray();
  }
  std::fprintf(stderr, "usage: %s stdvector|qbytearray\n", argv[0]);
  return 2;
}
