#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/Ref.h"
#include "data/LevelData.h"

#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

// Scatters the current level's items when its gameplay scene starts: for each kind, as many
// distinct markers as the level record asks for are drawn at random from the kind's list, and a
// copy of the kind's template (held by the saved progress) is put on each. So one map plays
// with a new arrangement every match, at the density its record sets.
class LevelGenerator : public Component {
public:
    // Candidate places, one list per kind of item.
    std::vector<Ref<WorldObject>> coinPositions;
    std::vector<Ref<WorldObject>> bigCoinPositions;
    std::vector<Ref<WorldObject>> doorPositions;
    std::vector<Ref<WorldObject>> pondPositions;
    std::vector<Ref<WorldObject>> speedPosition;

    // Places `num` copies of `prefab` on `num` distinct markers of `listPosition`, drawn at
    // random without replacement, each copy a child of its marker sitting exactly on it (its
    // position, orientation and scale). A count of 0 or less draws nothing; a count beyond the
    // markers there are fills every marker and says so in an error line.
    void RandomGenerate(const std::vector<Ref<WorldObject>>& listPosition, const TemplateRef& prefab,
                        int num);

    // The record of the current level, as taken when the scene started.
    const LevelData& Data() const { return data; }

    static void Describe(TypeBuilder<LevelGenerator>& type);

protected:
    void OnStart() override;

private:
    // Marker indices in the order drawn.
    std::vector<int> DrawMarkers(int markerCount, int num);
    void PlaceOn(WorldObject& marker, const TemplateRef& prefab);

    LevelData data;
};

} // namespace lantern
