#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <vector>

namespace lantern {

class AudioSource;
template <class T> class TypeBuilder;

// One pad of a pair of teleporters. A character (hider or seeker) stepping on it is sent to
// `destination`'s X and Z at its own height, and stays on the destination pad without being
// sent back until it steps off and on again. Only the player's entry sounds.
class Portal : public Component {
public:
    // Where characters entering this portal are sent.
    Ref<Portal> destination;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Called on the destination: marks the character as arrived and moves it onto this pad.
    void Teleport(WorldObject& character);
    bool HasArrived(const WorldObject& character) const;

    static void Describe(TypeBuilder<Portal>& type);

protected:
    void OnCreate() override;

private:
    // The emitter on the portal's own object.
    Ref<AudioSource> audioSource;
    // Characters that arrived on this pad and have not stepped off it yet.
    std::vector<Ref<WorldObject>> tempCharacters;
};

} // namespace lantern
