#pragma once

#include <string>
#include <string_view>

namespace lantern {

class Engine;

// The game's few calls into the phone's system: the store page to rate the game (remembering
// that the player went there), sharing the store link and the maker's other games, with the
// preference keys that go with them. It keeps nothing of its own beyond the preference store.
class StaticClass {
public:
    // Stored 1 once the player has gone to the store page to rate.
    static inline const std::string RATE = "IsRate";
    // The stored link to other games; empty when there is none.
    static inline const std::string MORE_GAME = "MoreGame";
    // The store page is this followed by the installed application's identifier.
    static inline const std::string STORE_URL_PREFIX = "https://play.google.com/store/apps/details?id=";

    // Opens the game's store page and stores 1 under RATE, whether or not the page opened:
    // going there counts as rating.
    static void RateApp(Engine& engine);
    // On Android, offers the store page link through the system's share sheet as plain text;
    // elsewhere nothing happens.
    static void ShareApp(Engine& engine);
    // Opens the stored link to other games, or does RateApp when none is stored.
    static void MoreGame(Engine& engine);
    static std::string MoreGameLink(Engine& engine);
    static void SetMoreGameLink(Engine& engine, const std::string& link);

    static bool IsAndroid(Engine& engine);
    static bool IsIOS(Engine& engine);
    // The desktop build; a phone's or a browser's is not, whatever keyboard it has.
    static bool IsDesktop(Engine& engine);
    // True for a screen of a tablet's shape: width / height at least 4/3 and below 1.775.
    static bool IsIpad(Engine& engine);

    // The store page of the installed game.
    static std::string StoreLink(Engine& engine);
    // Only web pages are handed to the system. The stored "MoreGame" text can be changed from
    // outside the game, and a link of another kind (a file, a script, an app scheme) could make
    // the system do something other than show a page.
    static bool IsWebLink(std::string_view link);

private:
    // Hands a web link to the system; refuses any other with an error line.
    static void OpenWebLink(Engine& engine, const std::string& link, std::string_view what);
};

} // namespace lantern
