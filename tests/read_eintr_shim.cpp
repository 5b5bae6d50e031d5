// Loaded with LD_PRELOAD into the program under test: its first read of
// standard input fails with EINTR, as when a signal with a handler that does
// not restart system calls comes in while it waits. Every other call goes on
// to the C library's own read.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

extern "C" ssize_t read(int fd, void *buf, size_t nbytes) {
  static auto real = reinterpret_cast<ssize_t (*)(int, void *, size_t)>(dlsym(RTLD_NEXT, "read"));
  static bool interrupted = false;
  if (fd == STDIN_FILENO && !interrupted) {
    interrupted = true;
    errno = EINTR;
    return -1;
  }
  return real(fd, buf, nbytes);
}
