// Reads a text fixture of tests/data as lines of words, skipping blank lines
// and '#' comments.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> FixtureLines(const char* name) {
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(std::string(ORBALUNE_TEST_DATA) + "/" + name);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty()) lines.push_back(std::move(w));
    }
    return lines;
}
