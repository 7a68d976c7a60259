/*
 * Fills an AudioClip from a sound file's headers, picking the header reader by the file's
 * extension; a failure gives nullptr and an error that starts with the file's full path.
 */
#include "audio/AudioClip.h"

#include "AudioFileInfo.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace lantern {

std::shared_ptr<AudioClip> LoadAudioClip(const AssetFile& file, std::string& error) {
    std::filesystem::path diskPath(file.fullPath);
    std::string extension = diskPath.extension().string();
    // Lets "Click.WAV" match ".wav". The cast is needed because std::tolower is undefined for
    // negative char values.
    for (char& letter : extension) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    std::ifstream in(file.fullPath, std::ios::binary);
    if (!in) {
        error = file.fullPath + ": cannot be read";
        return nullptr;
    }
    AudioFileInfo info;
    std::string problem;
    bool read = false;
    if (extension == ".wav") {
        read = ReadWavInfo(in, info, problem);
    } else if (extension == ".ogg" || extension == ".opus") {
        read = ReadOggInfo(in, info, problem);
    } else {
        // `read` stays false, so an unknown extension leaves through the same error return as
        // unreadable headers.
        problem = "unknown sound format '" + extension + "' (use .wav or .ogg)";
    }
    if (!read) {
        error = file.fullPath + ": " + problem;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = diskPath.stem().string();
    clip->path = file.path;
    clip->file = file.fullPath;
    clip->lengthSeconds = static_cast<float>(info.lengthSeconds);
    clip->channels = info.channels;
    clip->frequency = info.frequency;
    return clip;
}

} // namespace lantern
