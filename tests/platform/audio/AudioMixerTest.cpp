/*
 * Checks a mixer made of a tree of named groups, each with a volume in decibels. AddGroup hands
 * out an integer index, or -1 on refusal, and that index names the group in later calls. A group's
 * path decides which names match it, and its volume is multiplied with those of its ancestors.
 * Volumes are changed through exposed parameter names with SetFloat and read with GetFloat. The
 * last two tests build mixers from JSON, where a bad file gives null and an error text.
 */
#include "audio/AudioMixer.h"

#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// Master
//   Music
//   SFX
//     Steps
//   Voices
//     SFX       (a second group named SFX, deeper in the tree)
struct TestMixer {
    // Parents come first because a child needs its parent's index. Only three groups are exposed,
    // so the tests can change Steps and the Voices branch only through their ancestors.
    TestMixer() {
        master = mixer.AddGroup("Master");
        music = mixer.AddGroup("Music", master, -10);
        sfx = mixer.AddGroup("SFX", master);
        steps = mixer.AddGroup("Steps", sfx, -6);
        voices = mixer.AddGroup("Voices", master);
        voiceSfx = mixer.AddGroup("SFX", voices);
        mixer.ExposeVolume("MasterVol", master);
        mixer.ExposeVolume("MusicVol", music);
        mixer.ExposeVolume("SFXVol", sfx);
    }
    AudioMixer mixer;
    // Indices returned by AddGroup. Tests compare these because two groups share the name SFX.
    int master, music, sfx, steps, voices, voiceSfx;
};

TEST(AudioMixerTest, GroupsMatchByAnyPartOfTheirPathInTreeOrder) {
    TestMixer t;
    struct Case {
        const char* name;
        std::vector<int> groups;
    };
    // Matching looks for the text anywhere in the full path and minds case. "SFX" therefore also
    // finds Steps, whose path is "Master/SFX/Steps", and "Mus" finds Music while "music" finds
    // nothing. A branch is listed completely before the next, so Steps precedes the SFX under
    // Voices.
    const Case cases[] = {
        {"SFX", {t.sfx, t.steps, t.voiceSfx}},
        {"Music", {t.music}},
        {"Voices/SFX", {t.voiceSfx}},
        {"Master/SFX/Steps", {t.steps}},
        {"Mus", {t.music}},
        {"music", {}},
        {"Drums", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.mixer.FindMatchingGroups(c.name), c.groups) << c.name;
        EXPECT_EQ(t.mixer.FirstMatchingGroup(c.name), c.groups.empty() ? -1 : c.groups.front()) << c.name;
    }
    EXPECT_EQ(t.mixer.Group(t.voiceSfx).path, "Master/Voices/SFX");
}

TEST(AudioMixerTest, TreeOrderIsNotTheOrderGroupsWereAdded) {
    AudioMixer mixer;
    int a = mixer.AddGroup("A");
    int b = mixer.AddGroup("B");
    // B's child is added first, yet A's child must be listed first because A comes before B in the
    // tree.
    int bHit = mixer.AddGroup("Hit", b);
    int aHit = mixer.AddGroup("Hit", a);
    EXPECT_EQ(mixer.FindMatchingGroups("Hit"), (std::vector<int>{aHit, bHit}));
}

TEST(AudioMixerTest, ExposedParametersSetGroupVolumesInDecibels) {
    TestMixer t;
    // Starts at a value that is not the expected one, so the check fails if GetFloat leaves it
    // unwritten.
    float db = 1;
    EXPECT_TRUE(t.mixer.GetFloat("MusicVol", db));
    EXPECT_FLOAT_EQ(db, -10);

    struct Case {
        float set;
        float stored;
        float linear;
    };
    // Linear volume is 10^(dB / 20), so -20 gives 0.1 and 6 gives about 1.995. Values are held to
    // the range -80 to 20, and the bottom end counts as exact silence, not as 0.0001.
    const Case cases[] = {{0, 0, 1},     {-20, -20, 0.1f}, {6, 6, 1.9952623f},
                          {-80, -80, 0}, {-200, -80, 0},   {50, 20, 10}};
    for (const Case& c : cases) {
        ASSERT_TRUE(t.mixer.SetFloat("SFXVol", c.set));
        ASSERT_TRUE(t.mixer.GetFloat("SFXVol", db));
        EXPECT_FLOAT_EQ(db, c.stored) << c.set;
        EXPECT_NEAR(t.mixer.EffectiveVolume(t.sfx), c.linear, 1e-5) << c.set;
    }
    // NaN is refused instead of being limited to the range. `db` still holds 20 from the last row,
    // where 50 was cut down, and the failed read below must not touch it.
    EXPECT_FALSE(t.mixer.SetFloat("SFXVol", std::nanf("")));
    EXPECT_FALSE(t.mixer.SetFloat("VoiceVol", 0));
    EXPECT_FALSE(t.mixer.GetFloat("VoiceVol", db));
    EXPECT_FLOAT_EQ(db, 20) << "a failed read leaves the value alone";
}

TEST(AudioMixerTest, EffectiveVolumeIsTheProductDownTheTree) {
    TestMixer t;
    t.mixer.SetFloat("SFXVol", -20);
    // Master at 0 dB gives 1, SFX at -20 dB gives 0.1 and Steps at -6 dB about 0.501, which
    // multiply to about 0.05.
    EXPECT_NEAR(t.mixer.EffectiveVolume(t.steps), 0.1f * 0.5011872f, 1e-5);
    EXPECT_NEAR(t.mixer.EffectiveVolume(t.voiceSfx), 1, 1e-6) << "a namesake elsewhere is not affected";
    // Since -80 dB is exactly 0, each product below Master is exactly 0 too, and the comparison
    // needs no tolerance.
    t.mixer.SetFloat("MasterVol", -80);
    for (int group : {t.master, t.music, t.steps, t.voiceSfx}) {
        EXPECT_EQ(t.mixer.EffectiveVolume(group), 0) << t.mixer.Group(group).path;
    }
    // -1 is what a failed match returns. It gives full volume here, so a caller that wants silence
    // for a missing group must test for -1 itself.
    EXPECT_EQ(t.mixer.EffectiveVolume(-1), 1);
}

TEST(AudioMixerTest, AddGroupRefusesNamesThatWouldMakePathsAmbiguous) {
    TestMixer t;
    // The name is taken only among the children of one parent; TestMixer has another SFX under
    // Voices. A slash is refused because it separates the parts of a path, and 99 is no group's
    // index.
    EXPECT_EQ(t.mixer.AddGroup("SFX", t.master), -1);
    EXPECT_EQ(t.mixer.AddGroup("A/B", t.master), -1);
    EXPECT_EQ(t.mixer.AddGroup("", t.master), -1);
    EXPECT_EQ(t.mixer.AddGroup("Orphan", 99), -1);
    EXPECT_FALSE(t.mixer.ExposeVolume("SFXVol", t.music)) << "parameter names are unique";
    EXPECT_FALSE(t.mixer.ExposeVolume("StepsVol", 99));
}

TEST(AudioMixerTest, LoadsFromJson) {
    ScratchFolder folder;
    // Nested children form the tree, and "exposed" maps each parameter name to the full path of
    // its group.
    std::string file = folder.Write("Main.json", R"({
        "groups": [ { "name": "Master", "children": [ { "name": "Music", "volume": -10 }, { "name": "SFX" } ] } ],
        "exposed": { "MusicVol": "Master/Music", "SFXVol": "Master/SFX" } })");
    std::string error;
    auto mixer = LoadAudioMixer(AssetFile{"audio/Main.json", file}, error);
    ASSERT_NE(mixer, nullptr) << error;
    // The mixer takes its name from the file name without the extension.
    EXPECT_EQ(mixer->name, "Main");
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVol", db));
    EXPECT_FLOAT_EQ(db, -10);
    EXPECT_TRUE(mixer->SetFloat("SFXVol", -80));
    EXPECT_EQ(mixer->EffectiveVolume(mixer->FirstMatchingGroup("SFX")), 0);
    EXPECT_NEAR(mixer->EffectiveVolume(mixer->FirstMatchingGroup("Music")), 0.3162278f, 1e-5);
}

TEST(AudioMixerTest, BadMixerFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Errors locate the field by position as well: the second child named "A" is reported as child
    // 1, counting from 0. In the last row the exposed path "Music" names no group in the tree.
    const Case cases[] = {
        {"{ \"groups\": [ {", "malformed JSON"},
        {R"({ "exposed": {} })", "field 'groups'"},
        {R"({ "groups": [ { "volume": 0 } ] })", "root 0: expected a group"},
        {R"({ "groups": [ { "name": "Master", "volume": "loud" } ] })", "field 'volume'"},
        {R"({ "groups": [ { "name": "M", "children": [ { "name": "A" }, { "name": "A" } ] } ] })",
         "group 'M' child 1: field 'name': 'A'"},
        {R"({ "groups": [ { "name": "M", "children": {} } ] })", "field 'children'"},
        {R"({ "groups": [ { "name": "M" } ], "exposed": { "Vol": "Music" } })", "parameter 'Vol'"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string file = folder.Write("Bad.json", c.json);
        std::string error;
        EXPECT_EQ(LoadAudioMixer(AssetFile{"audio/Bad.json", file}, error), nullptr) << c.json;
        // The error must hold the path on disk, not just the asset path given beside it.
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

} // namespace
} // namespace lantern
