// Writes the program's sound effects as 16-bit mono wave files:
//   <out>/Sons/waSons/<name>.wav and <out>/Sons/mpSons/mp<name>.wav
// and the test sound <out>/Aide/_gif/mpTest.wav that tells the sound sets
// apart. Each effect is a short sum of tones, sweeps and filtered noise
// bursts; the noise comes from a fixed generator, so that every build writes
// the same bytes.
// Usage: soundgen <program folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Samples per second, used both to synthesise and in the wave header, so pitch and playing time
// agree. Frequencies, overtones included, must stay below half of it, 11025 Hz, or they fold back
// as false lower pitches.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Render picks the routine by this value: Tone goes to AddTone, Noise to AddNoise, and the
// remaining case to AddClicks, which builds its claps out of AddNoise bursts.
enum class Shape { Tone, Noise, Clicks };

// One component of an effect: a tone (with its harmonics) sliding from one
// frequency to another, or a burst of noise, under an attack-decay envelope.
struct Part {
    Shape shape;
    double start, length;      // seconds
    // Clicks read only fromHz, as the pitch around which the claps are scattered.
    double fromHz, toHz;       // tones: the pitch slides; noise: the band's centre
    // Sets the balance between the parts of one effect only, since Render rescales the finished
    // mix to a fixed peak.
    double volume;             // 0-1
    // For Clicks this fades the series of claps from one to the next; the claps themselves have a
    // fixed, much faster decay.
    double decay;              // per second, exponential
    // The count includes the fundamental: 1 gives a pure sine, and 0 would give silence.
    int harmonics;             // tones: how many overtones
    double vibratoHz;          // tones: pitch wobble
};

struct Effect {
    // Also the file name; main adds the folder, the extension and, for the second set, the "mp"
    // prefix.
    const char* name;
    std::vector<Part> parts;
};

// The sounds by their file names. Slot 0 (a card dealt) has none.
const std::vector<Effect> kEffects = {
    {"Bruit2", {{Shape::Noise, 0, 0.09, 2500, 1800, 0.8, 45, 0, 0}}},                          // a card played
    {"Bruit3", {{Shape::Noise, 0, 0.32, 1200, 3500, 0.6, 9, 0, 0}}},                           // cards gathered
    {"Bravos1", {{Shape::Clicks, 0, 1.4, 2200, 2200, 0.7, 1.2, 0, 0}}},                        // applause
    {"Bravos2", {{Shape::Clicks, 0, 2.0, 2600, 2600, 0.8, 0.8, 0, 0},
                 {Shape::Tone, 0, 0.5, 523, 523, 0.25, 3, 3, 0}, {Shape::Tone, 0.15, 0.5, 659, 659, 0.25, 3, 3, 0},
                 {Shape::Tone, 0.3, 0.8, 784, 784, 0.25, 2, 3, 0}}},
    {"Yahoo", {{Shape::Tone, 0, 0.22, 330, 660, 0.5, 4, 4, 0}, {Shape::Tone, 0.2, 0.35, 660, 440, 0.5, 4, 4, 6}}},
    {"Plouf", {{Shape::Tone, 0, 0.35, 700, 120, 0.6, 8, 2, 0}, {Shape::Noise, 0.05, 0.3, 900, 400, 0.4, 10, 0, 0}}},
    {"HoOu", {{Shape::Tone, 0, 0.3, 294, 294, 0.5, 3, 4, 5}, {Shape::Tone, 0.3, 0.45, 262, 196, 0.5, 3, 4, 5}}},
    {"Bonanza", {{Shape::Tone, 0, 0.2, 523, 523, 0.4, 5, 3, 0}, {Shape::Tone, 0.15, 0.2, 659, 659, 0.4, 5, 3, 0},
                 {Shape::Tone, 0.3, 0.2, 784, 784, 0.4, 5, 3, 0}, {Shape::Tone, 0.45, 0.7, 1047, 1047, 0.45, 2, 3, 4}}},
    {"Oohouch", {{Shape::Tone, 0, 0.25, 392, 370, 0.5, 4, 3, 4}, {Shape::Tone, 0.22, 0.45, 311, 233, 0.5, 3, 3, 4}}},
    {"Toux", {{Shape::Noise, 0, 0.14, 500, 350, 0.8, 18, 0, 0}, {Shape::Noise, 0.22, 0.16, 450, 300, 0.8, 16, 0, 0}}},
    {"Ah", {{Shape::Tone, 0, 0.35, 220, 205, 0.5, 6, 6, 5}}},
    {"Ahoo", {{Shape::Tone, 0, 0.25, 247, 247, 0.5, 4, 5, 0}, {Shape::Tone, 0.22, 0.45, 330, 370, 0.5, 3, 5, 5}}},
    {"Gong", {{Shape::Tone, 0, 2.2, 110, 108, 0.5, 1.6, 1, 0}, {Shape::Tone, 0, 2.0, 277, 275, 0.3, 2.0, 1, 0},
              {Shape::Tone, 0, 1.6, 412, 410, 0.2, 2.6, 1, 0}, {Shape::Tone, 0, 1.2, 587, 585, 0.12, 3.2, 1, 0}}},
    {"Doulou", {{Shape::Tone, 0, 0.7, 349, 262, 0.5, 2.5, 4, 7}}},
    {"GnaHaHa", {{Shape::Tone, 0, 0.14, 440, 420, 0.5, 8, 5, 0}, {Shape::Tone, 0.18, 0.14, 392, 370, 0.5, 8, 5, 0},
                 {Shape::Tone, 0.36, 0.14, 349, 330, 0.5, 8, 5, 0}, {Shape::Tone, 0.54, 0.3, 311, 262, 0.5, 6, 5, 0}}},
    {"Tada", {{Shape::Tone, 0, 0.12, 523, 523, 0.35, 6, 3, 0}, {Shape::Tone, 0, 0.12, 659, 659, 0.3, 6, 3, 0},
              {Shape::Tone, 0.16, 0.7, 523, 523, 0.35, 2.5, 3, 0}, {Shape::Tone, 0.16, 0.7, 659, 659, 0.3, 2.5, 3, 0},
              {Shape::Tone, 0.16, 0.7, 784, 784, 0.3, 2.5, 3, 0}}},
};

// Kept out of kEffects so that main's loop does not write it into the two sound folders.
const Effect kTestSound = {"mpTest", {{Shape::Tone, 0, 0.05, 880, 880, 0.05, 20, 1, 0}}};

// A fixed linear congruential generator: the same noise every build.
struct Noise {
    // Changing the seed or the constants below changes the bytes of the effects that use noise or
    // clicks.
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so the bottom 8 are dropped. The
        // remaining 24 bits, 0 to 16777215, divided by 2^23 and less 1, give a value from -1 up to
        // just under 1.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// Rises linearly to 1, decays exponentially from there, then fades linearly to 0 at the end, so
// that a part neither starts nor stops with a click. The quarter-length cap keeps both ramps
// inside short parts: at 0.09 s the attack is 0.01 s and the release 0.0225 s.
double Envelope(double t, double length, double decay) {
    const double attack = std::min(0.01, length / 4);
    const double release = std::min(0.03, length / 4);
    double level = t < attack ? t / attack : std::exp(-decay * (t - attack));
    if (t > length - release) level *= std::max(0.0, (length - t) / release);
    return level;
}

void AddTone(std::vector<double>& out, const Part& p) {
    const int first = static_cast<int>(p.start * kRate), count = static_cast<int>(p.length * kRate);
    double phase = 0;
    // The second test cuts off whatever would run past the mix buffer.
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double slide = p.fromHz + (p.toHz - p.fromHz) * (t / p.length);
        const double hz = slide * (1 + (p.vibratoHz > 0 ? 0.02 * std::sin(2 * kPi * p.vibratoHz * t) : 0));
        // The phase is summed step by step because the pitch moves; sin(2 * pi * hz * t) with a
        // changing hz would sweep at the wrong rate and distort the vibrato.
        phase += 2 * kPi * hz / kRate;
        double v = 0;
        // Overtone h has 1/h² of the fundamental's strength: 1, 1/4, 1/9 and so on.
        for (int h = 1; h <= p.harmonics; ++h) v += std::sin(phase * h) / (h * h);
        out[first + i] += p.volume * Envelope(t, p.length, p.decay) * v;
    }
}

// Noise through a two-pole resonator at the band's centre.
void AddNoise(std::vector<double>& out, const Part& p, Noise& noise) {
    const int first = static_cast<int>(p.start * kRate), count = static_cast<int>(p.length * kRate);
    double y1 = 0, y2 = 0;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = p.fromHz + (p.toHz - p.fromHz) * (t / p.length);
        // r is the pole radius: nearer 1 the band narrows and rings longer, and at 1 or above the
        // filter no longer dies away. c steers the resonance to hz.
        const double r = 0.97, c = 2 * r * std::cos(2 * kPi * hz / kRate);
        const double y = noise.Next() * 0.15 + c * y1 - r * r * y2;
        // y2 must take the old y1 before y1 is overwritten.
        y2 = y1;
        y1 = y;
        out[first + i] += p.volume * Envelope(t, p.length, p.decay) * y;
    }
}

// Many short claps spread over the part's length, thinning out.
void AddClicks(std::vector<double>& out, const Part& p, Noise& noise) {
    // 40 claps a second on average, so a part of 2 s gets 80.
    const int claps = static_cast<int>(p.length * 40);
    for (int k = 0; k < claps; ++k) {
        // The random factor lies in 0 to 1 and its reach grows with k. In a 2 s part the first
        // clap falls within 0.6 s and the last within about 1.98 s, so claps crowd the beginning.
        const double at = p.start + p.length * (0.5 + 0.5 * noise.Next()) * (0.3 + 0.7 * k / claps);
        const double strength = std::exp(-p.decay * (at - p.start));
        // Each clap starts at 0.8 to 1.2 times fromHz and slides to fromHz. The draws for time and
        // pitch come before AddNoise takes its own from the same generator, so reordering them
        // changes the sound.
        Part clap{Shape::Noise, at, 0.03, p.fromHz * (0.8 + 0.2 * (noise.Next() + 1)), p.fromHz, p.volume * strength, 90, 0, 0};
        AddNoise(out, clap, noise);
    }
}

std::vector<std::int16_t> Render(const Effect& e) {
    double length = 0;
    for (const Part& p : e.parts) length = std::max(length, p.start + p.length);
    // The extra sample makes up for truncation and keeps the buffer from being empty.
    std::vector<double> mix(static_cast<std::size_t>(length * kRate) + 1, 0.0);
    // A new generator for each effect keeps its bytes independent of the other effects; within
    // one, the order of the noisy parts matters.
    Noise noise;
    for (const Part& p : e.parts) {
        if (p.shape == Shape::Tone) AddTone(mix, p);
        else if (p.shape == Shape::Noise) AddNoise(mix, p, noise);
        else AddClicks(mix, p, noise);
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    // Overlapping parts may add up beyond 1, so the loudest sample is scaled to 0.8 of full range,
    // about 26214. A silent mix gets gain 0 instead of a division by zero.
    const double gain = peak > 0 ? 0.8 / peak : 0;
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767));
    return samples;
}

// Low byte first, as the wave format requires, whatever the byte order of the machine.
void Put16(std::ofstream& f, std::uint16_t v) { f.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, std::uint32_t v) { Put16(f, v & 0xFFFF); Put16(f, v >> 16); }

bool WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes plus the data. 1103 samples make 2206 data
    // bytes and a value of 2242.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    // Bytes per second, then below it bytes per sample frame and bits per sample; all three must
    // change together with the sample type or channel count.
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (std::int16_t s : samples) Put16(f, static_cast<std::uint16_t>(s));
    // Stream errors persist, so one test here also catches a failed open.
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <program folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const Effect& e : kEffects) {
        // Rendered once and written twice, so both sets hold identical audio.
        const std::vector<std::int16_t> samples = Render(e);
        if (!WriteWave(out / "Sons" / "waSons" / (std::string(e.name) + ".wav"), samples) ||
            !WriteWave(out / "Sons" / "mpSons" / ("mp" + std::string(e.name) + ".wav"), samples)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", e.name);
            return 1;
        }
    }
    if (!WriteWave(out / "Aide" / "_gif" / "mpTest.wav", Render(kTestSound))) return 1;
    return 0;
}
