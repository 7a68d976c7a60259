#include "core/Engine.h"
#include "core/JsonValue.h"
#include "core/RecordText.h"
#include "support/CapturingLogSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

enum class Rarity { Common, Rare, Legendary };
auto EnumNames(Rarity) {
    return std::to_array<EnumName<Rarity>>(
        {{"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Legendary", Rarity::Legendary}});
}

// Which skins are unlocked and how many videos each has had watched, as a save keeps it.
struct UnlockRecord {
    std::vector<bool> Data;
    std::vector<int> NumVideoWatch;

    static void Describe(FieldList<UnlockRecord>& record) {
        record.Field("Data", &UnlockRecord::Data).Field("NumVideoWatch", &UnlockRecord::NumVideoWatch);
    }
};

struct Skin {
    std::string name;
    int price = 0;
    Rarity rarity = Rarity::Common;
    Color tint;

    static void Describe(FieldList<Skin>& record) {
        record.Field("name", &Skin::name)
            .Field("price", &Skin::price)
            .Field("rarity", &Skin::rarity)
            .Field("tint", &Skin::tint);
    }
};

struct Catalogue {
    std::vector<Skin> skins;
    Skin starter;

    static void Describe(FieldList<Catalogue>& record) {
        record.Field("skins", &Catalogue::skins).Field("starter", &Catalogue::starter);
    }
};

// Where a skin hangs: a reference inside a record.
struct Hook {
    Ref<WorldObject> object;

    static void Describe(FieldList<Hook>& record) { record.Field("object", &Hook::object); }
};

// A component with a record and a list of records as fields.
class Wardrobe : public Component {
public:
    static void Describe(TypeBuilder<Wardrobe>& type) {
        type.Name("Wardrobe")
            .Field("worn", &Wardrobe::worn)
            .Field("spare", &Wardrobe::spare)
            .Field("hooks", &Wardrobe::hooks);
    }

    Skin worn;
    std::vector<Skin> spare;
    std::vector<Hook> hooks;
};

// The record's text; empty, with the error added to the test's failures, when it cannot be written.
template <Record R> std::string Written(const R& record) {
    std::string error;
    std::optional<std::string> text = WriteRecordText(record, error);
    EXPECT_TRUE(text.has_value()) << error;
    return text.value_or("");
}

TEST(RecordTest, TextNamesMembersAfterTheFieldsInDeclarationOrder) {
    EXPECT_EQ(Written(UnlockRecord{{true, false}, {0, 2}}), R"({"Data":[true,false],"NumVideoWatch":[0,2]})");
    EXPECT_EQ(Written(Skin{"Fox", 120, Rarity::Legendary, Color{1, 0.5f, 0, 1}}),
              R"({"name":"Fox","price":120,"rarity":"Legendary","tint":[1.0,0.5,0.0,1.0]})");
    EXPECT_THAT(Written(Skin{"Renard \xC3\xA9", 0, Rarity::Common, Color{}}),
                HasSubstr("\"name\":\"Renard \xC3\xA9\""));
}

TEST(RecordTest, TextThatIsNotUtf8IsNotWrittenAndItsMemberIsNamed) {
    std::string error;
    EXPECT_FALSE(WriteRecordText(Skin{"Fox\xFF", 0, Rarity::Common, Color{}}, error).has_value());
    EXPECT_THAT(error, HasSubstr("field 'name': the text is not UTF-8"));

    Catalogue catalogue;
    catalogue.skins = {{"Fox", 0, Rarity::Common, Color{}}, {"Cat\xC3", 0, Rarity::Common, Color{}}};
    error.clear();
    EXPECT_FALSE(WriteRecordText(catalogue, error).has_value());
    EXPECT_THAT(error, HasSubstr("field 'skins[1].name'"));
}

TEST(RecordTest, NestedRecordsListsAndEnumsComeBackFromTheirText) {
    Catalogue written;
    written.skins = {{"Fox", 120, Rarity::Legendary, Color{1, 0.5f, 0, 1}},
                     {"Cat", 0, Rarity::Common, Color{}}};
    written.starter = {"Owl", 30, Rarity::Rare, Color{0, 0, 1, 0.5f}};
    Catalogue read;
    RecordTextResult result = ReadRecordText(Written(written), read);
    EXPECT_TRUE(result.IsClean()) << ::testing::PrintToString(result.errors);
    ASSERT_EQ(read.skins.size(), 2u);
    EXPECT_EQ(read.skins[0].name, "Fox");
    EXPECT_EQ(read.skins[0].rarity, Rarity::Legendary);
    EXPECT_EQ(read.skins[0].tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(read.skins[1].price, 0);
    EXPECT_EQ(read.starter.name, "Owl");
    EXPECT_EQ(read.starter.tint, (Color{0, 0, 1, 0.5f}));
}

TEST(RecordTest, BadTextIsToldApartFromTextWithFaultyMembers) {
    struct Case {
        const char* text;
        bool badText;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Data":[true],)", true, "not JSON"},
        {"", true, "not JSON"},
        {R"([true, false])", false, "record: expected a record in braces"},
        {R"({"Data":[true],"NumVideoWatch":[1],"Coins":5})", false, "field 'Coins': no such member"},
        {R"({"Data":[true]})", false, "field 'NumVideoWatch': missing"},
        {R"({"Data":[true, 1],"NumVideoWatch":[1]})", false, "field 'Data[1]': expected true or false"},
        {R"({"Data":[true],"NumVideoWatch":"two"})", false, "field 'NumVideoWatch': expected a list"},
        {R"({"Data":[true],"NumVideoWatch":[1e400]})", true, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UnlockRecord record{{false, false}, {7}};
        RecordTextResult result = ReadRecordText(c.text, record);
        EXPECT_EQ(result.IsBadText(), c.badText);
        EXPECT_FALSE(result.IsClean());
        ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
        EXPECT_THAT(result.errors[0], HasSubstr(c.error));
        if (c.badText) {
            EXPECT_THAT(record.Data, ElementsAre(false, false)) << "bad text changes nothing";
            EXPECT_THAT(record.NumVideoWatch, ElementsAre(7));
        }
    }

    // Members that were right are read; a member in error is named down to its place.
    Catalogue catalogue;
    RecordTextResult result = ReadRecordText(
        R"({"skins":[{"name":"Fox","price":"lots","rarity":"Mythic","tint":"#ff0000"}],"starter":{"name":"Owl"}})",
        catalogue);
    EXPECT_FALSE(result.IsBadText());
    EXPECT_THAT(result.errors,
                ElementsAre(HasSubstr("field 'skins[0].price': expected a whole number"),
                            HasSubstr("field 'skins[0].rarity': expected one of Common, Rare, Legendary"),
                            HasSubstr("field 'starter.price': missing"),
                            HasSubstr("field 'starter.rarity': missing"),
                            HasSubstr("field 'starter.tint': missing")));
    ASSERT_EQ(catalogue.skins.size(), 1u);
    EXPECT_EQ(catalogue.skins[0].name, "Fox");
    EXPECT_EQ(catalogue.skins[0].tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(catalogue.starter.name, "Owl");
}

TEST(RecordTest, SkippingUnknownMembersStillReportsEveryOtherFault) {
    UnlockRecord record;
    EXPECT_TRUE(
        ReadRecordText(R"({"Coins":5,"Data":[true],"NumVideoWatch":[1]})", record, UnknownMembers::Skip)
            .IsClean());
    EXPECT_THAT(record.NumVideoWatch, ElementsAre(1));

    Catalogue catalogue;
    RecordTextResult result = ReadRecordText(
        R"({"skins":[{"name":"Fox","price":1,"rarity":"Rare","tint":"#ff0000","glow":2}],"starter":{"name":7}})",
        catalogue, UnknownMembers::Skip);
    EXPECT_THAT(result.errors, ElementsAre(HasSubstr("field 'starter.name': expected text"),
                                           HasSubstr("field 'starter.price': missing"),
                                           HasSubstr("field 'starter.rarity': missing"),
                                           HasSubstr("field 'starter.tint': missing")));
    EXPECT_EQ(catalogue.skins.at(0).price, 1) << "a nested record skips its unknown members too";
}

TEST(RecordTest, RecordFieldsOfComponentsAreReadFromContentAndCopiedWithTemplates) {
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    ASSERT_NE(engine.Types().Register<Wardrobe>(), nullptr) << sink.ErrorsJoined();
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Closet");
    auto* wardrobe = static_cast<Wardrobe*>(stored->AddComponent(std::make_unique<Wardrobe>()));

    const TypeInfo* type = engine.Types().FindFor(*wardrobe);
    nlohmann::json worn =
        nlohmann::json::parse(R"({"name": "Fox", "price": 120, "rarity": "Rare", "tint": [1, 0.5, 0]})");
    nlohmann::json spare =
        nlohmann::json::parse(R"([{"name": "Cat", "price": 5, "rarity": 2, "tint": "#00ff00"}])");
    FieldReadContext context{.log = &engine.GetLog(), .file = "closet.json", .objectPath = "Closet"};
    context.field = "worn";
    EXPECT_TRUE(
        TypeRegistry::ReadField(*engine.Types().FindField(*type, "worn"), *wardrobe, ValueIn{worn}, context));
    context.field = "spare";
    EXPECT_TRUE(TypeRegistry::ReadField(*engine.Types().FindField(*type, "spare"), *wardrobe, ValueIn{spare},
                                        context));
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();

    WorldObject* rail = stored->CreateDormantChild("Rail");
    std::unique_ptr<WorldObject> outside = engine.CreateDormantObject("Outside");
    wardrobe->hooks = {{rail}, {outside.get()}};

    WorldObject* copy = engine.Spawn(*stored);
    auto* copied = copy->GetComponent<Wardrobe>();
    EXPECT_EQ(copied->worn.name, "Fox");
    EXPECT_EQ(copied->worn.rarity, Rarity::Rare);
    ASSERT_EQ(copied->spare.size(), 1u);
    EXPECT_EQ(copied->spare[0].rarity, Rarity::Legendary);
    EXPECT_EQ(copied->spare[0].tint, (Color{0, 1, 0, 1}));
    ASSERT_EQ(copied->hooks.size(), 2u);
    EXPECT_EQ(copied->hooks[0].object.Get(), copy->FindChild("Rail"))
        << "a reference inside the tree follows the copy";
    EXPECT_EQ(copied->hooks[1].object.Get(), outside.get()) << "one outside it keeps pointing there";
}

} // namespace
} // namespace lantern
