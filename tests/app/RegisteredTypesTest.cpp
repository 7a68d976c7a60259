#include "lantern/GameApp.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"
#include "core/JsonValue.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lantern {
namespace {

namespace fs = std::filesystem;

// Every type the game registers, platform and demo alike: described wholly, and each field's
// text form reads back as what was written.
TEST(RegisteredTypesTest, EveryRegisteredTypeIsDescribedWhollyAndItsFieldsReadBackTheirText) {
    LaunchOptions options;
    options.headless = true;
    options.demo = true;
    options.frames = 0;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath =
        (fs::temp_directory_path() / ("lantern-types-" + std::to_string(::getpid()) + ".db")).string();
    CapturingLogSink log;
    GameApp app(options, &log);
    ASSERT_EQ(app.Run(), 0);
    fs::remove(options.storePath);
    TypeRegistry& types = app.GetEngine()->Types();
    EXPECT_TRUE(types.Problems().empty()) << ::testing::PrintToString(types.Problems());
    ASSERT_GT(types.All().size(), 20u);

    for (const TypeInfo* type : types.All()) {
        if (!type->create) {
            continue;
        }
        std::unique_ptr<Component> written = type->create();
        std::unique_ptr<Component> read = type->create();
        for (const TypeInfo* walk : types.Chain(*type)) {
            for (const FieldInfo& field : walk->fields) {
                if (field.IsState()) {
                    continue;
                }
                SCOPED_TRACE(type->name + "." + field.name);
                nlohmann::ordered_json first;
                ValueOut firstOut{first};
                field.write(field.ownerOf(*written), firstOut);
                std::vector<std::string> errors;
                FieldReadContext context{.field = field.name, .errors = &errors};
                nlohmann::json asRead = nlohmann::json::parse(first.dump());
                TypeRegistry::ReadField(field, *read, ValueIn{asRead}, context);
                EXPECT_TRUE(errors.empty()) << first.dump() << ": " << ::testing::PrintToString(errors);
                nlohmann::ordered_json second;
                ValueOut secondOut{second};
                field.write(field.ownerOf(*read), secondOut);
                EXPECT_EQ(first.dump(), second.dump());
            }
        }
    }
}

} // namespace
} // namespace lantern
