/*
 * Starts other programs through posix_spawnp, or runs a function in a forked copy of this process,
 * and turns the way the child ended into a status. Where output is wanted it comes through a pipe
 * that the parent reads to its end before it waits; waiting first could hang, since a child blocks
 * once the pipe is full. WaitFor reaps the child in all three public functions.
 */
#include "platform/linux/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string_view>

extern char** environ;

namespace korvane::testing {
namespace {

// A wait interrupted by a signal is started again. A child killed by a signal gives -1, the same
// as a failed wait.
int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// write may take only part of the text, so the loop goes on from where it stopped. On an error it
// gives up silently and the reader gets a shortened text.
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

// argv must hold at least the program's name. The pointers in args borrow from its strings and
// stay valid for the duration of the call.
int RunCommand(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp returns its error number; pid means something only when that is 0.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? WaitFor(pid) : -1;
}

std::optional<std::string> CommandOutput(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> environment;
  const auto overridden = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const std::string& extra : env) {
      if (std::string_view(extra).substr(0, extra.find('=')) == name) return true;
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Entries that env replaces are left out, since with two entries of one name it would be up to
    // the child which one it sees.
    if (!overridden(*entry)) environment.push_back(*entry);
  }
  for (const std::string& entry : env) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the program; the copy made on its standard output
  // does not inherit the flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  // While this process holds a write end, the read loop would never see the end of the output.
  close(fds[1]);
  std::string output;
  char chunk[4096];
  for (;;) {
    const ssize_t n = error == 0 ? read(fds[0], chunk, sizeof chunk) : 0;
    if (n > 0)
      output.append(chunk, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  close(fds[0]);
  // The error is tested first because without a child there is no pid to wait for.
  if (error != 0 || WaitFor(pid) != 0) return std::nullopt;
  return output;
}

ChildResult RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {false, "pipe failed"};
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {false, "fork failed"};
  }
  if (pid == 0) {
    close(fds[0]);
    int code = 0;
    try {
      // The body finishes before anything is written, so an error's text never follows half an
      // answer.
      WriteAll(fds[1], body());
    } catch (const std::exception& e) {
      WriteAll(fds[1], e.what());
      code = 1;
    } catch (...) {
      code = 1;
    }
    close(fds[1]);
    // _exit skips exit handlers and stdio flushing, so buffered output inherited from the parent
    // is not printed twice, and the child never returns into the test runner.
    _exit(code);
  }
  close(fds[1]);
  ChildResult result;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fds[0], chunk, sizeof chunk);
    if (n > 0)
      result.output.append(chunk, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  close(fds[0]);
  result.succeeded = WaitFor(pid) == 0;
  return result;
}

}  // namespace korvane::testing
