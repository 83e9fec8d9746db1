// Records that come and go every few frames (plants, trails), kept for
// reuse: a gone one waits among the spares with its storage, and the next
// one starts from it, so a steady frame allocates nothing.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace backgrounds {

// A record at the end of `live`: a spare one when there is one (its fields
// as they were: the caller sets it up), else a new one.
template <class T>
T& TakeSpare(std::vector<T>& live, std::vector<T>& spares) {
    if (spares.empty()) return live.emplace_back();
    live.push_back(std::move(spares.back()));
    spares.pop_back();
    return live.back();
}

// Takes live[i] out of the list (the others keep their order) into the
// spares, while they have room reserved.
template <class T>
void Retire(std::vector<T>& live, size_t i, std::vector<T>& spares) {
    if (spares.size() < spares.capacity()) spares.push_back(std::move(live[i]));
    live.erase(live.begin() + std::ptrdiff_t(i));
}

}  // namespace backgrounds
