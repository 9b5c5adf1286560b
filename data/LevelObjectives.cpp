/*
 * Loads the objective texts into a local list and moves it to the caller only if no fault was
 * kept. Position and LevelNumber must agree, so the finished list can be indexed by level id.
 */
#include "data/LevelObjectives.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "data/LevelList.h"

AssetStatus LevelObjectives::Load(const std::filesystem::path& file, LevelObjectives& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    const nlohmann::json* list = reader.Array(reader.root(), "LevelsObjects", "", 256);
    // A null list means Array has already reported the fault, so the size is tested only on a real
    // one.
    if (list && static_cast<int>(list->size()) != LevelList::kLevelCount)
        reader.Fail("", "field 'LevelsObjects' must hold exactly " +
                            std::to_string(LevelList::kLevelCount) + " records, one per level");
    LevelObjectives data;
    for (int i = 0; list && reader.ok() && i < static_cast<int>(list->size()); ++i) {
        const std::string where = "LevelsObjects[" + std::to_string(i) + "]";
        ObjectiveInfo info;
        info.LevelNumber = reader.Int((*list)[i], "LevelNumber", where, 1, LevelList::kLevelCount);
        // Record 3 must carry LevelNumber 4. Matching each record to its place rules out gaps and
        // duplicates without a separate table.
        if (reader.ok() && info.LevelNumber != i + 1)
            reader.Fail(where, "field 'LevelNumber' must be " + std::to_string(i + 1) +
                                   " (records follow the level order)");
        info.HeadObjectiveText = reader.String((*list)[i], "HeadObjectiveText", where);
        info.ObjectiveText = reader.String((*list)[i], "ObjectiveText", where);
        if (reader.ok() && (info.HeadObjectiveText.empty() || info.ObjectiveText.empty()))
            reader.Fail(where, "objective texts must not be empty");
        // A faulty record may be added here too; the status check after the loop drops the whole
        // list.
        data.LevelsObjects.push_back(std::move(info));
    }
    if (!reader.ok()) return reader.status();
    out = std::move(data);
    return AssetStatus::Ok();
}
