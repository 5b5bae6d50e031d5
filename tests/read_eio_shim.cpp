// Loaded with LD_PRELOAD into the program under test: its second read of
// standard input fails with EIO, as when a disk or a terminal fails. A file
// of less than a block is then read whole before the error. Every other call
// goes on to the C library's own read.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

extern "C" ssize_t read(int fd, void *buf, size_t nbytes) {
  static auto real = reinterpret_cast<ssize_t (*)(int, void *, size_t)>(dlsym(RTLD_NEXT, "read"));
  static int reads = 0;
  if (fd == STDIN_FILENO && ++reads == 2) {
    errno = EIO;
    return -1;
  }
  return real(fd, buf, nbytes);
}
