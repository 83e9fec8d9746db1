// The data set the archive benchmarks read: the directory named by
// ORBALUNE_BENCH_DATA (for example a generated game folder's "data"), or a
// generated stand-in with the game's mix of files: stage scripts and texts,
// already-compressed images, and sound.
#pragma once

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_writer.h"

namespace benchdata {

inline archive::ArchiveWriterEntry NamedFile(std::string name, std::vector<uint8_t> data) {
    archive::ArchiveWriterEntry e;
    e.name = std::move(name);
    e.data = std::move(data);
    return e;
}

inline archive::ArchiveWriterEntry GeneratedDataSet() {
    std::mt19937 rng(1);
    archive::ArchiveWriterEntry root;
    root.isDirectory = true;
    for (int stage = 1; stage <= 5; ++stage) {
        archive::ArchiveWriterEntry dir;
        dir.isDirectory = true;
        dir.name = "stage" + std::to_string(stage);
        for (int i = 0; i < 8; ++i) {  // scripts: repetitive text
            std::string text;
            for (int line = 0; line < 300; ++line)
                text += std::to_string(line * 12) + ",enemy" + std::to_string(rng() % 9) + "," +
                        std::to_string(rng() % 800) + ",-40,30,0,2,shot" + std::to_string(rng() % 5) + "\r\n";
            dir.children.push_back(NamedFile("s" + std::to_string(i) + ".csv", std::vector<uint8_t>(text.begin(), text.end())));
        }
        for (int i = 0; i < 6; ++i) {  // images: compressed already, barely shrink
            std::vector<uint8_t> png(16000 + rng() % 16000);
            for (auto& b : png) b = static_cast<uint8_t>(rng());
            dir.children.push_back(NamedFile("i" + std::to_string(i) + ".png", std::move(png)));
        }
        std::vector<uint8_t> wav(120000);  // sound: a smooth wave with a little noise
        for (size_t k = 0; k < wav.size(); ++k)
            wav[k] = static_cast<uint8_t>(128 + 100 * std::sin(k * 0.01 * stage) + rng() % 3);
        dir.children.push_back(NamedFile("se.wav", std::move(wav)));
        root.children.push_back(std::move(dir));
    }
    return root;
}

inline archive::ArchiveWriterEntry DataSet() {
    const char* dir = std::getenv("ORBALUNE_BENCH_DATA");
    archive::ArchiveWriterEntry root;
    std::string error;
    if (dir && *dir && archive::ReadDirectoryTree(dir, &root, &error)) return root;
    return GeneratedDataSet();
}

// Every file of the tree with its path below the root.
inline void ListFiles(const archive::ArchiveWriterEntry& e, const std::string& prefix,
                      std::vector<std::pair<std::string, const archive::ArchiveWriterEntry*>>* out) {
    for (const auto& c : e.children) {
        std::string path = prefix.empty() ? c.name : prefix + "/" + c.name;
        if (c.isDirectory)
            ListFiles(c, path, out);
        else
            out->emplace_back(path, &c);
    }
}

}  // namespace benchdata
