#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// Built navigation meshes, kept by a hash of their build input: in memory for the run and, once
// a folder is set, on disk, so an arena that looks the same as last time loads without a
// Recast build. A file that is missing, was made from other input or by another builder, or
// is damaged (wrong size, checksum or tile counts) is rebuilt and written again. The folder
// keeps at most kMaxFiles files (the oldest go first); it is only a cache, so it also gives
// way to anything that needs its space (DeleteFiles). Main thread only.
class NavMeshCache {
public:
    static constexpr int kMaxFiles = 12;

    // "" keeps the cache in memory only (the default).
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder() { return folder_; }

    // Removes the cache's own files from `folder` (the set folder when empty), nothing else;
    // true when any was there to remove.
    static bool DeleteFiles(const std::filesystem::path& folder = {});

    // The Detour data for this input: kept, read from disk or freshly built. False (with the
    // builder's error logged) only when the input cannot be built.
    static bool Get(const NavMeshBuildInput& input, std::vector<unsigned char>& data);

    // The hash the cache files are named and checked by.
    static std::uint64_t Key(const NavMeshBuildInput& input);
    static std::filesystem::path FileFor(std::uint64_t key);

    static void ClearMemory();

    struct Counts {
        int builds = 0;
        int memoryHits = 0;
        int diskHits = 0;
        int rejectedFiles = 0;  // stale or damaged, rebuilt
    };
    static const Counts& counts() { return counts_; }

private:
    static bool ReadFile(std::uint64_t key, std::vector<unsigned char>& data);
    static void WriteFile(std::uint64_t key, const std::vector<unsigned char>& data);
    static void Remember(std::uint64_t key, const std::vector<unsigned char>& data);
    static void Trim();

    static inline std::filesystem::path folder_;
    static Counts counts_;
};

}  // namespace engine
