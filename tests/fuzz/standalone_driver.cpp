// A stand-in for libFuzzer's driver, for builds without clang: every input of
// the corpus folders is run once, then inputs mutated from them are run until
// the time is up. It takes the libFuzzer options the project's scripts use:
//   fuzz_<target> [-max_total_time=S] [-seed=N] [-runs=N] [-max_len=N]
//                 [-artifact_prefix=P] <corpus folder or file>...
// A run that aborts, or that a sanitizer stops, leaves its input in
// <artifact prefix>crash-<hash> (named as libFuzzer names its finds), so that
// it can be kept among the regression inputs.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Options {
    double maxSeconds = 0;
    unsigned seed = 0;
    long long runs = -1;
    std::size_t maxLength = 0;
    std::string artifactPrefix = "./";
    std::vector<std::string> inputs;
};

// The input being run, for the crash report; written from a signal handler,
// so everything it needs is prepared before the run.
const Bytes* gCurrent = nullptr;
char gArtifactPath[4096];

std::uint64_t Hash(const Bytes& bytes)
{
    std::uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

void PrepareArtifactPath(const Options& options, const Bytes& input)
{
    std::snprintf(gArtifactPath, sizeof gArtifactPath, "%scrash-%016llx", options.artifactPrefix.c_str(),
                  static_cast<unsigned long long>(Hash(input)));
}

void SaveCurrentInput()
{
    if (!gCurrent) return;
    const int fd = open(gArtifactPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < gCurrent->size()) {
        const ssize_t n = write(fd, gCurrent->data() + done, gCurrent->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    static const char note[] = "\nfuzz driver: the failing input is kept in ";
    (void)!write(2, note, sizeof note - 1);
    (void)!write(2, gArtifactPath, std::strlen(gArtifactPath));
    (void)!write(2, "\n", 1);
    gCurrent = nullptr;
}

void OnFatalSignal(int signal)
{
    SaveCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallCrashHandlers()
{
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCurrentInput);
}

bool TakeOption(const std::string& arg, const char* name, std::string& value)
{
    const std::string prefix = std::string("-") + name + "=";
    if (arg.rfind(prefix, 0) != 0) return false;
    value = arg.substr(prefix.size());
    return true;
}

Options ParseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string v;
        if (TakeOption(arg, "max_total_time", v)) o.maxSeconds = std::atof(v.c_str());
        else if (TakeOption(arg, "seed", v)) o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else if (TakeOption(arg, "runs", v)) o.runs = std::atoll(v.c_str());
        else if (TakeOption(arg, "max_len", v)) o.maxLength = static_cast<std::size_t>(std::atoll(v.c_str()));
        else if (TakeOption(arg, "artifact_prefix", v)) o.artifactPrefix = v;
        else if (TakeOption(arg, "print_final_stats", v)) {}   // the summary line is always printed
        else if (arg.rfind("-", 0) == 0) std::fprintf(stderr, "fuzz driver: option %s ignored\n", arg.c_str());
        else o.inputs.push_back(arg);
    }
    if (o.seed == 0) o.seed = static_cast<unsigned>(std::random_device{}());
    return o;
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The corpus, in a fixed order so that a seed always gives the same run.
std::vector<Bytes> LoadCorpus(const std::vector<std::string>& inputs)
{
    std::vector<fs::path> files;
    for (const std::string& input : inputs) {
        if (fs::is_directory(input)) {
            for (const auto& entry : fs::recursive_directory_iterator(input))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(input)) {
            files.push_back(input);
        } else {
            std::fprintf(stderr, "fuzz driver: no corpus at %s\n", input.c_str());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const fs::path& f : files) corpus.push_back(ReadFile(f));
    return corpus;
}

// Bytes that often change a reader's path: bounds, signs, separators, NUL.
const char* const kTokens[] = {"-1", "0", "#", "-", "999", "2147483648", "-8", "\r\n", "=", ";", "[", "]", "\\",
                               "/", ".", "\xff\xfe", "\x00", "\xff", "\x7f", "%s", "65535", "1000"};

class Mutator {
public:
    Mutator(const std::vector<Bytes>& corpus, unsigned seed, std::size_t maxLength)
        : corpus_(corpus), rng_(seed), maxLength_(maxLength) {}

    Bytes Next()
    {
        Bytes b = corpus_.empty() ? Bytes{} : corpus_[Below(corpus_.size())];
        const int steps = 1 + static_cast<int>(Below(8));
        for (int i = 0; i < steps; ++i) MutateOnce(b);
        if (b.size() > maxLength_) b.resize(maxLength_);
        return b;
    }

private:
    std::size_t Below(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_) : 0; }
    std::uint8_t AnyByte() { return static_cast<std::uint8_t>(Below(256)); }

    void MutateOnce(Bytes& b)
    {
        const std::size_t at = Below(b.size() + 1);
        switch (Below(b.empty() ? 3 : 9)) {
        case 0: b.insert(b.begin() + at, AnyByte()); break;
        case 1: InsertToken(b, at); break;
        case 2: Splice(b, at); break;
        case 3: b[at % b.size()] ^= static_cast<std::uint8_t>(1u << Below(8)); break;
        case 4: b[at % b.size()] = AnyByte(); break;
        case 5: b.erase(b.begin() + at % b.size(), b.begin() + std::min(b.size(), at % b.size() + 1 + Below(16))); break;
        case 6: Duplicate(b); break;
        case 7: b[at % b.size()] = static_cast<std::uint8_t>(b[at % b.size()] + 1 - 2 * static_cast<int>(Below(2))); break;
        default: b.resize(Below(b.size() + 1)); break;
        }
    }
    void InsertToken(Bytes& b, std::size_t at)
    {
        const char* t = kTokens[Below(std::size(kTokens))];
        const std::size_t n = *t ? std::strlen(t) : 1;
        b.insert(b.begin() + at, t, t + n);
    }
    // A piece of another input of the corpus.
    void Splice(Bytes& b, std::size_t at)
    {
        if (corpus_.empty()) return;
        const Bytes& other = corpus_[Below(corpus_.size())];
        if (other.empty()) return;
        const std::size_t from = Below(other.size());
        const std::size_t n = 1 + Below(std::min<std::size_t>(other.size() - from, 64));
        b.insert(b.begin() + at, other.begin() + from, other.begin() + from + n);
    }
    void Duplicate(Bytes& b)
    {
        const std::size_t from = Below(b.size());
        const std::size_t n = 1 + Below(std::min<std::size_t>(b.size() - from, 32));
        const Bytes piece(b.begin() + from, b.begin() + from + n);
        b.insert(b.begin() + Below(b.size() + 1), piece.begin(), piece.end());
    }

    const std::vector<Bytes>& corpus_;
    std::mt19937 rng_;
    std::size_t maxLength_;
};

void RunOne(const Options& options, const Bytes& input)
{
    PrepareArtifactPath(options, input);
    gCurrent = &input;
    // A copy of its own, as libFuzzer gives, so that a read past the end is seen.
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[input.size() ? input.size() : 1]);
    if (!input.empty()) std::memcpy(copy.get(), input.data(), input.size());
    LLVMFuzzerTestOneInput(copy.get(), input.size());
    gCurrent = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    InstallCrashHandlers();
    const std::vector<Bytes> corpus = LoadCorpus(options.inputs);
    std::size_t longest = 64;
    for (const Bytes& b : corpus) longest = std::max(longest, b.size());
    const std::size_t maxLength = options.maxLength ? options.maxLength : std::max<std::size_t>(4096, longest);

    const auto start = std::chrono::steady_clock::now();
    long long runs = 0;
    for (const Bytes& input : corpus) {
        RunOne(options, input);
        ++runs;
    }
    const long long corpusRuns = runs;
    Mutator mutator(corpus, options.seed, maxLength);
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // Without a limit of runs or time, only the corpus is run.
    const bool limited = options.runs >= 0 || options.maxSeconds > 0;
    while (limited && (options.runs < 0 || runs < options.runs) &&
           (options.maxSeconds <= 0 || elapsed() < options.maxSeconds)) {
        RunOne(options, mutator.Next());
        ++runs;
    }
    std::printf("fuzz driver: seed %u, %lld corpus inputs and %lld mutated inputs run in %.1f s, no failure\n",
                options.seed, corpusRuns, runs - corpusRuns, elapsed());
    return 0;
}
