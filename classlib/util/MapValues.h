#pragma once
#include <map>

namespace kolt::util {

// Deletes every owned value of the map in key order, then empties it.
template <typename Key, typename Value, typename Compare>
void deleteMapValues(std::map<Key, Value*, Compare>& map)
{
    for (auto& entry : map) {
        delete entry.second;
    }
    map.clear();
}

}  // namespace kolt::util
