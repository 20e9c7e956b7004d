// The driver of a fuzz target where libFuzzer is missing (g++ builds): it
// mutates the seed inputs at random, from a fixed seed, and runs the target
// on each mutant. It takes the libFuzzer options that the scripts use, so
// both drivers run the same way:
//   -max_total_time=S  stop after S seconds
//   -runs=N            stop after N inputs
//   -seed=N            the random seed (default 1)
//   -timeout=S         an input that runs over S seconds fails (default 5)
//   -artifact_prefix=P the failing input is written to P + "crash" or
//                      P + "timeout"
//   -seed_inputs=A,B   seed files
//   -dict=FILE         tokens to put into the inputs, one "quoted" token
//                      a line in libFuzzer's dictionary form
// and ignores libFuzzer's other -name=value options.
// Other arguments are seed directories or seed files; without
// -max_total_time and -runs, the files are run once each, as libFuzzer does.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Input = std::vector<std::uint8_t>;

// What a signal handler or the sanitizer's last call writes out; set before
// each run. Signal handlers can reach nothing else.
struct Current {
  const std::uint8_t* Data = nullptr;
  std::size_t Size = 0;
  char CrashPath[4096] = "crash";
  char TimeoutPath[4096] = "timeout";
};
Current current;

void WriteCurrent(const char* path) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < current.Size) {
    const ssize_t n = write(fd, current.Data + written, current.Size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(fd);
}

void Say(const char* text) {
  const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void OnCrash() {
  WriteCurrent(current.CrashPath);
  Say("mutation loop: the failing input is in ");
  Say(current.CrashPath);
  Say("\n");
}

void OnTimeout(int) {
  WriteCurrent(current.TimeoutPath);
  Say("mutation loop: an input ran over the time limit; it is in ");
  Say(current.TimeoutPath);
  Say("\n");
  _exit(70);
}

void OnFatalSignal(int signal) {
  OnCrash();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

struct Options {
  double Seconds = 0;
  long Runs = -1;
  unsigned Seed = 1;
  unsigned Timeout = 5;
  std::string ArtifactPrefix;
  std::vector<std::string> Seeds;
  std::vector<std::string> Files;
  std::string Dictionary;
};

bool TakeValue(const std::string& argument, const char* name, std::string& value) {
  const std::string prefix = std::string("-") + name + "=";
  if (argument.rfind(prefix, 0) != 0) return false;
  value = argument.substr(prefix.size());
  return true;
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::string value;
    if (TakeValue(argument, "max_total_time", value)) {
      options.Seconds = std::stod(value);
    } else if (TakeValue(argument, "runs", value)) {
      options.Runs = std::stol(value);
    } else if (TakeValue(argument, "seed", value)) {
      options.Seed = static_cast<unsigned>(std::stoul(value));
    } else if (TakeValue(argument, "timeout", value)) {
      options.Timeout = static_cast<unsigned>(std::stoul(value));
    } else if (TakeValue(argument, "artifact_prefix", value)) {
      options.ArtifactPrefix = value;
    } else if (TakeValue(argument, "dict", value)) {
      options.Dictionary = value;
    } else if (TakeValue(argument, "seed_inputs", value)) {
      std::size_t start = 0;
      while (start <= value.size()) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        if (comma > start) options.Seeds.push_back(value.substr(start, comma - start));
        start = comma + 1;
      }
    } else if (argument.rfind('-', 0) == 0 && argument.find('=') != std::string::npos) {
      // libFuzzer's other options tune what this loop does not have.
    } else if (argument.rfind('-', 0) == 0) {
      std::fprintf(stderr, "mutation loop: unknown option %s\n", argument.c_str());
      std::exit(2);
    } else if (DIR* directory = opendir(argument.c_str())) {
      while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] != '.') options.Seeds.push_back(argument + "/" + entry->d_name);
      }
      closedir(directory);
    } else {
      options.Files.push_back(argument);
    }
  }
  return options;
}

Input ReadInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mutation loop: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const Input& input, unsigned timeout) {
  current.Data = input.data();
  current.Size = input.size();
  alarm(timeout);
  LLVMFuzzerTestOneInput(input.data(), input.size());
  alarm(0);
}

// The tokens of a dictionary file: the text between the first and the last
// double quote of each line that has two, with \\, \" and \xNN undone;
// '#' starts a comment line.
std::vector<Input> ReadDictionary(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "mutation loop: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::vector<Input> tokens;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (line.starts_with('#') || open == std::string::npos || close <= open) continue;
    Input token;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 3 < close && line[i + 1] == 'x') {
        token.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
        i += 3;
      } else if (line[i] == '\\' && i + 1 < close) {
        token.push_back(static_cast<std::uint8_t>(line[++i]));
      } else {
        token.push_back(static_cast<std::uint8_t>(line[i]));
      }
    }
    tokens.push_back(token);
  }
  return tokens;
}

// Bytes that the dialogues and the record treat specially.
constexpr std::uint8_t Interesting[] = {0,   1,    '\n', '\r', ' ', '0', '1',  '9', '-',
                                        '.', 'e',  'y',  'n',  'm', 'c', 'k',  'N', 'L',
                                        'q', 0x7f, 0x80, 0xff, 20,  80,  0x81, 0x87};

Input Mutate(const std::vector<Input>& seeds, const std::vector<Input>& tokens,
             std::mt19937& random) {
  Input input = seeds[random() % seeds.size()];
  const int steps = 1 + static_cast<int>(random() % 8);
  for (int step = 0; step < steps; ++step) {
    const std::size_t size = input.size();
    const std::size_t at = size == 0 ? 0 : random() % size;
    // Without a dictionary the mutants are those of a loop that has none.
    switch (random() % (tokens.empty() ? 8 : 9)) {
      case 0:
        if (size) input[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (size) input[at] = static_cast<std::uint8_t>(random());
        break;
      case 2:
        if (size) input[at] = Interesting[random() % std::size(Interesting)];
        break;
      case 3:
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                     Interesting[random() % std::size(Interesting)]);
        break;
      case 4:
        if (size) {
          const std::size_t length = 1 + random() % std::min<std::size_t>(size - at, 64);
          input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                      input.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        break;
      case 5:
        if (size) {
          const std::size_t length = 1 + random() % std::min<std::size_t>(size - at, 64);
          const Input piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + length));
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(random() % (size + 1)),
                       piece.begin(), piece.end());
        }
        break;
      case 6: {
        // The tail of another seed, from a random place.
        const Input& other = seeds[random() % seeds.size()];
        if (!other.empty()) {
          const std::size_t from = random() % other.size();
          input.resize(std::min(at, input.size()));
          input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        }
        break;
      }
      case 7:
        // A shorter input, or a few zero bytes more.
        input.resize(random() % 2 ? at : size + random() % 16);
        break;
      default: {
        const Input& token = tokens[random() % tokens.size()];
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
      }
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseArguments(argc, argv);
  std::snprintf(current.CrashPath, sizeof current.CrashPath, "%scrash",
                options.ArtifactPrefix.c_str());
  std::snprintf(current.TimeoutPath, sizeof current.TimeoutPath, "%stimeout",
                options.ArtifactPrefix.c_str());
  signal(SIGALRM, OnTimeout);
  signal(SIGABRT, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer reports faults itself, and calls back before it ends.
  __sanitizer_set_death_callback(OnCrash);
#else
  for (const int fatal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) signal(fatal, OnFatalSignal);
#endif

  if (options.Seconds <= 0 && options.Runs < 0) {
    for (const std::string& path : options.Files) Run(ReadInput(path), options.Timeout);
    std::fprintf(stderr, "mutation loop: ran %zu inputs\n", options.Files.size());
    return 0;
  }
  std::vector<Input> seeds;
  for (const std::string& path : options.Seeds) seeds.push_back(ReadInput(path));
  for (const std::string& path : options.Files) seeds.push_back(ReadInput(path));
  if (seeds.empty()) seeds.emplace_back();
  for (const Input& seed : seeds) Run(seed, options.Timeout);
  const std::vector<Input> tokens =
      options.Dictionary.empty() ? std::vector<Input>() : ReadDictionary(options.Dictionary);

  std::mt19937 random(options.Seed);
  const auto start = std::chrono::steady_clock::now();
  long runs = 0;
  for (; options.Runs < 0 || runs < options.Runs; ++runs) {
    if (options.Seconds > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            options.Seconds) {
      break;
    }
    Run(Mutate(seeds, tokens, random), options.Timeout);
  }
  std::fprintf(stderr, "mutation loop: %zu seeds, %ld mutants, no failure\n", seeds.size(), runs);
  return 0;
}
