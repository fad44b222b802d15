/*
 * Rewrites outside text as one printable run of characters for a log line. The text is decoded one
 * UTF-8 sequence at a time: a good sequence is copied or escaped by its code point, and a bad byte
 * is written in hex and skipped alone, so decoding resumes at the very next byte. Addresses are
 * cut down first and then take the same path, so the limit and the escapes hold for them too.
 */
#include "motor/base/texto_log.h"

#include <algorithm>

#include "motor/base/log.h"

namespace motor {

namespace {
// Length of the well-formed UTF-8 sequence at s[i] and its code point; 0 when ill-formed.
std::size_t secuencia_utf8(std::string_view s, std::size_t i, char32_t& cp) {
    // The caller must pass i < s.size(): the lead byte is read before any length test.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t n;
    unsigned char bajo = 0x80, alto = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        if (c == 0xE0) bajo = 0xA0;  // overlong
        if (c == 0xED) alto = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        if (c == 0xF0) bajo = 0x90;  // overlong
        if (c == 0xF4) alto = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    // Only the second byte has the narrowed range. E2 82 AC goes 0x2, 0x82, 0x20AC.
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char d = b(k);
        if (d < (k == 1 ? bajo : 0x80) || d > (k == 1 ? alto : 0xBF)) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    return n;
}

bool es_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }
}  // namespace

std::string texto_para_log(std::string_view texto, std::size_t max) {
    static const char* HEX = "0123456789ABCDEF";
    std::string r;
    r.reserve(std::min(texto.size(), max) + 8);
    std::size_t i = 0;
    // `vistos` counts characters read, not written: one U+2028 counts once and writes eight.
    for (std::size_t vistos = 0; i < texto.size() && vistos < max; ++vistos) {
        char32_t cp = 0;
        const std::size_t n = secuencia_utf8(texto, i, cp);
        if (n == 0) {
            const auto c = static_cast<unsigned char>(texto[i++]);
            r += "\\x";
            r += HEX[c >> 4];
            r += HEX[c & 15];
            continue;
        }
        if (!es_control(cp)) {
            r.append(texto, i, n);
        } else if (cp == '\n') {
            r += "\\n";
        } else if (cp == '\r') {
            r += "\\r";
        } else if (cp == '\t') {
            r += "\\t";
        } else {
            r += fmt("\\u{%04X}", static_cast<unsigned>(cp));
        }
        i += n;
    }
    return r;
}

std::string direccion_para_log(std::string_view url, std::size_t max) {
    std::size_t inicio = url.find_first_of("?#");
    if (inicio == std::string_view::npos) inicio = url.size();
    std::string r(url.substr(0, inicio));
    // A user and password before the host go too.
    const std::size_t esquema = r.find("://");
    const std::size_t host = esquema == std::string::npos ? 0 : esquema + 3;
    const std::size_t arroba = r.find('@', host);
    if (arroba != std::string::npos && arroba < r.find('/', host)) r.replace(host, arroba - host, "***");
    bool en_valor = false;
    // Only the first = after a name is kept, so "?a=b=c&d" gives "?a=&d".
    for (std::size_t i = inicio; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '&' || c == '?' || c == '#' || c == ';') {
            en_valor = false;
        } else if (c == '=' && !en_valor) {
            en_valor = true;
            r += c;
            continue;
        }
        if (!en_valor) r += c;
    }
    // Cutting comes last, so dropped values use up none of `max`.
    return texto_para_log(r, max);
}

}  // namespace motor
