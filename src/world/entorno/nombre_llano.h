// nombre_llano: whether a name that came from outside (a server record) may
// become part of a resource path: a plain name of letters, digits, "_" and
// "-", not empty and at most 64 characters, so it can neither climb out of
// the resource folder nor name another kind of file. Any thread.
#pragma once
#include <string_view>

namespace velmora {

inline bool nombre_llano(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace velmora
