#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Points OpenAL Soft at its wave writer, so a suite hears the real mix in a file. OpenAL reads
// its configuration once per process, so a suite starts this in SetUpTestSuite and every test of
// it records to the same file. Returns that file; an empty path (with a failure) when the
// configuration cannot be written.
inline std::filesystem::path StartWaveRecording(const std::string& prefix) {
    const auto dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wav = dir / "mix.wav";
    const auto conf = dir / "alsoft.conf";
    FILE* f = std::fopen(conf.c_str(), "w");
    if (!f) {
        ADD_FAILURE() << "cannot write " << conf;
        return {};
    }
    std::fprintf(f, "[general]\ndrivers=wave\n[wave]\nfile=%s\n", wav.c_str());
    std::fclose(f);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    return wav;
}

// Undoes StartWaveRecording: OpenAL's default output again, and the recording's folder gone.
inline void StopWaveRecording(const std::filesystem::path& wav) {
    unsetenv("ALSOFT_CONF");
    std::error_code ec;
    if (!wav.empty()) std::filesystem::remove_all(wav.parent_path(), ec);
}
