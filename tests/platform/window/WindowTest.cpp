#include "window/Window.h"
#include "window/SdlInput.h"
#include "window/WindowEventWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lantern {
namespace {

// Opens a window without a screen; skips when this machine cannot make a GL context at all.
std::unique_ptr<Window> OpenOffscreen(WindowDef def = {}) {
    // This has to come before the window opens, because SDL picks its video driver when video
    // starts. The final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(def, error);
    if (window == nullptr) {
        ADD_FAILURE() << error;
    }
    return window;
}

TEST(WindowTest, DrawsReadsBackAndSavesAPortraitFrame) {
    std::unique_ptr<Window> window = OpenOffscreen();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);

    PixelImage image = window->ReadPixels();
    // Four bytes per pixel with no row padding.
    ASSERT_EQ(image.rgba.size(), 540u * 960u * 4u);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "lantern-window-test.png";
    std::string error;
    ASSERT_TRUE(SavePng(image, file.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);

    // An image without pixels is refused, as is a folder that does not exist, and the latter error
    // must name the path.
    EXPECT_FALSE(SavePng(PixelImage{}, file.string(), error));
    EXPECT_FALSE(SavePng(image, "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST(SdlInputTest, SystemEventsBecomeInputWithTheOriginAtTheBottomLeft) {
    std::unique_ptr<Window> window = OpenOffscreen();
    ASSERT_NE(window, nullptr);
    SdlInput input(*window);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_Event repeat = key;
    repeat.key.repeat = 1;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 60;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window measured from the top: 0.5 * 540 = 270
    // across, and 960 - 0.25 * 960 = 720 up. Mouse positions come in pixels, so y = 60 becomes
    // 900.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    for (SDL_Event* event : {&key, &repeat, &press, &finger}) {
        SDL_PushEvent(event);
    }
    window->PumpEvents([&](const void* event) { input.Take(event); });

    std::vector<InputEvent> events;
    input.Poll(events);
    ASSERT_EQ(events.size(), 3u) << "a held key's repeats are not new presses";
    EXPECT_EQ(events[0].kind, InputEventKind::KeyPressed);
    EXPECT_EQ(events[0].key, Key::W);
    EXPECT_EQ(events[1].kind, InputEventKind::MousePressed);
    EXPECT_EQ(events[1].position, (Vec2{100, 960 - 60}));
    EXPECT_EQ(events[2].kind, InputEventKind::TouchBegan);
    EXPECT_EQ(events[2].touchId, 7);
    EXPECT_EQ(events[2].position, (Vec2{270, 720}));

    // Emptied first, so that anything found afterwards can only come from the second Poll.
    events.clear();
    input.Poll(events);
    EXPECT_TRUE(events.empty()) << "each event is handed over once";
}

// What the writer puts into the queue comes out of the window's input where it was aimed,
// every key included, so a test that plays through it plays through the real input path.
TEST(WindowEventWriterTest, WrittenEventsComeBackThroughTheWindowsInput) {
    std::unique_ptr<Window> window = OpenOffscreen();
    ASSERT_NE(window, nullptr);
    SdlInput input(*window);
    WindowEventWriter writer(*window);
    writer.MoveMouse({10, 20});
    writer.PressMouse({100, 900});
    writer.ReleaseMouse({101, 899}, MouseButton::Right);
    for (int key = 0; key < KEY_COUNT; ++key) {
        writer.PressKey(static_cast<Key>(key));
        writer.ReleaseKey(static_cast<Key>(key));
    }
    window->PumpEvents([&](const void* event) { input.Take(event); });

    std::vector<InputEvent> events;
    input.Poll(events);
    ASSERT_EQ(events.size(), 3u + 2u * KEY_COUNT);
    EXPECT_EQ(events[0].kind, InputEventKind::MouseMoved);
    EXPECT_EQ(events[0].position, (Vec2{10, 20}));
    EXPECT_EQ(events[1].kind, InputEventKind::MousePressed);
    EXPECT_EQ(events[1].button, MouseButton::Left);
    EXPECT_EQ(events[1].position, (Vec2{100, 900}));
    EXPECT_EQ(events[2].kind, InputEventKind::MouseReleased);
    EXPECT_EQ(events[2].button, MouseButton::Right);
    EXPECT_EQ(events[2].position, (Vec2{101, 899}));
    for (int key = 0; key < KEY_COUNT; ++key) {
        EXPECT_EQ(events[3 + 2 * key].kind, InputEventKind::KeyPressed);
        EXPECT_EQ(events[3 + 2 * key].key, static_cast<Key>(key));
        EXPECT_EQ(events[4 + 2 * key].kind, InputEventKind::KeyReleased);
    }
}

} // namespace
} // namespace lantern
