// soundgen: synthesises every sound of the game into Ogg Vorbis files.
//
//   soundgen OUT_DIR
//
// Everything is made from oscillators, noise, filters and a small reverb; nothing is sampled.
// The sound is the same on every run (fixed seeds); only the Ogg stream's serial number, which
// libsndfile draws, differs between runs. Effects are 22050 Hz mono, the two music loops 22050 Hz
// stereo; each loop is rendered on a circle (note tails and reverb wrap around to the start) so it
// repeats seamlessly.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <sndfile.h>

namespace {

// Renders sounds by adding samples into float buffers, finishing each buffer and encoding it.
// Instruments such as Bell, Pluck and Kick add notes to a caller's Buffer, while builders such as
// Speak, Punch and Brass return a new one. Effects() collects the short sounds, MainMenu() and
// Game() render the loops, and main writes the lot through WriteOgg. Oscillators and filters carry
// state from sample to sample, so each note makes its own and steps it once per frame. The noise
// generator is shared by the whole program, so the order of rendering is part of the result.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Equal temperament around note 69 at 440 Hz: 12 steps up doubles the frequency, so 81 gives 880.
// Fractional notes work too.
double Hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
// Rounds to the nearest frame, so lengths added in seconds and lengths added in frames can differ
// by a frame. Buffer::Add drops or wraps the odd frame that falls past the end.
int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// ---- buffers and files ------------------------------------------------------------------------

struct Buffer {
    int channels = 1;
    std::vector<float> s;  // interleaved

    // The samples start at zero, which lets instruments add into the buffer straight away and
    // makes any unused part silence.
    Buffer(int ch, double seconds) : channels(ch), s(static_cast<size_t>(Frames(seconds)) * ch) {}
    int frames() const { return static_cast<int>(s.size()) / channels; }
    // Adds to frame `i` of channel `c`; outside the buffer it is dropped, or wrapped for loops.
    void Add(int i, int c, float v, bool wrap = false) {
        const int n = frames();
        // The second modulo brings negative indices into range, since % keeps the sign in C++:
        // with n = 100, i = -1 gives 99. The wrap comes before the range check, so a wrapped
        // sample is never dropped.
        if (wrap) i = ((i % n) + n) % n;
        if (i < 0 || i >= n) return;
        s[static_cast<size_t>(i) * channels + c] += v;
    }
    void AddMono(int i, float v, float pan = 0.f, bool wrap = false) {
        // A mono buffer takes the sample at full level and ignores the pan. In stereo a centred
        // sample reaches each side at about 0.71, because cos and sin of 45 degrees keep the
        // summed power at 1.
        if (channels == 1) {
            Add(i, 0, v, wrap);
            return;
        }
        // Equal-power pan, -1 left to +1 right.
        const double a = (pan + 1.0) * kPi / 4.0;
        Add(i, 0, static_cast<float>(v * std::cos(a)), wrap);
        Add(i, 1, static_cast<float>(v * std::sin(a)), wrap);
    }
};

// Scales the whole buffer so that its largest absolute sample equals `peak`: a maximum of 0.5 with
// a peak of 0.89 multiplies everything by 1.78. Both channels share one factor, which keeps the
// stereo balance.
void Normalise(Buffer& b, float peak) {
    float m = 0.f;
    for (float v : b.s)
        m = std::max(m, std::abs(v));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0.f) return;
    for (float& v : b.s)
        v *= peak / m;
}

// A gentle limiter: loud peaks are rounded off instead of clipping.
void SoftClip(Buffer& b, float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1. Quiet samples are raised, by about
    // 1.44 at a drive of 1.2, and inputs above 1 can still come out slightly above 1, so the music
    // normalises after this step.
    const float norm = std::tanh(drive);
    for (float& v : b.s)
        v = std::tanh(v * drive) / norm;
}

// Linear ramps that bring the first and last frames to zero, so that a sound neither starts nor
// stops with a click. Where the two ramps overlap in a very short buffer the smaller gain wins. A
// length of zero skips its ramp, and with it the division.
void FadeEdges(Buffer& b, double in, double out) {
    const int n = b.frames(), fi = Frames(in), fo = Frames(out);
    for (int i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < fi) g = static_cast<double>(i) / fi;
        if (n - 1 - i < fo) g = std::min(g, static_cast<double>(n - 1 - i) / fo);
        for (int c = 0; c < b.channels; ++c)
            b.s[static_cast<size_t>(i) * b.channels + c] *= static_cast<float>(g);
    }
}

// Ogg Vorbis through libsndfile, as the game reads it: an eighth of the WAV's size, which the
// browser build downloads. Quality 0.4 (about 64 kbit/s at this rate) keeps the hits crisp.
bool WriteOgg(const std::filesystem::path& path, const Buffer& b) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = b.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    double quality = 0.4;
    // The quality has to be set before the first samples are written, because the encoder is
    // configured by then.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Clamps a copy, since the caller's buffer is const. Samples beyond full scale are cut here
    // instead of being handed to the encoder.
    std::vector<float> clipped(b.s.size());
    for (size_t i = 0; i < b.s.size(); ++i)
        clipped[i] = std::clamp(b.s[i], -1.f, 1.f);
    // libsndfile counts frames here, not single samples, so a stereo buffer passes half its sample
    // count.
    const sf_count_t frames = static_cast<sf_count_t>(b.s.size() / static_cast<size_t>(b.channels));
    const bool ok = sf_writef_float(file, clipped.data(), frames) == frames;
    // sf_close stands first so that it runs even after a short write; with the operands swapped,
    // && would skip it and leave the file open. Its result counts as well, because closing flushes
    // the end of the stream.
    return sf_close(file) == 0 && ok;
}

// ---- sources ------------------------------------------------------------------------------------

std::mt19937 rng(20240611);
// Each call advances the one shared generator. Adding, removing or reordering anything that draws
// noise therefore changes the noise in every sound rendered after it. The standard fixes the
// sequence of mt19937 but not the arithmetic of the distribution, so another standard library may
// give different samples.
float Noise() {
    return std::uniform_real_distribution<float>(-1.f, 1.f)(rng);
}

// PolyBLEP removes most of the aliasing a naive saw or square has at this low rate.
double Blep(double t, double dt) {
    // `t` is the distance past a jump as a fraction of a cycle and `dt` is the cycle step per
    // sample. The correction runs from -1 at the jump to 0 one sample later, and on the other side
    // from 0 up to 1. A saw thus meets in the middle: -1 - (-1) = 0 just after the wrap and 1 - 1
    // = 0 just before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Every waveform method returns the sample at the current phase and then steps it, so call one of
// them once per frame. Because only the step depends on the frequency, the pitch may change on
// each call without a jump in the wave.
struct Osc {
    double phase = 0.0;  // 0..1
    double Saw(double hz) {
        const double dt = hz / kRate;
        const double v = 2.0 * phase - 1.0 - Blep(phase, dt);
        Advance(dt);
        return v;
    }
    double Square(double hz, double width = 0.5) {
        const double dt = hz / kRate;
        // A pulse has two jumps, a rise at phase 0 and a fall at `width`, and each needs its own
        // correction. The fmod shifts the phase so that the fall sits at 0: with a width of 0.3,
        // phase 0.3 gives fmod(1.0, 1) = 0.
        double v = phase < width ? 1.0 : -1.0;
        v += Blep(phase, dt);
        v -= Blep(std::fmod(phase + 1.0 - width, 1.0), dt);
        Advance(dt);
        // The mean of a pulse is 2 * width - 1. At a width of 0.25 that is -0.5, so the output
        // swings between 1.5 and -0.5 instead of 1 and -1.
        return v - (2.0 * width - 1.0);  // a narrow pulse is centred, not offset
    }
    double Sine(double hz) {
        const double v = std::sin(kTwoPi * phase);
        Advance(hz / kRate);
        return v;
    }
    double Triangle(double hz) {
        // Rises from -1 to 1 over the first half of the cycle and falls back over the second. It
        // has corners but no jumps, so it goes without the Blep correction.
        const double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        Advance(hz / kRate);
        return v;
    }
    void Advance(double dt) {
        phase += dt;
        // Subtracting the floor keeps the phase in 0..1 even when a step spans more than a cycle
        // or is negative.
        phase -= std::floor(phase);
    }
};

// RBJ biquad; coefficients may be changed every sample for sweeps.
struct Biquad {
    // The defaults pass the input through unchanged until Set is called. z1 and z2 are the
    // filter's memory, which Set leaves alone, so a sweep can retune a sounding filter without
    // restarting it.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    enum Kind { Low, High, Band };
    void Set(Kind kind, double hz, double q) {
        // Keeps the cutoff below half the sample rate, where the formulas stop working: the upper
        // limit is 9922.5 Hz against 11025. Sweeps may therefore ask for more than the filter can
        // do.
        hz = std::clamp(hz, 20.0, kRate * 0.45);
        const double w = kTwoPi * hz / kRate, c = std::cos(w), al = std::sin(w) / (2.0 * q);
        double n0, n1, n2;
        if (kind == Low) {
            n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
        } else if (kind == High) {
            n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
        } else {
            // This band-pass has a gain of 1 at its centre whatever the q; a higher q only narrows
            // the band.
            n0 = al, n1 = 0, n2 = -al;
        }
        const double d0 = 1 + al;
        b0 = n0 / d0, b1 = n1 / d0, b2 = n2 / d0, a1 = -2 * c / d0, a2 = (1 - al) / d0;
    }
    double operator()(double x) {
        // The order matters: the output needs the old z1, and the new z1 needs the old z2, so z2
        // is replaced last.
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Attack, decay to sustain, release after `hold` seconds. Time in seconds since the note began.
double Adsr(double t, double a, double d, double s, double hold, double r) {
    if (t < 0) return 0;
    double v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1.0 - (1.0 - s) * (t - a) / d;
    else
        v = s;
    // `hold` counts from the start of the note, so it includes attack and decay. The release
    // scales whatever level the envelope has reached, and the note is silent from hold + r on.
    // With a = 0.35, d = 0.3 and s = 0.8, t = 0.5 gives 1 - 0.2 * 0.15 / 0.3 = 0.9 before any
    // release.
    if (t > hold) v *= std::max(0.0, 1.0 - (t - hold) / r);
    return v;
}

double Decay(double t, double seconds) {
    return t < 0 ? 0 : std::exp(-t / seconds);
}

// ---- reverb -------------------------------------------------------------------------------------

// A small Schroeder reverb (parallel combs into series all-passes), one per channel with
// slightly different delays for width.
class Reverb {
public:
    // Delay lengths are in samples and are halved here. At size 1 the first comb is 1116 / 2 = 558
    // samples, about 25 ms, and a seed of 23 makes it 569. `size` stretches only the combs; the
    // all-passes keep their length. Each line must come out at least one sample long, because the
    // positions wrap modulo its length.
    Reverb(double size, double damp, int seed) {
        const int combs[] = {1116, 1188, 1277, 1356};
        const int passes[] = {556, 441};
        for (int c : combs)
            comb_.push_back(
                {std::vector<float>(static_cast<size_t>((c + seed) * size / 2)), 0, 0.f});
        for (int p : passes)
            pass_.push_back({std::vector<float>(static_cast<size_t>((p + seed) / 2)), 0, 0.f});
        damp_ = static_cast<float>(damp);
    }
    float operator()(float x) {
        float out = 0.f;
        for (auto& c : comb_) {
            float& slot = c.buf[c.pos];
            // A one-pole low-pass inside the feedback loop, so high frequencies die away faster
            // than low ones. A damp of 0 would turn it off.
            c.store = slot * (1.f - damp_) + c.store * damp_;
            // Reads the delayed sample before the slot is overwritten. The output thus holds only
            // echoes, never the direct sound, which AddReverb leaves in the buffer itself.
            out += slot;
            // The feedback of 0.84 has to stay below 1, or the echoes would never fade.
            slot = x + c.store * 0.84f;
            c.pos = (c.pos + 1) % c.buf.size();
        }
        out *= 0.25f;
        for (auto& p : pass_) {
            // Each all-pass smears the echoes in time while keeping the tone roughly even. `y` has
            // to be taken from the slot before the slot is refilled.
            float& slot = p.buf[p.pos];
            const float y = slot - out;
            slot = out + slot * 0.5f;
            p.pos = (p.pos + 1) % p.buf.size();
            out = y;
        }
        return out;
    }

private:
    // One circular delay line. `store` holds the damping filter's memory and is used by the combs
    // alone.
    struct Line {
        std::vector<float> buf;
        size_t pos;
        float store;
    };
    std::vector<Line> comb_, pass_;
    float damp_;
};

// Adds reverb of `b` to itself. For loops the signal is run through twice and the second pass
// kept, so the tail at the end rings on into the start.
void AddReverb(Buffer& b, double wet, double size, bool loop) {
    const int n = b.frames();
    for (int c = 0; c < b.channels; ++c) {
        // A new reverb per channel keeps the sides independent, and the seed offset gives the
        // second channel other delays than the first.
        Reverb rv(size, 0.3, c * 23);
        // The wet signal is collected apart and mixed in only after the last pass. Adding it on
        // the way would feed the first pass's reverb back into the second. On a loop, the second
        // pass overwrites the first and begins with the delay lines still full of the loop's end.
        std::vector<float> out(static_cast<size_t>(n));
        for (int pass = 0; pass < (loop ? 2 : 1); ++pass)
            for (int i = 0; i < n; ++i)
                out[i] = rv(b.s[static_cast<size_t>(i) * b.channels + c]);
        for (int i = 0; i < n; ++i)
            b.s[static_cast<size_t>(i) * b.channels + c] += static_cast<float>(wet) * out[i];
    }
}

// A one-shot's usual finish: `tail` seconds of silence for the reverb to ring out in, then a
// room of `size` mixed in at `wet`.
Buffer InRoom(const Buffer& dry, double tail, double wet, double size) {
    // The longer buffer starts silent, so copying the dry sound to its front leaves the tail
    // empty: 0.5 s with a tail of 0.3 gives 0.8 s. The tail must not be negative, or the copy
    // would not fit.
    Buffer b(dry.channels, dry.frames() / static_cast<double>(kRate) + tail);
    std::copy(dry.s.begin(), dry.s.end(), b.s.begin());
    AddReverb(b, wet, size, false);
    return b;
}

// ---- instruments --------------------------------------------------------------------------------

// FM bell: a sine modulated at a non-integer ratio gives the inharmonic shimmer of a chime.
void Bell(Buffer& b, double at, double midi, double length, float amp, float pan = 0.f,
          bool wrap = false) {
    const double f = Hz(midi);
    const int start = Frames(at), n = Frames(length);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The modulation depth fades faster than the loudness (0.25 against 0.35 of the length),
        // so a bell starts bright and ends close to a pure sine. The 2 ms ramp in the next
        // statement takes the click off the strike.
        const double index = 2.5 * Decay(t, length * 0.25);
        const double v = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * 3.5 * t)) *
                         Decay(t, length * 0.35) * std::min(1.0, t / 0.002);
        b.AddMono(start + i, static_cast<float>(v * amp), pan, wrap);
    }
}

// Karplus-Strong plucked string: a noise burst in a damped delay loop.
void Pluck(Buffer& b, double at, double midi, double length, float amp, float pan, bool wrap,
           double brightness = 0.5) {
    // One trip round the line is one cycle, so the pitch is set in whole samples: note 69 needs
    // 50.11 and gets 50. The minimum of 2 keeps very high notes from making an empty line.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / Hz(midi))));
    std::vector<float> line(static_cast<size_t>(period));
    for (float& v : line)
        v = Noise();
    Biquad soft;
    // Filters the noise burst once before it starts to circulate, so `brightness` sets the tone of
    // the pluck itself: 0.7 puts the cutoff at 4300 Hz.
    soft.Set(Biquad::Low, 1500 + 4000 * brightness, 0.7);
    for (float& v : line)
        v = static_cast<float>(soft(v));
    const int start = Frames(at), n = Frames(length);
    size_t pos = 0;
    float prev = 0.f;
    for (int i = 0; i < n; ++i) {
        const float cur = line[pos];
        // Averaging neighbouring samples removes some treble on every trip round the line, and
        // 0.996 removes some level, so the string darkens as it dies. `prev` keeps the value as
        // read, before it is replaced.
        const float next = 0.996f * 0.5f * (cur + prev);
        prev = cur;
        line[pos] = next;
        pos = (pos + 1) % line.size();
        // Ramps the last 20 ms, 441 frames, down to zero, since the string may still be sounding
        // when the note is cut.
        const double fade = std::min(1.0, (n - i) / (0.02 * kRate));
        b.AddMono(start + i, static_cast<float>(cur * amp * fade), pan, wrap);
    }
}

// Warm pad: three detuned saws per side through a low-pass, slow attack and release.
void Pad(Buffer& b, double at, double midi, double hold, float amp, double cutoff, bool wrap) {
    // `hold` leaves out the 0.8 s release, so a pad outlasts its slot and blends into the next
    // chord. In MainMenu a hold of 2.3 s in a 2.4 s bar rings on until 3.1 s.
    const double f = Hz(midi), release = 0.8;
    const int start = Frames(at), n = Frames(hold + release);
    // Each channel gets its own voices with other start phases and detuning, and writes straight
    // to its side instead of going through the pan. The difference between the sides is what makes
    // the pad wide.
    for (int c = 0; c < b.channels; ++c) {
        Osc o[3];
        for (int k = 0; k < 3; ++k)
            o[k].phase = 0.13 * k + 0.31 * c;
        Biquad lp;
        lp.Set(Biquad::Low, cutoff, 0.8);
        // Detuning in semitones, which is why it is divided by 12 in the exponent below. The
        // middle saw stays on pitch.
        const double det[3] = {-0.11 - 0.03 * c, 0.0, 0.12 + 0.02 * c};
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double v = 0;
            for (int k = 0; k < 3; ++k)
                v += o[k].Saw(f * std::pow(2.0, det[k] / 12.0));
            v = lp(v / 3.0) * Adsr(t, 0.35, 0.3, 0.8, hold, release);
            b.Add(start + i, c, static_cast<float>(v * amp), wrap);
        }
    }
}

// Round bass: saw plus a sine an octave down, the filter closing after the attack.
void Bass(Buffer& b, double at, double midi, double hold, float amp, double bright, bool wrap) {
    const double f = Hz(midi);
    const int start = Frames(at), n = Frames(hold + 0.08);
    Osc saw, sub;
    Biquad lp;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cutoff drops from 180 + 1400 * bright to 180 Hz: at 0.5 it starts at 880. The sine
        // skips this filter, so the note keeps its weight after the saw has been dulled.
        lp.Set(Biquad::Low, 180 + bright * 1400 * Decay(t, 0.09), 1.1);
        const double v = lp(saw.Saw(f) * 0.6) + 0.6 * sub.Sine(f * 0.5);
        b.AddMono(start + i, static_cast<float>(v * amp * Adsr(t, 0.004, 0.1, 0.7, hold, 0.06)),
                  0.f, wrap);
    }
}

// Singing lead: a soft pulse and a sine with delayed vibrato.
void Lead(Buffer& b, double at, double midi, double hold, float amp, float pan, double pulse,
          bool wrap) {
    const double f = Hz(midi);
    const int start = Frames(at), n = Frames(hold + 0.25);
    Osc sq, si, lfo;
    Biquad lp;
    lp.Set(Biquad::Low, 2600, 0.7);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The vibrato grows over the first 0.3 s to 0.4 percent, about 7 cents, so short notes
        // stay nearly straight. The LFO is stepped once per frame and the result shared, which
        // keeps pulse and sine in tune with each other.
        const double vib = 1.0 + 0.004 * std::min(1.0, t / 0.3) * lfo.Sine(5.2);
        // `pulse` is a crossfade from 0, all sine, to 1, all pulse. Only the sum passes through
        // the filter.
        const double v = lp(pulse * sq.Square(f * vib, 0.3) + (1.0 - pulse) * si.Sine(f * vib));
        b.AddMono(start + i, static_cast<float>(v * amp * Adsr(t, 0.02, 0.15, 0.75, hold, 0.22)),
                  pan, wrap);
    }
}

void Kick(Buffer& b, double at, float amp, bool wrap) {
    const int start = Frames(at), n = Frames(0.4);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Adds up the phase because the pitch moves, from 140 Hz down towards 45. Multiplying a
        // changing frequency by t would bend the pitch wrongly.
        phase += kTwoPi * (45 + 95 * Decay(t, 0.035)) / kRate;
        const double v = std::sin(phase) * Decay(t, 0.16) + 0.3 * Noise() * Decay(t, 0.003);
        b.AddMono(start + i, static_cast<float>(v * amp), 0.f, wrap);
    }
}

void Snare(Buffer& b, double at, float amp, bool wrap, double length = 0.22) {
    const int start = Frames(at), n = Frames(length);
    Biquad bp;
    // The band-passed noise is the rattle and the sine, sliding from 225 towards 185 Hz, is the
    // drum. `length` scales only the noise; the drum's decay is fixed.
    bp.Set(Biquad::Band, 1900, 0.7);
    Osc tone;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = 1.3 * bp(Noise()) * Decay(t, length * 0.3) +
                         0.5 * tone.Sine(185 + 40 * Decay(t, 0.02)) * Decay(t, 0.05);
        b.AddMono(start + i, static_cast<float>(v * amp), 0.1f, wrap);
    }
}

void Clap(Buffer& b, double at, float amp, bool wrap) {
    const int start = Frames(at), n = Frames(0.25);
    Biquad bp;
    bp.Set(Biquad::Band, 1300, 1.2);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three quick bursts, then the room.
        double env = Decay(t, 0.07);
        for (double k : {0.0, 0.011, 0.022})
            if (t >= k) env += 0.8 * Decay(t - k, 0.006);
        b.AddMono(start + i, static_cast<float>(2.2 * bp(Noise()) * env * amp), -0.1f, wrap);
    }
}

void Hat(Buffer& b, double at, float amp, double length, float pan, bool wrap) {
    // Four time constants bring the noise down to about 2 percent, so the cut at the end is hardly
    // heard: a length of 0.03 takes 0.12 s.
    const int start = Frames(at), n = Frames(length * 4);
    Biquad hp;
    hp.Set(Biquad::High, 7000, 0.7);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        b.AddMono(start + i, static_cast<float>(hp(Noise()) * Decay(t, length) * amp), pan, wrap);
    }
}

// ---- voice ------------------------------------------------------------------------------------

// A cartoon voice by formant synthesis: a buzzing glottal source shaped by three resonances,
// which move from one vowel to the next as a mouth would. Consonants are noise or silence.
struct Vowel {
    // Centres of the three resonances in Hz. Voiced consonants such as N, L and R are handled as
    // further mouth shapes, so they glide like vowels.
    double f1, f2, f3;
};
constexpr Vowel A{800, 1200, 2800}, E{450, 1800, 2600}, I{300, 2200, 2900}, O{480, 850, 2600},
    U{330, 750, 2400}, N{260, 1700, 2500}, L{380, 1200, 2500}, R{420, 1150, 1600};

struct Phone {
    double seconds;
    Vowel vowel;
    // Within a phone the pitch moves in a straight line between the two values. pitchFrom alone
    // decides whether there is a voice; when it is 0, pitchTo is ignored.
    double pitchFrom, pitchTo;  // Hz of the voice; 0 = unvoiced
    double noise = 0.0;         // breath/hiss amount
    // Read only when above 0. A phone with noise but no band of its own keeps the band set before
    // it.
    double noiseHz = 0.0;       // centre of the hiss band (s ~ 5000, f ~ 2500, h ~ 1500)
    double amp = 1.0;
};

// Runs one set of filters and oscillators through all the phones, so sounds join without a break.
// The list must not be empty, because the first vowel is read from it. The extra 0.05 s leaves
// room for the rounding of each phone's length.
Buffer Speak(const std::vector<Phone>& phones, double pitchScale) {
    double total = 0;
    for (const Phone& p : phones)
        total += p.seconds;
    Buffer b(1, total + 0.05);
    Biquad f[3];
    Biquad hiss;
    Osc glottis, vib;
    int i = 0;
    // Starts on the first phone's own shape, so the opening sound does not glide in from
    // elsewhere.
    Vowel cur = phones.front().vowel;
    double amp = 0;
    for (size_t k = 0; k < phones.size(); ++k) {
        const Phone& p = phones[k];
        const int n = Frames(p.seconds);
        const Vowel from = cur;
        for (int j = 0; j < n; ++j, ++i) {
            const double x = static_cast<double>(j) / n;
            // The mouth glides to the new vowel over the first 40% of the sound.
            const double g = std::min(1.0, x / 0.4);
            cur = {from.f1 + (p.vowel.f1 - from.f1) * g, from.f2 + (p.vowel.f2 - from.f2) * g,
                   from.f3 + (p.vowel.f3 - from.f3) * g};
            // Retuning every 16 frames, about 0.7 ms, saves most of the trigonometry and is still
            // fine enough for the glide. Frame 0 is included, so the filters are tuned before the
            // first sample.
            if (i % 16 == 0) {
                f[0].Set(Biquad::Band, cur.f1, 6);
                f[1].Set(Biquad::Band, cur.f2, 9);
                f[2].Set(Biquad::Band, cur.f3, 12);
                if (p.noiseHz > 0) hiss.Set(Biquad::Band, p.noiseHz, 1.5);
            }
            // Moves 0.4 percent of the remaining way per frame, a time constant of about 250
            // frames or 11 ms. It starts from 0, so the voice also fades in.
            amp += (p.amp - amp) * 0.004;  // smooth loudness between phones
            double src = 0;
            if (p.pitchFrom > 0) {
                const double hz = (p.pitchFrom + (p.pitchTo - p.pitchFrom) * x) * pitchScale *
                                  (1.0 + 0.012 * vib.Sine(5.5));
                src = glottis.Saw(hz) + 0.08 * Noise();
            }
            // The resonances are fed even when the phone is unvoiced. They then receive silence
            // and ring out naturally instead of stopping dead.
            double v = 1.0 * f[0](src) + 0.6 * f[1](src) + 0.3 * f[2](src);
            if (p.noise > 0) v += p.noise * hiss(Noise());
            b.AddMono(i, static_cast<float>(v * amp));
        }
    }
    FadeEdges(b, 0.01, 0.04);
    return b;
}

// Adds without wrapping, so whatever runs past the end of `into` is dropped. A mono source goes to
// every channel of the target, and a mono target takes the first channel of a stereo source.
void Mix(Buffer& into, const Buffer& from, double at, float gain) {
    const int start = Frames(at);
    for (int i = 0; i < from.frames(); ++i)
        for (int c = 0; c < into.channels; ++c)
            into.Add(start + i, c,
                     gain * from.s[static_cast<size_t>(i) * from.channels +
                                   std::min(c, from.channels - 1)]);
}

// ---- effects ------------------------------------------------------------------------------------

Buffer Blip(std::vector<std::pair<double, double>> notes, double each, float amp, bool square) {
    // The length comes from the last entry, so the notes must be in time order and there must be
    // at least one.
    Buffer b(1, notes.back().first + each + 0.05);
    for (auto [at, midi] : notes) {
        Osc o;
        const int start = Frames(at), n = Frames(each);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v = square ? 0.5 * o.Square(Hz(midi), 0.25) : o.Triangle(Hz(midi));
            // The hold ends 0.04 s before `each` and the release fills the rest: with 0.09 the
            // note is held for 0.05 s and silent at 0.09.
            b.AddMono(start + i,
                      static_cast<float>(v * amp * Adsr(t, 0.003, 0.05, 0.5, each - 0.04, 0.04)));
        }
    }
    return b;
}

Buffer Click(double hz, double body, double noiseAmt) {
    // Six time constants leave about a quarter of a percent of the tone. A body of 0.018 makes a
    // click of 0.128 s.
    Buffer b(1, body * 6 + 0.02);
    Osc o;
    Biquad bp;
    bp.Set(Biquad::Band, hz * 2, 2);
    for (int i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch starts half as high again and settles within a few milliseconds, which gives
        // the knock at the front.
        const double v = o.Sine(hz * (1 + 0.5 * Decay(t, 0.004))) * Decay(t, body) +
                         noiseAmt * bp(Noise()) * Decay(t, 0.006);
        b.AddMono(i, static_cast<float>(v));
    }
    return b;
}

Buffer Punch(double pitch, double crack, double seconds) {
    Buffer b(1, seconds);
    double phase = 0;
    Biquad lp, hp;
    hp.Set(Biquad::High, 900, 0.7);
    for (int i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Falls from 1.4 to 0.4 times `pitch`: 160 sweeps from 224 down to 64 Hz.
        phase += kTwoPi * (pitch * 0.4 + pitch * Decay(t, 0.03)) / kRate;
        lp.Set(Biquad::Low, 300 + 5000 * Decay(t, 0.02), 0.8);
        const double thump = std::sin(phase) * Decay(t, 0.08);
        const double slap = crack * hp(lp(Noise())) * Decay(t, 0.025);
        // The tanh thickens the hit and holds it within -1 and 1. It is not linear, so unlike a
        // plain gain it changes the tone along with the level.
        b.AddMono(i, static_cast<float>(std::tanh(1.8 * (thump + slap))));
    }
    return b;
}

Buffer Whoosh(double fromHz, double toHz, double seconds, double q) {
    Buffer b(1, seconds);
    Biquad bp;
    for (int i = 0; i < b.frames(); ++i) {
        const double x = static_cast<double>(i) / b.frames();
        // Sweeps by equal ratios, so both ends must be above 0. Halfway from 500 to 3500 is about
        // 1323 Hz, not 2000.
        bp.Set(Biquad::Band, fromHz * std::pow(toHz / fromHz, x), q);
        // The power of 0.6 moves the loudest point forward to about 31 percent of the length.
        // Squaring the envelope below softens both ends.
        const double env = std::sin(kPi * std::pow(x, 0.6));
        b.AddMono(i, static_cast<float>(bp(Noise()) * env * env));
    }
    return b;
}

Buffer Brass(const std::vector<std::pair<double, double>>& notes, double each, double last,
             float amp, bool wah) {
    Buffer b(1, notes.back().first + last + 0.3);
    for (size_t k = 0; k < notes.size(); ++k) {
        const auto [at, midi] = notes[k];
        // The final note is held for `last` seconds and the others for `each`. It also gets the
        // deeper vibrato, growing to 2 percent over 0.4 s against a steady 0.6.
        const double hold = k + 1 == notes.size() ? last : each;
        Osc o1, o2, vib;
        Biquad lp;
        const int start = Frames(at), n = Frames(hold + 0.15);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double x = t / hold;
            // A muted trombone opens and closes its mute on every note.
            const double open = wah ? std::sin(kPi * std::min(1.0, x)) : std::min(1.0, t / 0.05);
            lp.Set(Biquad::Low, 300 + 2200 * open, 1.5);
            const double vf =
                1.0 +
                (k + 1 == notes.size() ? 0.02 * std::min(1.0, t / 0.4) : 0.006) * vib.Sine(5.5);
            // The second saw is 0.3 percent sharp, so the two beat slowly against each other and
            // sound like more than one player.
            const double v = lp(o1.Saw(Hz(midi) * vf) + 0.6 * o2.Saw(Hz(midi) * 1.003 * vf));
            b.AddMono(start + i,
                      static_cast<float>(v * amp * Adsr(t, 0.03, 0.1, 0.85, hold, 0.12)));
        }
    }
    return b;
}

struct Named {
    // Becomes the file's name once main has added the extension.
    std::string name;
    Buffer buffer;
};

// Builds the effects in a fixed order from the shared noise generator. Inserting one in the middle
// alters the noise of those after it and of the music, which is rendered later.
std::vector<Named> Effects() {
    std::vector<Named> out;
    auto add = [&](std::string name, Buffer b, float peak = 0.89f) {
        // Scales to the peak first; the fades can then only lower it. Because of this step the
        // overall gain of a plain Blip or Brass cancels out, and a gain matters only as a balance
        // between parts mixed into the same buffer.
        Normalise(b, peak);
        FadeEdges(b, 0.0005, 0.01);
        out.push_back({std::move(name), std::move(b)});
    };

    // Interface clicks: short, soft, each its own colour.
    add("Back", Blip({{0.0, 76}, {0.07, 71}}, 0.09, 0.8f, false));
    add("Btn1Sound", Click(1250, 0.018, 0.5));
    {
        Buffer b = Blip({{0.0, 84}, {0.06, 91}}, 0.1, 0.6f, true);
        add("Btn2Sound", InRoom(b, 0.15, 0.25, 1.0));
    }
    add("Btn3Sound", Click(620, 0.03, 0.9));
    {
        Buffer b = Brass({{0.0, 45}, {0.2, 45}}, 0.14, 0.16, 0.6f, false);
        add("Buywarning", std::move(b));
    }
    add("CoinPickUP", Blip({{0.0, 83}, {0.07, 88}}, 0.22, 0.8f, true));
    {
        Buffer b(1, 0.5);
        const double notes[] = {72, 76, 79, 84};
        for (int k = 0; k < 4; ++k)
            Bell(b, k * 0.06, notes[k], 0.5, 0.5f);
        add("BoxHit", InRoom(b, 0.3, 0.3, 1.0));
    }
    {
        Buffer b(1, 0.75);
        double phase = 0;
        Biquad lp;
        for (int i = 0; i < b.frames(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The tone dives from 450 Hz towards 70 while the noise filter closes from 3700
            // towards 200, so both parts sink together.
            phase += kTwoPi * (70 + 380 * Decay(t, 0.12)) / kRate;
            lp.Set(Biquad::Low, 200 + 3500 * Decay(t, 0.1), 0.9);
            const double v =
                0.9 * lp(Noise()) * Decay(t, 0.15) + 0.7 * std::sin(phase) * Decay(t, 0.22);
            b.AddMono(i, static_cast<float>(v));
        }
        add("Deaths", std::move(b));
    }
    {
        Buffer b(1, 0.9);
        Bell(b, 0.0, 91, 0.9, 0.6f);
        Bell(b, 0.0, 79, 0.9, 0.3f);
        add("NextBtn", InRoom(b, 0.4, 0.35, 1.1));
    }
    {
        // A small choir swelling on a major chord ("aah").
        Buffer b(1, 1.2);
        const double chord[] = {220.0 * 1.0, 220.0 * 1.26, 220.0 * 1.5};
        // Each chord note is a separate voice of one long phone, with a little breath noise at
        // 1500 Hz.
        for (double hz : chord)
            Mix(b, Speak({{1.1, A, hz, hz * 1.01, 0.02, 1500, 1.0}}, 1.0), 0.0, 0.5f);
        Bell(b, 0.0, 88, 0.8, 0.25f);
        add("StarVoice", InRoom(b, 0.4, 0.35, 1.2), 0.8f);
    }
    {
        Buffer b(1, 1.2);
        const double chord[] = {262.0, 330.0, 392.0, 523.0};
        for (double hz : chord)
            Mix(b, Speak({{1.1, U, hz, hz, 0.02, 1500, 1.0}}, 1.0), 0.0, 0.45f);
        for (int k = 0; k < 3; ++k)
            Bell(b, 0.1 + 0.08 * k, 91 + 3 * k, 0.6, 0.18f);
        add("StarVoice2", InRoom(b, 0.4, 0.35, 1.2), 0.8f);
    }
    {
        Buffer b(1, 0.9);
        Buffer coins = Blip({{0.0, 88}, {0.05, 93}, {0.1, 96}}, 0.12, 0.4f, true);
        // The coins are mixed in before any levelling, so their 0.4 counts against the 0.5 of the
        // bells.
        Mix(b, coins, 0.0, 1.f);
        Bell(b, 0.12, 84, 0.7, 0.5f);
        Bell(b, 0.24, 91, 0.7, 0.5f);
        add("Purchased", InRoom(b, 0.3, 0.3, 1.0));
    }
    {
        // A gulping slurp: rising hiss and a wobbling low gurgle.
        Buffer b = Whoosh(300, 2500, 0.45, 2.5);
        Osc o, wob;
        // The gurgle starts at 0.1 s and lasts 0.35, so it ends together with the 0.45 s whoosh.
        // Its half-sine envelope is zero at both ends.
        for (int i = 0; i < Frames(0.35); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v = o.Sine(140 + 60 * wob.Sine(18) - 60 * t) * std::sin(kPi * t / 0.35);
            b.Add(i + Frames(0.1), 0, static_cast<float>(0.8 * v));
        }
        add("ToiletAttack", std::move(b));
    }
    {
        Buffer b(1, 0.16);
        Biquad lp;
        lp.Set(Biquad::Low, 900, 1.5);
        Osc o;
        for (int i = 0; i < b.frames(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v =
                lp(Noise()) * Decay(t, 0.03) + 0.6 * o.Sine(110 - 200 * t) * Decay(t, 0.04);
            b.AddMono(i, static_cast<float>(v));
        }
        add("ToiletRun", std::move(b), 0.7f);
    }

    // Voice stings. "You win!" rises and brightens; "you lose" sinks.
    {
        Buffer voice = Speak({{0.06, I, 230, 240, 0, 0, 0.6},
                              {0.18, U, 240, 270},
                              {0.06, U, 300, 320, 0, 0, 0.7},
                              {0.26, I, 340, 400},
                              {0.14, N, 400, 380, 0, 0, 0.6}},
                             1.0);
        Buffer b(1, 1.6);
        Mix(b, Brass({{0.0, 60}, {0.12, 64}, {0.24, 67}, {0.36, 72}}, 0.1, 0.9, 0.22f, false), 0.15,
            1.f);
        Mix(b, voice, 0.0, 1.f);
        add("YouWin", InRoom(b, 0.4, 0.3, 1.1));
    }
    {
        // The long U slides from 225 to 150 Hz and carries the sinking feel. The last phone has no
        // pitch, only hiss around 5200 Hz, and closes the word.
        Buffer voice = Speak({{0.06, I, 260, 250, 0, 0, 0.6},
                              {0.2, U, 250, 235},
                              {0.05, L, 230, 225, 0, 0, 0.7},
                              {0.5, U, 225, 150},
                              {0.16, I, 0, 0, 0.9, 5200, 0.5}},
                             1.0);
        Buffer b(1, 2.4);
        Mix(b, voice, 0.0, 1.f);
        Mix(b, Brass({{0.0, 62}, {0.35, 61}, {0.7, 60}, {1.05, 59}}, 0.3, 0.9, 0.35f, true), 0.95,
            1.f);
        add("YouLose", InRoom(b, 0.3, 0.25, 1.0));
    }

    // The random groups.
    add("Hit1", Punch(160, 0.8, 0.3));
    add("Hit2", Punch(120, 1.1, 0.35));
    add("Hit3", Punch(200, 0.6, 0.28));
    for (int k = 0; k < 3; ++k) {
        // The three arrays are read in step, one entry for each swing.
        const double from[] = {500, 400, 700}, to[] = {3500, 2500, 4000},
                     len[] = {0.22, 0.28, 0.18};
        add("Swing" + std::to_string(k + 1), Whoosh(from[k], to[k], len[k], 1.2), 0.7f);
    }
    for (int k = 0; k < 2; ++k) {
        Buffer b(1, 0.35);
        Mix(b, Click(900 + 300 * k, 0.01, 1.0), 0.0, 0.8f);
        // The second click comes 0.16 s after the first in one variant and 0.2 s in the other, so
        // each reload has two parts.
        Mix(b, Click(1400 - 200 * k, 0.012, 1.2), 0.16 + 0.04 * k, 1.f);
        add("Reload" + std::to_string(k + 1), std::move(b), 0.6f);
    }
    {
        Buffer b(1, 1.2);
        Mix(b,
            Speak({{0.06, U, 0, 0, 0.7, 1200, 0.6},
                   {0.14, U, 260, 280},
                   {0.05, R, 290, 300, 0, 0, 0.7},
                   {0.36, E, 320, 420},
                   {0.1, I, 420, 400, 0, 0, 0.6}},
                  1.0),
            0.0, 1.f);
        Mix(b, Brass({{0.0, 67}, {0.1, 72}}, 0.1, 0.6, 0.2f, false), 0.2, 1.f);
        add("Hooray", InRoom(b, 0.3, 0.3, 1.1));
    }
    {
        Buffer b(1, 0.9);
        // The hit starts the sound and the voice enters 0.03 s later, opening with an unvoiced
        // hiss for the consonant.
        Mix(b, Punch(90, 0.9, 0.4), 0.0, 0.7f);
        Mix(b,
            Speak({{0.08, A, 0, 0, 0.8, 2500, 0.7},
                   {0.1, A, 170, 175},
                   {0.16, I, 175, 150},
                   {0.05, I, 0, 0, 0.6, 4000, 0.6}},
                  1.0),
            0.03, 1.f);
        add("Fight", InRoom(b, 0.3, 0.2, 1.0));
    }
    {
        Buffer b(1, 1.3);
        Mix(b,
            Speak({{0.07, R, 200, 210, 0, 0, 0.7},
                   {0.12, E, 210, 215},
                   {0.03, E, 0, 0, 0.2, 800, 0.3},
                   {0.14, I, 215, 200}},
                  1.0),
            0.0, 1.f);
        // The first word lasts 0.36 s, so starting this one at 0.6 leaves a short gap. The punch
        // below lands on the same moment.
        Mix(b, Speak({{0.04, O, 0, 0, 0.4, 600, 0.5}, {0.32, O, 210, 250}}, 1.0), 0.6, 1.f);
        Mix(b, Punch(100, 0.7, 0.3), 0.6, 0.6f);
        add("ReadyGo", InRoom(b, 0.3, 0.2, 1.0));
    }
    return out;
}

// ---- music --------------------------------------------------------------------------------------

struct Note {
    // Start and length are counted in beats from the beginning of the melody; callers multiply by
    // the length of a beat.
    double beat, beats, midi;
};

// Chord roots and the triad on each (midi, bass octave).
struct Chord {
    int root;  // midi of the root in the bass octave (around 40-50)
    bool minor;
};

std::vector<int> Triad(const Chord& c, int octave) {
    const int third = c.minor ? 3 : 4;
    // Order is root, third, fifth, and the arpeggio tables index into it. F with root 41 and
    // octave 2 gives 65, 69 and 72.
    return {c.root + 12 * octave, c.root + third + 12 * octave, c.root + 7 + 12 * octave};
}

// "MainMenu": relaxed and bright, F major at 100 beats a minute, 16 bars (38.4 s).
Buffer MainMenu() {
    constexpr double bpm = 100, beat = 60.0 / bpm;
    constexpr int bars = 16;
    // `mus` is the mix and `verb` collects what goes to the reverb. They must be equally long, as
    // they are added sample by sample at the end. Notes are written with wrapping on, so a tail
    // past the last bar lands at the start.
    Buffer mus(2, bars * 4 * beat), verb(2, bars * 4 * beat);
    const Chord F{41, false}, C{48, false}, Dm{50, true}, Bb{46, false}, Gm{43, true};
    // One chord per bar, so a change to `bars` needs a matching change here and in the melody,
    // which fills 64 beats.
    const Chord prog[bars] = {F, C, Dm, Bb, F, C, Bb, C, Dm, Bb, F, C, Dm, Bb, Gm, C};

    const std::vector<Note> melody = {
        // A
        {0, 1, 69},
        {1, 1, 72},
        {2, 1.5, 77},
        {3.5, 0.5, 76},
        {4, 1, 74},
        {5, 1, 72},
        {6, 2, 67},
        {8, 1, 69},
        {9, 1, 74},
        {10, 1, 77},
        {11, 0.5, 76},
        {11.5, 0.5, 74},
        {12, 1.5, 74},
        {13.5, 0.5, 72},
        {14, 2, 70},
        {16, 1, 69},
        {17, 1, 72},
        {18, 1, 77},
        {19, 1, 79},
        {20, 1.5, 81},
        {21.5, 0.5, 79},
        {22, 2, 76},
        {24, 1, 77},
        {25, 1, 74},
        {26, 1, 70},
        {27, 1, 74},
        {28, 1, 72},
        {29, 1, 76},
        {30, 1, 79},
        {31, 1, 76},
        // B
        {32, 0.5, 77},
        {32.5, 0.5, 76},
        {33, 1, 74},
        {34, 2, 69},
        {36, 0.5, 74},
        {36.5, 0.5, 72},
        {37, 1, 70},
        {38, 2, 65},
        {40, 1, 69},
        {41, 1, 72},
        {42, 1, 77},
        {43, 1, 81},
        {44, 3, 79},
        {47, 1, 76},
        {48, 0.5, 77},
        {48.5, 0.5, 76},
        {49, 1, 74},
        {50, 1, 77},
        {51, 1, 81},
        {52, 1.5, 82},
        {53.5, 0.5, 81},
        {54, 2, 77},
        {56, 1, 79},
        {57, 1, 77},
        {58, 1, 74},
        {59, 1, 70},
        {60, 1.5, 72},
        {61.5, 0.5, 76},
        {62, 2, 79},
    };
    // Notes are held for 92 percent of their written length, so repeated pitches stay apart. The
    // same part then goes to the reverb at a lower level.
    for (const Note& n : melody)
        Lead(mus, n.beat * beat, n.midi, n.beats * beat * 0.92, 0.16f, 0.1f, 0.35, true);
    for (const Note& n : melody)
        Lead(verb, n.beat * beat, n.midi, n.beats * beat * 0.92, 0.12f, 0.1f, 0.35, true);

    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const Chord& c = prog[bar];
        // Pad: the triad around middle C.
        for (int m : Triad(c, 2)) {
            // Drops high chord notes by an octave so that neighbouring chords stay close together:
            // F gives 65, 69, 72 and is played as 65, 57, 60.
            const int pitch = m > 67 ? m - 12 : m;
            Pad(mus, t0, pitch, 4 * beat - 0.1, 0.07f, 1400, true);
            Pad(verb, t0, pitch, 4 * beat - 0.1, 0.05f, 1400, true);
        }
        // Bass: root on 1, fifth-root bounce.
        const double bassRhythm[][2] = {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 0.75}};
        const int bassNotes[] = {0, 0, 7, 12};
        for (int k = 0; k < 4; ++k)
            Bass(mus, t0 + bassRhythm[k][0] * beat, c.root + bassNotes[k],
                 bassRhythm[k][1] * beat * 0.85, 0.22f, 0.5, true);
        // Arpeggio in the second half of the loop.
        if (bar >= 8) {
            const auto tri = Triad(c, 3);
            const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int k = 0; k < 8; ++k) {
                int m = tri[order[k]];
                // Folds each note by octaves into 62 to 79: for F, 81 becomes 69. The range is
                // wider than an octave, so a note raised by the first loop cannot overshoot the
                // second.
                while (m < 62)
                    m += 12;
                while (m > 79)
                    m -= 12;
                Pluck(mus, t0 + k * 0.5 * beat, m, 0.6, 0.12f, k % 2 ? 0.5f : -0.5f, true, 0.4);
                Pluck(verb, t0 + k * 0.5 * beat, m, 0.6, 0.08f, k % 2 ? 0.5f : -0.5f, true, 0.4);
            }
        }
        // Drums: a soft kick, a snare on the backbeat, swung hats.
        Kick(mus, t0, 0.45f, true);
        Kick(mus, t0 + 2.5 * beat, 0.3f, true);
        Kick(mus, t0 + 2 * beat, 0.4f, true);
        Snare(mus, t0 + beat, 0.14f, true);
        Snare(mus, t0 + 3 * beat, 0.14f, true);
        Snare(verb, t0 + 3 * beat, 0.08f, true);
        for (int k = 0; k < 8; ++k)
            Hat(mus, t0 + (k * 0.5 + (k % 2 ? 0.08 : 0.0)) * beat, k % 2 ? 0.06f : 0.1f, 0.03, 0.3f,
                true);
        // The open hat sounds for 0.6 s, a whole beat, from half a beat before the bar ends. In
        // the last bar the rest wraps to the start.
        if (bar % 4 == 3)
            Hat(mus, t0 + 3.5 * beat, 0.08f, 0.15, 0.3f, true);  // open hat into the phrase
        if (bar % 8 == 7) Bell(mus, t0 + 3 * beat, 96, 1.5, 0.05f, -0.4f, true);
    }
    // The reverb is added on top of the notes already in `verb`, so the final mix receives both
    // their dry sound and their echoes, scaled by 0.45.
    AddReverb(verb, 1.0, 1.3, true);
    for (size_t i = 0; i < mus.s.size(); ++i)
        mus.s[i] += 0.45f * verb.s[i];
    // Limits first and sets the level second, because SoftClip reacts to how loud the mix is.
    // There is no edge fade as for the effects, since it would leave a dip at each repeat.
    SoftClip(mus, 1.2f);
    Normalise(mus, 0.85f);
    return mus;
}

// "Game": driving, A minor at 128 beats a minute, 24 bars (45 s): groove, melody, breakdown.
Buffer Game() {
    constexpr double bpm = 128, beat = 60.0 / bpm;
    constexpr int bars = 24;
    Buffer mus(2, bars * 4 * beat), verb(2, bars * 4 * beat);
    const Chord Am{45, true}, F{41, false}, C{48, false}, G{43, false};
    // Repeats every four bars, six times over the 24.
    const Chord loop4[4] = {Am, F, C, G};

    const std::vector<Note> melody = {
        {0, 0.5, 69},  {0.5, 0.5, 72},  {1, 1, 76},      {2, 0.5, 74},    {2.5, 0.5, 72},
        {3, 1, 76},    {4, 1.5, 77},    {5.5, 0.5, 76},  {6, 1, 72},      {7, 1, 69},
        {8, 0.5, 67},  {8.5, 0.5, 72},  {9, 1, 76},      {10, 1, 79},     {11, 1, 76},
        {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 2, 67},     {16, 0.5, 69},   {16.5, 0.5, 72},
        {17, 1, 76},   {18, 1, 81},     {19, 0.5, 79},   {19.5, 0.5, 76}, {20, 1, 77},
        {21, 1, 81},   {22, 1.5, 84},   {23.5, 0.5, 81}, {24, 1, 79},     {25, 1, 76},
        {26, 1, 72},   {27, 1, 76},     {28, 1, 74},     {29, 1, 71},     {30, 1, 67},
        {31, 1, 71},
    };
    // Bars 8-15: the melody on the lead; bars 16-23: on bells over the breakdown.
    for (const Note& n : melody) {
        // The melody is 32 beats long, which is 8 bars. Offsets of 32 and 64 beats place it at
        // bars 8 and 16.
        const double at = (32 + n.beat) * beat;
        Lead(mus, at, n.midi, n.beats * beat * 0.85, 0.15f, -0.15f, 0.7, true);
        Lead(verb, at, n.midi, n.beats * beat * 0.85, 0.1f, -0.15f, 0.7, true);
        Bell(mus, (64 + n.beat) * beat, n.midi, 0.9, 0.14f, 0.2f, true);
        Bell(verb, (64 + n.beat) * beat, n.midi, 0.9, 0.1f, 0.2f, true);
    }

    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const Chord& c = loop4[bar % 4];
        // Bars 16 to 19. The checks below thin out bass and kick, drop the claps and make the pads
        // louder.
        const bool breakdown = bar >= 16 && bar < 20;
        const bool lastBar = bar == bars - 1;
        // Off-beat octave bass, eighths.
        for (int k = 0; k < 8; ++k) {
            // Skipping odd eighths removes the octave notes, leaving the root on each beat.
            if (breakdown && k % 2) continue;
            Bass(mus, t0 + k * 0.5 * beat, c.root + (k % 2 ? 12 : 0), 0.42 * beat, 0.2f,
                 breakdown ? 0.3 : 0.8, true);
        }
        // Sixteenth pluck arpeggio.
        const auto tri = Triad(c, 3);
        const int order[] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int k = 0; k < 16; ++k) {
            int m = order[k % 8] == 3 ? tri[0] + 12 : tri[order[k % 8]];
            // Folds the note by octaves into 64 to 84: the fifth of A minor arrives as 88 and is
            // played as 76.
            while (m < 64)
                m += 12;
            while (m > 84)
                m -= 12;
            // The first of every four sixteenths is accented, and the first two bars play at 60
            // percent as an opening.
            const float amp = (k % 4 == 0 ? 0.1f : 0.07f) * (bar < 2 ? 0.6f : 1.f);
            Pluck(mus, t0 + k * 0.25 * beat, m, 0.35, amp, k % 2 ? 0.45f : -0.45f, true, 0.7);
            // Only every other note goes to the reverb, centred, so the echoes do not blur the
            // pattern. Each Pluck draws its own noise, so this is a fresh string and not a copy of
            // the one above.
            if (k % 2 == 0) Pluck(verb, t0 + k * 0.25 * beat, m, 0.35, 0.05f, 0.f, true, 0.7);
        }
        // Pads under the melody and the breakdown.
        if (bar >= 8)
            for (int m : Triad(c, 2)) {
                const int pitch = m > 69 ? m - 12 : m;
                Pad(mus, t0, pitch, 4 * beat - 0.05, breakdown ? 0.08f : 0.05f, 1800, true);
                Pad(verb, t0, pitch, 4 * beat - 0.05, 0.04f, 1800, true);
            }
        // Drums: four on the floor, claps on two and four, sixteenth hats.
        for (int k = 0; k < 4; ++k) {
            // In the breakdown the kick stays on the first and third beats only.
            if (breakdown && k % 2) continue;
            Kick(mus, t0 + k * beat, 0.55f, true);
        }
        if (!breakdown) {
            Clap(mus, t0 + beat, 0.24f, true);
            Clap(mus, t0 + 3 * beat, 0.24f, true);
            Clap(verb, t0 + 3 * beat, 0.1f, true);
        }
        for (int k = 0; k < 16; ++k) {
            // The first bar has eighths only; the full sixteenths start with the second.
            if (bar < 1 && k % 2) continue;
            // The hat between the beats is the loudest and rings longest, the remaining odd
            // sixteenths are the faintest.
            const float amp = k % 4 == 2 ? 0.08f : (k % 2 ? 0.035f : 0.055f);
            Hat(mus, t0 + k * 0.25 * beat, amp, k % 4 == 2 ? 0.06 : 0.025, 0.35f, true);
        }
        // Fills lead each phrase back in; the last one runs into the loop's start.
        if (bar % 8 == 7 || lastBar || bar == 19)
            for (int k = 0; k < 8; ++k)
                Snare(mus, t0 + (2 + k * 0.25) * beat, 0.08f + 0.03f * k, true, 0.12);
        if (bar % 4 == 3 && !lastBar) Snare(mus, t0 + 3.5 * beat, 0.12f, true);
    }
    // As in MainMenu, the send keeps its dry notes under the reverb, and the limiter comes before
    // the final level.
    AddReverb(verb, 1.0, 1.2, true);
    for (size_t i = 0; i < mus.s.size(); ++i)
        mus.s[i] += 0.4f * verb.s[i];
    SoftClip(mus, 1.4f);
    Normalise(mus, 0.85f);
    return mus;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // An error here is not reported at once; if the folder is unusable, the first WriteOgg fails
    // and ends the run.
    std::filesystem::create_directories(dir, ec);
    // Everything is rendered before the first file is written, effects first and then the two
    // loops. This order fixes which noise each sound receives.
    std::vector<Named> all = Effects();
    all.push_back({"MainMenu", MainMenu()});
    all.push_back({"Game", Game()});
    std::uintmax_t total = 0;
    for (const Named& n : all) {
        const auto path = dir / (n.name + ".ogg");
        if (!WriteOgg(path, n.buffer)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            // Stops at the first failure with exit code 1 and leaves the files already written.
            // Wrong usage exits with 2.
            return 1;
        }
        total += std::filesystem::file_size(path);
        std::printf("%-14s %6.2f s  %d ch\n", n.name.c_str(),
                    static_cast<double>(n.buffer.frames()) / kRate, n.buffer.channels);
    }
    std::printf("%zu files, %.1f MB\n", all.size(), static_cast<double>(total) / 1e6);
    return 0;
}
