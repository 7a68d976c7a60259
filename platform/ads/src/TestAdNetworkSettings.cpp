#include "ads/TestAdNetwork.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"

#include <nlohmann/json.hpp>

namespace lantern {

namespace {

// Reads the fields of one file, reporting each bad value with the file and the field.
class SettingsReader {
public:
    SettingsReader(Log& log, std::string file) : log(log), file(std::move(file)) {}

    // Changes `settings` in place: fields that are absent or rejected keep the value they came
    // with.
    void Read(const nlohmann::json& json, TestAdNetworkSettings& settings) {
        if (!json.is_object()) {
            Report("", "must be an object");
            return;
        }
        for (const auto& [key, value] : json.items()) {
            if (key == "sdkKey") {
                ReadText(value, key, settings.sdkKey);
            } else if (std::optional<AdKind> kind = KindNamed(key); kind.has_value()) {
                ReadUnit(value, key, settings.Unit(*kind));
            } else {
                // Unknown keys are reported rather than skipped, so a misspelt name shows up in
                // the log; reading goes on with the next key.
                Report(key, "is not a setting of the test network");
            }
        }
    }

private:
    static std::optional<AdKind> KindNamed(const std::string& name) {
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            // Compares with AdKindName, so the keys in the file and the names in log lines stay
            // the same words.
            if (name == AdKindName(kind)) {
                return kind;
            }
        }
        return std::nullopt;
    }

    void ReadUnit(const nlohmann::json& json, const std::string& name, TestAdUnitSettings& unit) {
        if (!json.is_object()) {
            Report(name, "must be an object");
            return;
        }
        for (const auto& [key, value] : json.items()) {
            // The full path, such as "banner.fillRate", tells which of the three units holds the
            // bad value.
            std::string field = name + "." + key;
            if (key == "adUnitId") {
                ReadText(value, field, unit.adUnitId);
            } else if (key == "fillRate") {
                ReadNumber(value, field, 0, 1, unit.fillRate);
            } else if (key == "failureRate") {
                ReadNumber(value, field, 0, 1, unit.failureRate);
            } else if (key == "loadSeconds") {
                ReadNumber(value, field, 0, 3600, unit.loadSeconds);
            } else {
                Report(field, "is not a setting of an ad unit");
            }
        }
    }

    // The value itself is never repeated in the line: the SDK key is secret.
    void ReadText(const nlohmann::json& value, const std::string& field, std::string& out) {
        if (!value.is_string()) {
            Report(field, "must be a text");
            return;
        }
        out = value.get<std::string>();
    }

    void ReadNumber(const nlohmann::json& value, const std::string& field, float low, float high,
                    float& out) {
        // The type is tested first because get<double> throws on a value that is not a number.
        // Both limits are themselves allowed.
        if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
            Report(field, "must be a number from " + Format(low) + " to " + Format(high) + "; keeping " +
                              Format(out));
            return;
        }
        out = value.get<float>();
    }

    static std::string Format(float number) {
        // 0.25 becomes "0.250000" and is cut to "0.25"; 3600 becomes "3600.000000", then "3600."
        // and "3600". The decimal point stops the cut, so the zeros of 3600 itself stay.
        std::string text = std::to_string(number);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    void Report(const std::string& field, const std::string& problem) {
        // An empty field stands for the whole file. A fill rate of 2 for the banner gives the file
        // name, then ": banner.fillRate must be a number from 0 to 1; keeping 1".
        log.Error(file + (field.empty() ? "" : ": " + field) + " " + problem);
    }

    Log& log;
    std::string file;
};

} // namespace

TestAdNetworkSettings ReadTestAdNetworkSettings(Engine& engine, const std::string& contentPath) {
    TestAdNetworkSettings settings;
    ContentLibrary* content = ContentOf(engine);
    if (content == nullptr) {
        engine.GetLog().Error("Ads: no content library to read '" + contentPath +
                              "' from; install the content library before the ads, or no advert loads");
        return settings;
    }
    std::string error;
    std::optional<std::string> text = content->ReadText(contentPath, error);
    if (!text.has_value()) {
        engine.GetLog().Error("Ads: " + error + "; no advert loads");
        return settings;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& failure) {
        // Only the position: the parser's own message quotes the text it read, which may be
        // the SDK key.
        engine.GetLog().Error("Ads: " + contentPath + " is not valid JSON (at byte " +
                              std::to_string(failure.byte) + "); no advert loads");
        return settings;
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double's range, for one; the message is left out for the same reason.
        engine.GetLog().Error("Ads: " + contentPath +
                              " holds a value that cannot be read (a number out of range?); " +
                              "no advert loads");
        return settings;
    }
    SettingsReader(engine.GetLog(), contentPath).Read(json, settings);
    return settings;
}

} // namespace lantern
