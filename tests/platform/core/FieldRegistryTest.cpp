#include "core/Engine.h"
#include "core/JsonValue.h"
#include "support/CapturingLogSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lantern {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

enum class Role { Hider, Seeker, Referee = 7 };
auto EnumNames(Role) {
    return std::to_array<EnumName<Role>>(
        {{"Hider", Role::Hider}, {"Seeker", Role::Seeker}, {"Referee", Role::Referee}});
}

struct Sound {
    std::string path;
};

class Marker : public Component {
public:
    static void Describe(TypeBuilder<Marker>& type) { type.Name("Marker"); }
};

// Registered on its own; Everything shares its fields.
class Weighted : public Component {
public:
    static void Describe(TypeBuilder<Weighted>& type) {
        type.Name("Weighted").Field("weight", &Weighted::weight);
    }

    float weight = 1;
};

class Everything : public Weighted {
public:
    static void Describe(TypeBuilder<Everything>& type) {
        type.Name("Everything")
            .Base<Weighted>()
            .Field("flag", &Everything::flag)
            .Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("title", &Everything::title)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Field("turn", &Everything::turn)
            .Field("tint", &Everything::tint)
            .Field("mask", &Everything::mask)
            .Field("role", &Everything::role)
            .Field("target", &Everything::target)
            .Field("marker", &Everything::marker)
            .Field("sound", &Everything::sound)
            .Field("spawn", &Everything::spawn)
            .Field("counts", &Everything::counts)
            .Field("switches", &Everything::switches)
            .Field("points", &Everything::points)
            .Field("waypoints", &Everything::waypoints);
    }

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string title;
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    LayerMask mask;
    Role role = Role::Hider;
    Ref<WorldObject> target;
    Ref<Marker> marker;
    std::shared_ptr<Sound> sound;
    TemplateRef spawn;
    std::vector<int> counts;
    std::vector<bool> switches;
    std::vector<Vec3> points;
    std::vector<Ref<WorldObject>> waypoints;
};

class Shape : public Component {
public:
    static void Describe(TypeBuilder<Shape>& type) { type.Name("Shape"); }
    virtual float Area() const = 0;
};

// Sounds under "sounds/", one template.
class FakeAssets : public AssetSource {
public:
    // Type and path must both match, so a request for another type under "sounds/" fails as well.
    // "sounds/caught.wav" gives a sound, while "music/theme.ogg" sets the error text and gives
    // null.
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path,
                                    std::string& error) override {
        if (type == typeid(Sound) && path.starts_with("sounds/")) {
            // Each call makes a new Sound. The shared_ptr<void> still destroys it as a Sound,
            // because the deleter is fixed when the pointer is made.
            return std::make_shared<Sound>(Sound{path});
        }
        error = "no asset at '" + path + "'";
        return nullptr;
    }
    WorldObject* LoadTemplate(const std::string& path, std::string& error) override {
        if (path == "templates/Hider.json") {
            // Hands out the stored object itself, not a copy, so a test can compare the pointers.
            return storedTemplate;
        }
        error = "no template at '" + path + "'";
        return nullptr;
    }

    // Borrowed from the fixture, which owns the object and sets this in its constructor. While it
    // is null, the known path gives null without an error text.
    WorldObject* storedTemplate = nullptr;
};

class FieldRegistryTest : public ::testing::Test {
protected:
    FieldRegistryTest() {
        TypeRegistry& types = engine.Types();
        types.Register<Weighted>();
        types.Register<Marker>();
        types.Register<Shape>();
        types.Register<Everything>();

        // The file's tree: Root (Everything) / Child (Marker) / Grandchild, and Root / Door.
        WorldObject* child = root->CreateDormantChild("Child");
        child->AddComponent<Marker>();
        child->CreateDormantChild("Grandchild");
        root->CreateDormantChild("Door");
        target = root->AddComponent<Everything>();
        assets.storedTemplate = storedTemplate.get();
    }

    FieldReadContext Context(std::string objectPath = "Root") {
        return FieldReadContext{.log = &engine.GetLog(),
                                .file = "level.json",
                                .objectPath = std::move(objectPath),
                                .assets = &assets,
                                .fixups = &fixups};
    }

    // Sets each named field of `component` the way content does; false if any was refused.
    bool ReadFields(Component& component, const json& fields, FieldReadContext& context) {
        const TypeInfo* type = engine.Types().FindFor(component);
        bool allRead = true;
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = engine.Types().FindField(*type, name);
            if (field == nullptr) {
                ADD_FAILURE() << "no field " << name;
                continue;
            }
            context.field = name;
            allRead = TypeRegistry::ReadField(*field, component, ValueIn{value}, context) && allRead;
        }
        return allRead;
    }

    CapturingLogSink sink;
    // Declared after the sink it points to and before the objects it creates. Members are
    // destroyed in reverse, so the objects go first, then the engine, then the sink.
    Engine engine{EngineDef{.logSink = &sink}};
    FakeAssets assets;
    ReferenceFixups fixups;
    std::unique_ptr<WorldObject> storedTemplate = engine.CreateDormantObject("Hider");
    std::unique_ptr<WorldObject> root = engine.CreateDormantObject("Root");
    // Belongs to root, which it was added to, and is valid only as long as root is.
    Everything* target = nullptr;
};

TEST_F(FieldRegistryTest, EveryKindOfFieldIsReadFromContent) {
    json fields = json::parse(R"({
        "weight": 2.5, "flag": true, "count": -12, "speed": 3, "title": "Hide!",
        "size": [4, 5], "offset": [1, 2.5, -3], "turn": [0, 90, 0], "tint": "#ff800080",
        "mask": [0, 8, 31], "role": "Seeker", "target": {"ref": "Root/Child/Grandchild"},
        "marker": {"ref": "Root/Child"}, "sound": "sounds/caught.wav", "spawn": "templates/Hider.json",
        "counts": [3, 1, 2], "switches": [true, false, true], "points": [[1, 2, 3], [4, 5, 6]],
        "waypoints": [{"ref": "Root/Door"}, null, {"ref": "Root"}]
    })");
    FieldReadContext context = Context();
    EXPECT_TRUE(ReadFields(*target, fields, context)) << sink.ErrorsJoined();
    // Needed before the checks of target, marker and waypoints, which have no objects to point to
    // until their paths are looked up.
    fixups.Resolve({root.get()}, engine.GetLog());
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();

    EXPECT_EQ(target->weight, 2.5f) << "a field of the registered base";
    EXPECT_TRUE(target->flag);
    EXPECT_EQ(target->count, -12);
    EXPECT_EQ(target->speed, 3);
    EXPECT_EQ(target->title, "Hide!");
    EXPECT_EQ(target->size, (Vec2{4, 5}));
    EXPECT_EQ(target->offset, (Vec3{1, 2.5f, -3}));
    // The three numbers are angles in degrees around x, y and z, so [0, 90, 0] is a quarter turn
    // around the up axis. The angle between the rotations is compared with a tolerance, since the
    // conversion rounds.
    EXPECT_LT(AngleBetween(target->turn, Quat::AngleAxis(90, Vec3::Up())), 1e-2f);
    // The text is read as red, green, blue and alpha, two hex digits each: ff is 255, or 1 after
    // division by 255, 80 is 128, and 00 is 0.
    EXPECT_EQ(target->tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(target->mask, LayerMask::Of({0, 8, 31}));
    EXPECT_EQ(target->role, Role::Seeker);
    EXPECT_EQ(target->target.Get(), root->FindChild("Child/Grandchild"));
    EXPECT_EQ(target->marker.Get(), root->FindChild("Child")->GetComponent<Marker>());
    ASSERT_NE(target->sound, nullptr);
    EXPECT_EQ(target->sound->path, "sounds/caught.wav");
    EXPECT_EQ(target->spawn.path, "templates/Hider.json");
    EXPECT_EQ(target->spawn.root.Get(), storedTemplate.get());
    EXPECT_THAT(target->counts, ElementsAre(3, 1, 2));
    EXPECT_THAT(target->switches, ElementsAre(true, false, true));
    EXPECT_THAT(target->points, ElementsAre(Vec3{1, 2, 3}, Vec3{4, 5, 6}));
    ASSERT_EQ(target->waypoints.size(), 3u);
    EXPECT_EQ(target->waypoints[0].Get(), root->FindChild("Door"));
    // A null in the list keeps its place as an empty reference, so the entry after it stays at
    // index 2.
    EXPECT_FALSE(target->waypoints[1].IsValid());
    EXPECT_EQ(target->waypoints[2].Get(), root.get());

    // Other spellings of the same kinds.
    json more = json::parse(R"({"tint": [0.5, 0.25, 1], "mask": 5, "role": 7, "speed": 0.5, "sound": null,
                                "target": null, "turn": [90, 0, 0]})");
    // Reads into the same component again, so each value has to replace the one from before. No
    // Resolve follows, because there is no path here: a null clears the reference during the read.
    EXPECT_TRUE(ReadFields(*target, more, context)) << sink.ErrorsJoined();
    // With three numbers the alpha is 1.
    EXPECT_EQ(target->tint, (Color{0.5f, 0.25f, 1, 1}));
    // A bare number is taken as the bits of the mask: 5 is 101 in binary, which means layers 0 and
    // 2.
    EXPECT_EQ(target->mask, LayerMask::Of({0, 2}));
    EXPECT_EQ(target->role, Role::Referee);
    EXPECT_EQ(target->speed, 0.5f);
    EXPECT_EQ(target->sound, nullptr);
    EXPECT_FALSE(target->target.IsValid());
    EXPECT_LT(AngleBetween(target->turn, Quat::AngleAxis(90, Vec3::Right())), 1e-2f);
}

TEST_F(FieldRegistryTest, WrongKindsAreReportedWithFileObjectAndField) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"flag", "1", "expected true or false"},
        {"count", "2.5", "expected a whole number"},
        {"count", "10000000000", "expected a whole number"},
        {"speed", "\"fast\"", "expected a number"},
        {"speed", "1e39", "expected a number from -3.4e38 to 3.4e38"},
        {"speed", "-1e39", "expected a number from -3.4e38 to 3.4e38"},
        {"offset", "[1, 1e39, 3]", "expected a number from -3.4e38 to 3.4e38 at place 2 of the list"},
        {"tint", "[1, 1, 1, 4e38]", "at place 4 of the list"},
        {"title", "5", "expected text"},
        {"size", "[1]", "expected a list of 2 numbers"},
        {"offset", "[1, \"a\", 3]", "expected a list of numbers"},
        {"turn", "\"north\"", "expected a list of 3 numbers"},
        {"tint", "[1, 1]", "expected a list of 3 or 4 numbers"},
        {"tint", "\"#12345z\"", "expected a colour like"},
        {"tint", "\"# 1 2 3\"", "expected a colour like"},
        {"tint", "\"red\"", "expected a colour like"},
        {"mask", "[40]", "expected layer numbers from 0 to 31"},
        {"mask", "\"all\"", "expected a list of layer numbers"},
        {"role", "\"Referees\"", "expected one of Hider, Seeker, Referee"},
        {"role", "3", "expected one of Hider, Seeker, Referee"},
        {"target", "\"Root/Child\"", "expected a reference like {\"ref\": \"Root/Child\"}"},
        {"marker", "{\"ref\": 4}", "expected a reference like"},
        {"sound", "3", "expected the content path of an asset"},
        {"sound", "\"music/theme.ogg\"", "no asset at 'music/theme.ogg'"},
        {"spawn", "\"templates/Nope.json\"", "no template at 'templates/Nope.json'"},
        {"counts", "3", "expected a list"},
        {"counts", "[1, \"x\"]", "expected a whole number"},
        {"switches", "[true, 0]", "expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        sink.lines.clear();
        auto fresh = std::make_unique<Everything>();
        FieldReadContext context = Context("Root/Child");
        EXPECT_FALSE(ReadFields(*fresh, json{{c.field, json::parse(c.value)}}, context));
        EXPECT_EQ(sink.CountErrors(), 1) << sink.ErrorsJoined();
        if (sink.lines.empty()) {
            continue;
        }
        // An element of a list is named with its index: "counts[1]".
        EXPECT_THAT(sink.lines[0].text,
                    ::testing::StartsWith("level.json: object 'Root/Child': field '" + std::string(c.field)));
        EXPECT_THAT(sink.lines[0].text, ::testing::HasSubstr(c.message));
        EXPECT_EQ(fresh->count, 0);
        EXPECT_EQ(fresh->tint, Color::White());
        EXPECT_EQ(fresh->role, Role::Hider);
    }
}

TEST_F(FieldRegistryTest, ReadsThatNeedContentAreRefusedWithoutIt) {
    FieldReadContext context{.log = &engine.GetLog(), .file = "save.json", .objectPath = "Root"};
    EXPECT_FALSE(ReadFields(*target, json{{"target", {{"ref", "Root"}}}}, context));
    EXPECT_FALSE(ReadFields(*target, json{{"sound", "sounds/caught.wav"}}, context));
    EXPECT_FALSE(ReadFields(*target, json{{"spawn", "templates/Hider.json"}}, context));
    EXPECT_TRUE(sink.Contains("field 'target': references are not allowed here")) << sink.ErrorsJoined();
    EXPECT_TRUE(sink.Contains("field 'sound': assets cannot be loaded here")) << sink.ErrorsJoined();
    EXPECT_TRUE(sink.Contains("field 'spawn': templates cannot be loaded here")) << sink.ErrorsJoined();
}

TEST_F(FieldRegistryTest, ReferencePathsResolveAgainstTheFilesRootsOrAreReported) {
    std::unique_ptr<WorldObject> otherRoot = engine.CreateDormantObject("Lights");
    struct Case {
        const char* path;
        WorldObject* expected;
    };
    // The first part of a path is the name of a root and the others are names of children, one
    // level each. A path with one part means the root itself.
    const Case resolving[] = {
        {"Root", root.get()},
        {"Root/Child", root->FindChild("Child")},
        {"Root/Child/Grandchild", root->FindChild("Child/Grandchild")},
        {"Lights", otherRoot.get()},
    };
    for (const Case& c : resolving) {
        SCOPED_TRACE(c.path);
        FieldReadContext context = Context();
        ASSERT_TRUE(ReadFields(*target, json{{"target", {{"ref", c.path}}}}, context));
        // Both roots are passed each time, since a path can only start at a root in this list.
        fixups.Resolve({root.get(), otherRoot.get()}, engine.GetLog());
        EXPECT_EQ(target->target.Get(), c.expected);
    }
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();

    FieldReadContext context = Context("Root/Door");
    // None of these names an object: "Elsewhere" is no root, "Root/Child/" ends in an empty part,
    // and "Child" is no root although Root has such a child. The result of the read is not used,
    // because the errors are counted after Resolve.
    for (const char* path : {"Root/Missing", "Elsewhere", "Root/Child/", "Child"}) {
        ReadFields(*target, json{{"target", {{"ref", path}}}}, context);
    }
    // The path itself is good here, so this gives the fifth error, with a message about the
    // component instead of the path.
    ReadFields(*target, json{{"marker", {{"ref", "Root/Door"}}}}, context);
    fixups.Resolve({root.get(), otherRoot.get()}, engine.GetLog());
    EXPECT_EQ(sink.CountErrors(), 5) << sink.ErrorsJoined();
    EXPECT_TRUE(
        sink.Contains("level.json: object 'Root/Door': field 'target': reference 'Root/Missing' does not "
                      "resolve"))
        << sink.ErrorsJoined();
    EXPECT_TRUE(sink.Contains("reference 'Elsewhere' does not resolve")) << sink.ErrorsJoined();
    EXPECT_TRUE(sink.Contains("field 'marker': object 'Root/Door' has no component of the field's type"))
        << sink.ErrorsJoined();

    // Resolving again reports nothing more: each reference is resolved once.
    fixups.Resolve({root.get()}, engine.GetLog());
    EXPECT_EQ(sink.CountErrors(), 5);
}

// Like a character's two sound sources: one for one-shots, one for footsteps.
TEST_F(FieldRegistryTest, AReferenceCanPickOneOfSeveralComponentsOfItsTypeByIndex) {
    WorldObject* child = root->FindChild("Child");
    Marker* first = child->GetComponent<Marker>();
    auto* second = static_cast<Marker*>(child->AddComponent(std::make_unique<Marker>()));
    struct Case {
        const char* reference;
        Marker* expected;
    };
    const Case cases[] = {
        {R"({"ref": "Root/Child"})", first},
        {R"({"ref": "Root/Child", "index": 0})", first},
        {R"({"ref": "Root/Child", "index": 1})", second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        FieldReadContext context = Context();
        ASSERT_TRUE(ReadFields(*target, json{{"marker", json::parse(c.reference)}}, context));
        fixups.Resolve({root.get()}, engine.GetLog());
        EXPECT_EQ(target->marker.Get(), c.expected);
    }
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();

    FieldReadContext context = Context();
    ReadFields(*target, json{{"marker", json::parse(R"({"ref": "Root/Child", "index": 2})")}}, context);
    ReadFields(*target, json{{"target", json::parse(R"({"ref": "Root/Child", "index": 1})")}}, context);
    fixups.Resolve({root.get()}, engine.GetLog());
    EXPECT_TRUE(
        sink.Contains("field 'marker': object 'Root/Child' has no component of the field's type at index 2"))
        << sink.ErrorsJoined();
    EXPECT_TRUE(
        sink.Contains("field 'target': object 'Root/Child' has no component of the field's type at index 1"))
        << "an object reference has no index beyond 0";
    for (const char* bad : {R"({"ref": "Root/Child", "index": -1})", R"({"ref": "Root/Child", "index": "1"})",
                            R"({"ref": "Root/Child", "slot": 1})"}) {
        SCOPED_TRACE(bad);
        sink.lines.clear();
        EXPECT_FALSE(ReadFields(*target, json{{"marker", json::parse(bad)}}, context));
        EXPECT_TRUE(sink.Contains("expected a reference like")) << sink.ErrorsJoined();
    }
}

TEST_F(FieldRegistryTest, TypesAreFoundByNameAndTypeWithTheirBases) {
    const TypeInfo* everything = engine.Types().FindByName("Everything");
    ASSERT_NE(everything, nullptr);
    EXPECT_EQ(engine.Types().FindByType(typeid(Everything)), everything);
    EXPECT_NE(engine.Types().FindField(*everything, "weight"), nullptr);
    // The search goes from a type to its base and not the other way, so Weighted does not know the
    // fields of Everything.
    EXPECT_EQ(engine.Types().FindField(*engine.Types().FindByName("Weighted"), "count"), nullptr);
    EXPECT_FALSE(engine.Types().FindByName("Shape")->create)
        << "an abstract type cannot be created by content";
    EXPECT_TRUE(everything->create);
    EXPECT_FALSE(engine.Types().IsRegistered("Nothing"));

    // Copying goes through every registered field, the base's included.
    target->weight = 9;
    target->counts = {1, 2};
    target->switches = {true};
    // Starts with the defaults, a weight of 1 and empty lists, so the values checked below can
    // only come from the copy.
    auto copy = std::make_unique<Everything>();
    engine.Types().CopyFields(*everything, *target, *copy, RemapTable());
    EXPECT_EQ(copy->weight, 9);
    EXPECT_THAT(copy->counts, ElementsAre(1, 2));
    EXPECT_THAT(copy->switches, ElementsAre(true));
}

} // namespace
} // namespace lantern
