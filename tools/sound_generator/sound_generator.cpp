// Writes every sound clip of the game as <folder>/<clip>.wav. Run by the build; the same
// build always writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sound_generator/SoundRecipes.h"

// Exits with 2 for a wrong argument count, 1 when the folder or a file fails, and 0 once the loop
// has gone through every clip.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: sound-generator FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // With an error code the call reports failure here instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "sound-generator: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (const std::string& name : soundgen::ClipNames()) {
        const auto wav = soundgen::EncodeWav(soundgen::Synthesize(name));
        const std::filesystem::path file = folder / (name + ".wav");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        // A failed open also ends up here, since writing to a failed stream does nothing. Clips
        // written earlier stay in the folder.
        if (!out) {
            std::fprintf(stderr, "sound-generator: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("sound-generator: %zu clips in %s\n", soundgen::ClipNames().size(), folder.c_str());
    return 0;
}
