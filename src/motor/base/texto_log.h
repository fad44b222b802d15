// texto_log: outside text (a server's answer, an address, a file's line) as it
// may stand in a log line, so that however it is made it can neither break
// the line nor drive the terminal, nor fill the log. Every line that quotes
// outside text goes through one of these. Pure functions, any thread.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace motor {

// Outside text as it may stand in a log line: at most `max` characters of it
// (UTF-8 characters, never half of one), with control characters (C0, DEL,
// C1, the line and paragraph separators) written as \n, \r, \t or \u{XXXX}
// and every byte that is not part of well-formed UTF-8 as \xNN.
constexpr std::size_t MAX_TEXTO_LOG = 240;
std::string texto_para_log(std::string_view texto, std::size_t max = MAX_TEXTO_LOG);
// An address as it may stand in a log line: scheme, host and path as they
// are, a user and password before the host as ***, every value of its query
// and fragment dropped (the names stay, so "?code=abc&x" reads "?code=&x"),
// then as texto_para_log.
std::string direccion_para_log(std::string_view url, std::size_t max = MAX_TEXTO_LOG);

}  // namespace motor
