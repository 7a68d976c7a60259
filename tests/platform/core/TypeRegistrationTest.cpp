// Game code includes the engine without compiling the JSON library.
#include "core/Engine.h"
#include "core/RecordText.h"
#include "core/TypeRegistry.h"
#include "support/CapturingLogSink.h"
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
static_assert(false, "the engine's headers must not include the JSON library");
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lantern {
namespace {

using ::testing::HasSubstr;

// Describes everything: a field, run-time state and a callback interface.
class Callbacks {
public:
    virtual ~Callbacks() = default;
    virtual void OnPoke() {}
};

class Complete : public Component, public Callbacks {
public:
    static void Describe(TypeBuilder<Complete>& type) {
        type.Name("Complete").Interface<Callbacks>().Field("speed", &Complete::speed).State(&Complete::pokes);
    }

    float speed = 1;
    int pokes = 0;
};

class ForgetsAMember : public Component {
public:
    static void Describe(TypeBuilder<ForgetsAMember>& type) {
        type.Name("ForgetsAMember").Field("speed", &ForgetsAMember::speed);
    }

    std::string label;
    float speed = 1;
};

// The last member is the one left out, so only the size of the object shows it.
class ForgetsTheLastMember : public Component {
public:
    static void Describe(TypeBuilder<ForgetsTheLastMember>& type) { type.Name("ForgetsTheLastMember"); }

    std::function<void()> onDone;
};

// Members small enough to pass for padding: each class leaves out the one named "forgotten".
// Component's own data ends short of its size, and a member can sit in the bytes between.
class ForgetsAnIntAfterTheBase : public Component {
public:
    static void Describe(TypeBuilder<ForgetsAnIntAfterTheBase>& type) {
        type.Name("ForgetsAnIntAfterTheBase").Field("label", &ForgetsAnIntAfterTheBase::label);
    }

    int forgotten = 3;
    std::string label;
};

class ForgetsABoolBesideABool : public Component {
public:
    static void Describe(TypeBuilder<ForgetsABoolBesideABool>& type) {
        type.Name("ForgetsABoolBesideABool")
            .Field("label", &ForgetsABoolBesideABool::label)
            .Field("shown", &ForgetsABoolBesideABool::shown)
            .Field("count", &ForgetsABoolBesideABool::count);
    }

    std::string label;
    bool shown = true;
    bool forgotten = false;
    int count = 0;
};

class ForgetsASmallLastMember : public Component {
public:
    static void Describe(TypeBuilder<ForgetsASmallLastMember>& type) {
        type.Name("ForgetsASmallLastMember")
            .Field("label", &ForgetsASmallLastMember::label)
            .Field("count", &ForgetsASmallLastMember::count);
    }

    std::string label;
    int count = 0;
    bool forgotten = false;
};

// Padding everywhere it can be, after the base, between members and at the end, and every
// member described.
class Padded : public Component {
public:
    static void Describe(TypeBuilder<Padded>& type) {
        type.Name("Padded")
            .Field("shown", &Padded::shown)
            .Field("label", &Padded::label)
            .Field("loud", &Padded::loud)
            .Field("count", &Padded::count)
            .State(&Padded::busy);
    }

    bool shown = true;
    std::string label;
    bool loud = false;
    int count = 0;
    bool busy = false;
};

class Nameless : public Component {
public:
    static void Describe(TypeBuilder<Nameless>&) {}
};

class Parent : public Component {
public:
    static void Describe(TypeBuilder<Parent>& type) { type.Name("Parent").Field("count", &Parent::count); }

    int count = 0;
};

// Its own member and its base's: the base's must be described by the base's registration.
class Child : public Parent {
public:
    static void Describe(TypeBuilder<Child>& type) {
        type.Name("Child").Base<Parent>().Field("extra", &Child::extra);
    }

    int extra = 0;
};

class AlsoComplete : public Component {
public:
    static void Describe(TypeBuilder<AlsoComplete>& type) { type.Name("Complete"); }
};

class TypeRegistrationTest : public ::testing::Test {
protected:
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    TypeRegistry& types = engine.Types();
};

TEST_F(TypeRegistrationTest, AFullyDescribedClassRegistersUnderItsName) {
    EXPECT_NE(types.Register<Padded>(), nullptr) << sink.ErrorsJoined();
    const TypeInfo* info = types.Register<Complete>();
    ASSERT_NE(info, nullptr) << sink.ErrorsJoined();
    EXPECT_EQ(types.FindByName("Complete"), info);
    EXPECT_NE(types.FindField(*info, "speed"), nullptr);
    EXPECT_TRUE(types.Problems().empty());

    // State is neither a field content can set nor something a copy carries over.
    Complete source;
    source.speed = 4;
    source.pokes = 3;
    Complete copy;
    types.CopyFields(*info, source, copy, RemapTable());
    EXPECT_EQ(copy.speed, 4);
    EXPECT_EQ(copy.pokes, 0);
}

TEST_F(TypeRegistrationTest, ABadDescriptionIsRefusedLoudlyAndLeftOut) {
    ASSERT_NE(types.Register<Complete>(), nullptr);
    struct Case {
        const char* what;
        std::function<const TypeInfo*()> registerIt;
        const char* message;
        const char* name;
    };
    const Case cases[] = {
        {"a member described neither as field nor as state", [&] { return types.Register<ForgetsAMember>(); },
         "'ForgetsAMember': bytes", "ForgetsAMember"},
        {"the last member left out", [&] { return types.Register<ForgetsTheLastMember>(); },
         "'ForgetsTheLastMember': its last", "ForgetsTheLastMember"},
        {"an int right after the base", [&] { return types.Register<ForgetsAnIntAfterTheBase>(); },
         "'ForgetsAnIntAfterTheBase': bytes", "ForgetsAnIntAfterTheBase"},
        {"a bool beside a bool", [&] { return types.Register<ForgetsABoolBesideABool>(); },
         "'ForgetsABoolBesideABool': bytes", "ForgetsABoolBesideABool"},
        {"a bool at the end", [&] { return types.Register<ForgetsASmallLastMember>(); },
         "'ForgetsASmallLastMember': its last", "ForgetsASmallLastMember"},
        {"no name", [&] { return types.Register<Nameless>(); }, "described without a name", ""},
        {"a base that is not registered", [&] { return types.Register<Child>(); },
         "'Child': its base is not registered", "Child"},
        {"a name already taken", [&] { return types.Register<AlsoComplete>(); }, "registered twice", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.lines.clear();
        size_t problemsBefore = types.Problems().size();
        EXPECT_EQ(c.registerIt(), nullptr);
        ASSERT_EQ(types.Problems().size(), problemsBefore + 1);
        EXPECT_THAT(types.Problems().back(), HasSubstr(c.message));
        EXPECT_EQ(sink.CountErrors(), 1);
        EXPECT_TRUE(sink.Contains(c.message)) << sink.ErrorsJoined();
        if (c.name != nullptr) {
            EXPECT_FALSE(types.IsRegistered(c.name));
        }
    }
    EXPECT_EQ(types.FindByName("Complete")->type, std::type_index(typeid(Complete))) << "the first one stays";

    // Once the base is registered, the derived class is accepted and shares the base's fields.
    ASSERT_NE(types.Register<Parent>(), nullptr);
    const TypeInfo* child = types.Register<Child>();
    ASSERT_NE(child, nullptr) << sink.ErrorsJoined();
    EXPECT_EQ(child->baseName, "Parent");
    EXPECT_NE(types.FindField(*child, "count"), nullptr);
}

} // namespace
} // namespace lantern
