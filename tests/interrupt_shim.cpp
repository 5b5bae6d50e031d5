// Loaded with LD_PRELOAD into the program under test: raises SIGINT once, just
// before the program first waits for standard input, which is the moment a
// Ctrl-C is most easily lost. Every call then goes on to the C library's own.

#include <dlfcn.h>
#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <csignal>

namespace {

bool raised = false;

void interruptOnce(bool waitsOnInput) {
  if (!waitsOnInput || raised) return;
  raised = true;
  raise(SIGINT);
}

bool watchesInput(int nfds, const fd_set *readfds) {
  return readfds != nullptr && nfds > STDIN_FILENO && FD_ISSET(STDIN_FILENO, readfds);
}

bool watchesInput(const pollfd *fds, nfds_t nfds) {
  for (nfds_t i = 0; i < nfds; i++) {
    if (fds[i].fd == STDIN_FILENO && (fds[i].events & POLLIN) != 0) return true;
  }
  return false;
}

// The next definition of the function after this library's, the C library's.
template <typename Function>
Function next(const char *name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t read(int fd, void *buf, size_t nbytes) {
  static auto real = next<ssize_t (*)(int, void *, size_t)>("read");
  interruptOnce(fd == STDIN_FILENO);
  return real(fd, buf, nbytes);
}

int select(int nfds, fd_set *readfds, fd_set *writefds, fd_set *exceptfds, timeval *timeout) {
  static auto real = next<int (*)(int, fd_set *, fd_set *, fd_set *, timeval *)>("select");
  interruptOnce(watchesInput(nfds, readfds));
  return real(nfds, readfds, writefds, exceptfds, timeout);
}

int pselect(int nfds, fd_set *readfds, fd_set *writefds, fd_set *exceptfds, const timespec *timeout,
            const sigset_t *sigmask) {
  static auto real =
      next<int (*)(int, fd_set *, fd_set *, fd_set *, const timespec *, const sigset_t *)>(
          "pselect");
  interruptOnce(watchesInput(nfds, readfds));
  return real(nfds, readfds, writefds, exceptfds, timeout, sigmask);
}

int poll(pollfd *fds, nfds_t nfds, int timeout) {
  static auto real = next<int (*)(pollfd *, nfds_t, int)>("poll");
  interruptOnce(watchesInput(fds, nfds));
  return real(fds, nfds, timeout);
}

int ppoll(pollfd *fds, nfds_t nfds, const timespec *timeout, const sigset_t *ss) {
  static auto real = next<int (*)(pollfd *, nfds_t, const timespec *, const sigset_t *)>("ppoll");
  interruptOnce(watchesInput(fds, nfds));
  return real(fds, nfds, timeout, ss);
}

}  // extern "C"
