#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/AssetStatus.h"

// Reads one JSON data asset and its fields, keeping the first fault as a single line that names
// the file, the record ("level 7") and the field. Readers return a harmless default after a
// fault, so a loader can read on and report only the first problem.
class JsonReader {
public:
    explicit JsonReader(std::filesystem::path file);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Data files are small; anything larger is not one of ours.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // Reads and parses the file. False (with the fault kept) when it is missing, not a regular
    // file (a FIFO would block for ever), larger than kMaxFileBytes or malformed; a malformed
    // value is named by its place ("levels[3].LevelPrize").
    bool Parse();
    const nlohmann::json& root() const;

    // `where` names the record in the fault line ("level 7"); empty for the top level.
    const nlohmann::json* Object(const nlohmann::json& obj, std::string_view field,
                                 std::string_view where);
    // An array of at most maxCount entries: each reader caps its arrays at what the game can
    // use, so a huge file is refused at start rather than slowing every frame.
    const nlohmann::json* Array(const nlohmann::json& obj, std::string_view field,
                                std::string_view where, size_t maxCount);
    int Int(const nlohmann::json& obj, std::string_view field, std::string_view where, int min,
            int max);
    float Float(const nlohmann::json& obj, std::string_view field, std::string_view where,
                float min, float max);
    // Fills `out` from the array `field`, which must hold exactly out.size() numbers in
    // [min, max]; false (with the fault kept) otherwise, `out` then left as it was.
    bool Floats(const nlohmann::json& obj, std::string_view field, std::string_view where,
                std::span<float> out, float min, float max);
    bool Bool(const nlohmann::json& obj, std::string_view field, std::string_view where);
    std::string String(const nlohmann::json& obj, std::string_view field, std::string_view where);

    void Fail(std::string_view where, std::string_view fault);
    bool ok() const { return error_.empty(); }
    AssetStatus status() const { return {error_}; }
    std::string displayName() const;

private:
    const nlohmann::json* Field(const nlohmann::json& obj, std::string_view field,
                                std::string_view where);

    std::filesystem::path file_;
    std::unique_ptr<nlohmann::json> root_;
    std::string error_;
};
