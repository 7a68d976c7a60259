#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <memory>
#include <string>

namespace lantern {

class AudioSource;
class ClipPlayer;
struct AudioClip;
template <class T> class TypeBuilder;

// A double door that swings open when a character (hider or seeker) walks into its trigger
// volume. While the left leaf's clip plays the door ignores everyone, sound included; what the
// clips do (open, close again) is content.
class Door : public Component {
public:
    // Which way the leaves swing: true plays "Open Left" on the left leaf and "Open Right" on
    // the right one, false the other way round.
    bool isLeft = true;
    std::string openLeftAnim = "Open Left";
    std::string openRightAnim = "Open Right";
    // Plays the left leaf's clips; whether it is playing guards the door.
    Ref<ClipPlayer> leftDoor;
    Ref<ClipPlayer> rightDoor;
    // Played once when the door opens.
    std::shared_ptr<AudioClip> doorSound;

    void OnTriggerEnter(Collider& other) override;
    void DoorOpen();
    bool IsAnimPlaying() const;

    static void Describe(TypeBuilder<Door>& type);

protected:
    void OnCreate() override;

private:
    // The emitter on the door's own object.
    Ref<AudioSource> audioSource;
};

} // namespace lantern
