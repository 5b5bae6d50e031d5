// Stands in for libFuzzer's driver where it is not available: runs the fuzz
// target once over each file named, or over every file in a directory named.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool replay(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fprintf(stderr, "roman_fuzz_replay: cannot read %s\n", path.string().c_str());
    return false;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(data.data(), data.size());
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  int replayed = 0;
  bool ok = true;
  for (int i = 1; i < argc; i++) {
    std::filesystem::path arg(argv[i]);
    if (!std::filesystem::is_directory(arg)) {
      ok = replay(arg) && ok;
      replayed++;
      continue;
    }
    for (const auto &entry : std::filesystem::directory_iterator(arg)) {
      if (!entry.is_regular_file()) continue;
      ok = replay(entry.path()) && ok;
      replayed++;
    }
  }
  printf("%s: %d inputs replayed\n", argv[0], replayed);
  return ok && replayed > 0 ? 0 : 1;
}
