// Small text helpers shared by the readers of server records and files.
#pragma once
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

}  // namespace motor
