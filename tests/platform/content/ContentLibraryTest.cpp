#include "ContentTestTypes.h"
#include "support/CapturingLogSink.h"

#include "content/ContentLibrary.h"
#include "content/RecordAsset.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lantern::testing {
namespace {

const std::string FIXTURES = std::string(LANTERN_TEST_DIR) + "/fixtures";

struct SkinEntry {
    std::string name;
    int price = 0;
    std::shared_ptr<Note> icon;

    static void Describe(FieldList<SkinEntry>& record) {
        record.Field("name", &SkinEntry::name)
            .Field("price", &SkinEntry::price)
            .Field("icon", &SkinEntry::icon);
    }
};

struct SkinDatabase {
    std::vector<SkinEntry> skins;

    static void Describe(FieldList<SkinDatabase>& record) { record.Field("skins", &SkinDatabase::skins); }
};

class ContentLibraryTest : public ::testing::Test {
protected:
    ContentLibraryTest() {
        RegisterContentTestTypes(engine);
        content = InstallContent(engine, ContentDef{.root = FIXTURES});
        content->RegisterLoader<Note>([](const AssetFile& file, std::string& error) -> std::shared_ptr<Note> {
            // A loader reports failure by filling the error and returning null; the path in it is
            // the one relative to the content folder.
            std::ifstream in(file.fullPath);
            if (!in) {
                error = "note '" + file.path + "' cannot be read";
                return nullptr;
            }
            auto note = std::make_shared<Note>();
            std::getline(in, note->text);
            return note;
        });
    }

    // Declared before the engine, which takes its address on construction and is destroyed before
    // it.
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ContentLibrary* content = nullptr;
};

TEST_F(ContentLibraryTest, PathsThatLeaveTheContentFolderAreRefused) {
    struct Case {
        std::string path;
        bool allowed;
    };
    // What counts is where a path ends up, not whether it contains dots: a/../scenes stays inside,
    // while scenes/../../secret climbs one level above the root. A refusal is an empty full path.
    for (const Case& item : std::vector<Case>{{"scenes/Good.json", true},
                                              {"a/../scenes/Good.json", true},
                                              {"../secret", false},
                                              {"scenes/../../secret", false},
                                              {"/etc/passwd", false},
                                              {"", false}}) {
        EXPECT_EQ(!content->FullPath(item.path).empty(), item.allowed) << item.path;
    }
    std::string error;
    EXPECT_FALSE(content->ReadText("../CMakeLists.txt", error));
    EXPECT_NE(error.find("not inside the content folder"), std::string::npos);
}

TEST_F(ContentLibraryTest, RecordTypesLoadByNameAsAssetsAndReportFaultyMembers) {
    RegisterRecordAsset<SkinDatabase>(*content, engine.GetLog());
    std::shared_ptr<SkinDatabase> skins = content->Load<SkinDatabase>("SkinDatabase");
    ASSERT_NE(skins, nullptr) << log.ErrorsJoined();
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    ASSERT_EQ(skins->skins.size(), 2u);
    EXPECT_EQ(skins->skins[0].name, "Fox");
    EXPECT_EQ(skins->skins[0].price, 120);
    ASSERT_NE(skins->skins[0].icon, nullptr) << "an asset reference inside a record";
    EXPECT_EQ(skins->skins[0].icon->text, "some notes");
    EXPECT_EQ(content->Load<SkinDatabase>("SkinDatabase"), skins) << "cached like any asset";

    // A misspelt member: reported with the file and the member, and the rest still loads.
    std::shared_ptr<SkinDatabase> misspelt = content->Load<SkinDatabase>("records/Misspelt");
    ASSERT_NE(misspelt, nullptr);
    EXPECT_EQ(misspelt->skins.at(0).name, "Fox");
    EXPECT_TRUE(log.Contains("records/Misspelt.json: field 'skins[0].prize': no such member"))
        << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("records/Misspelt.json: field 'skins[0].price': missing")) << log.ErrorsJoined();

    log.lines.clear();
    EXPECT_EQ(content->Load<SkinDatabase>("records/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("malformed JSON")) << log.ErrorsJoined();
    EXPECT_EQ(content->Load<SkinDatabase>("records/Absent"), nullptr);
    EXPECT_TRUE(log.Contains("does not exist")) << log.ErrorsJoined();
}

TEST_F(ContentLibraryTest, AssetsLoadOnceThroughTheirLoaderAndMissingOnesReportTheirPath) {
    std::shared_ptr<Note> first = content->Load<Note>("notes/readme.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "some notes");
    // Compares pointers: the second load has to return the same shared note, not an equal one.
    EXPECT_EQ(content->Load<Note>("notes/readme.txt"), first);

    EXPECT_EQ(content->Load<Note>("notes/absent.txt"), nullptr);
    EXPECT_TRUE(log.Contains("notes/absent.txt"));

    // A type local to this test, so no loader can exist for it although the file does.
    struct Unregistered {};
    EXPECT_EQ(content->Load<Unregistered>("notes/readme.txt"), nullptr);
    EXPECT_TRUE(log.Contains("no loader is registered"));
}

TEST_F(ContentLibraryTest, AnAssetLoadsByItsBareNameLikeATemplate) {
    std::shared_ptr<Note> readme = content->Load<Note>("notes/readme.txt");
    struct Case {
        std::string path;
        std::string text;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {"notes/readme", "some notes", ""},
             {"Catalogue", "catalogue", ""},
             {"notes/twice", "", "could be any of notes/twice.md, notes/twice.txt"},
             {"notes/absent", "", "notes/absent"},
             {"../notes/readme", "", "not inside the content folder"},
         }) {
        std::string error;
        auto note = std::static_pointer_cast<Note>(content->LoadAsset(typeid(Note), c.path, error));
        EXPECT_EQ(note != nullptr ? note->text : "", c.text) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(content->Load<Note>("notes/readme"), readme) << "a bare name and the full name are one asset";
}

TEST_F(ContentLibraryTest, AnAsynchronousLoadIsDoneAtTheEndOfAFrameNotInsideTheCall) {
    std::shared_ptr<const AssetLoad> load = content->LoadAsync<Note>("notes/readme.txt");
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->As<Note>(), nullptr);
    engine.Tick(0.02f);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->As<Note>()->text, "some notes");

    // A failed load also becomes done; callers tell it from a success by the null asset.
    std::shared_ptr<const AssetLoad> missing = content->LoadAsync<Note>("notes/absent.txt");
    engine.Tick(0.02f);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->As<Note>(), nullptr);
}

TEST_F(ContentLibraryTest, TemplatesAreStoredOnceAndCopiesPointIntoThemselves) {
    TemplateRef coin = content->Template("templates/Coin");
    ASSERT_TRUE(coin.IsValid());
    EXPECT_TRUE(coin.root->IsDormant());
    // Asking again gives the very same stored root, not a second tree.
    EXPECT_EQ(content->Template("templates/Coin").root.Get(), coin.root.Get());

    WorldObject* parent = engine.CreateObject("Parent");
    WorldObject* first = engine.Spawn(coin, parent);
    WorldObject* second = engine.Spawn(coin, parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Parent(), parent);
    Probe* firstProbe = first->GetComponent<Probe>();
    // The reference inside the template has to be redirected to the copy's own child. If it still
    // pointed into the stored tree, or into the other copy, one of these two comparisons would
    // fail.
    EXPECT_EQ(firstProbe->target.Get(), first->FindChild("Sparkle")->GetComponent<Probe>());
    EXPECT_EQ(second->GetComponent<Probe>()->target.Get(),
              second->FindChild("Sparkle")->GetComponent<Probe>());
    // OnCreate raises this counter, so 1 means the spawned copy was started exactly once.
    EXPECT_EQ(firstProbe->created, 1);
    EXPECT_EQ(coin.root->GetComponent<Probe>()->created, 0) << "nothing of a stored tree runs";
}

TEST_F(ContentLibraryTest, ATemplateThatContainsItselfIsAnErrorNotARecursion) {
    std::string error;
    WorldObject* loop = content->LoadTemplate("templates/Loop", error);
    // The load still yields a root; only the nested use of itself is left out, hence no children,
    // and the problem goes to the log.
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("contains itself"));
}

TEST_F(ContentLibraryTest, AnUnreadableTemplateIsAnErrorNamingItsFileEachTimeItIsAskedFor) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_EQ(content->LoadTemplate("templates/HugeNumber", error), nullptr);
        EXPECT_NE(error.find("templates/HugeNumber.json: unreadable JSON"), std::string::npos) << error;
    }
}

} // namespace
} // namespace lantern::testing
