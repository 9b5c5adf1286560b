/*
 * Reads the text-size steps from JSON and answers lookups by name. Load parses the file, then
 * fills a local TextSizeData one step at a time, checking each step against those already
 * accepted, and copies it to `out` once the whole file has passed. A fault ends the loop, and the
 * reader's status goes back to the caller.
 */
#include "data/TextSizeData.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

int TextSizeData::Find(const std::string& name) const {
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].name == name) return static_cast<int>(i);
    return -1;
}

AssetStatus TextSizeData::Load(const std::filesystem::path& file, TextSizeData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    TextSizeData read;
    read.ceiling = reader.Int(reader.root(), "ceiling", {}, 12, 200);
    const nlohmann::json* list =
        reader.ok() ? reader.Array(reader.root(), "steps", {}, kMaxSteps) : nullptr;
    if (!list) return reader.status();
    // Drops the built-in NORMAL step; otherwise a NORMAL read from the file would be refused as a
    // repeat.
    read.steps.clear();
    for (size_t i = 0; i < list->size() && reader.ok(); ++i) {
        const std::string where = "step " + std::to_string(i + 1);
        Step step;
        step.name = reader.String((*list)[i], "name", where);
        step.scale = reader.Float((*list)[i], "scale", where, 1.f, 2.f);
        // Leaves before the checks below judge values that could not be read.
        if (!reader.ok()) break;
        bool word = !step.name.empty() && step.name.size() <= 16;
        for (char c : step.name)
            word = word && std::isupper(static_cast<unsigned char>(c));
        if (!word)
            reader.Fail(where, "field 'name' must be one word in capitals, at most 16 letters");
        else if (read.Find(step.name) >= 0)
            reader.Fail(where, "field 'name' repeats '" + step.name + "'");
        else if (i == 0 && step.scale != 1.f)
            reader.Fail(where, "field 'scale' must be 1: a save with no choice is at this step");
        else if (i > 0 && step.scale <= read.steps.back().scale)
            reader.Fail(where, "field 'scale' must be larger than the step before");
        // A step that failed a check is appended too, but the loop then ends and `read` is
        // discarded.
        read.steps.push_back(step);
    }
    if (reader.ok() && read.steps.empty()) reader.Fail({}, "field 'steps' holds no step");
    if (!reader.ok()) return reader.status();
    out = read;
    return AssetStatus::Ok();
}
