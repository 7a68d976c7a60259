#include "platform/physics/PhysicsScene.h"
#include "support/CapturingLogSink.h"

#include "core/JsonValue.h"

namespace lantern {
namespace {

class PhysicsTypesTest : public PhysicsScene {
protected:
    // Reads one field of `component` from JSON as content loading does; returns whether it read.
    bool ReadField(Component& component, const std::string& field, const nlohmann::json& json) {
        const TypeInfo* type = engine.Types().FindFor(component);
        const FieldInfo* info = type != nullptr ? engine.Types().FindField(*type, field) : nullptr;
        if (info == nullptr) {
            ADD_FAILURE() << "no field " << field;
            return false;
        }
        FieldReadContext context{&engine.GetLog(), "test.json", "Object", field};
        return TypeRegistry::ReadField(*info, component, ValueIn{json}, context);
    }
};

TEST_F(PhysicsTypesTest, ContentSetsColliderAndBodyFieldsByName) {
    // This object is the template for Spawn below, so its fields must be read before that call.
    // The test owns it through the unique_ptr.
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Stored");
    auto* capsule = static_cast<CapsuleCollider*>(
        stored->AddComponent(engine.Types().FindByName("CapsuleCollider")->create()));
    auto* body = static_cast<Body*>(stored->AddComponent(engine.Types().FindByName("Body")->create()));
    EXPECT_EQ(engine.Types().FindByName("Collider")->create, nullptr) << "the base is abstract";

    EXPECT_TRUE(ReadField(*capsule, "isTrigger", true));
    EXPECT_TRUE(ReadField(*capsule, "center", {0, 1, 0}));
    EXPECT_TRUE(ReadField(*capsule, "radius", 0.4));
    EXPECT_TRUE(ReadField(*capsule, "height", 1.8));
    EXPECT_TRUE(ReadField(*capsule, "vertical", false));
    EXPECT_TRUE(ReadField(*body, "mass", 70));
    EXPECT_TRUE(ReadField(*body, "isKinematic", true));
    EXPECT_TRUE(ReadField(*body, "useGravity", false));
    EXPECT_TRUE(ReadField(*body, "locks", {"PositionY", "RotationX", "RotationZ"}));

    // A copy carries every content value.
    WorldObject* copy = engine.Spawn(*stored);
    auto* copiedCapsule = copy->GetComponent<CapsuleCollider>();
    auto* copiedBody = copy->GetComponent<Body>();
    EXPECT_EQ(copiedCapsule->Shape(), (ColliderShape{.kind = ShapeKind::Capsule,
                                                     .center = {0, 1, 0},
                                                     .radius = 0.4f,
                                                     .height = 1.8f,
                                                     .vertical = false}));
    EXPECT_TRUE(copiedCapsule->isTrigger);
    EXPECT_EQ(copiedBody->mass, 70);
    EXPECT_TRUE(copiedBody->isKinematic);
    EXPECT_FALSE(copiedBody->useGravity);
    EXPECT_EQ(copiedBody->locks, BodyLocks::PositionY | BodyLocks::RotationX | BodyLocks::RotationZ);
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(PhysicsTypesTest, LocksReadFromNamesOrBitsAndBadValuesAreReported) {
    WorldObject* object = Place("Object", {});
    auto* body = object->AddComponent<Body>();
    struct Case {
        nlohmann::json json;
        bool reads;
        BodyLocks locks;
    };
    const Case cases[] = {
        {nlohmann::json::array(), true, BodyLocks::None},
        {{"All"}, true, BodyLocks::All},
        {{"Position", "RotationY"}, true, BodyLocks::Position | BodyLocks::RotationY},
        {42, true, BodyLocks::PositionY | BodyLocks::RotationX | BodyLocks::RotationZ},
        {64, false, BodyLocks::None},
        {-1, false, BodyLocks::None},
        {{"Sideways"}, false, BodyLocks::None},
        {"PositionY", false, BodyLocks::None},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.json.dump());
        body->locks = BodyLocks::None;
        int errorsBefore = sink.CountErrors();
        EXPECT_EQ(ReadField(*body, "locks", each.json), each.reads);
        EXPECT_EQ(body->locks, each.locks);
        EXPECT_EQ(sink.CountErrors() - errorsBefore, each.reads ? 0 : 1);
    }
    EXPECT_TRUE(sink.Contains("test.json"));

    // An entry nested far deeper than any content would be is refused like any other, not
    // written out whole into its error line.
    constexpr int DEPTH = 200000;
    const nlohmann::json deep = nlohmann::json::parse(std::string(DEPTH, '[') + std::string(DEPTH, ']'));
    const int errorsBefore = sink.CountErrors();
    EXPECT_FALSE(ReadField(*body, "locks", deep));
    EXPECT_EQ(sink.CountErrors() - errorsBefore, 1);
    EXPECT_TRUE(sink.Contains("unknown lock (a list);"));
}

TEST_F(PhysicsTypesTest, CollidersWithoutAPhysicsWorldSayHowToFixIt) {
    // A second engine without physics logs to its own sink, which keeps its error out of the
    // fixture's. The sink is declared first so that it outlives the engine that points to it.
    CapturingLogSink bareSink;
    Engine bare{EngineDef{.logSink = &bareSink}};
    bare.CreateObject("Lonely")->AddComponent<BoxCollider>();
    bare.Tick(Time::FIXED_STEP);
    EXPECT_TRUE(bareSink.Contains("InstallPhysics")) << bareSink.ErrorsJoined();
    EXPECT_EQ(InstallPhysics(engine), &physics) << "installing twice keeps the first world";
}

} // namespace
} // namespace lantern
