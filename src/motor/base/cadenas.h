// Small text helpers shared by the readers of server records and files.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// The pieces of `s` between separators, empty ones included: "1..2" gives
// "1", "", "2"; an empty text gives one empty piece. The pieces view `s`.
inline std::vector<std::string_view> partir(std::string_view s, char sep) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (true) {
        const std::size_t j = s.find(sep, i);
        r.push_back(s.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return r;
}

// A key as words: underscores become spaces and each word starts in capitals
// ("fire_ward" gives "Fire Ward"), for names no table words better yet.
inline std::string en_palabras(std::string_view clave) {
    std::string r(clave);
    bool inicio = true;
    for (char& c : r) {
        if (c == '_') c = ' ';
        if (inicio && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        inicio = c == ' ';
    }
    return r;
}

// `s` without the leading and trailing characters of `blancos`; empty when
// nothing else is in it.
inline std::string recortar(std::string_view s, std::string_view blancos = " \t\r\n") {
    const std::size_t a = s.find_first_not_of(blancos);
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(blancos) - a + 1));
}

}  // namespace motor
