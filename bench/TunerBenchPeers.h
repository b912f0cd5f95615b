#pragma once

// The open pitch trackers the tuner benchmark measures beside ours, each run as its own
// program on the same WAV files: aubio's `aubiopitch` (yin and its default method) and Pd's
// `sigmund~` (Debian's puredata-core), run by a patch in batch mode.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::bench {

struct TimedReading {
    double time;
    double frequency; // 0: no pitch
};

inline bool hasProgram(const char* path)
{
    return std::filesystem::exists(path);
}

// The peers' windows grow with the rate, so that they hold as many periods at 96 kHz.
inline int scaledFrames(int frames, double rate)
{
    return rate > 50000 ? 2 * frames : frames;
}

inline std::vector<TimedReading> runAubio(const std::filesystem::path& file, double rate, const char* method)
{
    std::string command = "aubiopitch -B " + std::to_string(scaledFrames(4096, rate)) + " -H "
                          + std::to_string(scaledFrames(512, rate)) + " -r "
                          + std::to_string(static_cast<int>(rate)) + " -i '" + file.string() + "'";
    if (method)
        command += std::string(" -p ") + method;
    command += " 2>/dev/null";
    std::vector<TimedReading> readings;
    if (FILE* output = popen(command.c_str(), "r")) {
        double time = 0, frequency = 0;
        while (std::fscanf(output, "%lf %lf", &time, &frequency) == 2)
            readings.push_back({time, frequency});
        pclose(output);
    }
    return readings;
}

// sigmund~ prints one pitch (MIDI units, -1500 for none) a hop from its first full window
// on; the last one falls at the end of the file, which dates the others.
inline std::vector<TimedReading> runSigmund(const std::filesystem::path& file, double rate, double seconds)
{
    const int points = scaledFrames(8192, rate), hop = scaledFrames(512, rate);
    auto patch = file;
    patch.replace_extension(".pd");
    std::ofstream(patch)
        << "#N canvas 0 0 450 300 12;\n#X obj 10 10 loadbang;\n#X obj 10 30 t b b;\n"
        << "#X msg 10 60 read -resize " << file.string() << " snd;\n#X obj 10 90 soundfiler;\n"
        << "#X obj 10 120 tabplay~ snd;\n#X obj 10 150 sigmund~ -npts " << points << " -hop " << hop
        << " pitch;\n#X obj 10 180 print p;\n#X msg 200 60 \\; pd dsp 1;\n#X obj 200 120 t b;\n"
        << "#X msg 200 150 \\; pd quit;\n#X obj 200 200 table snd;\n#X connect 0 0 1 0;\n"
        << "#X connect 1 0 4 0;\n#X connect 1 1 2 0;\n#X connect 1 1 7 0;\n#X connect 2 0 3 0;\n"
        << "#X connect 4 0 5 0;\n#X connect 4 1 8 0;\n#X connect 5 0 6 0;\n#X connect 8 0 9 0;\n";
    const std::string command = "pd -nogui -noaudio -batch -r " + std::to_string(static_cast<int>(rate))
                                + " -open '" + patch.string() + "' 2>&1";
    std::vector<double> pitches;
    if (FILE* output = popen(command.c_str(), "r")) {
        char line[256];
        double pitch = 0;
        while (std::fgets(line, sizeof line, output))
            if (std::sscanf(line, "p: %lf", &pitch) == 1)
                pitches.push_back(pitch);
        pclose(output);
    }
    std::vector<TimedReading> readings;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const double time = seconds - static_cast<double>(pitches.size() - 1 - i) * hop / rate;
        const double frequency = pitches[i] > 0 ? 440 * std::pow(2.0, (pitches[i] - 69) / 12) : 0.0;
        readings.push_back({time, frequency});
    }
    return readings;
}

} // namespace qv::bench
