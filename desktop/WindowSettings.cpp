/*
 * Carries the window's settings between JSON text, the struct and the window view. Loading gives
 * the options the window opens with; at exit the window's placement is taken back into the struct
 * and saved as text. Reading is all or nothing: one bad value discards the whole file, while a
 * missing key just keeps its default.
 */
#include "WindowSettings.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "window";

}  // namespace

std::optional<WindowSettings> WindowSettings::fromJson(const std::string& text, std::string& why) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // An empty text is a parse error and ends here too; an array parses but is not an object.
    if (document.HasParseError() || !document.IsObject()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    WindowSettings settings;
    // Each key may be missing (its default then holds) but not of another kind.
    auto number = [&](const char* key, auto assign, int min, int max) {
        auto member = document.FindMember(key);
        if (member == document.MemberEnd()) return true;
        // IsInt must come first, since GetInt requires an int. It also refuses 640.0, which is
        // parsed as a double. A width of 80 is an int but lies below the minimum of 90.
        if (!member->value.IsInt() || member->value.GetInt() < min ||
            member->value.GetInt() > max) {
            why = std::string("\"") + key + "\" is not a whole number from " + std::to_string(min) +
                  " to " + std::to_string(max);
            return false;
        }
        assign(member->value.GetInt());
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        auto member = document.FindMember(key);
        if (member == document.MemberEnd()) return true;
        if (!member->value.IsBool()) {
            why = std::string("\"") + key + "\" is not true or false";
            return false;
        }
        out = member->value.GetBool();
        return true;
    };
    // This allows places from -1048576 to 1048576. Negative ones are valid: a window may lie on a
    // monitor left of or above the main one.
    constexpr int kFar = 1 << 20;
    // The chain stops at the first bad key, so the reason names that one.
    bool ok = number(
                  "width", [&](int v) { settings.width = v; }, kMinSide, kMaxSide) &&
              number(
                  "height", [&](int v) { settings.height = v; }, kMinSide, kMaxSide) &&
              number(
                  "x", [&](int v) { settings.x = v; }, -kFar, kFar) &&
              number(
                  "y", [&](int v) { settings.y = v; }, -kFar, kFar) &&
              flag("fullscreen", settings.fullscreen) &&
              flag("pause_on_focus_loss", settings.pauseOnFocusLoss);
    if (!ok) return std::nullopt;
    // One coordinate alone cannot place a window, and the code below uses the pair only when both
    // are set.
    if (settings.x.has_value() != settings.y.has_value()) {
        why = "\"x\" and \"y\" come together";
        return std::nullopt;
    }
    return settings;
}

std::string WindowSettings::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("width");
    writer.Int(width);
    writer.Key("height");
    writer.Int(height);
    // Left out while the system places the window; reading the text back then gives none again.
    if (x && y) {
        writer.Key("x");
        writer.Int(*x);
        writer.Key("y");
        writer.Int(*y);
    }
    writer.Key("fullscreen");
    writer.Bool(fullscreen);
    writer.Key("pause_on_focus_loss");
    writer.Bool(pauseOnFocusLoss);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

WindowSettings WindowSettings::load(const std::string& path) {
    std::error_code error;
    // A missing file gives the defaults without a warning. A failing check also returns false and
    // takes the same path.
    if (!std::filesystem::exists(path, error)) return {};
    std::string why;
    auto settings = fromJson(engine::FileUtils::getInstance().getStringFromFile(path), why);
    if (!settings) {
        ENGINE_LOG_WARN(kTag, "the window settings in %s are damaged (%s): using the defaults",
                        path.c_str(), why.c_str());
        return {};
    }
    return *settings;
}

bool WindowSettings::save(const std::string& path) const {
    if (engine::FileUtils::getInstance().writeStringToFile(toJson(), path)) return true;
    ENGINE_LOG_WARN(kTag, "cannot write the window settings to %s", path.c_str());
    return false;
}

engine::SdlWindowView::Options WindowSettings::windowOptions() const {
    engine::SdlWindowView::Options options;
    options.width = width;
    options.height = height;
    if (x && y) {
        options.x = *x;
        options.y = *y;
    }
    options.fullscreen = fullscreen;
    return options;
}

void WindowSettings::remember(const engine::SdlWindowView::Placement& placement) {
    // Width and height are taken together or not at all: 80 by 600 keeps both former values.
    // Storing 80 would make fromJson refuse the whole file at the next start.
    if (placement.width >= kMinSide && placement.width <= kMaxSide &&
        placement.height >= kMinSide && placement.height <= kMaxSide) {
        width = placement.width;
        height = placement.height;
    }
    // Both or neither, which keeps the pair that fromJson demands. With no known position the
    // former place stays.
    if (placement.x != SDL_WINDOWPOS_UNDEFINED && placement.y != SDL_WINDOWPOS_UNDEFINED) {
        x = placement.x;
        y = placement.y;
    }
    fullscreen = placement.fullscreen;
}
