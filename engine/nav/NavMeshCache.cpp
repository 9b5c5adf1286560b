/*
 * Finds the mesh bytes for a build input by a 64-bit hash of its fields, looking in memory first,
 * then in the cache folder, and building only when both miss. Whatever a slower source yields is
 * remembered in memory, and a fresh build is also written to disk. Disk trouble never fails a
 * request: a bad file leads to a new build and a failed write is only logged. An empty folder_
 * turns the disk part off. The shared state has no lock here, so calls must not overlap.
 */
#include "engine/nav/NavMeshCache.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

namespace {

// Bump when the builder's settings or the file layout change: old files then read as stale.
constexpr std::uint32_t kFormat = 2;
constexpr char kMagic[4] = {'Z', 'N', 'A', 'V'};
constexpr size_t kMemoryEntries = 8;  // five arenas, with room to spare

struct Hasher {  // FNV-1a, 64 bits
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the raw memory of the value, so use it only for types without padding bytes,
        // whose content would be arbitrary.
        Bytes(&v, sizeof v);
    }
};

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
    Hasher h;
    h.Bytes(data.data(), data.size());
    return h.h;
}

// Header of a cache file, followed by the data and its checksum.
struct FileHeader {
    // Written and read as raw memory: 4 + 4 + 8 + 8 = 24 bytes without gaps, in the machine's own
    // byte order. A change of fields changes the file layout.
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t size;
};

// Oldest entry at the front. A hit does not move an entry, so age decides what is dropped, not
// use.
std::deque<std::pair<std::uint64_t, std::vector<unsigned char>>>& Memory() {
    static std::deque<std::pair<std::uint64_t, std::vector<unsigned char>>> memory;
    return memory;
}

// ".<pid>.tmp": the process's own temporary files.
std::string TempSuffix() {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%ld.tmp", static_cast<long>(::getpid()));
    return suffix;
}

}  // namespace

NavMeshCache::Counts NavMeshCache::counts_;

void NavMeshCache::SetFolder(const std::filesystem::path& folder) {
    folder_ = folder;
}

bool NavMeshCache::DeleteFiles(const std::filesystem::path& folder) {
    const std::filesystem::path& dir = folder.empty() ? folder_ : folder;
    if (dir.empty()) return false;
    bool removed = false;
    std::error_code ec;
    // Errors go to ec, so a missing folder just ends the loop. The increment overwrites what
    // remove left in ec, so one file that cannot be deleted does not stop the rest.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("navmesh-"))
            removed = std::filesystem::remove(it->path(), ec) || removed;
    return removed;
}

// Keeps the newest kMaxFiles files; arenas come back often, so the newest are the useful ones.
void NavMeshCache::Trim() {
    const std::string ownTemp = TempSuffix();
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Finished files are gathered for counting. Other names with the prefix are deleted once
        // over a minute old; a younger one may still be being written by another process.
        const std::string name = it->path().filename().string();
        if (name.starts_with("navmesh-") && name.ends_with(".bin"))
            files.emplace_back(it->last_write_time(ec), it->path());
        else if (name.starts_with("navmesh-") && !name.ends_with(ownTemp) &&
                 it->last_write_time(ec) <
                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1))
            std::filesystem::remove(it->path(), ec);  // left by a copy killed mid-write
    }
    if (files.size() <= size_t(kMaxFiles)) return;
    std::sort(files.begin(), files.end());
    // Oldest come first after the sort. With a limit of 3 and 5 files, i takes 0 and 1, and the
    // three newest stay.
    for (size_t i = 0; i + kMaxFiles < files.size(); ++i)
        std::filesystem::remove(files[i].second, ec);
}

void NavMeshCache::ClearMemory() {
    Memory().clear();
}

// Every input field that affects the mesh must be hashed here, or two different inputs would share
// one mesh.
std::uint64_t NavMeshCache::Key(const NavMeshBuildInput& in) {
    Hasher h;
    h.Value(kFormat);
    // List lengths go in before the contents, so the same box moved from obstacles to areas gives
    // another key.
    h.Value(in.groundVertices.size());
    for (const Vec3& v : in.groundVertices)
        h.Value(v);
    h.Value(in.groundIndices.size());
    h.Bytes(in.groundIndices.data(), in.groundIndices.size() * sizeof(int));
    for (const auto* list : {&in.groundBoxes, &in.obstacles, &in.areas}) {
        h.Value(list->size());
        for (const auto& b : *list) {
            h.Value(b.center);
            h.Value(b.size);
            h.Value(b.yawDegrees);
        }
    }
    // Floats are hashed by their bits: 0 and -0 give different keys, which costs no more than an
    // extra build.
    for (float f : {in.agentRadius, in.agentHeight, in.agentMaxClimb, in.agentMaxSlope, in.cellSize,
                    in.cellHeight})
        h.Value(f);
    return h.h;
}

std::filesystem::path NavMeshCache::FileFor(std::uint64_t key) {
    char name[40];
    // Zero-padded to 16 hex digits, so key 255 becomes navmesh-00000000000000ff.bin. That is 28
    // characters and fits the buffer.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder_ / name;
}

bool NavMeshCache::Get(const NavMeshBuildInput& input, std::vector<unsigned char>& data) {
    const std::uint64_t key = Key(input);
    for (const auto& [k, bytes] : Memory())
        if (k == key) {
            ++counts_.memoryHits;
            data = bytes;
            return true;
        }
    if (!folder_.empty() && ReadFile(key, data)) {
        ++counts_.diskHits;
        Remember(key, data);
        return true;
    }
    // A failed build is not remembered, so the same input is tried again on the next call.
    if (!NavMeshBuilder::Build(input, data)) return false;
    ++counts_.builds;
    Remember(key, data);
    if (!folder_.empty()) WriteFile(key, data);
    return true;
}

void NavMeshCache::Remember(std::uint64_t key, const std::vector<unsigned char>& data) {
    auto& memory = Memory();
    // Get has already found the key missing, so no duplicates arise. The ninth mesh pushes out the
    // first.
    if (memory.size() >= kMemoryEntries) memory.pop_front();
    memory.emplace_back(key, data);
}

bool NavMeshCache::ReadFile(std::uint64_t key, std::vector<unsigned char>& data) {
    const std::filesystem::path path = FileFor(key);
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;  // not made yet
    FileHeader h{};
    std::uint64_t sum = 0;
    std::vector<unsigned char> bytes;
    // The tests run in order, so fields are looked at only after a full header was read. The size
    // is held below 64 MiB before it is used to allocate, as a damaged header could claim
    // anything.
    bool ok = bool(f.read(reinterpret_cast<char*>(&h), sizeof h)) &&
              std::memcmp(h.magic, kMagic, 4) == 0 && h.format == kFormat && h.key == key &&
              h.size > 0 && h.size < (64u << 20);
    if (ok) {
        bytes.resize(h.size);
        // The peek rejects files with bytes left over after the checksum.
        ok = bool(f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(h.size))) &&
             bool(f.read(reinterpret_cast<char*>(&sum), sizeof sum)) && sum == Checksum(bytes) &&
             f.peek() == std::char_traits<char>::eof();
    }
    // A right checksum shows only that the file is whole, not that Detour can read it.
    std::string why = "wrong size or checksum";
    if (ok) ok = NavMeshData::Check(bytes, why);
    if (!ok) {
        // A missing file is not counted here. After this return Get builds the mesh, and WriteFile
        // then replaces the bad file.
        ++counts_.rejectedFiles;
        Log::Warning("navigation mesh cache: " + path.string() + " is stale or damaged (" + why +
                     "); building the mesh again");
        return false;
    }
    // The caller's vector is touched only now, once every check has passed.
    data = std::move(bytes);
    return true;
}

void NavMeshCache::WriteFile(std::uint64_t key, const std::vector<unsigned char>& data) {
    std::error_code ec;
    // The error is not looked at: if the folder cannot be made, opening the file below fails and
    // is logged there.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = FileFor(key);
    // Written beside and renamed over, so a kill mid-write leaves the old file or none.
    // The temporary name is the process's own: two copies of the game may share the folder.
    const std::filesystem::path temp = path.string() + TempSuffix();
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        FileHeader h{};
        std::memcpy(h.magic, kMagic, 4);
        h.format = kFormat;
        h.key = key;
        h.size = data.size();
        const std::uint64_t sum = Checksum(data);
        // Header, data, checksum: ReadFile expects exactly this order.
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        f.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        f.close();  // a full disk may show only here
        if (!f) {
            Log::Warning("navigation mesh cache: cannot write " + temp.string());
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // The temporary file lies in the same folder, so this is a plain rename that replaces an older
    // file in one step.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warning("navigation mesh cache: cannot write " + path.string() + " (" + ec.message() +
                     ")");
        std::filesystem::remove(temp, ec);
        return;
    }
    // Runs only after a successful rename, so that the new file is counted among the newest.
    Trim();
}

}  // namespace engine
