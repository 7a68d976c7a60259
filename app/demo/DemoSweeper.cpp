#include "demo/DemoSweeper.h"

#include "core/DebugLines.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "physics/PhysicsWorld.h"
#include "render/SpotLight.h"

namespace lantern {

void DemoSweeper::OnStart() {
    light = Object().FindComponentInTree<SpotLight>();
    startYaw = GetTransform().LocalRotation().EulerDegrees().y;
    StartRoutine(Sight());
}

void DemoSweeper::OnFrame() {
    heading += direction * sweepSpeed * GetTime().DeltaTime();
    if (heading > sweepAngle || heading < -sweepAngle) {
        // Clamping puts the heading back on the limit, so the next step moves inward instead of
        // flipping again.
        heading = Clamp(heading, -sweepAngle, sweepAngle);
        direction = -direction;
    }
    Vec3 euler = GetTransform().LocalRotation().EulerDegrees();
    GetTransform().SetLocalEulerAngles({euler.x, startYaw + heading, euler.z});
}

Routine DemoSweeper::Sight() {
    while (true) {
        // Debug lines last one frame, so the demo casts every frame to keep the fan on screen.
        CastFan();
        co_await NextFrame();
    }
}

void DemoSweeper::CastFan() {
    PhysicsWorld* physics = GetEngine().GetSystem<PhysicsWorld>();
    if (physics == nullptr || !light.IsValid() || rayNumber <= 0) {
        return;
    }
    DebugLines& lines = DebugLinesOf(GetEngine());
    Vec3 origin = GetTransform().Position();
    // With spotAngle 90 and rayNumber 5 the spacing is 90 / 10 = 9 degrees, and i from -4 to 4
    // gives nine rays from -36 to 36 degrees.
    float spacing = light->spotAngle / (2.0f * rayNumber);
    for (int i = -(rayNumber - 1); i <= rayNumber - 1; ++i) {
        Vec3 direction =
            GetTransform().Rotation() * (Quat::AngleAxis(i * spacing, Vec3::Up()) * Vec3::Forward());
        RayHit hit;
        if (physics->Raycast(origin, direction, light->range, mask, hit)) {
            lines.DrawLine(origin, hit.point, Color::Blue());
        } else {
            lines.DrawLine(origin, origin + direction * light->range, Color::Green());
        }
    }
}

void DemoSweeper::Describe(TypeBuilder<DemoSweeper>& type) {
    type.Name("DemoSweeper")
        .Field("sweepAngle", &DemoSweeper::sweepAngle)
        .Field("sweepSpeed", &DemoSweeper::sweepSpeed)
        .Field("rayNumber", &DemoSweeper::rayNumber)
        .Field("mask", &DemoSweeper::mask)
        .State(&DemoSweeper::light)
        .State(&DemoSweeper::heading)
        .State(&DemoSweeper::direction)
        .State(&DemoSweeper::startYaw);
}

} // namespace lantern
